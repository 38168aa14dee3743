#include "app/Content.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace fennimar::app {

std::filesystem::path defaultContentDir() {
#ifdef FENNIMAR_SOURCE_CONTENT_DIR
    const std::filesystem::path source = FENNIMAR_SOURCE_CONTENT_DIR;
    std::error_code ec;
    if (std::filesystem::is_regular_file(source / "app.json", ec)) return source;
#endif
    return "content";
}

std::optional<std::string> readStartMovie(const std::filesystem::path& contentDir, std::string* error) {
    const auto file = contentDir / "app.json";
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("is not a JSON object");
    const auto it = json.find("startMovie");
    if (it == json.end() || !it->is_string() || it->get<std::string>().empty())
        return fail("needs \"startMovie\": the file name of the first movie");
    return it->get<std::string>();
}

}  // namespace fennimar::app
