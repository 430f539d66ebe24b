// Placeholder bodies for the visual nodes until their drawing lands.
#include <algorithm>

#include "core/Log.h"
#include "render/CpuRenderer.h"
#include "scene/AlertBox.h"
#include "scene/ClippingNode.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressBar.h"
#include "scene/RenderTarget.h"
#include "scene/Slider.h"
#include "storage/FileSystem.h"

namespace stage {

// --- particles ---
struct ParticleSystem::Impl {
    // This is the node's own configuration, filled by createWithConfig; setDuration writes here,
    // so changing one system leaves others made from the same configuration alone.
    ParticleConfig cfg;
    float elapsed = 0;
    bool active = true;
};
std::optional<ParticleConfig> parseParticleConfig(const std::string&, const std::string&) { return ParticleConfig{}; }
// Only the file's presence is checked; its contents are not read, so a name that exists yields a
// default configuration. A missing file gives nullopt, which create turns into a null node.
std::optional<ParticleConfig> loadParticleConfig(const std::string& name) {
    if (!FileSystem::get().assetExists(name)) {
        // The "plist:" prefix keeps this warning's key apart from the one Texture.cpp makes for an
        // image of the same name.
        logWarningOnce("plist:" + name, "particle file \"%s\" not found", name.c_str());
        return std::nullopt;
    }
    return ParticleConfig{};
}
// Impl is defined only in this file, so the constructor and destructor that allocate and delete it
// have to live here too.
ParticleSystem::ParticleSystem() : impl_(new Impl) {}
ParticleSystem::~ParticleSystem() { delete impl_; }
Ref<ParticleSystem> ParticleSystem::create(const std::string& plist) {
    auto cfg = loadParticleConfig(plist);
    if (!cfg) return nullptr;
    return createWithConfig(*cfg);
}
Ref<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& c) {
    Ref<ParticleSystem> p = createNode<ParticleSystem>();
    p->impl_->cfg = c;
    return p;
}
void ParticleSystem::setDuration(float s) { impl_->cfg.duration = s; }
float ParticleSystem::getDuration() const { return impl_->cfg.duration; }
bool ParticleSystem::isActive() const { return impl_->active; }
size_t ParticleSystem::getParticleCount() const { return 0; }
void ParticleSystem::stopSystem() { impl_->active = false; }
// The clock must go back to zero along with the flag; otherwise a finished system with a duration
// would be switched off again by its next update.
void ParticleSystem::resetSystem() { impl_->active = true; impl_->elapsed = 0; }
const ParticleConfig& ParticleSystem::config() const { return impl_->cfg; }
void ParticleSystem::onEnter() { Node::onEnter(); scheduleUpdate(); }
void ParticleSystem::update(float dt) {
    impl_->elapsed += dt;
    // A negative duration means the system runs until stopSystem. With a duration of 2, updates of
    // 1.5 and 0.5 bring elapsed to 2.0 and the system ends on the second; a duration of 0 ends on
    // the first update.
    if (impl_->cfg.duration >= 0 && impl_->elapsed >= impl_->cfg.duration) impl_->active = false;
}
void ParticleSystem::draw(DrawContext&, const Affine&, uint8_t) {}

// --- progress bar ---
Ref<ProgressBar> ProgressBar::create(const Ref<Sprite>& s) {
    Ref<ProgressBar> p = createNode<ProgressBar>();
    p->sprite_ = s;
    p->setAnchorPoint({0.5f, 0.5f});
    // The bar takes its sprite's size; with a null sprite the size is left as the node was
    // created.
    if (s) p->setContentSize(s->getContentSize());
    return p;
}
void ProgressBar::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }
void ProgressBar::draw(DrawContext&, const Affine&, uint8_t) {}
Ref<ProgressTo> ProgressTo::create(float d, float p) { return make<ProgressTo>(d, p); }
// The starting value is read when the action starts, not when it is created, so the movement
// begins from whatever the bar shows at that moment. A target that is not a ProgressBar is ignored
// here and in update.
void ProgressTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (auto* b = dynamic_cast<ProgressBar*>(t)) from_ = b->getPercentage();
}
void ProgressTo::update(float t) {
    // This is linear from from_ to to_: from 20 to 80 at t = 0.5 sets 50. Values of t outside 0 to
    // 1 can overshoot to_, but setPercentage still holds the result within 0 to 100.
    if (auto* b = dynamic_cast<ProgressBar*>(target_)) b->setPercentage(from_ + (to_ - from_) * t);
}

// --- label ---
Label::Label() { setAnchorPoint({0.5f, 0.5f}); }
Ref<Label> Label::createWithTTF(const std::string& text, const std::string& font, float size) {
    Ref<Label> l = createNode<Label>();
    l->fontPath_ = font;
    // The size has to be stored before setString, which computes the content size from it.
    l->size_ = size;
    l->setString(text);
    return l;
}
Ref<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size) {
    return createWithTTF(text, "system-fonts/" + font + ".ttf", size);
}
void Label::setString(const std::string& t) {
    text_ = t;
    // The box is estimated without measuring any glyphs: 0.6 of the font size per byte of text,
    // and 1.2 of it high. "Score" at size 20 gives 60 x 24.
    setContentSize({size_ * 0.6f * float(t.size()), size_ * 1.2f});
}
void Label::setAlignment(TextHAlign h, TextVAlign v) { h_ = h; v_ = v; }
void Label::setTextColor(Color4B c) { textColor_ = c; }
void Label::draw(DrawContext&, const Affine&, uint8_t) {}
Texture* Label::getTexture() { return texture_.get(); }
void Label::rebuild() {}

// --- slider ---
Ref<Slider> Slider::create(const std::string& bar, const std::string& thumb, const std::string& progress) {
    Ref<Slider> s(new Slider());
    s->barName_ = bar;
    s->thumbName_ = thumb;
    s->progressName_ = progress;
    // The three names are set before init, because init builds the bar sprite from barName_.
    if (!s->init()) return nullptr;
    return s;
}
bool Slider::init() {
    setAnchorPoint({0.5f, 0.5f});
    Ref<Sprite> b = Sprite::create(barName_);
    bar_ = b.get();
    addChild(bar_);
    setContentSize(bar_->getContentSize());
    return true;
}
void Slider::setPercent(int p) { percent_ = std::clamp(p, 0, 100); }
void Slider::visit(DrawContext& ctx, const Affine& m, uint8_t o) { Node::visit(ctx, m, o); }
void Slider::layout() {}
// The position is ignored and the current value returned, so a caller that feeds the result back
// to setPercent changes nothing.
int Slider::percentAt(Vec2) const { return percent_; }

// --- alert ---
namespace {
struct AlertState { bool showing = false; std::string title, message; unsigned shown = 0; };
// A function-local static gives one alert state for the whole process, built on first use, so it
// does not depend on the order in which other statics are initialised.
AlertState& alert() { static AlertState a; return a; }
}  // namespace
// The new state is built in full before it is assigned, so the old count is still there to be
// read: after two alerts, the third stores 3. A second show while one is up replaces its text.
void AlertBox::show(const std::string& m, const std::string& t) { alert() = {true, t, m, alert().shown + 1}; }
bool AlertBox::isShowing() { return alert().showing; }
// The reference points into the shared state, so the next show changes what it reads; copy the
// string to keep it.
const std::string& AlertBox::title() { return alert().title; }
const std::string& AlertBox::message() { return alert().message; }
// Only the flag is cleared; title, message and count stay readable after the alert has gone.
void AlertBox::dismiss() { alert().showing = false; }
unsigned AlertBox::shownCount() { return alert().shown; }

// --- render target ---
struct RenderTarget::Command {};
RenderTarget::RenderTarget() : queue_(new std::vector<Command>) {}
RenderTarget::~RenderTarget() { delete queue_; }
Ref<RenderTarget> RenderTarget::create(int w, int h, Format, DepthStencil) {
    Ref<RenderTarget> r = createNode<RenderTarget>();
    Image img;
    img.width = w;
    img.height = h;
    // Both sides are widened to size_t before multiplying, so the byte count is not computed in
    // int. The zeros make the target start fully transparent.
    img.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    img.premultiplied = true;
    r->texture_ = Texture::fromImage(std::move(img), "rendertarget");
    Ref<Sprite> s = Sprite::createWithTexture(r->texture_);
    r->sprite_ = s.get();
    r->addChild(s.get());
    return r;
}
void RenderTarget::begin() { recording_ = true; }
void RenderTarget::beginWithClear(float, float, float, float) { recording_ = true; }
void RenderTarget::beginWithClear(float, float, float, float, float) { recording_ = true; }
void RenderTarget::visitNode(Node*) {}
void RenderTarget::end() { recording_ = false; }
void RenderTarget::flushAll() {}
void RenderTarget::flush() {}
// The current pixels are written to the writable folder before this returns, and the return value
// tells whether that worked. The callback is queued for the next frame in either case, so it never
// runs inside this call.
bool RenderTarget::saveToFile(const std::string& name, bool, SavedCallback cb) {
    const std::string path = FileSystem::get().getWritablePath() + name;
    Image img;
    img.width = texture_->width();
    img.height = texture_->height();
    img.rgba = texture_->pixels();
    // Texture pixels are premultiplied; the flag makes encodePng divide the alpha back out, and
    // without it translucent colours would be saved too dark.
    img.premultiplied = true;
    auto bytes = encodePng(img);
    const bool ok = FileSystem::writeFileAtomic(path, bytes.data(), bytes.size());
    // The captured reference keeps this node alive until the callback has run, even if every other
    // holder lets go before the next frame.
    Ref<RenderTarget> self(this);
    Runtime::get().runNextFrame([self, path, cb] { if (cb) cb(self.get(), path); });
    return ok;
}
void RenderTarget::setColorMask(bool, bool, bool, bool) {}

// --- clipping ---
Ref<ClippingNode> ClippingNode::create() { return createNode<ClippingNode>(); }
Ref<ClippingNode> ClippingNode::create(const Ref<Node>& s) {
    Ref<ClippingNode> c = create();
    c->setStencil(s);
    return c;
}
void ClippingNode::setStencil(const Ref<Node>& s) { stencil_ = s; }
// The stencil is held beside the children and not added as one, so entering and leaving must be
// passed on by hand. It enters after this node and exits before it.
void ClippingNode::onEnter() { Node::onEnter(); if (stencil_) stencil_->onEnter(); }
void ClippingNode::onExit() { if (stencil_) stencil_->onExit(); Node::onExit(); }
void ClippingNode::visit(DrawContext& ctx, const Affine& m, uint8_t o) { Node::visit(ctx, m, o); }

// --- renderer ---
CpuRenderer::CpuRenderer() = default;
CpuRenderer::~CpuRenderer() = default;
void CpuRenderer::renderFrame(const FrameContent&, const View& view) {
    // The frame buffer follows the view's size on every frame, with fractions cut off, and is
    // refilled with transparent black, so nothing carries over from the frame before.
    fb_.width = int(view.getFrameSize().width);
    fb_.height = int(view.getFrameSize().height);
    fb_.rgba.assign(size_t(fb_.width) * size_t(fb_.height) * 4, 0);
    fb_.premultiplied = true;
}
bool CpuRenderer::savePng(const std::string& path) const {
    auto bytes = encodePng(fb_);
    return FileSystem::writeFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace stage
