/*
 * Runs an app on the engine without a window. The constructor clears global state left by an
 * earlier run, sets the writable folder, seeds the random generator and installs the audio
 * backend; launch then starts the app. Steps happen only through frames, which advance, tap and
 * drag all use. Touches are converted from window to design points on the way in, and screenBox
 * converts the other way. The engine's singletons are shared, so a second Platform made while one
 * is alive resets the runtime under it.
 */
#include "Headless.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "render/Texture.h"
#include "scene/AlertBox.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"
#include "core/Random.h"

namespace stage::headless {

Platform::Platform() : Platform(Options{}) {}

Platform::Platform(const Options& o) : opts_(o) {
    Runtime::get().reset();
    AlertBox::dismiss();  // an alert of an earlier run must not linger
    resetWarningOnce();
    TextureCache::instance().removeAllTextures();
    TextureCache::instance().clearMissing();
    Audio::clearMissing();
    log_ = std::make_unique<LogCapture>(o.echoLog);
    if (!o.assetRoot.empty()) FileSystem::get().setAssetRoot(o.assetRoot);
    if (o.writableDir.empty()) {
        // mkdtemp writes the chosen name over the X's in place, so it needs a mutable string.
        // Ownership is noted only here, so a folder the caller passed is not deleted.
        std::string tmpl = (std::filesystem::temp_directory_path() / "stage-XXXXXX").string();
        if (char* d = ::mkdtemp(tmpl.data())) {
            writable_ = d;
            ownsWritable_ = true;
        }
    } else {
        writable_ = o.writableDir;
    }
    FileSystem::get().setWritablePath(writable_);
    KeyValueStore::get().load();
    seedRandom(o.seed);
    audio_ = std::make_shared<RecordingAudio>();
    Audio::setBackend(audio_);
    HostBridge::get().unregisterAll();
}

Platform::~Platform() {
    Runtime::get().reset();
    TextureCache::instance().removeAllTextures();
    Audio::setBackend(nullptr);
    HostBridge::get().unregisterAll();
    log_.reset();
    if (ownsWritable_) {
        // With an error_code a failed removal is reported in ec instead of thrown out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(writable_, ec);
    }
}

void Platform::launch(Application& app) {
    Runtime& rt = Runtime::get();
    // The app makes its own view from the window size, as on a device.
    rt.setFrameSizeHint(opts_.window);
    app.surfaceAttributes();
    app.applicationDidFinishLaunching();
    // A fallback for an app that set no view of its own during launch.
    if (!rt.getView()) rt.setView(View::create("headless", opts_.window));
}

void Platform::enterBackground(Application& app) { app.applicationDidEnterBackground(); }
void Platform::enterForeground(Application& app) { app.applicationWillEnterForeground(); }

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.008 s is none.
void Platform::advance(double seconds) { frames(int(std::lround(seconds * 60.0))); }

void Platform::frames(int n) {
    Runtime& rt = Runtime::get();
    // A turn counts even while the runtime is not animating, so n is an upper limit on the steps
    // taken.
    for (int i = 0; i < n && !rt.hasEnded(); ++i)
        if (rt.isAnimating()) rt.step();
}

Vec2 Platform::windowToDesign(Vec2 p) const {
    View* v = Runtime::get().getView();
    if (!v) return p;
    const Size d = v->getDesignResolutionSize(), f = v->getFrameSize();
    // Each axis scales on its own, with no offset: if the design is twice the frame's width, x =
    // 100 becomes 200.
    return {p.x * d.width / f.width, p.y * d.height / f.height};
}

Vec2 Platform::designToWindow(Vec2 p) const {
    View* v = Runtime::get().getView();
    if (!v) return p;
    const Size d = v->getDesignResolutionSize(), f = v->getFrameSize();
    return {p.x * f.width / d.width, p.y * f.height / d.height};
}

void Platform::touchDown(Vec2 p, int id) { Runtime::get().touchesBegan({{id, windowToDesign(p)}}); }
void Platform::touchMove(Vec2 p, int id) { Runtime::get().touchesMoved({{id, windowToDesign(p)}}); }
void Platform::touchUp(Vec2 p, int id) { Runtime::get().touchesEnded({{id, windowToDesign(p)}}); }
void Platform::touchCancel(Vec2 p, int id) { Runtime::get().touchesCancelled({{id, windowToDesign(p)}}); }

void Platform::tap(Vec2 p) {
    touchDown(p);
    // This frame lets an animating runtime step once with the touch still down.
    frames(1);
    touchUp(p);
    frames(1);
}

void Platform::drag(Vec2 from, Vec2 to, double seconds) {
    touchDown(from);
    frames(1);
    // At least one move is sent, even for zero seconds, and the last has t = 1, so it lands on
    // `to`. The default 0.5 s gives 30 moves within 32 frames.
    const int n = std::max(1, int(std::lround(seconds * 60.0)));
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n);
        touchMove(from + (to - from) * t);
        frames(1);
    }
    touchUp(to);
    frames(1);
}

void Platform::pressBack() {
    Runtime::get().keyPressed(KeyCode::Back);
    Runtime::get().keyReleased(KeyCode::Back);
}

Rect Platform::screenBox(const Node* n) const {
    if (!n) return {};
    const Size s = n->getContentSize();
    const Rect r = n->getNodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
    // Both corners are converted and the size is their difference, so the scaling reaches width
    // and height too.
    const Vec2 a = designToWindow(r.origin), b = designToWindow({r.maxX(), r.maxY()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Node* Platform::find(const std::string& name) const {
    Scene* s = scene();
    return s ? s->findNodeByName(name) : nullptr;
}

}  // namespace stage::headless
