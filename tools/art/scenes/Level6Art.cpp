// Level 6, packing and the auction: the drop arrow (the kiln level uses it too).
#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "layout/Level6Layout.h"

using namespace art;
namespace L = layout::level6;

SCENE_ART(Level6) {
  set.add("L6_Arrow.png", L::arrowSize.w, L::arrowSize.h,
          [](cairo_t* cr) { guideArrow(cr, L::arrowSize.w, L::arrowSize.h, pal::yellow); });
}
