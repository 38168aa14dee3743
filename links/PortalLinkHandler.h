#pragma once

#include "links/GameURL/GameURL.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fennimar {

// A prepared web address, handed to the system browser as it was prepared.
struct UrlRequest {
    std::string url;
};

// Category key to portal code to page; an empty page means none.
using CategoryTable = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

namespace links {
// Opens an address in the system browser; false when the platform refuses.
bool openAddress(const std::string& url);
// The franchise portal's page of a category, and the category table.
std::string categoryPage(std::string_view category);
CategoryTable makeCategoryTable();
std::string makeQVGMore(std::string_view category);

struct PortalPages {
    std::string more;
    std::string main;
};
// The more-games page and main site of a known portal code.
std::optional<PortalPages> pagesOf(std::string_view portal, const std::string& qvgMore);
}  // namespace links

// A game's portal link handler: which page is the portal's main site and
// which lists more games, plus the category table and the title catalogue.
// All state is class-level and lasts the whole run; each game has its own
// (one derived class per game), and constructing one only rebuilds the
// catalogue, the franchise more-games page and the category table.
template <class Game>
class PortalLinkHandler {
public:
    PortalLinkHandler() {
        gameURLS = std::make_shared<GameURL::GameURL>();
        QVGMore = links::makeQVGMore(CATEGORY);
        categoryArray = links::makeCategoryTable();
    }

    static inline std::string PORTAL;  // empty until the first setPortal
    static inline std::string CATEGORY;
    static inline std::string playmoregamesURL;
    static inline std::string mainsiteURL;
    static inline std::optional<UrlRequest> playmoregamesURLRequest;
    static inline std::optional<UrlRequest> mainsiteURLRequest;
    static inline CategoryTable categoryArray;
    static inline std::shared_ptr<GameURL::GameURL> gameURLS;

    // Selects the portal; a code outside the known ones changes no link.
    static void setPortal(const std::string& portalName) {
        PORTAL = portalName;
        if (auto pages = links::pagesOf(portalName, QVGMore)) {
            playmoregamesURL = pages->more;
            mainsiteURL = pages->main;
        }
        playmoregamesURLRequest = UrlRequest{playmoregamesURL};
        mainsiteURLRequest = UrlRequest{mainsiteURL};
    }

    // Opens the portal's main site; a refusal is ignored.
    static void openMainSiteURL() {
        if (mainsiteURLRequest) (void)links::openAddress(mainsiteURLRequest->url);
    }

    // Opens the current portal's page of a category, else the main site.
    // False when the platform refused the category page.
    static bool openPlayMoreGames(std::string_view categoryName) {
        if (auto row = categoryArray.find(categoryName); row != categoryArray.end()) {
            if (auto c = row->second.find(PORTAL); c != row->second.end() && !c->second.empty())
                return links::openAddress(c->second);
        }
        openMainSiteURL();
        return true;
    }

    // Opens a title's page on the current portal, else the more-games page.
    // False when the platform refused.
    static bool getGameLink(std::string_view gamename) {
        const std::string page = gameURLS ? gameURLS->link(gamename, PORTAL) : std::string();
        if (!page.empty()) return links::openAddress(page);
        return playmoregamesURLRequest ? links::openAddress(playmoregamesURLRequest->url) : false;
    }

    // A title's Google Play page; a refused or missing page opens the maker's
    // developer page instead.
    static bool openGooglePlayBtn(std::string_view gamename) {
        const std::string page = gameURLS ? gameURLS->link(gamename, "GP") : std::string();
        if (!page.empty() && links::openAddress(page)) return true;
        return links::openAddress(storeFallback("GP"));
    }

    static bool openApplePlayBtn(std::string_view gamename) { return openStorePage(gamename, "APPS"); }
    static bool openAmazonBtn(std::string_view gamename) { return openStorePage(gamename, "AZS"); }

private:
    static std::string storeFallback(std::string_view store) {
        auto pages = links::pagesOf(store, QVGMore);
        return pages ? pages->more : std::string();
    }
    static bool openStorePage(std::string_view gamename, std::string_view store) {
        const std::string page = gameURLS ? gameURLS->link(gamename, store) : std::string();
        return links::openAddress(page.empty() ? storeFallback(store) : page);
    }

    static inline std::string QVGMore;
};

}  // namespace fennimar
