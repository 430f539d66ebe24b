#include "PhotoCapture.h"

#include <map>

#include "Album.h"
#include "HostActivity.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/AlertBox.h"
#include "storage/FileSystem.h"

using namespace stage;

std::shared_ptr<PhotoCapture::Shot> PhotoCapture::take(const std::vector<Node*>& hidden, Written onWritten) {
    auto shot = std::make_shared<Shot>();
    // A photo loaded by its path later must be this one, not a cached older
    // one (the save drops that entry); every other image stays decoded.

    shot->picture = RenderTarget::create(kWidth, kHeight);
    bool saved = false;
    if (shot->picture && layer_) {
        std::vector<std::pair<Node*, bool>> shown;
        for (Node* n : hidden)
            if (n) {
                shown.emplace_back(n, n->isVisible());
                n->setVisible(false);
            }
        // The drawing is recorded now, so the controls and the full height
        // last only as long as this.
        const float squeeze = layer_->getScaleY();
        layer_->setScaleY(1.0f);
        shot->picture->begin();
        shot->picture->visitNode(layer_);
        shot->picture->end();
        layer_->setScaleY(squeeze);
        for (auto& [n, visible] : shown) n->setVisible(visible);

        std::weak_ptr<bool> alive = alive_;
        std::weak_ptr<Shot> weak = shot;
        saved = shot->picture->saveToFile(kPhotoFile, true, [alive, weak, onWritten](RenderTarget*, const std::string& path) {
            auto s = weak.lock();
            if (!s || alive.expired()) return;
            // No path: encoded on the writer's thread, the file failed there.
            s->file = path.empty() ? Shot::File::Failed : Shot::File::Written;
            if (!path.empty()) {
                s->path = FileSystem::get().getWritablePath() + kPhotoFile;
                Album::keep(s->path);
            }
            if (onWritten) onWritten(*s);
        });
    }
    if (!saved) {
        logWarning("photo \"%s\" not written", kPhotoFile);
        // Told on the next frame, as a written photo would be.
        std::weak_ptr<bool> alive = alive_;
        std::weak_ptr<Shot> weak = shot;
        Runtime::get().runNextFrame([alive, weak, onWritten] {
            auto s = weak.lock();
            if (!s || alive.expired()) return;
            s->file = Shot::File::Failed;
            if (onWritten) onWritten(*s);
        });
    }
    return shot;
}

void PhotoCapture::saveToAlbum(bool flag) {
    // The alert needs nothing of the scene, so it may come after the scene is gone.
    HostActivity::saveImage(flag, [](bool inAlbum) {
        if (inAlbum)
            AlertBox::show(kSavedMessage, kSavedTitle);
        else
            showNotSaved();
    });
}

namespace {
std::map<std::string, Ref<Texture>>& keptCutOuts() {
    static std::map<std::string, Ref<Texture>> kept;
    return kept;
}
}  // namespace

void PhotoCapture::keepCutOut(const std::string& path, const Ref<Texture>& cutOut) {
    keptCutOuts()[path] = cutOut;
    // Loads by its path get it too, until a photo empties the cache.
    TextureCache::instance().insert(path, cutOut);
}

Texture* PhotoCapture::keptCutOut(const std::string& path) {
    auto it = keptCutOuts().find(path);
    return it == keptCutOuts().end() ? nullptr : it->second.get();
}

void PhotoCapture::forgetCutOut(const std::string& path) { keptCutOuts().erase(path); }

void PhotoCapture::showNotSaved() { AlertBox::show(kNotSavedMessage, kNotSavedTitle); }
