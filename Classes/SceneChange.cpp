#include "SceneChange.h"

#include <map>
#include <string>
#include <utility>

#include "GameState.h"
#include "WaitingScreen.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/AlertBox.h"

using namespace stage;

namespace {

// Tag of the action afterAction() runs, so that a stopped one is noticed.
constexpr int kChangeActionTag = 0x5C3E;

struct Pending {
    enum class Kind { None, Delay, Action, WaitingForPopup };
    Kind kind = Kind::None;
    Ref<Node> owner;     // whose timer or action carries the change
    std::string key;     // the timer's key
    bool running = false;  // the timer's callback is running now
    SceneChange::Build build;  // a change waiting for the popup
    float fade = 0;
};

Pending& pending() {
    static Pending p;
    return p;
}

unsigned nextKey = 0;

// The frame in which replace() built a scene; it runs from the next frame
// step on, and until then the old scene must not act on anything.
bool builtThisFrame = false;
uint64_t builtFrame = 0;

SceneChange::FilesReady& filesReadyCheck() {
    static SceneChange::FilesReady f;
    return f;
}

std::string classOf(Scene* scene) {
    return scene && !scene->getChildren().empty() ? scene->getChildren().front()->className() : "";
}

// What a build asked for and did not find, from the counts before it.
std::vector<std::string> missedSince(size_t images, size_t sounds) {
    std::vector<std::string> out;
    const auto& i = TextureCache::instance().missing();
    const auto& s = Audio::missing();
    for (size_t k = images; k < i.size(); ++k) out.push_back(i[k]);
    for (size_t k = sounds; k < s.size(); ++k) out.push_back(s[k]);
    return out;
}

struct HeldLine {
    LogLevel level;
    std::string tag, text;
};

// The warnings of files a dropped build missed, by file: a file still on
// its way is late, not missing, and is warned about only if the build made
// once everything is there still misses it (each warns only once).
std::map<std::string, std::vector<HeldLine>>& heldWarnings() {
    static std::map<std::string, std::vector<HeldLine>> held;
    return held;
}

struct Checked {
    Ref<Scene> scene;
    std::string cls;
    std::vector<std::string> missed;
    bool ready = true;
};

// Builds a scene and asks whether its files are all there.
Checked buildChecked(const SceneChange::Build& build) {
    Checked c;
    if (!filesReadyCheck()) {
        c.scene = build();
        return c;
    }
    const size_t images = TextureCache::instance().missing().size(), sounds = Audio::missing().size();
    std::vector<HeldLine> lines;
    LogSink previous = setLogSink([&lines](LogLevel l, const std::string& tag, const std::string& text) {
        lines.push_back({l, tag, text});
    });
    c.scene = build();
    setLogSink(previous);
    if (c.scene) {
        c.cls = classOf(c.scene.get());
        c.missed = missedSince(images, sounds);
        c.ready = SceneChange::filesReady(c.cls, c.missed);
    }
    auto& held = heldWarnings();
    for (auto& line : lines) {
        std::string file;
        if (line.level == LogLevel::Warning)
            for (const auto& m : c.missed)
                if (line.text.find('"' + m + '"') != std::string::npos) file = m;
        if (file.empty() || c.ready) previous(line.level, line.tag, line.text);
        else held[file].push_back(std::move(line));
    }
    if (c.ready)
        for (const auto& m : c.missed) {
            auto it = held.find(m);
            if (it == held.end()) continue;
            for (const auto& line : it->second) previous(line.level, line.tag, line.text);
            held.erase(it);
        }
    return c;
}

}  // namespace

bool SceneChange::underWay() {
    if (builtThisFrame && builtFrame == Runtime::get().getFrameCount()) return true;
    Pending& p = pending();
    switch (p.kind) {
        case Pending::Kind::None: return false;
        case Pending::Kind::Delay:
            if (p.running || (p.owner && p.owner->isScheduled(p.key))) return true;
            break;
        case Pending::Kind::Action:
            if (p.owner && p.owner->getActionByTag(kChangeActionTag)) return true;
            break;
        case Pending::Kind::WaitingForPopup: return true;
    }
    // Its timer or action was dropped: nothing will change the scene.
    pending() = Pending{};
    return false;
}

bool SceneChange::schedule(Node* owner, float delay, std::function<void()> route) {
    if (!owner || underWay()) return false;
    Pending& p = pending();
    p = Pending{};
    p.kind = Pending::Kind::Delay;
    p.owner = owner;
    p.key = "sceneChange" + std::to_string(++nextKey);
    const std::string key = p.key;
    owner->scheduleOnce(
        [route = std::move(route), key](float) {
            Pending& q = pending();
            q.running = true;
            route();
            // Still this one and no scene built: it routed nowhere.
            if (q.kind == Pending::Kind::Delay && q.key == key) pending() = Pending{};
            else q.running = false;
        },
        delay, key);
    return true;
}

bool SceneChange::afterAction(Node* owner, const Ref<Action>& action, Build build, float fade) {
    if (!owner || underWay()) return false;
    Pending& p = pending();
    p = Pending{};
    p.kind = Pending::Kind::Action;
    p.owner = owner;
    std::vector<Ref<Action>> steps;
    if (action) steps.push_back(action);
    steps.push_back(CallFunc::create([build = std::move(build), fade] { replace(build, fade); }));
    Ref<Action> whole = Sequence::create(std::move(steps));
    whole->setTag(kChangeActionTag);
    owner->runAction(whole);
    return true;
}

void SceneChange::replace(Build build, float fade) {
    if (!build) return;
    if (isExitShow) {
        // Not behind the popup: the child decides first.
        Pending& p = pending();
        p = Pending{};
        p.kind = Pending::Kind::WaitingForPopup;
        p.build = std::move(build);
        p.fade = fade;
        return;
    }
    // An alert belongs to the scene that showed it.
    AlertBox::dismiss();
    Checked c = buildChecked(build);
    landed();
    Ref<Scene> scene = std::move(c.scene);
    if (scene && !c.ready) {
        // Dropped before it ever ran; built again once its files are here.
        scene = nullptr;
        scene = WaitingScreen::createScene(c.cls, std::move(c.missed), std::move(build), fade);
    }
    if (!scene) return;
    builtThisFrame = true;
    builtFrame = Runtime::get().getFrameCount();
    Runtime::get().replaceSceneWithFade(scene, fade);
}

void SceneChange::setFilesReady(FilesReady ready) { filesReadyCheck() = std::move(ready); }

bool SceneChange::filesReady(const std::string& sceneClass, const std::vector<std::string>& missed) {
    return !filesReadyCheck() || filesReadyCheck()(sceneClass, missed);
}

void SceneChange::landed() {
    pending() = Pending{};
    // A fresh scene has no popup; a flag left over from the old one would
    // make it ignore every touch and Back for good.
    isExitShow = false;
}

void SceneChange::popupClosed() {
    Pending& p = pending();
    if (p.kind != Pending::Kind::WaitingForPopup) return;
    Build build = std::move(p.build);
    const float fade = p.fade;
    pending() = Pending{};
    replace(std::move(build), fade);
}

void SceneChange::reset() {
    pending() = Pending{};
    builtThisFrame = false;
    heldWarnings().clear();
}

namespace {

// The scene put aside under a cover, and the state it had.
struct Aside {
    bool active = false;
    std::vector<std::pair<Ref<Node>, int>> nodes;  // with their z-order
    bool paused = false, inputOn = true, exitShow = false;
};

Aside& aside() {
    static Aside a;
    return a;
}

}  // namespace

bool SceneChange::cover(Build build) {
    Aside& a = aside();
    Runtime& rt = Runtime::get();
    Scene* running = rt.getRunningScene();
    if (a.active || !running || !build) return false;
    Aside was;
    was.paused = rt.isPaused();
    was.inputOn = rt.getEventDispatcher().isEnabled();
    was.exitShow = isExitShow;
    Checked c = buildChecked(build);
    Ref<Scene> scene = std::move(c.scene);
    if (!scene) {
        rt.getEventDispatcher().setEnabled(was.inputOn);
        return false;
    }
    if (!c.ready) {
        // The cover waits for its files as any scene does, over the scene put aside.
        scene = nullptr;
        scene = WaitingScreen::createScene(c.cls, std::move(c.missed), std::move(build), 0, true);
    }
    a = std::move(was);
    a.active = true;
    // Taken off without cleanup: their actions, timers and listeners wait.
    std::vector<Ref<Node>> kids(running->getChildren().begin(), running->getChildren().end());
    for (auto& kid : kids) {
        a.nodes.emplace_back(kid, kid->getLocalZOrder());
        running->removeChild(kid.get(), false);
    }
    rt.resume();
    isExitShow = false;
    Audio::get().pauseAllEffects();
    rt.getEventDispatcher().setEnabled(true);
    rt.replaceScene(scene);
    return true;
}

bool SceneChange::showCover(Build build) {
    if (!aside().active || !build) return false;
    Checked c = buildChecked(build);
    if (!c.scene) return uncover();
    Ref<Scene> scene = std::move(c.scene);
    if (!c.ready) {
        scene = nullptr;
        scene = WaitingScreen::createScene(c.cls, std::move(c.missed), std::move(build), 0, true);
    }
    Runtime::get().replaceScene(scene);
    return true;
}

bool SceneChange::uncover() {
    Aside& a = aside();
    if (!a.active) return false;
    Aside was = std::move(a);
    a = Aside{};
    Runtime& rt = Runtime::get();
    Ref<Scene> scene = Scene::create();
    for (auto& [node, z] : was.nodes) scene->addChild(node.get(), z);
    rt.replaceScene(scene);
    if (was.paused) rt.pause();
    rt.getEventDispatcher().setEnabled(was.inputOn);
    isExitShow = was.exitShow;
    Audio::get().resumeAllEffects();
    return true;
}

bool SceneChange::covering() { return aside().active; }

void SceneChange::dropCover() { aside() = Aside{}; }
