/*
 * Supplies the link handler template with its page addresses and passes addresses to the runtime's
 * URL service. Category pages are formed from one base address, and pagesOf() pairs a portal's
 * more-games page with its main site.
 */
#include "links/PortalLinkHandler.h"

#include "runtime/core/Runtime.h"
#include "settings/BuildSettings.h"

#include <array>

namespace fennimar::links {

bool openAddress(const std::string& url) {
    auto* rt = rt::Runtime::current();
    // No current runtime or no URL service counts as a refusal.
    if (!rt || !rt->services().urls) return false;
    return rt->services().urls->open(url);
}

std::string categoryPage(std::string_view category) {
    return std::string(settings::kQVGLogo) + "/" + std::string(category) + "-games";
}

CategoryTable makeCategoryTable() {
    static constexpr std::array<std::string_view, 9> kFranchiseCategories{
        "doctor", "pet", "baby-care", "grooming", "learning", "preschool", "kids", "party", "adventure"};
    CategoryTable table;
    for (auto key : kFranchiseCategories) table[std::string(key)] = {{"DLM", ""}, {"QVG", categoryPage(key)}};
    // The reverse of the rows above: only "DLM" has a page, so openPlayMoreGames() falls back to
    // the main site on "QVG".
    table["baby-pirrin"] = {{"DLM", std::string(settings::kDLMMore)}, {"QVG", ""}};
    return table;
}

std::string makeQVGMore(std::string_view category) {
    // Without a category word the franchise portal's home page lists its games.
    if (category.empty()) return std::string(settings::kQVGLogo);
    return categoryPage(category);
}

// Codes must match exactly, case included. On nullopt setPortal() keeps the pages it had.
std::optional<PortalPages> pagesOf(std::string_view portal, const std::string& qvgMore) {
    const std::string home(settings::kQVGLogo);
    if (portal == "DLM") return PortalPages{std::string(settings::kDLMMore), std::string(settings::kDLMLogo)};
    if (portal == "QVG") return PortalPages{qvgMore, home};
    if (portal == "GP") return PortalPages{std::string(settings::kGPMore), home};
    if (portal == "APPS") return PortalPages{std::string(settings::kAPPSMore), home};
    if (portal == "AZS") return PortalPages{std::string(settings::kAZSMore), home};
    return std::nullopt;
}

}  // namespace fennimar::links
