// The running scene as JSON, for looking at a scene from a script.
//
// Per node: name, class, image (sprites), text (labels), position, the
// on-screen box in window points, scale x/y, rotation, opacity, visible,
// z-order, the number of running actions, and its children in drawing order.
#pragma once

#include <functional>
#include <string>

#include "core/Math.h"
#include "scene/Node.h"

namespace script {

using ScreenBox = std::function<stage::Rect(const stage::Node*)>;

std::string nodeTreeJson(stage::Node* root, const ScreenBox& screenBox);
// A JSON string literal, quotes included.
std::string jsonString(const std::string& s);

}  // namespace script
