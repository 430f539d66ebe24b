// stage/scene: a node that shows an image.
//
// Its content size is the image's pixel size; replacing the image resizes
// it, and an empty image name means no image and a zero size. The sprite's
// colour tints the image, its opacity fades it, and its blend factors say
// how it combines with what lies below.
#pragma once

#include "render/DrawContext.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace stage {

class Sprite : public Node {
public:
    static Ref<Sprite> create();
    static Ref<Sprite> create(const std::string& imageName);
    static Ref<Sprite> createWithTexture(const Ref<Texture>& texture);
    Sprite();

    void setTexture(const std::string& imageName);
    void setTexture(const Ref<Texture>& texture);
    Texture* getTexture() const { return texture_.get(); }
    const std::string& getImageName() const { return imageName_; }

    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    // Render targets keep their rows bottom-up.
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedY() const { return flippedY_; }

    const char* className() const override { return "Sprite"; }
    void draw(DrawContext& ctx, const Affine& nodeToWorld, uint8_t displayedOpacity) override;

private:
    Ref<Texture> texture_;
    std::string imageName_;
    BlendFunc blend_;
    bool flippedY_ = false;
};

}  // namespace stage
