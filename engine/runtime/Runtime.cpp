/*
 * Drives the game frame by frame and hands over between scenes. replaceSceneWithFade only records
 * a request in next_ and nextFade_; step() runs queued calls, actions and timers, then
 * switchScenes carries the request out and the renderer gets what currentFrame describes. During a
 * fade transitionOut_ keeps the old scene alive beside running_, until finishTransition makes it
 * exit. A nonzero holding_ means that a scene is waiting for its images, and like a fade it keeps
 * touches and keys from the scenes.
 */
#include "runtime/Runtime.h"

#include <algorithm>

#include "render/Texture.h"
#include "runtime/Application.h"
#include "scene/Sprite.h"

namespace stage {

// --- view ----------------------------------------------------------------------

Ref<View> View::create(const std::string& name, Size framePixels) {
    Ref<View> v = make<View>();
    v->name_ = name;
    v->frame_ = framePixels;
    return v;
}

// Scales each axis by itself and flips y. With an 800x600 frame and a 400x300 design, pixel (200,
// 150) becomes point (100, 225); designToWindow takes it back.
Vec2 View::windowToDesign(Vec2 px) const {
    const Size d = getDesignResolutionSize();
    return {px.x / frame_.width * d.width, (frame_.height - px.y) / frame_.height * d.height};
}

Vec2 View::designToWindow(Vec2 pt) const {
    const Size d = getDesignResolutionSize();
    return {pt.x / d.width * frame_.width, frame_.height - pt.y / d.height * frame_.height};
}

// --- application -----------------------------------------------------------------

namespace {
// A static inside a function is set up on first use, so even an Application built during static
// initialization can register itself.
Application*& appInstance() {
    static Application* a = nullptr;
    return a;
}
}  // namespace

Application::Application() { appInstance() = this; }
Application::~Application() {
    // The newest instance holds the slot, so destroying an older one must not clear it.
    if (appInstance() == this) appInstance() = nullptr;
}
Application* Application::getInstance() { return appInstance(); }

// --- runtime ---------------------------------------------------------------------

Runtime& Runtime::get() {
    static Runtime r;
    return r;
}

Size Runtime::getWinSize() const {
    if (!view_) return frameHint_;
    return view_->getDesignResolutionSize();
}

// The first scene enters at once; with a scene already running the call becomes a replacement
// without a fade, made by a later switchScenes.
void Runtime::runWithScene(const Ref<Scene>& scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    firstShown_ = false;
    running_->onEnter();
}

void Runtime::replaceScene(const Ref<Scene>& scene) { replaceSceneWithFade(scene, 0); }

void Runtime::replaceSceneWithFade(const Ref<Scene>& scene, float duration) {
    if (!scene) return;
    // A second request before the switch overwrites the first, so the last one wins.
    next_ = scene;
    nextFade_ = duration < 0 ? 0 : duration;
}

std::vector<Node*> Runtime::runningRoots() const {
    std::vector<Node*> r;
    if (transitionOut_) r.push_back(transitionOut_.get());
    if (running_) r.push_back(running_.get());
    return r;
}

void Runtime::finishTransition() {
    if (!transitionOut_) return;
    // The member is emptied before the callbacks run, so a nested call returns at once, while the
    // local reference keeps the scene alive through cleanup.
    Ref<Scene> old = std::move(transitionOut_);
    transitionOut_ = nullptr;
    old->onExit();
    old->cleanup();
}

bool Runtime::imagesReady(const Node* n) {
    if (!n) return true;
    bool ready = true;
    if (auto* s = dynamic_cast<const Sprite*>(n))
        if (Texture* t = s->getTexture()) ready = !t->decodePending();
    // The recursive call stands before `&& ready` so that the walk still visits the remaining
    // children after finding one that isn't ready.
    for (const auto& c : n->getChildren()) ready = imagesReady(c.get()) && ready;
    return ready;
}

bool Runtime::holdForImages(Node* scene) {
    // In Draw mode this test ends before imagesReady is called. In Hold mode a scene is held for
    // at most 120 calls in a row, about two seconds of frames, then let through with the count
    // back at zero.
    if (imageWait_ != ImageWait::Hold || !scene || holding_ >= kMaxHoldFrames || imagesReady(scene)) {
        holding_ = 0;
        return false;
    }
    ++holding_;
    ++heldFrames_;
    return true;
}

void Runtime::switchScenes() {
    if (!next_) return;
    // Without a fade the old scene goes on until the new one can show.
    if (nextFade_ <= 0 && running_ && holdForImages(next_.get())) return;
    // The request is cleared before any scene callback runs, so a replacement asked for in onExit
    // or onEnter is kept for a later step.
    Ref<Scene> incoming = std::move(next_);
    next_ = nullptr;
    const float fade = nextFade_;
    nextFade_ = -1;
    // A fade still running is cut short here, so there is never more than one outgoing scene.
    finishTransition();
    Ref<Scene> old = running_;
    running_ = incoming;
    // With a fade both scenes stay entered and finishTransition makes the old one exit later;
    // without one the old scene exits before the new one enters.
    if (fade > 0 && old) {
        transitionOut_ = old;
        transitionDuration_ = fade;
        transitionElapsed_ = 0;
        running_->onEnter();
        return;
    }
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
}

void Runtime::step() {
    if (ended_) return;
    if (!nextFrame_.empty()) {
        // Moved out before running, so a call that queues another puts it off to the next step.
        auto calls = std::move(nextFrame_);
        nextFrame_.clear();
        for (auto& fn : calls) fn();
    }
    // Ending works while paused too: both scenes exit, a pending replacement is dropped, and this
    // step neither counts nor draws a frame.
    if (endRequested_) {
        finishTransition();
        if (running_) {
            Ref<Scene> s = std::move(running_);
            running_ = nullptr;
            s->onExit();
            s->cleanup();
        }
        next_ = nullptr;
        ended_ = true;
        return;
    }
    // A fade about to show its new scene stands at black until the scene's
    // images are made.
    const bool hold = !paused_ && transitionOut_ && transitionElapsed_ * 2 < transitionDuration_ &&
                      (transitionElapsed_ + kFrame) * 2 >= transitionDuration_ && holdForImages(running_.get());
    // The app's first scene has no fade to wait behind: nothing shows until
    // its images are made, so its first frame does not decode them.
    if (!paused_ && !firstShown_ && running_ && !transitionOut_) {
        if (holdForImages(running_.get())) {
            // The clock and frame count go on during this wait, but actions, timers, scene changes
            // and drawing are skipped.
            totalTime_ += kFrame;
            ++frames_;
            return;
        }
        firstShown_ = true;
    }
    // hold can be true only on the step that would carry a fade past its middle, such as 0.5 s of
    // a 1 s fade. As the elapsed time then stands still, the next step asks again.
    if (!paused_ && !hold) {
        actions_.update(kFrame);
        scheduler_.update(kFrame);
        if (transitionOut_) {
            transitionElapsed_ += kFrame;
            // The epsilon absorbs rounding from adding up 1/60 s, which could otherwise make the
            // fade last a frame longer.
            if (transitionElapsed_ + Action::kEpsilon >= transitionDuration_) finishTransition();
        }
    }
    // Runs even when paused or held, and before drawing, so this step's frame already shows a new
    // scene, whose first updates come in the next step.
    switchScenes();
    totalTime_ += kFrame;
    ++frames_;
    if (renderer_ && view_) renderer_->renderFrame(currentFrame(), *view_);
}

FrameContent Runtime::currentFrame() const {
    FrameContent f;
    if (backdrop_) f.scenes.push_back(backdrop_.get());
    if (transitionOut_) {
        // The duration is above zero here, since switchScenes starts a transition only for a
        // positive fade. In a 1 s fade, 0.25 s gives the old scene under a veil of 0.5, and 0.75 s
        // the new scene under the same veil.
        const double t = std::clamp(transitionElapsed_ / transitionDuration_, 0.0, 1.0);
        if (t < 0.5) {
            f.scenes.push_back(transitionOut_.get());
            // A held fade stops just short of the middle, where the veil would not be quite black,
            // so it is forced to 1.
            f.veil = holding_ > 0 ? 1.0f : float(t * 2);
        } else {
            f.scenes.push_back(running_.get());
            f.veil = float((1 - t) * 2);
        }
    } else if (running_) {
        f.scenes.push_back(running_.get());
    }
    return f;
}

// --- input -------------------------------------------------------------------------

void Runtime::dispatchTouch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& pts) {
    Touches batch;
    for (const auto& [touchId, p] : pts) {
        const int id = touchId;  // a named local: lambdas may not capture a binding everywhere
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t->getId() == id; });
        if (phase == TouchPhase::Began) {
            if (it != touches_.end()) touches_.erase(it);
            // Each Touch has its own allocation, so the raw pointers in batch survive when the
            // vector grows.
            touches_.push_back(std::make_unique<Touch>(id, p));
            batch.push_back(touches_.back().get());
        } else if (it != touches_.end()) {
            (*it)->moveTo(p);
            batch.push_back(it->get());
        }
    }
    if (!batch.empty() && touchObserver_) touchObserver_(phase, batch);
    // Nothing reaches the scenes while a fade runs.
    if (!batch.empty() && !transitionOut_ && !holding_ && !ended_) dispatcher_.dispatchTouches(phase, batch, runningRoots());
    // Removal waits until the observer and dispatcher are done with the pointers in batch, and
    // also happens when a fade kept the touch from the scenes.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (const auto& tp : pts) {
            const int id = tp.first;
            std::erase_if(touches_, [&](const auto& t) { return t->getId() == id; });
        }
    }
}

void Runtime::touchesBegan(const std::vector<std::pair<int, Vec2>>& t) { dispatchTouch(TouchPhase::Began, t); }
void Runtime::touchesMoved(const std::vector<std::pair<int, Vec2>>& t) { dispatchTouch(TouchPhase::Moved, t); }
void Runtime::touchesEnded(const std::vector<std::pair<int, Vec2>>& t) { dispatchTouch(TouchPhase::Ended, t); }
void Runtime::touchesCancelled(const std::vector<std::pair<int, Vec2>>& t) { dispatchTouch(TouchPhase::Cancelled, t); }

void Runtime::keyPressed(KeyCode k) {
    if (!transitionOut_ && !holding_ && !ended_) dispatcher_.dispatchKey(k, true, runningRoots());
}
void Runtime::keyReleased(KeyCode k) {
    if (!transitionOut_ && !holding_ && !ended_) dispatcher_.dispatchKey(k, false, runningRoots());
}

// Scenes exit before the managers are cleared, so their onExit still finds actions and timers in
// place, and whatever it adds there is cleared too.
void Runtime::reset() {
    next_ = nullptr;
    finishTransition();
    if (running_) {
        Ref<Scene> s = std::move(running_);
        running_ = nullptr;
        s->onExit();
        s->cleanup();
    }
    actions_.clear();
    scheduler_.clear();
    dispatcher_.clear();
    dispatcher_.setEnabled(true);
    touches_.clear();
    nextFrame_.clear();
    nextFade_ = -1;
    imageWait_ = ImageWait::Draw;
    holding_ = 0;
    heldFrames_ = 0;
    firstShown_ = false;
    paused_ = false;
    animating_ = true;
    endRequested_ = ended_ = false;
    displayStats_ = false;
    animationInterval_ = kFrame;
    totalTime_ = 0;
    frames_ = 0;
    view_ = nullptr;
    frameHint_ = {1024, 768};
    renderer_ = nullptr;
    backdrop_ = nullptr;
}

}  // namespace stage
