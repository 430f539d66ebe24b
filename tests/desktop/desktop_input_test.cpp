// SDL events as the runtime sees them: touches in design points, the Back
// key, and the window's trips to the background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopInput.h"
#include "Headless.h"
#include "input/Input.h"
#include "scene/Layer.h"

using namespace stage;
using namespace stage::desktop;

namespace {

// Feeds hand-built SDL events to an InputTranslator and compares the touches and keys that reach
// the scene with an expected list of strings. SetUp gives the runtime a view and a running scene,
// then attaches one touch and one keyboard listener that both append to the shared log. The tests
// pass events from the static builders to input.handle and read the log, so order, touch id and
// position are checked in one comparison. WindowLife is tested without the fixture, by a table of
// window events run through a single object.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window of twice the design size: each design point is 2 x 2 pixels.
        Runtime::get().setView(View::create("t", {2048, 1516}));
        Runtime::get().getView()->setDesignResolutionSize(1024, 758);
        scene = Scene::create();
        Runtime::get().runWithScene(scene);
        auto t = TouchListener::create();
        // Makes one handler per phase. An entry is phase, touch id and position, as in
        // "began0(100,708)"; %g prints whole coordinates without decimals, which the expected
        // strings rely on.
        auto rec = [this](const char* ph) {
            return [this, ph](const Touches& ts) {
                for (auto* touch : ts) {
                    char b[64];
                    std::snprintf(b, sizeof b, "%s%d(%g,%g)", ph, touch->getId(), touch->getLocation().x,
                                  touch->getLocation().y);
                    log.push_back(b);
                }
            };
        };
        t->onTouchesBegan = rec("began");
        t->onTouchesMoved = rec("moved");
        t->onTouchesEnded = rec("ended");
        t->onTouchesCancelled = rec("cancelled");
        Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(t, scene.get());
        auto k = KeyboardListener::create();
        // Keys are logged by their numeric code, so the Back key shows up as "press6" and
        // "release6".
        k->onKeyPressed = [this](KeyCode c) { log.push_back("press" + std::to_string(int(c))); };
        k->onKeyReleased = [this](KeyCode c) { log.push_back("release" + std::to_string(int(c))); };
        Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(k, scene.get());
    }

    // SDL's own field `which` is the mouse's id, here `device`, while the parameter `which` is the
    // button. SDL_TOUCH_MOUSEID as device marks a mouse event that SDL made up from a finger.
    static SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint32 device = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.which = device;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y, Uint32 device = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = device;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Unlike mouse positions, x and y are fractions of the window from 0 to 1, with y still
    // counted from the top.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }

    // Declared first, so it is built before the scene and the translator and destroyed after them.
    headless::Platform platform;
    Ref<Scene> scene;
    std::vector<std::string> log;
    InputTranslator input;
};

TEST_F(DesktopInputTest, TheLeftButtonIsOneTouchInDesignPoints) {
    // Window pixels, origin top-left, to design points, origin bottom-left.
    input.handle(motion(10, 10));  // not pressed: no touch
    // 200 / 2 = 100 across, and 758 - 100 / 2 = 708 up from the bottom.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 200, 100));
    input.handle(motion(400, 1516));
    input.handle(button(SDL_MOUSEBUTTONUP, 2048, 0));
    input.handle(motion(50, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"began0(100,708)", "moved0(200,0)", "ended0(1024,758)"}));
}

TEST_F(DesktopInputTest, OtherButtonsAndFingerEchoesAreNotTouches) {
    EXPECT_FALSE(input.handle(button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(input.handle(button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE)));
    EXPECT_FALSE(input.handle(button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.handle(motion(10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(log.empty());
    // A right click while the left is held does not end the touch.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 0, 0));
    input.handle(button(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.mouseHeld());
}

TEST_F(DesktopInputTest, EachFingerIsATouchOfItsOwn) {
    // SDL's finger ids are mapped to small touch ids: 77 becomes 1 and 99 becomes 2, since 0 is
    // the mouse's. The middle of the window is 0.5 * 1024 = 512 and 0.5 * 758 = 379.
    input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 99, 0.0f, 1.0f));
    input.handle(finger(SDL_FINGERMOTION, 77, 0.25f, 0.0f));
    input.handle(finger(SDL_FINGERUP, 99, 0.0f, 1.0f));
    input.handle(finger(SDL_FINGERUP, 77, 0.25f, 0.0f));
    input.handle(finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f));  // lifted: ignored
    EXPECT_EQ(log, (std::vector<std::string>{"began1(512,379)", "began2(0,0)", "moved1(256,758)", "ended2(0,0)",
                                             "ended1(256,758)"}));
}

TEST_F(DesktopInputTest, InAWiderWindowPositionsAreTakenOnThePictureBesideItsMargins) {
    // A 2048 x 1516 framebuffer shown at 1012 x 750 points, 200 points from
    // the left of a 1412 x 750 window: margins of 200 points on each side.
    input.setPicture(Rect(200, 0, 1012, 750), {2048, 1516}, {1412, 750});
    // The margin comes off before scaling: x = 200 - 200 = 0. For the motion below, (706 - 200) *
    // 1024 / 1012 = 512 and (750 - 375) * 758 / 750 = 379.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 200, 750));
    input.handle(motion(706, 375));
    input.handle(button(SDL_MOUSEBUTTONUP, 1212, 0));
    // Finger fractions span the whole window, margins included: 0.5 * 1412 = 706, the same spot as
    // the mouse motion above.
    input.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERUP, 5, 200.f / 1412, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"began0(0,0)", "moved0(512,379)", "ended0(1024,758)", "began1(512,379)",
                                             "ended1(0,758)"}));
}

TEST_F(DesktopInputTest, EscapeAndBackspaceAreTheBackKeyWithoutRepeats) {
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // held down
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
    // Returning false tells the caller that the event was not used; nothing is logged for it
    // either.
    EXPECT_FALSE(input.handle(key(SDL_KEYUP, SDLK_a)));
    EXPECT_EQ(log, (std::vector<std::string>{"press6", "release6", "press6", "release6"}));
}

TEST_F(DesktopInputTest, GoingAwayCancelsTouchesInProgress) {
    input.handle(button(SDL_MOUSEBUTTONDOWN, 200, 100));
    input.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Drops the two "began" entries, so that the comparison below sees just what cancelAll sends:
    // each touch at its last position.
    log.clear();
    input.cancelAll();
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled0(100,708)", "cancelled1(512,379)"}));
    EXPECT_FALSE(input.mouseHeld());
    EXPECT_EQ(input.fingersDown(), 0u);
    log.clear();
    input.handle(button(SDL_MOUSEBUTTONUP, 200, 100));  // the release that follows is not a touch
    EXPECT_TRUE(log.empty());
}

TEST(WindowLife, ReportsEachTripToTheBackgroundOnce) {
    using C = WindowLife::Change;
    struct Step {
        Uint8 event;
        C change;
    };
    // One object takes all the steps, so each expected change depends on the ones before. Losing
    // focus and being minimized are separate reasons to be away: after both, RESTORED alone brings
    // nothing and FOCUS_GAINED brings Foreground. In the later MINIMIZED and RESTORED pair focus
    // was never lost, so RESTORED is enough.
    const Step steps[] = {
        {SDL_WINDOWEVENT_SHOWN, C::None},        {SDL_WINDOWEVENT_FOCUS_GAINED, C::None},
        {SDL_WINDOWEVENT_MOVED, C::None},        {SDL_WINDOWEVENT_FOCUS_LOST, C::Background},
        {SDL_WINDOWEVENT_MINIMIZED, C::None},    // already away
        {SDL_WINDOWEVENT_RESTORED, C::None},     // still without focus
        {SDL_WINDOWEVENT_FOCUS_GAINED, C::Foreground}, {SDL_WINDOWEVENT_FOCUS_GAINED, C::None},
        {SDL_WINDOWEVENT_MINIMIZED, C::Background},    {SDL_WINDOWEVENT_RESTORED, C::Foreground},
        {SDL_WINDOWEVENT_HIDDEN, C::Background},       {SDL_WINDOWEVENT_SHOWN, C::Foreground},
    };
    WindowLife life;
    for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(life.onWindowEvent(steps[i].event), steps[i].change) << i;
}

}  // namespace
