// stage/scene: a message box drawn above the running scene.
//
// It has a title, a message and an OK button; it does not stop the game
// loop. It is modal: while it shows, touches go to it alone, and a tap
// anywhere closes it (a touch that begins and ends while it shows), as does
// the Back key. The renderer draws it last, over the scenes and the fade
// veil; its texts use the system font "Arial Bold".
#pragma once

#include <string>

#include "core/Math.h"

namespace stage {

class DrawContext;

class AlertBox {
public:
    static void show(const std::string& message, const std::string& title);
    static bool isShowing();
    static const std::string& title();
    static const std::string& message();
    static void dismiss();
    // Number of alerts shown so far (tests).
    static unsigned shownCount();

    // Where the parts sit, in design points, for a design area of `design`.
    static Rect boxRect(Size design);
    static Rect okButtonRect(Size design);
    // Draws the showing alert (the renderer calls this).
    static void draw(DrawContext& ctx, Size design);
};

}  // namespace stage
