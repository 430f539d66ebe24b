/*
 * Implements the scene tree: ownership, order, transforms, running state and drawing. A parent
 * owns its children through Ref, while a child points back with a plain pointer that is cleared on
 * removal. Actions, timers and listeners live in the Runtime's managers, keyed by node; onEnter()
 * and onExit() resume and pause the actions and timers, and cleanup() removes all three. visit()
 * walks the tree, handing transform and opacity down.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "action/Action.h"
#include "input/Input.h"
#include "render/DrawContext.h"
#include "runtime/Runtime.h"

namespace stage {
namespace {
// One counter serves all nodes, so no two insertions get the same number. It starts at 1; 0 means
// the node was never inserted or re-ordered.
uint64_t nextArrival() {
    static uint64_t n = 0;
    return ++n;
}
}  // namespace

Ref<Node> Node::create() { return createNode<Node>(); }

Node::Node() = default;

Node::~Node() {
    Runtime& rt = Runtime::get();
    rt.getActionManager().removeAllActionsFromTarget(this);
    rt.getScheduler().unscheduleAllForTarget(this);
    rt.getEventDispatcher().removeEventListenersForNode(this);
    // Children held by another Ref outlive this node and must not keep a pointer to it.
    for (auto& c : children_) c->setParent(nullptr);
}

// --- hierarchy -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int z) { insertChild(child, z); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->setTag(tag);
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    // A child that already has a parent is ignored, not moved: remove it from the old parent
    // first.
    if (!child || child == this || child->parent_) return;
    children_.emplace_back(child);
    child->zOrder_ = z;
    child->arrival_ = nextArrival();
    child->setParent(this);
    reorderDirty_ = true;
    // Comes last, so that onEnter() finds the child linked to its parent and with its order set.
    if (running_) child->onEnter();
}

void Node::detachChild(size_t index, bool doCleanup) {
    // This reference keeps the child alive until the end, even if the list held the last one.
    Ref<Node> child = children_[index];
    if (child->running_) child->onExit();
    // Without cleanup, actions and timers stay paused in their managers and resume when the child
    // is added to a running node.
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
    children_.erase(children_.begin() + long(index));
}

void Node::removeChild(Node* child, bool doCleanup) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeAllChildren() {
    while (!children_.empty()) detachChild(children_.size() - 1, true);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::findNodeByName(const std::string& name) {
    if (name_ == name) return this;
    // Sorting first makes the result follow drawing order when several nodes share the name.
    sortAllChildren();
    for (const auto& c : children_)
        if (Node* n = c->findNodeByName(name)) return n;
    return nullptr;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        // Arrival numbers settle equal z-orders: with z 0 and arrivals 4 and 7, the node with 4 is
        // drawn first and so lies below.
        return a->arrival_ < b->arrival_;
    });
    reorderDirty_ = false;
}

void Node::setLocalZOrder(int z) {
    // A re-ordered node goes after its new z-order's siblings.
    zOrder_ = z;
    // Applies even when z stays the same: with siblings A (1) and B (2) at z 0,
    // A.setLocalZOrder(0) gives A a newer number and puts it above B.
    arrival_ = nextArrival();
    if (parent_) parent_->reorderDirty_ = true;
}

// --- properties ------------------------------------------------------------------

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(const Size& s) { size_ = s; }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setRotation(float d) { rotation_ = d; }

// --- geometry --------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
    // p' = T(position [+ anchor]) * R * S * T(-anchor) * p
    const Vec2 a = getAnchorPointInPoints();
    Vec2 t = position_;
    // For a 100 x 50 node at (0, 0) with anchor (0.5, 0.5), this moves the pivot to (50, 25) and
    // the lower-left corner to (0, 0). Without it the corner lies at (-50, -25).
    if (ignoreAnchor_) t += a;
    Affine m = Affine::translation(t.x, t.y);
    if (rotation_ != 0) m = m * Affine::rotation(rotation_);
    m = m * Affine::scaling(scaleX_, scaleY_) * Affine::translation(-a.x, -a.y);
    return m;
}

Affine Node::getNodeToWorldTransform() const {
    Affine m = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
    return m;
}

std::optional<Affine> Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    auto inv = getWorldToNodeTransform();
    // A node squeezed to nothing has no inside: the point lands far away.
    if (!inv) return {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    return inv->apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- actions -----------------------------------------------------------------------

Action* Node::runAction(const Ref<Action>& action) {
    if (!action) return nullptr;
    // On a node that is not running the action starts paused; onEnter() resumes it.
    Runtime::get().getActionManager().addAction(action, this, !running_);
    return action.get();
}

void Node::stopAllActions() { Runtime::get().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* a) { Runtime::get().getActionManager().removeAction(a); }
void Node::stopActionByTag(int tag) { Runtime::get().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Runtime::get().getActionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return Runtime::get().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ------------------------------------------------------------------

void Node::scheduleUpdate() { Runtime::get().getScheduler().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Runtime::get().getScheduler().unscheduleUpdate(this); }
bool Node::isUpdateScheduled() const { return Runtime::get().getScheduler().isUpdateScheduled(this); }

void Node::schedule(Callback fn, const std::string& key, float interval, uint32_t repeat, float delay) {
    // A timer follows the same rule as an action: paused until the node runs.
    Runtime::get().getScheduler().schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

// A repeat of 0 means a single call, made after the delay.
void Node::scheduleOnce(Callback fn, float delay, const std::string& key) { schedule(std::move(fn), key, 0, 0, delay); }

void Node::unschedule(const std::string& key) { Runtime::get().getScheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return Runtime::get().getScheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { Runtime::get().getScheduler().unscheduleAllForTarget(this); }

// --- lifecycle ---------------------------------------------------------------------

void Node::onEnter() {
    if (running_) return;
    // Set before the children are walked: a child added by a callback meanwhile is entered by
    // insertChild() and is not in the copy.
    running_ = true;
    Runtime& rt = Runtime::get();
    rt.getActionManager().resumeTarget(this);
    rt.getScheduler().resumeTarget(this);
    // Children may be added or removed by the calls below; walk a copy.
    auto kids = children_;
    // The parent test skips children removed during the walk.
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnter();
}

void Node::onExit() {
    if (!running_) return;
    // Cleared first, so actions and timers started by a child's onExit() on this node begin
    // paused.
    running_ = false;
    Runtime& rt = Runtime::get();
    rt.getActionManager().pauseTarget(this);
    rt.getScheduler().pauseTarget(this);
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->onExit();
}

void Node::cleanup() {
    Runtime& rt = Runtime::get();
    rt.getActionManager().removeAllActionsFromTarget(this);
    rt.getScheduler().unscheduleAllForTarget(this);
    rt.getEventDispatcher().removeEventListenersForNode(this);
    // The whole subtree is walked whether it runs or not, since paused actions and timers must go
    // too.
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
}

// --- drawing -----------------------------------------------------------------------

uint8_t Node::displayedOpacity(uint8_t parentOpacity) const {
    // Adding 127 rounds to the nearest value: 200 under 200 gives 40127 / 255 = 157, where plain
    // division gives 156. A parent opacity of 255 leaves the node's own unchanged.
    return uint8_t((unsigned(opacity_) * unsigned(parentOpacity) + 127) / 255);
}

void Node::visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    const Affine m = parentToWorld * getNodeToParentTransform();
    const uint8_t shown = displayedOpacity(parentOpacity);
    // Without cascading the children get 255, not the parent's value, so a fade from higher up
    // stops here too.
    const uint8_t forChildren = cascadeOpacity_ ? shown : 255;
    sortAllChildren();
    // Both loops share this index. With children at z -1, 0 and 2, the first is drawn before the
    // node itself, the other two after it. The split relies on the sort above.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(ctx, m, forChildren);
    draw(ctx, m, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, m, forChildren);
}

// A plain node paints nothing and serves to group and move its children.
void Node::draw(DrawContext&, const Affine&, uint8_t) {}

}  // namespace stage
