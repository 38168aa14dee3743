/*
 * Makes logo and link clips open web pages on a click, and registers their classes and frame
 * scripts. The two logos react only when the click's target is btnLogo, while linkk_291 takes a
 * click on any part of it but ignores it until its frame 2 script has called arm().
 */
#include "links/LogoClips.h"

#include "links/URLHandler.h"
#include "links/URLHandler_Kelvarn.h"
#include "runtime/timeline/ClassSpace.h"
#include "settings/BuildSettings.h"

namespace fennimar {

namespace {
bool targetIs(const rt::Event& e, std::string_view name) { return e.target && e.target->name() == name; }
}  // namespace

QVLogo_Brisvane::QVLogo_Brisvane() : MovieClip("QVLogo_Brisvane") {
    addEventListener(rt::EventType::Click, [](rt::Event& e) {
        if (targetIs(e, "btnLogo")) URLHandler::openMainSiteURL();
    });
}

QVLogo_121::QVLogo_121() : MovieClip("QVLogo_121") {
    addEventListener(rt::EventType::Click, [](rt::Event& e) {
        // Opens a fixed address, so the portal chosen in a link handler has no effect here.
        if (targetIs(e, "btnLogo")) (void)links::openAddress(std::string(settings::kQVGLogo));
    });
}

linkk_291::linkk_291() : MovieClip("linkk_291") {
    addEventListener(rt::EventType::Click, [this](rt::Event&) {
        if (armed_) URLHandler_Kelvarn::openMainSiteURL();
    });
}

void registerLinksClasses(rt::ClassSpace& classes) {
    classes.registerClass<QVLogo_Brisvane>("QVLogo_Brisvane");
    classes.registerScript("QVLogo_Brisvane", 1, [](rt::MovieClip& c) { c.stop(); });
    classes.registerClass<QVLogo_121>("QVLogo_121");
    classes.registerScript("QVLogo_121", 1, [](rt::MovieClip& c) { c.stop(); });
    classes.registerClass<linkk_291>("linkk_291");
    classes.registerScript("linkk_291", 2, [](rt::MovieClip& c) {
        c.stop();
        // The cast gives null for a clip of another class, which is then only stopped.
        if (auto* link = dynamic_cast<linkk_291*>(&c)) link->arm();
    });
    // The maker logo: one tap target with a hand pointer, and nothing more.
    classes.registerScript("Marrowfen_26", 1, [](rt::MovieClip& c) {
        c.setButtonMode(true);
        c.setMouseChildren(false);
    });
}

}  // namespace fennimar
