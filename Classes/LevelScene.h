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

#include "SceneKit.h"
#include "layout/Place.h"

class setting_penal;
class Particle;
class Hint;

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

    // True when a touch that begins now must be ignored.
    bool touchGuardBlocks(const stage::Touch* touch) const;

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
    void openExitPopup();

    LevelFrame frame_;
    stage::Action* bannerRepetition_ = nullptr;
};
