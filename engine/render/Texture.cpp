#include "render/Texture.h"

#include <cstring>

#include "core/Log.h"
#include "storage/FileSystem.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace stage {

std::optional<std::pair<int, int>> pngSize(const uint8_t* d, size_t n) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (n < 24 || std::memcmp(d, sig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be32 = [&](size_t o) { return uint32_t(d[o]) << 24 | uint32_t(d[o + 1]) << 16 | uint32_t(d[o + 2]) << 8 | d[o + 3]; };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > uint32_t(Texture::kMaxSide) || h > uint32_t(Texture::kMaxSide)) return std::nullopt;
    return std::make_pair(int(w), int(h));
}

std::optional<Image> decodePng(const uint8_t* data, size_t size) {
    if (!pngSize(data, size) || size > size_t(INT32_MAX)) return std::nullopt;
    int w = 0, h = 0, comp = 0;
    stbi_uc* px = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    if (!px) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        const unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = uint8_t((img.rgba[i + c] * a + 127) / 255);
    }
    img.premultiplied = true;
    return img;
}

std::vector<uint8_t> encodePng(const Image& src) {
    std::vector<uint8_t> straight = src.rgba;
    if (src.premultiplied) {
        for (size_t i = 0; i < straight.size(); i += 4) {
            const unsigned a = straight[i + 3];
            if (a == 255) continue;
            if (a == 0) { straight[i] = straight[i + 1] = straight[i + 2] = 0; continue; }
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (straight[i + c] * 255u + a / 2) / a;
                straight[i + c] = uint8_t(v > 255 ? 255 : v);
            }
        }
    }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int n) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            const auto* p = static_cast<const uint8_t*>(data);
            o->insert(o->end(), p, p + n);
        },
        &out, src.width, src.height, 4, straight.data(), src.width * 4);
    return out;
}

Ref<Texture> Texture::fromFile(const std::string& path, const std::string& name) {
    // Only the header is read now; the pixels on first use.
    auto head = FileSystem::readFilePrefix(path, 32);
    if (!head) return nullptr;
    auto sz = pngSize(head->data(), head->size());
    if (!sz) return nullptr;
    Ref<Texture> t = make<Texture>();
    t->width_ = sz->first;
    t->height_ = sz->second;
    t->name_ = name;
    t->path_ = path;
    return t;
}

Ref<Texture> Texture::fromImage(Image image, const std::string& name) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return nullptr;
    Ref<Texture> t = make<Texture>();
    t->width_ = image.width;
    t->height_ = image.height;
    t->name_ = name;
    if (!image.premultiplied) {
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            const unsigned a = image.rgba[i + 3];
            for (int c = 0; c < 3; ++c) image.rgba[i + c] = uint8_t((image.rgba[i + c] * a + 127) / 255);
        }
    }
    t->pixels_ = std::move(image.rgba);
    t->decoded_ = true;
    return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!decoded_) {
        decoded_ = true;
        auto bytes = FileSystem::readFile(path_);
        std::optional<Image> img;
        if (bytes) img = decodePng(bytes->data(), bytes->size());
        if (img && img->width == width_ && img->height == height_) {
            pixels_ = std::move(img->rgba);
        } else {
            logWarningOnce("decode:" + path_, "image \"%s\" could not be decoded", name_.c_str());
            pixels_.clear();
        }
    }
    return pixels_;
}

std::vector<uint8_t>& Texture::mutablePixels() {
    (void)pixels();
    if (pixels_.empty()) pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
    ++generation_;
    return pixels_;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::addImage(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    auto it = textures_.find(nameOrPath);
    if (it != textures_.end()) return it->second;
    const std::string path = FileSystem::get().fullPathForAsset(nameOrPath);
    Ref<Texture> t = Texture::fromFile(path, nameOrPath);
    if (!t) {
        missing_.push_back(nameOrPath);
        logWarningOnce("image:" + nameOrPath, "image \"%s\" not found or unreadable", nameOrPath.c_str());
        return nullptr;
    }
    textures_.emplace(nameOrPath, t);
    return t;
}

Texture* TextureCache::find(const std::string& nameOrPath) const {
    auto it = textures_.find(nameOrPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

}  // namespace stage
