/*
 * Draws a frame's scenes into an image buffer kept from one frame to the next, and can encode that
 * buffer as a PNG. renderFrame resizes the buffer before resetting the canvas onto it, because the
 * canvas works on the image's own memory. savePng writes whatever the last renderFrame left.
 */
#include "render/CpuRenderer.h"

#include <cmath>

#include "core/Log.h"
#include "scene/AlertBox.h"
#include "scene/RenderTarget.h"
#include "storage/FileSystem.h"

namespace stage {

CpuRenderer::CpuRenderer() : canvas_(std::make_unique<Canvas>()) { fb_.premultiplied = true; }
CpuRenderer::~CpuRenderer() = default;

void CpuRenderer::renderFrame(const FrameContent& frame, const View& view) {
    const int w = std::max(0, int(view.getFrameSize().width));
    const int h = std::max(0, int(view.getFrameSize().height));
    fb_.width = w;
    fb_.height = h;
    fb_.premultiplied = true;
    fb_.rgba.resize(size_t(w) * size_t(h) * 4);
    // Targets first, so that their sprites show this frame's drawing.
    RenderTarget::flushAll();
    if (w == 0 || h == 0) return;
    const Size design = view.getDesignResolutionSize();
    const float sx = design.width > 0 ? float(w) / design.width : 1;
    const float sy = design.height > 0 ? float(h) / design.height : 1;
    // A 960 x 640 design in a 1920 x 1280 window gives scales of 2 and -2: design y 0 lands on
    // pixel y 1280 and y 640 on 0.
    canvas_->reset(fb_.rgba.data(), w, h, Affine{sx, 0, 0, -sy, 0, float(h)});
    canvas_->clearLater({0, 0, 0, 255});
    for (Node* scene : frame.scenes)
        if (scene) scene->visit(*canvas_, Affine::identity(), 255);
    // If no scene drew anything, the clear is still pending here and the last frame's pixels would
    // show.
    canvas_->settle();
    if (frame.veil > 0) {
        const auto a = uint8_t(std::lround(std::min(1.0f, frame.veil) * 255));
        canvas_->fillRect(design, Affine::identity(), {0, 0, 0, a}, {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA});
    }
    if (AlertBox::isShowing()) AlertBox::draw(*canvas_, design);
}

bool CpuRenderer::savePng(const std::string& path) const {
    if (fb_.width <= 0 || fb_.height <= 0) return false;
    const std::string full = !path.empty() && path[0] == '/' ? path : FileSystem::get().getWritablePath() + path;
    const auto bytes = encodePng(fb_);
    if (bytes.empty()) return false;
    return FileSystem::writeFileAtomic(full, bytes.data(), bytes.size());
}

}  // namespace stage
