// The game's cross-scene state: plain globals that live for the whole run,
// the one persisted key, and the play order of the nine positions.
#pragma once

#include "core/Ref.h"
#include "scene/Layer.h"

// Position (1 to 9) of the level being played.
extern int whichLevel;
// The pot shape made on the wheel (1 to 12), carried through later levels.
extern int whichpot;
// The pot sold in the shop and its price in whole dollars.
extern int whichSellingPot;
extern int SellingPotPrice;
// Level starts asked for by the player, for the interstitial cadence.
extern int CntAds;
// The exit popup is on screen.
extern bool isExitShow;
// The level select screen is being entered from the main screen.
extern bool isFromMainScreen;
// The decoration level's photo has been taken.
extern bool isCameraPress;
// Design y of the top button row (600 once launched).
extern float HightY;
// Remembered horizontal position of the level select strip.
extern float LyrX;
// The device's screen height in pixels, recorded at launch.
extern float Device_Resosultion_Height;
// Element [whichLevel] set after a watched video (read by nothing).
extern bool isAdSeen[100];

// Key of the persistent store that tells the host the exit popup is showing.
inline constexpr const char* kRectAdsKey = "rectads";
// Key the host sets after a watched rewarded video.
inline constexpr const char* kAllowApplovinKey = "AllowApplovin";

// Stores "rectads" and flushes the store.
void storeRectAds(bool showing);

// Every global back to its initial value (a new run of the app; tests).
void resetGameState();

// The class that plays a position ("Level1", "Level3", ... "Level8"); null
// outside 1 to 9.
const char* sceneClassForPosition(int position);
// Builds the scene of a position of the play order; null outside 1 to 9.
stage::Ref<stage::Scene> createSceneForPosition(int position);
