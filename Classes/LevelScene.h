// The skeleton every level scene is built on: the creation prologue, the
// Back key, the touch guard, pause and resume, and the completion that
// grows the settings panel's hidden skip button into the pulsing next
// button. A level states only how it differs (LevelFrame) and its content.
#pragma once

#include <string>

#include "core/Math.h"
#include "core/Ref.h"
#include "input/Input.h"
#include "scene/Layer.h"

#include "Hint.h"
#include "SceneKit.h"
#include "layout/Place.h"

class setting_penal;
class Particle;

// How a level differs from the shared frame.
struct LevelFrame {
    enum class BackForm {
        A,  // stop effects and timers, pause, open the exit popup
        B,  // only open the exit popup; the level goes on behind it
    };
    enum class PanelGuard {
        Both,       // touches wait while either panel pop-up is open
        WatchVideo, // only the watch-video layer is tested
        None,
    };
    enum class CacheAds { AfterDelay, AtOnce, None };

    int position = 0;                  // written into whichLevel on creation
    bool stopsEffects = true;          // stops the previous scene's effects
    const char* entrySound = nullptr;  // played once on creation
    const char* guideLine = nullptr;   // said on creation with the guide voice on
    bool hasPanel = true;
    bool particleOnCreation = false;
    CacheAds cacheInterstitial = CacheAds::AfterDelay;
    float bannerCheck = 0.2f;          // seconds between banner squeeze checks
    BackForm back = BackForm::A;
    PanelGuard guard = PanelGuard::Both;
    bool schedulesUpdate = true;
};

class LevelScene : public stage::Layer {
public:
    explicit LevelScene(const LevelFrame& frame) : frame_(frame) {}

    // Wraps a fresh level of type T in a scene (empty when T fails to build).
    template <class T>
    static stage::Ref<stage::Scene> makeScene() { return scenekit::wrapInScene<T>(); }

    // The level layer of the running scene, if a level is running.
    static LevelScene* running();
    // Positions whose levels pause the engine behind the exit popup.
    static bool positionPauses(int position) { return (position >= 1 && position <= 6) || position == 8; }

    bool init() final;
    const char* className() const override { return "LevelScene"; }
    const LevelFrame& frame() const { return frame_; }

    void TouchOn();
    void TouchOff();
    void PauseLevel();
    void ResumeLevel();
    void EntrySound() {}
    // Empty in every level.
    void update(float) override {}

    // Completion step 1: the star burst (the Particle object is created
    // here when the level has none yet).
    void playCompletionParticle();
    // Completion steps 2 and 3: the panel's next images, then the pulse,
    // after `delay` seconds (no delay step when it is 0).
    void growNextButton(float delay);
    // The grown next button (or the level's own, `button`), not pressed
    // `after` seconds on, pulses larger and the guide says to tap it.
    void nudgeNextButton(float after, stage::Sprite* button = nullptr);
    static constexpr float kNudgeAfter = 5;
    static constexpr int kNudgeTag = 0x4E55;

    // The step that waits for the child now, for the help when stuck
    // (Hint.h); none while nothing waits.
    virtual StuckHelp::Step stuckStep() { return {}; }
    StuckHelp* stuckHelp = nullptr;

    // True when a touch that begins now must be ignored.
    bool touchGuardBlocks(const stage::Touch* touch) const;

    // The exit popup, over everything of the level (Back key and panel).
    void openExitPopup();
    // Drawn above every child a level has, the star burst included.
    static constexpr int kExitPopupZ = 10000;
    // The popup closed by stay: a finger lifted while it was open lets go
    // now, where the level last saw it.
    void exitPopupClosed();
    // True while something of the level lies over the panel's button at
    // `p` (layer space); the panel leaves such a button alone.
    virtual bool coversPanelAt(stage::Vec2) const { return false; }

    float scaleX = 0, scaleY = 0;
    setting_penal* settingsPanel = nullptr;
    Particle* celebrationParticle = nullptr;
    int touchEndCount = 0;

protected:
    // The level's own content, built between the prologue and the listeners.
    virtual bool buildContent() { return true; }
    // Touch handlers of the level; began only runs past the guard. Points
    // are in the layer's coordinates.
    virtual void onTouchBegan(stage::Vec2) {}
    virtual void onTouchMoved(stage::Vec2) {}
    virtual void onTouchEnded(stage::Vec2) {}
    virtual void onKeyReleased(stage::KeyCode key);

    // Shared helpers for the level's content.
    stage::Vec2 scaled(float x, float y) const { return {x * scaleX, y * scaleY}; }
    stage::Vec2 scaled(layout::P p) const { return scaled(float(p.x), float(p.y)); }
    void createParticle();
    // A hint object at z-order 90, named as the level's member.
    Hint* addHint(const char* name);
    // The running repetition of the banner squeeze started on creation.
    stage::Action* bannerRepetition() const { return bannerRepetition_; }

private:
    LevelFrame frame_;
    // A touch the level took up is down, and where the level last saw it.
    bool touchDown_ = false;
    bool endHeld_ = false;
    stage::Vec2 lastSeen_;
    stage::Action* bannerRepetition_ = nullptr;
};
