// The grown-ups' corner: a calm studio wall, one wooden board for every page,
// ribbon titles, round close and back buttons, keypad keys, photo frames,
// three big tiles for the album, the settings and the about page, and
// coloured pills that carry a word the game writes on them.
#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"

using namespace art;

namespace {

// Quieter than any level: a pale wall and a wooden shelf along the bottom
// with the game's own pots standing on it.
void background(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 768);
  Color top = lighter(pal::skyBottom, 0.3), bottom = lighter(pal::sand, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, 0, 0, 1024, 768);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to its source, so the pattern can be released as soon as
  // the fill is done; without this call each drawing would leak one.
  cairo_pattern_destroy(g);
  // Soft vertical stripes, as wallpaper.
  for (int x = 0; x < 1024; x += 64) {
    // Stripes are 28 wide on a step of 64, so 36 pixels of wall show between them. They stop at
    // 700, just above the pots, whose boxes begin at 706.
    cairo_rectangle(cr, x, 0, 28, 700);
    setColor(cr, withAlpha(pal::white, 0.18));
    cairo_fill(cr);
  }
  // Under the board: a shelf with a row of the game's pots.
  plank(cr, -10, 750, 1044, 18, pal::woodLight);
  // Shape numbers count from 1. The loop below has its own fixed count of 9, so a change to this
  // list needs the same change there.
  const int shapes[] = {1, 4, 7, 10, 2, 5, 8, 11, 3};
  for (int i = 0; i < 9; ++i) {
    const auto& p = pots::shape(shapes[i]);
    const double cx = 72 + i * 110;
    // Each box ends at 706 + 44 = 750, which is also the top of the shelf and the height of the
    // shadow. Move all three together, or the pots float or sink.
    auto f = pots::fitInBox(p, cx - 26, 706, 52, 44, pots::Align::Bottom, 0);
    softShadow(cr, f.cx, 750, 20, 3, 0.2);
    pots::draw(cr, p, f, i % 2 ? pots::glazed(i) : pots::fired());
  }
}

// The style goes into fitTextSize with size 40 already set, and the answer replaces that size.
// Text gets 80 pixels less than the ribbon: a 460 wide picture has a ribbon of 340 and a text
// width of 260, which keeps the words off the ribbon's ends.
void title(cairo_t* cr, double w, double h, const char* text, Color c) {
  ribbon(cr, w / 2, h / 2 - 2, w - 120, h - 40, c);
  TextStyle t;
  t.size = 40;
  t.size = fitTextSize(cr, text, w - 200, t);
  drawText(cr, text, w / 2, h / 2 - 6, t);
}

// The corner radius is half the card's height, so both ends are full half circles: at h = 104 the
// card is 90 tall with radius 45. The card stops 10 pixels above the bottom edge.
void pill(cairo_t* cr, double w, double h, Color c) {
  raisedCard(cr, 6, 4, w - 12, h - 14, (h - 14) / 2, c, Shade::Vertical, 1.0, 5);
  gloss(cr, w / 2, h * 0.28, w * 0.36, h * 0.1, 0.35);
}

// A tile: a card with a picture and its word below.
void tile(cairo_t* cr, double w, double h, Color c, const char* word, const std::function<void(cairo_t*)>& picture) {
  // The card must come first, since the picture is painted straight over it. No translation is
  // applied, so picture callbacks work in the coordinates of the whole tile. The word has a fixed
  // size of 40 and, unlike a title, is not fitted to the width.
  raisedCard(cr, 8, 6, w - 16, h - 20, 28, lighter(c, 0.15), Shade::Vertical, 1.0, 6);
  picture(cr);
  TextStyle t;
  t.size = 40;
  drawText(cr, word, w / 2, h - 52, t);
}

// The sand window sits 10 pixels inside the white card on every side. For 204 x 164 the card runs
// from (4, 3) to (200, 157) and the window from (14, 13) to (190, 147).
void photoFrame(cairo_t* cr, double w, double h) {
  raisedCard(cr, 4, 3, w - 8, h - 10, 10, pal::white, Shade::Flat, 1.0, 4, 0.2);
  cairo_rectangle(cr, 14, 13, w - 28, h - 30);
  setColor(cr, withAlpha(pal::sand, 0.6));
  cairo_fill(cr);
}

}  // namespace

SCENE_ART(GrownUpsCorner) {
  set.add("GC_Background.png", 1024, 768, background);
  set.add("GC_Board.png", 940, 620, [](cairo_t* cr) { board(cr, 0, 0, 940, 620); });
  set.add("GC_TitleGate.png", 560, 120, [](cairo_t* cr) { title(cr, 560, 120, "For grown-ups", pal::coral); });
  set.add("GC_TitleMenu.png", 660, 120, [](cairo_t* cr) { title(cr, 660, 120, "Grown-ups' corner", pal::blue); });
  set.add("GC_TitleAlbum.png", 460, 120, [](cairo_t* cr) { title(cr, 460, 120, "Album", pal::coral); });
  set.add("GC_TitleSettings.png", 460, 120, [](cairo_t* cr) { title(cr, 460, 120, "Settings", pal::green); });
  set.add("GC_TitleAbout.png", 460, 120, [](cairo_t* cr) { title(cr, 460, 120, "About", pal::blue); });
  // The circle's centre is 3 pixels above the middle of the picture: with radius 48 it spans 4 to
  // 100 of the 110 rows.
  set.add("GC_Close.png", 110, 110, [](cairo_t* cr) { roundButton(cr, 55, 52, 48, pal::coral, Icon::Cross, 0.9); });
  set.add("GC_Back.png", 110, 110, [](cairo_t* cr) { roundButton(cr, 55, 52, 48, pal::blue, Icon::ArrowLeft, 0.9); });
  set.add("GC_Prev.png", 100, 100, [](cairo_t* cr) { roundButton(cr, 50, 47, 44, pal::yellow, Icon::ArrowLeft, 0.85); });
  set.add("GC_Next.png", 100, 100, [](cairo_t* cr) { roundButton(cr, 50, 47, 44, pal::yellow, Icon::ArrowRight, 0.85); });
  set.add("GC_Key.png", 96, 96, [](cairo_t* cr) {
    raisedCard(cr, 4, 3, 88, 84, 20, pal::clayLight, Shade::Vertical, 1.0, 5);
    gloss(cr, 48, 20, 30, 7, 0.35);
  });
  // Takes the last digit back: an arrow pointing left into a key.
  set.add("GC_KeyClear.png", 150, 96, [](cairo_t* cr) {
    // Top edge and height match the digit key, so both line up in one row.
    raisedCard(cr, 4, 3, 142, 84, 20, pal::woodLight, Shade::Vertical, 1.0, 5);
    drawIcon(cr, Icon::ArrowLeft, 75, 44, 56, pal::white);
  });
  set.add("GC_DigitBox.png", 86, 96, [](cairo_t* cr) {
    roundedRect(cr, 5, 5, 76, 86, 14);
    setColor(cr, pal::white);
    // Filling with preserve keeps the path, which the outline then strokes.
    cairo_fill_preserve(cr);
    strokeOutline(cr, 3, withAlpha(pal::outline, 0.6));
  });
  set.add("GC_TileAlbum.png", 250, 270, [](cairo_t* cr) {
    tile(cr, 250, 270, pal::coral, "Album", [](cairo_t* c) {
      for (int i = 0; i < 2; ++i) {
        // Save and restore keep one card's shift and turn from adding to the next. The second
        // card, at x = 139, lies on top.
        cairo_save(c);
        cairo_translate(c, 125 + (i ? 14 : -14), 100);
        cairo_rotate(c, deg(i ? 8 : -8));
        raisedCard(c, -62, -48, 124, 96, 8, pal::white, Shade::Flat, 1.0, 3, 0.2);
        cairo_restore(c);
      }
      // Drawn after the restore, the camera stays upright, centred on the front card at 125 + 14.
      drawIcon(c, Icon::Camera, 139, 100, 70, pal::coral);
    });
  });
  set.add("GC_TileSettings.png", 250, 270, [](cairo_t* cr) {
    tile(cr, 250, 270, pal::green, "Settings", [](cairo_t* c) {
      // Two sliders with their knobs.
      for (int i = 0; i < 2; ++i) {
        double y = 78 + i * 48;
        roundedRect(c, 55, y - 7, 140, 14, 7);
        setColor(c, withAlpha(pal::white, 0.8));
        cairo_fill(c);
        // The knobs sit at opposite ends, both within the track from 55 to 195.
        double x = i ? 90 : 160;
        shape(c, [=](cairo_t* c2) { ellipsePath(c2, x, y, 20, 20); }, pal::yellow, Shade::Dome);
      }
    });
  });
  set.add("GC_TileAbout.png", 250, 270, [](cairo_t* cr) {
    tile(cr, 250, 270, pal::blue, "About", [](cairo_t* c) {
      shape(c, [](cairo_t* c2) { ellipsePath(c2, 125, 100, 54, 54); }, pal::white, Shade::Dome);
      TextStyle t;
      t.size = 72;
      t.fill = pal::blue;
      t.shadow = false;
      drawText(c, "i", 125, 100, t);
    });
  });
  set.add("GC_Frame.png", 204, 164, [](cairo_t* cr) { photoFrame(cr, 204, 164); });
  set.add("GC_FrameLarge.png", 524, 404, [](cairo_t* cr) { photoFrame(cr, 524, 404); });
  set.add("GC_PillGreen.png", 440, 104, [](cairo_t* cr) { pill(cr, 440, 104, pal::green); });
  set.add("GC_PillGrey.png", 440, 104, [](cairo_t* cr) { pill(cr, 440, 104, rgb(0x9e948a)); });
  set.add("GC_PillCoral.png", 440, 104, [](cairo_t* cr) { pill(cr, 440, 104, pal::coral); });
  set.add("GC_PillCoralSmall.png", 290, 100, [](cairo_t* cr) { pill(cr, 290, 100, pal::coral); });
  set.add("GC_PillGreenSmall.png", 290, 100, [](cairo_t* cr) { pill(cr, 290, 100, pal::green); });
  set.add("GC_PillBlueSmall.png", 290, 100, [](cairo_t* cr) { pill(cr, 290, 100, pal::blue); });
  set.add("GC_Veil.png", 1024, 768, [](cairo_t* cr) { veil(cr, 1024, 768, 0.5); });
  set.add("GC_ConfirmBoard.png", 700, 340, [](cairo_t* cr) { board(cr, 0, 0, 700, 340); });
}
