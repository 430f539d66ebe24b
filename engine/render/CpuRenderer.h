// stage/render: the CPU renderer.
//
// Draws each frame into a framebuffer of the window's pixel size
// (premultiplied RGBA8, top row first), mapping design points to pixels by
// the view's stretch-to-fill transform. A frame is: clear to opaque black,
// carry out the render targets' queued drawing, the scenes in order, the
// black veil of a fade, then the alert box if one is showing.
#pragma once

#include <memory>
#include <string>

#include "render/Canvas.h"
#include "render/DrawContext.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"

namespace stage {

class CpuRenderer : public FrameRenderer {
public:
    CpuRenderer();
    ~CpuRenderer() override;
    void renderFrame(const FrameContent& frame, const View& view) override;
    // The last frame drawn.
    const Image& framebuffer() const { return fb_; }
    // Writes the last frame as a PNG (a relative path lands in the writable folder).
    bool savePng(const std::string& path) const;

private:
    Image fb_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace stage
