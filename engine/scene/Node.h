// stage/scene: the scene-graph node.
//
// A node has a transform (position, anchor point, scale x/y, clockwise
// rotation), a content size, visibility, opacity, colour, tag and name, and
// children ordered by z-order, then by arrival. Its bounding box is in the
// parent's space and ignores visibility. A node "runs" while it is part of the
// running scene: its actions, timers and input listeners act only then.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Ref.h"

namespace stage {

class Action;
class DrawContext;
class Touch;

class Node : public RefCounted {
public:
    static Ref<Node> create();
    Node();
    ~Node() override;

    // Returns false when the node cannot be built; factories then drop it.
    virtual bool init() { return true; }

    // --- hierarchy ---------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Removing with cleanup stops the child's actions, timers and listeners.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree, this node included.
    Node* findNodeByName(const std::string& name);
    // Children sorted by z-order, then arrival; drawing and input use this order.
    void sortAllChildren();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    uint64_t getOrderOfArrival() const { return arrival_; }

    // --- properties --------------------------------------------------------
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // Layers and scenes place their lower-left corner at the position; the
    // anchor point stays their pivot for scale and rotation.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return size_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    // Opacity is the node's own unless cascading is switched on for it.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    // Class name shown by tree dumps and scene checks.
    virtual const char* className() const { return "Node"; }

    // --- geometry ----------------------------------------------------------
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    // Identity-free inverse; a zero scale anywhere on the chain gives nullopt.
    std::optional<Affine> getWorldToNodeTransform() const;
    Rect getBoundingBox() const;
    // World = the running scene's space (design points).
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- actions -----------------------------------------------------------
    Action* runAction(const Ref<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling --------------------------------------------------------
    using Callback = std::function<void(float)>;
    // The per-frame step: calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    // Every `interval` seconds (0: every frame), `repeat` + 1 times in all
    // (kRepeatForever: without end), the first call after `delay`.
    static constexpr uint32_t kRepeatForever = 0xffffffffu;
    void schedule(Callback fn, const std::string& key, float interval = 0, uint32_t repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(Callback fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Timers and the per-frame step; actions are not touched.
    void unscheduleAllCallbacks();
    virtual void update(float dt) { (void)dt; }

    // --- lifecycle ---------------------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing -----------------------------------------------------------
    // Draws this node and its children; `parentToWorld` maps the parent's space.
    virtual void visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity);
    // Draws only this node; `nodeToWorld` maps its own space.
    virtual void draw(DrawContext& ctx, const Affine& nodeToWorld, uint8_t displayedOpacity);
    uint8_t displayedOpacity(uint8_t parentOpacity) const;

protected:
    void setParent(Node* p) { parent_ = p; }
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    std::vector<Ref<Node>> children_;
    bool reorderDirty_ = false;

private:
    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = false;
    bool running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = -1;
    std::string name_;
};

// Builds a node of type T and runs its init(); a failed init drops the node.
template <class T, class... Args>
Ref<T> createNode(Args&&... args) {
    Ref<T> n(new T(std::forward<Args>(args)...));
    if (!n->init()) return nullptr;
    return n;
}

}  // namespace stage
