/*
 * Runs a two-phase dragging game whose state is a stroke counter, two dragging flags and each
 * tool's opacity, which doubles as its pick-up lock. A touch on a ready tool sets its flag, moves
 * carry it, and the release either counts a stroke and plays it or sends the tool home. The last
 * digging stroke queues the change-over, which resets the counter for the scoop; the last scoop
 * queues the ending and the next button. Timing lives in action sequences that overlap on the same
 * sprite, so a changed duration in one can upset another.
 */
#include "Level1.h"

#include "SceneKit.h"

#include <cstdio>
#include <string>

#include "action/Action.h"
#include "audio/Audio.h"

using namespace stage;
namespace place = layout::level1;

namespace {
LevelFrame frameOfLevel1() {
    LevelFrame f;
    f.position = 1;
    f.entrySound = "Level1Audio.mp3";
    f.particleOnCreation = true;
    f.schedulesUpdate = false;
    return f;
}

// The largest uint32_t value; at one second per bob of the arrow it lasts about 136 years.
constexpr uint32_t kWithoutEnd = 4294967295u;
}  // namespace

Level1::Level1() : LevelScene(frameOfLevel1()) {}

bool Level1::buildContent() {
    auto add = [this](const char* image, const char* name, Vec2 pos, int z = 0) {
        auto sprite = Sprite::create(image);
        sprite->setName(name);
        sprite->setPosition(pos);
        sprite->setScale(scaleX, scaleY);
        addChild(sprite.get(), z);
        return sprite.get();
    };

    backgroundSprite = add("Level1_Bg.png", "backgroundSprite", scaled(layout::kCentre));

    birdSprite = add("Level1_Bird_1.png", "birdSprite", layout::vec(place::birdEnter));
    // Wing frames and flight run as separate actions, so the 0.3 s frame change does not depend on
    // the ten-second crossing.
    birdSprite->runAction(RepeatForever::create(Animate::create(Animation{{"Level1_Bird_2.png", "Level1_Bird_1.png"}, 0.3f, 1})));
    birdSprite->runAction(Repeat::create(
        Sequence::create(MoveTo::create(10, layout::vec(place::birdLeave)), Place::create(layout::vec(place::birdEnter))), kWithoutEnd));

    targetCircle = add("L1_Circle_1.png", "targetCircle", scaled(place::ring), 2);
    targetCircle->runAction(RepeatForever::create(
        Animate::create(Animation{{"L1_Circle_1.png", "L1_Circle_2.png", "L1_Circle_3.png"}, 0.3f, 1})));

    guideArrow = add("L1_hint.png", "guideArrow", scaled(place::arrow), 2);
    guideArrow->runAction(Repeat::create(
        Sequence::create(MoveTo::create(0.5f, scaled(place::arrowTop)), MoveTo::create(0.5f, scaled(place::arrow))), kWithoutEnd));

    titleSprite = add("L1_Title.png", "titleSprite", scaled(place::titleIn));
    // The title is in place after 0.5 s, stays for 2 s, leaves by 3 s and is then scaled to
    // nothing.
    titleSprite->runAction(Sequence::create(MoveTo::create(0.5f, scaled(place::title)), DelayTime::create(2),
                                            MoveTo::create(0.5f, scaled(place::titleOut)), ScaleTo::create(0, 0)));

    holeSprite = add("L1_Dig_1.png", "holeSprite", scaled(place::hole));
    // Invisible until the first strike scales it up to 1.
    holeSprite->setScale(0);

    // A tool in flight is busy: grabbed on its way, the move would fight the finger.
    digTool = add("L1_Tool1_1.png", "digTool", scaled(place::toolAway));
    // Busy is one step below full opacity, so the lock makes no difference the eye would notice.
    digTool->setOpacity(kBusy);
    digTool->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, scaled(place::toolFirstStop))),
                                        CallFunc::create([this] { digTool->setOpacity(kReady); })));

    // The scoop and the tray wait off screen until the digging is done.
    scoopTool = add("L1_Tool2_1.png", "scoopTool", scaled(place::toolAway));
    scoopTool->setOpacity(kBusy);
    traySprite = add("L1_Tray_1.png", "traySprite", scaled(place::trayAway));
    return true;
}

StuckHelp::Step Level1::stuckStep() {
    // A tool in the hand means the child is not stuck.
    if (digToolDragging || scoopToolDragging) return {};
    // Digging, then scooping: the marked spot (the arrow) is each step's hint.
    if (digTool->getOpacity() == kReady) return {digTool, targetCircle, guideArrow, "Level1Audio.mp3"};
    if (scoopTool->getOpacity() == kReady) return {scoopTool, holeSprite, guideArrow, "Level1Audio.mp3"};
    // Both tools are busy during a stroke or the change-over, so no step is reported and the
    // help's wait starts over afterwards.
    return {};
}

void Level1::showMarker(bool shown) {
    // Only opacity changes, so the circle keeps its bounding box and dropDigTool can still test
    // against it while the marker is hidden during a drag.
    const uint8_t o = shown ? 255 : 0;
    targetCircle->setOpacity(o);
    guideArrow->setOpacity(o);
}

void Level1::onTouchBegan(Vec2 p) {
    // Readiness is tested as an exact opacity, so any fade on a tool also locks it.
    if (digTool->getBoundingBox().containsPoint(p) && digTool->getOpacity() == kReady) {
        digToolDragging = true;
        showMarker(false);
        Audio::playEffect("tool_pick_up.mp3");
    } else if (scoopTool->getBoundingBox().containsPoint(p) && scoopTool->getOpacity() == kReady) {
        scoopToolDragging = true;
        showMarker(false);
        Audio::playEffect("tool_pick_up.mp3");
    }
}

void Level1::onTouchMoved(Vec2 p) {
    // The tool's centre follows the finger, so it jumps under it at once.
    if (digToolDragging)
        digTool->setPosition(p);
    else if (scoopToolDragging)
        scoopTool->setPosition(p);
}

void Level1::onTouchEnded(Vec2) {
    if (digToolDragging)
        dropDigTool();
    else if (scoopToolDragging)
        dropScoopTool();
}

void Level1::dropDigTool() {
    Audio::playEffect("put.mp3");
    digToolDragging = false;
    if (digTool->getBoundingBox().intersectsRect(targetCircle->getBoundingBox()) && digCount <= 4) {
        digTool->setOpacity(kBusy);
        // Counted at release, before the animation. The callbacks read the counter later, which
        // works because the tool stays busy meanwhile: the first stroke makes it 1 and the strike
        // then shows L1_Dig_1.png.
        ++digCount;
        digTool->runAction(Sequence::create(
            MoveTo::create(0.5f, scaled(place::lift)), EaseBackIn::create(MoveTo::create(0.5f, scaled(place::strike))),
            CallFunc::create([this] {
                holeSprite->runAction(ScaleTo::create(0.5f, 1));
                holeSprite->setTexture(scenekit::formatted("L1_Dig_%d.png", digCount));
                digTool->setTexture("L1_Tool1_2.png");
            }),
            DelayTime::create(0.5f), CallFunc::create([this] { digTool->setTexture("L1_Tool1_1.png"); }),
            MoveTo::create(0.5f, home()), CallFunc::create([this] {
                // After the fifth stroke the marker waits for the scoop.
                if (digCount < 5) showMarker(true);
                digTool->setOpacity(kReady);
            })));
    } else {
        // A miss brings back the marker hidden at pick-up and locks the tool until it is home, so
        // it cannot be caught in flight.
        showMarker(true);
        digTool->setOpacity(kBusy);
        digTool->runAction(Sequence::create(MoveTo::create(0.5f, home()),
                                            CallFunc::create([this] { digTool->setOpacity(kReady); })));
    }

    // Checked at release, not when the stroke ends, so the delays below run alongside the fifth
    // stroke, which itself takes 2 s.
    if (digCount != 5) return;
    // Change-over: the digging tool leaves, the scoop and the tray come in.
    digTool->setOpacity(kBusy);
    showMarker(false);
    // The instant fades keep the tool busy although the stroke, ending at
    // the same moment, makes it ready again.
    digTool->runAction(Sequence::create(DelayTime::create(2), FadeTo::create(0, kBusy), DelayTime::create(0.5f),
                                        FadeTo::create(0, kBusy), MoveTo::create(0.5f, scaled(place::toolGone)),
                                        CallFunc::create([this] { digCount = 1; })));
    // The order of times matters: digCount becomes 1 at 3 s and the scoop is ready at 3.5 s. A
    // scoop dropped while the counter was still 5 would fail the limit of 2 in dropScoopTool and
    // be sent home.
    scoopTool->runAction(Sequence::create(DelayTime::create(3), MoveTo::create(0.5f, home()), CallFunc::create([this] {
                                              showMarker(true);
                                              scoopTool->setOpacity(kReady);
                                          })));
    traySprite->runAction(Sequence::create(DelayTime::create(3), MoveTo::create(0.5f, scaled(place::tray))));
}

void Level1::dropScoopTool() {
    Audio::playEffect("put.mp3");
    scoopToolDragging = false;
    if (scoopTool->getBoundingBox().intersectsRect(holeSprite->getBoundingBox()) && digCount <= 2) {
        scoopTool->setOpacity(kBusy);
        // The phase starts at 1, so the two trips make it 2 and 3 and show L1_Tray_2.png and
        // L1_Tray_3.png.
        ++digCount;
        scoopTool->runAction(Sequence::create(
            MoveTo::create(0.5f, scaled(place::lift)), EaseBackIn::create(MoveTo::create(0.5f, scaled(place::strike))),
            CallFunc::create([this] {
                // Cuts off whatever effect is still sounding, such as the drop sound, before the
                // digging sound starts.
                Audio::get().stopAllEffects();
                Audio::playEffect("sand-digging.mp3");
                scoopTool->setTexture("L1_Tool2_2.png");
            }),
            DelayTime::create(0.5f), MoveTo::create(0.5f, scaled(place::trayPoint)), CallFunc::create([this] {
                scoopTool->setTexture("L1_Tool2_1.png");
                traySprite->setTexture(scenekit::formatted("L1_Tray_%d.png", digCount));
            }),
            MoveTo::create(0.5f, home()), CallFunc::create([this] {
                // Once the tray is full there is nothing left to mark.
                if (digCount < 3) showMarker(true);
                scoopTool->setOpacity(kReady);
                // Ends the digging sound if it outlasts the trip, together with any other effect
                // playing then.
                Audio::get().stopAllEffects();
            })));
    } else {
        showMarker(true);
        scoopTool->setOpacity(kBusy);
        scoopTool->runAction(Sequence::create(MoveTo::create(0.5f, home()),
                                              CallFunc::create([this] { scoopTool->setOpacity(kReady); })));
    }

    if (digCount != 3) return;
    // Done: the star burst, the scoop leaves, the full tray is carried off,
    // and then the next button grows.
    scoopTool->setOpacity(kBusy);
    showMarker(false);
    playCompletionParticle();
    // A scoop trip takes 2.5 s against 2 s for a digging stroke, so here it is the second fade
    // that coincides with the tool being made ready. The move away also starts only then, once the
    // move home is over.
    scoopTool->runAction(Sequence::create(DelayTime::create(2), FadeTo::create(0, kBusy), DelayTime::create(0.5f),
                                          FadeTo::create(0, kBusy), MoveTo::create(0.5f, scaled(place::toolGone))));
    // The full tray's picture is set at 2 s, before the carrying starts at 3 s. The tray is gone
    // at 5 s and the button grows at 6 s.
    traySprite->runAction(Sequence::create(DelayTime::create(3), MoveTo::create(1, scaled(place::trayCarry)),
                                           MoveTo::create(1, scaled(place::trayGone)), DelayTime::create(1),
                                           CallFunc::create([this] { growNextButton(0); })));
}
