// The desktop's input and window life, translated for the runtime.
//
// The left mouse button is touch 0 (motion counts only while it is held);
// each finger of a touch screen is a touch of its own. SDL's mouse events
// that merely echo a finger are dropped, so a finger is never two touches.
// Escape and Backspace are the Back key; a held key does not repeat.
// Window pixels become design points through the view once, here.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "core/Math.h"

namespace stage::desktop {

class InputTranslator {
public:
    // `pixelsPerPoint`: window pixels per window coordinate (1 unless the
    // window is scaled by the desktop). True when the event was input.
    bool handle(const SDL_Event& e, float pixelsPerPoint = 1);
    // Where the picture lies in a window of `windowSize` (window
    // coordinates), and its framebuffer's size: positions are taken
    // relative to it (pixelsPerPoint is then not used).
    void setPicture(Rect inWindow, Size framePixels, Size windowSize) {
        picture_ = inWindow;
        frame_ = framePixels;
        window_ = windowSize;
    }
    // Ends every touch in progress as cancelled (the window lost focus).
    void cancelAll();
    bool mouseHeld() const { return mouseDown_; }
    size_t fingersDown() const { return fingers_.size(); }

private:
    Vec2 toDesign(Vec2 windowPixel) const;
    Vec2 fingerPixel(float nx, float ny) const;
    Vec2 pointPixel(float x, float y, float ppp) const;

    Rect picture_;
    Size frame_, window_;

    bool mouseDown_ = false;
    Vec2 lastMouse_;
    std::map<SDL_FingerID, std::pair<int, Vec2>> fingers_;  // id and last design point
    int nextFingerId_ = 1;
};

// Whether the app is in the background: the window lost its focus or is
// minimised. Reports each change once.
class WindowLife {
public:
    enum class Change { None, Background, Foreground };
    Change onWindowEvent(uint8_t windowEvent);
    bool inBackground() const { return minimised_ || !focused_; }

private:
    bool focused_ = true, minimised_ = false;
};

}  // namespace stage::desktop
