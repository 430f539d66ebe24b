/*
 * Builds a shelf of twelve priced pots and, over it, a popup that starts at scale 0. A tap on a
 * pot stores its number and price in whichSellingPot and SellingPotPrice and grows the popup,
 * after which touches go to the popup's pot instead of the shelf. Dropping that pot on the box
 * runs the packing sequence, which ends by changing to the Level9_Pay scene. The popup's scale,
 * sellPot's opacity and potDragging together tell which step the scene is in, so a change to any
 * of them also changes what touches do.
 */
#include "Level9.h"


#include "GameState.h"
#include "Level9_Pay.h"
#include "SceneChange.h"
#include "GuideVoice.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "core/Log.h"
#include "layout/Level9Layout.h"

using namespace stage;
namespace place = layout::level9;

namespace {
LevelFrame frameOfLevel9() {
    LevelFrame f;
    f.position = 7;
    f.guideLine = "Level9Audio.mp3";
    f.stopsEffects = false;
    f.hasPanel = false;
    f.back = LevelFrame::BackForm::B;
    f.guard = LevelFrame::PanelGuard::None;
    return f;
}

// buildContent indexes the layout's pot and tag tables up to kPots, so the two counts must agree.
static_assert(place::kPots == Level9::kPots);

const Vec2 kSellPotHome = layout::vec(place::sellPot);
}  // namespace

Level9::Level9() : LevelScene(frameOfLevel9()) {}

bool Level9::buildContent() {
    auto add = [this](Node* parent, const std::string& image, const std::string& name, Vec2 pos, int z) {
        Sprite* s = scenekit::addSprite(parent, image, name, pos, z);
        s->setScale(scaleX, scaleY);
        return s;
    };

    backgroundSprite = add(this, "PotterySelling_Bg.png", "backgroundSprite", scaled(layout::kCentre), 0);
    titleSprite = add(this, "PotterySelling_Title.png", "titleSprite", scaled(place::title), 0);

    // Arrays count from 0, pictures and node names from 1: i = 0 builds pot 1 at $13.
    for (int i = 0; i < kPots; ++i) {
        const int n = i + 1;
        potPositions[i] = scaled(place::pots[i]);
        tagPositions[i] = scaled(place::tags[i]);
        potSprites[i] = add(this, scenekit::formatted("PotterySelling_Pot_%d.png", n),
                            scenekit::indexedName("potSprites", n), potPositions[i], 0);
        // The tag is a child of its pot, so it shrinks and grows with the pot when choosePot
        // pulses it.
        potTags[i] = add(potSprites[i], "PotterySelling_Tag.png", scenekit::indexedName("potTags", n), tagPositions[i], 2);

        auto label = Label::createWithTTF(scenekit::formatted("$%d", potPrices[i]), "TT0144M_.TTF", 17);
        label->setName(scenekit::indexedName("potPriceLabels", n));
        label->setAlignment(TextHAlign::Left, TextVAlign::Top);
        label->setTextColor({0, 0, 0, 255});
        label->setRotation(place::tagTextTurn);
        const Size tag = potTags[i]->getContentSize();
        label->setPosition(tag.width / 2 + float(place::tagTextShift), tag.height / 2);
        potTags[i]->addChild(label.get(), 0);
        potPriceLabels[i] = label.get();
    }

    auto popup = Layer::create();
    popup->setName("sellPopup");
    // Scale 0 both hides the popup and makes popupOpen() false until choosePot grows it.
    popup->setScale(0);
    addChild(popup.get(), 100);
    sellPopup = popup.get();

    sellPopupBg = scenekit::addSprite(sellPopup, "PotterySelling_PopBg.png", "sellPopupBg", layout::vec(layout::kCentre), 0);
    sellPopupBg->setScale(float(place::popBgScale) * scaleX, float(place::popBgScale) * scaleY);
    sellPot = add(sellPopup, "PotterySelling_Pot_1.png", "sellPot", kSellPotHome, 0);
    boxBackSprite = add(sellPopup, "SellingPot_box_1.png", "boxBackSprite", layout::vec(place::box), 5);
    boxFrontSprite = add(sellPopup, "SellingPot_box_2.png", "boxFrontSprite", layout::vec(place::box), 5);
    // The box's front, drawn over the pot once it is inside.
    boxFrontSprite->setTexture("SellingPot_box_5.png");
    // The back stays at 5, so a pot at 6 lies inside the box and a dragged one at 12 lies in front
    // of it.
    boxFrontSprite->setLocalZOrder(10);
    return true;
}

// sellPot and the box are children of the scaled popup, so a layer point must be converted before
// it is compared with their boxes.
Vec2 Level9::inPopup(Vec2 p) const { return sellPopup->convertToNodeSpace(convertToWorldSpace(p)); }

void Level9::onTouchBegan(Vec2 p) {
    if (!popupOpen()) {
        // No early stop: where boxes overlap, every pot reacts and the last decides.
        for (int i = 0; i < kPots; ++i)
            if (potSprites[i]->getBoundingBox().containsPoint(p)) choosePot(i + 1);
        return;
    }
    // A pot still gliding home or being packed has opacity 254 and cannot be grabbed.
    if (sellPot->getBoundingBox().containsPoint(inPopup(p)) && sellPot->getOpacity() == kReady) {
        potDragging = true;
        sellPot->setLocalZOrder(12);  // above both parts of the box
    }
}

// Takes the pot's number, not its index: n = 4 reads potPrices[3], which is 26, and shows picture
// 4.
void Level9::choosePot(int n) {
    Sprite* pot = potSprites[n - 1];
    // The pulse lasts 0.2 + 0.3 = 0.5 seconds, so it is over before the popup starts to grow at
    // 0.6.
    pot->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f * scaleX, 0.8f * scaleY),
                                    ScaleTo::create(0.3f, scaleX, scaleY)));
    whichSellingPot = n;
    SellingPotPrice = potPrices[n - 1];
    sellPot->setTexture(scenekit::formatted("PotterySelling_Pot_%d.png", n));
    // Must be tested before the popup's own action starts. A second pot tapped while the popup is
    // opening then changes the choice without repeating the line.
    if (sellPopup->getNumberOfRunningActions() == 0) guide::say("Level9Audio_2.mp3");
    sellPopup->runAction(Sequence::create(DelayTime::create(0.6f), ScaleTo::create(0.2f, scaleX, scaleY)));
}

void Level9::onTouchMoved(Vec2 p) {
    if (potDragging) sellPot->setPosition(inPopup(p));
}

// Also called by exitPopupClosed for a drag whose finger was lifted behind the exit popup.
void Level9::onTouchEnded(Vec2 p) {
    logDebug("Pos_Box[%d]=(Vec2(POSX*%2.0f,POSY*%2.0f));", touchEndCount, p.x, p.y);
    if (!potDragging) return;
    potDragging = false;
    // Set before either outcome, so the pot cannot be caught again while it moves. Only the miss
    // below restores kReady, and only after the pot has arrived.
    sellPot->setOpacity(kMoving);
    // Both boxes are in the popup's space, and the slightest overlap counts as a hit.
    if (sellPot->getBoundingBox().intersectsRect(boxBackSprite->getBoundingBox())) {
        packPot();
        return;
    }
    // Missed: back to its place, then it can be picked up again.
    sellPot->runAction(Sequence::create(MoveTo::create(0.5f, kSellPotHome), FadeTo::create(0, kReady)));
}

// Offers no help during a drag or while the popup grows. After a successful drop the opacity stays
// at kMoving, so the last return applies until the scene changes.
StuckHelp::Step Level9::stuckStep() {
    if (potDragging || sellPopup->getNumberOfRunningActions()) return {};
    if (!popupOpen()) return {potSprites[0], nullptr, nullptr, "Level9Audio.mp3"};
    if (sellPot->getOpacity() == kReady && sellPot->getNumberOfRunningActions() == 0)
        return {sellPot, boxBackSprite, nullptr, "Level9Audio_2.mp3"};
    return {};
}

void Level9::packPot() {
    const Animation closing{{"SellingPot_box_1.png", "SellingPot_box_2.png", "SellingPot_box_3.png",
                             "SellingPot_box_4.png"},
                            0.5f,
                            1};
    // The pot is moved above the box first and only then put behind its front, so that it seems to
    // drop in from the top. The moves take 0.5 + 0.5 + 0.2 = 1.2 seconds before the box starts to
    // close. closing is captured by value because packPot has returned by then.
    sellPot->runAction(Sequence::create(
        MoveTo::create(0.5f, scaled(place::boxAbove)),
        CallFunc::create([this] { sellPot->setLocalZOrder(6); }),  // between the box's back and front
        JumpTo::create(0.5f, scaled(place::boxInside), 50, 1),
        ScaleTo::create(0.2f, float(place::potInBoxScale) * scaleX, float(place::potInBoxScale) * scaleY),
        CallFunc::create([this, closing] {
            // From here on the scene is leaving: Back opens no popup over it.
            SceneChange::afterAction(boxBackSprite, Animate::create(closing), [] { return Level9_Pay::createScene(); },
                                     0.5f);
        })));
}
