/*
 * Drives the level as a chain of stages in which the end of one leads into the next: board,
 * watering, six tools, ending. While the board is open it takes all touches; afterwards they go to
 * the wet hand and the tools. Opacity is the progress record of hand and tools, read by the touch
 * code and stuckStep alike, so an action that alters it also alters what can be picked up. Two
 * flags tell whether hand or tool is being dragged, and draggedTool tells which tool.
 */
#include "Level8.h"

#include <string>
#include <vector>

#include "Hint.h"
#include "GuideVoice.h"
#include "SceneKit.h"
#include "setting_penal.h"
#include "action/Action.h"
#include "core/Log.h"
#include "layout/Level8Layout.h"
#include "scene/ParticleSystem.h"

using namespace stage;
namespace place = layout::level8;

namespace {

LevelFrame frameOfLevel8() {
    LevelFrame f;
    f.position = 9;
    f.guideLine = "Level8Audio.mp3";
    f.stopsEffects = false;
    f.back = LevelFrame::BackForm::B;
    f.guard = LevelFrame::PanelGuard::None;
    return f;
}

// One stop of a tool's path: where (on the 1024 x 768 grid) and whether
// the move there eases out (bounces past) or in (pulls back first).
struct PathStop {
    float x, y;
    bool easeOut;
};

// Builds a path from the layout's stops and easing string ("O" out, "I" in).
std::vector<PathStop> path(const place::ToolPath& t) {
    // The stops stay on the unscaled grid; useTool scales them when it builds the moves. The
    // easing string needs a letter for each stop, and a letter other than O counts as in.
    std::vector<PathStop> stops;
    for (int i = 0; i < t.count; ++i) stops.push_back({float(t.stops[i].x), float(t.stops[i].y), t.easing[i] == 'O'});
    return stops;
}

// Valid for 1 to 6; the empty entry at 0 lets the tool's number serve as the index. The table is
// built on the first call and kept, so the returned reference stays good.
const std::vector<PathStop>& toolPath(int tool) {
    static const std::vector<PathStop> paths[7] = {
        {},
        path(place::toolPaths[0]), path(place::toolPaths[1]), path(place::toolPaths[2]),
        path(place::toolPaths[3]), path(place::toolPaths[4]), path(place::toolPaths[5]),
    };
    return paths[tool];
}

// What each tool leaves behind: the statue shows more, the lump less.
constexpr const uint8_t (&kStatueOpacity)[7] = place::statueOpacity;
// Both tables are indexed by tool number; entry 0 is not read, because useTool gets 1 to 6.
constexpr const uint8_t (&kClayOpacity)[7] = place::clayOpacity;

// The page slide of a design, stopped when another page change takes over.
constexpr int kSlideTag = 8001;

}  // namespace

Level8::Level8() : LevelScene(frameOfLevel8()) {}

bool Level8::buildContent() {
    CreateObjects();
    CreateChooseStatuePopup();
    // CloseStatuePopup and touchScene use the hint without a null check, so it has to exist before
    // the child can play.
    hint = addHint("hint");
    return true;
}

void Level8::CreateObjects() {
    statuePosition = scaled(place::statue);
    waterBowlPosition = scaled(place::waterBowl);
    panelPosition = scaled(place::panel);
    // The layout's tables count from 0 and the level's arrays from 1, hence the i - 1.
    for (int i = 1; i <= 6; ++i) toolPositions[i] = scaled(place::tools[i - 1]);
    waterHandPoints[1] = scaled(place::handHome);
    waterHandPoints[2] = scaled(place::handStroke[0]);
    waterHandPoints[3] = scaled(place::handStroke[1]);
    for (int i = 1; i <= 30; ++i) waterDropPositions[i] = scaled(place::waterDrops[i - 1]);

    auto add = [this](const std::string& image, const std::string& name, Vec2 pos, int z = 0) {
        Sprite* s = scenekit::addSprite(this, image, name, pos, z);
        s->setScale(scaleX, scaleY);
        return s;
    };
    // The distance to the parking places: bowl and hand start at plus shift, panel and tools at
    // minus shift. It is not scaled, unlike the resting places it is added to, and theEnding uses
    // the same offset to send the panel back.
    const Vec2 shift = layout::vec(place::shift);

    backgroundSprite = add("Clay_Statue_Bg.png", "backgroundSprite", scaled(layout::kCentre));
    statueSprite = add("Clay_Statue_Statue_1.png", "statueSprite", statuePosition);
    // Shares the lump's position and starts invisible; useTool fades it in while the lump fades
    // out.
    statueSprite->setOpacity(0);
    claySprite = add("Clay_Statue_Clay_Anim_1.png", "claySprite", statuePosition);
    // Behind the background: only its box counts. It spans the lump as drawn,
    // so that the wet hand let go anywhere on the clay waters it.
    dropTarget = add("Clay_Statue_Dummy.png", "dropTarget", scaled(place::dropTarget), -1);
    dropTarget->setScale(scaleX, place::dropTargetScaleY * scaleY);
    waterBowlSprite = add("Clay_Statue_WaterBowl.png", "waterBowlSprite", waterBowlPosition + shift);
    waterHandSprite = add("L2_Hand_2.png", "waterHandSprite", waterHandPoints[1] + shift);
    for (int i = 1; i <= 30; ++i) {
        waterDrops[i] = add("Clay_Statue_Water.png", scenekit::indexedName("waterDrops", i), waterDropPositions[i]);
        waterDrops[i]->setOpacity(0);
    }
    toolPanelSprite = add("Clay_Statue_Panel.png", "toolPanelSprite", panelPosition - shift);
    for (int i = 1; i <= 6; ++i) {
        toolSprites[i] = add(scenekit::formatted("Clay_Statue_PanelObj_%d.png", i),
                             scenekit::indexedName("toolSprites", i), toolPositions[i] - shift);
        // Tool 1 is ready from the start, although the panel is still parked; the others wait for
        // offerTool.
        toolSprites[i]->setOpacity(i == 1 ? kReady : kWaiting);
    }

    // They arrive under the board, which is open from the start.
    waterBowlSprite->runAction(EaseBackOut::create(MoveTo::create(1, waterBowlPosition)));
    waterHandSprite->runAction(EaseBackOut::create(MoveTo::create(1, waterHandPoints[1])));
}

void Level8::CreateChooseStatuePopup() {
    auto popup = Layer::create();
    popup->setName("statuePopup");
    popup->setPosition(0, 0);
    // boardOpen compares the board's scale with this very value, so another starting scale would
    // make the board count as closed.
    popup->setScale(scaleX, scaleY);
    addChild(popup.get(), 80);
    statuePopup = popup.get();

    auto add = [this](const std::string& image, const std::string& name, Vec2 pos) {
        Sprite* s = scenekit::addSprite(statuePopup, image, name, pos);
        s->setScale(scaleX, scaleY);
        return s;
    };
    popupBackground = add("Clay_Statue_Pop_Bg.png", "popupBackground", layout::vec(place::boardCentre));
    popupBackground->setScale(float(place::boardScale) * scaleX, float(place::boardScale) * scaleY);
    popupTitle = add("Clay_Statue_Pop_Title.png", "popupTitle", scaled(place::boardTitle));
    popupNextButton = add("Clay_Statue_Pop_Next.png", "popupNextButton", scaled(place::boardNext));
    popupPrevButton = add("Clay_Statue_Pop_Prev.png", "popupPrevButton", scaled(place::boardPrev));
    popupPrevButton->setOpacity(kWaiting);
    for (int i = 1; i <= 6; ++i) {
        // Designs 1 and 2 stand in the two places of the first page; 3 to 6 share one waiting
        // place until showPage slides them in.
        const Vec2 at = layout::vec(i == 1 ? place::choices[0] : i == 2 ? place::choices[1] : place::choiceWaiting);
        statueChoices[i] =
            add(scenekit::formatted("Clay_Statue_Pop_Statue_%d.png", i), scenekit::indexedName("statueChoices", i), at);
    }
}

void Level8::CloseStatuePopup() {
    // Set before the shrinking starts, so that another design's press ending meanwhile changes the
    // statue's picture but does not close the board again.
    popupClosing = true;
    guide::say("Level8Audio_2.mp3");
    statuePopup->runAction(Sequence::create(ScaleTo::create(0.3f, 0), CallFunc::create([this] {
        hint->OneWayHint(1.0f, waterHandSprite->getPosition(), dropTarget->getPosition(),
                         [this] { return waterHandSprite->getOpacity() == kReady && !waterHandDragging; });
    })));
}

// The board stays open while it keeps the scale it was made with.
bool Level8::boardOpen() const { return statuePopup->getScaleX() == scaleX; }

// Ends at the level's scale, so it suits only nodes that rest at scaleX and scaleY.
void Level8::press(Node* node) {
    node->runAction(
        Sequence::create(ScaleTo::create(0.2f, 0.8f * scaleX, 0.8f * scaleY), ScaleTo::create(0.2f, scaleX, scaleY)));
}

void Level8::onTouchBegan(Vec2 p) {
    if (boardOpen())
        touchBoard(p);
    else
        touchScene(p);
}

void Level8::touchBoard(Vec2 p) {
    // The arrows and designs have their boxes in the board's coordinates. A greyed arrow does not
    // use up the touch, which then goes on to the designs.
    const Vec2 q = statuePopup->convertToNodeSpace(convertToWorldSpace(p));
    if (popupNextButton->getBoundingBox().containsPoint(q) && popupNextButton->getOpacity() == kReady) {
        press(popupNextButton);
        if (popupPage == 0)
            showPage(1);
        else if (popupPage == 1)
            showPage(2);
        return;
    }
    if (popupPrevButton->getBoundingBox().containsPoint(q) && popupPrevButton->getOpacity() == kReady) {
        press(popupPrevButton);
        if (popupPage == 2)
            showPage(1);
        else if (popupPage == 1)
            showPage(0);
        return;
    }
    // A design is taken by its box alone, with no check of the page, so those of other pages
    // depend on standing aside.
    for (int i = 1; i <= 6; ++i) {
        if (statueChoices[i]->getBoundingBox().containsPoint(q)) {
            chooseStatue(i);
            return;
        }
    }
}

// Page p holds designs 2p + 1 and 2p + 2. From page 0 to 1, designs 1 and 2 go to choiceGoneX
// while 3 and 4 take the two places; on the way back, 3 and 4 go to the waiting place and 1 and 2
// return.
void Level8::showPage(int page) {
    const int from = popupPage;
    popupPage = page;
    popupPrevButton->setOpacity(page == 0 ? kWaiting : kReady);
    popupNextButton->setOpacity(page == 2 ? kWaiting : kReady);
    // Going on, the old pair leaves to the left; going back, to the right.
    const float away = float(page > from ? place::choiceGoneX : place::choiceWaiting.x);
    slideChoice(2 * from + 1, away);
    slideChoice(2 * from + 2, away);
    slideChoice(2 * page + 1, float(place::choices[0].x));
    slideChoice(2 * page + 2, float(place::choices[1].x));
}

void Level8::slideChoice(int design, float x) {
    // A quick second tap must not add its slide to one still running, or
    // the pair would end up off its places.
    Sprite* choice = statueChoices[design];
    // Only the slide is stopped, by its tag. A press animation on the same design runs on and
    // still reaches the callback that closes the board.
    choice->stopActionByTag(kSlideTag);
    Ref<Action> slide = MoveTo::create(1, {x, float(place::choices[0].y)});
    slide->setTag(kSlideTag);
    choice->runAction(slide);
}

void Level8::chooseStatue(int design) {
    // Recorded at once, while the picture waits 0.4 s for the press to end. If 1 is tapped and
    // then 2 within that time, both callbacks read 2.
    chosenStatue = design;
    Sprite* choice = statueChoices[design];
    choice->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f * scaleX, 0.8f * scaleY),
                                       ScaleTo::create(0.2f, scaleX, scaleY), CallFunc::create([this] {
                                           // The design tapped last is the one made.
                                           statueSprite->setTexture(
                                               scenekit::formatted("Clay_Statue_Statue_%d.png", chosenStatue));
                                           if (!popupClosing) CloseStatuePopup();
                                       })));
}

void Level8::touchScene(Vec2 p) {
    if (waterHandSprite->getBoundingBox().containsPoint(p) && waterHandSprite->getOpacity() == kReady) {
        hint->HideHandHint();
        press(waterHandSprite);
        waterHandDragging = true;
        return;
    }
    for (int i = 1; i <= 6; ++i) {
        Sprite* tool = toolSprites[i];
        // Only one tool at a time is at kReady, which is what keeps the order strict.
        if (!tool->getBoundingBox().containsPoint(p) || tool->getOpacity() != kReady) continue;
        hint->HideHandHint();
        // A pulsing tool keeps the scale it had at this moment.
        tool->stopAllActions();
        toolDragging = true;
        draggedTool = i;
        return;
    }
}

void Level8::onTouchMoved(Vec2 p) {
    if (waterHandDragging)
        waterHandSprite->setPosition(p);
    else if (toolDragging)
        toolSprites[draggedTool]->setPosition(p);
}

void Level8::onTouchEnded(Vec2 p) {
    logDebug("Img_Next->setPosition(Vec2(POSX*%2.0f,POSY*%2.0f));", double(p.x), double(p.y));
    if (waterHandDragging)
        dropWaterHand();
    else if (toolDragging)
        dropTool();
}

void Level8::dropWaterHand() {
    // Has to be worked out before the next line, which takes the opacity off kReady and would turn
    // every drop into a miss.
    const bool hit = waterHandSprite->getBoundingBox().intersectsRect(dropTarget->getBoundingBox()) &&
                     waterHandSprite->getOpacity() == kReady;
    waterHandSprite->setOpacity(kReturning);
    waterHandDragging = false;
    if (!hit) {
        // The fade of zero length puts the opacity back to 255 once the hand is home, so only then
        // can it be taken again. After a hit nothing does this, and the hand stays out of use.
        waterHandSprite->runAction(Sequence::create(MoveTo::create(0.5f, waterHandPoints[1]), FadeIn::create(0)));
        return;
    }
    // One stroke takes 0.5 + 0.3 + 2.5 = 3.3 s, so the three take 9.9 s.
    auto stroke = Sequence::create(MoveTo::create(0.5f, waterHandPoints[2]), MoveTo::create(0.3f, waterHandPoints[3]),
                                   CallFunc::create([this] { dropsFall(); }), DelayTime::create(2.5f));
    // The hand and the bowl leave to the right; the 700 is not scaled.
    const Vec2 gone(waterHandPoints[2].x + float(place::handAway), waterHandPoints[2].y);
    waterHandSprite->runAction(Sequence::create(
        Repeat::create(stroke, 3), EaseBackIn::create(MoveTo::create(0.5f, gone)), CallFunc::create([this] {
            // Starts once the hand is gone, about 10.4 s after the drop; the bowl leaves while the
            // panel comes in.
            waterBowlSprite->runAction(EaseBackIn::create(
                MoveTo::create(0.5f, {waterBowlPosition.x + float(place::handAway), waterBowlPosition.y})));
            toolPanelComesIn();
        })));
}

// Restarts all 30 drops from their places. A drop needs 0.1 + 2 + 0.5 = 2.6 s, less than the 3.3 s
// between strokes, so it has faded out before the next call.
void Level8::dropsFall() {
    for (int i = 1; i <= 30; ++i) {
        const Vec2 at = waterDropPositions[i];
        // Neighbours sway in opposite ways: drop 1 goes 10 to the left and then 10 to the right of
        // its place, drop 2 the reverse.
        const float side = i % 2 == 0 ? 10.0f : -10.0f;
        waterDrops[i]->stopAllActions();
        waterDrops[i]->runAction(Sequence::create(
            Place::create(at), FadeIn::create(0.1f), MoveTo::create(0.5f, {at.x + side, at.y - 20}),
            MoveTo::create(1, {at.x - side, at.y - 50}), MoveTo::create(0.5f, {at.x, at.y - 90}),
            FadeOut::create(0.5f)));
    }
}

void Level8::toolPanelComesIn() {
    claySprite->setTexture(scenekit::formatted("Clay_Statue_Clay_Anim_%d.png", 3));
    toolPanelSprite->runAction(
        Sequence::create(EaseBackOut::create(MoveTo::create(1, panelPosition)), CallFunc::create([this] {
            // Waits for the panel to arrive, because the hint takes the panel's position at this
            // moment; earlier it would be a point on the way.
            hint->OneWayHint(1.0f, toolPanelSprite->getPosition(), dropTarget->getPosition(),
                             [this] { return toolSprites[1]->getOpacity() == kReady && !toolDragging; });
        })));
    // The tools are children of the level, not of the panel, so they need moves of their own, here
    // and in theEnding.
    for (int i = 1; i <= 6; ++i) toolSprites[i]->runAction(MoveTo::create(1, toolPositions[i]));
}

void Level8::dropTool() {
    const int n = draggedTool;
    Sprite* tool = toolSprites[n];
    toolDragging = false;
    // Tests the lump's own box, not dropTarget. A box does not depend on opacity, so the lump
    // still counts when it has nearly faded out.
    if (!claySprite->getBoundingBox().intersectsRect(tool->getBoundingBox())) {
        tool->setOpacity(kReturning);
        tool->runAction(Sequence::create(MoveTo::create(0.5f, toolPositions[n]), FadeIn::create(0)));
        return;
    }
    // Takes the tool out of play before its path begins; it is not offered again, since useTool
    // only goes on to the next number.
    tool->setOpacity(kWaiting);
    useTool(n);
}

// Plays one 0.5 s move per stop and one more back home, and only then offers the next tool or ends
// the level. A path of 3 stops would take 2 s.
void Level8::useTool(int n) {
    std::vector<Ref<Action>> steps;
    for (const PathStop& stop : toolPath(n)) {
        Ref<ActionInterval> move = MoveTo::create(0.5f, scaled(stop.x, stop.y));
        if (stop.easeOut)
            steps.push_back(EaseBackOut::create(move));
        else
            steps.push_back(EaseBackIn::create(move));
    }
    steps.push_back(MoveTo::create(0.5f, toolPositions[n]));
    steps.push_back(CallFunc::create([this, n] {
        if (n < 6)
            offerTool(n + 1);
        else
            theEnding();
    }));
    toolSprites[n]->runAction(Sequence::create(std::move(steps)));
    // The fades run beside the path for a fixed 4 s, whatever the number of stops. They aim at
    // absolute opacities, so a tool carries on from the look the one before it left.
    statueSprite->runAction(FadeTo::create(4, kStatueOpacity[n]));
    claySprite->runAction(FadeTo::create(4, kClayOpacity[n]));
}

void Level8::offerTool(int n) {
    Sprite* tool = toolSprites[n];
    if (n == 1) guide::say("Level8Audio_3.mp3");
    // Ready before the pulsing starts, so the child need not wait out the five beats of 0.7 s;
    // touchScene stops the rest on pick-up.
    tool->setOpacity(kReady);
    tool->runAction(Repeat::create(Sequence::create(ScaleTo::create(0.4f, 1.1f), ScaleTo::create(0.3f, 1.0f)), 5));
}

// Goes through the stages in the order of play and names the one thing to do now. An empty step
// means there is nothing to suggest, as during a drag or while the board closes.
StuckHelp::Step Level8::stuckStep() {
    if (waterHandDragging || toolDragging) return {};
    if (boardOpen()) {
        if (popupClosing) return {};
        // The first design of the shown page: 1, 3 or 5.
        Sprite* choice = statueChoices[2 * popupPage + 1];
        if (choice->getNumberOfRunningActions()) return {};
        return {choice, nullptr, nullptr, "Level8Audio.mp3"};
    }
    if (statuePopup->getNumberOfRunningActions()) return {};
    // Has to come before the tools, because tool 1 is at kReady from the start and would be
    // suggested while the hand is still waiting.
    if (waterHandSprite->getOpacity() == kReady && waterHandSprite->getNumberOfRunningActions() == 0)
        return {waterHandSprite, dropTarget, hint->handHintSprite, "Level8Audio_2.mp3", true};
    for (int i = 1; i <= 6; ++i)
        if (toolSprites[i]->getOpacity() == kReady)
            return {toolSprites[i], claySprite, hint->handHintSprite, "Level8Audio_3.mp3", true};
    return {};
}

void Level8::theEnding() {
    const Vec2 shift = layout::vec(place::shift);
    toolPanelSprite->runAction(EaseBackOut::create(MoveTo::create(1, panelPosition - shift)));
    for (int i = 1; i <= 6; ++i) toolSprites[i]->runAction(MoveTo::create(1, toolPositions[i] - shift));
    // If the effect cannot be created, only the fireworks are lost; the praise and the next button
    // still follow.
    if (auto fireworks = ParticleSystem::create("fireworksParticles.plist")) {
        fireworks->setName("fireworks");
        fireworks->setPosition(layout::vec(layout::kCentre));
        fireworks->setDuration(0.5f);
        addChild(fireworks.get(), 20);
    }
    // The whole journey is done: praise, and the way on to the finale.
    guide::journey().statue = chosenStatue;
    guide::praise();
    // The panel parks this level's next button; it comes to its usual place.
    if (settingsPanel) settingsPanel->panelNextButton->setPosition(layout::vec(layout::panel::next));
    growNextButton(kFinaleAfter);
}
