// stage/scene: drawing nodes into an off-screen image.
//
// begin() (optionally clearing), visit nodes as if they were children of a
// node at the origin, end(). The drawing is queued and carried out with the
// next frame, or at once by flush(). saveToFile writes a PNG (straight alpha)
// into the writable folder atomically and calls back on the frame after the
// file is complete, with the target and the full path. The target shows in
// the scene through its sprite.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/Texture.h"
#include "scene/Sprite.h"

namespace stage {

class RenderTarget : public Node {
public:
    enum class Format { RGBA8888 };
    enum class DepthStencil { None, Depth24Stencil8 = 0x88F0 };
    using SavedCallback = std::function<void(RenderTarget*, const std::string& fullPath)>;

    static Ref<RenderTarget> create(int width, int height, Format f = Format::RGBA8888,
                                    DepthStencil ds = DepthStencil::None);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    // Queues `node` to be drawn (with its own transform from the origin).
    void visitNode(Node* node);
    void end();
    // Carries out all queued drawing now.
    static void flushAll();
    void flush();
    // `fileName` is relative to the writable folder.
    bool saveToFile(const std::string& fileName, bool withAlpha, SavedCallback cb = {});

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_.get(); }
    // Colour-write mask for the queued draws (r, g, b, a).
    void setColorMask(bool r, bool g, bool b, bool a);

    const char* className() const override { return "RenderTarget"; }
    struct Command;

    RenderTarget();
    ~RenderTarget() override;

private:
    Ref<Texture> texture_;
    Sprite* sprite_ = nullptr;
    std::vector<Command>* queue_;
    bool recording_ = false;
};

}  // namespace stage
