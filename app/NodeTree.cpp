/*
 * Turns a live node tree into indented JSON text by recursive descent, one object per node.
 * nodeTreeJson starts the walk at depth 0, and each level appends to the same output string.
 * Strings go through jsonString and floating-point values through num, which keep quotes, control
 * characters and non-finite numbers from breaking the JSON.
 */
#include "NodeTree.h"

#include <cmath>
#include <cstdio>

#include "scene/Label.h"
#include "scene/Sprite.h"

namespace script {
namespace {

// Six significant digits: 0.1234567 becomes 0.123457, and 1234567 becomes 1.23457e+06, which JSON
// also accepts.
std::string num(double v) {
    if (!std::isfinite(v)) return "null";  // JSON has no NaN or infinity
    char b[48];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

void write(std::string& out, stage::Node* n, const ScreenBox& box, int depth) {
    const std::string pad(size_t(depth) * 2, ' ');
    const stage::Rect r = box(n);
    out += pad + "{\"name\": " + jsonString(n->getName());
    out += ", \"class\": " + jsonString(n->className());
    if (auto* s = dynamic_cast<stage::Sprite*>(n)) out += ", \"image\": " + jsonString(s->getImageName());
    if (auto* l = dynamic_cast<stage::Label*>(n)) out += ", \"text\": " + jsonString(l->getString());
    out += ", \"position\": [" + num(n->getPositionX()) + ", " + num(n->getPositionY()) + "]";
    out += ", \"box\": {\"x\": " + num(r.origin.x) + ", \"y\": " + num(r.origin.y) + ", \"w\": " +
           num(r.size.width) + ", \"h\": " + num(r.size.height) + "}";
    out += ", \"scaleX\": " + num(n->getScaleX()) + ", \"scaleY\": " + num(n->getScaleY());
    out += ", \"rotation\": " + num(n->getRotation());
    out += ", \"opacity\": " + std::to_string(n->getOpacity());
    out += std::string(", \"visible\": ") + (n->isVisible() ? "true" : "false");
    out += ", \"zOrder\": " + std::to_string(n->getLocalZOrder());
    out += ", \"actions\": " + std::to_string(n->getNumberOfRunningActions());
    // Sorting comes before the list is read, so the output follows drawing order. It acts on the
    // live node, so the walk must not run while other code iterates over the same children.
    n->sortAllChildren();
    const auto& kids = n->getChildren();
    if (kids.empty()) {
        out += ", \"children\": []}";
        return;
    }
    out += ", \"children\": [\n";
    for (size_t i = 0; i < kids.size(); ++i) {
        write(out, kids[i].get(), box, depth + 1);
        out += i + 1 < kids.size() ? ",\n" : "\n";
    }
    out += pad + "]}";
}

}  // namespace

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up (UTF-8) are not negative and pass through unchanged
    // instead of matching the control-character test.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                out += b;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

std::string nodeTreeJson(stage::Node* root, const ScreenBox& box) {
    // A null root still gives a valid JSON document.
    if (!root) return "null\n";
    std::string out;
    write(out, root, box, 0);
    return out + "\n";
}

}  // namespace script
