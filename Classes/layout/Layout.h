// Where the game puts the generated pictures (1024 x 768 grid, y up), and
// the pixel sizes chosen for them. The game places its nodes by these
// points, the art draws backgrounds around them and the composite tool lays
// scenes out with them, so that game, art and layout cannot drift apart.
// No engine types here: the art tools include these headers too
// (layout/Place.h turns a point into the engine's vector).
#pragma once

namespace layout {

struct P {
  double x, y;
};
struct Sz {
  int w, h;
};

inline constexpr Sz kScreen{1024, 768};
// the middle of the screen, where every full-screen background stands
inline constexpr P kCentre{512, 384};
// where hit areas and dragged copies wait while they must not be touched
inline constexpr P kNowhere{100000, 100000};

namespace start {
inline constexpr P timer{519, 590}, caption{512, 492}, icon{512, 317}, progress{511, 73};
inline constexpr P dots[3] = {{585, 485}, {595, 485}, {603, 485}};
inline constexpr Sz timerSize{120, 140}, captionSize{160, 52}, dotSize{12, 12}, iconSize{300, 300};
inline constexpr Sz progressBackSize{500, 44}, progressFrontSize{470, 42};
// the bar's right-bottom corner, in the back's own coordinates
inline constexpr P progressFrontCorner{485, 1};
}  // namespace start

namespace mainscreen {
inline constexpr P title[4] = {{332, 538}, {391, 433}, {332, 369}, {226, 436}};
inline constexpr Sz titleSize[4] = {{340, 112}, {200, 100}, {320, 64}, {124, 124}};
// pots stand with their bottom edge on these points; the fifth joins the
// row on the right, a pot's width after the first
inline constexpr P pots[5] = {{370, 150}, {169, 149}, {268, 146}, {57, 169}, {470, 150}};
inline constexpr Sz potSize{96, 124};
inline constexpr int potShapes[5] = {2, 3, 6, 4, 5};
inline constexpr P stump{57, 169};  // pot 4 stands on a tree stump
inline constexpr P play[2] = {{240, 23}, {235, 88}};
inline constexpr Sz playSize[2] = {{200, 50}, {120, 120}};
inline constexpr P stand{710, 48}, character{707, 371}, mainPot{695, 194}, moreApps{946, 603};
inline constexpr Sz standSize{320, 170}, characterSize{420, 520}, mainPotSize{160, 176}, moreAppsSize{110, 110};
// The title pieces and the pots come in from titleSlide points to the left,
// the play pieces from playSlide; in their loop the play pieces roll out to
// playRoll (piece 1, piece 2). The more-apps button comes in from the right.
inline constexpr double titleSlide = 1000, playSlide = 500;
inline constexpr P playRoll[2] = {{379, 23}, {379, 88}};
inline constexpr P moreAppsAway{1946, 603};
// The studio's button, on the empty grass at the lower right.
inline constexpr P studio{946, 96};
// potter's wheel parts, in game coordinates
inline constexpr double panRimY = 106, panRx = 150, panRy = 16;  // splash pan rim ellipse
inline constexpr double headY = 116, headRx = 72, headRy = 11;   // wheel head the pot stands on
}  // namespace mainscreen

namespace levelselect {
inline constexpr Sz bgSize{2048, 768};
// Rows drawn above and below the grid's 768: the strip is scaled about the
// middle of the screen, which would leave a thin gap at the bottom edge.
inline constexpr int bgBleed = 8;
inline constexpr P spots[9] = {{217, 303}, {531, 468}, {677, 192}, {973, 469}, {1109, 193},
                               {1434, 473}, {1569, 195}, {1878, 471}, {2017, 222}};
inline constexpr P badges[9] = {{217, 204}, {536, 375}, {672, 96}, {976, 377}, {1125, 96},
                                {1441, 374}, {1570, 98}, {1886, 371}, {2023, 123}};
inline constexpr Sz spotSize{220, 170}, badgeSize{110, 70};
// A finished station's star sits at the badge's upper right.
inline constexpr P starOffset{52, 40};
inline constexpr P home{62, 650}, moreApps{954, 650};
inline constexpr Sz buttonSize{110, 110};
inline constexpr double stripMin = -1290;  // the strip's leftmost position
// The video popup is the panel's (below), but its watch button stands
// 2 points further left.
inline constexpr P videoWatch{604, 318};
}  // namespace levelselect

namespace panel {
inline constexpr P back{62, 600}, moreApps{954, 600}, next{854, 600};
inline constexpr Sz buttonSize{96, 96};
inline constexpr P watchBoard{512, 384};
// the second button stands watchButtonGap points (not scaled) above the first
inline constexpr double watchButtonGap = 150;
inline constexpr P watchButtons[2] = {{906, 384}, {906, 384 + watchButtonGap}};
inline constexpr double watchButtonScale = 0.8;
inline constexpr Sz watchButtonSize{130, 130};
inline constexpr P videoBoard{512, 384}, videoWatch{606, 318}, videoClose{414, 318};
inline constexpr double videoButtonScale = 0.6;
inline constexpr Sz videoBoardSize{600, 420}, videoButtonSize{260, 150};
}  // namespace panel

namespace exitpopup {
inline constexpr P title{511, 67};
// leave and more stand buttonGap points (not scaled) above and below stay
inline constexpr double buttonGap = 150;
inline constexpr P stay{906, 384}, leave{stay.x, stay.y + buttonGap}, more{stay.x, stay.y - buttonGap};
inline constexpr double buttonScaleX = 0.8, buttonScaleY = 0.85;
inline constexpr Sz buttonSize{150, 150}, titleSize{600, 110}, boardSize{640, 420};
}  // namespace exitpopup

namespace hints {
inline constexpr Sz roundSize{250, 250}, handSize{220, 220};
inline constexpr double roundScale = 0.4;
}  // namespace hints

namespace level1 {
inline constexpr P ring{518, 232}, hole{521, 233}, arrow{530, 385}, title{513, 546};
inline constexpr P toolHome{827, 387}, toolFirstStop{837, 383}, strike{613, 339}, lift{647, 390};
inline constexpr P tray{174, 229}, trayPoint{373, 413}, bird{700, 600};
inline constexpr Sz ringSize{300, 180}, holeSize{240, 140}, arrowSize{90, 120}, titleSize{560, 120};
inline constexpr Sz toolSize{240, 280}, traySize{340, 170}, birdSize{120, 90};
// Off-screen ends of the level's moves: the bird flies right to left (not
// scaled), the title slides in and out, the tools and the tray come and go,
// and the full tray is carried off through trayCarry.
inline constexpr P birdEnter{1300, 600}, birdLeave{-300, 600}, arrowTop{530, 400};
inline constexpr P titleIn{-513, 546}, titleOut{1513, 546};
inline constexpr P toolAway{1837, 383}, toolGone{1827, 387}, trayAway{-174, 229};
inline constexpr P trayCarry{625, 231}, trayGone{1305, 330};
// The tools' working end, from the image centre (game axes): at the strike
// position it lands on the hole.
inline constexpr P toolTip{hole.x - strike.x, hole.y - strike.y};
}  // namespace level1

}  // namespace layout
