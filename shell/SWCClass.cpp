/*
 * Hosts one game at a time inside the app's outer clip and ties it to the platform. A pick goes
 * from onDown through loadSwf and myload to completeHandler, which creates the document, adds it
 * and starts it; removeGame undoes that and restores the picker. isLoaded_ blocks further loads
 * from the pick onwards, loadedObject_ holds the running game, and gameState_ decides whether back
 * closes the game or asks about quitting. startUp must run first, because it finds the art
 * children and fills the state the other methods read.
 */
#include "shell/SWCClass.h"

#include "frame/common/GameDocument.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/MovieLoader.h"
#include "settings/BuildSettings.h"
#include "shell/PlatformSetup.h"
#include "shell/RewardsAA.h"
#include "shell/ShellSettings.h"

#include <algorithm>

namespace fennimar {

namespace {
rt::Runtime* runtime() { return rt::Runtime::current(); }

constexpr const char* kQuitTitle = "Do you realy want to exit?";
constexpr const char* kQuitMessage = "Yes or no?";
// Both the button's label and the value the dialog's answer is compared with, so the two uses must
// share this constant.
constexpr const char* kQuitYes = "YES!";
constexpr const char* kQuitNo = "NO!";
// Reported on an input error; the loader's own trace line names the file.
constexpr const char* kLoadError = "Cannot load the specified file.";
}  // namespace

SWCClass::SWCClass() : MovieClip("SWCClass") {}

SWCClass::~SWCClass() {
    // The service keeps the guard's callback until it is removed by id, so the shell takes it out
    // when it goes.
    if (guardId_)
        if (auto* rt = runtime(); rt && rt->services().orientation)
            rt->services().orientation->removeChangingListener(*guardId_);
}

void SWCClass::startUp() {
    auto* rt = runtime();
    if (!rt) return;
    std::weak_ptr<SWCClass> weak = sharedAs<SWCClass>();
    gameClassSWFName_ = std::string(settings::kScreenNamePrefix);
    btnGames_ = findChildByName("btn_Games");
    btnBack_ = findChildByName("btn_back");
    blackpatch_ = findChildByName("blackpatch");

    // 1. The shell's only frame stops (its class script), 2. every completed
    // click in the tree reaches the tap handler.
    stop();
    if (!clickListener_) clickListener_ = addEventListener(rt::EventType::Click, [this](rt::Event& e) { onDown(e); });

    // 3. Analytics.
    const ShellSettings& shell = shellSettings();
    // analytics_ stays false without a supported service, and trackScreen then does nothing. The
    // tracker is created before the first screen is sent, which is the bare prefix with no name
    // after it.
    if (rt->services().analytics && rt->services().analytics->isSupported()) {
        analytics_ = true;
        const std::string os = rt->services().device ? rt->services().device->osString() : std::string();
        rt->services().analytics->createTracker(platformSetup(shell.platform, os, shell.androidLayout).analyticsId);
        rt->services().analytics->trackScreen(gameClassSWFName_);
    }
    // 4. The orientation guard on ARM devices.
    if (onArm()) installOrientationGuard();
    // 5. App activation and deactivation.
    auto& stage = rt->stage();
    stageListeners_.push_back(stage.addEventListener(
        rt::EventType::Activate, [this](rt::Event&) { handleActive(); }, weak));
    stageListeners_.push_back(stage.addEventListener(
        rt::EventType::Deactivate, [this](rt::Event&) { handleDeactive(); }, weak));
    // 6. The platform's screen set-up.
    checkOs();
    // 7. The movie loader is the runtime's, one for the whole run; the
    // connectivity probe of the ad networks is the shell's to install.
    installShellServices(*rt);
    // 8. The native dialog, where the device has one.
    initCoreMobileFeatures();
    // 9. The back key, before any game exists.
    stageListeners_.push_back(stage.addEventListener(
        rt::EventType::KeyDown, [this](rt::Event& e) { onBackPressed(e); }, weak));
    // 10. The black patch.
    if (blackpatch_) blackpatch_->setVisible(true);
    // 11. The ad manager.
    prepareAds();
}

bool SWCClass::onArm() const {
    auto* rt = runtime();
    return rt && rt->services().device && rt->services().device->cpuArchitecture() == "ARM";
}

// Applies the platform's set-up and keeps its portal code for setOSDefinitions to pass to a game
// later.
void SWCClass::checkOs() {
    auto* rt = runtime();
    const ShellSettings& shell = shellSettings();
    const std::string os = rt && rt->services().device ? rt->services().device->osString() : std::string();
    const PlatformSetup setup = platformSetup(shell.platform, os, shell.androidLayout);
    osType_ = setup.osType;
    portal_ = setup.portal;
    setScrollRect(setup.visibleArea);
    if (rt) {
        rt->stage().setScaleMode(rt::ScaleMode::ExactFit);
        // A set-up without a frame rate leaves the stage's own rate as it is.
        if (setup.frameRate) rt->stage().setFrameRate(*setup.frameRate);
    }
    setDebugText(setup.debugText);
    // Dropping the reference as well makes the later blackpatch_ checks fail, so neither startUp,
    // prepareAds nor completeHandler brings the patch back.
    if (setup.removeBlackPatch && blackpatch_ && isChild(blackpatch_.get())) {
        removeChild(blackpatch_.get());
        blackpatch_.reset();
    }
}

void SWCClass::initCoreMobileFeatures() {
    auto* rt = runtime();
    // Without a usable dialog the quit question is skipped, and closeGame() without confirmation
    // has no effect.
    dialogReady_ = rt && rt->services().dialog && rt->services().dialog->isSupported();
}

void SWCClass::prepareAds() {
    // One ad manager serves the shell for its whole life; a second call changes nothing.
    if (mobileApps_) return;
    if (blackpatch_) blackpatch_->setVisible(true);
    mobileApps_ = std::make_shared<RewardsAA>();
    mobileApps_->setName("mobileApps");
    addChild(mobileApps_);
    mobileApps_->start();
}

// ---- Orientation and lifecycle ----

void SWCClass::installOrientationGuard() {
    auto* rt = runtime();
    // handleActive calls this on each activation, so guardId_ keeps the listener single. A service
    // that was absent at start-up is picked up by a later activation.
    if (guardId_ || !rt || !rt->services().orientation) return;
    std::weak_ptr<SWCClass> weak = sharedAs<SWCClass>();
    guardId_ = rt->services().orientation->addChangingListener([weak](rt::OrientationChange& change) {
        if (auto self = weak.lock()) self->onOrientationChanging(change);
    });
}

void SWCClass::onOrientationChanging(rt::OrientationChange& change) {
    auto* rt = runtime();
    if (!rt) return;
    using O = rt::Orientation;
    // Refuses only a turn from sideways to upright while the stage is wider than high. On an 800
    // by 480 stage, RotatedLeft to Default is refused, while RotatedLeft to RotatedRight goes
    // through.
    const bool landscape = rt->stage().stageWidth() > rt->stage().stageHeight();
    const bool turnedSideways = change.before == O::RotatedLeft || change.before == O::RotatedRight;
    const bool toUpright = change.after == O::Default || change.after == O::UpsideDown;
    if (landscape && turnedSideways && toUpright) change.refuse();
}

void SWCClass::handleActive() {
    if (auto* rt = runtime(); rt && rt->services().lifecycle) rt->services().lifecycle->keepAwake(true);
    if (onArm()) installOrientationGuard();
}

// Pauses the game on leaving the app; handleActive does not resume it.
void SWCClass::handleDeactive() { callPause(); }

// ---- Debug text ----

void SWCClass::setDebugText(const std::string& text) {
    // The text field is optional art; the trace gets the line either way.
    if (auto field = child<rt::TextField>("gtext")) field->setText(text);
    if (auto* rt = runtime()) rt->trace().emit("debug", text);
}

std::string SWCClass::debugText() const {
    auto field = findChild<rt::TextField>("gtext");
    return field ? field->text() : std::string();
}

// ---- Picker and loading ----

void SWCClass::onDown(rt::Event& event) {
    // A click without a target gives an empty name, which matches no game and no button.
    const std::string name = event.target ? event.target->name() : std::string();
    auto it = std::find(gamelist_.begin(), gamelist_.end(), name);
    // The position in the list, or -1 for anything else: "Brisvane" gives 0, "Kelvarn" 1 and
    // "btn_back" -1. For a game the file name then replaces the number in the debug text, though
    // the trace keeps both.
    const long index = it == gamelist_.end() ? -1 : static_cast<long>(it - gamelist_.begin());
    setDebugText(std::to_string(index));
    if (index >= 0) {
        const std::string file = name + kMovieExtension;
        setDebugText(file);
        loadSwf(file, name);
        return;
    }
    if (name == "btn_back")
        backSwitch();
    else if (name == "btn_settings")
        gameState_ = "play";
    else if (name == "btn_exit")
        closeGame();
}

void SWCClass::loadSwf(const std::string& file, const std::string& name) {
    classname_ = name;
    if (isLoaded_) return;
    // Set before the load starts, so another pick meanwhile starts no second load. loadFailed and
    // removeGame clear it.
    isLoaded_ = true;
    myload(file);
}

void SWCClass::myload(const std::string& file) {
    auto* rt = runtime();
    if (!rt) return;
    // Once the loader has been used, a class that is already present is created again without
    // another load. The first pick goes through the loader even if its class is known.
    if (loaderUsed_ && rt->classes().hasClass(classname_)) {
        completeHandler();
        return;
    }
    loaderUsed_ = true;
    std::weak_ptr<SWCClass> weak = sharedAs<SWCClass>();
    // The callback holds the shell weakly: an outcome that comes after the shell has gone is
    // dropped, and the loader does not keep it alive.
    rt->loader().load(file, [weak](rt::MovieLoader::Outcome outcome, const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        switch (outcome) {
        case rt::MovieLoader::Outcome::Complete: self->completeHandler(); break;
        case rt::MovieLoader::Outcome::InputError: self->ioErrorHandler(message); break;
        case rt::MovieLoader::Outcome::SecurityError: self->securityErrorHandler(message); break;
        }
    });
}

void SWCClass::loadFailed() {
    // The picker stays usable: the next pick loads again.
    isLoaded_ = false;
}

void SWCClass::ioErrorHandler(const std::string&) {
    setDebugText("load failed");
    if (auto* rt = runtime()) rt->trace().emit("error", kLoadError);
    loadFailed();
}

// Unlike an input error, this one puts the loader's own message in the trace.
void SWCClass::securityErrorHandler(const std::string& message) {
    setDebugText("secrity load failed");
    if (auto* rt = runtime()) rt->trace().emit("error", message);
    loadFailed();
}

void SWCClass::completeHandler() {
    auto* rt = runtime();
    // A running game is kept: a further completion does not put a second one on top of it.
    if (!rt || loadedObject_) return;
    std::shared_ptr<rt::DisplayObject> created;
    if (rt->classes().hasClass(classname_)) created = rt->classes().create(classname_);
    // An unknown class, a failed creation and an object that is not a GameDocument all end as a
    // failed load, and the picker works again.
    if (!created || !dynamic_cast<GameDocument*>(created.get())) {
        loadFailed();
        return;
    }
    // Stored before the next steps because setOSDefinitions and game() reach the document through
    // this member. The portal code is set before Main() so that the game has it when it starts.
    loadedObject_ = created;
    addChild(loadedObject_);
    if (btnGames_ && isChild(btnGames_.get())) removeChild(btnGames_.get());
    setOSDefinitions();
    if (auto* g = game()) g->Main();
    // The order of the two raises sets the stacking: the back button goes above the game, and the
    // black patch, if still in the tree, above both.
    raise(btnBack_);
    gameState_ = "play";
    if (blackpatch_ && isChild(blackpatch_.get())) raise(blackpatch_);
}

void SWCClass::setOSDefinitions() { setPortal(portal_); }

GameDocument* SWCClass::game() const { return dynamic_cast<GameDocument*>(loadedObject_.get()); }

// Relies on addChild to move a child that is already in the tree to the front.
void SWCClass::raise(const std::shared_ptr<rt::DisplayObject>& child) {
    if (child) addChild(child);
}

void SWCClass::removeGame() {
    // The local copy keeps the document alive through its own clean-up. resetAll() may already
    // have taken it out of the tree, hence the second isChild test before removal.
    if (auto held = loadedObject_; held && isChild(held.get())) {
        if (auto* g = dynamic_cast<GameDocument*>(held.get())) {
            g->clearGraphics();
            g->resetAll();
        }
        if (isChild(held.get())) removeChild(held.get());
    }
    loadedObject_.reset();
    // A reward asked for by the closed game must not reach the next one.
    if (mobileApps_) mobileApps_->forgetRewardRequest();
    isLoaded_ = false;
    if (btnGames_) {
        // Taken out first so that numChildren() does not count it. With four other children it
        // goes in at index 3, just below the topmost; with none, max keeps the index at 0.
        if (isChild(btnGames_.get())) removeChild(btnGames_.get());
        addChildAt(btnGames_, std::max(0, numChildren() - 1));
    }
    raise(btnBack_);
    gameState_ = "menu";
    // A game left from a level may have hidden the system pointer.
    if (auto* rt = runtime()) rt->showPointer();
}

void SWCClass::backBtn_Press() { removeGame(); }

void SWCClass::backSwitch() {
    if (gameState_ == "play")
        backBtn_Press();
    else
        closeGame();
}

void SWCClass::onBackPressed(rt::Event& event) {
    if (event.key != rt::Key::Back) return;
    // The key is claimed before acting, so its default action does not follow as well.
    event.preventDefault();
    backSwitch();
}

// ---- Quit ----

void SWCClass::closeGame(bool confirmed) {
    // The first call asks and the "YES!" answer calls again with confirmed set, which is the path
    // that quits.
    if (confirmed) {
        if (auto* rt = runtime(); rt && rt->services().lifecycle) rt->services().lifecycle->quit();
        return;
    }
    showModalExitQuestionDialog();
}

void SWCClass::showModalExitQuestionDialog() {
    auto* rt = runtime();
    if (!dialogReady_ || !rt || !rt->services().dialog || questionOpen_) return;
    // Set before show(), so that an answer given during the call still leaves the flag cleared.
    // While it is set, further back presses open no second box.
    questionOpen_ = true;
    std::weak_ptr<SWCClass> weak = sharedAs<SWCClass>();
    // A box closed without a button, or one that could not be shown, leaves
    // the app as "NO!" does: the next back press asks again.
    rt->services().dialog->show(kQuitTitle, kQuitMessage, {kQuitYes, kQuitNo}, [weak](const rt::DialogEnd& end) {
        auto self = weak.lock();
        if (!self) return;
        self->questionOpen_ = false;
        if (end.pressed(kQuitYes)) self->closeGame(true);
    });
}

// ---- Services to the game ----

void SWCClass::setPortal(const std::string& code) {
    // The local copy keeps the game alive for the length of the call, even if the call leads to
    // its removal; the pause, unpause and reward relays do the same.
    auto held = loadedObject_;
    if (auto* g = dynamic_cast<GameDocument*>(held.get())) g->setPortal(code);
}

void SWCClass::trackScreen(const std::string& name) {
    auto* rt = runtime();
    if (!analytics_ || !rt || !rt->services().analytics) return;
    rt->services().analytics->trackScreen(gameClassSWFName_ + name);
}

void SWCClass::showPopup() {
    if (!mobileApps_) return;
    (void)mobileApps_->showInterstitialVideo();
    // The next ad is requested whether or not one was shown.
    mobileApps_->refreshAd();
}

void SWCClass::callPause() {
    auto held = loadedObject_;
    if (auto* g = dynamic_cast<GameDocument*>(held.get())) g->pauseGame();
}

void SWCClass::callUnPause() {
    auto held = loadedObject_;
    if (auto* g = dynamic_cast<GameDocument*>(held.get())) g->unpauseGame();
}

bool SWCClass::isRewardAvailable() { return mobileApps_ && mobileApps_->checkRewardVideoAvailable(); }

void SWCClass::getFree() {
    if (!mobileApps_) return;
    auto manager = mobileApps_;
    // Pausing comes before the video, so that an unpause caused by the video's end cannot be
    // overtaken by the pause.
    callPause();
    // Nothing started: the child is not left paused with nothing playing.
    if (!manager->showRewardVideo()) callUnPause();
}

void SWCClass::takeFree() {
    // Cleared even when no game is left to take the reward.
    isAdComplete = false;
    auto held = loadedObject_;
    if (!held) return;
    callUnPause();
    // Unpausing runs game code, which may close or replace the game; the level is unlocked only if
    // the same document is still loaded.
    if (auto* g = dynamic_cast<GameDocument*>(held.get()); g && held == loadedObject_) g->unlockLevel();
}

void SWCClass::addGameThumbs() {
    // The test leaves a picker that is already shown at its place in the stacking order.
    if (btnGames_ && !isChild(btnGames_.get())) addChild(btnGames_);
}

void SWCClass::removeGamesThumbs() {
    if (btnGames_ && isChild(btnGames_.get())) removeChild(btnGames_.get());
}

void SWCClass::removePreloader() {
    // Brings the patch to the front if it is still a child; one that was taken out is not put
    // back.
    if (blackpatch_ && isChild(blackpatch_.get())) raise(blackpatch_);
}

}  // namespace fennimar
