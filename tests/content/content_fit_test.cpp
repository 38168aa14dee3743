// Every movie of the content folder: each text field of each symbol, laid out
// at its size, fits its box, and each picture is one picture of the emoji font.
#include "runtime/movie/MovieFormat.h"
#include "runtime/text/PictureArt.h"
#include "runtime/text/Typesetter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rt {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = FENNIMAR_CONTENT_DIR;

// The movie files of the content folder, each a main file or a part that
// another includes; every one parses and validates on its own.
std::vector<std::string> movieFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string rel = fs::relative(entry.path(), kContent).generic_string();
        if (rel != "app.json") files.push_back(rel);  // the app's settings, not a movie
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string childLabel(const Placement& p, std::size_t index, const char* kind) {
    return p.name.empty() ? "child #" + std::to_string(index + 1) + " (" + kind + ")" : "child \"" + p.name + "\"";
}

TEST(ContentFit, EveryTextFitsItsBoxAndEveryPictureIsOneEmoji) {
    if (!Typesetter::shared().available() || !PictureArt::shared().available())
        GTEST_SKIP() << "DejaVu Sans and Noto Color Emoji (fonts-dejavu-core, fonts-noto-color-emoji) are needed";
    FolderSource source(kContent);
    MovieParseOptions options;
    options.knownClass = [](std::string_view) { return true; };  // classes of code and of other files
    options.maxErrors = 1000;
    std::vector<std::string> faults;
    int texts = 0;
    for (const std::string& file : movieFiles()) {
        const MovieParseResult r = parseMovie(source, file, options);
        for (const auto& e : r.errors) faults.push_back(e);
        if (!r.ok()) continue;
        const std::string display = source.displayName(file);
        for (const auto& symbol : r.movie->symbols) {
            // Each symbol once: in the file that defines it.
            if (auto it = r.definedIn.find(symbol->name); it == r.definedIn.end() || it->second != display) continue;
            for (std::size_t i = 0; i < symbol->placements.size(); ++i) {
                const Placement& p = symbol->placements[i];
                const std::string where = display + ": symbol \"" + symbol->name + "\", frame " +
                                          std::to_string(p.firstFrame) + ": ";
                if (p.kind == Placement::Kind::Text && !p.text.empty()) {
                    ++texts;
                    const TextExtent e =
                        Typesetter::shared().measure(p.text, {p.fontSize, p.bold, p.align, p.wrap}, p.boxWidth);
                    if (e.fitsIn(p.boxWidth, p.boxHeight)) continue;
                    std::ostringstream o;
                    o << where << childLabel(p, i, "text") << ": \"" << p.text << "\" takes "
                      << std::ceil(e.logical.width + 2 * Typesetter::kGutter) << " x " << std::ceil(e.ink.bottom())
                      << " (" << e.lines << (e.lines == 1 ? " line" : " lines") << ") of its " << p.boxWidth
                      << " x " << p.boxHeight << " box";
                    faults.push_back(o.str());
                } else if (p.kind == Placement::Kind::Picture) {
                    if (const std::string why = PictureArt::shared().problem(p.picture); !why.empty())
                        faults.push_back(where + childLabel(p, i, "picture") + ": \"" + p.picture + "\" " + why);
                }
            }
        }
    }
    EXPECT_GT(texts, 50) << "the content folder's movies were not found";
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
}  // namespace rt
