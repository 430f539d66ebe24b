// Composites of the pot shop's three scenes: the shelves, the popup with the
// open box, the pot packed, the billing counter with its keypad in place,
// and the cash drawer with the money for a price of 26.
#include <string>

#include "review/Compose.h"
#include "layout/Level9Layout.h"

namespace {

using review::Scene;
using review::Sprite;

Scene shop(const std::string& name) {
  namespace L = layout::level9;
  Scene s(name);
  s.sprites.push_back(Sprite("PotterySelling_Bg.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(review::at("PotterySelling_Title.png", L::title));
  for (int i = 0; i < L::kPots; ++i) {
    s.sprites.push_back(review::button(review::named("PotterySelling_Pot_%d.png", i + 1), L::pots[i], "pot " + std::to_string(i + 1)));
    // the tag hangs in the pot's own space, from its lower-left corner
    const double x0 = L::pots[i].x - L::potSize[i].w / 2.0, y0 = L::pots[i].y - L::potSize[i].h / 2.0;
    s.sprites.push_back(Sprite("PotterySelling_Tag.png", x0 + L::tags[i].x, y0 + L::tags[i].y));
  }
  return s;
}

Scene popup(bool packed) {
  namespace L = layout::level9;
  Scene s = shop(packed ? "level9-packed" : "level9-popup");
  Sprite bg = review::at("PotterySelling_PopBg.png", layout::kCentre);
  bg.sx = bg.sy = L::popBgScale;
  s.sprites.push_back(bg);
  s.sprites.push_back(review::button(packed ? "SellingPot_box_4.png" : "SellingPot_box_1.png", L::box, "box"));
  if (packed) {
    // the tallest picture, to show that the front hides every pot
    Sprite pot = review::at("PotterySelling_Pot_10.png", L::boxInside);
    pot.sx = pot.sy = L::potInBoxScale;
    s.sprites.push_back(pot);
  } else {
    s.sprites.push_back(review::button("PotterySelling_Pot_4.png", L::sellPot, "pot"));
  }
  s.sprites.push_back(review::at("SellingPot_box_5.png", L::box));
  return s;
}

Scene billing() {
  namespace L = layout::level9pay;
  Scene s("level9-pay");
  s.sprites.push_back(Sprite("PotSelling_Pay_Bg.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(review::at("SellingPayPot_box_4.png", L::packedBox));
  s.sprites.push_back(Sprite("PotterySelling_Tag.png", L::packedBox.x + L::boxedSize.w / 2.0 + 25,
                             L::packedBox.y + L::boxedSize.h / 2.0 - 30));
  s.sprites.push_back(review::button("PotSelling_Pay_Option2.png", L::machine, "machine"));
  s.sprites.push_back(review::at("PotSelling_Pay_Opt2_Keypad.png", L::keypad));
  for (int k = 0; k < 13; ++k) {
    Sprite key = review::button("PotSelling_Pay_Opt2_KeypadClick.png", L::keys[k], std::to_string(k + 1));
    key.opacity = k == 0 ? 1 : 0;  // one key shown flashing
    s.sprites.push_back(key);
  }
  review::panelButtons(s, false);
  return s;
}

// The faint picture of money kind k in its place in the open drawer.
Sprite drawerSlot(int k, double opacity) {
  namespace L = layout::paybill;
  const double dx0 = L::drawer.x - L::drawerSize.w / 2.0, dy0 = L::drawer.y - L::drawerSize.h / 2.0;
  Sprite slot(review::named("paycash_money_%d.png", k + 1), dx0 + L::slots[k].x, dy0 + L::slots[k].y);
  slot.sx = slot.sy = L::slotScale;
  slot.opacity = opacity;
  return slot;
}

Scene payment() {
  namespace L = layout::paybill;
  Scene s("paybill");
  s.sprites.push_back(Sprite("Cash_Bg.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(review::at("CashDrawer.png", L::drawer));
  // 26 = two 10s, a 5 and a 1: the notes are hidden
  for (int k = 0; k < 3; ++k) s.sprites.push_back(drawerSlot(k, k == 0 ? 1 : 100 / 255.0));  // the 1 coin already paid
  s.sprites.push_back(review::at("CashTable.png", L::table));
  for (int k = 0; k < 3; ++k)
    s.sprites.push_back(review::button(review::named("paycash_money_%d.png", k + 1), L::money[k], std::to_string(L::values[k])));
  review::panelButtons(s, true);
  return s;
}

// Every kind shown, for judging the notes beside the coins.
Scene allMoney() {
  namespace L = layout::paybill;
  Scene s = payment();
  s.name = "paybill-all-money";
  for (int k = 3; k < 6; ++k) {
    s.sprites.push_back(drawerSlot(k, 100 / 255.0));
    s.sprites.push_back(review::button(review::named("paycash_money_%d.png", k + 1), L::money[k], std::to_string(L::values[k])));
  }
  return s;
}

}  // namespace

SCENE_COMPOSITES(Level9) {
  out.push_back({shop("level9-shop"), true});
  out.push_back({popup(false), true});
  out.push_back({popup(true), false});
  out.push_back({billing(), true});
  out.push_back({payment(), true});
  out.push_back({allMoney(), true});
}
