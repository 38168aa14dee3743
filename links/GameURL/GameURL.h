#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fennimar::GameURL {

// One title's pages by portal code ("DLM", "QVG", "GP", "APPS", "AZS"); an
// empty link means the title has no page on that portal.
using Row = std::map<std::string, std::string, std::less<>>;

// The catalogue of the maker's titles: title key to its pages. Built whole by
// the constructor and never changed.
class GameURL {
public:
    GameURL();

    std::map<std::string, Row, std::less<>> gamesurls;

    // The cell of a title for a portal: its link (possibly empty), or nothing
    // when the title or the cell is missing.
    [[nodiscard]] std::optional<std::string> cell(std::string_view title, std::string_view portal) const;
    // The link of a title for a portal, empty when the cell is empty or missing.
    [[nodiscard]] std::string link(std::string_view title, std::string_view portal) const;
};

bool operator==(const GameURL& a, const GameURL& b);

}  // namespace fennimar::GameURL
