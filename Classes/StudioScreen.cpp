/*
 * Runs the pottery studio as a small state machine: Throwing, Painting, Firing, Kept, and back to
 * Throwing with a new lump. Touches arrive per finger; onBegan() offers them to the buttons first,
 * then to the shaping hands or the brush, depending on the step. The profile, paint and look live
 * in potView, which the handlers change directly. After a change of step or selection, showStep()
 * must run, since it derives what is visible from the state and tapButtons() takes presses only on
 * visible buttons. The kiln's action calls keepFiredPot(), which saves the pot and adds it to the
 * shelf.
 */
#include "StudioScreen.h"

#include <algorithm>
#include <cmath>

#include "layout/Place.h"
#include "Album.h"
#include "GameApplication.h"
#include "GuideVoice.h"
#include "Level5.h"
#include "MainScreen.h"
#include "SceneChange.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "input/Input.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/ParticleSystem.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

using namespace stage;
using namespace scenekit;
using studio::PotPaint;

namespace {

constexpr float kTwoPi = 6.2831853f;
// Indexed by selectedBrush, 1 to 3; entry 0 is a filler.
constexpr float kBrushRadius[4] = {0, 7, 14, 25};  // points
constexpr float kBandHalf = 12;                     // points
const Vec2 kWheelHead{512, 168};                    // the pot's foot, on the 1024 x 768 grid

// The three looks of the clay: wet on the wheel, leather-hard for
// painting, and fired terracotta.
studio::PotLook wetLook() { return {}; }
studio::PotLook paintLook() { return {{190, 132, 96}, 0.35f, 0}; }
studio::PotLook firedLook() { return {{204, 112, 66}, 0.2f, 0.45f}; }

// Takes 1 to 3. Selection 0 means the brush, so callers must check for it first, or it would come
// out as dots.
PotPaint::Band bandOf(int i) {
    return i == 1 ? PotPaint::Band::Zigzag : i == 2 ? PotPaint::Band::Waves : PotPaint::Band::Dots;
}

// The photo: the pot on a soft cream card.
Image photoOf(const studio::KeptPot& pot) {
    // The card is a 640 x 640 square with row 0 at the top. Every pixel ends up opaque, so
    // premultiplied and plain colours are the same here.
    const int size = 640;
    Image img;
    img.width = img.height = size;
    img.premultiplied = true;
    img.rgba.resize(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        const float t = float(y) / float(size);
        // The cream darkens downwards, from 255, 245, 228 in the top row to about 232, 195, 158 in
        // the bottom one.
        const uint8_t r = uint8_t(255 - 23 * t), g = uint8_t(245 - 50 * t), b = uint8_t(228 - 70 * t);
        for (int x = 0; x < size; ++x) {
            // A soft shadow where the pot stands.
            const float dx = (float(x) - 320) / 230, dy = (float(y) - 560) / 40;
            // Darkest at (320, 560), where shade is 0.75, fading to 1 at the edge of an ellipse
            // 230 wide and 40 high to each side. Halfway out along x, dx is 0.5 and shade is 1 -
            // 0.25 * 0.75, about 0.81. The max() keeps pixels outside the ellipse from being
            // brightened.
            const float shade = 1 - 0.25f * std::max(0.0f, 1 - (dx * dx + dy * dy));
            uint8_t* p = &img.rgba[(size_t(y) * size + size_t(x)) * 4];
            p[0] = uint8_t(float(r) * shade);
            p[1] = uint8_t(float(g) * shade);
            p[2] = uint8_t(float(b) * shade);
            p[3] = 255;
        }
    }
    studio::PotRenderer renderer;
    studio::PotLook look = firedLook();
    // The clay colour comes from the kept pot; only the rest of the look is the standard fired
    // one.
    look.clay = pot.clay;
    const Image picture = renderer.picture(pot.profile, &pot.paint, look, 0.4f, 540, 520);
    // A picture 540 wide is centred with 50 pixels on each side. The copy below does not clip, so
    // the picture must be at most 640 wide and 590 high.
    const int ox = (size - picture.width) / 2, oy = 50;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* s = &picture.rgba[(size_t(y) * size_t(picture.width) + size_t(x)) * 4];
            if (!s[3]) continue;
            uint8_t* d = &img.rgba[(size_t(y + oy) * size + size_t(x + ox)) * 4];
            // Source-over blending for premultiplied colours: the pot's value is added as it is
            // and only the card is weakened. With s = 100, alpha 128 and d = 200 the result is 100
            // + 99 = 199.
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(s[c] + d[c] * (255 - s[3]) / 255);
        }
    return img;
}

}  // namespace

Ref<Scene> StudioScreen::createScene() { return wrapInScene<StudioScreen>(); }

bool StudioScreen::init() {
    if (!Layer::init()) return false;
    listenToKeys(this, [](KeyCode k) {
        // Back is ignored while a scene change is running, so a second one is not started on top
        // of it.
        if (k != KeyCode::Back || SceneChange::underWay()) return;
        Audio::get().stopAllEffects();
        SceneChange::replace([] { return MainScreen::createScene(); }, 0.5f);
    });
    const Size win = Runtime::get().getWinSize();
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;
    GameApplication::StartBannerSqueeze(this);
    Audio::get().stopAllEffects();

    // The order matters: showStep() uses the buttons and potView made by buildLayout(), and
    // fillShelf() draws what readShelf() has just put in shelf_.
    buildLayout();
    shelf_ = studio::readShelf(FileSystem::get().getWritablePath());
    fillShelf();
    showStep();
    say("Studio_Throw.mp3");

    // Every finger, not just the first: one shapes, the others must not.
    auto l = TouchListener::create();
    // Turns a per-finger method into a callback for a whole set of touches, and converts each
    // point to this layer's space, in which the button boxes are also tested.
    auto each = [this](void (StudioScreen::*fn)(int, Vec2)) {
        return [this, fn](const Touches& touches) {
            for (Touch* t : touches) (this->*fn)(t->getId(), convertTouchToNodeSpace(t));
        };
    };
    l->onTouchesBegan = each(&StudioScreen::onBegan);
    l->onTouchesMoved = each(&StudioScreen::onMoved);
    // A cancelled touch is treated like a lifted one; otherwise paintFinger_ would stay set and
    // block all later touches.
    l->onTouchesEnded = l->onTouchesCancelled = [this](const Touches& touches) {
        for (Touch* t : touches) onEnded(t->getId());
    };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, this);
    scheduleUpdate();
    Runtime::get().getEventDispatcher().setEnabled(true);
    SceneChange::landed();
    return true;
}

void StudioScreen::buildLayout() {
    auto at = [this](float x, float y) { return Vec2(x * scaleX, y * scaleY); };
    // Places plain pictures as well as buttons. Whether something can be pressed is decided in
    // tapButtons(), not here.
    auto button = [&](const std::string& image, const std::string& name, float x, float y, int z = 10) {
        Sprite* s = addSprite(this, image, name, at(x, y), z);
        s->setScale(scaleX, scaleY);
        return s;
    };
    backgroundSprite = button("Studio_Bg.png", "backgroundSprite", float(layout::kCentre.x), float(layout::kCentre.y), 0);
    wheelSprite = button("Studio_Wheel.png", "wheelSprite", 512, 100, 1);

    auto view = studio::PotView::create();
    view->setName("potView");
    view->setPosition(at(kWheelHead.x, kWheelHead.y));
    view->setScale(scaleX, scaleY);
    addChild(view.get(), 2);
    potView = view.get();

    backButton = button("Studio_Back.png", "backButton", 66, 700);
    // The paint, fire and new-pot buttons share one spot. showStep() shows at most one of them,
    // and none during firing.
    paintButton = button("Studio_Next.png", "paintButton", 944, 140);
    fireButton = button("Studio_Fire.png", "fireButton", 944, 140);
    undoButton = button("Studio_Undo.png", "undoButton", 840, 140);
    newPotButton = button("Studio_New.png", "newPotButton", 944, 140);

    // The rings start at the corner; showStep() moves them onto the selected colour and tool.
    // Their z of 11 puts them above the buttons at 10.
    colourRing = button("Studio_Ring.png", "colourRing", 0, 0, 11);
    toolRing = button("Studio_Ring.png", "toolRing", 0, 0, 11);
    for (int i = 1; i <= kColours; ++i) {
        // Columns of six, filled from the top: colour 1 is at (62, 590), colour 6 at (62, 110),
        // colour 7 starts the second column at (158, 590), and colour 11 ends it at (158, 206).
        const int col = (i - 1) / 6, row = (i - 1) % 6;
        Sprite* dot = button("Studio_Dot.png", indexedName("colourDots", i), 62 + 96 * float(col), 590 - 96 * float(row));
        dot->setColor(Level5::dotColours[i]);
        colourDots[i] = dot;
    }
    for (int i = 1; i <= 3; ++i) {
        brushButtons[i] = button(formatted("Studio_Brush_%d.png", i), indexedName("brushButtons", i), 944,
                                 560 - 104 * float(i - 1));
        bandButtons[i] =
            button(formatted("Studio_Band_%d.png", i), indexedName("bandButtons", i), 840, 560 - 104 * float(i - 1));
    }

    wheelMark = button("Studio_Dot.png", "wheelMark", kWheelHead.x, kWheelHead.y, 1);
    wheelMark->setColor({120, 72, 44});
    // Replaces the full scale that button() has just set, leaving a small speck.
    wheelMark->setScale(0.16f * scaleX, 0.16f * scaleY);

    kilnSprite = button("Studio_Kiln.png", "kilnSprite", 512, 372, 20);
    kilnSprite->setVisible(false);
    shelfBoard = button("Studio_Shelf.png", "shelfBoard", 512, 652, 5);
    hintHand = button("HandHint.png", "hintHand", 0, 0, 30);
    hintHand->setVisible(false);
}

// Rebuilds the row of sprites from shelf_. Thumbnails are kept by index, which works because pots
// are only added at the end; reordering or removing entries of shelf_ would pair pots with the
// wrong pictures.
void StudioScreen::fillShelf() {
    for (Sprite* s : shelfPots) s->removeFromParent();
    shelfPots.clear();
    const int n = int(shelf_.size());
    if (!n) return;
    // Every pot made here, smaller as the shelf fills.
    const float span = 620, step = std::min(92.0f, span / float(n));
    // Up to six pots stand 92 apart at full size. From the seventh on they share 620 points: ten
    // pots stand 62 apart and are drawn at 62 / 92, about 0.67 of the size.
    const float fit = std::min(1.0f, step / 92.0f);
    studio::PotRenderer renderer;
    // Renders only pots without a thumbnail: the whole shelf at first, then just the new one after
    // each firing.
    for (size_t i = thumbnails_.size(); i < shelf_.size(); ++i) {
        const auto& pot = shelf_[i];
        studio::PotLook look = firedLook();
        look.clay = pot.clay;
        thumbnails_.push_back(
            Texture::fromImage(renderer.picture(pot.profile, &pot.paint, look, 0.4f, 168, 200), pot.file));
    }
    for (int i = 0; i < n; ++i) {
        auto sprite = Sprite::createWithTexture(thumbnails_[size_t(i)]);
        sprite->setName(indexedName("shelfPots", i + 1));
        sprite->setAnchorPoint({0.5f, 0});
        // Centres the row on x = 512. Three pots stand at 420, 512 and 604.
        const float x = 512 - (float(n) - 1) * step / 2 + float(i) * step;
        sprite->setPosition(x * scaleX, 664 * scaleY);
        // Thumbnails are asked for at 168 x 200 and shown at half that, so a pot 84 wide fits into
        // a step of 92.
        sprite->setScale(0.5f * fit * scaleX, 0.5f * fit * scaleY);
        addChild(sprite.get(), 6);
        shelfPots.push_back(sprite.get());
    }
}

// Sets the controls purely from step, the selections and the undo state, so it can be called at
// any time after buildLayout(). Hiding a control also disables it, as tapButtons() skips invisible
// ones.
void StudioScreen::showStep() {
    const bool painting = step == Step::Painting;
    paintButton->setVisible(step == Step::Throwing);
    fireButton->setVisible(painting);
    undoButton->setVisible(painting);
    newPotButton->setVisible(step == Step::Kept);
    colourRing->setVisible(painting);
    toolRing->setVisible(painting);
    for (int i = 1; i <= kColours; ++i) colourDots[i]->setVisible(painting);
    for (int i = 1; i <= 3; ++i) {
        brushButtons[i]->setVisible(painting);
        bandButtons[i]->setVisible(painting);
    }
    // With nothing to undo the button is dimmed, not hidden, so it still takes the touch.
    undoButton->setOpacity(potView->paint.canUndo() ? 255 : 150);
    colourRing->setPosition(colourDots[selectedColour]->getPosition());
    // A chosen band wins over the brush; the ring marks the tool the next touch will use.
    toolRing->setPosition(selectedBand ? bandButtons[selectedBand]->getPosition()
                                       : brushButtons[selectedBrush]->getPosition());
}

void StudioScreen::say(const char* line) {
    guide::say(line);
}

// Converts a layer point to the pot's own points, with the origin at its foot. At scale 2 the foot
// is at (1024, 336), so a touch at (1224, 736) becomes (100, 200). Shaping and painting both work
// in these units, whatever the screen size.
Vec2 StudioScreen::toPot(Vec2 p) const {
    const Vec2 o = potView->getPosition();
    return {(p.x - o.x) / scaleX, (p.y - o.y) / scaleY};
}

void StudioScreen::update(float dt) {
    const float turns = step == Step::Throwing ? kThrowTurnsPerSecond : kPaintTurnsPerSecond;
    // At 0.12 turns per second one round takes about 8.3 s, against 0.67 s while throwing. fmod
    // keeps the angle within one turn so that it does not lose precision over a long session. The
    // wheel stands still during firing.
    if (step != Step::Firing) potView->angle = std::fmod(potView->angle + kTwoPi * turns * dt, kTwoPi);
    // The speck rides the head's rim: in front of the pot's foot on the near
    // side, behind it on the far side.
    const float a = -potView->angle;
    // A circle of radius 158 seen at a tilt: y is flattened by kTiltSin.
    wheelMark->setPosition((kWheelHead.x + 158 * std::sin(a)) * scaleX,
                           (kWheelHead.y - 158 * studio::kTiltSin * std::cos(a)) * scaleY);
    // The pot has z 2, so 3 puts the speck in front of it and 1 behind.
    wheelMark->setLocalZOrder(std::cos(a) > 0 ? 3 : 1);
    // A finger held still on the turning pot paints a ring round it.
    if (paintFinger_ >= 0) paintAt(paintLast_);

    // Idle time grows only while nobody shapes or paints and the kiln is not at work. onBegan()
    // sets it back to 0.
    if (!hands_.busy() && paintFinger_ < 0 && step != Step::Firing) idle_ += dt;
    sinceHint_ += dt;
    // sinceHint_ starts at its limit, so the first hint needs only 8 idle seconds; later ones must
    // also be 15 s apart.
    if (idle_ >= kStuckSeconds && sinceHint_ >= kHintEverySeconds && !hintHand->isVisible()) showHint();
}

// Returns true when the touch is used up, and onBegan() then does not pass it on to the clay or
// the paint. Overlapping items are decided by the order of the tests.
bool StudioScreen::tapButtons(Vec2 p) {
    auto hit = [&](Sprite* s) { return s->isVisible() && s->getBoundingBox().containsPoint(p); };
    auto press = [](Sprite* s) {
        Audio::playEffect("blub.mp3");
        s->runAction(pressPulse());
    };
    if (hit(backButton)) {
        if (SceneChange::underWay()) return true;
        press(backButton);
        // The 0.3 s delay lets the press pulse be seen before the scene changes.
        SceneChange::schedule(this, 0.3f, [] { SceneChange::replace([] { return MainScreen::createScene(); }, 0.5f); });
        return true;
    }
    if (hit(paintButton)) {
        press(paintButton);
        startPainting();
        return true;
    }
    if (hit(fireButton)) {
        press(fireButton);
        startFiring();
        return true;
    }
    if (hit(newPotButton)) {
        press(newPotButton);
        newPot();
        return true;
    }
    if (hit(undoButton)) {
        // Sound and pulse come only when something was undone, but the touch is used up either
        // way, so it does not start a stroke.
        if (potView->paint.undo()) press(undoButton);
        showStep();
        return true;
    }
    for (Sprite* kept : shelfPots)
        if (kept->getBoundingBox().containsPoint(p)) {
            // A pot on the shelf hops when touched, proud of itself.
            if (kept->getNumberOfRunningActions() == 0) {
                Audio::playEffect("blub.mp3");
                kept->runAction(JumpBy::create(0.4f, {0, 0}, 18 * scaleY, 1));
            }
            // Also reached while the pot is still hopping: the touch is used up but no second hop
            // is stacked on the first.
            return true;
        }
    for (int i = 1; i <= kColours; ++i)
        if (hit(colourDots[i])) {
            press(colourDots[i]);
            selectedColour = i;
            showStep();
            return true;
        }
    for (int i = 1; i <= 3; ++i) {
        if (hit(brushButtons[i])) {
            press(brushButtons[i]);
            selectedBrush = i;
            // Choosing a brush switches bands off. Choosing a band leaves selectedBrush alone, and
            // choosing a colour keeps the current tool.
            selectedBand = 0;
            showStep();
            return true;
        }
        if (hit(bandButtons[i])) {
            press(bandButtons[i]);
            selectedBand = i;
            showStep();
            return true;
        }
    }
    return false;
}

void StudioScreen::onBegan(int finger, Vec2 p) {
    // These two come before the early returns, so a touch dismisses the hint even when it has no
    // other effect.
    idle_ = 0;
    stopHint();
    if (SceneChange::underWay() || step == Step::Firing) return;
    if (hands_.busy() || paintFinger_ >= 0) return;  // one finger at a time
    if (tapButtons(p)) return;
    if (step == Step::Throwing) {
        if (hands_.began(finger, toPot(p), potView->profile)) Audio::playEffect("Studio_Clay.mp3");
        return;
    }
    // In the Kept step only the buttons and the shelf respond.
    if (step != Step::Painting) return;
    float u, v;
    const bool onPot = studio::surfaceAt(potView->profile, toPot(p), potView->angle, u, v);
    if (selectedBand) {
        if (!onPot) return;
        // The undo copy must be taken before the band is drawn. A touch beside the pot has already
        // returned, so it adds no undo step.
        potView->paint.remember();
        // Turns points into rows of the paint picture: on a pot 200 high, 12 points are 0.06 of
        // kH.
        const float half = kBandHalf / potView->profile.height() * PotPaint::kH;
        potView->paint.band(bandOf(selectedBand), v, half, Level5::dotColours[selectedColour]);
        Audio::playEffect("blub.mp3");
        painted_ = true;
        showStep();
        return;
    }
    // A stroke may start beside the pot and run onto it; undo keeps what
    // was there when it first touched the pot.
    strokeKept_ = false;
    paintFinger_ = finger;
    paintLast_ = p;
    // Paints at once, so a short tap without any movement still leaves a dab.
    paintAt(p);
    showStep();
}

void StudioScreen::onMoved(int finger, Vec2 p) {
    if (hands_.busy()) {
        hands_.moved(finger, toPot(p), potView->profile);
        return;
    }
    if (finger != paintFinger_) return;
    // Dabs close enough together to make one line.
    const float gap = std::max(2.0f, kBrushRadius[selectedBrush] * 0.4f);
    const Vec2 d = p - paintLast_;
    // Brush 2 has a gap of 14 * 0.4 = 5.6 points, so a move of 60 points gives 10 dabs. At least
    // one step avoids a division by zero; the limit of 64 bounds the work of one long move, whose
    // dabs then lie further apart.
    const int steps = std::clamp(int(std::hypot(d.x / scaleX, d.y / scaleY) / gap), 1, 64);
    for (int i = 1; i <= steps; ++i) paintAt(paintLast_ + d * (float(i) / float(steps)));
    paintLast_ = p;
}

void StudioScreen::onEnded(int finger) {
    // Told about each lifted finger, before the test for the painting one, because shaping does
    // not use paintFinger_.
    hands_.ended(finger);
    if (finger != paintFinger_) return;
    paintFinger_ = -1;
    // Updates the undo button: a stroke that began beside the pot may have painted only after
    // onBegan() refreshed it.
    showStep();
}

// Puts one dab where the point meets the turning pot and ignores points beside it. onBegan(),
// onMoved() and update() all paint through here, so the undo copy is taken once per stroke, just
// before its first dab.
void StudioScreen::paintAt(Vec2 p) {
    float u, v;
    const auto& pot = potView->profile;
    if (!studio::surfaceAt(pot, toPot(p), potView->angle, u, v)) return;
    if (!strokeKept_) {
        potView->paint.remember();
        strokeKept_ = true;
    }
    const float rp = kBrushRadius[selectedBrush];
    // The floor of 10 keeps a very narrow neck from stretching the dab too far round the pot, and
    // keeps the divisor below above zero.
    const float r = std::max(10.0f, pot.radiusAt(v * pot.height()));
    // Converts the brush radius to paint pixels separately for each direction, so the dab looks
    // round on the pot. With radius 14, a pot radius of 50 and a height of 200, it is about 0.045
    // of kW and 0.07 of kH.
    potView->paint.dab(u, v, rp / (kTwoPi * r) * PotPaint::kW, rp / pot.height() * PotPaint::kH,
                       Level5::dotColours[selectedColour]);
    painted_ = true;
}

void StudioScreen::startPainting() {
    if (step != Step::Throwing) return;
    // Drops any hold on the clay, so a finger still down does not go on shaping during painting.
    hands_ = {};
    step = Step::Painting;
    potView->look = paintLook();
    logDebug("studio: painting, height %.0f", potView->profile.height());
    showStep();
    say("Studio_Paint.mp3");
}

void StudioScreen::startFiring() {
    if (step != Step::Painting) return;
    step = Step::Firing;
    // Ends a stroke in progress; otherwise update() would keep painting under the kiln.
    paintFinger_ = -1;
    showStep();
    Audio::playEffect("Studio_Kiln.mp3");
    say("Studio_Fire.mp3");
    // The kiln closes over the pot, glows, and opens on a fired pot.
    kilnSprite->setVisible(true);
    kilnSprite->setScale(0);
    kilnSprite->setOpacity(255);
    // The kiln grows for 0.35 s and pulses three times for 0.6 s each, so the pot is swapped at
    // about 2.15 s, while it is covered. The step is already Kept when the kiln shrinks away.
    kilnSprite->runAction(Sequence::create(
        EaseBackOut::create(ScaleTo::create(0.35f, scaleX, scaleY)),
        Repeat::create(Sequence::create(ScaleTo::create(0.3f, scaleX * 1.04f, scaleY * 1.04f),
                                        ScaleTo::create(0.3f, scaleX, scaleY)),
                       3),
        CallFunc::create([this] {
            potView->paint.deepen();
            potView->look = firedLook();
            keepFiredPot();
        }),
        ScaleTo::create(0.3f, 0.0f), Hide::create()));
}

// Must run after the fired look is set, since the clay colour is copied from it. The album photo
// and the shelf file are saved independently; one can fail and the other still be kept.
void StudioScreen::keepFiredPot() {
    studio::KeptPot pot;
    pot.profile = potView->profile;
    pot.paint = potView->paint;
    pot.clay = potView->look.clay;
    const std::string writable = FileSystem::get().getWritablePath();
    const std::vector<uint8_t> png = encodePng(photoOf(pot), PngAlpha::Drop);
    // Album warns itself when the photo cannot be kept.
    const auto photo = Album::keepBytes(png.data(), png.size());
    if (auto file = studio::keepPot(writable, pot)) {
        logDebug("studio: kept %s%s, photo %s%s", studio::kShelfFolder, file->c_str(), photo ? Album::kFolder : "",
                 photo ? photo->c_str() : "none");
        pot.file = *file;
        // pot is moved from here and must not be used afterwards. fillShelf() has to follow before
        // shelfPots.back() is the new pot.
        shelf_.push_back(std::move(pot));
        fillShelf();
        Sprite* newest = shelfPots.back();
        // Remembers the size fillShelf() chose, which depends on the number of pots, so the pop-in
        // ends at the right scale.
        const float sx = newest->getScaleX(), sy = newest->getScaleY();
        newest->setScale(0);
        newest->runAction(EaseBackOut::create(ScaleTo::create(0.5f, sx, sy)));
        if (auto stars = ParticleSystem::create("fireworksParticles.plist")) {
            stars->setDuration(0.5f);
            stars->setPosition(newest->getPosition());
            addChild(stars.get(), 40);
        }
    } else {
        logWarning("studio: the pot could not be kept");
    }
    // Reached even when saving failed, so the child is not left in the Firing step without
    // buttons.
    step = Step::Kept;
    showStep();
    say("Studio_Shelf.mp3");
}

// Resets the pot, the hands and painted_, which steers the painting hint. The chosen colour, brush
// and band stay as they were.
void StudioScreen::newPot() {
    step = Step::Throwing;
    potView->profile = studio::PotProfile::lump();
    potView->paint = PotPaint();
    potView->look = wetLook();
    painted_ = false;
    hands_ = {};
    showStep();
    say("Studio_Throw.mp3");
}

void StudioScreen::showHint() {
    sinceHint_ = 0;
    // Show the next thing to do: pull the clay up, paint, or fire.
    const Vec2 o = potView->getPosition();
    const auto& pot = potView->profile;
    Vec2 from, to;
    if (step == Step::Throwing) {
        // The hand moves beside the wall, 10 points out from the radius at 30% of the height. For
        // a pot 100 high it rises from 20 to 130, past the rim.
        const float r = pot.radiusAt(pot.height() * 0.3f) + 10;
        from = o + Vec2(r * scaleX, pot.height() * 0.2f * scaleY);
        to = o + Vec2(r * scaleX, (pot.height() * 0.9f + 40) * scaleY);
    } else if (step == Step::Painting && !painted_) {
        from = colourDots[selectedColour]->getPosition();
        to = o + Vec2(0, pot.height() * 0.5f * scaleY);
    } else if (step == Step::Painting) {
        // With equal ends the hand stays in place and only its scale changes, which reads as a
        // tap.
        from = to = fireButton->getPosition();
    } else if (step == Step::Kept) {
        from = to = newPotButton->getPosition();
    } else {
        return;
    }
    hintHand->stopAllActions();
    hintHand->setPosition(from);
    hintHand->setVisible(true);
    hintHand->setOpacity(255);
    // One round lasts 2.1 s; Place puts the hand back at the start each time. It repeats until
    // stopHint().
    hintHand->runAction(RepeatForever::create(Sequence::create(
        Place::create(from), ScaleTo::create(0.2f, scaleX * 0.9f, scaleY * 0.9f), MoveTo::create(1.2f, to),
        ScaleTo::create(0.2f, scaleX, scaleY), DelayTime::create(0.5f))));
}

void StudioScreen::stopHint() {
    if (!hintHand->isVisible()) return;
    hintHand->stopAllActions();
    hintHand->setVisible(false);
}
