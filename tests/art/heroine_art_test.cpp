// One heroine: every face of a person that any movie draws is one of
// Pirrin's own, from the one file of her design that both games include;
// the grade smileys of the score boxes are the only other faces.

#include "runtime/movie/MovieFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fennimar::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = FENNIMAR_CONTENT_DIR;
const std::string kHeroineFile = "common/heroine.json";
const std::set<std::string> kGradeSmileys{"Smiley_Brisvane", "Smiley_Kelvarn"};

// The first code point of a UTF-8 picture.
char32_t firstCodePoint(const std::string& s) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    if (s.empty()) return 0;
    if (b(0) < 0x80) return b(0);
    if ((b(0) & 0xE0) == 0xC0 && s.size() >= 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if ((b(0) & 0xF0) == 0xE0 && s.size() >= 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if (s.size() >= 4) return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return 0;
}

// A face or a figure of a person (animals' faces and hands are not).
bool personPicture(const std::string& picture) {
    const char32_t c = firstCodePoint(picture);
    return (c >= 0x1F600 && c <= 0x1F637) || (c >= 0x1F641 && c <= 0x1F644) || (c >= 0x1F910 && c <= 0x1F92F) ||
           (c >= 0x1F970 && c <= 0x1F97A) || (c >= 0x1F9D1 && c <= 0x1F9D2) || (c >= 0x1F466 && c <= 0x1F469) ||
           c == 0x1F476 || c == 0x1F478 || c == 0x263A;
}

TEST(HeroineArt, EveryFaceOfAPersonIsOneOfPirrinsOwn) {
    rt::FolderSource source(kContent);
    rt::MovieParseOptions options;
    options.knownClass = [](std::string_view) { return true; };
    std::vector<std::string> faults;
    int bodies = 0, faces = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string rel = fs::relative(entry.path(), kContent).generic_string();
        if (rel == "app.json" || rel.rfind("sample/", 0) == 0) continue;
        const rt::MovieParseResult r = rt::parseMovie(source, rel, options);
        ASSERT_TRUE(r.ok()) << r.message();
        const std::string display = source.displayName(rel);
        for (const auto& symbol : r.movie->symbols) {
            if (auto it = r.definedIn.find(symbol->name); it == r.definedIn.end() || it->second != display) continue;
            if (rel == kHeroineFile) {
                bodies += symbol->name.rfind("HeroineBody_", 0) == 0;
                faces += symbol->name.rfind("HeroineFace_", 0) == 0;
                continue;
            }
            if (kGradeSmileys.count(symbol->name)) continue;
            for (const auto& p : symbol->placements)
                if (p.kind == rt::Placement::Kind::Picture && personPicture(p.picture))
                    faults.push_back(display + ": symbol \"" + symbol->name + "\" draws " + p.picture +
                                     " of its own instead of one of Pirrin's faces or bodies");
        }
    }
    EXPECT_GT(bodies, 0) << kHeroineFile << " holds no HeroineBody_ symbol";
    EXPECT_GT(faces, 0) << kHeroineFile << " holds no HeroineFace_ symbol";
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
}  // namespace fennimar::testing
