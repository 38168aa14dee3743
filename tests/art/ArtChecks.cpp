/*
 * Measures what a level's scene shows and turns each mismatch with the level's art table into a
 * line of text. LevelWatch::look is called repeatedly during play with the scene, the current
 * request and the heroine asking; it remembers what was open or armed at the last call, so that
 * bubble and zone checks run when something comes up. The free functions find parts by dotted path
 * and measure either what is painted or what takes taps. The bubble checks also gather the
 * pictures asked for, and the zone checks the rows seen, so compareTutorial and finish belong
 * after the play, with report last.
 */
#include "tests/art/ArtChecks.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/input/Locate.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace fennimar::art {

namespace {

// What part of the tree a tap target's invisible hit shapes are.
bool isHitZone(const rt::DisplayObject& obj) {
    const std::string& n = obj.name();
    // "hitDoor" and "doorHit" both match, a bare "Hit" does not. The length test comes first
    // because n.size() - 3 would wrap around for a shorter name and compare would throw.
    return n.rfind("hit", 0) == 0 || (n.size() > 3 && n.compare(n.size() - 3, 3, "Hit") == 0);
}

// Grows out by the boxes of everything painted under obj. Alpha is multiplied on the way down, so
// a part inside a fully transparent parent adds nothing.
void unite(const rt::DisplayObject& obj, double alpha, rt::Rect& out) {
    if (!obj.visible()) return;
    alpha *= obj.alpha();
    // Written as a negation so that an alpha that is not a number stops here too.
    if (!(alpha > 0)) return;
    if (const auto* c = obj.asContainer()) {
        // Only children are tested for being hit zones; an object handed in directly is measured
        // whatever its name.
        for (const auto& child : c->children())
            if (child && !isHitZone(*child)) unite(*child, alpha, out);
        return;
    }
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&obj)) {
        const rt::Matrix m = obj.concatenatedMatrix();
        for (const auto& item : shape->items()) {
            // An item counts if its fill or its line can be seen. Shapes with zero alpha, there
            // only to take taps, would otherwise enlarge the box.
            const bool painted = (item.filled && item.fillAlpha > 0) || (item.lineWidth > 0 && item.lineAlpha > 0);
            if (painted) out = out.united(m.mapRect(item.bounds()));
        }
        return;
    }
    out = out.united(obj.getBounds(nullptr));
}

// The scene's own tap targets: what a child may press, HUD aside.
bool takesTaps(const rt::DisplayObject& obj) { return obj.isInteractive() && obj.mouseEnabled(); }

// One decimal for the messages: 12.34 becomes 12.3, and 5 stays "5".
std::string round1(double v) {
    std::ostringstream o;
    o << std::round(v * 10) / 10;
    return o.str();
}

// The hint hand's key for the arrow table: its label, or its frame number
// where the frame has no label of its own.
std::string handKey(const rt::MovieClip& hand) {
    // A hand without a symbol has no labels, so it too falls back to the frame number.
    const std::string_view own = hand.symbol() ? hand.symbol()->labelOn(hand.currentFrame()) : std::string_view();
    return own.empty() ? std::to_string(hand.currentFrame()) : std::string(own);
}

// Counts obj itself as well as what lies under it, and goes on inside a clip that matched, so a
// matching clip nested in another counts as two. A hidden or fully transparent object drops its
// whole branch.
void count(const rt::DisplayObject& obj, const std::string& prefix, int& n) {
    if (!obj.visible() || !(obj.alpha() > 0)) return;
    if (const auto* clip = dynamic_cast<const rt::MovieClip*>(&obj))
        if (clip->symbolName().rfind(prefix, 0) == 0) ++n;
    if (const auto* c = obj.asContainer())
        for (const auto& child : c->children())
            if (child) count(*child, prefix, n);
}


}  // namespace

// Follows a path such as "bubble.hint": the first round looks up "bubble" and leaves "hint", the
// second looks up "hint" and leaves nothing, which ends the loop. An empty path gives null, not
// the root.
std::shared_ptr<rt::DisplayObject> at(const rt::DisplayObject& root, std::string_view path) {
    const rt::DisplayObject* node = &root;
    std::shared_ptr<rt::DisplayObject> found;
    while (!path.empty()) {
        const auto dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        const auto* c = node->asContainer();
        // Looked up quietly: a missing part is the check's to report.
        found = c ? c->findChildByName(name) : nullptr;
        if (!found) return nullptr;
        node = found.get();
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return found;
}

// The parents' alpha is multiplied in first, since unite only looks downwards. The parents'
// visible flags are not consulted, so a caller to whom they matter asks visibleInTree as well, as
// checkRow does.
rt::Rect drawnBounds(const rt::DisplayObject& obj) {
    rt::Rect out;
    double alpha = 1;
    for (const rt::DisplayObject* o = obj.parent(); o; o = o->parent()) alpha *= o->alpha();
    unite(obj, alpha, out);
    return out;
}

std::string describe(const std::string& name, const rt::Rect& box) {
    return name + " [" + round1(box.x) + ", " + round1(box.y) + " " + round1(box.width) + " x " + round1(box.height) + "]";
}

// Boxes must share more than half a unit both ways, so edges that merely touch do not count: 0 to
// 10 and 9.6 to 20 share 0.4 and pass as apart.
bool overlap(const rt::Rect& a, const rt::Rect& b) {
    const rt::Rect both = a.intersected(b);
    return both.width > 0.5 && both.height > 0.5;
}

bool runsOffStage(const rt::Rect& box) {
    return box.left() < kStage.left() - 0.5 || box.top() < kStage.top() - 0.5 || box.right() > kStage.right() + 0.5 ||
           box.bottom() > kStage.bottom() + 0.5;
}

// Position and size are compared separately, so right edges may differ by up to 2 when x and width
// are each off by 1.
bool withinAPixel(const rt::Rect& a, const rt::Rect& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.width - b.width) <= 1 &&
           std::abs(a.height - b.height) <= 1;
}

// Both conditions are needed: a tiny zone could hold the centre, and a zone to one side could
// reach half the area without it. For a picture of 100 x 40 the zone must share at least 2000 of
// its 4000 units.
bool covers(const rt::Rect& zone, const rt::Rect& picture) {
    if (zone.isEmpty() || picture.isEmpty()) return false;
    const rt::Point c = picture.centre();
    const rt::Rect both = zone.intersected(picture);
    return zone.contains(c.x, c.y) && both.width * both.height >= 0.5 * picture.width * picture.height;
}

int shownClips(const rt::DisplayObject& obj, const std::string& prefix) {
    int n = 0;
    count(obj, prefix, n);
    return n;
}

// Goes by the visible flag alone, not by alpha. A picture used several times appears once in the
// set.
std::set<std::string> picturesOf(const rt::DisplayObject& obj) {
    std::set<std::string> out;
    if (!obj.visible()) return out;
    if (const auto* p = dynamic_cast<const rt::Picture*>(&obj)) out.insert(p->picture());
    if (const auto* c = obj.asContainer())
        for (const auto& child : c->children())
            if (child) out.merge(picturesOf(*child));
    return out;
}

// Safe to call with no bubble, no request or a null asking; the checks that need them are then
// passed over.
void LevelWatch::look(const rt::DisplayObject& scene, const std::string& request, const rt::DisplayObject* asking) {
    auto bubble = std::dynamic_pointer_cast<rt::MovieClip>(at(scene, "bubble"));
    // A missing bubble, or one that is not a MovieClip, counts as closed.
    const bool open = bubble && bubble->currentLabel() == "canAct" && !request.empty();
    auto applies = [&](const ZoneRow& row) {
        // A row that names no heroine fits whoever asks. A row that names one needs that heroine,
        // so it never fits while asking is null.
        return row.request == request && (row.asking.empty() || (asking && asking->name() == row.asking));
    };
    // Runs once for each opening. It runs again when the request changes under an open bubble, or
    // when the same request opens after a call that saw the bubble closed, because openRequest_ is
    // emptied then.
    if (open && openRequest_ != request) {
        checkBubble(scene, request, asking);
        for (std::size_t i = 0; i < art_.zones.size(); ++i)
            if (art_.zones[i].when == When::Open && applies(art_.zones[i])) {
                checkRow(scene, art_.zones[i]);
                // Marks that the row came up, not that it passed; finish reports the rows left
                // unmarked.
                checked_.insert(i);
            }
        checkHudClear(scene);
    }
    openRequest_ = open ? request : std::string();
    // The counter equals 30 only once, so the HUD also gets one check that does not depend on a
    // bubble opening.
    if (++looks_ == 30) checkHudClear(scene);

    for (std::size_t i = 0; i < art_.zones.size(); ++i) {
        const ZoneRow& row = art_.zones[i];
        // Armed rows need the request to match but not the bubble to be open. A row passed over
        // here keeps its mark in armed_.
        if (row.when != When::Armed || !applies(row)) continue;
        auto zone = at(scene, row.zone);
        const bool live = zone && zone->mouseEnabled() && rt::visibleInTree(*zone);
        // Checked only as the zone goes from dead to live; erasing the mark below lets the next
        // arming be checked afresh.
        if (live && !armed_.count(i)) {
            checkRow(scene, row);
            checked_.insert(i);
        }
        if (live) armed_.insert(i);
        else armed_.erase(i);
    }
    checkArrow(scene, request);
    checkHeroines(scene);
}

void LevelWatch::checkRow(const rt::DisplayObject& scene, const ZoneRow& row) {
    const std::string where = art_.level + ", request \"" + row.request + "\": ";
    auto zone = at(scene, row.zone);
    auto picture = at(scene, row.picture);
    if (!zone) return fault(where + "no zone " + row.zone);
    if (!picture || !rt::visibleInTree(*picture)) return fault(where + "the picture " + row.picture + " of zone " + row.zone + " is not shown");
    // The zone is measured with getBounds because its hit shapes may be invisible and drawnBounds
    // would leave them out; the picture is measured by what is painted.
    const rt::Rect z = zone->getBounds(nullptr);
    const rt::Rect p = drawnBounds(*picture);
    if (covers(z, p)) return;
    fault(where + "zone " + describe(row.zone, z) + " does not cover the centre and half of picture " + describe(row.picture, p));
}

// Apart from a missing hint, a fault does not end the checks, so one opening can report several.
void LevelWatch::checkBubble(const rt::DisplayObject& scene, const std::string& request, const rt::DisplayObject* asking) {
    const std::string where = art_.level + ", request \"" + request + "\": ";
    auto bubble = at(scene, "bubble");
    auto hint = bubble ? at(*bubble, "hint") : nullptr;
    if (!hint) return fault(where + "the bubble has no hint");
    // The tail is the bubble's, or drawn with the request's picture where
    // the request's placement decides where the heroine is.
    auto tail = at(*bubble, "tail");
    if (!tail || !rt::visibleInTree(*tail)) tail = at(*hint, "tail");
    const rt::Rect b = drawnBounds(*bubble);
    // Joins the boxes of the hint's direct children except the tail, which may reach out of the
    // cloud. If the hint has no children, the box stays empty and is reported as showing no
    // picture.
    rt::Rect pic;
    if (const auto* c = hint->asContainer())
        for (const auto& part : c->children())
            if (part && part != tail) pic = pic.united(drawnBounds(*part));
    const std::string shown = describe("the bubble", b);
    if (pic.isEmpty()) fault(where + "the bubble " + describe("at", b) + " shows no picture");
    if (runsOffStage(b)) fault(where + shown + " runs off the stage " + describe("stage", kStage));
    for (const auto& [name, box] : hudBoxes(scene))
        if (overlap(b, box)) fault(where + shown + " covers the HUD's " + describe(name, box));
    // The picture reads the right way round, whatever the placement flips.
    std::vector<const rt::DisplayObject*> parts{hint.get()};
    // Walks the hint with a stack of its own and judges only the leaves. A hidden part, or the
    // tail, is dropped together with all it holds.
    while (!parts.empty()) {
        const rt::DisplayObject* o = parts.back();
        parts.pop_back();
        if (!o->visible() || o == tail.get()) continue;
        if (const auto* c = o->asContainer()) {
            for (const auto& child : c->children())
                if (child) parts.push_back(child.get());
            continue;
        }
        // The matrix includes all parents, so a part flipped back inside a flipped placement reads
        // correctly: -1 times -1 is 1.
        const rt::Matrix m = o->concatenatedMatrix();
        if (m.a <= 0 || m.d <= 0) {
            fault(where + "the bubble's picture " + describe(o->name().empty() ? "part" : o->name(), o->getBounds(nullptr)) +
                  " reads " + (m.a <= 0 && m.d <= 0 ? "upside down and mirrored" : m.d <= 0 ? "upside down" : "mirrored"));
            // One flipped leaf is enough; the others would mostly repeat the same fault.
            break;
        }
    }
    // The picture lies inside the cloud.
    if (auto cloud = at(*bubble, "cloud")) {
        const rt::Rect c = drawnBounds(*cloud);
        // One unit of slack on each side.
        if (!pic.isEmpty() && (pic.left() < c.left() - 1 || pic.top() < c.top() - 1 || pic.right() > c.right() + 1 ||
                               pic.bottom() > c.bottom() + 1))
            fault(where + "the bubble's picture " + describe(request, pic) + " sticks out of its cloud " + describe("cloud", c));
        // Its tail turns to the heroine who asks.
        if (tail && asking && rt::visibleInTree(*asking)) {
            const rt::Rect her = drawnBounds(*asking);
            const rt::Rect t = drawnBounds(*tail);
            const rt::Point h = her.centre();
            // The tail's centre must be nearer to her than the cloud's. With all on one height,
            // her at 100 and the cloud at 300, a tail at 240 is 140 away against 200 and passes;
            // one at 360 is 260 away and is reported.
            if (!her.isEmpty() && std::hypot(t.centre().x - h.x, t.centre().y - h.y) >= std::hypot(c.centre().x - h.x, c.centre().y - h.y))
                fault(where + "the bubble's tail " + describe("tail", t) + " points away from the heroine " +
                      describe(asking->name(), her));
        }
    } else {
        fault(where + "the bubble has no cloud");
    }
    // Gathered over all requests of the level, for compareTutorial to read later.
    if (const auto* c = hint->asContainer())
        for (const auto& part : c->children())
            if (part && part != tail) bubblePictures_.merge(picturesOf(*part));
}

void LevelWatch::checkArrow(const rt::DisplayObject& scene, const std::string& request) {
    auto hand = std::dynamic_pointer_cast<rt::MovieClip>(at(scene, "hand1"));
    if (!hand || !rt::visibleInTree(*hand)) return;
    const std::string key = handKey(*hand);
    // Remembers the last key so that a hand without an arrow is reported when it reaches a frame,
    // not at every look while it stays there. A hidden hand returns earlier and leaves the memory
    // as it was.
    const bool changed = key != arrowSeen_;
    arrowSeen_ = key;
    // The arrow: the hand's child drawn from the shared hint arrow.
    std::shared_ptr<rt::DisplayObject> arrow;
    // The loop does not stop at a match, so the last visible arrow among the direct children is
    // the one used.
    for (const auto& child : hand->children())
        if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get());
            clip && clip->visible() && clip->symbolName().rfind("HintArrow", 0) == 0)
            arrow = child;
    if (!arrow) {
        // A frame on which the hand paints nothing is allowed to have no arrow.
        if (changed && !drawnBounds(*hand).isEmpty())
            fault(art_.level + ": the hint hand at " + key + " shows something but no arrow with a tip");
        return;
    }
    const std::string where = art_.level + ", request \"" + request + "\": ";
    auto it = art_.arrows.find(key);
    if (it == art_.arrows.end()) return fault(where + "the hint hand's " + key + " points at no zone of the story");
    auto zone = at(scene, it->second);
    if (!zone) return fault(where + "no zone " + it->second + " for the hint hand's " + key);
    // The arrow's own origin is taken as its tip, so the arrow symbol has to be drawn with its
    // point at (0, 0).
    const rt::Point tip = arrow->concatenatedMatrix().apply({0, 0});
    const rt::Rect z = zone->getBounds(nullptr);
    if (!z.contains(tip.x, tip.y))
        fault(where + "the hint hand's " + key + " has its tip at (" + round1(tip.x) + ", " + round1(tip.y) +
              "), outside zone " + describe(it->second, z));
}

void LevelWatch::checkHeroines(const rt::DisplayObject& scene) {
    for (const std::string& name : art_.heroines) {
        auto her = std::dynamic_pointer_cast<rt::MovieClip>(at(scene, name));
        if (!her || !rt::visibleInTree(*her)) continue;
        const rt::Rect box = drawnBounds(*her);
        // A heroine wholly outside the stage is not judged; neither is one that paints nothing.
        if (!overlap(box, kStage)) continue;
        const int bodies = shownClips(*her, "HeroineBody_");
        const int faces = shownClips(*her, "HeroineFace_");
        // Two bodies at once are as much a fault as none, so the counts must be exactly 1 and 1.
        if (bodies == 1 && faces == 1) continue;
        fault(art_.level + ": the heroine " + name + " at \"" + std::string(her->currentLabel()) + "\" shows " +
              std::to_string(bodies) + " of Pirrin's bodies and " + std::to_string(faces) +
              " of her faces instead of one of each");
    }
}

// Looks only at the scene's direct children, and at their full bounds, invisible hit shapes
// included, since those take the taps.
void LevelWatch::checkHudClear(const rt::DisplayObject& scene) {
    const auto* c = scene.asContainer();
    if (!c) return;
    const auto hud = hudBoxes(scene);
    for (const auto& child : c->children()) {
        if (!child || !takesTaps(*child) || !rt::visibleInTree(*child)) continue;
        if (std::find(art_.hud.begin(), art_.hud.end(), child->name()) != art_.hud.end()) continue;
        // These two may lie over the HUD.
        if (child->name() == "levelUp" || child->name() == "bigHand") continue;
        const rt::Rect box = child->getBounds(nullptr);
        if (!overlap(box, kStage)) continue;
        for (const auto& [name, h] : hud)
            if (overlap(box, h)) fault(art_.level + ": the HUD's " + describe(name, h) + " touches " + describe(child->name(), box));
    }
}

// The back button is always in the list, with a fixed box, as it is not looked up in the scene.
// HUD parts that are missing or hidden are left out.
std::vector<std::pair<std::string, rt::Rect>> LevelWatch::hudBoxes(const rt::DisplayObject& scene) const {
    std::vector<std::pair<std::string, rt::Rect>> out{{"back button", kBackButton}};
    for (const std::string& name : art_.hud)
        if (auto obj = at(scene, name); obj && rt::visibleInTree(*obj)) out.emplace_back(name, obj->getBounds(nullptr));
    return out;
}

// Shows the screen on the stage just long enough to read one frame, where level is the frame
// number. A screen that is not a MovieClip gives an empty set, which compareTutorial reports.
std::set<std::string> tutorialPictures(rt::Runtime& runtime, const std::string& screen, int level) {
    std::set<std::string> out;
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(runtime.classes().create(screen));
    if (!clip) return out;
    runtime.stage().addChild(clip);
    clip->gotoAndStop(level);
    // Comes after the jump and before the children are read, so the pictures collected are those
    // of the settled frame.
    runtime.flush();
    for (const auto& child : clip->children())
        if (child && child->name().rfind("levelPicture", 0) == 0) out.merge(picturesOf(*child));
    // Taken off again so that the screen does not stay on the stage for whatever runs next.
    runtime.stage().removeChild(clip.get());
    return out;
}

// Unlike hudBoxes, this keeps hidden parts and leaves out the back button.
std::map<std::string, rt::Rect> hudOf(const rt::DisplayObject& scene, const std::vector<std::string>& hud) {
    std::map<std::string, rt::Rect> out;
    for (const std::string& name : hud)
        if (auto obj = at(scene, name)) out[name] = obj->getBounds(nullptr);
    return out;
}

// Checks one direction only: with a Tutorial of A and B and a level that asks for A and C, B is
// reported and C is not. Called before the play, it would find no pictures gathered and report
// every one.
void LevelWatch::compareTutorial(const std::set<std::string>& tutorial) {
    if (tutorial.empty()) fault(art_.level + ": its Tutorial shows no picture of the level");
    std::string asked;
    for (const std::string& p : bubblePictures_) asked += p;
    for (const std::string& p : tutorial)
        if (!bubblePictures_.count(p))
            fault(art_.level + ": its Tutorial shows " + p + ", which the level never asks for (it asks for " + asked + ")");
}

// Call it after the last look, or rows still to come are reported as missed.
void LevelWatch::finish() {
    for (std::size_t i = 0; i < art_.zones.size(); ++i)
        if (!checked_.count(i))
            fault(art_.level + ", request \"" + art_.zones[i].request + "\": zone " + art_.zones[i].zone +
                  " never came up in the play");
}

// Empty when there was no fault, so a test can compare it with an empty string and print it as the
// message.
std::string LevelWatch::report() const {
    std::string all;
    for (const auto& f : faults_) all += f + "\n";
    return all;
}

}  // namespace fennimar::art
