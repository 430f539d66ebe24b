// stage/render: the CPU renderer.
//
// Draws each frame into a framebuffer of the window's pixel size
// (premultiplied RGBA8, top row first), mapping design points to pixels by
// the view's stretch-to-fill transform.
#pragma once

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
    bool savePng(const std::string& path) const;

private:
    Image fb_;
};

}  // namespace stage
