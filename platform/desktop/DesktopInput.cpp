/*
 * Turns SDL events into touches and Back key calls on the runtime, and window events into
 * background or foreground changes. A position goes from window coordinates to framebuffer pixels
 * to design points before the runtime sees it. The translator remembers which touches are open and
 * where each was last seen, so that moves and releases without a tracked press are ignored and
 * cancelAll can end the rest.
 */
#include "DesktopInput.h"

#include <vector>

#include "runtime/Runtime.h"

namespace stage::desktop {
namespace {

bool isBackKey(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_BACKSPACE; }

}  // namespace

Vec2 InputTranslator::toDesign(Vec2 px) const {
    View* v = Runtime::get().getView();
    return v ? v->windowToDesign(px) : px;
}

// A window coordinate as a framebuffer pixel.
Vec2 InputTranslator::pointPixel(float x, float y, float ppp) const {
    // Without a picture rectangle the scale factor is used, which also avoids dividing by zero.
    // With one, a picture starting at x = 100, 800 wide, over a 1600-pixel frame maps x = 500 to
    // (500 - 100) * 1600 / 800 = 800.
    if (picture_.size.width <= 0 || picture_.size.height <= 0) return {x * ppp, y * ppp};
    return {(x - picture_.origin.x) * frame_.width / picture_.size.width,
            (y - picture_.origin.y) * frame_.height / picture_.size.height};
}

// SDL gives finger positions as fractions of the window, so they are scaled to window coordinates
// first; the 1 passed on has no effect once a picture is set.
Vec2 InputTranslator::fingerPixel(float nx, float ny) const {
    if (picture_.size.width > 0 && window_.width > 0) return pointPixel(nx * window_.width, ny * window_.height, 1);
    View* v = Runtime::get().getView();
    const Size f = v ? v->getFrameSize() : Size{1, 1};
    return {nx * f.width, ny * f.height};
}

bool InputTranslator::handle(const SDL_Event& e, float ppp) {
    Runtime& rt = Runtime::get();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        if (mouseDown_) return true;
        mouseDown_ = true;
        lastMouse_ = toDesign(pointPixel(float(e.button.x), float(e.button.y), ppp));
        rt.touchesBegan({{0, lastMouse_}});
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
        lastMouse_ = toDesign(pointPixel(float(e.motion.x), float(e.motion.y), ppp));
        rt.touchesMoved({{0, lastMouse_}});
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
        mouseDown_ = false;
        lastMouse_ = toDesign(pointPixel(float(e.button.x), float(e.button.y), ppp));
        rt.touchesEnded({{0, lastMouse_}});
        return true;
    case SDL_FINGERDOWN: {
        const Vec2 p = toDesign(fingerPixel(e.tfinger.x, e.tfinger.y));
        auto it = fingers_.find(e.tfinger.fingerId);
        // Numbers start at 1 because the mouse holds 0. They are not reused while any finger is
        // down: if 1 lifts while 2 stays, the next finger is 3.
        const int id = it != fingers_.end() ? it->second.first : nextFingerId_++;
        fingers_[e.tfinger.fingerId] = {id, p};
        rt.touchesBegan({{id, p}});
        return true;
    }
    case SDL_FINGERMOTION: {
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) return false;
        it->second.second = toDesign(fingerPixel(e.tfinger.x, e.tfinger.y));
        rt.touchesMoved({{it->second.first, it->second.second}});
        return true;
    }
    case SDL_FINGERUP: {
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) return false;
        const int id = it->second.first;
        const Vec2 p = toDesign(fingerPixel(e.tfinger.x, e.tfinger.y));
        fingers_.erase(it);
        if (fingers_.empty()) nextFingerId_ = 1;
        rt.touchesEnded({{id, p}});
        return true;
    }
    case SDL_KEYDOWN:
        if (!isBackKey(e.key.keysym.sym)) return false;
        // Repeats are consumed but not passed on.
        if (!e.key.repeat) rt.keyPressed(KeyCode::Back);
        return true;
    case SDL_KEYUP:
        if (!isBackKey(e.key.keysym.sym)) return false;
        rt.keyReleased(KeyCode::Back);
        return true;
    default:
        return false;
    }
}

void InputTranslator::cancelAll() {
    std::vector<std::pair<int, Vec2>> open;
    if (mouseDown_) open.push_back({0, lastMouse_});
    for (const auto& [finger, t] : fingers_) open.push_back(t);
    // The state is cleared before the runtime is told, so a late move or release of a cancelled
    // touch finds nothing to act on.
    mouseDown_ = false;
    fingers_.clear();
    nextFingerId_ = 1;
    if (!open.empty()) Runtime::get().touchesCancelled(open);
}

WindowLife::Change WindowLife::onWindowEvent(uint8_t ev) {
    const bool before = inBackground();
    switch (ev) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
    default: return Change::None;
    }
    const bool after = inBackground();
    // Two flags feed one state: losing focus and then being minimised reports Background once, and
    // Foreground comes only when both are undone.
    if (after == before) return Change::None;
    return after ? Change::Background : Change::Foreground;
}

}  // namespace stage::desktop
