/*
 * Runs the shared play of a garden level: requests in a bubble, objects carried to a drop, the
 * heroine's mood, the clock and the level end. onEnter advances the counters and the clock once
 * per frame, while onDown turns a press into a pause, a drop or a pick; story hooks such as
 * decideFirstAction, onBabyClick and happyTable fill in what differs between levels. Both paths
 * meet in dragObject, targetObject, nextAction and isWaiting, so a change to one of these reaches
 * the other path. init has to run before presses and frames, since it creates the return tweens
 * and finds the heroine. The level is left through gameOver, which sets left_, and later steps
 * test that flag.
 */
#include "brisvane/garden/GardenScene.h"

#include "brisvane/garden/GardenEffects.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/common/GameHost.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace fennimar {

namespace {

using SC = SoundController_Brisvane;

// Putting a twin away means moving it to this x; it stays a child of the scene, so a later look-up
// by name finds it again.
constexpr double kParkedX = -300;
constexpr double kPausedHandX = -500;
constexpr double kGlideSeconds = 0.4;

// Goes to the sound controller by id, past the end-of-level, clock and mute tests of playEffects.
// The level-end sounds depend on that, as endGame is already set when they play.
void playDirect(int id) {
    if (auto* s = Brisvane::sound()) s->playSound(id);
}
void stopDirect(int id) {
    if (auto* s = Brisvane::sound()) s->stopSound(id);
}
void stopAllEffects() {
    if (auto* s = Brisvane::sound()) s->stopAllSoundEffects();
}
// Matches a part of the label, so one test covers all labels that contain, say, "ExpTense",
// whatever stands before or after it.
bool labelHas(std::string_view label, std::string_view part) { return label.find(part) != std::string_view::npos; }

}  // namespace

GardenScene::GardenScene(std::string_view symbolName, const GardenSettings& settings)
    : Step_Brisvane(symbolName), settings_(settings) {
    stop();
    // The bound by totalFrames keeps scripts off frames that a shorter clip does not have.
    for (int frame = 1; frame <= std::min(3, totalFrames()); ++frame) addFrameScript(frame, [this] { stop(); });
}

GardenScene::~GardenScene() = default;

// --- Set-up

void GardenScene::beginScreen() {
    // The time must be set before the ambience is asked for: playEffects ignores every key while
    // levelTime is 0 or less.
    levelTime = settings_.startSeconds;
    getGameTime(levelTime);
    if (!settings_.bookPage.empty()) goLabel("hwTomBookMc", settings_.bookPage);
    if (settings_.ambience) playEffects("BGAMB");
}

void GardenScene::init() {
    Step_Brisvane::init();
    // The return glide: an x and a y tween, stopped, on a throw-away target
    // until a twin glides back.
    auto placeholder = std::make_shared<rt::Shape>();
    t1 = std::make_shared<rt::Tween>(placeholder, rt::TweenProperty::X, rt::ease::regularOut, 0, 0, kGlideSeconds);
    t2 = std::make_shared<rt::Tween>(placeholder, rt::TweenProperty::Y, rt::ease::regularOut, 0, 0, kGlideSeconds);
    // The tween belongs to the scene and holds this callback. A shared pointer in the capture
    // would close a ring of owners and keep the scene alive for good.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // Only the x tween reports its end. Both tweens have the same length and are started together,
    // so one call per glide is enough; a second would find the twin already put away.
    t1->onFinish = [weak] {
        if (auto self = std::dynamic_pointer_cast<GardenScene>(weak.lock())) self->onMotionFinish();
    };
    currentBaby = findChild<rt::MovieClip>(settings_.startBaby);
    if (!currentBaby) currentBaby = clip(settings_.startBaby);
    // The story's set-up comes after the heroine is found, so it can already use currentBaby.
    initStory();
    if (settings_.muteFlag) *settings_.muteFlag = false;
    // Opens the wait for the first request, which onEnter counts in frames.
    canShow = true;
}

// --- Per-frame step

void GardenScene::onEnter(rt::Event& /*event*/) {
    auto self = shared_from_this();  // a time-out takes the scene down
    setText("scoreText", std::to_string(gameScore));
    // Leaving here freezes everything below: the clock, the story's delays, the bubble and the
    // mood keep their counts until play resumes.
    if (Brisvane::Paused) {
        if (auto hand = part("bigHand")) hand->setX(kPausedHandX);
        return;
    }
    // Reached only when not paused, so this takes back the frame 2 that pressPause put on the
    // button.
    if (auto pause = clip("btnPause")) pause->gotoAndStop(1);
    // With the level-end box up, the clock stands still as well, so the remaining seconds no
    // longer change.
    if (levelPop) return;
    attachHand();
    stopPirrinLoopSounds();
    if (canShow) {
        ++orderWait;
        // With a delay of 40, the first request is chosen on the fortieth frame counted here.
        // canShow then goes false, so it happens once unless something sets the flag again.
        if (orderWait >= settings_.firstRequestDelay) {
            orderWait = 0;
            canShow = false;
            decideFirstAction();
        }
    }
    ownDelays();
    // The panel takes the mouse only while something is carried; with empty hands presses pass to
    // the objects instead.
    if (auto panel = part("soundPannel")) {
        if (dragObject) {
            panel->setMouseEnabled(true);
            if (auto hand = part("bigHand")) hand->setVisible(false);
            showHand = false;
        } else {
            panel->setMouseEnabled(false);
        }
    }
    if (runClock() || left_) return;  // nothing of a lost level's tick runs on
    // happyCnt is not cleared here. happyTable has to end the pause, through endHappyPause or
    // levelEndRow, or it would run again on the next frame.
    if (isHappy) {
        ++happyCnt;
        if (happyCnt >= settings_.happyPause) happyTable();
    }
    countDown1();
    // The count only moves while the bubble rests on frame 1, so a request made while the last
    // bubble is still open waits until that one is closed.
    if (showBubble && !nextAction.empty()) {
        auto bubble = clip("bubble");
        if (bubble && bubble->currentFrame() == 1) {
            ++bubbleCnt;
            if (bubbleCnt >= settings_.bubbleDelay) {
                // The hint is set before the bubble starts to play, so it opens with the right
                // picture.
                if (auto hint = bubble->child<rt::MovieClip>("hint")) hint->gotoAndStop(nextAction);
                showBubble = false;
                bubbleCnt = 0;
                bubble->gotoAndPlay(2);
            }
        }
    }
    // isWaiting set means that no request is pressing yet: setRequestInPlace sets it and actHint
    // clears it, and only then does the heroine grow impatient.
    if (!isWaiting) BabyReaction();
}

// Counts frames into seconds and returns true only on the tick that loses the level. At 24 frames
// per second, 23 calls raise tempTime to 23 and the twenty-fourth takes one second off levelTime.
bool GardenScene::runClock() {
    if (levelTime <= 0) return false;
    if (tempTime < settings_.framesPerSecond - 1) {
        ++tempTime;
        return false;
    }
    tempTime = 0;
    --levelTime;
    getGameTime(levelTime);
    // If the time reaches 0 while an ending is under way, the level is not lost. The first line of
    // this method then skips all further ticks, so the loss is not tested again.
    if (levelTime > 0 || endGame || endFlag || lastActDone) return false;
    // This comes first because it shows the hand again and hides the pointer as long as endGame is
    // unset; the lines below undo both.
    if (dragObject) removeDragObject();
    canPick = false;
    if (auto hand = part("bigHand")) hand->setX(kParkedX);
    showMouse();
    gameOver(0);
    return true;
}

// Writes the clock text rather than returning a time: 125 becomes "02:05", and a negative value
// shows as "00:00". Even the largest int needs only 11 characters, so the buffer suffices.
void GardenScene::getGameTime(int seconds) {
    const int s = std::max(0, seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    setText("txtTime", text);
}

// Called on each running frame, which is what makes the hand follow the pointer.
void GardenScene::attachHand() {
    if (!showHand) return;
    auto hand = part("bigHand");
    if (!hand) return;
    const rt::Point p = mousePosition();
    hand->setPosition(p.x, p.y);
    // The hand lies right under the pointer. Were it open to the mouse, it could become the target
    // of a press in place of the object below, and str would hold the wrong name.
    hand->setMouseEnabled(false);
    if (auto* c = hand->asContainer()) c->setMouseChildren(false);
    hand->setVisible(true);
    hideMouse();
}

void GardenScene::hideMouse() {
    if (auto* rt = rt::Runtime::current()) rt->hidePointer();
}

void GardenScene::showMouse() {
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
}

// --- Requests and the bubble

void GardenScene::setRequest(const std::string& id, const BubblePlace& place) {
    placeBubble(place);
    setRequestInPlace(id);
}

void GardenScene::placeBubble(const BubblePlace& place) {
    if (auto bubble = part("bubble")) {
        bubble->setPosition(place.x, place.y);
        bubble->setScaleX(place.scaleX);
        bubble->setScaleY(place.scaleY);
    }
}

// Holds the heroine's impatience back from the moment of asking; actHint releases it once the
// request is to count.
void GardenScene::setRequestInPlace(const std::string& id) {
    nextAction = id;
    showBubble = true;
    isWaiting = true;
    waitingTime = 0;
    traceRequest(id);
}

void GardenScene::traceRequest(const std::string& id) {
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("request", id);
}

void GardenScene::closeBubble() {
    if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
}

// Needs a size of at least 1, as size - 1 wraps around at 0 and the clamp would then let index 0
// through. Without a runtime the result is 0.
std::size_t GardenScene::randomIndex(std::size_t size) {
    std::size_t i = 0;
    if (auto* rt = rt::Runtime::current()) i = rt->random().index(size);
    return std::min(i, size - 1);
}

// Requests on the waitExempt list leave isWaiting as it is, so they can be shown without the
// heroine losing patience over them.
void GardenScene::actHint() {
    if (!keepsClockOff(nextAction)) {
        isWaiting = false;
        waitingTime = 0;
    }
    actHintStory();
}

bool GardenScene::asks(std::string_view placement, std::string_view request) const {
    return currentBaby && currentBaby->name() == placement && nextAction == request;
}

bool GardenScene::bubbleCanAct() const {
    auto bubble = findChild<rt::MovieClip>("bubble");
    return bubble && bubble->currentLabel() == "canAct";
}

// Closes a served request: the drop zone goes dead so that it cannot be used twice, the twin is
// put away and the hand returns. isWaiting keeps the mood still until the next request counts.
void GardenScene::serveRequest(std::string_view dropZone) {
    hand1Position("blank");
    if (!dropZone.empty()) enable(dropZone, false);
    removeDragObject();
    isWaiting = true;
    waitingTime = 0;
    closeBubble();
    updateScoreBar();
}

void GardenScene::hand1Position(std::string_view label) { goLabel("hand1", label); }

bool GardenScene::keepsClockOff(const std::string& request) const {
    const auto& list = settings_.waitExempt;
    return std::find(list.begin(), list.end(), request) != list.end();
}

// --- Press handling

void GardenScene::onDown(rt::Event& event) {
    auto self = shared_from_this();  // Next may take the scene down
    // Kept beyond this call on purpose: attachDragObject derives both the object and its twin from
    // this name.
    str = event.target ? event.target->name() : std::string();
    pressX_ = event.stageX;
    pressY_ = event.stageY;
    if (str == "btnPause") pressPause();
    else if (str == "btnNext") pressNext();
    // pressNext can end the level through gameOver, and nothing of the press may act on a scene
    // that has been left.
    if (left_) return;
    if (settings_.pressEndsWithGame && endGame) return;
    // A press during the return glide is dropped, since dragObject and targetObject are still in
    // use until the glide ends.
    if (glidePlaying()) return;
    pressBeforeDrop();
    if (carrying("Dbaby") && !nextAction.empty()) checkBabyAct();
    // The story sees the drop first. If it accepts, serveRequest clears dragObject and the next
    // line does nothing; if the twin is still carried and has an object to return to, it glides
    // back.
    if (dragObject && (canPick || settings_.dropTestWithoutPick)) onBabyClick();
    if (dragObject && targetObject && !neverSentBack(dragObject->name())) setTweenValue();
    // A twin that has just begun to glide still counts as carried, so the same press cannot also
    // pick something up.
    if (!dragObject && canPick) pickDispatch(str);
}

void GardenScene::pressPause() {
    if (auto hand = part("bigHand")) {
        hand->setVisible(false);
        hand->setX(kPausedHandX);
    }
    showHand = false;
    // A carried twin, an open level-end box or a running pause blocks a new pause.
    if (dragObject || levelPop || Brisvane::Paused) return;
    // Without the document above there is no overlay to resume from: the
    // level is not frozen then.
    auto* doc = document();
    if (!doc) return;
    if (auto pause = clip("btnPause")) pause->gotoAndStop(2);
    doc->pauseGame();
    Brisvane::Paused = true;
    // onEnter does not reach attachHand while paused, so this takes effect on the first frame
    // after play resumes.
    showHand = true;
}

bool GardenScene::carrying(std::string_view twinName) const { return dragObject && dragObject->name() == twinName; }

std::string GardenScene::carriedName() const { return dragObject ? dragObject->name() : std::string(); }

// Asking the x tween is enough, because both tweens are started and stopped together.
bool GardenScene::glidePlaying() const { return t1 && t1->isPlaying(); }

// Tests the place of the press against the object's shape, so an object counts even when something
// else was the event's target.
bool GardenScene::pressedOver(std::string_view path) const {
    auto obj = findPath(path);
    return obj && obj->hitTestPoint(pressX_, pressY_);
}

// Walks a dotted path one name at a time: "levelUp.scoreBox" finds levelUp among the scene's
// children, then scoreBox inside it. Null comes back if a name is missing or a name before the
// last is no container.
std::shared_ptr<rt::DisplayObject> GardenScene::findPath(std::string_view path) const {
    std::shared_ptr<rt::DisplayObject> obj;
    const rt::Container* holder = this;
    while (holder) {
        const std::size_t dot = path.find('.');
        obj = holder->findChildByName(path.substr(0, dot));
        if (!obj || dot == std::string_view::npos) return obj;
        path.remove_prefix(dot + 1);
        holder = obj->asContainer();
    }
    return nullptr;
}

bool GardenScene::steps(std::string_view name) const {
    const auto& list = settings_.steppingObjects;
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool GardenScene::neverSentBack(const std::string& twinName) const {
    const auto& list = settings_.neverSentBack;
    return std::find(list.begin(), list.end(), twinName) != list.end();
}

// --- Picking up and putting down

void GardenScene::attachDragObject() {
    if (dragObject || endGame || !canPick) return;
    // Both look-ups come before any change, so a missing twin leaves the object on its place. For
    // str "can" the twin is "Dcan".
    auto target = findChild<rt::DisplayObject>(str);
    auto twin = findChild<rt::DisplayObject>("D" + str);
    if (!target || !twin) return;
    targetObject = target;
    auto* stepped = target->asMovieClip();
    // A stepping object shows its picked state on the next frame, any other object disappears.
    // onMotionFinish reverses exactly this choice, so the two must stay in step.
    if (stepped && steps(str)) stepped->nextFrame();
    else target->setVisible(false);
    dragObject = twin;
    if (auto hand = part("bigHand")) hand->setVisible(false);
    // Runs after dragObject is set, so the story can already ask for the carried twin.
    actProp();
    twin->setMouseEnabled(false);
    if (auto* c = twin->asContainer()) c->setMouseChildren(false);
    if (auto* rt = rt::Runtime::current()) rt->startDrag(twin, true);
    hideMouse();
}

// Takes up a twin that has no object of its own on the scene. targetObject stays untouched, and
// while it is empty a wrong drop does not send the twin back.
void GardenScene::attachTwin(std::string_view twinName) {
    if (dragObject) return;
    auto twin = findChild<rt::DisplayObject>(twinName);
    if (!twin) return;
    dragObject = twin;
    twin->setMouseEnabled(false);
    if (auto* c = twin->asContainer()) c->setMouseChildren(false);
    if (auto* rt = rt::Runtime::current()) rt->startDrag(twin, true);
    hideMouse();
}

void GardenScene::carryAgain(std::string_view twinName, double x, double y) {
    if (dragObject) return;
    auto twin = findChild<rt::DisplayObject>(twinName);
    if (!twin) return;
    if (auto* c = twin->asMovieClip()) c->gotoAndStop(1);
    attachTwin(twinName);
    // Placed after the drag has begun, so the given position is the one that remains until the
    // drag moves the twin.
    twin->setPosition(x, y);
}

void GardenScene::removeDragObject() {
    if (dragObject) {
        if (auto* rt = rt::Runtime::current()) rt->stopDrag();
        // A put-away twin no longer glides (a time-out may come mid-glide).
        if (t1) t1->stop();
        if (t2) t2->stop();
        dragObject->setX(kParkedX);
        dragObject.reset();
        // Nothing glides back to an object once its twin is put away.
        targetObject.reset();
    }
    // The hand returns even when nothing was carried, but not after the end of the game, when the
    // plain pointer is in charge.
    if (!endGame) {
        showHand = true;
        attachHand();
    }
}

// Needs both dragObject and targetObject, which onDown checks. The drag has to stop first, or
// pointer and tween would both move the twin.
void GardenScene::setTweenValue() {
    if (auto* rt = rt::Runtime::current()) rt->stopDrag();
    const rt::Point p = mousePosition();
    t1->setTarget(dragObject);
    t1->setBegin(p.x);
    t1->setFinish(targetObject->x());
    t2->setTarget(dragObject);
    t2->setBegin(p.y);
    t2->setFinish(targetObject->y());
    t1->start();
    t2->start();
    playEffects("drop");
    waitingTime = 0;
    if (!isWaiting && currentBaby) {
        // A wrong drop during a pressing request costs two frames of the bar, but never goes below
        // the first: frame 7 becomes 5, and frame 2 becomes 1 rather than 0.
        if (auto bar = clip("gameBar")) bar->gotoAndStop(std::max(1, bar->currentFrame() - 2));
        wrongDropStep();
    }
}

void GardenScene::onMotionFinish() {
    // Either one may be gone if the twin was put away before the glide ended.
    if (!targetObject || !dragObject) return;
    auto target = targetObject;
    target->setMouseEnabled(true);
    if (auto* c = target->asContainer()) c->setMouseChildren(false);
    auto* stepped = target->asMovieClip();
    if (stepped && steps(target->name())) stepped->prevFrame();
    else target->setVisible(true);
    // The story needs the twin's name now, because removeDragObject below clears it.
    glideBackHand(dragObject->name());
    targetObject.reset();
    removeDragObject();
}

// --- The story's delays

void GardenScene::startDelay(bool& running) {
    // All delays share loopCnt, and so do the counting clip scripts. Only one of them may run at a
    // time, or each would speed up and reset the others.
    running = true;
    loopCnt = 0;
}

// Call once per frame. With 30 frames, 29 calls return false and the thirtieth returns true, just
// once, since the flag is cleared with it.
bool GardenScene::delayEnds(bool& running, int frames) {
    if (!running) return false;
    if (++loopCnt < frames) return false;
    loopCnt = 0;
    running = false;
    return true;
}

// --- The heroine's mood

void GardenScene::BabyReaction() {
    auto baby = currentBaby;
    if (!baby) return;
    // The count restarts at 0 and is raised to 1 in the same call. With a step of 100, the first
    // change comes on call 101 after a reset and the following ones every 100 calls. From
    // "sobbing" the mood swings back to "tense" and never reaches "crying" here.
    if (waitingTime >= settings_.impatienceStep) {
        const std::string label(baby->currentLabel());
        if (label == "normal") {
            baby->gotoAndStop("watch");
            playEffects("watch");
        } else if (label == "watch") {
            baby->gotoAndStop("tense");
            playEffects("tense");
        } else if (label == "tense") {
            baby->gotoAndStop("sobbing");
            playEffects("sob");
        } else if (label == "sobbing") {
            baby->gotoAndStop("tense");
            playEffects("tense");
        } else if (label == "crying") {
            baby->gotoAndStop("sobbing");
            playEffects("sob");
        } else if (settings_.moodSecondPose && secondPoseStep(*baby, label)) {
        } else if (labelHas(label, "ExpNormal")) {
            // Relies on the order of frames in the art: the tense pose must follow the normal one
            // and the sobbing pose the tense one, as no label is named here.
            baby->nextFrame();
            playEffects("tense");
        } else if (labelHas(label, "ExpTense")) {
            baby->nextFrame();
            playEffects("sob");
        } else if (labelHas(label, "ExpSobbing")) {
            baby->prevFrame();
            playEffects("tense");
        }
        waitingTime = 0;
    }
    ++waitingTime;
}

// Harsher than waiting: "normal" goes straight to "tense" without "watch". Sobbing is the last
// stage and stays as it is; its empty branches say so for both poses.
void GardenScene::wrongDropStep() {
    auto baby = currentBaby;
    if (!baby) return;
    const std::string label(baby->currentLabel());
    const bool second = settings_.wrongDropSecondPose;
    if (label == "normal" || label == "watch") {
        baby->gotoAndStop("tense");
        playEffects("tense");
    } else if (label == "tense") {
        baby->gotoAndStop("sobbing");
        playEffects("sob");
    } else if (label == "sobbing") {
    } else if (second && (label == "normal1" || (settings_.moodSecondPose && label == "watch1"))) {
        baby->gotoAndStop("tense1");
        playEffects("tense");
    } else if (second && label == "tense1") {
        baby->gotoAndStop("sobbing1");
        playEffects("sob");
    } else if (second && label == "sobbing1") {
    } else if (labelHas(label, "ExpNormal")) {
        baby->nextFrame();
        playEffects("tense");
    } else if (labelHas(label, "ExpTense")) {
        baby->nextFrame();
        playEffects("sob");
    }
}

// The result tells BabyReaction whether the label was one of the second pose; on false it goes on
// to the "Exp" labels.
bool GardenScene::secondPoseStep(rt::MovieClip& baby, std::string_view label) {
    struct Step {
        std::string_view from, to, effect;
    };
    static constexpr std::array kSteps{Step{"normal1", "watch1", "watch"}, Step{"watch1", "tense1", "tense"},
                                       Step{"tense1", "sobbing1", "sob"}, Step{"sobbing1", "tense1", "tense"}};
    for (const Step& step : kSteps) {
        if (label != step.from) continue;
        baby.gotoAndStop(step.to);
        playEffects(step.effect);
        return true;
    }
    return false;
}

// Entries other than the two known poses change nothing, so they can serve as turns in which she
// stays as she is.
void GardenScene::randomWatch() {
    if (!settings_.randomIdle || itemArrayWatch.empty() || !currentBaby) return;
    const std::string pose = itemArrayWatch[randomIndex(itemArrayWatch.size())];
    if (pose == "watchR") {
        currentBaby->gotoAndStop("watchR");
        playEffects("watch");
    } else if (pose == "waitingR") {
        currentBaby->gotoAndStop("waitingR");
    }
}

// Runs every frame and silences any mood sound whose pose is over, so code that changes the pose
// need not stop the old sound. Watch and tense have no stop key in the effect tables, hence the
// direct stops by id.
void GardenScene::stopPirrinLoopSounds() {
    if (carrying("Dbaby")) {
        playEffects("stopCry");
        playEffects("stopSob");
        stopDirect(SC::SOUND_WATCH);
        stopDirect(SC::SOUND_TENSED);
        stopDirect(SC::SOUND_CLAP);
    }
    auto baby = currentBaby;
    if (!baby) return;
    const std::string_view label = baby->currentLabel();
    // The test for emptiness keeps an unset extra label from matching a frame that has no label.
    auto extra = [](std::string_view l, const std::string& e) { return !e.empty() && l == e; };
    if (label != "crying" && label != "crying1" && !extra(label, settings_.cryExtra)) playEffects("stopCry");
    if (label != "sobbing" && label != "sobbing1" && !labelHas(label, "ExpSobbing")) playEffects("stopSob");
    if (label != "watch" && label != "watch1" && !extra(label, settings_.watchExtra)) stopDirect(SC::SOUND_WATCH);
    if (label != "tense" && label != "tense1" && label != "tense5" && !labelHas(label, "ExpTense"))
        stopDirect(SC::SOUND_TENSED);
}

// --- Points, happy pause and the level end

void GardenScene::updateScoreBar() {
    // Only opens the filling window; countDown1 then moves the bar over the following frames.
    gameScore += settings_.pointsPerRequest;
    barFilling = true;
    babyHappy = true;
}

// With a barWindow of 24, babyHappy holds for 23 calls. happyCount climbs from 1 to 8 and then
// moves the bar, one frame every 8 calls, which makes two or three frames per window. It keeps its
// value between windows, so the number can vary.
void GardenScene::countDown1() {
    if (barFilling) {
        ++timeCounter1;
        if (timeCounter1 >= settings_.barWindow) {
            timeCounter1 = 0;
            barFilling = false;
            babyHappy = false;
        }
    }
    if (babyHappy) {
        if (happyCount % 8 == 0) {
            happyCount = 1;
            if (auto bar = clip("gameBar"))
                if (bar->currentFrame() < bar->totalFrames()) bar->gotoAndStop(bar->currentFrame() + 1);
        } else {
            ++happyCount;
        }
    }
}

// Starts the pause that onEnter counts up to happyPause before it calls happyTable.
void GardenScene::startHappy(std::string_view label, std::string_view key) {
    if (currentBaby) currentBaby->gotoAndStop(label);
    playEffects(key);
    isHappy = true;
}

void GardenScene::endHappyPause() {
    playEffects("stopLaugh");
    stopDirect(SC::SOUND_CLAP);
    isHappy = false;
    happyCnt = 0;
}

void GardenScene::levelEndRow() {
    // Has to come before showLevelUp, which sets endGame; after that playEffects would ignore the
    // stop key.
    playEffects("stopLaugh");
    isHappy = false;
    happyCnt = 0;
    levelPop = true;
    showHand = false;
    if (auto hand = part("bigHand")) hand->setVisible(false);
    showMouse();
    showLevelUp();
    endGame = true;
    isWaiting = true;
    waitingTime = 0;
}

void GardenScene::showLevelUp() {
    showHand = false;
    if (auto hand = part("bigHand")) hand->setX(kParkedX);
    showMouse();
    endGame = true;
    // 42 seconds left at 10 points each give a bonus of 420. With no time left bonusScore keeps
    // its earlier value.
    if (levelTime > 0) bonusScore = levelTime * settings_.bonusPerSecond;
    auto box = clip("levelUp");
    auto scoreBox = box ? box->child<rt::MovieClip>("scoreBox") : nullptr;
    if (scoreBox) {
        if (auto t = scoreBox->child<rt::TextField>("levelScore")) t->setText(std::to_string(gameScore));
        if (auto t = scoreBox->child<rt::TextField>("bonusScore")) t->setText(std::to_string(bonusScore));
    }
    if (settings_.scoreSlot) *settings_.scoreSlot = gameScore + bonusScore;
    calculateStar();
    stopAllEffects();
    if (box) box->gotoAndPlay(2);
    Brisvane::isLevelUp = true;
    // Must stay last: both this method and calculateStar stop all effects, which would cut the
    // sound off.
    playDirect(SC::SOUND_LEVELUP);
}

void GardenScene::calculateStar() {
    const int t = levelTime;
    // 31 seconds or more give 1, 16 to 30 give 2 and 15 or fewer give 3. The number is also the
    // frame shown by mySmiley.
    Brisvane::star = t > 30 ? 1 : (t >= 16 ? 2 : 3);
    if (auto box = findChild<rt::MovieClip>("levelUp"))
        if (auto scoreBox = box->child<rt::MovieClip>("scoreBox"))
            if (auto smiley = scoreBox->child<rt::MovieClip>("mySmiley"))
                smiley->gotoAndStop(static_cast<int>(Brisvane::star));
    Brisvane::starCount += static_cast<int>(Brisvane::star);
    stopAllEffects();
}

void GardenScene::pressNext() {
    auto box = findChild<rt::MovieClip>("levelUp");
    // Presses count only once the box has played through to its "endLevel" label.
    if (!box || box->currentLabel() != "endLevel") return;
    playDirect(SC::SOUND_SELECTION);
    Brisvane::isLevelUp = false;
    auto* host = hostAbove(*this, 3);
    if (!host) return;
    // In this branch the level stays up; unlockLevel is the way to end it with the reward.
    if (host->isRewardAvailable()) {
        host->getFree();
    } else {
        host->showPopup();
        gameOver(1);
    }
}

void GardenScene::unlockLevel() {
    // A reward counts only while the level-end box is up: a late or repeated
    // one during play would end the level without its score or grade.
    if (!levelPop || left_) return;
    auto box = findChild<rt::MovieClip>("levelUp");
    if (!box) return;
    if (auto scoreBox = box->child<rt::MovieClip>("scoreBox"))
        if (auto next = scoreBox->child<rt::MovieClip>("btnNext")) next->gotoAndStop("openlock");
    gameOver(1);
}

// Ends the level once: 0 means lost, any other value won. Without a document it returns before
// left_ is set, so a later call can still succeed.
void GardenScene::gameOver(int n) {
    showMouse();
    if (left_) return;
    auto* doc = document();
    if (!doc) return;
    auto self = shared_from_this();  // endLevel takes this scene down
    // Set before endLevel, so a call that comes back in from there returns at once.
    left_ = true;
    // A return glide does not outlive the level.
    if (t1) t1->stop();
    if (t2) t2->stop();
    if (n == 0) {
        stopAllEffects();
        // A lost level stores the bare score, whereas showLevelUp stores it with the bonus.
        if (settings_.scoreSlot) *settings_.scoreSlot = gameScore;
        endGame = true;
        doc->endLevel(0);
    } else {
        doc->endLevel(1);
    }
}

// --- Hover on Next

void GardenScene::onMove(rt::Event& event) {
    // The flag rises on the first move over anything, so the hover sound plays at most once until
    // onOut clears it.
    if (!isOnBtn) {
        isOnBtn = true;
        if (event.target && event.target->name() == "btnNext") playDirect(SC::SOUND_MOUSEOVER);
    }
    moveStory(event);
}

void GardenScene::onOut(rt::Event& event) {
    // Leaving Next keeps the flag and the sound. Leaving another object clears the flag, so a move
    // from there onto Next is heard.
    if (event.target && event.target->name() == "btnNext") return;
    stopDirect(SC::SOUND_MOUSEOVER);
    isOnBtn = false;
}

// --- Effects

void GardenScene::playEffects(std::string_view key) {
    // Stop keys are dropped here too, which is why the level end uses stopAllEffects instead of
    // single keys.
    if (endGame || levelTime <= 0) return;
    if (settings_.muteFlag && *settings_.muteFlag) return;
    const GardenEffect effect = gardenEffect(settings_.level, key);
    // A key unknown to the level is silently skipped, so shared code may use keys that only some
    // levels list.
    if (effect.soundId < 0) return;
    if (effect.stops) stopDirect(effect.soundId);
    else playDirect(effect.soundId);
}

// --- Art look-ups

std::shared_ptr<rt::MovieClip> GardenScene::clip(std::string_view name) const { return child<rt::MovieClip>(name); }

std::shared_ptr<rt::DisplayObject> GardenScene::part(std::string_view name) const {
    return child<rt::DisplayObject>(name);
}

// Like the helpers below, does nothing when the art lacks the named part, so levels with different
// art can share the calls.
void GardenScene::goLabel(std::string_view clipName, std::string_view label) const {
    if (auto c = clip(clipName)) c->gotoAndStop(label);
}

void GardenScene::show(std::string_view name, bool shown) const {
    if (auto p = part(name)) p->setVisible(shown);
}

void GardenScene::enable(std::string_view name, bool enabled) const {
    if (auto p = part(name)) p->setMouseEnabled(enabled);
}

void GardenScene::setText(std::string_view name, const std::string& text) const {
    if (auto field = child<rt::TextField>(name)) field->setText(text);
}

}  // namespace fennimar
