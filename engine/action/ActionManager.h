// stage/action: runs the actions of every node, frame by frame.
//
// Actions of a node advance only while the node runs (is in the running
// scene). Nodes are visited in the order they first got an action; within a
// node, actions advance in the order they were started. An action started
// while the manager is stepping first advances in the next frame.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "action/Action.h"

namespace stage {

class ActionManager {
public:
    void addAction(const Ref<Action>& action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(double dt);
    void clear();
    size_t targetCount() const { return entries_.size(); }

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Ref<Action>> actions;
        bool paused = false;
        bool removed = false;
    };
    Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry*> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    size_t removed_ = 0;  // entries marked removed, not yet swept
    bool dirty_ = false;  // some action finished or was removed since the last sweep
    bool updating_ = false;
};

}  // namespace stage
