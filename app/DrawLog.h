// The largest size each picture is drawn at over a run of the game: after
// every frame step the running scene is walked as the renderer would walk
// it, through a context that only measures. The build writes one log per
// play-through script; the asset checks hold every picture to no more
// pixels than its largest drawn size needs on the largest window.
#pragma once

#include <string>

namespace pottery {

void startDrawLog();
// Measures the running scene as it would be drawn now.
void measureDrawnSizes();
// Lines "file<TAB>width<TAB>height<TAB>scaleX<TAB>scaleY" of the pictures
// under `assetDir` that were drawn: their pixel size and the most design
// points one of their pixels covered, along each of the picture's axes.
bool writeDrawLog(const std::string& path, const std::string& assetDir);

}  // namespace pottery
