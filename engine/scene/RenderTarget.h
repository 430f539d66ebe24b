// stage/scene: drawing nodes into an off-screen image.
//
// begin() (optionally clearing), visit nodes as if they were children of a
// node at the origin, end(). visitNode records what the node looks like at
// that moment (transforms, images, colours; invisible nodes are left out),
// so changing or hiding it afterwards does not change the queued drawing.
// The drawing is carried out with the next frame (by the renderer, or at the
// start of the next frame step when none is installed), or at once by
// flush() / flushAll(). saveToFile carries out the queued drawing, writes a
// PNG (straight alpha) into the writable folder atomically and calls back on
// the next frame with the target and the full path. Where the front end
// writes on a thread (render/ImageWriter.h), the file is encoded and written
// there and the callback comes on the first frame after it is complete; a
// write that fails there calls back with an empty path (the picture is then
// kept in the texture cache under the file's path).
//
// The target's pixels are an ordinary texture, top row first: one point of
// the target is one pixel, (0, 0) its lower-left corner. The target shows in
// the scene through its sprite, centred on the target's position.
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
    // Colour-write mask used when the queued draws are carried out (as a
    // graphics library's mask applies when the commands run, not when they
    // are queued): a pass that masks, queues and unmasks draws with all channels.
    void setColorMask(bool r, bool g, bool b, bool a);
    bool isRecording() const { return recording_; }
    size_t queuedCommands() const;

    const char* className() const override { return "RenderTarget"; }
    struct Command;

    RenderTarget();
    ~RenderTarget() override;

private:
    Ref<Texture> texture_;
    Sprite* sprite_ = nullptr;
    std::vector<Command>* queue_;
    bool recording_ = false;
    bool mask_[4] = {true, true, true, true};
};

}  // namespace stage
