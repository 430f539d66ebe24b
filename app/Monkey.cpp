/*
 * Plays the game with random touches, Back presses and trips to the background, and checks after
 * each stepped frame that the game still keeps its rules. One object holds a single launch and
 * writes down what is done to it as script lines; the other draws the random events, steps the
 * frames and does the checking. A broken rule stores its message and travels up as a false return,
 * until the run stops and the script that replays the last launch is written. When the game ends
 * by itself, a new launch takes over with a new script. The engine's runtime and the game's
 * globals are shared by the whole process, so one launch has to be gone before the next begins.
 */
#include "Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "GameApplication.h"
#include "GameState.h"
#include "GameWiring.h"
#include "GrownUpsCorner.h"
#include "Headless.h"
#include "HostActivity.h"
#include "Modes.h"
#include "SceneChange.h"
#include "PayBillView.h"
#include "ScriptRunner.h"
#include "render/CpuRenderer.h"
#include "scene/AlertBox.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"

namespace pottery {
namespace {

using stage::Vec2;

// Scenes that by design do not answer Back: the start screen takes no input
// while it loads.
const std::set<std::string> kBackIgnoredIn = {"StartScreen"};

constexpr int kFramesPerSecond = 60;
constexpr size_t kReplayContext = 15;  // script lines shown with a failure

// Nine significant digits bring a float back exactly, so the replay touches the very same point.
std::string point(Vec2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "%.9g %.9g", double(p.x), double(p.y));
    return b;
}

// One launch of the game: the platform, the app, and the script that
// replays everything done to it so far.
class Life {
public:
    // The globals are reset before the application exists, so the launch does not start from
    // values the previous one left. The host's methods and its answer to showMore are in place
    // before launch() runs game code.
    Life(const MonkeyOptions& o, std::shared_ptr<script::OnDemandRenderer> renderer) : renderer_(std::move(renderer)) {
        stage::headless::Platform::Options po;
        po.assetRoot = o.assets;
        po.seed = o.seed;  // the replay runs with the same seed
        resetGameState();
        platform_ = std::make_unique<stage::headless::Platform>(po);
        stage::Runtime::get().setRenderer(renderer_);
        renderer_->setDrawing(false);
        platform_->host().install(HostActivity::kClassPath, hostMethods());
        if (o.gate) {
            // Written as the script's first line, so that a replay sets up the same host before
            // its first touch.
            act("host-kind desktop");
            platform_->host().onCall("showMore", [] { GrownUpsCorner::open(); });
        }
        app_.reset(createGameApplication());
        platform_->launch(*app_);
    }
    ~Life() {
        // The scenes go before the application object they belong to.
        stage::Runtime::get().reset();
        // The application goes before the platform it was launched on. The globals are reset last,
        // once no scene is left to change them.
        app_.reset();
        platform_.reset();
        resetGameState();
    }

    stage::headless::Platform& platform() { return *platform_; }
    bool ended() const { return stage::Runtime::get().hasEnded(); }

    // Touches, keys and trips to the background, each written down. Before
    // a finger lets go, `letGo` hears of it (the cash payment's check).
    std::function<void()> letGo;
    // The order of the calls matters: `downed` and `letGo` run before the game hears of the touch,
    // `moved` after it. In `letGo` the game's drag state is therefore still that of the carried
    // piece.
    std::function<void(Vec2)> moved;
    std::function<void()> downed;
    // The line is written before the touch is passed on, so a touch that brings the game to a
    // failure is still in the replay.
    void down(Vec2 p, int finger) {
        act(touchLine("down", p, finger));
        if (downed) downed();
        platform_->touchDown(p, finger);
    }
    void move(Vec2 p, int finger) {
        act(touchLine("move", p, finger));
        platform_->touchMove(p, finger);
        if (moved) moved(p);
    }
    void up(Vec2 p, int finger) {
        act(touchLine("up", p, finger));
        if (letGo) letGo();
        platform_->touchUp(p, finger);
    }
    void cancel(Vec2 p, int finger) {
        act(touchLine("cancel", p, finger));
        if (letGo) letGo();
        platform_->touchCancel(p, finger);
    }
    void back() { act("key back"); platform_->pressBack(); }
    void background(bool away) {
        act(away ? "background" : "foreground");
        if (away) platform_->enterBackground(*app_);
        else platform_->enterForeground(*app_);
    }
    // One frame; the waits are written as whole frames when the next act comes.
    void frame(bool draw) {
        // Drawing is switched on for this one frame and off again, so frames stepped elsewhere, as
        // during a launch, cost no rendering.
        renderer_->setDrawing(draw);
        platform_->frames(1);
        renderer_->setDrawing(false);
        ++pendingFrames_;
        ++frames_;
        // Nobody reads these; a long run must not pile them up.
        platform_->log().clear();
        platform_->host().clear();
        platform_->audio().forget(platform_->audio().calls().size());
    }
    uint64_t frames() const { return frames_; }

    // Not const: frames still waiting to be written become a last wait line, so the script ends at
    // the very frame the game has reached.
    std::vector<std::string> script() {
        flushWait();
        return lines_;
    }

private:
    static std::string touchLine(const char* what, Vec2 p, int finger) {
        // Finger 0 is left out of the line: "down 100 200" is the first finger, "down 100 200 1"
        // the second.
        char b[96];
        if (finger) std::snprintf(b, sizeof b, "%s %s %d", what, point(p).c_str(), finger);
        else std::snprintf(b, sizeof b, "%s %s", what, point(p).c_str());
        return b;
    }
    // Turns the frames counted since the last act into one line: 90 frames become "wait 1.5", a
    // single one "wait 0.01666666667". With no frames pending nothing is written, so two acts in
    // the same frame stay in the same frame.
    void flushWait() {
        if (!pendingFrames_) return;
        char b[48];
        std::snprintf(b, sizeof b, "wait %.10g", double(pendingFrames_) / kFramesPerSecond);
        lines_.push_back(b);
        pendingFrames_ = 0;
    }
    void act(const std::string& line) {
        flushWait();
        lines_.push_back(line);
    }

    std::shared_ptr<script::OnDemandRenderer> renderer_;
    std::unique_ptr<stage::headless::Platform> platform_;
    std::unique_ptr<GameApplication> app_;
    std::vector<std::string> lines_;
    uint64_t pendingFrames_ = 0, frames_ = 0;
};

// Owns the random run. The seed drives both this generator and the platform of each launch, and
// the counters for input and scene changes span frames within a launch.
class Monkey {
public:
    explicit Monkey(const MonkeyOptions& o)
        : opts_(o), rng_(o.seed), renderer_(std::make_shared<script::OnDemandRenderer>(std::make_shared<stage::CpuRenderer>())) {}

    // Returns 0 when the run passed, 1 after a broken rule and 2 when the replay file asked for
    // cannot be written. Events are counted from 1; the first walk to the start station runs as
    // event 0.
    int run() {
        life_ = std::make_unique<Life>(opts_, renderer_);
        watchTouches();
        ++launches_;
        if (!reachStart()) return fail();
        for (event_ = 1; event_ <= opts_.events; ++event_) {
            if (!oneEvent()) return fail();
            if (life_->ended()) {
                inputOffFrames_ = changeFrames_ = 0;
                // Back on the main screen ends the app; a player starts it again.
                totalFrames_ += life_->frames();
                // The old launch must be destroyed before the new one is built. Assigning straight
                // away would build the new one first, and the old destructor would then reset the
                // runtime and the globals under it.
                life_.reset();
                life_ = std::make_unique<Life>(opts_, renderer_);
                // The touch callbacks live in the launch object, so a new one has to be given them
                // again before its first touch.
                watchTouches();
                ++launches_;
                if (!reachStart()) return fail();
            }
        }
        totalFrames_ += life_->frames();
        if (!opts_.replayOut.empty() &&
            !writeReplay(opts_.replayOut, "monkey seed " + std::to_string(opts_.seed) + ": the last launch of a run that passed"))
            return 2;
        std::printf("monkey: seed %llu: %llu events, %llu frames (%.0f s of game time), %u launches, "
                    "%u Back presses answered, scenes seen: %s\n",
                    (unsigned long long)opts_.seed, (unsigned long long)opts_.events,
                    (unsigned long long)totalFrames_, double(totalFrames_) / kFramesPerSecond, launches_,
                    backsAnswered_, scenesSeen().c_str());
        if (opts_.gate) std::printf("monkey: seed %llu: %u tries at the grown-ups' gate, none passed\n",
                                    (unsigned long long)opts_.seed, GrownUpsCorner::gateTries());
        life_.reset();
        return 0;
    }

private:
    // --- what may be touched --------------------------------------------------
    std::string sceneClass() {
        stage::Scene* s = life_->platform().scene();
        if (!s || s->getChildren().empty()) return "";
        return s->getChildren().front()->className();
    }
    // Centres of the visible nodes on screen, window points.
    std::vector<Vec2> targets() {
        std::vector<Vec2> out;
        stage::Scene* s = life_->platform().scene();
        if (!s) return out;
        const stage::Size win = stage::Runtime::get().getView() ? stage::Runtime::get().getView()->getFrameSize()
                                                                : stage::Size{1024, 758};
        // An explicit stack instead of recursion. A hidden node is dropped with its whole subtree,
        // while a node without a size still has its children looked at, since they are pushed
        // before the box is tested.
        std::vector<const stage::Node*> stack = {s};
        while (!stack.empty()) {
            const stage::Node* n = stack.back();
            stack.pop_back();
            if (!n->isVisible()) continue;
            for (const auto& c : n->getChildren()) stack.push_back(c.get());
            const stage::Rect r = life_->platform().screenBox(n);
            if (!(r.size.width > 0 && r.size.height > 0)) continue;
            const Vec2 c = r.center();
            if (c.x < 0 || c.y < 0 || c.x > win.width || c.y > win.height) continue;
            out.push_back(c);
        }
        return out;
    }
    Vec2 anyPoint() {
        // The braces fix the order of the two draws, x before y. In a plain function call the
        // order would be open, and the same seed could give other points.
        return {float(std::uniform_real_distribution<double>(0, 1024)(rng_)),
                float(std::uniform_real_distribution<double>(0, 758)(rng_))};
    }
    // Three times in four a node's centre, else anywhere.
    Vec2 somewhere() {
        if (chance(0.75)) {
            const auto t = targets();
            // With no node to aim at, the point falls back to a random place in the window.
            if (!t.empty()) return t[std::uniform_int_distribution<size_t>(0, t.size() - 1)(rng_)];
        }
        return anyPoint();
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    // Both ends are included: between(1, 6) can give 1 and 6.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // --- frames and the checks after each -----------------------------------------
    bool frames(int n) {
        for (int i = 0; i < n && !life_->ended(); ++i) {
            // Now and then a drawn frame, so the renderer runs under the sanitizers too.
            life_->frame(i == n - 1 && event_ % 8 == 0);
            if (!check()) return false;
        }
        return true;
    }
    // Holds the rules that must be true after any frame. The first one broken sets the message and
    // the rest are not looked at. A game that has ended has nothing left to check.
    bool check() {
        if (life_->ended()) return true;
        const std::string cls = sceneClass();
        if (!cls.empty()) seen_.insert(cls);
        stage::Scene* s = life_->platform().scene();
        if (isExitShow) {
            stage::Node* popup = s ? s->findNodeByName("exitPopup") : nullptr;
            bool shown = popup != nullptr;
            // The popup counts as shown when it and all its ancestors are visible; a hidden parent
            // hides it too.
            for (const stage::Node* n = popup; n && shown; n = n->getParent()) shown = n->isVisible();
            if (!shown) return failed("isExitShow is true but no exit popup is on screen in " + cls);
        }
        if (stage::Node* popup = s ? s->findNodeByName("exitPopup") : nullptr) {
            const std::string over = drawnOver(s, popup);
            if (!over.empty()) return failed(over + " of " + cls + " is drawn over the open exit popup");
        }
        if (!checkCash()) return false;
        stage::Runtime& rt = stage::Runtime::get();
        // Random touches may open the corner, but its gate has to hold them: any other view fails
        // the run.
        if (auto* corner = s && !s->getChildren().empty()
                               ? dynamic_cast<GrownUpsCorner*>(s->getChildren().front().get())
                               : nullptr;
            corner && corner->view() != GrownUpsCorner::View::Gate)
            return failed("the grown-ups' corner opened past its gate");
        // A change under way lands, unless the exit popup holds it back (or
        // the grown-ups' corner covers the scene that waits for it).
        if (SceneChange::underWay() && !isExitShow && !rt.isPaused() && !SceneChange::covering()) {
            // Counts frames in a row. One frame in which the change has landed or is held back
            // sets the count to zero again, so separate changes do not add up. With a limit of 5
            // s, the 301st such frame would fail.
            if (++changeFrames_ > int(kMaxChangeSeconds * kFramesPerSecond))
                return failed("a scene change has been under way for " + std::to_string(int(kMaxChangeSeconds)) +
                              " s without landing, in " + cls);
        } else {
            changeFrames_ = 0;
        }
        if (!rt.getEventDispatcher().isEnabled() && !rt.isInTransition()) {
            // Counted in the same way: input may go off for a while, and the time during a fade is
            // not held against it.
            if (++inputOffFrames_ > int(kMaxInputOffSeconds * kFramesPerSecond))
                return failed("input has been off for more than " + std::to_string(int(kMaxInputOffSeconds)) +
                              " s outside a fade, in " + cls);
        } else {
            inputOffFrames_ = 0;
        }
        return true;
    }

    // The first node drawn after `popup` that shows something, by name
    // (empty: none). Drawing order as the renderer's: children by z-order,
    // negative ones before their parent.
    std::string drawnOver(stage::Node* root, const stage::Node* popup) {
        bool after = false;
        std::string found;
        // Once the popup's whole subtree has been walked, `after` turns true, and the first
        // showing node outside it is the answer. With the popup at z-order 10, a sibling label at
        // 20 is reported and one at 5 is not. A hidden popup is not entered, so nothing is
        // reported then.
        std::function<void(stage::Node*, bool)> walk = [&](stage::Node* n, bool inPopup) {
            if (!found.empty() || !n->isVisible()) return;
            inPopup = inPopup || n == popup;
            // The children are walked by index in two parts, below zero and the rest, which works
            // only on a sorted list.
            n->sortAllChildren();
            const auto& ch = n->getChildren();
            size_t i = 0;
            for (; i < ch.size() && ch[i]->getLocalZOrder() < 0; ++i) walk(ch[i].get(), inPopup);
            if (after && !inPopup && found.empty() && shows(n)) found = n->getName().empty() ? n->className() : n->getName();
            for (; i < ch.size(); ++i) walk(ch[i].get(), inPopup);
            if (n == popup) after = true;
        };
        walk(root, false);
        return found;
    }
    // Draws something on screen: a picture, a text or live particles, with
    // an on-screen box (every scale on the way up counts) and some opacity.
    bool shows(const stage::Node* n) {
        // Particles, pictures and texts are asked whether they have content; other kinds of node
        // count as showing nothing. An opacity of 0 anywhere on the way up to the scene hides the
        // node as well.
        if (auto* ps = dynamic_cast<const stage::ParticleSystem*>(n)) {
            if (ps->getParticleCount() == 0) return false;
        } else if (auto* sprite = dynamic_cast<const stage::Sprite*>(n)) {
            if (!sprite->getTexture()) return false;
        } else if (auto* label = dynamic_cast<const stage::Label*>(n)) {
            if (label->getString().empty()) return false;
        } else {
            return false;
        }
        for (const stage::Node* a = n; a; a = a->getParent())
            if (a->getOpacity() == 0) return false;
        const stage::Rect box = life_->platform().screenBox(n);
        return box.size.width > 0 && box.size.height > 0;
    }

    // The cash payment: the amount due only ever falls by the value of a
    // piece let go, after a drag, with its carried copy in its own
    // compartment.
    void watchTouches() {
        // A new touch clears the mark and a move sets it, so a piece pressed and let go without a
        // move earns no fall.
        life_->downed = [this] { carried_ = false; };
        life_->moved = [this](Vec2) { carried_ = true; };
        life_->letGo = [this] {
            auto* pay = payment();
            if (!pay || !pay->moneyDragging || !carried_ || pay->selectedMoney < 1) return;
            // selectedMoney counts from 1, with less than 1 meaning no piece, while the values and
            // the drop areas count from 0: piece 3 is index 2.
            const int k = pay->selectedMoney - 1;
            if (pay->draggedMoneySprite->getBoundingBox().intersectsRect(pay->drawerDropAreas[k]))
                allowedFalls_.push_back(PayBillView::kValues[k]);
        };
    }
    PayBillView* payment() {
        stage::Scene* s = life_->platform().scene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<PayBillView*>(s->getChildren().front().get());
    }
    // Compares the amount due with that of the frame before. A fall from 12 to 7 passes only if a
    // piece worth 5 was let go in its own compartment; a rise passes for no piece. When the
    // payment leaves the screen the memory goes back to -1, so the next payment's first amount is
    // just recorded.
    bool checkCash() {
        auto* pay = payment();
        if (!pay) {
            lastDue_ = -1;
            return true;
        }
        const int due = pay->amountDue;
        if (lastDue_ >= 0 && due != lastDue_) {
            const int fall = lastDue_ - due;
            if (std::find(allowedFalls_.begin(), allowedFalls_.end(), fall) == allowedFalls_.end())
                return failed("the amount due went from " + std::to_string(lastDue_) + " to " + std::to_string(due) +
                              " without a piece of that value let go in its own compartment");
            allowedFalls_.clear();
        }
        // A let-go is answered in the frame it comes in, or, behind the exit
        // popup, once the child stays.
        if (!isExitShow) allowedFalls_.clear();
        lastDue_ = due;
        return true;
    }

    // --- one random event ---------------------------------------------------------
    bool oneEvent() {
        // Random time between events, often none at all.
        if (chance(0.5) && !frames(between(1, 40))) return false;
        // At the gate as much as it can be: a more-apps button when one shows.
        if (opts_.gate && !SceneChange::covering() && chance(0.8)) {
            // With the gate option, four events in five go to the more-apps button while it shows
            // and the corner is not already covering the scene. The rest, and the tries that find
            // no button, take a random event below.
            stage::Node* more = life_->platform().find("moreAppsButton");
            const stage::Rect r = more ? life_->platform().screenBox(more) : stage::Rect{};
            if (more && more->isVisible() && r.size.width > 0) return tap(r.center());
        }
        // One draw from 0 to 99 picks the event by the width of its range: 35 in 100 tap a likely
        // spot, 5 tap anywhere, 15 drag, 5 carry through the popup, 7 use two fingers, 5 are
        // cancelled, 10 wait up to 4 s, 13 press Back and 5 go to the background.
        const int kind = between(0, 99);
        if (kind < 35) return tap(somewhere());
        if (kind < 40) return tap(anyPoint());
        if (kind < 55) return drag();
        if (kind < 60) return carryThroughThePopup();
        if (kind < 67) return twoFingers();
        if (kind < 72) return cancelled();
        if (kind < 82) return frames(between(1, 4 * kFramesPerSecond));
        if (kind < 95) return back();
        return away();
    }
    bool tap(Vec2 p) {
        life_->down(p, 0);
        // The finger rests for 1 to 6 frames, so both very short and slower taps occur. The frame
        // after the release lets the game answer before the next event.
        if (!frames(between(1, 6))) return false;
        life_->up(p, 0);
        return frames(1);
    }
    bool drag() {
        const Vec2 from = somewhere(), to = somewhere();
        life_->down(from, 0);
        if (!frames(1)) return false;
        const int steps = between(1, kFramesPerSecond);
        for (int i = 1; i <= steps; ++i) {
            // The point is worked out from the start each time, so the last step lands on the
            // target without rounding left over. From x = 100 to 300 in 4 steps: 150, 200, 250,
            // 300.
            life_->move(from + (to - from) * (float(i) / float(steps)), 0);
            if (!frames(1)) return false;
        }
        life_->up(to, 0);
        return frames(1);
    }
    // An item carried from one node to another while Back is pressed or a
    // second finger taps the panel's back button; the finger goes on to its
    // target and lets go behind the popup.
    bool carryThroughThePopup() {
        const Vec2 from = somewhere(), to = somewhere();
        life_->down(from, 0);
        if (!frames(1)) return false;
        const int steps = between(2, 30);
        // At least one move follows the interruption, since `at` stops one short of `steps`. The
        // second finger going down clears the carried mark, and that later move sets it again
        // before the release.
        const int at = between(1, steps - 1);
        for (int i = 1; i <= steps; ++i) {
            life_->move(from + (to - from) * (float(i) / float(steps)), 0);
            if (!frames(1)) return false;
            if (i != at) continue;
            stage::Scene* s = life_->platform().scene();
            stage::Node* button = s ? s->findNodeByName("panelBackButton") : nullptr;
            if (button && chance(0.5)) {
                const Vec2 b = life_->platform().screenBox(button).center();
                // The panel's button is tapped with finger 1 because finger 0 is still down,
                // carrying the item.
                life_->down(b, 1);
                if (!frames(between(0, 3))) return false;
                life_->up(b, 1);
            } else {
                life_->back();
            }
            if (!frames(between(0, 10))) return false;
        }
        life_->up(to, 0);
        return frames(1);
    }
    bool twoFingers() {
        const Vec2 a = somewhere(), b = somewhere(), a2 = somewhere();
        life_->down(a, 0);
        if (!frames(between(0, 10))) return false;
        life_->down(b, 1);
        const int steps = between(1, 20);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            life_->move(a + (a2 - a) * t, 0);
            life_->move(b + Vec2{10, -10} * t, 1);
            if (!frames(1)) return false;
        }
        // Either finger may lift first.
        if (chance(0.5)) {
            life_->up(b, 1);
            life_->up(a2, 0);
        } else {
            life_->up(a2, 0);
            if (!frames(between(0, 5))) return false;
            life_->up(b, 1);
        }
        return frames(1);
    }
    bool cancelled() {
        const Vec2 from = somewhere(), to = somewhere();
        life_->down(from, 0);
        const int steps = between(0, 15);
        // Remembers where the finger last was, so the cancel comes from that place. With no steps
        // at all it is cancelled where it went down.
        Vec2 at = from;
        for (int i = 1; i <= steps; ++i) {
            at = from + (to - from) * (float(i) / float(steps));
            life_->move(at, 0);
            if (!frames(1)) return false;
        }
        life_->cancel(at, 0);
        return frames(1);
    }
    bool away() {
        life_->background(true);
        // Nothing moves while away: frames are not stepped.
        life_->frame(false);
        life_->background(false);
        return frames(1);
    }
    // Back must answer within a second: a popup, a scene change, or the end.
    bool back() {
        stage::Runtime& rt = stage::Runtime::get();
        const std::string cls = sceneClass();
        // A scene change already under way is the answer: Back then opens no
        // popup over a scene about to go.
        const bool expected = rt.getEventDispatcher().isEnabled() && !rt.isInTransition() &&
                              !kBackIgnoredIn.count(cls) && !SceneChange::underWay();
        // Back closes an alert that shows (the photo's); that is its answer.
        const bool popupBefore = isExitShow || stage::AlertBox::isShowing();
        // Kept to see whether another scene has taken its place; the pointer is compared, not
        // followed.
        stage::Scene* before = life_->platform().scene();
        life_->back();
        for (int i = 0; i < int(kBackAnswerSeconds * kFramesPerSecond); ++i) {
            if (!frames(1)) return false;
            if (life_->ended() || popupBefore || isExitShow || rt.isInTransition() ||
                life_->platform().scene() != before) {
                // Adds one only for a press that had to be answered. With a popup open beforehand,
                // the first frame that passes its checks already counts as the answer.
                backsAnswered_ += expected;
                return true;
            }
        }
        // A press during a fade, with input off or on a scene that ignores Back may go without an
        // answer.
        if (!expected) return true;
        return failed("Back went unanswered for " + std::to_string(int(kBackAnswerSeconds)) + " s in " + cls);
    }

    // --- the start station ---------------------------------------------------------
    // Frames until the running scene is `cls`, at most `seconds` of them.
    bool waitForScene(const std::string& cls, double seconds) {
        for (int i = 0; i < int(seconds * kFramesPerSecond); ++i) {
            if (sceneClass() == cls) return true;
            if (!frames(1)) return false;
        }
        return sceneClass() == cls || failed("no " + cls + " after " + std::to_string(int(seconds)) + " s");
    }
    stage::Node* node(const std::string& name) {
        stage::Scene* s = life_->platform().scene();
        return s ? s->findNodeByName(name) : nullptr;
    }
    bool tapNode(const std::string& name) {
        stage::Node* n = node(name);
        if (!n) return failed("no " + name + " to tap");
        return tap(life_->platform().screenBox(n).center());
    }
    // Launch, main screen, play, the strip (dragged along when the station
    // lies off screen), the station: all as touches the replay repeats.
    bool reachStart() {
        // Below 1 there is no station to walk to: the events start right at launch.
        if (opts_.startAt < 1) return true;
        const std::string spot = "levelSpots[" + std::to_string(opts_.startAt) + "]";
        if (!waitForScene("MainScreen", 12) || !frames(int(2.5 * kFramesPerSecond)) || !tapNode("playPieces[2]") ||
            !waitForScene("LevelScreen", 3) || !frames(int(3.3 * kFramesPerSecond)))
            return failed("the way to station " + std::to_string(opts_.startAt) + ": " + failure_);
        stage::Node* n = node(spot);
        if (!n) return failed("no " + spot + " on the level select screen");
        // A spot within 60 points of the window's side edges, or beyond them, is brought in first.
        // At x = 1200 the finger goes from 900 to 100 and pulls the strip left; at x = -200 it
        // goes from 100 to 900.
        const float x = life_->platform().screenBox(n).center().x;
        if (x < 60 || x > 964) {
            const float dx = x > 964 ? -800.f : 800.f;
            const Vec2 from{x > 964 ? 900.f : 100.f, 300}, to = from + Vec2{dx, 0};
            life_->down(from, 0);
            for (int i = 1; i <= 30; ++i) {
                life_->move(from + (to - from) * (float(i) / 30.f), 0);
                if (!frames(1)) return false;
            }
            life_->up(to, 0);
            // One second for the strip to come to rest. tapNode() then looks the spot up again, as
            // its place on the window has changed.
            if (!frames(kFramesPerSecond)) return false;
        }
        if (!tapNode(spot)) return false;
        const std::string before = sceneClass();
        // The station's class is not known here, so any change of scene class within 3 s counts as
        // started.
        for (int i = 0; i < 3 * kFramesPerSecond && sceneClass() == before; ++i)
            if (!frames(1)) return false;
        if (sceneClass() == before) return failed("station " + std::to_string(opts_.startAt) + " did not start");
        return true;
    }

    // --- failure --------------------------------------------------------------------
    bool failed(const std::string& why) {
        failure_ = why;
        return false;
    }
    // The last launch's script, ending with what the game looked like then,
    // so that a replay shows it reached the same place.
    bool writeReplay(const std::string& file, const std::string& headline) {
        // Taken first, so the waiting frames are written before the expectations and these are
        // asked at the moment the run stopped. After the game has ended there is no state to
        // expect, and they are left out.
        std::vector<std::string> lines = life_->script();
        stage::Scene* s = life_->platform().scene();
        if (!life_->ended()) {
            const std::string cls = sceneClass();
            if (!cls.empty()) lines.push_back("expect-scene " + cls);
            lines.push_back("expect-global whichLevel " + std::to_string(whichLevel));
            lines.push_back(std::string("expect-global isExitShow ") + (isExitShow ? "1" : "0"));
            int popups = 0;
            std::vector<const stage::Node*> stack;
            if (s) stack.push_back(s);
            while (!stack.empty()) {
                const stage::Node* n = stack.back();
                stack.pop_back();
                // Hidden popups are counted too, as the walk goes through the whole tree.
                popups += n->getName() == "exitPopup";
                for (const auto& c : n->getChildren()) stack.push_back(c.get());
            }
            lines.push_back("expect-count exitPopup " + std::to_string(popups));
        }
        std::ofstream out(file, std::ios::trunc);
        out << "# " << headline << "\n"
            << "# replay: ./pottery script " << file << " --seed " << opts_.seed << "\n";
        for (const auto& l : lines) out << l << "\n";
        // Closing flushes the buffer, so a write that fails late, on a full disk for example,
        // shows in the stream's state below.
        out.close();
        replayLines_ = std::move(lines);
        if (!out) std::fprintf(stderr, "monkey: cannot write %s\n", file.c_str());
        return bool(out);
    }
    // Needs the launch still alive, as the scene's name and the script come from it; it is let go
    // at the end. The exit code stays 1 even if the replay cannot be written, and its last lines
    // go to standard error in either case.
    int fail() {
        const std::string file = opts_.replayOut.empty() ? "monkey-seed-" + std::to_string(opts_.seed) + ".script"
                                                         : opts_.replayOut;
        std::fprintf(stderr, "monkey: seed %llu, event %llu of %llu (launch %u, scene %s): %s\n",
                     (unsigned long long)opts_.seed, (unsigned long long)event_, (unsigned long long)opts_.events,
                     launches_, sceneClass().c_str(), failure_.c_str());
        writeReplay(file, "monkey seed " + std::to_string(opts_.seed) + ", event " + std::to_string(event_) + ": " +
                              failure_);
        std::fprintf(stderr, "monkey: the script that replays it (%zu lines): %s\n", replayLines_.size(), file.c_str());
        std::fprintf(stderr, "monkey: replay with: ./pottery script %s --seed %llu\n", file.c_str(),
                     (unsigned long long)opts_.seed);
        std::fprintf(stderr, "monkey: its last lines:\n");
        // With 40 lines the print starts at index 25; with 15 or fewer it starts at the first.
        const size_t from = replayLines_.size() > kReplayContext ? replayLines_.size() - kReplayContext : 0;
        for (size_t i = from; i < replayLines_.size(); ++i) std::fprintf(stderr, "  %s\n", replayLines_[i].c_str());
        life_.reset();
        return 1;
    }

    std::string scenesSeen() const {
        std::string s;
        for (const auto& c : seen_) s += (s.empty() ? "" : " ") + c;
        return s;
    }

    MonkeyOptions opts_;
    // The one source of random choices. An extra draw anywhere shifts those that follow, so a seed
    // then gives another run. The written script holds the touches themselves and does not depend
    // on it.
    std::mt19937_64 rng_;
    std::shared_ptr<script::OnDemandRenderer> renderer_;
    std::unique_ptr<Life> life_;
    uint64_t event_ = 0, totalFrames_ = 0;
    unsigned launches_ = 0, backsAnswered_ = 0;
    int inputOffFrames_ = 0, changeFrames_ = 0;
    bool carried_ = false;
    std::vector<int> allowedFalls_;  // values of pieces let go in their compartments
    // -1 means no payment was on screen in the last frame checked.
    int lastDue_ = -1;
    std::set<std::string> seen_;
    std::string failure_;
    std::vector<std::string> replayLines_;
};

}  // namespace

int runMonkey(const MonkeyOptions& options) { return Monkey(options).run(); }

// Fills the options from the command line, with seed 1 and the built assets as defaults. A missing
// asset folder ends the run with 2 before anything is launched; the error_code form keeps the test
// from throwing.
int runMonkey(const CommandLine& cl) {
    MonkeyOptions o;
    o.seed = cl.seed.value_or(1);
    o.events = cl.events;
    o.assets = cl.assets.empty() ? builtAssetDir() : cl.assets;
    o.replayOut = cl.replayOut;
    o.gate = cl.gate;
    o.startAt = cl.startAt;
    std::error_code ec;
    if (!std::filesystem::is_directory(o.assets, ec)) {
        std::fprintf(stderr, "pottery-game: no asset folder at %s\n", o.assets.c_str());
        return 2;
    }
    return runMonkey(o);
}

}  // namespace pottery
