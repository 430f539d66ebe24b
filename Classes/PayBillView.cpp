/*
 * Lets the child pay for a pot by dragging money into a cash drawer. buildContent copies
 * SellingPotPrice into amountDue and getNotes splits it into a number of pieces per kind; pay then
 * lowers both together, and completePayment runs when nothing is due. One sprite serves for each
 * drag: it takes on the picture of the chosen kind and is parked off screen afterwards. Arrays
 * count kinds from 0, while selectedMoney and the picture names count from 1.
 */
#include "PayBillView.h"

#include <iterator>

#include "GameState.h"
#include "Hint.h"
#include "HostActivity.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "layout/Level9Layout.h"
#include "scene/ParticleSystem.h"

using namespace stage;
namespace place = layout::paybill;

namespace {
LevelFrame frameOfPayBillView() {
    LevelFrame f;
    f.position = 7;
    f.cacheInterstitial = LevelFrame::CacheAds::AtOnce;
    f.back = LevelFrame::BackForm::B;
    f.guard = LevelFrame::PanelGuard::None;
    return f;
}

// The loops below index these tables up to kKinds or kCoins without a check, so a new kind needs
// an entry in each or the build stops here.
static_assert(std::size(place::money) == PayBillView::kKinds && std::size(place::slots) == PayBillView::kKinds &&
              std::size(place::coinPick) == PayBillView::kCoins && std::size(place::drop) == PayBillView::kKinds);

// Where the dragged copy waits while nothing is dragged.
const Vec2 kOffScreen = layout::vec(layout::kNowhere);

Rect rectOf(const place::R& r) { return Rect(float(r.x), float(r.y), float(r.w), float(r.h)); }
std::string moneyImage(int kind) { return scenekit::formatted("paycash_money_%d.png", kind); }
}  // namespace

PayBillView::PayBillView() : LevelScene(frameOfPayBillView()) {}

// Relies on kValues rising with the index; a rest below the lowest value would not appear in the
// counts. If the values were 1, 5 and 10, an amount of 17 would give one 10, one 5 and two 1s.
// Zero or less gives all zeros.
std::array<int, PayBillView::kKinds> PayBillView::splitIntoMoney(int amount) {
    std::array<int, kKinds> counts{};
    // Largest piece first, as a shopkeeper counts change.
    for (int k = kKinds - 1; k >= 0; --k) {
        if (amount <= 0) break;
        counts[k] = amount / kValues[k];
        amount -= counts[k] * kValues[k];
    }
    return counts;
}

bool PayBillView::buildContent() {
    moneyHint = addHint("moneyHint");
    for (int k = 0; k < kKinds; ++k) {
        moneyPositions[k] = scaled(place::money[k]);
        slotPositions[k] = scaled(place::slots[k]);
        drawerDropAreas[k] = rectOf(place::drop[k]);
    }
    for (int k = 0; k < kCoins; ++k) coinPickAreas[k] = rectOf(place::coinPick[k]);
    amountDue = SellingPotPrice;

    backgroundSprite = scenekit::addSprite(this, "PotSelling_Pay_Bg.png", "backgroundSprite", scaled(layout::kCentre));
    backgroundSprite->setScale(scaleX, scaleY);
    // This order is needed: CreateCashPay uses the positions and amountDue set above, getNotes
    // hides some of its sprites, and showFirstHint reads the counts from getNotes.
    CreateCashPay();
    getNotes();
    showFirstHint();
    Audio::playEffect("selectoption.mp3");
    return true;
}

void PayBillView::CreateCashPay() {
    auto add = [this](Node* parent, const std::string& image, const std::string& name, Vec2 pos) {
        Sprite* s = scenekit::addSprite(parent, image, name, pos);
        s->setScale(scaleX, scaleY);
        return s;
    };
    cashBoardSprite = add(this, "Cash_Bg.png", "cashBoardSprite", layout::vec(layout::kCentre));

    cashDrawerSprite = add(cashBoardSprite, "CashDrawer.png", "cashDrawerSprite", scaled(place::drawerStart));
    // The drawer is in place after 1.5 seconds. Its slots are child nodes, so they ride in with
    // it.
    cashDrawerSprite->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(1, scaled(place::drawer))));
    // Added after the drawer, so the counter covers the drawer's back.
    cashTableSprite = add(cashBoardSprite, "CashTable.png", "cashTableSprite", scaled(place::table));
    draggedMoneySprite = add(cashBoardSprite, moneyImage(1), "draggedMoneySprite", kOffScreen);

    for (int k = 0; k < kKinds; ++k) {
        moneySprites[k] =
            add(cashBoardSprite, moneyImage(k + 1), scenekit::indexedName("moneySprites", k + 1), moneyPositions[k]);
        Sprite* slot =
            add(cashDrawerSprite, moneyImage(k + 1), scenekit::indexedName("drawerSlotSprites", k + 1), slotPositions[k]);
        slot->setScale(float(place::slotScale) * scaleX, float(place::slotScale) * scaleY);
        // A dim slot has received nothing yet; pay raises it to 255 with the first piece of its
        // kind.
        slot->setOpacity(100);
        drawerSlotSprites[k] = slot;
    }

    auto label = Label::createWithTTF(scenekit::formatted("%d$", amountDue), "TT0144M_.TTF", 30);
    label->setName("amountDueLabel");
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(scaled(place::amountLabel));
    cashBoardSprite->addChild(label.get());
    amountDueLabel = label.get();
}

void PayBillView::getNotes() {
    const auto counts = splitIntoMoney(amountDue);
    for (int k = 0; k < kKinds; ++k) {
        moneyCounts[k] = counts[k];
        // Kinds not owed vanish at scale 0, pile and slot alike. Their count of 0 also makes
        // onTouchEnded send such a piece back.
        if (counts[k] > 0) continue;
        moneySprites[k]->setScale(0);
        drawerSlotSprites[k]->setScale(0);
    }
}

void PayBillView::showFirstHint() {
    // Points at the lowest kind owed and stops there; with nothing owed there is no hint. The
    // condition captures k by value, as it may be called after this loop has ended.
    for (int k = 0; k < kKinds; ++k) {
        if (moneyCounts[k] == 0) continue;
        const Vec2 from = k < kCoins ? coinPickAreas[k].center() : moneyPositions[k];
        // Not for a piece the child has taken up in the meantime.
        moneyHint->OneWayHint(0.3f, from, drawerDropAreas[k].center(),
                              [this, k] { return moneyCounts[k] > 0 && !(moneyDragging && selectedMoney == k + 1); });
        return;
    }
}

void PayBillView::showFullAds() { HostActivity::showInterstitial(); }

// Touch points are in layer coordinates, but the money sprites are children of the scaled board,
// so the point goes through world space into the board's own.
Vec2 PayBillView::onBoard(Vec2 layerPoint) const {
    return cashBoardSprite->convertToNodeSpace(convertToWorldSpace(layerPoint));
}

void PayBillView::onTouchBegan(Vec2 p) {
    for (int k = 0; k < kKinds; ++k) {
        // A coin's area reacts whether or not the coin is shown.
        const bool hit = k < kCoins ? coinPickAreas[k].containsPoint(p)
                                    : moneySprites[k]->getBoundingBox().containsPoint(onBoard(p));
        if (!hit) continue;
        Audio::playEffect("tool_pick_up.mp3");
        Audio::playEffect("pop_13.mp3");
        selectedMoney = k + 1;
        // Taken up again while a missed drop still flies home: the flight
        // ends here, or it would carry the piece away from under the finger.
        draggedMoneySprite->stopAllActions();
        draggedMoneySprite->setPosition(kOffScreen);
        // Tells a tap from a carry: onTouchMoved sets it, and onTouchEnded puts the piece away
        // unpaid if it is still false.
        moneyMoved = false;
        draggedMoneySprite->setRotation(0);
        draggedMoneySprite->setLocalZOrder(50);
        draggedMoneySprite->setTexture(moneyImage(selectedMoney));
        moneyDragging = true;
        return;
    }
}

void PayBillView::onTouchMoved(Vec2 p) {
    // Held above the finger, so the child sees what is carried.
    if (!moneyDragging) return;
    draggedMoneySprite->setPosition(onBoard(p) + Vec2(0, float(place::dragLift)));
    moneyMoved = true;
}

void PayBillView::onTouchEnded(Vec2 p) {
    logDebug("Pos_Money[%d]=(Vec2(POSX*%2.0f,POSY*%2.0f));", touchEndCount, p.x, p.y);
    if (!moneyDragging) return;
    const int k = selectedMoney - 1;
    // A piece counts only where the finger lets it go after carrying it:
    // a plain tap on the pile pays nothing.
    if (!moneyMoved) {
        moneyDragging = false;
        draggedMoneySprite->setPosition(kOffScreen);
        return;
    }
    // Touching the area is enough, the piece need not lie inside it. The area belongs to the
    // carried kind, so another kind's slot does not count.
    if (!draggedMoneySprite->getBoundingBox().intersectsRect(drawerDropAreas[k])) {
        Audio::playEffect("put.mp3");
        returnDraggedMoney();
        return;
    }
    moneyHint->HideHandHint();
    Audio::playEffect("put.mp3");
    if (moneyCounts[k] == 0) {
        returnDraggedMoney();  // not owed
        return;
    }
    pay(k);
}

// Ends the drag at once, so a new piece can be taken up during the half-second flight.
// selectedMoney must still name the old piece here, since it gives the flight its goal.
void PayBillView::returnDraggedMoney() {
    moneyDragging = false;
    draggedMoneySprite->runAction(
        Sequence::create(MoveTo::create(0.5f, moneyPositions[selectedMoney - 1]), Place::create(kOffScreen)));
}

// Expects moneyCounts[k] to be above 0, which onTouchEnded checks first. With 17 due, paying a 10
// leaves 7 on the label.
void PayBillView::pay(int k) {
    drawerSlotSprites[k]->setOpacity(255);
    draggedMoneySprite->setPosition(kOffScreen);
    moneyDragging = false;
    --moneyCounts[k];
    amountDue -= kValues[k];
    amountDueLabel->setString(scenekit::formatted("%d$", amountDue));
    if (amountDue == 0) completePayment();
}

void PayBillView::completePayment() {
    paymentComplete = true;
    amountDueLabel->setString("$0");
    growNextButton(2.1f);
    Audio::playEffect("paymentSuccessfull.mp3");
    if (auto burst = ParticleSystem::create("success (7).plist")) {
        burst->setName("paymentParticle");
        burst->setPosition(layout::vec(layout::kCentre));
        burst->setDuration(0.5f);
        addChild(burst.get());
    }
    // The burst emits for 0.5 seconds, so it has stopped producing stars when the interstitial is
    // asked for at 0.6.
    scheduleOnce([this](float) { showFullAds(); }, 0.6f, "showFullAds");
    // Keeps a piece taken up after the payment out of sight.
    draggedMoneySprite->setScale(0);
}
