// Pointer and key input from the page, translated for the runtime.
//
// Every pointer (mouse, finger, pen) is one touch while it is down; a mouse
// counts only with its main button. Points arrive in canvas backing pixels
// (origin top-left, y down) and become design points here, once. Escape,
// Backspace and the browser's back gesture are the Back key.
#pragma once

#include "core/Math.h"

namespace stage::web::input {

enum class Phase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

// A pointer event; false when it meant nothing (a move with nothing down).
bool pointer(Phase phase, int pointerId, Vec2 canvasPixel);
void backPressed();
void backReleased();
// Ends every pointer in progress as cancelled (the page went away).
void cancelAll();

}  // namespace stage::web::input
