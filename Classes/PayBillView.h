// Position 7, last scene: the cash payment. The drawer slides out under the
// counter; the coins and notes that the price splits into lie on the
// counter, and the child drags each piece into its own compartment until
// nothing is left to pay. Then a chime, a burst, the pulsing next button and
// the host's interstitial.
#pragma once

#include <array>

#include "LevelScene.h"
#include "layout/Level9Layout.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

class Hint;

class PayBillView : public LevelScene {
public:
    PayBillView();
    static stage::Ref<stage::Scene> createScene() { return makeScene<PayBillView>(); }
    const char* className() const override { return "PayBillView"; }

    // Six kinds of money, k = 1 to 6: coins 1, 5, 10, notes 50, 100, 500.
    static constexpr int kKinds = 6, kCoins = 3;
    static constexpr const int (&kValues)[kKinds] = layout::paybill::values;
    // The greedy split of an amount into pieces of each kind (element k - 1).
    static std::array<int, kKinds> splitIntoMoney(int amount);

    // Builds the board, drawer, table, money, compartments and the label.
    void CreateCashPay();
    // Splits amountDue into moneyCounts and hides the kinds not needed.
    void getNotes();
    void showFullAds();

    Hint* moneyHint = nullptr;
    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* cashBoardSprite = nullptr;
    stage::Sprite* cashTableSprite = nullptr;
    stage::Sprite* cashDrawerSprite = nullptr;
    // Element k - 1 holds kind k ("moneySprites[k]").
    stage::Sprite* moneySprites[kKinds] = {};
    stage::Sprite* drawerSlotSprites[kKinds] = {};
    stage::Sprite* draggedMoneySprite = nullptr;
    // Cash board's space.
    stage::Vec2 moneyPositions[kKinds];
    // Drawer's space.
    stage::Vec2 slotPositions[kKinds];
    // Layer space.
    stage::Rect coinPickAreas[kCoins];
    // Cash board's space, against the dragged copy's box.
    stage::Rect drawerDropAreas[kKinds];
    int moneyCounts[kKinds] = {};
    int amountDue = 0;
    stage::Label* amountDueLabel = nullptr;
    int selectedMoney = 0;  // 1 to 6
    bool moneyDragging = false;
    bool moneyMoved = false;  // the piece taken up has been carried
    bool paymentComplete = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;

private:
    void showFirstHint();
    void returnDraggedMoney();
    void pay(int kind);
    void completePayment();
    stage::Vec2 onBoard(stage::Vec2 layerPoint) const;
};
