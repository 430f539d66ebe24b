/*
 * Lets the child pack a pot in a box, drag the box to a tray, open it in the shop and pick a price
 * tag that starts an auction. buildContent creates the sprites in advance, with the shop's parts
 * at scale 0 or off stage. Progress is held in the opacities of potSprite and boxSprite together
 * with shopReady and priceChosen; the touch handlers and stuckStep read these to decide which step
 * is open. Timed actions change them as each step finishes, so delays and state must be altered
 * together. The chain runs from packThePot through dropBox, openTheBox and sellAt to
 * RedirectLevel.
 */
#include "Level6.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "GameState.h"
#include "GuideVoice.h"
#include "PhotoCapture.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "core/Random.h"
#include "layout/Level6Layout.h"
#include "render/Texture.h"
#include "storage/FileSystem.h"

using namespace stage;
namespace place = layout::level6;

namespace {
// The result feeds the base class constructor, which runs before the members of Level6 exist, so
// nothing here may depend on them.
LevelFrame frameOfLevel6() {
    LevelFrame f;
    f.position = 6;
    f.entrySound = "Level6Audio.mp3";
    return f;
}

// The largest 32-bit count. A round of bob takes one second, so this many rounds last about 136
// years.
constexpr uint32_t kWithoutEnd = 4294967295u;

// buildContent indexes place::tags from 0 to kTags - 1, so a table of another length must not
// compile.
static_assert(std::size(place::tags) == Level6::kTags);
// While carried, the pot and the front panel hang this far below the box.
constexpr float kCarryDrop = place::carryDrop;
// One distance serves both ways: the box and its front panel start this far from home in x, and
// openTheBox sends them off by the same amount.
constexpr float kOffStage = place::offStage;

// Four frames of half a second make 2 s. packThePot gives touch back only after them, and
// openTheBox times the pot's leap by the opening run, so a new frame time shifts both.
const Animation kLidClosing{{"L6_Box_3_1.png", "L6_Box_3_2.png", "L6_Box_3_3.png", "L6_Box_3_4.png"}, 0.5f, 1};
const Animation kLidOpening{{"L6_Box_3_4.png", "L6_Box_3_3.png", "L6_Box_3_2.png", "L6_Box_3_1.png"}, 0.5f, 1};

// Such an action does not finish in play, so a node that bobs never counts as settled until its
// actions are stopped.
Ref<Action> bob(Vec2 a, Vec2 b) {
    return Repeat::create(Sequence::create(MoveTo::create(0.5f, a), MoveTo::create(0.5f, b)), kWithoutEnd);
}

// Still, that is not sliding in, back or away: only then may a finger take it.
bool settled(const Node* n) { return n->getNumberOfRunningActions() == 0; }

// The decoration level's cut-out of this pot shape, or null when there is
// none that can be shown. A cut-out its level could only keep in memory is
// kept by PhotoCapture under its path. The file is decoded here, so that a
// damaged one is caught now rather than drawn as nothing.
Ref<Texture> readCutOut(const std::string& name) {
    // The same path is the key for all three sources, tried in turn: the picture kept in memory,
    // the texture cache, then the file.
    const std::string path = FileSystem::get().getWritablePath() + name;
    if (Texture* kept = PhotoCapture::keptCutOut(path))
        if (!kept->pixels().empty()) return kept;
    // Written this play: its pixels as the file reads back, without a decode.
    if (Texture* written = TextureCache::instance().find(path))
        if (written->isDecoded() && !written->pixels().empty()) {
            // The pixels are copied into a texture of their own, and the flag records that their
            // colours are already multiplied by alpha.
            Image copy;
            copy.width = written->width();
            copy.height = written->height();
            copy.rgba = written->pixels();
            copy.premultiplied = true;
            return Texture::fromImage(std::move(copy), name);
        }
    // Never blocks, nor reads more than a cut-out can be (the caller warns).
    auto file = FileSystem::readRegularFile(path, FileSystem::kMaxPictureBytes);
    // Any status but Ok ends here, so the caller handles a missing file and a failed read in the
    // same way.
    if (file.status != FileSystem::ReadStatus::Ok) return nullptr;
    auto image = decodePng(file.bytes.data(), file.bytes.size());
    if (!image) return nullptr;
    return Texture::fromImage(std::move(*image), name);
}
}  // namespace

Level6::Level6() : LevelScene(frameOfLevel6()) {}

bool Level6::buildContent() {
    // For things that take the screen's scale. Parts that pop up in the shop call
    // scenekit::addSprite directly, because they start at scale 0 and grow to a fixed size.
    auto add = [this](Node* parent, const std::string& image, const std::string& name, Vec2 pos, int z = 0) {
        Sprite* s = scenekit::addSprite(parent, image, name, pos, z);
        s->setScale(scaleX, scaleY);
        return s;
    };
    auto label = [this](const std::string& text, const std::string& name) {
        auto l = Label::createWithSystemFont(text, "Arial Bold", 40);
        l->setName(name);
        l->setAlignment(TextHAlign::Left, TextVAlign::Top);
        return l;
    };
    const std::string firedPot = scenekit::formatted("L2_Pot%d_5.png", whichpot);

    backgroundSprite = add(this, "L6_PackBg.png", "backgroundSprite", scaled(layout::kCentre));
    titleSprite = add(this, "L6_PopTitle.png", "titleSprite", layout::vec(place::titleAway), 10);

    // Only x is shifted from home, so the box slides in level. Its opacity is a state mark as
    // well: kBoxWaiting with shopReady unset means that it still waits for the pot.
    boxSprite = add(this, scenekit::formatted("L6_Box_%d.png", 1), "boxSprite", {float(place::boxHome.x) * scaleX + kOffStage, float(place::boxHome.y) * scaleY});
    boxSprite->setOpacity(kBoxWaiting);
    // The inner part and the lid are children of the box and travel with it. The front panel is a
    // separate sprite, so that the pot can be drawn between box and panel, and every move of the
    // box must be repeated for it.
    boxInnerSprite = add(boxSprite, scenekit::formatted("L6_Box_%d.png", 2), "boxInnerSprite", scaled(place::innerInBox), 2);
    boxLidSprite = add(boxSprite, "L6_Box_3_1.png", "boxLidSprite", scaled(place::lidInBox));

    potSprite = add(this, firedPot, "potSprite", scaled(place::potAway));
    potSprite->setScale(place::potScale);
    // Drawn under the background: only its box counts, the pot's grab area.
    // Taller than the pot's own square, so that the foot of a tall pot can
    // be taken too.
    potHandleSprite = add(this, "dot.png", "potHandleSprite", scaled(place::potAway), -100);
    // The screen's scale is added to the layout's, not multiplied: at scaleX 1 the result is
    // handleScaleX itself, and at 1.2 it is handleScaleX + 0.2.
    potHandleSprite->setScale(scaleX + float(place::handleScaleX - 1), scaleY + float(place::handleScaleY - 1));

    traySprites[0] = add(this, scenekit::formatted("L6_Tray_%d.png", 1), "traySprites[0]", scaled(place::traysAway[0]));
    traySprites[1] = add(this, scenekit::formatted("L6_Tray_%d.png", 2), "traySprites[1]", scaled(place::traysAway[1]));
    // Above the 0 that pickUpBox gives the box, the pot and the front panel, so this tray is drawn
    // over them when the box is set down.
    traySprites[1]->setLocalZOrder(10);

    // At 50 the panel covers a pot at 0 but not one being carried, which onTouchBegan raises to
    // 150.
    boxFrontSprite = add(this, "L6_Box_2.png", "boxFrontSprite", {float(place::frontHome.x) * scaleX + kOffStage, float(place::frontHome.y) * scaleY}, 50);

    pricePopup = scenekit::addSprite(this, "L6_PricePop_1.png", "pricePopup", layout::vec(place::boardCentreScreen), 80);
    pricePopup->setScale(0);
    for (int i = 0; i < kTags; ++i) {
        Sprite* tag = scenekit::addSprite(this, "Img_tag.png", scenekit::indexedName("priceTags", i),
                                          scaled(place::tags[i]), 80);
        // Scale 0 hides the tag and also keeps it from being sold, since tagReady asks for a scale
        // of exactly 1.
        tag->setScale(0);
        auto text = label(scenekit::formatted("$%d", tagPrices[i]), scenekit::indexedName("priceTagLabels", i));
        text->setTextColor({150, 10, 10, 255});
        // The label is placed in the tag's own coordinates, 5 to the right of its middle, and as a
        // child it grows and leaves with the tag.
        const Size size = tag->getContentSize();
        text->setPosition(size.width / 2 + 5, size.height / 2);
        tag->addChild(text.get());
        priceTags[i] = tag;
        priceTagLabels[i] = text.get();
    }

    // The text is not seen as it stands: sellAt writes the real price before it sets the scale to
    // 1. The same holds for askedPriceLabel.
    auto sold = label("$100", "soldPriceLabel");
    sold->setPosition(scaled(place::soldLabel));
    sold->setScale(0);
    addChild(sold.get(), 90);
    soldPriceLabel = sold.get();
    auto asked = label("$100", "askedPriceLabel");
    asked->setPosition(scaled(place::askedLabel));
    asked->setScale(0);
    addChild(asked.get(), 90);
    askedPriceLabel = asked.get();

    hammerBaseSprite = scenekit::addSprite(this, "L6_hammer_1.png", "hammerBaseSprite", scaled(place::hammerBase), 80);
    hammerBaseSprite->setScale(0);
    hammerSprite = scenekit::addSprite(this, "L6_hammer_2.png", "hammerSprite", scaled(place::hammer), 100);
    hammerSprite->setScale(0);
    // The strike in sellAt swings from this angle to 0 and back, so the first blow looks like the
    // later ones.
    hammerSprite->setRotation(place::hammerRaised);
    shopPotSprite = scenekit::addSprite(this, firedPot, "shopPotSprite", scaled(place::shopPot), 80);
    shopPotSprite->setScale(0);
    soldOutSprite = scenekit::addSprite(this, "L6_SoldOut.png", "soldOutSprite", scaled(place::soldOut), 80);
    soldOutSprite->setScale(0);

    arrowSprite = add(this, "L6_Arrow.png", "arrowSprite", scaled(place::arrowStart), 95);
    arrowSprite->setVisible(false);
    // The bob runs while the arrow is hidden, so a touch on the pot only has to make it visible.
    arrowSprite->runAction(bob(scaled(place::arrowPot[0]), scaled(place::arrowPot[1])));

    // Both potSprite and shopPotSprite must exist by now, as both get the cut-out.
    showTheDecoratedPot();
    // The shop's background and the price popup come later in the level;
    // begun now, after the first frame's images, they are made by then
    // (the level before may not have pointed here).
    TextureCache::instance().prefetchScene("Level6");

    titleSprite->runAction(Sequence::create(MoveTo::create(0.5f, {float(place::titleShown.x) * scaleX, float(place::titleShown.y)}), DelayTime::create(2),
                                            MoveTo::create(0.5f, layout::vec(place::titleGone))));
    // Handle and pot get the same delay and path because touches are tested against the handle.
    // Until both arrive, 1.5 s in, settled keeps the pot from being taken.
    for (Sprite* s : {potSprite, potHandleSprite})
        s->runAction(Sequence::create(DelayTime::create(1), MoveTo::create(0.5f, scaled(place::potHome))));
    boxSprite->runAction(
        Sequence::create(DelayTime::create(1), EaseBackOut::create(MoveTo::create(0.5f, scaled(place::boxHome)))));
    // Same delay, time and easing as the box, so that the panel does not drift from it on the way
    // in.
    boxFrontSprite->runAction(
        Sequence::create(DelayTime::create(1), EaseBackOut::create(MoveTo::create(0.5f, scaled(place::frontHome)))));
    return true;
}

// The pot to be packed and the pot shown at the auction share one texture, so they look alike.
// Returning early leaves both with the fired pot they were created with.
void Level6::showTheDecoratedPot() {
    const std::string name = scenekit::formatted("ClipPot%d.png", whichpot);
    Ref<Texture> cutOut = readCutOut(name);
    if (!cutOut) {
        // Chosen before any pot was decorated, or a damaged file: an
        // invisible pot could not be packed, so the fired one stands in.
        logWarning("cut-out \"%s\" missing or unreadable: the fired pot is shown", name.c_str());
        return;
    }
    potSprite->setTexture(cutOut);
    shopPotSprite->setTexture(cutOut);
}

// The old bob must be stopped first, or two endless actions would both set the arrow's position.
void Level6::bobArrow(Vec2 a, Vec2 b) {
    arrowSprite->stopAllActions();
    arrowSprite->setVisible(true);
    arrowSprite->runAction(bob(a, b));
}

// Used for the tap and for the hint in stuckStep, so a hint points only to a tag that a tap would
// accept.
bool Level6::tagReady(int i) const {
    // Grown in full and the only sale of the visit: a second tap during the
    // sale must not start another auction.
    const Sprite* tag = priceTags[i];
    return !priceChosen && tag->getScaleX() == 1 && tag->getScaleY() == 1 && settled(tag);
}

// The three checks follow one another without a return, so a touch on a tag is still tested
// against the pot and the box. Their state conditions, not their order, keep the steps apart.
void Level6::onTouchBegan(Vec2 p) {
    for (int i = 0; i < kTags; ++i) {
        if (!priceTags[i]->getBoundingBox().containsPoint(p)) continue;
        if (tagReady(i)) sellAt(i);
        break;
    }

    // The place is tested on the handle but the state on the pot: kPotReady rules out a packed
    // pot, and settled one that is still gliding home.
    if (potHandleSprite->getBoundingBox().containsPoint(p) && potSprite->getOpacity() == kPotReady &&
        settled(potSprite)) {
        arrowSprite->setVisible(true);
        Audio::playEffect("tool_pick_up.mp3");
        potDragging = true;
        potSprite->setLocalZOrder(150);
    }

    if (boxSprite->getBoundingBox().containsPoint(p)) {
        // One box, two meanings: packed, it is lifted for the tray; waiting with the shop ready,
        // it is opened by a tap. Waiting without the shop, it ignores the touch.
        if (boxSprite->getOpacity() == kBoxPacked && settled(boxSprite))
            pickUpBox(p);
        else if (boxSprite->getOpacity() == kBoxWaiting && shopReady)
            openTheBox();
    }
}

void Level6::onTouchMoved(Vec2 p) {
    if (potDragging) {
        // The handle must follow the pot, since dropPot measures the handle against the box.
        potHandleSprite->setPosition(p);
        potSprite->setPosition(p);
    } else if (boxDragging) {
        carryBoxTo(p);
    }
}

void Level6::onTouchEnded(Vec2 p) {
    logDebug("Img_HandHint->setPosition(Vec2(POSX*%2.0f,POSY*%2.0f));", double(p.x), double(p.y));
    if (potDragging && !boxDragging)
        dropPot();
    else if (boxDragging)
        dropBox();
    // The later steps show the arrow again from timers that fire a second or more from now, so
    // hiding it here does not undo them.
    arrowSprite->setVisible(false);
}

// Overlap of the handle with the front panel decides, not the finger's position. On a miss both
// glide home, and for that half second the pot cannot be taken.
void Level6::dropPot() {
    Audio::playEffect("put.mp3");
    potDragging = false;
    if (potHandleSprite->getBoundingBox().intersectsRect(boxFrontSprite->getBoundingBox())) {
        packThePot();
        return;
    }
    potSprite->setOpacity(kPotReady);
    for (Sprite* s : {potSprite, potHandleSprite}) s->runAction(MoveTo::create(0.5f, scaled(place::potHome)));
}

// The new opacity bars the pot from being taken again at once, though its handle stays where it
// was dropped. The pot lands after 0.3 + 0.5 = 0.8 s, the trays arrive at 1.5 s, and the lid
// closes from 1.3 to 3.3 s.
void Level6::packThePot() {
    potSprite->setOpacity(kPotInBox);
    // Nothing, not even Back, until the lid is shut.
    TouchOff();
    traySprites[0]->runAction(Sequence::create(DelayTime::create(1), MoveTo::create(0.5f, scaled(place::trays[0]))));
    traySprites[1]->runAction(Sequence::create(DelayTime::create(1), MoveTo::create(0.5f, scaled(place::trays[1]))));
    // Up over the box, then a hop down into it.
    potSprite->runAction(
        Sequence::create(MoveTo::create(0.3f, scaled(place::potAbove)), JumpTo::create(0.5f, scaled(place::potPacked), 100, 1)));
    // At 0.5 s the pot is 0.2 s into its hop, so it passes behind the panel before it lands. The
    // box counts as packed from here, but touch stays off until the lid is shut.
    boxSprite->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                              boxSprite->setOpacity(kBoxPacked);
                                              // behind the front panel from now on
                                              potSprite->setLocalZOrder(0);
                                          })));
    boxLidSprite->runAction(Sequence::create(DelayTime::create(1.3f), Animate::create(kLidClosing),
                                             CallFunc::create([this] {
                                                 // The endless bob over the pot must go before the
                                                 // one over the box starts; setting the position
                                                 // first spares the arrow a glide across the screen.
                                                 arrowSprite->stopAllActions();
                                                 arrowSprite->setVisible(true);
                                                 arrowSprite->setPosition(scaled(place::arrowBox[0]));
                                                 arrowSprite->runAction(bob(scaled(place::arrowBox[0]), scaled(place::arrowBox[1])));
                                                 // Pairs with the TouchOff above. If this sequence
                                                 // were stopped early, the level would stay without
                                                 // touch.
                                                 TouchOn();
                                             })));
}

// The three parts change scale together and jump to the finger at once, without waiting for the
// first move.
void Level6::pickUpBox(Vec2 p) {
    bobArrow(scaled(place::arrowTray[0]), scaled(place::arrowTray[1]));
    Audio::playEffect("tool_pick_up.mp3");
    boxDragging = true;
    boxSprite->setScale(place::boxCarryScale);
    potSprite->setScale(place::potCarryScale);
    boxFrontSprite->setScale(place::boxCarryScale);
    carryBoxTo(p);
    // In this order: the pot between the box and its front panel.
    boxSprite->setLocalZOrder(0);
    potSprite->setLocalZOrder(0);
    boxFrontSprite->setLocalZOrder(0);
}

// Keeps box, pot and panel in one fixed arrangement. dropBox subtracts the same kCarryDrop for its
// landing places, so the parts do not shift against each other on the tray.
void Level6::carryBoxTo(Vec2 p) {
    boxSprite->setPosition(p);
    potSprite->setPosition(p.x, p.y - kCarryDrop);
    boxFrontSprite->setPosition(p.x, p.y - kCarryDrop);
}

void Level6::dropBox() {
    Audio::playEffect("put.mp3");
    boxDragging = false;
    // Overlapping the second tray is enough. The parts keep their carrying scale there until
    // openTheBox changes it, while a miss restores the scales and sends all three home in 0.1 s.
    if (boxSprite->getBoundingBox().intersectsRect(traySprites[1]->getBoundingBox())) {
        boxSprite->setOpacity(kBoxWaiting);
        const Vec2 onTray{float(place::boxOnTray.x) * scaleX, float(place::boxOnTray.y) * scaleY - kCarryDrop};
        boxSprite->runAction(MoveTo::create(0.5f, scaled(place::boxOnTray)));
        potSprite->runAction(MoveTo::create(0.5f, onTray));
        boxFrontSprite->runAction(MoveTo::create(0.5f, onTray));
        // The delay of 1 s outlasts the 0.5 s slide, so the box is at rest before shopReady lets a
        // tap open it. The arrow shown then still bobs between the points set by pickUpBox.
        backgroundSprite->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] {
                                                         backgroundSprite->setTexture("L6_Shop_Bg.png");
                                                         shopReady = true;
                                                         arrowSprite->setVisible(true);
                                                     })));
        return;
    }
    boxSprite->setOpacity(kBoxPacked);
    boxSprite->setScale(scaleX, scaleY);
    boxFrontSprite->setScale(scaleX, scaleY);
    potSprite->setScale(place::potScale);
    boxSprite->runAction(MoveTo::create(0.1f, scaled(place::boxHome)));
    potSprite->runAction(MoveTo::create(0.1f, scaled(place::potInBox)));
    boxFrontSprite->runAction(MoveTo::create(0.1f, scaled(place::frontHome)));
}

// With kBoxOpened neither box test in onTouchBegan matches, so the box opens once. In seconds from
// the tap: jump to 0.5, trays leave to 1.0, lid opens 0.7 to 2.7, pot leaps out 2.8 to 3.3, box
// leaves 3.5 to 4.0, prices grow 4.0 to 4.5.
void Level6::openTheBox() {
    // Read before the jump starts; the exit point is reckoned from the box's place on the tray.
    const Vec2 b = boxSprite->getPosition();
    const Vec2 away{b.x + kOffStage, b.y};
    arrowSprite->setVisible(false);
    boxSprite->setOpacity(kBoxOpened);

    boxSprite->runAction(ScaleTo::create(0.5f, place::boxShopScale));
    potSprite->runAction(ScaleTo::create(0.5f, place::potCarryScale));
    boxFrontSprite->runAction(ScaleTo::create(0.5f, place::boxShopScale));
    for (Sprite* tray : traySprites)
        tray->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, {-kOffStage, 0})));

    // Pot and panel land lower than the box by shopDrop, which takes the place of the carrying
    // offset.
    const Vec2 onFloor{float(place::boxInShop.x) * scaleX, float(place::boxInShop.y) * scaleY - float(place::shopDrop)};
    boxSprite->runAction(Sequence::create(JumpTo::create(0.5f, scaled(place::boxInShop), 100, 1), DelayTime::create(3),
                                          MoveTo::create(0.5f, away)));
    boxFrontSprite->runAction(
        Sequence::create(JumpTo::create(0.5f, onFloor, 100, 1), DelayTime::create(3), MoveTo::create(0.5f, away)));
    // The change of scale takes no time and comes after the 0.5 s scaling above has ended, so the
    // two do not compete.
    potSprite->runAction(Sequence::create(JumpTo::create(0.5f, onFloor, 100, 1), DelayTime::create(2.3f),
                                          ScaleTo::create(0, place::potShopScale), JumpTo::create(0.5f, scaled(place::potInShop), 200, 1),
                                          CallFunc::create([this] { potSprite->setOpacity(kPotInShop); })));
    boxLidSprite->runAction(Sequence::create(DelayTime::create(0.7f), Animate::create(kLidOpening),
                                             DelayTime::create(1.3f), MoveTo::create(0.5f, away)));

    pricePopup->runAction(Sequence::create(DelayTime::create(4), ScaleTo::create(0.5f, 1)));
    for (Sprite* tag : priceTags) tag->runAction(Sequence::create(DelayTime::create(4), ScaleTo::create(0.5f, 1)));
}

// Setting priceChosen first makes tagReady false for all tags, which keeps a second auction from
// starting. In seconds from the tap: tags leave at 0.8, the asked price shows at 1.0, the hammer
// appears at 1.5, the sale price at 4.0, and the applause follows at 5.1.
void Level6::sellAt(int chosen) {
    priceChosen = true;
    Audio::playEffect("blub.mp3");
    priceTags[chosen]->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.3f, 1)));

    const int asked = tagPrices[chosen];
    // Built now but run 1.5 s later; the copy captured by the lambda below keeps it alive until
    // then. Other effects are cut first so that each blow is heard alone.
    auto strike = Sequence::create(EaseBackIn::create(RotateTo::create(0.5f, 0)), CallFunc::create([] {
                                       Audio::get().stopAllEffects();
                                       Audio::playEffect("hammer.mp3");
                                   }),
                                   RotateTo::create(0.5f, place::hammerRaised));
    runAction(Sequence::create(
        DelayTime::create(0.8f), CallFunc::create([this] {
            for (Sprite* tag : priceTags) tag->runAction(MoveBy::create(0.5f, {float(place::tagsAway), 0}));
            pricePopup->setTexture("L7_PriceDesidePop.png");
        }),
        DelayTime::create(0.2f), CallFunc::create([this, asked] {
            askedPriceLabel->setString(scenekit::formatted("$%d", asked));
            askedPriceLabel->setScale(1);
        }),
        DelayTime::create(0.5f), CallFunc::create([this, strike] {
            hammerBaseSprite->runAction(ScaleTo::create(0.1f, 1));
            shopPotSprite->runAction(ScaleTo::create(0.1f, place::shopPotScale));
            // After growing for 0.1 s the hammer strikes three times at one second each: blows
            // fall at 2.1, 3.1 and 4.1 s, and it is back up at 4.6, before the applause.
            hammerSprite->runAction(Sequence::create(ScaleTo::create(0.1f, 1), Repeat::create(strike, 3)));
        }),
        DelayTime::create(2.5f), CallFunc::create([this] {
            // The buyer's price owes nothing to the one asked.
            soldPriceLabel->setString(scenekit::formatted("$%d", randomInt(kLowestSale, kHighestSale)));
            soldPriceLabel->setScale(1);
            soldOutSprite->runAction(ScaleTo::create(0.1f, place::soldOutScale));
        }),
        DelayTime::create(1.1f), CallFunc::create([this] {
            Audio::get().stopAllEffects();
            Audio::playEffect("clapping.mp3");
            // Must come after the sale price is written, because RedirectLevel reads it back from
            // the label.
            RedirectLevel();
        })));
}

// The tests repeat the conditions of onTouchBegan, so a change to what a touch accepts must be
// made here too. Steps done by dragging name a target and the arrow; those done by a tap pass null
// for both. An empty step means there is nothing to point at, as during a drag.
StuckHelp::Step Level6::stuckStep() {
    if (potDragging || boxDragging) return {};
    // The level's one line says all four steps.
    const char* line = "Level6Audio.mp3";
    if (potSprite->getOpacity() == kPotReady && settled(potSprite) && boxSprite->getOpacity() == kBoxWaiting &&
        !shopReady)
        return {potHandleSprite, boxFrontSprite, arrowSprite, line};
    if (boxSprite->getOpacity() == kBoxPacked && settled(boxSprite)) return {boxSprite, traySprites[1], arrowSprite, line};
    if (boxSprite->getOpacity() == kBoxWaiting && shopReady && settled(boxSprite)) return {boxSprite, nullptr, nullptr, line};
    for (int i = 0; i < kTags; ++i)
        if (tagReady(i)) return {priceTags[i], nullptr, nullptr, line};
    return {};
}

// The label is the only store of the sale price: for "$85", skipping one character leaves "85" and
// the journey gets 85. Called before the sale, it would pass on the 100 of the starting text.
void Level6::RedirectLevel() {
    // "$N": the finale shows the price back.
    guide::journey().auctionPrice = std::atoi(soldPriceLabel->getString().c_str() + 1);
    playCompletionParticle();
    growNextButton(2.0f);
}
