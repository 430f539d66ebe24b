#include "scene/RenderTarget.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "render/Canvas.h"
#include "render/ImageWriter.h"
#include "runtime/Runtime.h"
#include "storage/FileSystem.h"

namespace stage {

struct RenderTarget::Command {
    enum class Kind : uint8_t { Clear, Texture, Fill, Stencil, Content, EndClip };
    Kind kind = Kind::Clear;
    Ref<Texture> texture;
    Rect src;
    Size quad;
    Affine m;
    Color4B color;
    BlendFunc blend;
    float threshold = 1;
    bool inverted = false;
};

namespace {

// Targets with queued drawing, in the order they were first drawn into,
// so that a target drawn into another is complete before it is read.
std::vector<RenderTarget*>& pending() {
    // Raw pointers that own nothing. A target is listed at most once, and both its destructor and
    // flush take it out.
    static std::vector<RenderTarget*> p;
    return p;
}

// Turns a node walk into commands instead of pixels.
class Recorder : public DrawContext {
public:
    explicit Recorder(std::vector<RenderTarget::Command>& out) : out_(out) {}
    void drawTexture(const Texture& tex, const Rect& src, const Size& quad, const Affine& m, Color4B color,
                     BlendFunc blend) override {
        RenderTarget::Command c;
        c.kind = RenderTarget::Command::Kind::Texture;
        // The const_cast allows a counted reference, so the texture lives until the flush even if
        // its node is gone by then. Its pixels are read at the flush, not copied here.
        c.texture = Ref<Texture>(const_cast<Texture*>(&tex));
        c.src = src;
        c.quad = quad;
        c.m = m;
        c.color = color;
        c.blend = blend;
        out_.push_back(std::move(c));
    }
    void fillRect(const Size& quad, const Affine& m, Color4B color, BlendFunc blend) override {
        RenderTarget::Command c;
        c.kind = RenderTarget::Command::Kind::Fill;
        c.quad = quad;
        c.m = m;
        c.color = color;
        c.blend = blend;
        out_.push_back(std::move(c));
    }
    void beginStencil(float threshold, bool inverted) override {
        RenderTarget::Command c;
        c.kind = RenderTarget::Command::Kind::Stencil;
        c.threshold = threshold;
        c.inverted = inverted;
        out_.push_back(std::move(c));
    }
    void beginClippedContent() override {
        RenderTarget::Command c;
        c.kind = RenderTarget::Command::Kind::Content;
        out_.push_back(std::move(c));
    }
    void endClip() override {
        RenderTarget::Command c;
        c.kind = RenderTarget::Command::Kind::EndClip;
        out_.push_back(std::move(c));
    }

private:
    std::vector<RenderTarget::Command>& out_;
};

// NaN and infinity become 0 before clamping and rounding; 0.5 gives 128.
uint8_t unit(float v) { return uint8_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); }

// Pixel buffers of targets that are gone, for the next target of the same
// size: a fresh buffer of a photo's size costs milliseconds of page faults
// in the frame that takes the photo (more in the browser).
constexpr size_t kSpareBuffers = 3;
std::vector<std::vector<uint8_t>>& spareBuffers() {
    static std::vector<std::vector<uint8_t>> spare;
    return spare;
}

std::vector<uint8_t> transparentBuffer(size_t bytes) {
    auto& spare = spareBuffers();
    for (auto it = spare.begin(); it != spare.end(); ++it)
        if (it->size() == bytes) {
            std::vector<uint8_t> b = std::move(*it);
            spare.erase(it);
            std::fill(b.begin(), b.end(), uint8_t(0));
            return b;
        }
    return std::vector<uint8_t>(bytes, 0);
}

}  // namespace

RenderTarget::RenderTarget() : queue_(new std::vector<Command>) {}

RenderTarget::~RenderTarget() {
    std::erase(pending(), this);
    delete queue_;
    // The pixels are kept only when nothing else can still show them: the
    // texture held by this target and by its own sprite alone.
    if (texture_ && !texture_->pixels().empty()) {
        const auto& kids = getChildren();
        const bool ownSprite = std::find(kids.begin(), kids.end(), sprite_) != kids.end();
        const bool spriteHolds = ownSprite && sprite_->getTexture() == texture_.get();
        if (texture_->referenceCount() == (spriteHolds ? 2u : 1u) && (!spriteHolds || sprite_->referenceCount() == 1)) {
            auto& spare = spareBuffers();
            if (spare.size() == kSpareBuffers) spare.erase(spare.begin());
            spare.push_back(std::move(texture_->mutablePixels()));
        }
    }
}

Ref<RenderTarget> RenderTarget::create(int w, int h, Format, DepthStencil) {
    if (w <= 0 || h <= 0 || w > Texture::kMaxSide || h > Texture::kMaxSide || int64_t(w) * h > Texture::kMaxPixels) {
        logWarning("render target of %d x %d refused", w, h);
        return nullptr;
    }
    Ref<RenderTarget> r = createNode<RenderTarget>();
    Image img;
    img.width = w;
    img.height = h;
    img.rgba = transparentBuffer(size_t(w) * size_t(h) * 4);
    img.premultiplied = true;
    r->texture_ = Texture::fromImage(std::move(img), "rendertarget");
    r->setContentSize({float(w), float(h)});
    r->setAnchorPoint({0.5f, 0.5f});
    Ref<Sprite> s = Sprite::createWithTexture(r->texture_);
    s->setPosition(float(w) / 2, float(h) / 2);
    r->sprite_ = s.get();
    r->addChild(s.get());
    return r;
}

size_t RenderTarget::queuedCommands() const { return queue_->size(); }

// Queues no clear, so new drawing goes on top of what the texture already holds.
void RenderTarget::begin() { recording_ = true; }

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    recording_ = true;
    Command c;
    c.kind = Command::Kind::Clear;
    // A clear writes its colour as given, like a graphics library's clear.
    c.color = {unit(r), unit(g), unit(b), unit(a)};
    queue_->push_back(std::move(c));
    if (std::find(pending().begin(), pending().end(), this) == pending().end()) pending().push_back(this);
}

void RenderTarget::beginWithClear(float r, float g, float b, float a, float) {
    // There is no depth buffer to clear; the stencil starts empty with every clip.
    beginWithClear(r, g, b, a);
}

// The node's drawing is captured now, with no outer transform and at full opacity, so moving the
// node later does not change what is queued. If the queue is still empty afterwards, the target is
// not listed.
void RenderTarget::visitNode(Node* node) {
    if (!node) return;
    Recorder rec(*queue_);
    node->visit(rec, Affine::identity(), 255);
    if (!queue_->empty() && std::find(pending().begin(), pending().end(), this) == pending().end())
        pending().push_back(this);
}

void RenderTarget::end() {
    recording_ = false;
    // Without a renderer nothing would carry the drawing out; the next
    // frame step does (with a renderer this finds nothing left to do).
    Runtime::get().runNextFrame([] { RenderTarget::flushAll(); });
}

// flush takes its target off the list, so the front is a new one each time and the loop ends.
void RenderTarget::flushAll() {
    while (!pending().empty()) pending().front()->flush();
}

void RenderTarget::flush() {
    // Must come before the early return, since a target left in the list would keep flushAll
    // looping for ever.
    std::erase(pending(), this);
    if (queue_->empty() || !texture_) return;
    // Commands keep their textures alive; take them so that a draw that
    // queues more (it cannot, but be safe) does not disturb the walk.
    std::vector<Command> cmds = std::move(*queue_);
    queue_->clear();
    static Canvas canvas;
    canvas.reset(texture_->mutablePixels().data(), texture_->width(), texture_->height(),
                 Canvas::flipY(float(texture_->height())));
    // The mask is not recorded with the commands: the one in force at the flush applies to the
    // whole queue.
    canvas.setColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
    for (const Command& c : cmds) {
        switch (c.kind) {
            case Command::Kind::Clear: canvas.clear(c.color); break;
            case Command::Kind::Texture: canvas.drawTexture(*c.texture, c.src, c.quad, c.m, c.color, c.blend); break;
            case Command::Kind::Fill: canvas.fillRect(c.quad, c.m, c.color, c.blend); break;
            case Command::Kind::Stencil: canvas.beginStencil(c.threshold, c.inverted); break;
            case Command::Kind::Content: canvas.beginClippedContent(); break;
            case Command::Kind::EndClip: canvas.endClip(); break;
        }
    }
    // The canvas is static and outlives this call, so it must not keep a pointer to pixels that
    // may be freed.
    canvas.reset(nullptr, 0, 0, Affine::identity());
    texture_->touch();
}

bool RenderTarget::saveToFile(const std::string& name, bool withAlpha, SavedCallback cb) {
    flush();
    const std::string path = !name.empty() && name[0] == '/' ? name : FileSystem::get().getWritablePath() + name;
    Image img;
    img.width = texture_->width();
    img.height = texture_->height();
    img.rgba = texture_->pixels();
    img.premultiplied = true;
    // A later load of the path reads this picture, not one cached before.
    TextureCache::instance().insert(path, nullptr);
    auto job = ImageWriter::write(path, std::move(img), withAlpha ? PngAlpha::Keep : PngAlpha::Drop);
    if (job->finished.load(std::memory_order_acquire) && !job->ok) {
        logWarning("render target could not be saved to \"%s\"", path.c_str());
        return false;
    }
    // What the file reads back as is kept under its path, so that a load by
    // the path decodes nothing (the photo's cut-out is made from the photo
    // at once; the packing level shows the cut-out).
    const auto keep = [](ImageWriter::Job& j) {
        if (!j.same.rgba.empty())
            TextureCache::instance().insert(j.path, Texture::fromImage(std::move(j.same), j.path));
    };
    if (job->finished.load(std::memory_order_acquire)) keep(*job);
    // The callback comes on the first frame that finds the file complete.
    struct Poll {
        Ref<RenderTarget> self;
        std::shared_ptr<ImageWriter::Job> job;
        SavedCallback cb;
        void (*keep)(ImageWriter::Job&);
        bool kept;
        void operator()() const {
            if (!job->finished.load(std::memory_order_acquire)) {
                Runtime::get().runNextFrame(*this);
                return;
            }
            if (!kept) keep(*job);
            if (job->ok) {
                if (cb) cb(self.get(), job->path);
                return;
            }
            // Written on a thread and failed there: a later load of the path
            // still gets the picture, and the callback hears of no file.
            logWarning("render target could not be saved to \"%s\"", job->path.c_str());
            Image kept;
            kept.width = self->getTexture()->width();
            kept.height = self->getTexture()->height();
            kept.rgba = self->getTexture()->pixels();
            kept.premultiplied = true;
            TextureCache::instance().insert(job->path, Texture::fromImage(std::move(kept), job->path));
            if (cb) cb(self.get(), std::string());
        }
    };
    Runtime::get().runNextFrame(Poll{Ref<RenderTarget>(this), job, cb, keep, job->finished.load(std::memory_order_acquire)});
    return true;
}

void RenderTarget::setColorMask(bool r, bool g, bool b, bool a) {
    mask_[0] = r;
    mask_[1] = g;
    mask_[2] = b;
    mask_[3] = a;
}

}  // namespace stage
