// Scene composites of the menus, the shared overlays and the digging level,
// and the writer that renders every registered composite.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Compose.h"
#include "layout/Layout.h"

namespace fs = std::filesystem;

namespace review {
namespace {

// Scene builders such as level1 and exitPopup return sprites in drawing order, and writeComposites
// gathers them into one job list, to which the registered functions add their own. Each job passes
// through render, which paints the sprites back to front and saves a PNG, then does so again with
// hit boxes if the job asks for them. One Images object serves the whole run, loading each picture
// once and noting the names that fail. Scene coordinates have y pointing up, so render turns them
// over for cairo.
class Images {
 public:
  explicit Images(fs::path dir) : dir_(std::move(dir)) {}
  ~Images() {
    for (auto& [k, s] : cache_) cairo_surface_destroy(s);
  }
  // The returned surface is borrowed: the cache owns it until the destructor runs. A failed load
  // is cached as null, so later lookups neither try the disk again nor list the name in missing
  // twice.
  cairo_surface_t* get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir_ / name).c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      s = nullptr;
      missing.push_back(name);
    }
    cache_[name] = s;
    return s;
  }
  std::vector<std::string> missing;

 private:
  fs::path dir_;
  std::map<std::string, cairo_surface_t*> cache_;
};

bool render(Images& images, const Scene& scene, bool boxes, const fs::path& file) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.w, scene.h);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_paint(cr);
  int colour = 0;
  for (const Sprite& s : scene.sprites) {
    cairo_surface_t* img = images.get(s.image);
    if (!img) continue;
    double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    cairo_save(cr);
    // cairo applies these calls to the picture in reverse: the anchor moves to the origin, scaling
    // and turning happen about it, and last it lands on the scene point. In another order a scaled
    // or turned sprite would drift off its point.
    cairo_translate(cr, s.x, scene.h - s.y);
    cairo_rotate(cr, s.rotation * M_PI / 180);
    cairo_scale(cr, s.sx, s.sy);
    // ay counts up from the bottom but pixels count down from the top, hence 1 - ay. For a picture
    // 300 high, ay = 0 shifts it up by 300, so its foot lands on the point.
    cairo_translate(cr, -s.ax * w, -(1 - s.ay) * h);
    // The clip is in the picture's own pixels, so a fraction of 0.6 keeps its left 60 % at any
    // scale; cairo_restore lifts the clip again.
    cairo_rectangle(cr, 0, 0, w * s.fillFraction, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint_with_alpha(cr, s.opacity);
    cairo_restore(cr);
    // Drawn after the restore, in canvas pixels, so line width and text size do not follow the
    // sprite's scale. Opacity plays no part: a fully transparent sprite still shows its box.
    // Sprites later in the list paint over it.
    if (boxes && s.box) {
      // the box the hit tests use: content size times scale, ignoring rotation
      double bw = w * std::abs(s.sx), bh = h * std::abs(s.sy);
      // The lower edge in scene terms is y - ay * bh. On a scene 768 high, y = 300, bh = 100 and
      // ay = 0.5 give a top edge of 768 - 250 - 100 = 418.
      double x0 = s.x - s.ax * bw, y0 = scene.h - (s.y - s.ay * bh) - bh;
      static const double colours[][3] = {{1, 0.2, 0.2}, {0.1, 0.6, 1}, {1, 0.8, 0}, {0.2, 0.9, 0.3}, {1, 0.3, 1}};
      const double* c = colours[colour++ % 5];
      cairo_rectangle(cr, x0, y0, bw, bh);
      cairo_set_source_rgba(cr, c[0], c[1], c[2], 0.18);
      cairo_fill_preserve(cr);
      cairo_set_source_rgba(cr, c[0], c[1], c[2], 0.95);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      if (!s.boxLabel.empty()) {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 14);
        cairo_move_to(cr, x0 + 4, y0 + 16);
        cairo_text_path(cr, s.boxLabel.c_str());
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 3);
        // The outline must come before the fill and keep the path; the fill then covers its inner
        // half and leaves a thin black rim.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        cairo_fill(cr);
      }
    }
  }
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(out, file.c_str());
  cairo_surface_destroy(out);
  return st == CAIRO_STATUS_SUCCESS;
}

Scene startScreen() {
  namespace L = layout::start;
  Scene s{"start"};
  s.sprites.push_back(Sprite("StartScreen_BG.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(at("StartScreen_Timer3.png", L::timer));
  s.sprites.push_back(at("Loading_loading.png", L::caption));
  for (auto d : L::dots) s.sprites.push_back(at("Loading_dot_animation.png", d));
  s.sprites.push_back(at("StartScreen_Icon.png", L::icon));
  s.sprites.push_back(at("StartScreen_ProgressBack.png", L::progress));
  // the bar is a child of the back, its right-bottom corner at a fixed point
  Sprite bar("StartScreen_ProgressFront.png", L::progress.x - L::progressBackSize.w / 2.0 + L::progressFrontCorner.x,
             L::progress.y - L::progressBackSize.h / 2.0 + L::progressFrontCorner.y);
  bar.ax = 1;
  bar.ay = 0;
  // a right-anchored sprite still fills from its left edge
  bar.x -= L::progressFrontSize.w;
  // Moving x by the width and the anchor from 1 to 0 cancel out: with the right edge at 700 and a
  // width of 400, the bar starts at 300 either way. This relies on the picture being
  // progressFrontSize wide.
  bar.ax = 0;
  bar.fillFraction = 0.6;
  s.sprites.push_back(bar);
  return s;
}

Scene mainScreen() {
  namespace L = layout::mainscreen;
  Scene s{"main"};
  s.sprites.push_back(Sprite("MainScreen_Bg.png", layout::kCentre.x, layout::kCentre.y));
  for (int i = 0; i < 4; ++i) s.sprites.push_back(at("MS_Title_" + std::to_string(i + 1) + ".png", L::title[i]));
  for (int i = 0; i < 5; ++i) {
    Sprite p = at("MS_Pot_" + std::to_string(i + 1) + ".png", L::pots[i]);
    p.ay = 0;
    s.sprites.push_back(p);
  }
  s.sprites.push_back(at("MS_Play_1.png", L::play[0]));
  s.sprites.push_back(button("MS_Play_2.png", L::play[1], "play"));
  s.sprites.push_back(at("MS_Stand_1.png", L::stand));
  s.sprites.push_back(at("MS_CharAnim_3.png", L::character));
  s.sprites.push_back(at("MS_MainPot_1.png", L::mainPot));
  s.sprites.push_back(button("Setting_5.png", L::moreApps, "more"));
  return s;
}

// stripX slides the backgrounds, stations and badges together, while the home and more buttons
// stay fixed on the screen. The name must differ between calls, as it becomes the file name.
Scene levelSelect(double stripX, const std::string& name) {
  namespace L = layout::levelselect;
  Scene s(name);
  s.sprites.push_back(Sprite("LevelScreen_Bg1.png", L::bgSize.w / 2.0 + stripX, layout::kCentre.y));
  s.sprites.push_back(Sprite("LevelScreen_Bg2.png", L::bgSize.w * 1.5 + stripX, layout::kCentre.y));
  for (int i = 0; i < 9; ++i) {
    Sprite spot("LS_Click.png", L::spots[i].x + stripX, L::spots[i].y);
    spot.box = true;
    spot.boxLabel = "station " + std::to_string(i + 1);
    s.sprites.push_back(spot);
    Sprite badge("LevelScreen_Number.png", L::badges[i].x + stripX, L::badges[i].y);
    badge.box = true;
    badge.boxLabel = std::to_string(i + 1);
    s.sprites.push_back(badge);
  }
  s.sprites.push_back(button("Setting_2.png", L::home, "home"));
  s.sprites.push_back(button("Setting_5.png", L::moreApps, "more"));
  return s;
}

Scene levelStrip() {
  namespace L = layout::levelselect;
  Scene s{"levelselect-strip", 4096, 768};
  s.sprites.push_back(Sprite("LevelScreen_Bg1.png", L::bgSize.w / 2.0, layout::kCentre.y));
  s.sprites.push_back(Sprite("LevelScreen_Bg2.png", L::bgSize.w * 1.5, layout::kCentre.y));
  for (int i = 0; i < 9; ++i) {
    s.sprites.push_back(button("LS_Click.png", L::spots[i], "station " + std::to_string(i + 1)));
    s.sprites.push_back(button("LevelScreen_Number.png", L::badges[i], std::to_string(i + 1)));
  }
  return s;
}

// Phases: 0 start, 1 digging, 2 scooping, 3 done. The popups and hints also use this scene as
// their backdrop and append their sprites, which therefore lie on top.
Scene level1(int phase, const std::string& name) {
  namespace L = layout::level1;
  Scene s(name);
  s.sprites.push_back(Sprite("Level1_Bg.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(at("Level1_Bird_1.png", L::bird));
  if (phase == 0) s.sprites.push_back(at("L1_Title.png", L::title));
  if (phase >= 1) {
    Sprite hole = button(phase == 1 ? "L1_Dig_3.png" : "L1_Dig_5.png", L::hole, "hole");
    s.sprites.push_back(hole);
  }
  Sprite ring = button("L1_Circle_1.png", L::ring, "ring");
  Sprite arrow = at("L1_hint.png", L::arrow);
  // Made transparent rather than left out, so that the ring's hit box still appears in the boxes
  // picture.
  if (phase == 1 || phase == 3) ring.opacity = arrow.opacity = 0;
  s.sprites.push_back(ring);
  s.sprites.push_back(arrow);
  if (phase == 0) s.sprites.push_back(button("L1_Tool1_1.png", L::toolFirstStop, "dig tool"));
  if (phase == 1) s.sprites.push_back(button("L1_Tool1_2.png", L::strike, "dig tool (strike)"));
  if (phase == 2) {
    s.sprites.push_back(button("L1_Tray_1.png", L::tray, "tray"));
    s.sprites.push_back(button("L1_Tool2_1.png", L::toolHome, "scoop"));
  }
  if (phase == 3) {
    s.sprites.push_back(button("L1_Tray_2.png", L::tray, "tray"));
    s.sprites.push_back(button("L1_Tool2_2.png", L::trayPoint, "scoop at tray"));
  }
  panelButtons(s, phase == 3);
  return s;
}

Scene exitPopup() {
  namespace L = layout::exitpopup;
  Scene s = level1(0, "exit-popup");
  s.sprites.push_back(Sprite("loading_LandScape_background.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(at("exit_title_3_2.png", L::title));
  for (auto [img, p, lbl] : {std::tuple{"exit_yes.png", L::leave, "leave"}, std::tuple{"exit_no.png", L::stay, "stay"},
                             std::tuple{"exit_more.png", L::more, "more"}}) {
    Sprite b = button(img, p, lbl);
    b.sx = L::buttonScaleX;
    b.sy = L::buttonScaleY;
    s.sprites.push_back(b);
  }
  return s;
}

Scene panelPopups(bool video) {
  namespace L = layout::panel;
  Scene s = level1(3, video ? "panel-video-popup" : "panel-watch-popup");
  if (video) {
    s.sprites.push_back(at("VidPop_Land_Bg2.png", L::videoBoard));
    for (auto [img, p, lbl] : {std::tuple{"VidPop_Btn_2.png", L::videoWatch, "watch"},
                               std::tuple{"VidPop_Btn_1.png", L::videoClose, "close"}}) {
      Sprite b = button(img, p, lbl);
      b.sx = b.sy = L::videoButtonScale;
      s.sprites.push_back(b);
    }
  } else {
    s.sprites.push_back(at("watchvidpopnext.png", L::watchBoard));
    for (int i = 0; i < 2; ++i) {
      // The picture numbers run opposite to the video popup's: here 1 is go and 2 is close, there
      // 2 is watch and 1 is close.
      Sprite b = button("watchvidBtn_" + std::to_string(i + 1) + ".png", L::watchButtons[i], i ? "close" : "go");
      b.sx = b.sy = L::watchButtonScale;
      s.sprites.push_back(b);
    }
  }
  return s;
}

Scene hints() {
  // In phase 2 the ring is visible, so the hand hint below can be judged against it.
  Scene s = level1(2, "hints");
  Sprite ring = at("RoundHint.png", {300, 560});
  ring.sx = ring.sy = layout::hints::roundScale;
  s.sprites.push_back(ring);
  Sprite big = at("RoundHint.png", {420, 560});
  big.sx = big.sy = 0.5;
  s.sprites.push_back(big);
  s.sprites.push_back(at("HandHint.png", layout::level1::ring));
  return s;
}

}  // namespace

// The pattern must hold exactly one int conversion such as %d. A result longer than 127 characters
// is cut to fit the buffer.
std::string named(const char* pattern, int i) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, i);
  return buf;
}

Sprite at(const std::string& image, layout::P p) { return Sprite(image, p.x, p.y); }
Sprite button(const std::string& image, layout::P p, const std::string& label) {
  Sprite s = at(image, p);
  s.box = true;
  s.boxLabel = label;
  return s;
}

void panelButtons(Scene& s, bool nextShown) {
  namespace L = layout::panel;
  s.sprites.push_back(button("BackBtn.png", L::back, "back"));
  s.sprites.push_back(button("Setting_4.png", L::moreApps, "more"));
  if (nextShown) s.sprites.push_back(button("btnnext.png", L::next, "next"));
}

// A local static is built on the first call, so registrars in other source files can add entries
// during static initialization, whichever file is initialized first. A namespace-level vector
// might not exist yet at that point.
std::vector<CompositeEntry>& compositeRegistry() {
  static std::vector<CompositeEntry> r;
  return r;
}

// reviewDir must already exist, since nothing here creates it. Scene names must be unique: two
// scenes of one name write the same file, and the later one replaces the earlier.
bool writeComposites(const fs::path& assets, const fs::path& reviewDir, const std::string&, std::string& error) {
  Images images(assets);
  std::vector<Composite> jobs;
  jobs.push_back({startScreen(), false});
  jobs.push_back({mainScreen(), true});
  jobs.push_back({levelSelect(0, "levelselect-left"), true});
  jobs.push_back({levelSelect(layout::levelselect::stripMin, "levelselect-right"), true});
  jobs.push_back({levelStrip(), false});
  jobs.push_back({level1(0, "level1-start"), true});
  jobs.push_back({level1(1, "level1-dig"), true});
  jobs.push_back({level1(2, "level1-scoop"), true});
  jobs.push_back({level1(3, "level1-done"), true});
  jobs.push_back({exitPopup(), true});
  jobs.push_back({panelPopups(false), true});
  jobs.push_back({panelPopups(true), true});
  jobs.push_back({hints(), false});
  // each level's own composites, registered from review/scenes/
  for (const auto& e : compositeRegistry()) e.fn(jobs);
  for (const Composite& j : jobs) {
    // The boxed picture is tried only after the plain one succeeds. The first failed write ends
    // the run, and the files written before it stay.
    if (!render(images, j.scene, false, reviewDir / ("scene-" + j.scene.name + ".png")) ||
        (j.boxes && !render(images, j.scene, true, reviewDir / ("scene-" + j.scene.name + "-boxes.png")))) {
      error = "cannot write scene " + j.scene.name;
      return false;
    }
  }
  // Tested after all scenes are written, so a missing picture leaves a gap in its scene without
  // stopping the others. The run still fails, naming only the first missing picture.
  if (!images.missing.empty()) {
    error = "composites miss " + images.missing.front();
    return false;
  }
  return true;
}

}  // namespace review
