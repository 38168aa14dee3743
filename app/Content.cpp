/*
 * Finds the folder of the movie files and reads from its app.json which movie comes first. A
 * folder counts as content only if app.json is in it, and failures come back as values with a
 * message, not as exceptions.
 */
#include "app/Content.h"

#include "runtime/core/Printable.h"
#include "runtime/movie/ContentFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace fennimar::app {

namespace {
bool hasAppFile(const std::filesystem::path& dir) {
    // With an error code, a folder that is missing or cannot be read gives false instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "app.json", ec);
}

// The folder of the running executable, or nothing where the system does not say.
std::optional<std::filesystem::path> executableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}
}  // namespace

std::filesystem::path defaultContentDir() {
#ifdef FENNIMAR_INSTALLED_CONTENT
    if (const auto dir = executableDir()) {
        // Normalising resolves ".." in the text of the path alone: /opt/bin joined with ../share
        // becomes /opt/share.
        const auto installed = (*dir / FENNIMAR_INSTALLED_CONTENT).lexically_normal();
        if (hasAppFile(installed)) return installed;
    }
#endif
#ifdef FENNIMAR_SOURCE_CONTENT_DIR
    const std::filesystem::path source = FENNIMAR_SOURCE_CONTENT_DIR;
    if (hasAppFile(source)) return source;
#endif
    // The last resort, relative to the working directory and not checked here; without an app.json
    // there, readStartMovie reports the failure.
    return "content";
}

std::optional<std::string> readStartMovie(const std::filesystem::path& contentDir, std::string* error) {
    const auto file = contentDir / "app.json";
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = rt::printable(file.string() + ": " + why);
        return std::nullopt;
    };
    const rt::FileText text = rt::readContentFile(contentDir, "app.json");
    if (text.fault) return fail("cannot be read: " + text.fault->reason);
    if (auto deep = rt::jsonNestingFault(text.text)) return fail(*deep);
    // The false turns exceptions off: malformed text gives a discarded value, tested next.
    const auto json = nlohmann::json::parse(text.text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("is not a JSON object");
    const auto it = json.find("startMovie");
    // The order matters: get<std::string>() throws on a value that is not a string, so is_string()
    // has to come first.
    if (it == json.end() || !it->is_string() || it->get<std::string>().empty())
        return fail("needs \"startMovie\": the file name of the first movie");
    return it->get<std::string>();
}

}  // namespace fennimar::app
