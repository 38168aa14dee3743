#include "links/GameURL/CatalogueRows.h"

#include "settings/BuildSettings.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fennimar::GameURL {

namespace {

// The stand-in catalogue has 179 titles. Which cells each title has, and
// which of them are empty, follows the fill of the store build:
//   rows   0..83   all five portals, every cell a link;
//   rows  84..117  all five portals, no store page (20 of them also no
//                  franchise-portal page);
//   rows 118..170  all five portals with some empty cells;
//   rows 171..178  the three stores only.
constexpr int kRows = 179;
constexpr int kFullRows = 171;
constexpr int kNoStoreFirst = 84;
constexpr int kMixedFirst = 118;

constexpr std::array<const char*, 8> kStems{"BabyCare", "PetDoctor", "Garden", "Kitchen",
                                            "Party", "Puzzle", "Dress", "Salon"};

std::string number(int i) {
    std::string s = std::to_string(i);
    return std::string(3 - s.size(), '0') + s;
}

std::string titleKey(int i) {
    const std::string stem = kStems[static_cast<std::size_t>(i) % kStems.size()];
    // 164 titles carry the franchise prefix.
    if (i < 164) return "QV" + stem + "Title" + number(i);
    return "StandIn" + stem + number(i);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string base(std::string_view portal) {
    for (const auto& b : settings::kCatalogueBases)
        if (b.portal == portal) return std::string(b.base);
    return {};
}

struct Empties {
    bool dlm = false, qvg = false, gp = false, apps = false, azs = false;
};

Empties emptiesOf(int i) {
    Empties e;
    if (i >= kNoStoreFirst && i < kMixedFirst) {
        e.gp = e.apps = e.azs = true;
        e.qvg = i < kNoStoreFirst + 20;
    } else if (i >= kMixedFirst && i < kFullRows) {
        const int c = i - kMixedFirst;
        e.dlm = c < 2;
        e.qvg = c < 28;
        e.apps = c < 32;
        e.azs = c >= 11;
    } else if (i >= kFullRows) {
        const int d = i - kFullRows;
        e.gp = d == 0;
        e.apps = d >= 1 && d <= 4;
        e.azs = d == 0 || d >= 5;
    }
    return e;
}

}  // namespace

std::vector<CatalogueRow> catalogueRows() {
    std::vector<CatalogueRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        CatalogueRow row;
        row.key = titleKey(i);
        const std::string page = lower(row.key);
        const Empties e = emptiesOf(i);
        auto put = [&](const char* portal, bool empty, const std::string& path) {
            row.cells.emplace(portal, empty ? std::string() : base(portal) + path);
        };
        if (i < kFullRows) {
            put("DLM", e.dlm, page);
            put("QVG", e.qvg, page);
        }
        // The first three titles share one store page.
        put("GP", e.gp, i < 3 ? lower(titleKey(0)) : page);
        put("APPS", e.apps, page);
        put("AZS", e.azs, page);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace fennimar::GameURL
