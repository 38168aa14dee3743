/*
 * Checks where the link handlers send the player for each portal code, game title and logo press.
 * A handler is constructed, setPortal chooses its links, and an opening call hands an address to
 * the harness, whose `opened` list the tests compare with the expected one. The links live in
 * static members, so they outlast the handler objects and have to be wiped before each test and
 * between the cases of a table. Further tests count the cells of the title catalogue and pin down
 * the fallback when a title has no page. The last ones place small logo clips on the stage and
 * click them.
 */
#include "links/GameURL/GameURL.h"
#include "links/LogoClips.h"
#include "links/URLHandler.h"
#include "links/URLHandler_Kelvarn.h"
#include "settings/BuildSettings.h"
#include "tests/support/Harness.h"
#include "tests/support/Symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace fennimar {
namespace {

using rt::testing::Harness;
using rt::testing::SymbolBuilder;

const std::string kHome(settings::kQVGLogo);
const std::string kDLMHome(settings::kDLMLogo);
const std::string kDLMMore(settings::kDLMMore);
const std::string kGPMore(settings::kGPMore);
const std::string kAPPSMore(settings::kAPPSMore);
const std::string kAZSMore(settings::kAZSMore);

// The handlers keep class-level state for the whole run; every test starts
// from a fresh run's state.
template <class H>
void forget() {
    // Works for both handler classes because they name these members alike. The catalogue is left
    // out, since constructing a handler builds a new one.
    H::PORTAL.clear();
    H::playmoregamesURL.clear();
    H::mainsiteURL.clear();
    H::playmoregamesURLRequest.reset();
    H::mainsiteURLRequest.reset();
}

class Links : public ::testing::Test {
protected:
    Links() {
        forget<URLHandler>();
        forget<URLHandler_Kelvarn>();
    }
    // What a load of the tomato game does: construct, then "GP", then the build's code.
    void loadTomato(const std::string& code = "GP") {
        // The object may go at the end of this function, because the portal, links and catalogue
        // are static. The first "GP" matters for unknown codes: they change no link and so keep
        // those of "GP".
        URLHandler handler;
        URLHandler::setPortal("GP");
        URLHandler::setPortal(code);
    }
    Harness h;
};

TEST_F(Links, PortalSwitchSetsTheLinksByCode) {
    struct Case {
        std::vector<std::string> codes;
        std::string portal, main, more;
    };
    const std::vector<Case> cases{
        {{"GP"}, "GP", kHome, kGPMore},
        {{"APPS"}, "APPS", kHome, kAPPSMore},
        {{"AZS"}, "AZS", kHome, kAZSMore},
        {{"DLM"}, "DLM", kDLMHome, kDLMMore},
        {{"DLM", "GP"}, "GP", kHome, kGPMore},
        // Without a category word the franchise portal lists its games on its home page.
        {{"QVG"}, "QVG", kHome, kHome},
        // An unknown code becomes the portal and changes no link.
        {{"GP", "XYZ"}, "XYZ", kHome, kGPMore},
    };
    for (const auto& c : cases) {
        // Without this the links of the previous case would remain, and a code that sets none of
        // them could pass on old values.
        forget<URLHandler>();
        URLHandler handler;
        for (const auto& code : c.codes) URLHandler::setPortal(code);
        SCOPED_TRACE(c.codes.back());
        EXPECT_EQ(URLHandler::PORTAL, c.portal);
        EXPECT_EQ(URLHandler::mainsiteURL, c.main);
        EXPECT_EQ(URLHandler::playmoregamesURL, c.more);
        // Fatal on purpose, as the next two lines dereference both requests.
        ASSERT_TRUE(URLHandler::mainsiteURLRequest && URLHandler::playmoregamesURLRequest);
        EXPECT_EQ(URLHandler::mainsiteURLRequest->url, c.main);
        EXPECT_EQ(URLHandler::playmoregamesURLRequest->url, c.more);
    }
}

TEST_F(Links, WrittenLinksTakeEffectAtTheNextPortalSwitch) {
    loadTomato();
    // Opening uses the stored request, not this string, so the first call still goes to the old
    // address. setPortal then builds new requests from the strings, and because "XYZ" is a code
    // that sets no links, the written address survives into the second call.
    URLHandler::mainsiteURL = "https://elsewhere.example.org";
    URLHandler::openMainSiteURL();
    URLHandler::setPortal("XYZ");
    URLHandler::openMainSiteURL();
    EXPECT_EQ(h.urls().opened, (std::vector<std::string>{kHome, "https://elsewhere.example.org"}));
}

TEST_F(Links, CategoryPagesFallBackToTheMainSite) {
    struct Case {
        std::string portal, category, opened;
    };
    // Just two rows reach a page of their own: "doctor" on QVG and "baby-pirrin" on DLM. The same
    // categories on the other portals, and words no portal knows, end at the main site.
    const std::vector<Case> cases{
        {"GP", "doctor", kHome},
        {"QVG", "doctor", kHome + "/doctor-games"},
        {"DLM", "baby-pirrin", kDLMMore},
        {"QVG", "baby-pirrin", kHome},
        {"DLM", "doctor", kDLMHome},
        {"QVG", "no-such-category", kHome},
        {"XYZ", "party", kHome},
    };
    for (const auto& c : cases) {
        forget<URLHandler>();
        URLHandler handler;
        // Gives the "XYZ" row links to fall back on, since that code sets none itself.
        URLHandler::setPortal("GP");
        URLHandler::setPortal(c.portal);
        h.urls().opened.clear();
        // True even for a fallback: the result tells whether an address was accepted, not whether
        // the category has a page.
        EXPECT_TRUE(URLHandler::openPlayMoreGames(c.category));
        EXPECT_EQ(h.urls().opened, std::vector<std::string>{c.opened}) << c.portal << " " << c.category;
    }
}

TEST_F(Links, RefusedAddressesAreIgnoredOrReported) {
    loadTomato();
    // Refused addresses are still listed in `opened`, so the list counts attempts. That is how the
    // two calls below show that one refusal does not block the next try.
    h.urls().accept = false;
    URLHandler::openMainSiteURL();
    URLHandler::openMainSiteURL();
    EXPECT_EQ(h.urls().opened.size(), 2u) << "the main site stays usable";
    URLHandler::setPortal("QVG");
    EXPECT_FALSE(URLHandler::openPlayMoreGames("doctor"));
    EXPECT_FALSE(URLHandler::getGameLink(URLHandler::gameURLS->gamesurls.begin()->first));
    h.urls().opened.clear();
    // A refused Google Play page falls back to the developer page.
    const std::string title = "QVBabyCareTitle000";
    // Two attempts are made, first the title's own page and then the developer page. With both
    // refused the result is false.
    EXPECT_FALSE(URLHandler::openGooglePlayBtn(title));
    ASSERT_EQ(h.urls().opened.size(), 2u);
    EXPECT_EQ(h.urls().opened[1], kGPMore);
}

TEST_F(Links, HandlersOfTheTwoGamesAreIndependent) {
    // The handlers get different codes, so a shared static would show as the wrong main site in
    // one of them.
    loadTomato("DLM");
    URLHandler_Kelvarn kelvarn;
    URLHandler_Kelvarn::setPortal("GP");
    EXPECT_EQ(URLHandler::mainsiteURL, kDLMHome);
    EXPECT_EQ(URLHandler_Kelvarn::mainsiteURL, kHome);
    // A second load rebuilds an equal catalogue and keeps the portal state.
    auto first = URLHandler::gameURLS;
    URLHandler again;
    // The pointers must differ, which proves that a new catalogue was built, while the next check
    // compares the contents.
    EXPECT_NE(URLHandler::gameURLS, first);
    EXPECT_TRUE(*URLHandler::gameURLS == *first);
    EXPECT_EQ(URLHandler::PORTAL, "DLM");
}

// The catalogue's shape in this build.
TEST_F(Links, CatalogueFollowsTheFillOfTheBuild) {
    GameURL::GameURL catalogue;
    const auto& rows = catalogue.gamesurls;
    EXPECT_EQ(rows.size(), 179u);
    // Counts the cells that exist but hold no link, by portal. A cell that is absent altogether is
    // not counted here; `storeOnly` covers those rows.
    std::map<std::string, int> empty;
    int cells = 0, full = 0, storeOnly = 0, allLinks = 0, noStore = 0, noWeb = 0, qv = 0;
    std::set<std::string> lowered;
    for (const auto& [key, row] : rows) {
        EXPECT_GE(key.size(), 9u);
        EXPECT_LE(key.size(), 23u);
        EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) << key;
        // Keys have to differ by more than upper and lower case, so each one is lowered before it
        // goes into the set, where a repeat makes the insert fail.
        std::string low = key;
        std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(lowered.insert(low).second) << key;
        qv += key.starts_with("QV") ? 1 : 0;
        cells += static_cast<int>(row.size());
        full += row.size() == 5 ? 1 : 0;
        // Three cells without the two web portals leave just GP, APPS and AZS.
        storeOnly += (row.size() == 3 && !row.contains("DLM") && !row.contains("QVG")) ? 1 : 0;
        int links = 0;
        for (const auto& [portal, link] : row) {
            if (link.empty())
                empty[portal]++;
            else
                links++;
        }
        EXPECT_GT(links, 0) << key;
        allLinks += links == 5 ? 1 : 0;
        // `at` throws on an absent key, so this line also demands the three store cells in every
        // row.
        noStore += (row.at("GP").empty() && row.at("APPS").empty() && row.at("AZS").empty()) ? 1 : 0;
        // The size is tested first because the store-only rows have no DLM or QVG cell for `at` to
        // find.
        noWeb += (row.size() == 5 && row.at("DLM").empty() && row.at("QVG").empty()) ? 1 : 0;
    }
    // The totals hang together: 171 full rows of 5 cells and 8 rows of 3 give 855 + 24 = 879
    // cells, and 171 + 8 = 179 rows. A change to the catalogue usually moves several of these
    // numbers at once.
    EXPECT_EQ(cells, 879);
    EXPECT_EQ(full, 171);
    EXPECT_EQ(storeOnly, 8);
    EXPECT_EQ(qv, 164);
    EXPECT_EQ(empty, (std::map<std::string, int>{{"DLM", 2}, {"QVG", 48}, {"GP", 35}, {"APPS", 70}, {"AZS", 80}}));
    EXPECT_EQ(allLinks, 84);
    EXPECT_EQ(noStore, 34);
    EXPECT_EQ(noWeb, 2);
}

TEST_F(Links, TitleLookUpsFallBackWhereTheCatalogueHasNoPage) {
    GameURL::GameURL catalogue;
    // Picks the first title with the wanted shape, so the cases depend on the kinds of row and not
    // on certain titles. If there is none, the failure is recorded and an empty title is returned.
    auto findRow = [&](auto pred) {
        for (const auto& [key, row] : catalogue.gamesurls)
            if (pred(row)) return key;
        ADD_FAILURE() << "no such row";
        return std::string();
    };
    const std::string storeOnly = findRow([](const GameURL::Row& r) { return !r.contains("DLM"); });
    const std::string noGP = findRow([](const GameURL::Row& r) { return r.at("GP").empty(); });
    const std::string noApps = findRow([](const GameURL::Row& r) { return r.at("APPS").empty(); });
    const std::string noAzs = findRow([](const GameURL::Row& r) { return r.at("AZS").empty(); });
    // The size check is needed too: a store-only row with three filled cells would pass the test
    // for empty links.
    const std::string withAll = findRow([](const GameURL::Row& r) {
        return std::all_of(r.begin(), r.end(), [](const auto& c) { return !c.second.empty(); }) && r.size() == 5;
    });
    struct Case {
        std::vector<std::string> codes;
        // Wrapped in a function so that the look-up runs after the case's portal codes are set,
        // not while the table is built.
        std::function<bool()> lookUp;
        std::string opened;
    };
    // getGameLink follows the current portal, whereas the three store buttons go to their own
    // store under any portal. When the cell is absent, empty or of an unknown portal, the matching
    // page of more games opens instead.
    const std::vector<Case> cases{
        {{"DLM"}, [&] { return URLHandler::getGameLink(storeOnly); }, kDLMMore},
        {{"QVG"}, [&] { return URLHandler::getGameLink(storeOnly); }, kHome},
        {{"GP"}, [&] { return URLHandler::getGameLink(noGP); }, kGPMore},
        {{"GP", "XYZ"}, [&] { return URLHandler::getGameLink(withAll); }, kGPMore},
        {{"GP"}, [&] { return URLHandler::getGameLink("NoSuchTitle"); }, kGPMore},
        {{"APPS"}, [&] { return URLHandler::getGameLink(withAll); }, catalogue.link(withAll, "APPS")},
        {{"GP"}, [&] { return URLHandler::openApplePlayBtn(noApps); }, kAPPSMore},
        {{"GP"}, [&] { return URLHandler::openAmazonBtn(noAzs); }, kAZSMore},
        {{"GP"}, [&] { return URLHandler::openGooglePlayBtn(noGP); }, kGPMore},
        {{"DLM"}, [&] { return URLHandler::openAmazonBtn(withAll); }, catalogue.link(withAll, "AZS")},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        forget<URLHandler>();
        URLHandler handler;
        for (const auto& code : cases[i].codes) URLHandler::setPortal(code);
        h.urls().opened.clear();
        EXPECT_TRUE(cases[i].lookUp()) << "case " << i;
        EXPECT_EQ(h.urls().opened, std::vector<std::string>{cases[i].opened}) << "case " << i;
    }
}

class LogoClips : public Links {
protected:
    LogoClips() {
        registerLinksClasses(h.classes());
        SymbolBuilder("LogoButton", 1).rect("face", {0, 0, 60, 60}, 1, 1).add();
        SymbolBuilder("QVLogo_Brisvane", 1).rect("ring", {0, 0, 200, 100}, 1, 1).clip("LogoButton", "btnLogo", 1, 1, 120, 20).add();
        SymbolBuilder("QVLogo_121", 1).rect("ring", {0, 0, 200, 100}, 1, 1).clip("LogoButton", "btnLogo", 1, 1, 120, 20).add();
        SymbolBuilder("linkk_291", 2).rect("face", {0, 0, 100, 100}, 1, 2).add();
        SymbolBuilder("Marrowfen_26", 1).clip("LogoButton", "part", 1, 1).add();
    }
    // Shifts the clip sideways so that several can stand on one stage without overlapping. The
    // flush lets queued work finish before a test clicks.
    std::shared_ptr<rt::DisplayObject> place(const std::string& symbol, double x) {
        auto clip = h.classes().create(symbol);
        clip->setX(x);
        h.stage().addChild(clip);
        h.runtime().flush();
        return clip;
    }
};

TEST_F(LogoClips, LogoButtonsOpenThePortalPages) {
    loadTomato();
    URLHandler_Kelvarn kelvarn;
    // The handlers stand on different portals, so the address opened by a clip shows whose links
    // it uses.
    URLHandler_Kelvarn::setPortal("DLM");
    place("QVLogo_Brisvane", 0);
    h.click(10, 10);  // the logo outside its button
    EXPECT_TRUE(h.urls().opened.empty());
    h.click(150, 50);
    EXPECT_EQ(h.urls().opened, std::vector<std::string>{kHome});

    h.urls().opened.clear();
    place("QVLogo_121", 300);
    // With the logo at x 300 its button covers 420 to 480.
    h.click(450, 50);
    EXPECT_EQ(h.urls().opened, std::vector<std::string>{kHome}) << "the franchise home page, whatever the portal";

    h.urls().opened.clear();
    auto link = std::dynamic_pointer_cast<linkk_291>(place("linkk_291", 600));
    ASSERT_TRUE(link);
    h.click(650, 50);
    EXPECT_TRUE(h.urls().opened.empty()) << "inert before its second frame";
    // One frame brings the clip to frame 2, where it starts to take clicks. The three frames after
    // that prove that it stays there and does not loop back to the inert first frame.
    h.frames(1);
    EXPECT_EQ(link->currentFrame(), 2);
    h.frames(3);
    EXPECT_EQ(link->currentFrame(), 2) << "stops on its second frame";
    h.click(650, 50);
    EXPECT_EQ(h.urls().opened, std::vector<std::string>{kDLMHome});
}

TEST_F(LogoClips, MakerLogoIsOneTargetThatDoesNothing) {
    auto logo = place("Marrowfen_26", 0);
    // The point lies on the inner "part", yet the logo itself is picked, so the child never
    // becomes a target of its own.
    EXPECT_EQ(h.runtime().pick(30, 30), logo);
    h.click(30, 30);
    EXPECT_TRUE(h.urls().opened.empty());
}

}  // namespace
}  // namespace fennimar
