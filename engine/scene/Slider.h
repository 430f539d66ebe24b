// stage/scene: a horizontal slider: bar, filled part and thumb images.
//
// The percentage (0 to 100) moves when the thumb is dragged or the bar is
// tapped; the listener hears of every change made by touch (setPercent
// changes it quietly). The filled part shows the progress image from the
// bar's left edge up to the thumb. A slider that is hidden (or whose
// ancestors are) or squeezed to nothing takes no touches.
#pragma once

#include <functional>

#include "input/Input.h"
#include "scene/Sprite.h"

namespace stage {

class Slider : public Node {
public:
    enum class Event { PercentChanged };
    using Listener = std::function<void(Slider*, Event)>;

    static Ref<Slider> create(const std::string& bar, const std::string& thumb, const std::string& progress);
    bool init() override;

    void setPercent(int p);
    int getPercent() const { return percent_; }
    void addEventListener(Listener l) { listener_ = std::move(l); }
    Sprite* getBar() const { return bar_; }
    Sprite* getThumb() const { return thumb_; }
    Sprite* getProgress() const { return progress_; }

    const char* className() const override { return "Slider"; }
    void visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity) override;

private:
    void layout();
    int percentAt(Vec2 world) const;
    bool hit(Vec2 world) const;
    void touched(TouchPhase phase, const Touches& touches);
    Sprite* bar_ = nullptr;
    Sprite* thumb_ = nullptr;
    Sprite* progress_ = nullptr;
    int percent_ = 0;
    bool dragging_ = false;
    int touchId_ = -1;
    Listener listener_;
    std::string barName_, thumbName_, progressName_;
};

}  // namespace stage
