/*
 * Routes touches and keys to listeners tied to scene nodes. Listeners sit in one flat list in
 * registration order; each event that gets past the modal and enabled checks has ordered() build a
 * fresh snapshot from the scene tree, and callbacks run from that. Callbacks may therefore add or
 * remove listeners freely: an added one waits for the next event, a removed one is only marked.
 * Marked entries leave the list once no dispatch is running.
 */
#include "input/Input.h"

#include <algorithm>
#include <unordered_map>

#include "scene/Node.h"

namespace stage {

void EventDispatcher::addEventListenerWithSceneGraphPriority(const Ref<EventListener>& l, Node* node) {
    if (!l || !node) return;
    l->node_ = node;
    l->registered_ = true;
    listeners_.push_back(l);
}

void EventDispatcher::removeEventListener(EventListener* l) {
    for (auto& x : listeners_)
        if (x.get() == l) {
            x->registered_ = false;
            x->node_ = nullptr;
        }
    // During a dispatch the entry stays in the list with registered_ false, which the dispatch
    // loops test before each call; the outermost dispatch erases it at its end.
    if (!dispatching_) std::erase_if(listeners_, [](const Ref<EventListener>& x) { return !x->registered_; });
}

void EventDispatcher::removeEventListenersForNode(const Node* node) {
    for (auto& x : listeners_)
        if (x->node_ == node) {
            x->registered_ = false;
            x->node_ = nullptr;
        }
    if (!dispatching_) std::erase_if(listeners_, [](const Ref<EventListener>& x) { return !x->registered_; });
}

std::vector<Ref<EventListener>> EventDispatcher::ordered(const std::vector<Node*>& roots) const {
    // Drawing order: a depth-first walk with children sorted by z-order,
    // negative z before the parent, the rest after.
    std::unordered_map<const Node*, size_t> rank;
    size_t counter = 0;
    std::function<void(Node*)> walk = [&](Node* n) {
        // Sorting must come first: the loop below stops at the first child whose z is not
        // negative. With children at z -1, 0 and 2, the ranks are 0 for the -1 child, 1 for the
        // parent, then 2 and 3.
        n->sortAllChildren();
        const auto& ch = n->getChildren();
        size_t i = 0;
        for (; i < ch.size() && ch[i]->getLocalZOrder() < 0; ++i) walk(ch[i].get());
        rank[n] = counter++;
        for (; i < ch.size(); ++i) walk(ch[i].get());
    };
    // One counter runs across the roots, so nodes of a later root outrank those of earlier ones
    // and hear events first.
    for (Node* r : roots)
        if (r) walk(r);
    std::vector<std::pair<size_t, Ref<EventListener>>> live;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        const auto& l = listeners_[i];
        if (!l->registered_ || !l->enabled_ || !l->node_ || !l->node_->isRunning()) continue;
        auto it = rank.find(l->node_);
        // A running node outside the given roots has no rank and gets nothing.
        if (it == rank.end()) continue;
        live.emplace_back(it->second, l);
    }
    // Higher in the drawing order first; one node's listeners in registration order.
    std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Ref<EventListener>> out;
    for (auto& [r, l] : live) out.push_back(l);
    return out;
}

void EventDispatcher::setModal(bool on, std::function<void(KeyCode)> keys) {
    modal_ = on;
    // Switching off drops the handler but leaves heldTouches_ alone, so touches begun under the
    // box stay withheld after it closes.
    modalKeys_ = on ? std::move(keys) : nullptr;
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const Touches& all, const std::vector<Node*>& roots) {
    Touches touches;
    for (Touch* t : all) {
        const int id = t->getId();
        auto held = std::find(heldTouches_.begin(), heldTouches_.end(), id);
        if (phase == TouchPhase::Began) {
            // A begin for an id still held means the id is in use again; the old entry must go or
            // the new touch would be withheld.
            if (held != heldTouches_.end()) heldTouches_.erase(held);
            if (modal_) {
                heldTouches_.push_back(id);
                continue;
            }
        } else if (held != heldTouches_.end()) {
            // The end frees the id yet is itself withheld, since the listeners never saw the
            // begin.
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) heldTouches_.erase(held);
            continue;
        } else if (modal_ && phase == TouchPhase::Moved) {
            continue;
        }
        touches.push_back(t);
    }
    // Tested only after the loop, so held ids stay current even while the dispatcher is off.
    if (!enabled_ || touches.empty()) return;
    // A counter rather than a flag, as a callback may dispatch again; only the outermost call
    // erases.
    ++dispatching_;
    for (auto& base : ordered(roots)) {
        auto* l = dynamic_cast<TouchListener*>(base.get());
        if (!l || !l->registered_) continue;
        // Keeps the node alive should the callback drop its last other reference.
        Ref<Node> keep(l->node_);
        std::function<void(const Touches&)>* fn = nullptr;
        switch (phase) {
            case TouchPhase::Began: fn = &l->onTouchesBegan; break;
            case TouchPhase::Moved: fn = &l->onTouchesMoved; break;
            case TouchPhase::Ended: fn = &l->onTouchesEnded; break;
            case TouchPhase::Cancelled: fn = &l->onTouchesCancelled; break;
        }
        if (fn && *fn) {
            // Calls a copy, so a callback may replace or clear its own slot while running.
            auto call = *fn;
            call(touches);
        }
    }
    --dispatching_;
    if (!dispatching_) std::erase_if(listeners_, [](const Ref<EventListener>& x) { return !x->registered_; });
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed, const std::vector<Node*>& roots) {
    // Comes before the enabled check, so the box gets key releases even with the dispatcher off;
    // presses are dropped.
    if (modal_) {
        if (!pressed && modalKeys_) {
            // The copy lets the handler call setModal, which overwrites modalKeys_.
            auto keys = modalKeys_;
            keys(code);
        }
        return;
    }
    if (!enabled_) return;
    ++dispatching_;
    for (auto& base : ordered(roots)) {
        auto* l = dynamic_cast<KeyboardListener*>(base.get());
        if (!l || !l->registered_) continue;
        Ref<Node> keep(l->node_);
        auto call = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (call) call(code);
    }
    --dispatching_;
    if (!dispatching_) std::erase_if(listeners_, [](const Ref<EventListener>& x) { return !x->registered_; });
}

size_t EventDispatcher::listenerCount() const {
    return size_t(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->registered_; }));
}

void EventDispatcher::clear() {
    for (auto& l : listeners_) {
        // Unmarking matters when called from a callback: the snapshot still holds these listeners,
        // and the loop skips them by this flag.
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    modal_ = false;
    modalKeys_ = nullptr;
    heldTouches_.clear();
}

}  // namespace stage
