#pragma once

#include "frame/common/GameHost.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/services/Orientation.h"
#include "shell/AdHost.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class ClassSpace;
struct Event;
}  // namespace rt

namespace fennimar {

class GameDocument;
class RewardsAA;

// The shell: the app's outermost clip. It plays the intro, shows the game
// picker, loads a game's movie into the class space and starts the game
// inside itself, takes the player back to the picker with the back key or
// `btn_back`, asks before quitting, relays pauses, rewards and analytics
// between the loaded game and the platform, and holds the ad manager.
class SWCClass : public rt::MovieClip, public GameHost, public AdHost {
public:
    SWCClass();
    ~SWCClass() override;
    // The start-up, in its order (run by the class space right after construction).
    void startUp();

    // ---- Offered to a loaded game ----
    void showPopup() override;
    [[nodiscard]] bool isRewardAvailable() override;
    void getFree() override;
    void backBtn_Press() override;
    void trackScreen(const std::string& name = "unknown") override;

    // ---- Relays ----
    void setPortal(const std::string& code = "GP");
    void callPause() override;
    void callUnPause() override;
    void takeFree() override;
    void setAdComplete(bool on) override { isAdComplete = on; }
    [[nodiscard]] bool adComplete() const override { return isAdComplete; }
    bool isAdComplete = false;

    // ---- Picker, loading, back and quit ----
    void loadSwf(const std::string& file, const std::string& name);
    void closeGame(bool confirmed = false);
    void showModalExitQuestionDialog();
    void addGameThumbs();
    void removeGamesThumbs();
    void removePreloader();

    // ---- State ----
    [[nodiscard]] const std::vector<std::string>& gamelist() const { return gamelist_; }
    [[nodiscard]] const std::string& GameState() const { return gameState_; }
    [[nodiscard]] const std::string& osType() const { return osType_; }
    [[nodiscard]] bool isLoaded() const { return isLoaded_; }
    [[nodiscard]] const std::string& classname() const { return classname_; }
    [[nodiscard]] const std::shared_ptr<rt::DisplayObject>& loadedObject() const { return loadedObject_; }
    [[nodiscard]] const std::shared_ptr<RewardsAA>& mobileApps() const { return mobileApps_; }
    [[nodiscard]] const std::string& portalCode() const { return portal_; }
    [[nodiscard]] bool orientationGuardInstalled() const { return guardId_.has_value(); }
    [[nodiscard]] std::string debugText() const;

    static constexpr const char* kMovieExtension = ".json";

private:
    void onDown(rt::Event& event);
    void myload(const std::string& file);
    void completeHandler();
    void ioErrorHandler(const std::string& message);
    void securityErrorHandler(const std::string& message);
    void loadFailed();
    void removeGame();
    void backSwitch();
    void onBackPressed(rt::Event& event);
    void setOSDefinitions();
    void checkOs();
    void prepareAds();
    void initCoreMobileFeatures();
    void installOrientationGuard();
    void onOrientationChanging(rt::OrientationChange& change);
    void handleActive();
    void handleDeactive();
    void setDebugText(const std::string& text);
    void raise(const std::shared_ptr<rt::DisplayObject>& child);
    [[nodiscard]] GameDocument* game() const;
    [[nodiscard]] bool onArm() const;

    std::vector<std::string> gamelist_{"Brisvane", "Kelvarn"};
    std::string gameState_ = "menu";
    std::string osType_ = "android";
    std::string portal_ = "GP";
    std::string gameClassSWFName_;
    bool isLoaded_ = false;
    bool loaderUsed_ = false;
    bool dialogReady_ = false;
    bool questionOpen_ = false;
    bool analytics_ = false;
    std::string classname_;
    std::shared_ptr<rt::DisplayObject> loadedObject_;
    std::shared_ptr<RewardsAA> mobileApps_;
    // The art children the shell moves in and out of its tree.
    std::shared_ptr<rt::DisplayObject> btnGames_;
    std::shared_ptr<rt::DisplayObject> btnBack_;
    std::shared_ptr<rt::DisplayObject> blackpatch_;
    std::optional<rt::ListenerId> clickListener_;
    std::optional<rt::OrientationService::ListenerId> guardId_;
    std::vector<rt::ListenerId> stageListeners_;
};

// Registers the shell's classes and the scripts of its clips.
void registerShellClasses(rt::ClassSpace& classes);

}  // namespace fennimar
