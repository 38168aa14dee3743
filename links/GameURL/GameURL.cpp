/*
 * Fills the title map once from catalogueRows() and looks pages up by title and portal, with
 * link() turning a missing cell into an empty string.
 */
#include "links/GameURL/GameURL.h"

#include "links/GameURL/CatalogueRows.h"

namespace fennimar::GameURL {

GameURL::GameURL() {
    // If a key came twice, emplace would keep the first row.
    for (auto& row : catalogueRows()) gamesurls.emplace(std::move(row.key), std::move(row.cells));
}

std::optional<std::string> GameURL::cell(std::string_view title, std::string_view portal) const {
    auto row = gamesurls.find(title);
    if (row == gamesurls.end()) return std::nullopt;
    auto c = row->second.find(portal);
    if (c == row->second.end()) return std::nullopt;
    return c->second;
}

std::string GameURL::link(std::string_view title, std::string_view portal) const {
    return cell(title, portal).value_or(std::string());
}

bool operator==(const GameURL& a, const GameURL& b) { return a.gamesurls == b.gamesurls; }

}  // namespace fennimar::GameURL
