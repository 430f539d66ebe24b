/*
 * Defines the state that scenes hand to each other, stores the popup flag for the host, and turns
 * a position in the play order into a level. The play order differs from the class numbers:
 * position 2 is Level3, 3 is Level2, 7 is Level9, 8 is Level7 and 9 is Level8. resetGameState()
 * also clears what other classes keep between scenes.
 */
#include "GameState.h"

#include <algorithm>

#include "Album.h"
#include "ExitPopoupView.h"
#include "GrownUpsCorner.h"
#include "Level1.h"
#include "Level2.h"
#include "Level3.h"
#include "Level4.h"
#include "Level5.h"
#include "Level6.h"
#include "Level7.h"
#include "Level8.h"
#include "Level9.h"
#include "SceneChange.h"
#include "storage/KeyValueStore.h"

// These starting values are repeated in resetGameState(); a new or changed global has to be edited
// in both places.
int whichLevel = 0;
int whichpot = 1;
int whichSellingPot = 1;
int SellingPotPrice = 0;
int CntAds = 0;
bool isExitShow = false;
bool isFromMainScreen = false;
bool isCameraPress = false;
float HightY = 0;
float LyrX = 0;
float Device_Resosultion_Height = 0;
bool isAdSeen[100] = {};

void storeRectAds(bool showing) {
    auto& store = stage::KeyValueStore::get();
    store.setBoolForKey(kRectAdsKey, showing);
    // Flushed at once, because the flag is a signal to the host.
    store.flush();
}

void resetGameState() {
    whichLevel = 0;
    whichpot = 1;
    whichSellingPot = 1;
    SellingPotPrice = 0;
    CntAds = 0;
    isExitShow = false;
    isFromMainScreen = false;
    isCameraPress = false;
    HightY = 0;
    LyrX = 0;
    // Stays 0, like HightY, until applicationDidFinishLaunching() sets it again.
    Device_Resosultion_Height = 0;
    std::fill(std::begin(isAdSeen), std::end(isAdSeen), false);
    SceneChange::reset();
    SceneChange::dropCover();
    GrownUpsCorner::resetGate();
    Album::forgetDropped();
    ExitPopoupView::forgetClosing();
}

// Has to list the same order as createSceneForPosition() below.
const char* sceneClassForPosition(int position) {
    switch (position) {
        case 1: return "Level1";
        case 2: return "Level3";
        case 3: return "Level2";
        case 4: return "Level4";
        case 5: return "Level5";
        case 6: return "Level6";
        case 7: return "Level9";
        case 8: return "Level7";
        case 9: return "Level8";
        default: return nullptr;
    }
}

stage::Ref<stage::Scene> createSceneForPosition(int position) {
    switch (position) {
        case 1: return Level1::createScene();
        case 2: return Level3::createScene();
        case 3: return Level2::createScene();
        case 4: return Level4::createScene();
        case 5: return Level5::createScene();
        case 6: return Level6::createScene();
        case 7: return Level9::createScene();
        case 8: return Level7::createScene();
        case 9: return Level8::createScene();
        default: return nullptr;
    }
}
