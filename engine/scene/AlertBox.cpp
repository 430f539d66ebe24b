/*
 * Keeps a single alert for the whole program in one static state that all the methods share.
 * show() stores the texts and hooks up touches and the Back key; draw() then paints the box on
 * each call until a tap or Back leads to dismiss(). The layout is worked out afresh from the
 * design size each time, with y running upwards.
 */
#include "scene/AlertBox.h"

#include <algorithm>

#include "render/DrawContext.h"
#include "runtime/Runtime.h"
#include "scene/Label.h"

namespace stage {
namespace {

struct AlertState {
    bool showing = false;
    std::string title, message;
    unsigned shown = 0;
    bool pressed = false;  // a touch began on OK
    Ref<Label> titleLabel, messageLabel, okLabel;
};

AlertState& alert() {
    static AlertState a;
    return a;
}

constexpr const char* kFont = "Arial Bold";

void observeTouches(TouchPhase phase, const Touches& touches) {
    AlertState& a = alert();
    // The observer stays installed after a dismissal, so touches that arrive with no alert up must
    // be dropped here.
    if (!a.showing || touches.empty()) return;
    // A child does not aim for OK: the whole dimmed screen is the alert.
    switch (phase) {
        case TouchPhase::Began: a.pressed = true; break;
        case TouchPhase::Moved: break;
        case TouchPhase::Ended:
            if (a.pressed) AlertBox::dismiss();
            a.pressed = false;
            break;
        case TouchPhase::Cancelled: a.pressed = false; break;
    }
}

void drawLabel(DrawContext& ctx, Label* l, Vec2 centre, Color3B colour) {
    if (!l) return;
    l->setColor(colour);
    l->setPosition(centre);
    // The label has no parent, so with the identity transform its position is directly in design
    // points.
    l->visit(ctx, Affine::identity(), 255);
}

}  // namespace

void AlertBox::show(const std::string& message, const std::string& title) {
    AlertState& a = alert();
    a.showing = true;
    a.title = title;
    a.message = message;
    // A finger already down when the alert opens must not close it on release: Ended counts only
    // after a Began seen since this call.
    a.pressed = false;
    ++a.shown;
    a.titleLabel = nullptr;
    a.messageLabel = nullptr;
    a.okLabel = nullptr;
    Runtime::get().setTouchObserver(observeTouches);
    Runtime::get().getEventDispatcher().setModal(true, [](KeyCode key) {
        if (key == KeyCode::Back) AlertBox::dismiss();
    });
}

bool AlertBox::isShowing() { return alert().showing; }
const std::string& AlertBox::title() { return alert().title; }
const std::string& AlertBox::message() { return alert().message; }
void AlertBox::dismiss() {
    // With no alert up, the dispatcher's modal state is left alone.
    if (alert().showing) Runtime::get().getEventDispatcher().setModal(false);
    alert().showing = false;
    alert().pressed = false;
}
unsigned AlertBox::shownCount() { return alert().shown; }

Rect AlertBox::boxRect(Size d) {
    // A 960 x 640 area hits both caps and gives 560 x 230 at (200, 205); 480 x 320 gives 336 x 192
    // at (72, 64).
    const float w = std::min(d.width * 0.7f, 560.0f), h = std::min(d.height * 0.6f, 230.0f);
    return {(d.width - w) / 2, (d.height - h) / 2, w, h};
}

Rect AlertBox::okButtonRect(Size d) {
    const Rect box = boxRect(d);
    const float w = std::min(140.0f, box.size.width * 0.5f), h = std::min(52.0f, box.size.height * 0.25f);
    return {box.midX() - w / 2, box.minY() + box.size.height * 0.08f, w, h};
}

void AlertBox::draw(DrawContext& ctx, Size d) {
    AlertState& a = alert();
    if (!a.showing) return;
    const BlendFunc straight{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
    const auto fill = [&](const Rect& r, Color4B c) {
        // fillRect takes only a size, so the translation carries the corner.
        ctx.fillRect(r.size, Affine::translation(r.minX(), r.minY()), c, straight);
    };
    // The scene dims behind the box, as a system dialog does.
    fill({0, 0, d.width, d.height}, {0, 0, 0, 110});
    const Rect box = boxRect(d);
    // Painted before the box and 2 points larger on each side, which leaves a thin border.
    fill({box.minX() - 2, box.minY() - 2, box.size.width + 4, box.size.height + 4}, {60, 60, 60, 255});
    fill(box, {248, 248, 248, 255});
    const Rect ok = okButtonRect(d);
    fill(ok, {38, 118, 214, 255});
    // Labels are built on the first draw after show(), which clears them so that new texts replace
    // the old.
    if (!a.titleLabel) a.titleLabel = Label::createWithSystemFont(a.title, kFont, 30);
    if (!a.messageLabel) a.messageLabel = Label::createWithSystemFont(a.message, kFont, 24);
    if (!a.okLabel) a.okLabel = Label::createWithSystemFont("OK", kFont, 26);
    drawLabel(ctx, a.titleLabel.get(), {box.midX(), box.maxY() - box.size.height * 0.2f}, {20, 20, 20});
    drawLabel(ctx, a.messageLabel.get(), {box.midX(), box.midY() + box.size.height * 0.05f}, {70, 70, 70});
    drawLabel(ctx, a.okLabel.get(), ok.center(), {255, 255, 255});
}

}  // namespace stage
