// stage/scene: a message box drawn above the running scene.
//
// It has a title, a message and an OK button; it does not stop the game
// loop, and it closes when OK is pressed.
#pragma once

#include <string>

namespace stage {

class AlertBox {
public:
    static void show(const std::string& message, const std::string& title);
    static bool isShowing();
    static const std::string& title();
    static const std::string& message();
    static void dismiss();
    // Number of alerts shown so far (tests).
    static unsigned shownCount();
};

}  // namespace stage
