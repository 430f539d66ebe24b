// stage/runtime: the frame clock, the running scene and its replacement,
// pause / resume / end, and the view.
//
// The platform calls step() once per display frame; each step advances the
// game by one frame of 1/60 s: actions, per-frame steps and timers (unless
// paused), then any scene change, then drawing. Replacing a scene with a fade
// of d seconds fades the old scene to black over d/2 and the new one in over
// d/2; the new scene runs (its actions and timers start) from the start of
// the fade, and no input is delivered until it ends. A backdrop, when set, is
// drawn behind whatever scene shows (where a scene leaves the window
// uncovered); it takes no input and runs no actions.
//
// Images decoded ahead (render/Texture.h): with ImageWait::Hold a scene
// whose images are not made yet does not show: a fade holds at black (the
// whole game stands still meanwhile), a change without a fade keeps the old
// scene running, for at most kMaxHoldFrames; the app's first scene (run
// with no scene before it) is not drawn at all until then. With ImageWait::Draw (tests,
// the script runner) the first frame that draws an image waits for it, so
// the game's clock never depends on the decoding threads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "action/ActionManager.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "input/Input.h"
#include "runtime/Scheduler.h"
#include "scene/Layer.h"

namespace stage {

class DrawContext;

// The window and how design points map onto it: each axis is stretched
// independently so that the design area fills the window exactly.
class View : public RefCounted {
public:
    static Ref<View> create(const std::string& name, Size framePixels);
    const std::string& getName() const { return name_; }
    Size getFrameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }
    void setDesignResolutionSize(float w, float h) { design_ = {w, h}; hasDesign_ = true; }
    bool hasDesignResolution() const { return hasDesign_; }
    Size getDesignResolutionSize() const { return hasDesign_ ? design_ : frame_; }
    float scaleX() const { return frame_.width / getDesignResolutionSize().width; }
    float scaleY() const { return frame_.height / getDesignResolutionSize().height; }
    // Window pixel (origin top-left, y down) to design point (origin bottom-left).
    Vec2 windowToDesign(Vec2 px) const;
    Vec2 designToWindow(Vec2 pt) const;

private:
    std::string name_;
    Size frame_, design_;
    bool hasDesign_ = false;
};

// What one frame shows: the scenes in drawing order (the backdrop first) and
// a black veil over them (0: none, 1: black), for fades.
struct FrameContent {
    std::vector<Node*> scenes;
    float veil = 0;
};

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void renderFrame(const FrameContent& frame, const View& view) = 0;
};

class Runtime {
public:
    static Runtime& get();
    static constexpr double kFrame = 1.0 / 60.0;

    // --- view ---
    void setView(const Ref<View>& v) { view_ = v; }
    View* getView() const { return view_.get(); }
    // Design size once a design resolution is set, else the frame size
    // (before any view exists: the platform's window size hint).
    Size getWinSize() const;
    void setFrameSizeHint(Size s) { frameHint_ = s; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double s) { animationInterval_ = s; }
    enum class ImageWait { Draw, Hold };
    static constexpr int kMaxHoldFrames = 120;
    void setImageWait(ImageWait w) { imageWait_ = w; }
    ImageWait getImageWait() const { return imageWait_; }
    // Frames held so far for images (all scene changes).
    uint64_t getHeldFrames() const { return heldFrames_; }
    // Every sprite's image under `node` is made (or made ahead); queues
    // the decodes ahead not begun yet.
    static bool imagesReady(const Node* node);
    double getAnimationInterval() const { return animationInterval_; }

    // --- scenes ---
    void runWithScene(const Ref<Scene>& scene);
    // Takes effect at the end of the current (or next) frame step.
    void replaceScene(const Ref<Scene>& scene);
    void replaceSceneWithFade(const Ref<Scene>& scene, float duration);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return bool(transitionOut_); }
    // Scenes that currently run (two during a fade).
    std::vector<Node*> runningRoots() const;
    // What a frame drawn now would show (the one a step ends with).
    FrameContent currentFrame() const;
    // Drawn behind the scenes in design points; null: black.
    void setBackdrop(const Ref<Node>& backdrop) { backdrop_ = backdrop; }
    Node* getBackdrop() const { return backdrop_.get(); }

    // --- clock ---
    void step();                 // one frame of kFrame seconds
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frames_; }

    // --- input (from the platform) ---
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& touches);
    void keyPressed(KeyCode k);
    void keyReleased(KeyCode k);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }

    void setRenderer(std::shared_ptr<FrameRenderer> r) { renderer_ = std::move(r); }
    FrameRenderer* getRenderer() const { return renderer_.get(); }
    // Runs `fn` at the start of the next frame step (render-target saves).
    void runNextFrame(std::function<void()> fn) { nextFrame_.push_back(std::move(fn)); }
    // Sees every touch before the scenes, whatever the dispatcher's state
    // (the alert box's OK button sits above all scenes). It swallows nothing.
    using TouchObserver = std::function<void(TouchPhase, const Touches&)>;
    void setTouchObserver(TouchObserver fn) { touchObserver_ = std::move(fn); }

    // Back to a fresh state (tests): no scenes, no timers, nothing paused.
    void reset();

private:
    void switchScenes();
    bool holdForImages(Node* scene);
    void dispatchTouch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    void finishTransition();

    Ref<View> view_;
    Size frameHint_{1024, 768};
    Ref<Scene> running_, next_;
    Ref<Scene> transitionOut_;  // the old scene while a fade runs
    Ref<Node> backdrop_;
    float nextFade_ = -1;       // fade of the pending replacement; <0: none pending
    double transitionDuration_ = 0, transitionElapsed_ = 0;
    bool paused_ = false, animating_ = true, endRequested_ = false, ended_ = false;
    bool displayStats_ = false;
    double animationInterval_ = kFrame;
    ImageWait imageWait_ = ImageWait::Draw;
    int holding_ = 0;
    uint64_t heldFrames_ = 0;
    bool firstShown_ = false;  // the first scene has been drawn (or gave up waiting)
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
    std::shared_ptr<FrameRenderer> renderer_;
    std::vector<std::function<void()>> nextFrame_;
    TouchObserver touchObserver_;
    std::vector<std::unique_ptr<Touch>> touches_;
};

}  // namespace stage
