// potreview: merges the manifests of the generators, writes the full manifest
// and the listing, the contact sheet pages and the scene composites.
//
//   potreview --assets DIR --review DIR --label-font TTF MANIFEST.tsv...
#include <cstdio>
#include <fstream>
#include <set>

#include "Review.h"

namespace fs = std::filesystem;

// Exits with 2 for wrong usage, 1 when a reported step fails and 0 on success. The label font is
// optional; both folders and at least one manifest are required.
int main(int argc, char** argv) {
  fs::path assets, reviewDir;
  std::string font;
  std::vector<fs::path> manifests;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--assets" || a == "--review" || a == "--label-font") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "--assets")
        assets = v;
      else if (a == "--review")
        reviewDir = v;
      else
        font = v;
    } else {
      manifests.push_back(a);
    }
  }
  if (assets.empty() || reviewDir.empty() || manifests.empty()) {
    std::fprintf(stderr, "usage: potreview --assets DIR --review DIR [--label-font TTF] MANIFEST.tsv...\n");
    return 2;
  }
  std::string error;
  auto entries = review::readManifests(manifests, error);
  if (!error.empty()) {
    std::fprintf(stderr, "potreview: %s\n", error.c_str());
    return 1;
  }
  // Names must be unique across all manifests together, since a name is also the file's path under
  // the asset folder. This is checked before anything is written.
  std::set<std::string> names;
  for (const auto& e : entries)
    if (!names.insert(e.name).second) {
      std::fprintf(stderr, "potreview: %s is listed twice\n", e.name.c_str());
      return 1;
    }
  fs::create_directories(reviewDir);
  {
    // The inner block closes both files before the next steps run.
    std::ofstream names(reviewDir / "manifest.txt"), full(reviewDir / "manifest.tsv");
    full << "# kind\tname\tscene\tgroup\twidth\theight\n";
    for (const auto& e : entries) {
      names << e.name << '\n';
      // Same column order as the manifest reader expects, so the merged file can itself be read as
      // a manifest.
      full << e.kind << '\t' << e.name << '\t' << e.scene << '\t' << e.group << '\t' << e.w << '\t' << e.h << '\n';
    }
  }
  // pages from an earlier, longer run would mislead
  for (const auto& f : fs::directory_iterator(reviewDir))
    if (f.path().filename().string().rfind("contact-sheet", 0) == 0) fs::remove(f.path());
  // Evaluation stops at the first step that returns false, so the message printed is that step's,
  // and later outputs are not made.
  if (!review::writeListing(assets, entries, reviewDir / "listing.txt", error) ||
      !review::writeContactSheets(assets, entries, reviewDir, font, error) ||
      !review::writeComposites(assets, reviewDir, font, error)) {
    std::fprintf(stderr, "potreview: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
