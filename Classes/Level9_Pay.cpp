/*
 * Shows the packed pot with its price beside a billing machine whose keypad the child uses to
 * enter that price. The pot and price come from whichSellingPot and SellingPotPrice, which the pot
 * shop sets before this scene is created. A tap on the machine calls openKeypad, and later taps go
 * through pressKey to typing, total, pay or clear. Opacity serves as the on/off switch for the
 * machine and the keys, while typedAmount and the text of amountLabel hold the entry and must be
 * changed together.
 */
#include "Level9_Pay.h"

#include <iterator>


#include "GameState.h"
#include "Hint.h"
#include "PayBillView.h"
#include "SceneChange.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "layout/Level9Layout.h"

using namespace stage;
namespace place = layout::level9pay;

namespace {
// hasPanel keeps its default of true, so unlike the pot shop this scene has the settings panel.
// With guard None, the panel's pop-ups do not hold back touches here.
LevelFrame frameOfLevel9_Pay() {
    LevelFrame f;
    f.position = 7;
    f.stopsEffects = false;
    f.cacheInterstitial = LevelFrame::CacheAds::None;
    f.back = LevelFrame::BackForm::B;
    f.guard = LevelFrame::PanelGuard::None;
    return f;
}

// The keys in order: 1 to 9, 0, total, pay, clear.
static_assert(std::size(place::keys) == Level9_Pay::kKeys);
constexpr float kSlide = place::slide;

// Where the key highlights wait until the keypad is in place.
const Vec2 kOffScreen = layout::vec(layout::kNowhere);

// Has no dollar sign, because it is compared with the typed digits: a price of 13 gives "13".
std::string priceText() { return scenekit::formatted("%d", SellingPotPrice); }
}  // namespace

Level9_Pay::Level9_Pay() : LevelScene(frameOfLevel9_Pay()) {}

bool Level9_Pay::buildContent() {
    roundHint = addHint("roundHint");

    auto add = [this](Node* parent, const std::string& image, const std::string& name, Vec2 pos, int z) {
        Sprite* s = scenekit::addSprite(parent, image, name, pos, z);
        s->setScale(scaleX, scaleY);
        return s;
    };
    // The returned pointer stays valid because the parent holds the label after the local Ref is
    // gone.
    auto label = [](Node* parent, const std::string& text, const char* font, float size, const char* name) {
        auto l = Label::createWithTTF(text, font, size);
        l->setName(name);
        l->setAlignment(TextHAlign::Left, TextVAlign::Top);
        l->setTextColor({0, 0, 0, 255});
        parent->addChild(l.get());
        return l.get();
    };

    backgroundSprite = add(this, "PotSelling_Pay_Bg.png", "backgroundSprite", scaled(layout::kCentre), 0);

    // Starts kSlide to the left of its place, while the machine and keypad start the same distance
    // to the right.
    packedBoxSprite = add(this, scenekit::formatted("SellingPayPot_box_%d.png", whichSellingPot), "packedBoxSprite",
                          {float(place::packedBox.x) * scaleX - kSlide, float(place::packedBox.y) * scaleY}, 0);
    packedBoxSprite->runAction(
        Sequence::create(DelayTime::create(0.5f), EaseBackOut::create(MoveTo::create(1, scaled(place::packedBox)))));
    const Size box = packedBoxSprite->getContentSize();
    // Measured from the far corner of the box picture, so the tag keeps its offset from that
    // corner whatever size the chosen pot's picture has.
    packedTagSprite = add(packedBoxSprite, "PotterySelling_Tag.png", "packedTagSprite",
                          {box.width + float(place::tagFromCorner.x), box.height + float(place::tagFromCorner.y)}, 2);
    packedPriceLabel = label(packedTagSprite, scenekit::formatted("$%d", SellingPotPrice), "TT0144M_.TTF", 18,
                             "packedPriceLabel");
    packedPriceLabel->setRotation(layout::level9::tagTextTurn);
    const Size tag = packedTagSprite->getContentSize();
    packedPriceLabel->setPosition(tag.width / 2 + float(layout::level9::tagTextShift), tag.height / 2);

    billingMachineSprite = add(this, "PotSelling_Pay_Option2.png", "billingMachineSprite",
                               {float(place::machine.x) * scaleX + kSlide, float(place::machine.y) * scaleY}, 0);
    // One step below opaque looks the same but keeps the machine from reacting. The FadeIn at the
    // end of its entrance brings it to 255, about 2 seconds after creation.
    billingMachineSprite->setOpacity(kDisabled);
    amountLabel = label(billingMachineSprite, "0", "digital-7.ttf", 30, "amountLabel");
    // Anchored at the right edge, so the number grows to the left as digits are added.
    amountLabel->setAnchorPoint({1, 0.5f});
    amountLabel->setPosition(scaled(place::displayAnchor));

    keypadSprite = add(this, "PotSelling_Pay_Opt2_Keypad.png", "keypadSprite", {float(place::keypadStart.x) * scaleX + kSlide, float(place::keypadStart.y) * scaleY}, 0);

    for (int i = 0; i < kKeys; ++i) {
        keyPositions[i] = scaled(place::keys[i]);
        keyHighlights[i] = add(this, "PotSelling_Pay_Opt2_KeypadClick.png", scenekit::indexedName("keyHighlights", i + 1),
                               kOffScreen, 2);
        keyHighlights[i]->setVisible(false);
    }
    // Pay stays off until total() has accepted the amount.
    keyHighlights[kPayKey - 1]->setOpacity(kDisabled);

    // The machine slides in, the ring shows where to tap, and it becomes
    // tappable once fully opaque.
    billingMachineSprite->runAction(Sequence::create(
        DelayTime::create(0.5f), EaseBackOut::create(MoveTo::create(1, scaled(place::machine))),
        CallFunc::create([this] { roundHint->ShowRoundHint(0.5f, billingMachineSprite->getPosition()); }),
        FadeIn::create(0.5f)));
    return true;
}

// After openKeypad the machine is at kDisabled, so touches on it fall through to the keys. The
// first enabled key that contains the point takes the touch, so one touch presses at most one key.
void Level9_Pay::onTouchBegan(Vec2 p) {
    if (billingMachineSprite->getBoundingBox().containsPoint(p) && billingMachineSprite->getOpacity() == kEnabled) {
        openKeypad();
        return;
    }
    // The test looks at box and opacity, not visibility, which is why hidden highlights work as
    // hit areas.
    for (int i = 0; i < kKeys; ++i) {
        Sprite* key = keyHighlights[i];
        if (key->getBoundingBox().containsPoint(p) && key->getOpacity() == kEnabled) {
            pressKey(i + 1);
            return;
        }
    }
}

void Level9_Pay::openKeypad() {
    roundHint->HideRoundHint();
    // Keeps a second tap from starting the keypad's entrance again.
    billingMachineSprite->setOpacity(kDisabled);
    billingMachineSprite->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.1f, 1.0f)));
    // The wait and the slide take 0.4 + 1 = 1.4 seconds, the same delay the keys get below. Change
    // these times together, or the keys will react before or after the keypad is in place.
    keypadSprite->runAction(Sequence::create(DelayTime::create(0.4f),
                                             EaseBackOut::create(MoveTo::create(1, scaled(place::keypad))),
                                             CallFunc::create([] { Audio::playEffect("presstotalbutton.mp3"); })));
    // The keys' hit areas arrive with the keypad, still hidden.
    for (int i = 0; i < kKeys; ++i)
        keyHighlights[i]->runAction(Sequence::create(DelayTime::create(1.4f), Place::create(keyPositions[i])));
}

// key runs from 1 to kKeys, so key 10 types 0 and its highlight is element 9.
void Level9_Pay::pressKey(int key) {
    Audio::playEffect("press.mp3");
    keyHighlights[key - 1]->runAction(Sequence::create(Show::create(), DelayTime::create(0.2f), Hide::create()));
    if (key <= kZeroKey)
        typeDigit(key == kZeroKey ? 0 : key);
    else if (key == kTotalKey)
        total();
    else if (key == kPayKey) {
        logDebug("Pay Rupees");
        roundHint->HideRoundHint();
        SceneChange::replace([] { return PayBillView::createScene(); }, 0.5f);
    } else if (key == kClearKey) {
        roundHint->HideRoundHint();
        clear();
    }
}

// Compares exact text, so it is true only while plain digits are shown. Once total() has put " = "
// in front, it is false.
bool Level9_Pay::displayShowsPrice() const { return amountLabel->getString() == priceText(); }

// For a price of 13, pressing 1 replaces the "0" and pressing 3 makes "13", which matches and
// moves the ring to the total key. An eleventh digit returns before anything changes.
void Level9_Pay::typeDigit(int digit) {
    // A full display still clicks and flashes, but takes no more digits.
    if (amountLabel->getString().size() >= kMaxDigits) return;
    // A first 0 leaves the display at "0": no leading zeros.
    if (amountLabel->getString() == "0")
        typedAmount = std::to_string(digit);
    else
        typedAmount += std::to_string(digit);
    showAmount(typedAmount);
    if (displayShowsPrice()) roundHint->ShowRoundHint(0.5f, keyPositions[kTotalKey - 1]);
}

void Level9_Pay::total() {
    roundHint->HideRoundHint();
    // Cuts off the key click and any spoken prompt still playing, so that the next message is
    // heard alone.
    Audio::get().stopAllEffects();
    if (!displayShowsPrice()) {
        Audio::playEffect("invalidamount.mp3");
        clear();
        return;
    }
    Audio::playEffect("presspaybutton.mp3");
    // Only the pay key stays enabled.
    for (Sprite* key : keyHighlights) key->setOpacity(kDisabled);
    // Must follow the loop, which switches off the pay key too. With the digits and clear
    // disabled, the accepted amount can no longer change.
    keyHighlights[kPayKey - 1]->setOpacity(kEnabled);
    roundHint->ShowRoundHint(0.5f, keyPositions[kPayKey - 1]);
    showAmount(" = " + typedAmount);
}

// Every change of the display goes through here, so the squeeze is worked out afresh for each
// text.
void Level9_Pay::showAmount(const std::string& text) {
    amountLabel->setString(text);
    // Ten digits are wider than the display: they close up rather than run
    // over its left bezel.
    const float room = (kDisplayRight - kDisplayLeft) * scaleX;
    // The content size leaves out the label's own scale, so an earlier squeeze does not distort
    // the measure. With scaleX at 1 the room is 230 - 22 = 208, and a text 260 wide is scaled to
    // 0.8.
    const float width = amountLabel->getContentSize().width;
    amountLabel->setScaleX(width > room ? room / width : 1.0f);
}

// The display must read exactly "0", since that is how typeDigit knows to start a new number.
void Level9_Pay::clear() {
    showAmount("0");
    typedAmount.clear();
}

// Releasing a finger does nothing but log, because the machine and keys act on touch down.
void Level9_Pay::onTouchEnded(Vec2 p) {
    logDebug("Pos_MachingKey[%d]=(Vec2(POSX*%2.0f,POSY*%2.0f));", touchEndCount, p.x, p.y);
}
