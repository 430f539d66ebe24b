/*
 * Steps the actions attached to nodes once per update(), while letting callbacks add, remove or
 * pause actions in the middle of a step. Entries sit in an ordered list for stepping and in a hash
 * index for lookup by node. During a step, removal only nulls slots or marks entries, so the
 * positions and pointers in use stay valid; compact() then closes the gaps and frees the marked
 * entries.
 */
#include "action/ActionManager.h"

#include <algorithm>

#include "scene/Node.h"

namespace stage {

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

// The paused flag counts only when this call creates the entry; a node that already has one keeps
// its current state.
void ActionManager::addAction(const Ref<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        e = new Entry;
        e->target = target;
        e->paused = paused;
        entries_.push_back(e);
        index_[target] = e;
    }
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // Leave the slot in place (stepping may hold it) and sweep it later, so
    // removing many nodes costs O(1) each.
    index_.erase(target);
    e->removed = true;
    ++removed_;
    for (auto& a : e->actions)
        if (a) {
            Ref<Action> keep = std::move(a);
            keep->stop();
        }
    // Outside a step, the sweep waits until more than 32 entries and over half the list are
    // marked: 33 of 60 sweeps, 33 of 100 does not.
    if (!updating_ && removed_ > 32 && removed_ * 2 > entries_.size()) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getTarget());
    if (!e) {
        for (Entry* x : entries_)
            for (auto& a : x->actions)
                if (a.get() == action) { e = x; break; }
        if (!e) return;
    }
    for (auto& a : e->actions)
        if (a.get() == action) {
            // keep holds the action alive through stop(), since clearing the slot may drop the
            // last other reference.
            Ref<Action> keep = a;
            a = nullptr;
            keep->stop();
            break;
        }
    dirty_ = true;
    if (!updating_) std::erase(e->actions, nullptr);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) {
            // Only the first match goes, and the loop must end here: removeAction() may erase from
            // the vector being walked.
            removeAction(a.get());
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    return size_t(std::count_if(e->actions.begin(), e->actions.end(), [](const Ref<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(double dt) {
    updating_ = true;
    const size_t targets = entries_.size();
    for (size_t i = 0; i < targets; ++i) {
        Entry* e = entries_[i];
        if (e->removed || e->paused) continue;
        // The node must outlive its own actions' calls, whatever they remove.
        Ref<Node> keepTarget(e->target);
        const size_t n = e->actions.size();
        for (size_t k = 0; k < n && !e->removed; ++k) {
            // A copy rather than a reference, because an addAction() made from inside advance()
            // can reallocate the vector.
            Ref<Action> a = e->actions[k];
            if (!a) continue;
            a->advance(dt);
            // The slot is checked again because advance() may have led to the action's removal, in
            // which case stop() has already run.
            if (a->isDone() && k < e->actions.size() && e->actions[k] == a) {
                e->actions[k] = nullptr;
                a->stop();
                dirty_ = true;
            }
        }
        if (e->paused) continue;
    }
    updating_ = false;
    // Most frames finish nothing; only sweep when something went.
    if (dirty_ || removed_) compact();
}

void ActionManager::compact() {
    size_t out = 0;
    for (Entry* e : entries_) {
        std::erase(e->actions, nullptr);
        // An entry that ran dry leaves the index here. One already marked left it earlier, and its
        // node may since have gained a new entry there that must stay.
        if (!e->removed && e->actions.empty()) {
            index_.erase(e->target);
            e->removed = true;
        }
        if (e->removed) {
            delete e;
            continue;
        }
        entries_[out++] = e;
    }
    entries_.resize(out);
    removed_ = 0;
    dirty_ = false;
}

void ActionManager::clear() {
    for (Entry* e : entries_) {
        for (auto& a : e->actions)
            if (a) a->stop();
        delete e;
    }
    entries_.clear();
    index_.clear();
    removed_ = 0;
}

}  // namespace stage
