// One scene change at a time, and never one behind the exit popup.
//
// Every scene change of the game goes through here. From the moment a change
// is asked for (a station tapped, the next button pressed, the decoration
// level's done button, the shop's box closing) until the new scene has been
// built, a change is under way: the screens and levels ignore new touches,
// and Back and the settings panel's back button do nothing, so no exit popup
// can open over a scene that is about to go. A change that comes due while
// the exit popup is open anyway waits for it: stay lets it go on, leave
// goes to the level select screen instead. And a new scene never starts with
// isExitShow still true, since it has no popup to close.
//
// How a scene changes scene:
//
//   - After a delay, from a button (routing functions end in replace()):
//         if (SceneChange::underWay()) return;          // already leaving
//         whichLevel = 6;
//         SceneChange::schedule(this, 0.5f, [this] { settingsPanel->redirectToLevels(); });
//
//   - At the end of an action, such as a closing animation:
//         if (SceneChange::underWay()) return;
//         SceneChange::afterAction(boxBackSprite, closing, [] { return Level9_Pay::createScene(); }, 0.5f);
//
//   - At once: SceneChange::replace([] { return LevelScreen::createScene(); }, 0);
//
// Every scene's creation ends with landed() (LevelScene, LevelScreen and
// MainScreen do it for their scenes). If the delay or the action is dropped
// before it runs (its node's timers unscheduled, its actions stopped), the
// change is no longer under way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "action/Action.h"
#include "core/Ref.h"
#include "scene/Layer.h"

class SceneChange {
public:
    using Build = std::function<stage::Ref<stage::Scene>()>;

    // A change has been asked for and its new scene is not built yet.
    static bool underWay();

    // After `delay` seconds (a one-shot on `owner`: it waits while the engine
    // is paused and goes with the scene), runs `route`, which changes the
    // scene through replace(), or does nothing (the change is then over).
    // False, with nothing scheduled, while another change is under way.
    static bool schedule(stage::Node* owner, float delay, std::function<void()> route);

    // Runs `action` on `owner`, then fades into the scene `build` makes.
    // False, with nothing run, while another change is under way.
    static bool afterAction(stage::Node* owner, const stage::Ref<stage::Action>& action, Build build, float fade);

    // Builds the new scene and fades into it over `fade` seconds, now; while
    // the exit popup is open, once the popup closes by stay.
    static void replace(Build build, float fade);

    // The new scene has been built: the change is over.
    static void landed();
    // The exit popup has closed by stay: a change waiting for it goes on.
    static void popupClosed();

    // Nothing under way (a new run of the app; tests).
    static void reset();

    // A scene laid over the running one, as the grown-ups' corner is: the
    // running scene's nodes are put aside as they stand (paused, with a
    // paused engine, the input switch and an open exit popup remembered)
    // and the scene `build` makes runs at once; uncover() puts the child's
    // scene back as it was. False while something is covered already, or
    // when no scene runs.
    // A cover whose files are not all there shows the waiting screen
    // instead, which hands over through showCover() once they are.
    static bool cover(Build build);
    static bool showCover(Build build);
    static bool uncover();
    static bool covering();
    // Forgets what was put aside (a new run of the app; tests).
    static void dropCover();

    // Whether the files of a scene are all there (the browser fetches them
    // scene by scene): its class, and the files its build asked for and did
    // not find. While they are not, the built scene is dropped unseen and
    // the waiting screen shows until they are; then it is built again.
    // Unset (the desktop, scripts): always there.
    using FilesReady = std::function<bool(const std::string& sceneClass, const std::vector<std::string>& missed)>;
    static void setFilesReady(FilesReady ready);
    static bool filesReady(const std::string& sceneClass, const std::vector<std::string>& missed);
};
