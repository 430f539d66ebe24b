// The studio: free play at the wheel. The child throws a pot with a finger
// (pull up, push in and out, press the rim down), paints it while the wheel
// turns slowly, fires it in the kiln, and finds it in the album and on
// "my shelf", the strip of every pot made here, kept across launches.
#pragma once

#include <vector>

#include "core/Ref.h"
#include "scene/Layer.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "studio/PotFile.h"
#include "studio/PotProfile.h"
#include "studio/PotRenderer.h"

class StudioScreen : public stage::Layer {
public:
    static stage::Ref<stage::Scene> createScene();
    bool init() override;
    const char* className() const override { return "StudioScreen"; }
    void update(float dt) override;

    enum class Step { Throwing, Painting, Firing, Kept };

    static constexpr int kColours = 11;
    static constexpr float kStuckSeconds = 8;
    static constexpr float kHintEverySeconds = 15;
    static constexpr float kThrowTurnsPerSecond = 1.5f;
    static constexpr float kPaintTurnsPerSecond = 0.12f;
    static constexpr float kKilnSeconds = 2.6f;

    float scaleX = 0, scaleY = 0;
    Step step = Step::Throwing;
    int selectedColour = 1;  // 1 to 11, the decoration level's colours
    int selectedBrush = 2;   // 1 to 3
    int selectedBand = 0;    // 0: brush; 1 to 3: a band

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* wheelSprite = nullptr;
    studio::PotView* potView = nullptr;
    stage::Sprite* backButton = nullptr;
    stage::Sprite* paintButton = nullptr;  // throwing done: on to painting
    stage::Sprite* fireButton = nullptr;
    stage::Sprite* undoButton = nullptr;
    stage::Sprite* newPotButton = nullptr;
    stage::Sprite* colourDots[kColours + 1] = {};  // 1 to 11
    stage::Sprite* brushButtons[4] = {};           // 1 to 3
    stage::Sprite* bandButtons[4] = {};            // 1 to 3
    stage::Sprite* colourRing = nullptr;
    stage::Sprite* toolRing = nullptr;
    stage::Sprite* kilnSprite = nullptr;
    stage::Sprite* shelfBoard = nullptr;
    std::vector<stage::Sprite*> shelfPots;  // "shelfPots[1]" ... oldest first
    stage::Sprite* hintHand = nullptr;
    stage::Sprite* wheelMark = nullptr;  // a speck of clay on the head, so the wheel is seen to turn

    void startPainting();
    void startFiring();
    void newPot();

private:
    void buildLayout();
    void showStep();
    void fillShelf();
    void keepFiredPot();
    void onBegan(int finger, stage::Vec2 p);
    void onMoved(int finger, stage::Vec2 p);
    void onEnded(int finger);
    bool tapButtons(stage::Vec2 p);
    void paintAt(stage::Vec2 p);
    stage::Vec2 toPot(stage::Vec2 p) const;
    void say(const char* line);
    void showHint();
    void stopHint();

    studio::ThrowingHands hands_;
    std::vector<studio::KeptPot> shelf_;
    std::vector<stage::Ref<stage::Texture>> thumbnails_;  // one per shelf pot, made once
    int paintFinger_ = -1;
    stage::Vec2 paintLast_;
    bool painted_ = false;
    bool strokeKept_ = false;  // this stroke's undo is taken
    float idle_ = 0, sinceHint_ = kHintEverySeconds;
};
