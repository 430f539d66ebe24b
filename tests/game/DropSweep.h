// Points spread over what a sprite shows: the drop a child makes anywhere on
// the visible target must count, whatever rectangle the level tests.
#pragma once

#include <vector>

#include "render/Texture.h"
#include "scene/Sprite.h"

// Every `step`-th pixel of the sprite's picture whose alpha is at least
// `minAlpha`, as a point of `space` (the level's layer, say).
inline std::vector<stage::Vec2> visiblePoints(const stage::Sprite* s, const stage::Node* space, int step,
                                              uint8_t minAlpha = 200) {
    std::vector<stage::Vec2> out;
    const stage::Texture* tex = s->getTexture();
    if (!tex) return out;
    const auto& px = tex->pixels();
    const int w = tex->width(), h = tex->height();
    const stage::Size content = s->getContentSize();
    for (int v = step / 2; v < h; v += step)
        for (int u = step / 2; u < w; u += step) {
            if (px[(size_t(v) * w + u) * 4 + 3] < minAlpha) continue;
            const stage::Vec2 local{(u + 0.5f) * content.width / w, (h - v - 0.5f) * content.height / h};
            out.push_back(space->convertToNodeSpace(s->convertToWorldSpace(local)));
        }
    return out;
}
