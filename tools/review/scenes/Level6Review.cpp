// The packing and auction level at each of its steps, laid out at the game's
// positions: the pot waiting by the open box, the pot going in, the box shut,
// the box carried to the trolley, the box on the trolley in the shop, the pot
// out on its stand, the price board with its tags, and the auction. The
// decorated pot is the decoration level's pale pot standing where the cut-out
// holds it.
#include <string>

#include "../Compose.h"
#include "layout/Level6Layout.h"

using namespace review;
namespace L = layout::level6;

namespace {

enum class Step { Waiting, Packing, Closed, Carried, OnTray, Opened, Prices, Auction };

constexpr int kShape = 2;

Sprite scaled(Sprite s, double k) {
  s.sx = s.sy = k;
  return s;
}

// Something the game places in window points and draws unscaled.
Sprite inWindow(const std::string& image, layout::P screen, double scale) {
  Sprite s(image, screen.x, screen.y / L::kSY);
  s.sx = scale;
  s.sy = scale / L::kSY;
  return s;
}

// The cut-out drawn at `scale` with its centre at the grid point `at`: its
// pot, where the cut-out holds it.
Sprite cutOut(layout::P at, double scale, bool box, const std::string& label = "") {
  const layout::P c = L::cutOutPotCentre(L::screen(at), scale);
  Sprite s("L5_Pot" + std::to_string(kShape) + ".png", c.x, c.y / L::kSY);
  s.sx = scale;
  s.sy = scale;
  s.box = box;
  s.boxLabel = label;
  return s;
}

// The box: body, lid frame, inner part (the front, a little higher), and
// the front panel, at `at` (the body) and `scale`.
void box(Scene& s, layout::P at, double scale, int lidFrame, bool hit, const std::string& label,
         bool withPot = false, layout::P potAt = {}, double potScale = 0) {
  Sprite body = scaled(Sprite("L6_Box_1.png", at.x, at.y), scale);
  body.box = hit;
  body.boxLabel = label;
  const double left = at.x - L::boxSize.w / 2.0 * scale, bottom = at.y - L::boxSize.h / 2.0 * scale;
  s.sprites.push_back(body);
  s.sprites.push_back(scaled(Sprite("L6_Box_3_" + std::to_string(lidFrame) + ".png",
                                    left + L::lidInBox.x * scale, bottom + L::lidInBox.y * L::kSY * scale),
                             scale));
  s.sprites.push_back(scaled(Sprite("L6_Box_2.png", left + L::innerInBox.x * scale, bottom + L::innerInBox.y * L::kSY * scale),
                             scale));
  if (withPot) s.sprites.push_back(cutOut(potAt, potScale, false));
  // the front hangs below the box by the same share of its size
  const double drop = (L::boxHome.y - L::frontHome.y) * scale;
  s.sprites.push_back(scaled(Sprite("L6_Box_2.png", at.x, at.y - drop), scale));
}

Scene level(Step step, const std::string& name) {
  Scene s(name);
  const bool inShop = step >= Step::OnTray;
  s.sprites.push_back(Sprite(inShop ? "L6_Shop_Bg.png" : "L6_PackBg.png", layout::kCentre.x, layout::kCentre.y));
  const bool trays = step == Step::Carried || step == Step::OnTray;
  if (trays) {
    Sprite back = at("L6_Tray_1.png", L::trays[0]);
    s.sprites.push_back(back);
  }
  switch (step) {
    case Step::Waiting: {
      box(s, L::boxHome, 1, 1, false, "");
      s.sprites.push_back(cutOut(L::potHome, L::potScale, true, "pot"));
      Sprite dot("dot.png", L::potHome.x, L::potHome.y);
      dot.sx = L::handleScaleX;
      dot.sy = L::handleScaleY;
      dot.opacity = 0;
      dot.box = true;
      dot.boxLabel = "grab area";
      s.sprites.push_back(dot);
      Sprite front = at("L6_Box_2.png", L::frontHome);
      front.opacity = 0;
      front.box = true;
      front.boxLabel = "drop on the front";
      s.sprites.push_back(front);
      s.sprites.push_back(at("L6_Arrow.png", L::arrowPot[1]));
      break;
    }
    case Step::Packing:
      box(s, L::boxHome, 1, 1, false, "");
      s.sprites.push_back(cutOut(L::potAbove, L::potScale, false));
      break;
    case Step::Closed:
      box(s, L::boxHome, 1, 4, true, "box (take it)", true, L::potPacked, L::potScale);
      s.sprites.push_back(at("L6_Arrow.png", L::arrowBox[0]));
      break;
    case Step::Carried: {
      const layout::P finger{330, 330};
      box(s, finger, L::boxCarryScale, 4, true, "box", true, {finger.x, finger.y - L::carryDrop / L::kSY},
          L::potCarryScale);
      s.sprites.push_back(at("L6_Arrow.png", L::arrowTray[0]));
      break;
    }
    case Step::OnTray:
      box(s, L::boxOnTray, L::boxCarryScale, 4, true, "box (tap it)", true,
          {L::boxOnTray.x, L::boxOnTray.y - L::carryDrop / L::kSY}, L::potCarryScale);
      s.sprites.push_back(at("L6_Arrow.png", L::arrowTray[1]));
      break;
    case Step::Opened:
      box(s, L::boxInShop, L::boxShopScale, 1, false, "");
      s.sprites.push_back(cutOut(L::potInShop, L::potShopScale, false));
      break;
    case Step::Prices:
    case Step::Auction:
      s.sprites.push_back(cutOut(L::potInShop, L::potShopScale, false));
      break;
  }
  if (trays) {
    Sprite front = button("L6_Tray_2.png", L::trays[1], "trolley (drop here)");
    s.sprites.push_back(front);
  }
  if (step == Step::Prices || step == Step::Auction) {
    const bool auction = step == Step::Auction;
    s.sprites.push_back(inWindow(auction ? "L7_PriceDesidePop.png" : "L6_PricePop_1.png", L::boardCentreScreen, 1));
    if (!auction) {
      for (int i = 0; i < 6; ++i) {
        Sprite t = inWindow("Img_tag.png", L::screen(L::tags[i]), 1);
        t.box = true;
        t.boxLabel = "tag " + std::to_string(i);
        s.sprites.push_back(t);
      }
    } else {
      s.sprites.push_back(inWindow("L6_hammer_1.png", L::screen(L::hammerBase), 1));
      Sprite gavel = inWindow("L6_hammer_2.png", L::screen(L::hammer), 1);
      gavel.rotation = L::hammerRaised;
      s.sprites.push_back(gavel);
      s.sprites.push_back(cutOut(L::shopPot, L::shopPotScale, false));
      s.sprites.push_back(inWindow("L6_SoldOut.png", L::screen(L::soldOut), L::soldOutScale));
    }
  }
  if (step == Step::Waiting) s.sprites.push_back(at("L6_PopTitle.png", {L::titleShown.x, L::titleShown.y / L::kSY}));
  panelButtons(s, false);
  return s;
}

// The lid's frames, the gavel at rest and striking, every cut-out pot shape
// in the box and on the auction board.
Scene parts() {
  Scene s("level6-parts", 1600, 900);
  for (int i = 1; i <= 4; ++i) s.sprites.push_back(scaled(Sprite("L6_Box_3_" + std::to_string(i) + ".png", 170 + (i - 1) * 330, 790), 0.5));
  for (int rot : {-30, 0}) {
    Sprite block("L6_hammer_1.png", 1420 + 0, rot ? 560 : 330);
    s.sprites.push_back(block);
    Sprite gavel("L6_hammer_2.png", 1420 - (L::hammerBase.x - L::hammer.x), (rot ? 560 : 330) + (L::hammer.y - L::hammerBase.y) * L::kSY);
    gavel.rotation = rot;
    s.sprites.push_back(gavel);
  }
  s.sprites.push_back(Sprite("Img_tag.png", 1420, 120));
  return s;
}

}  // namespace

SCENE_COMPOSITES(Level6) {
  out.push_back({parts(), false});
  out.push_back({level(Step::Waiting, "level6-waiting"), true});
  out.push_back({level(Step::Packing, "level6-packing"), false});
  out.push_back({level(Step::Closed, "level6-closed"), true});
  out.push_back({level(Step::Carried, "level6-carried"), true});
  out.push_back({level(Step::OnTray, "level6-on-tray"), true});
  out.push_back({level(Step::Opened, "level6-opened"), false});
  out.push_back({level(Step::Prices, "level6-prices"), true});
  out.push_back({level(Step::Auction, "level6-auction"), false});
}
