// Every example of the docs works as written: the movies of the movie format
// load, the pieces of movie files load inside a movie, the start-movie file
// names its movie and the example scripts parse.
#include "app/Content.h"
#include "app/InputScript.h"
#include "runtime/movie/MovieFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fennimar::app {
namespace {

struct Block {
    std::string language;
    std::string text;
    int line = 0;  // of the opening fence
};

std::vector<Block> fencedBlocks(const std::string& doc) {
    const auto file = std::filesystem::path(FENNIMAR_CONTENT_DIR).parent_path() / "docs" / doc;
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::vector<Block> out;
    std::string line;
    std::optional<Block> open;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.starts_with("```")) {
            if (open) {
                out.push_back(std::move(*open));
                open.reset();
            } else {
                open = Block{line.substr(3), {}, n};
            }
        } else if (open) {
            open->text += line + "\n";
        }
    }
    return out;
}

// The quoted file names with the given endings that a piece of a movie names.
std::vector<std::string> namedFiles(const std::string& text) {
    static const std::regex file(R"re("([A-Za-z0-9_/.-]+\.(ogg|wav|mp3|png|jpg))")re");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), file), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
}

TEST(DocsExamples, TheMovieFormatsExamplesLoadAsWritten) {
    rt::MemorySource files;         // the example movies' files, by their path
    std::vector<std::string> movies;
    std::vector<std::map<std::string, std::string>> pieces;  // each piece of a movie file in a movie of its own
    const std::regex pathComment(R"(^// content/(\S+))");
    for (const auto& b : fencedBlocks("movie-format.md")) {
        if (b.language != "json" && b.language != "jsonc") continue;
        std::smatch m;
        if (std::regex_search(b.text, m, pathComment)) {
            files.files[m[1]] = b.text;
            if (b.text.find("\"frameRate\"") != std::string::npos) movies.push_back(m[1]);
            continue;
        }
        std::map<std::string, std::string> piece;
        static const std::regex firstKey(R"re(^\s*"([^"]+)"\s*:)re");
        std::smatch key;
        if (std::regex_search(b.text, key, firstKey)) {
            static const std::set<std::string> topLevel{"frameRate", "documentClass", "include", "symbols", "sounds"};
            if (topLevel.count(key[1]))  // keys of a movie file
                piece["piece.json"] = "{" + b.text + "}";
            else  // symbols by name
                piece["piece.json"] = R"({"symbols": {)" + b.text + "}}";
        } else {  // a child of a symbol
            piece["piece.json"] = R"({"symbols": {"Holder": {"frames": 100, "children": [)" + b.text + "]}}}";
        }
        // The files it names are there, as they would be beside it.
        for (const auto& f : namedFiles(b.text)) piece[f] = "";
        pieces.push_back(std::move(piece));
    }
    ASSERT_EQ(movies, std::vector<std::string>{"demo/demo.json"});
    ASSERT_FALSE(pieces.empty());
    for (const auto& movie : movies) {
        const auto result = rt::parseMovie(files, movie);
        EXPECT_TRUE(result.movie) << movie << ":\n" << testing::PrintToString(result.errors);
    }
    rt::MovieParseOptions anyClass;
    anyClass.knownClass = [](std::string_view) { return true; };
    for (const auto& piece : pieces) {
        rt::MemorySource source;
        source.files = piece;
        const auto result = rt::parseMovie(source, "piece.json", anyClass);
        EXPECT_TRUE(result.movie) << piece.at("piece.json") << "\n" << testing::PrintToString(result.errors);
    }
}

TEST(DocsExamples, TheCommandLinesExamplesWork) {
    int scripts = 0, startFiles = 0;
    for (const auto& b : fencedBlocks("command-line.md")) {
        if (b.language == "text") {
            const auto parsed = parseInputScript(b.text, "command-line.md:" + std::to_string(b.line));
            EXPECT_TRUE(parsed.script) << parsed.error;
            ++scripts;
        } else if (b.language == "json") {
            const auto dir = std::filesystem::path(::testing::TempDir()) / "fennimar-docs-app";
            std::filesystem::create_directories(dir);
            std::ofstream(dir / "app.json") << b.text;
            std::string why;
            EXPECT_EQ(readStartMovie(dir, &why), std::optional<std::string>("shell.json")) << why;
            std::filesystem::remove_all(dir);
            ++startFiles;
        }
    }
    EXPECT_GT(scripts, 0);
    EXPECT_GT(startFiles, 0);
}

}  // namespace
}  // namespace fennimar::app
