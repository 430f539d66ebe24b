// stage/input: touches, keys and the one event dispatcher.
//
// Listeners are bound to a node and act only while it runs. Touch listeners
// receive all touches of an event; listeners of nodes drawn later (higher)
// receive it first, and every listener gets it (none swallows). The whole
// dispatcher can be switched off: then no touch or key reaches anyone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Math.h"
#include "core/Ref.h"

namespace stage {

class Node;

class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    // Design points, origin bottom-left.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 p) { previous_ = location_; location_ = p; }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

enum class KeyCode : int {
    None = 0,
    Back = 6,  // the platform's back key (Escape or Backspace on a desktop)
    Enter = 35,
    Space = 59,
    Other = 1000,
};

class EventListener : public RefCounted {
public:
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool registered_ = false;
    bool enabled_ = true;
};

using Touches = std::vector<Touch*>;

class TouchListener : public EventListener {
public:
    static Ref<TouchListener> create() { return make<TouchListener>(); }
    std::function<void(const Touches&)> onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class KeyboardListener : public EventListener {
public:
    static Ref<KeyboardListener> create() { return make<KeyboardListener>(); }
    std::function<void(KeyCode)> onKeyPressed, onKeyReleased;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    // Bound to `node`: active while the node runs, gone with it.
    void addEventListenerWithSceneGraphPriority(const Ref<EventListener>& listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(const Node* node);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // A modal box above every scene (the alert box) takes the input: while
    // it is up no touch begins or moves for the listeners, and a touch that
    // began under it stays away from them until it ends; the end of a touch
    // begun before still arrives. Key releases go to `keys` alone. Apart
    // from setEnabled, which the scenes switch as they please.
    void setModal(bool on, std::function<void(KeyCode)> keys = {});
    bool isModal() const { return modal_; }

    // Delivers to the listeners of `roots` (the running scenes), in order.
    void dispatchTouches(TouchPhase phase, const Touches& touches, const std::vector<Node*>& roots);
    void dispatchKey(KeyCode code, bool pressed, const std::vector<Node*>& roots);
    size_t listenerCount() const;
    void clear();

private:
    std::vector<Ref<EventListener>> ordered(const std::vector<Node*>& roots) const;
    std::vector<Ref<EventListener>> listeners_;
    bool enabled_ = true;
    bool modal_ = false;
    std::function<void(KeyCode)> modalKeys_;
    std::vector<int> heldTouches_;  // ids of touches begun under the modal box
    int dispatching_ = 0;
};

}  // namespace stage
