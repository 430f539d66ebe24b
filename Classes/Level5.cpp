#include "Level5.h"

#include <cmath>
#include <iterator>

#include "GameApplication.h"
#include "GameState.h"
#include "SceneChange.h"
#include "SceneKit.h"
#include "SpriteMask.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "layout/Level5Layout.h"
#include "render/ImageWriter.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/ClippingNode.h"
#include "setting_penal.h"
#include "storage/FileSystem.h"

using namespace stage;
namespace spot = layout::level5;

namespace {

LevelFrame frameOfLevel5() {
    LevelFrame f;
    f.position = 5;
    f.guideLine = "Level5Audio.mp3";
    f.cacheInterstitial = LevelFrame::CacheAds::None;
    f.bannerCheck = 10.0f;
    return f;
}

constexpr uint32_t kWithoutEnd = 4294967295u;
static_assert(std::size(spot::dots) == Level5::kDots && std::size(spot::dotColours) == Level5::kDots);
// Tags of the panel's scale changes and of moves, so that a new one replaces
// the old instead of adding to it.
constexpr int kScaleTag = 51, kMoveTag = 52;

// Loops because more than one action may carry the tag; it ends when a lookup finds none, so a
// node without such an action is left as it is.
void stopTagged(Node* n, int tag) {
    while (n->getActionByTag(tag)) n->stopActionByTag(tag);
}

// Moves are relative in the engine: a second move would add to a first
// one still under way and land off target.
void moveTo(Node* n, float seconds, Vec2 to, bool easeIn = false) {
    stopTagged(n, kMoveTag);
    Ref<ActionInterval> move = MoveTo::create(seconds, to);
    if (easeIn) move = EaseBackIn::create(move);
    // Tagged after the optional easing wrap: the tag has to sit on the action that is actually
    // run, or stopTagged would not find it.
    move->setTag(kMoveTag);
    n->runAction(move);
}

// Puts a node somewhere at once. The move under way is stopped first, or it would carry the node
// on from its new place.
void place(Node* n, Vec2 to) {
    stopTagged(n, kMoveTag);
    n->setPosition(to);
}

}  // namespace

namespace {
constexpr Color3B dotColour(int i) { return {spot::dotColours[i][0], spot::dotColours[i][1], spot::dotColours[i][2]}; }
}  // namespace
const Color3B Level5::dotColours[kDots + 1] = {{},           dotColour(0), dotColour(1), dotColour(2),
                                               dotColour(3), dotColour(4), dotColour(5), dotColour(6),
                                               dotColour(7), dotColour(8), dotColour(9), dotColour(10)};

Level5::Level5() : LevelScene(frameOfLevel5()) {}
Level5::~Level5() = default;

bool Level5::buildContent() {
    isCameraPress = false;
    // The frame's banner repetition is this level's to stop for a photo.
    bannerAction = bannerRepetition();
    photo_ = std::make_unique<PhotoCapture>(this);

    auto add = [this](const std::string& image, const std::string& name, Vec2 pos, int z, float sx, float sy) {
        Sprite* s = scenekit::addSprite(this, image, name, pos, z);
        s->setScale(sx, sy);
        return s;
    };
    for (int page = 0; page < 3; ++page)
        for (int k = 0; k < 4; ++k) slotPositions[page * 4 + k + 1] = scaled(float(spot::panel.x), float(spot::slotY[k]));

    backgroundSprite = add("Bg_1.png", "backgroundSprite", scaled(layout::kCentre), 0, scaleX, scaleY);
    panelSprite = add("L5_panel.png", "panelSprite", scaled(spot::panel), 10, scaleX, scaleY + float(spot::panelExtraScaleY));
    lowerArrow = add("L5_Prev.png", "lowerArrow", scaled(spot::lowerArrow), 10, scaleX, scaleY);
    lowerArrow->setOpacity(kArrowActive);
    upperArrow = add("L5_Next.png", "upperArrow", scaled(spot::upperArrow), 10, scaleX, scaleY);
    upperArrow->setOpacity(kArrowInactive);
    for (int c = 1; c <= kCategories; ++c)
        categoryButtons[c] = add(scenekit::formatted("panel_obj_%d.png", c), scenekit::indexedName("categoryButtons", c),
                                 slotPositions[c], 10, scaleX, scaleY);
    categoryButtons[5]->setScale(0);
    for (int i = 1; i <= kItems; ++i)
        itemButtons[i] = add(scenekit::formatted("panel_obj2_%d.png", i), scenekit::indexedName("itemButtons", i),
                             slotPositions[i], 10, 0, 0);

    const std::string pot = scenekit::formatted("L5_Pot%d.png", whichpot);
    potMaskSprite = add(pot, "potMaskSprite", scaled(spot::pot), 0, scaleX, scaleY);
    potSprite = add(pot, "potSprite", scaled(spot::pot), 0, scaleX, scaleY);
    textureSprite = add("panel_texture_3.png", "textureSprite", scaled(spot::texture), 0, spot::textureScale, spot::textureScale);
    patternSprite = add("pattern_2.png", "patternSprite", scaled(spot::pattern), 0, scaleX, scaleY);
    designSprite = add("design_10.png", "designSprite", scaled(spot::design), 0, scaleX, scaleY);
    lineSprites[1] = add("line_3.png", "lineSprites[1]", scaled(spot::lines[0]), 0, scaleX, scaleY);
    lineSprites[2] = add("line_3.png", "lineSprites[2]", scaled(spot::lines[1]), 0, scaleX, scaleY);
    for (Sprite* s : {textureSprite, patternSprite, designSprite, lineSprites[1], lineSprites[2]}) s->setVisible(false);

    buildWheel(1, {float(spot::wheelShown[0].x) * scaleX - float(spot::wheelSlide), float(spot::wheelShown[0].y) * scaleY});
    buildWheel(2, scaled(spot::wheelHidden[1]));
    backButton = add("Img_Back.png", "backButton", scaled(spot::back), 15, scaleX, scaleY);

    // The background again over everything at z 0, with a pot-shaped hole.
    // The object and the mask already stand at the scene's scale, so the
    // masker itself stays at scale 1: scaled once more, its hole would miss
    // the pot by a few points and cut off the pot's rim.
    auto masker = SpriteMask::createMaskForObject(backgroundSprite, potMaskSprite);
    if (masker) {
        masker->setName("backgroundMask");
        masker->setPosition(0, 0);
        addChild(masker.get(), 1);
        backgroundMask = masker.get();
        backgroundMask->mask();
    }

    auto slider = Slider::create("sliderProgress.png", "dot.png", "sliderProgress2.png");
    if (slider) {
        slider->setName("sizeSlider");
        slider->setPosition(scaled(spot::slider));
        slider->setScale(0);
        slider->setPercent(50);
        slider->addEventListener([this](Slider* s, Slider::Event e) { sliderEvent(s, e); });
        addChild(slider.get(), 100);
        sizeSlider = slider.get();
    }

    doneButton = add("btnskip.png", "doneButton", layout::vec(spot::done), 40, scaleX, scaleY);
    return true;
}

void Level5::buildWheel(int w, Vec2 pos) {
    Sprite* wheel = scenekit::addSprite(this, "color_Box.png", scenekit::indexedName("colourWheels", w), pos, 15);
    wheel->setScale(scaleX, scaleY);
    colourWheels[w] = wheel;
    for (int i = 1; i <= kDots; ++i) {
        Sprite* dot = scenekit::addSprite(wheel, "dot.png", scenekit::indexedName("wheelDots", i),
                                          {float(spot::dots[i - 1].x) * scaleX, float(spot::dots[i - 1].y) * scaleY});
        dot->setScale(scaleX, scaleY);
        dot->setColor(dotColours[i]);
        wheelDots[w][i] = dot;
        const Size d = dot->getContentSize();
        Sprite* shine = scenekit::addSprite(dot, "topColor.png", scenekit::indexedName("dotHighlights", i),
                                            {d.width / 2, d.height / 2});
        shine->setScale(scaleX, scaleY);
        dotHighlights[w][i] = shine;
    }
}

// --- touches ---------------------------------------------------------------

bool Level5::holds(const Node* node, Vec2 p) const {
    // The point has to be in the space of the node's parent, as the bounding box is: the layer's
    // for buttons and wheels, the wheel's for its dots.
    if (!node) return false;
    // A button at scale 0 has no area and cannot be hit.
    const Rect box = node->getBoundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(p);
}

int Level5::touchAngle(const Sprite* wheel, Vec2 p) const {
    // The wheel turns in the layer's space, so the finger is measured there
    // too; the window's space differs from it by the banner squeeze.
    const Vec2 d = wheel->getPosition() - p;
    // Whole degrees measured from the vertical, growing clockwise as the finger goes round; the
    // factor is 180/pi. A finger straight below the centre gives 0, one straight to the left gives
    // 90, one to the right -90.
    return int(std::atan2(d.x, d.y) * 57.295780181884766);
}

void Level5::onTouchBegan(Vec2 p) {
    tapColourDots(p);

    if (holds(lineSprites[1], p))
        lineOneDragging = true;
    else if (holds(doneButton, p))
        pressDone();
    else if (holds(lineSprites[2], p))
        lineTwoDragging = true;

    if (holds(lowerArrow, p) && lowerArrow->getOpacity() == kArrowActive)
        pressLowerArrow();
    else if (holds(upperArrow, p) && upperArrow->getOpacity() == kArrowActive)
        pressUpperArrow();
    else if (holds(backButton, p))
        pressBack();

    if (holds(colourWheels[1], p)) {
        wheelOneDragging = true;
        wheelOneAngle = touchAngle(colourWheels[1], p);
    } else if (holds(colourWheels[2], p)) {
        wheelTwoDragging = true;
        wheelTwoAngle = touchAngle(colourWheels[2], p);
    } else {
        pressItems(p);
        for (int c = 1; c <= kCategories; ++c)
            if (categoryOnPage(c) && holds(categoryButtons[c], p)) {
                pressCategory(c);
                break;
            }
    }
}

// The first wheel colours the pot. The second colours the lines in category 5 or the design in
// category 4, and does nothing in other categories.
void Level5::tapColourDots(Vec2 p) {
    // Each wheel tests in its own space, so a dot is found where it is
    // drawn however far the wheel has turned.
    const Vec2 world = convertToWorldSpace(p);
    for (int i = 1; i <= kDots; ++i) {
        if (holds(wheelDots[1][i], colourWheels[1]->convertToNodeSpace(world))) {
            potSprite->setColor(dotColours[i]);
            return;
        }
        if (holds(wheelDots[2][i], colourWheels[2]->convertToNodeSpace(world))) {
            if (selectedCategory == 5) {
                lineSprites[1]->setColor(dotColours[i]);
                lineSprites[2]->setColor(dotColours[i]);
            } else if (selectedCategory == 4) {
                designSprite->setColor(dotColours[i]);
            }
            return;
        }
    }
}

void Level5::onTouchMoved(Vec2 p) {
    if (wheelOneDragging) {
        const int a = touchAngle(colourWheels[1], p);
        colourWheels[1]->setRotation(colourWheels[1]->getRotation() + float(a - wheelOneAngle));
        wheelOneAngle = a;
    } else if (wheelTwoDragging && (selectedCategory == 4 || selectedCategory == 5)) {
        const int a = touchAngle(colourWheels[2], p);
        colourWheels[2]->setRotation(colourWheels[2]->getRotation() + float(a - wheelTwoAngle));
        wheelTwoAngle = a;
    } else if (lineOneDragging) {
        lineSprites[1]->setPosition(float(spot::lines[0].x) * scaleX, p.y);
    } else if (lineTwoDragging) {
        lineSprites[2]->setPosition(float(spot::lines[1].x) * scaleX, p.y);
    }
}

void Level5::onTouchEnded(Vec2) {
    wheelOneDragging = wheelTwoDragging = false;
    // Each release clears one line flag, which is enough because a touch sets at most one of them.
    if (lineOneDragging)
        lineOneDragging = false;
    else
        lineTwoDragging = false;
}

// --- the panel -------------------------------------------------------------

void Level5::scaleButton(Node* button, const Ref<ActionInterval>& change) {
    // Scale changes and moves carry different tags, so a button can shrink or pulse while it
    // slides with the panel.
    stopTagged(button, kScaleTag);
    change->setTag(kScaleTag);
    button->runAction(change);
}

// Scale 0 hides a button and also makes holds refuse it, so no separate enabled flag is needed.
void Level5::shrink(Node* button) { scaleButton(button, ScaleTo::create(0.2f, 0)); }

// Waits the 0.2 s that shrink takes, so the old page's buttons have gone before new ones grow in
// the same places.
void Level5::popIn(Node* button) {
    scaleButton(button, Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.3f, 1.0f)));
}

// Replaces a popIn still under way, yet ends at full scale too, so pressing a button early cannot
// leave it small.
void Level5::pulse(Node* button) {
    scaleButton(button, Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1.0f)));
}

bool Level5::onPage(int item) const { return itemsShown && (item - 1) / 4 == pageIndex; }

bool Level5::categoryOnPage(int c) const { return !itemsShown && (c <= 4 ? pageIndex == 0 : pageIndex == 1); }

void Level5::pressItems(Vec2 p) {
    for (int i = 1; i <= kItems; ++i) {
        // A tile still shrinking off its page is not there any more: its
        // press would grow it back over the page now on screen.
        if (!onPage(i) || !holds(itemButtons[i], p)) continue;
        Audio::playEffect("blub.mp3");
        pulse(itemButtons[i]);
        switch (selectedCategory) {
            case 2:
                textureSprite->setTexture(scenekit::formatted("panel_texture_%d.png", i));
                textureSprite->setVisible(true);
                break;
            case 3:
                patternSprite->setTexture(scenekit::formatted("pattern_%d.png", i));
                patternSprite->setVisible(true);
                designSprite->setVisible(false);
                break;
            case 4:
                patternSprite->setVisible(false);
                designSprite->setTexture(scenekit::formatted("design_%d.png", i));
                designSprite->setVisible(true);
                break;
            case 5:
                if (sizeSlider) sizeSlider->setScale(spot::sliderScale);
                for (int k = 1; k <= 2; ++k) {
                    lineSprites[k]->setTexture(scenekit::formatted("line_%d.png", i));
                    lineSprites[k]->setVisible(true);
                }
                break;
            default: break;
        }
    }
}

void Level5::pressCategory(int c) {
    Audio::playEffect("blub.mp3");
    if (c == 1) {
        colourWheelShown = true;
        lowerArrow->setOpacity(kArrowActive);
        upperArrow->setOpacity(kArrowInactive);
        std::vector<Node*> sliding = {upperArrow, lowerArrow, panelSprite};
        for (int k = 1; k <= kCategories; ++k) sliding.push_back(categoryButtons[k]);
        for (int k = 1; k <= kItems; ++k) sliding.push_back(itemButtons[k]);
        for (Node* n : sliding) moveTo(n, 0.5f, {n->getPositionX() - float(spot::panelSlide), n->getPositionY()});
        Sprite* wheel = colourWheels[1];
        stopTagged(wheel, kMoveTag);
        auto show = Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.5f, scaled(spot::wheelShown[0])),
                                     DelayTime::create(0.2f), RotateBy::create(2.0f, 360));
        show->setTag(kMoveTag);
        wheel->runAction(show);
        return;
    }
    pageIndex = 0;
    place(colourWheels[2], c == 4 || c == 5 ? layout::vec(spot::wheelShown[1]) : layout::vec(spot::wheelHidden[1]));
    upperArrow->setOpacity(kArrowInactive);
    lowerArrow->setOpacity(kArrowActive);
    itemsShown = true;
    selectedCategory = c;
    for (int k = 1; k <= kCategories; ++k) shrink(categoryButtons[k]);
    for (int i = 1; i <= kItems; ++i) {
        itemButtons[i]->setTexture(scenekit::formatted(("panel_obj" + std::to_string(c) + "_%d.png").c_str(), i));
        if (i <= 4)
            scaleButton(itemButtons[i], Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.5f, 1.0f)));
        else
            shrink(itemButtons[i]);
    }
}

// Goes one page down. For items the pages are 1 to 4, 5 to 8 and 9 onwards; for categories they
// are 1 to 4 and then 5 alone. itemsShown tells which of the two pageIndex counts.
void Level5::pressLowerArrow() {
    Audio::playEffect("blub.mp3");
    pulse(lowerArrow);
    if (itemsShown) {
        // The else matters: two separate tests would let a single press run from page 0 straight
        // through to page 2.
        if (pageIndex == 0) {
            pageIndex = 1;
            upperArrow->setOpacity(kArrowActive);
            for (int i = 1; i <= kItems; ++i) (i >= 5 && i <= 8) ? popIn(itemButtons[i]) : shrink(itemButtons[i]);
        } else if (pageIndex == 1) {
            pageIndex = 2;
            upperArrow->setOpacity(kArrowActive);
            for (int i = 1; i <= kItems; ++i) i >= 9 ? popIn(itemButtons[i]) : shrink(itemButtons[i]);
        }
        // On the last page the arrow goes inactive, and onTouchBegan then ignores it until the
        // upper arrow or a new list wakes it.
        if (pageIndex == 2) lowerArrow->setOpacity(kArrowInactive);
    } else if (pageIndex == 0) {
        pageIndex = 1;
        upperArrow->setOpacity(kArrowActive);
        lowerArrow->setOpacity(kArrowInactive);
        for (int c = 1; c <= 4; ++c) shrink(categoryButtons[c]);
        popIn(categoryButtons[5]);
    }
}

// The mirror of pressLowerArrow: one page up, waking the lower arrow and putting this one to sleep
// on the first page.
void Level5::pressUpperArrow() {
    Audio::playEffect("blub.mp3");
    pulse(upperArrow);
    if (itemsShown) {
        if (pageIndex == 2) {
            pageIndex = 1;
            lowerArrow->setOpacity(kArrowActive);
            for (int i = 1; i <= kItems; ++i) (i >= 5 && i <= 8) ? popIn(itemButtons[i]) : shrink(itemButtons[i]);
        } else if (pageIndex == 1) {
            pageIndex = 0;
            lowerArrow->setOpacity(kArrowActive);
            for (int i = 1; i <= kItems; ++i) i <= 4 ? popIn(itemButtons[i]) : shrink(itemButtons[i]);
        }
        if (pageIndex == 0) upperArrow->setOpacity(kArrowInactive);
    } else if (pageIndex > 0) {
        --pageIndex;
        lowerArrow->setOpacity(kArrowActive);
        upperArrow->setOpacity(kArrowInactive);
        for (int c = 1; c <= 4; ++c) popIn(categoryButtons[c]);
        shrink(categoryButtons[5]);
    }
}

void Level5::pressBack() {
    Audio::playEffect("blub.mp3");
    moveTo(colourWheels[2], 0.5f, layout::vec(spot::wheelHidden[1]));
    if (sizeSlider) sizeSlider->setScale(0);
    pulse(backButton);
    if (colourWheelShown) {
        colourWheelShown = false;
        moveTo(colourWheels[1], 0.5f, {float(spot::wheelShown[0].x) * scaleX - float(spot::wheelSlide), float(spot::wheelShown[0].y) * scaleY}, true);
        for (Node* n : {static_cast<Node*>(upperArrow), static_cast<Node*>(lowerArrow), static_cast<Node*>(panelSprite)})
            moveTo(n, 0.5f, {float(spot::panel.x), n->getPositionY()});
        for (int c = 1; c <= kCategories; ++c) moveTo(categoryButtons[c], 0.5f, {float(spot::buttonReturnX), categoryButtons[c]->getPositionY()});
        for (int i = 1; i <= kItems; ++i) moveTo(itemButtons[i], 0.5f, {float(spot::buttonReturnX), itemButtons[i]->getPositionY()});
    } else if (itemsShown) {
        pageIndex = 0;
        upperArrow->setOpacity(kArrowInactive);
        lowerArrow->setOpacity(kArrowActive);
        itemsShown = false;
        for (int c = 1; c <= 4; ++c) popIn(categoryButtons[c]);
        for (int i = 1; i <= kItems; ++i) shrink(itemButtons[i]);
    }
}

void Level5::sliderEvent(Slider* sender, Slider::Event type) {
    // Other slider events, such as the start or end of a drag, carry no new size.
    if (type != Slider::Event::PercentChanged || !sender) return;
    const int p = sender->getPercent();
    // Below 9 percent the last size is kept, so the lines cannot shrink to nothing. Percent 9
    // gives scale 0.108, 50 gives 0.6 and 100 gives 1.2.
    if (p < 9) return;
    lineScale = float(p) * 0.012f;
    lineSprites[1]->setScale(lineScale);
    lineSprites[2]->setScale(lineScale);
}

// --- the done button, the photo and the cut-out ------------------------------

void Level5::pressDone() {
    // Until RedirectLevel has run each press takes another photo, so ClipMe and photoWritten have
    // to cope with several in progress.
    if (!isCameraPress) {
        takePhoto();
        return;
    }
    // Once: a second press, or Back, cannot start another change or open a
    // popup over this scene on its way out.
    if (SceneChange::underWay() || !settingsPanel) return;
    whichLevel = 6;
    SceneChange::schedule(this, 0.5f, [this] { settingsPanel->redirectToLevels(); });
}

void Level5::takePhoto() {
    GameApplication::RemoveGameAdZoneViewScale(this);
    // Full height until the level completes: the photo shows the whole scene.
    if (bannerAction) stopAction(bannerAction.get());
    // Kept in bannerAction like the repeating one it replaces, so RedirectLevel can stop it before
    // it gives the banner its room again.
    bannerAction = runAction(Sequence::create(CallFunc::create([this] { GameApplication::RemoveGameAdZoneViewScale(this); })));
    setTag(100);
    setScaleY(1.0f);
    capturePhotoToSave();
}

void Level5::capturePhotoToSave() {
    // The controls stay out of the picture; the pot, its decorations, the
    // masked background, the done button and the second wheel stay in.
    std::vector<Node*> hidden = {panelSprite, lowerArrow, upperArrow, backButton, sizeSlider, settingsPanel,
                                 colourWheels[1]};
    for (int c = 1; c <= kCategories; ++c) hidden.push_back(categoryButtons[c]);
    for (int i = 1; i <= kItems; ++i) hidden.push_back(itemButtons[i]);
    for (int i = 1; i <= kDots; ++i) hidden.push_back(wheelDots[1][i]);
    // Remembering the newest shot lets photoWritten tell it from an earlier one whose file
    // finishes late. The cut-out is made half a second later from whichever shot is newest by
    // then.
    lastShot_ = photo_->take(hidden, [this](PhotoCapture::Shot& shot) { photoWritten(shot); });
    // Every photo gets its own cut-out, even two taken within half a second.
    scheduleOnce([this](float) { ClipMe(); }, 0.5f, "ClipMe" + std::to_string(++photosTaken_));
}

void Level5::photoWritten(PhotoCapture::Shot& shot) {
    if (shot.file == PhotoCapture::Shot::File::Written) {
        photoPath = FileSystem::get().getWritablePath() + PhotoCapture::kPhotoFile;
        SaveImageAndroidJNI(true);
    } else {
        // Nothing new to put into the album: asking the host would copy an older photo.
        PhotoCapture::showNotSaved();
    }
    // Waiting cut-outs use the newest shot, so the end of an older one must not release them.
    if (&shot != lastShot_.get()) return;
    // Relies on the file state having left Writing: otherwise ClipMe would add itself to the count
    // again and this loop would not end.
    for (; clipsWaiting_ > 0; --clipsWaiting_) ClipMe();
}

void Level5::SaveImageAndroidJNI(bool flag) { PhotoCapture::saveToAlbum(flag); }

void Level5::ClipMe() {
    std::shared_ptr<PhotoCapture::Shot> shot = lastShot_;
    if (!shot || !shot->picture) return;
    // The cut-out is made from this photo, never from an older file of the
    // same name: until the file is written, wait for it.
    if (shot->file == PhotoCapture::Shot::File::Writing) {
        ++clipsWaiting_;
        return;
    }

    // The photo already shows the pot at the scene's scale, so it is cut out
    // at scale 1 and the stencil stands where the pot stands in the photo.
    auto clip = ClippingNode::create();
    clip->setName("potClip");
    clip->setAlphaThreshold(0);
    clip->setPosition(0, 0);
    clip->setAnchorPoint({0, 0});
    addChild(clip.get(), 0);
    auto stencil = Sprite::create(scenekit::formatted("L5_Pot%d.png", whichpot));
    stencil->setPosition(potSprite->getPosition());
    stencil->setScale(scaleX, scaleY);
    clip->setStencil(stencil);
    Ref<Sprite> content;
    if (shot->file == PhotoCapture::Shot::File::Written) content = Sprite::create(photoPath);
    // A photo that could not be written, or read back: the picture itself.
    if (!content || !content->getTexture()) content = Sprite::createWithTexture(shot->picture->getTexture());
    content->setPosition(layout::vec(layout::kCentre));
    clip->addChild(content.get());

    const std::string name = scenekit::formatted("ClipPot%d.png", whichpot);
    auto target = RenderTarget::create(PhotoCapture::kWidth, PhotoCapture::kHeight, RenderTarget::Format::RGBA8888,
                                       RenderTarget::DepthStencil::Depth24Stencil8);
    if (target) {
        target->beginWithClear(0, 0, 0, 0, 1);
        target->visitNode(clip.get());
        target->end();
        target->flush();
        auto save = [target, name] {
            const std::string path = FileSystem::get().getWritablePath() + name;
            if (target->saveToFile(name, true)) {
                PhotoCapture::forgetCutOut(path);
            } else {
                // The packing level gets this one rather than an old or missing file.
                Image img;
                img.width = target->getTexture()->width();
                img.height = target->getTexture()->height();
                img.rgba = target->getTexture()->pixels();
                img.premultiplied = true;
                PhotoCapture::keepCutOut(path, Texture::fromImage(std::move(img), path));
                logWarning("cut-out \"%s\" kept in memory only", name.c_str());
            }
        };
        // Encoded off the frame, the save's copy and hand-over wait for the
        // next frame (this one drew the cut-out); at once, it costs the same
        // here or there.
        if (ImageWriter::offFrame())
            Runtime::get().runNextFrame(save);
        else
            save();
    }
    clip->setVisible(false);
    runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { RedirectLevel(); })));
}

StuckHelp::Step Level5::stuckStep() {
    // Only the start waits: nothing opened, nothing made yet. Decorating
    // itself is free play, never a step to hurry.
    const bool untouched = selectedCategory == 0 && !itemsShown && !colourWheelShown && pageIndex == 0 &&
                           photosTaken_ == 0;
    if (!untouched || categoryButtons[1]->getNumberOfRunningActions()) return {};
    return {categoryButtons[1], nullptr, nullptr, "Level5Audio.mp3"};
}

void Level5::RedirectLevel() {
    if (bannerAction) stopAction(bannerAction.get());
    GameApplication::GetBannerHeight(this);
    bannerAction = runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(10.0f), CallFunc::create([this] { GameApplication::GetBannerHeight(this); }))));
    setTag(100);
    isCameraPress = true;
    if (settingsPanel) settingsPanel->watchVideoBoard->setTexture("watchvidpopnext.png");
    playCompletionParticle();
    doneButton->setTexture("btnnext.png");
    // A second completion (two photos in a row) restarts the pulse rather
    // than running two at odds with each other.
    doneButton->stopAllActions();
    doneButton->runAction(Sequence::create(
        DelayTime::create(2.0f),
        Repeat::create(Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 1.0f)), kWithoutEnd)));
    nudgeNextButton(2.0f + kNudgeAfter, doneButton);
}
