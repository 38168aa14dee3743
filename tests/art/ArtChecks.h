#pragma once

// What a child touches must be what the child sees. These checks hold a
// level's art to its story while a scripted player plays it: each request's
// zones lie on the pictures they stand for, each hint arrow's tip lies inside
// the zone it points to, the open bubble with its picture stands on the stage,
// clear of the HUD, reads upright and turns its tail to the heroine who asks
// (a hint hand points with the shared HintArrow, whose tip is its origin),
// the HUD keeps clear of everything that takes taps, and the heroine is drawn
// from the one design every time she shows. A fault names the level, the
// request, the zone and the picture with both boxes.

#include "runtime/display/DisplayObject.h"
#include "runtime/geom/Geometry.h"

namespace rt {
class Runtime;
}

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fennimar::art {

inline constexpr rt::Rect kStage{0, 0, 800, 480};
// The shell's back button, above every level.
inline constexpr rt::Rect kBackButton{12, 12, 56, 56};

// When a zone is checked against its picture.
enum class When {
    Open,   // the request's bubble has opened, nothing carried: the zone is what the child aims at next
    Armed,  // the zone has just been armed for the request (a drop zone turned on by a take)
};

// One zone of a request and the picture it stands for: the thing the bubble
// shows or the place the story names. Both are paths of instance names from
// the scene ("baby1.innerBaby.glassJar").
struct ZoneRow {
    std::string request;
    std::string zone;
    std::string picture;
    When when{When::Open};
    std::string asking{};  // the placement that asks, where the request is asked at more than one
};

struct LevelArt {
    std::string level;                          // "tomato level 4"
    std::vector<ZoneRow> zones;
    std::map<std::string, std::string> arrows;  // the hint hand's label (or frame number) -> the zone it points to
    std::vector<std::string> heroines;          // the heroine's placements and her carried twin
    std::vector<std::string> hud;               // the scene's HUD instances
};

// The object at a path of instance names below `root`, or null.
std::shared_ptr<rt::DisplayObject> at(const rt::DisplayObject& root, std::string_view path);

// The stage box of what `obj` draws: its visible pictures, texts, images and
// figures that are not fully transparent, leaving out the invisible hit
// shapes of tap targets.
rt::Rect drawnBounds(const rt::DisplayObject& obj);

std::string describe(const std::string& name, const rt::Rect& box);

// Whether two boxes share more than a sliver (touching is fine).
bool overlap(const rt::Rect& a, const rt::Rect& b);

// Whether the box reaches off the stage (by more than half a pixel).
bool runsOffStage(const rt::Rect& box);

// Whether two boxes stand within a pixel of each other, each side.
bool withinAPixel(const rt::Rect& a, const rt::Rect& b);

// Whether the zone covers the centre of the picture and at least half of it.
bool covers(const rt::Rect& zone, const rt::Rect& picture);

// How many visible clips below `obj` (itself included) are of a symbol whose
// name starts with `prefix`.
int shownClips(const rt::DisplayObject& obj, const std::string& prefix);

// The emoji of every visible picture below `obj`.
std::set<std::string> picturesOf(const rt::DisplayObject& obj);

// The pictures a Tutorial screen shows of its level: its parts named
// "levelPicture..." on the level's frame.
std::set<std::string> tutorialPictures(rt::Runtime& runtime, const std::string& screen, int level);

// Where each of the HUD's parts stands in the scene.
std::map<std::string, rt::Rect> hudOf(const rt::DisplayObject& scene, const std::vector<std::string>& hud);

// Watches one level while it is played; `look` before every frame.
class LevelWatch {
public:
    explicit LevelWatch(LevelArt art) : art_(std::move(art)) {}

    // The scene as the child sees it now; `request` is the open or coming
    // request, `asking` the heroine placement who asks (may be null).
    void look(const rt::DisplayObject& scene, const std::string& request, const rt::DisplayObject* asking);
    // After the play: rows that never came up are faults of the play itself.
    void finish();

    [[nodiscard]] const std::set<std::string>& faults() const { return faults_; }
    [[nodiscard]] std::string report() const;
    // The pictures the level's bubbles showed.
    [[nodiscard]] const std::set<std::string>& bubblePictures() const { return bubblePictures_; }
    // The level's Tutorial may show only pictures its bubbles showed.
    void compareTutorial(const std::set<std::string>& tutorial);
    // For a level without a bubble: what it shows stands for what it asks.
    void showed(const std::set<std::string>& pictures) { bubblePictures_.insert(pictures.begin(), pictures.end()); }

private:
    void fault(std::string text) { faults_.insert(std::move(text)); }
    void checkRow(const rt::DisplayObject& scene, const ZoneRow& row);
    void checkBubble(const rt::DisplayObject& scene, const std::string& request, const rt::DisplayObject* asking);
    void checkArrow(const rt::DisplayObject& scene, const std::string& request);
    void checkHeroines(const rt::DisplayObject& scene);
    void checkHudClear(const rt::DisplayObject& scene);
    [[nodiscard]] std::vector<std::pair<std::string, rt::Rect>> hudBoxes(const rt::DisplayObject& scene) const;

    LevelArt art_;
    std::set<std::string> faults_;
    std::set<std::size_t> checked_;  // rows checked at least once
    std::set<std::size_t> armed_;    // Armed rows whose zone takes input now
    std::string openRequest_;        // the request the bubble was open on at the last look
    std::string arrowSeen_;          // the hint hand's key at the last look
    int looks_ = 0;
    std::set<std::string> bubblePictures_;
};

}  // namespace fennimar::art
