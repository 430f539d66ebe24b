// Position 7, second scene: the billing keypad. The packed pot slides in
// with its price tag, then the billing machine; a tap on the machine brings
// the keypad, the child types the price and presses total. A correct total
// leaves only the pay key enabled, which leads to the cash payment; a wrong
// one is refused and cleared.
#pragma once

#include <string>

#include "LevelScene.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

class Hint;

class Level9_Pay : public LevelScene {
public:
    Level9_Pay();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level9_Pay>(); }
    const char* className() const override { return "Level9_Pay"; }

    static constexpr int kKeys = 13;
    // Keys 1 to 9 and 10 (digit 0) type; then the three commands.
    static constexpr int kZeroKey = 10, kTotalKey = 11, kPayKey = 12, kClearKey = 13;
    // The display holds at most this many characters while typing.
    static constexpr size_t kMaxDigits = 10;
    // The display's window in the machine's space: its inner left edge with
    // a little margin, and the digits' right-hand anchor.
    static constexpr float kDisplayLeft = 22, kDisplayRight = 230;
    // The machine and the keys react only at exactly this opacity.
    static constexpr uint8_t kEnabled = 255;
    static constexpr uint8_t kDisabled = 254;

    Hint* roundHint = nullptr;
    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* packedBoxSprite = nullptr;
    stage::Sprite* packedTagSprite = nullptr;
    stage::Label* packedPriceLabel = nullptr;
    stage::Sprite* billingMachineSprite = nullptr;
    stage::Label* amountLabel = nullptr;
    stage::Sprite* keypadSprite = nullptr;
    // Element i - 1 is key i's highlight and hit area ("keyHighlights[i]").
    stage::Sprite* keyHighlights[kKeys] = {};
    stage::Vec2 keyPositions[kKeys];
    std::string typedAmount;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;

private:
    void openKeypad();
    void pressKey(int key);
    void typeDigit(int digit);
    void total();
    void clear();
    void showAmount(const std::string& text);
    bool displayShowsPrice() const;
};
