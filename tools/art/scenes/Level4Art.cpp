// Level 4, the kiln: the guide arrow (the clay preparation level uses it too).
#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "layout/Level4Layout.h"

using namespace art;
namespace L = layout::level4;

SCENE_ART(Level4) {
  set.add("L4_Arrow.png", L::arrowSize.w, L::arrowSize.h,
          [](cairo_t* cr) { guideArrow(cr, L::arrowSize.w, L::arrowSize.h, pal::coral); });
}
