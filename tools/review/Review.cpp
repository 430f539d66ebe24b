/*
 * Turns generator manifests into review material: a sorted list of entries, a text listing with
 * sizes and durations, and pages of labelled thumbnails. The entries from the manifest reader feed
 * both writers, which resolve each name against the asset folder. The functions that return bool
 * stop at the first failure and leave its message in the error string, so output written before
 * that point stays on disk. Thumbnails and captions are drawn with cairo, and the caption font is
 * loaded once and then shared by the later labels.
 */
#include "Review.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace review {

// An unreadable manifest discards everything gathered so far: the result is empty and the error is
// set. Callers must test the error, since an empty list without one is also possible.
std::vector<Entry> readManifests(const std::vector<fs::path>& files, std::string& error) {
  std::vector<Entry> out;
  for (const auto& f : files) {
    std::ifstream in(f);
    if (!in) {
      error = "cannot read " + f.string();
      return {};
    }
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cols;
      std::stringstream ss(line);
      for (std::string c; std::getline(ss, c, '\t');) cols.push_back(c);
      // Kind and name are the minimum; a shorter line is skipped silently. Missing scene and group
      // become "-", and sizes stay 0 unless both width and height columns are there.
      if (cols.size() < 2) continue;
      Entry e;
      e.kind = cols[0];
      e.name = cols[1];
      e.scene = cols.size() > 2 ? cols[2] : "-";
      e.group = cols.size() > 3 ? cols[3] : "-";
      if (cols.size() > 5) {
        e.w = std::atoi(cols[4].c_str());
        e.h = std::atoi(cols[5].c_str());
      }
      out.push_back(e);
    }
  }
  // One order by name across all manifests, so the result does not depend on which file listed an
  // entry.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return out;
}

// Returns -1 unless the file opens, yields a format and scans through. The length is in samples
// per channel, so dividing by the rate gives seconds: 88200 samples at 44100 Hz are 2.00.
double mp3Duration(const fs::path& file) {
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  if (!h) return -1;
  double seconds = -1;
  if (mpg123_open(h, file.c_str()) == MPG123_OK) {
    long rate;
    int channels, enc;
    // The scan goes through the whole file, so the length is counted from its frames rather than
    // estimated from the start.
    if (mpg123_getformat(h, &rate, &channels, &enc) == MPG123_OK && mpg123_scan(h) == MPG123_OK) {
      off_t len = mpg123_length(h);
      if (len > 0 && rate > 0) seconds = static_cast<double>(len) / rate;
    }
    mpg123_close(h);
  }
  mpg123_delete(h);
  return seconds;
}

// Also checks that the assets exist: the first entry whose size cannot be read ends the listing
// with "missing" and its name.
bool writeListing(const fs::path& assets, const std::vector<Entry>& entries, const fs::path& file,
                  std::string& error) {
  std::ofstream out(file);
  uintmax_t total = 0;
  std::map<std::string, int> counts;
  out << "# name\tbytes\tdetail\n";
  for (const auto& e : entries) {
    std::error_code ec;
    uintmax_t size = fs::file_size(assets / e.name, ec);
    if (ec) {
      error = "missing " + e.name;
      return false;
    }
    total += size;
    counts[e.kind]++;
    out << e.name << '\t' << size << '\t';
    if (e.kind == "image")
      out << e.w << "x" << e.h;
    else if (e.kind == "sound") {
      char buf[32];
      // A sound that does not decode is still listed, as "-1.00 s", and does not fail the run.
      std::snprintf(buf, sizeof buf, "%.2f s", mp3Duration(assets / e.name));
      out << buf;
    } else
      out << e.kind;
    out << '\n';
  }
  out << "# total " << total << " bytes;";
  // The map yields kinds in alphabetical order, and the plural depends on the count: one font and
  // three images give " 1 font 3 images".
  for (const auto& [k, n] : counts) out << ' ' << n << ' ' << k << (n == 1 ? "" : "s");
  out << '\n';
  // A stream's failure state sticks, so this one test also notices a failed open or an earlier
  // failed write.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// ---- labels ----------------------------------------------------------------

namespace {

// The first face that loads is kept for the rest of the run, whatever path later calls pass. Null,
// for an empty path or a font that does not load, tells the caller to use the system sans-serif.
cairo_font_face_t* labelFace(const std::string& path) {
  static FT_Library lib = nullptr;
  static cairo_font_face_t* face = nullptr;
  if (face || path.empty()) return face;
  FT_Face ft;
  if (!lib) FT_Init_FreeType(&lib);
  if (FT_New_Face(lib, path.c_str(), 0, &ft) != 0) return nullptr;
  face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  return face;
}

// Here y is the text's baseline, and x is its middle or, without centring, its left end.
void label(cairo_t* cr, const std::string& font, const std::string& text, double x, double y, double size,
           double maxW, bool centre = true) {
  if (auto* f = labelFace(font))
    cairo_set_font_face(cr, f);
  else
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  if (e.x_advance > maxW) {
    // Text width grows roughly in proportion to size, so this shrinks it to fit: size 14 with an
    // advance of 460 and a limit of 230 becomes 7. It is measured again because centring needs the
    // new width.
    cairo_set_font_size(cr, size * maxW / e.x_advance);
    cairo_text_extents(cr, text.c_str(), &e);
  }
  cairo_move_to(cr, centre ? x - e.x_advance / 2 : x, y);
  cairo_show_text(cr, text.c_str());
}

// Backdrop that makes transparent parts of a picture visible. The clip trims the last squares to
// the area, and the restore lifts it again for later drawing.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (double cy = y; cy < y + h; cy += 12)
    for (double cx = x; cx < x + w; cx += 12) {
      // The parity of column plus row picks the shade: column 1, row 0 is dark, column 1, row 1 is
      // light.
      bool dark = (static_cast<int>((cx - x) / 12) + static_cast<int>((cy - y) / 12)) % 2;
      cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
      cairo_rectangle(cr, cx, cy, 12, 12);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

}  // namespace

bool writeContactSheets(const fs::path& assets, const std::vector<Entry>& entries, const fs::path& reviewDir,
                        const std::string& labelFont, std::string& error) {
  std::vector<const Entry*> images;
  for (const auto& e : entries)
    if (e.kind == "image") images.push_back(&e);
  // grouped by scene, so that one scene's pictures sit together
  std::stable_sort(images.begin(), images.end(), [](const Entry* a, const Entry* b) { return a->scene < b->scene; });
  const int cols = 8, rows = 6, cellW = 240, cellH = 210, thumbW = 220, thumbH = 150, head = 50;
  const int perPage = cols * rows;
  // Rounds up: 50 images give (50 + 47) / 48 = 2 pages. With no images there are no pages and
  // nothing is written.
  int pages = static_cast<int>((images.size() + perPage - 1) / perPage);
  for (int page = 0; page < pages; ++page) {
    int W = cols * cellW, H = head + rows * cellH;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.94);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.25, 0.18, 0.12);
    char title[128];
    std::snprintf(title, sizeof title, "Generated images, page %d of %d (%zu images)", page + 1, pages,
                  images.size());
    label(cr, labelFont, title, 16, 34, 24, W - 32, false);
    for (int i = 0; i < perPage; ++i) {
      size_t idx = static_cast<size_t>(page * perPage + i);
      if (idx >= images.size()) break;
      const Entry& e = *images[idx];
      double x = (i % cols) * cellW, y = head + (i / cols) * cellH;
      cairo_surface_t* img = cairo_image_surface_create_from_png((assets / e.name).c_str());
      // A failed load still returns a surface object, with an error status, so it is destroyed
      // along with the page.
      if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read " + e.name;
        cairo_surface_destroy(img);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        return false;
      }
      int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
      // Fits the picture in the thumbnail box without distortion, enlarging at most four times:
      // 440 x 150 gets 0.5, while 20 x 20 would allow 7.5 and is held at 4.
      double k = std::min({static_cast<double>(thumbW) / iw, static_cast<double>(thumbH) / ih, 4.0});
      double tw = iw * k, th = ih * k, tx = x + (cellW - tw) / 2, ty = y + 8 + (thumbH - th) / 2;
      checker(cr, tx, ty, tw, th);
      cairo_save(cr);
      cairo_translate(cr, tx, ty);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, img, 0, 0);
      // The filter belongs to the current source, so it must be set after the source and before
      // painting. Nearest keeps enlarged pixels crisp.
      cairo_pattern_set_filter(cairo_get_source(cr), k > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      // Half a unit outside the picture, so the one-unit line frames it without covering its edge.
      cairo_rectangle(cr, tx - 0.5, ty - 0.5, tw + 1, th + 1);
      cairo_set_source_rgba(cr, 0.3, 0.2, 0.1, 0.35);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      cairo_surface_destroy(img);
      cairo_set_source_rgb(cr, 0.2, 0.14, 0.1);
      label(cr, labelFont, e.name, x + cellW / 2.0, y + thumbH + 32, 14, cellW - 10);
      cairo_set_source_rgb(cr, 0.45, 0.35, 0.28);
      label(cr, labelFont, std::to_string(iw) + " x " + std::to_string(ih) + "   " + e.scene, x + cellW / 2.0,
            y + thumbH + 50, 12, cellW - 10);
    }
    cairo_destroy(cr);
    // The first page has no number and the second is "contact-sheet-2.png". The program's cleanup
    // of old pages relies on the shared "contact-sheet" prefix.
    std::string name = page == 0 ? "contact-sheet.png" : "contact-sheet-" + std::to_string(page + 1) + ".png";
    cairo_status_t st = cairo_surface_write_to_png(s, (reviewDir / name).c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
      error = "cannot write " + name;
      return false;
    }
  }
  return true;
}

}  // namespace review
