/*
 * Keeps a table of the pointers now pressed and turns each page event into one runtime touch call.
 * A press adds an entry with its own touch id, later events look that id up, and a pointer without
 * an entry is ignored. Back key calls go straight to the runtime and leave the table alone.
 */
#include "WebInput.h"

#include <map>

#include "runtime/Runtime.h"

namespace stage::web::input {
namespace {

struct Down {
    int touchId;
    Vec2 last;  // design points
};

std::map<int, Down>& downs() {
    static std::map<int, Down> d;
    return d;
}

// Without a view there is nothing to convert with, so the canvas pixel passes through unchanged.
Vec2 toDesign(Vec2 px) {
    View* v = Runtime::get().getView();
    return v ? v->windowToDesign(px) : px;
}

}  // namespace

bool pointer(Phase phase, int pointerId, Vec2 canvasPixel) {
    Runtime& rt = Runtime::get();
    auto& d = downs();
    const Vec2 p = toDesign(canvasPixel);
    auto it = d.find(pointerId);
    switch (phase) {
    case Phase::Down: {
        if (it != d.end()) return false;  // a second press of the same pointer
        // Touch ids stay small and are reused once free, as fingers are.
        auto taken = [&d](int k) {
            for (const auto& e : d)
                if (e.second.touchId == k) return true;
            return false;
        };
        // Takes the lowest free id: with 0 and 2 held, the next press gets 1.
        int id = 0;
        while (taken(id)) ++id;
        d[pointerId] = {id, p};
        rt.touchesBegan({{id, p}});
        return true;
    }
    case Phase::Move:
        if (it == d.end()) return false;
        it->second.last = p;
        rt.touchesMoved({{it->second.touchId, p}});
        return true;
    case Phase::Up:
    case Phase::Cancel: {
        if (it == d.end()) return false;
        // Copied out first, because erasing the entry invalidates `it`.
        const int id = it->second.touchId;
        d.erase(it);
        if (phase == Phase::Up) rt.touchesEnded({{id, p}});
        else rt.touchesCancelled({{id, p}});
        return true;
    }
    }
    return false;
}

void backPressed() { Runtime::get().keyPressed(KeyCode::Back); }
void backReleased() { Runtime::get().keyReleased(KeyCode::Back); }

void cancelAll() {
    auto& d = downs();
    // Emptied before the first cancel goes out, so the loop walks its own copy whatever a handler
    // does to the table.
    auto all = std::move(d);
    d.clear();
    for (const auto& [pid, down] : all) Runtime::get().touchesCancelled({{down.touchId, down.last}});
}


}  // namespace stage::web::input
