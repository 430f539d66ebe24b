#include "render/Texture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Log.h"
#include "render/Zlib.h"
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
namespace {
// The build's deflate (zlib where it exists) rather than the writer's own.
unsigned char* deflateForPng(unsigned char* data, int len, int* outLen, int quality) {
    const std::vector<uint8_t> z = stage::zlib::compress(data, size_t(len), quality > 6 ? 6 : quality);
    if (z.empty()) return nullptr;
    auto* out = static_cast<unsigned char*>(std::malloc(z.size()));
    if (!out) return nullptr;
    std::memcpy(out, z.data(), z.size());
    *outLen = int(z.size());
    return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS deflateForPng
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace stage {
namespace {
// A PNG cut short has lost its closing IEND chunk; looking at the tail
// catches that without reading (or decoding) the whole file.
bool hasPngEnd(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t tail[64];
    size_t n = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        const long from = size > long(sizeof tail) ? size - long(sizeof tail) : 0;
        if (size > 0 && std::fseek(f, from, SEEK_SET) == 0) n = std::fread(tail, 1, sizeof tail, f);
    }
    std::fclose(f);
    static const uint8_t iend[8] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    for (size_t i = 0; i + 8 <= n; ++i)
        if (std::memcmp(tail + i, iend, 8) == 0) return true;
    return false;
}
}  // namespace

std::optional<std::pair<int, int>> pngSize(const uint8_t* d, size_t n) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (n < 24 || std::memcmp(d, sig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be32 = [&](size_t o) { return uint32_t(d[o]) << 24 | uint32_t(d[o + 1]) << 16 | uint32_t(d[o + 2]) << 8 | d[o + 3]; };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > uint32_t(Texture::kMaxSide) || h > uint32_t(Texture::kMaxSide)) return std::nullopt;
    if (int64_t(w) * int64_t(h) > Texture::kMaxPixels) return std::nullopt;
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

namespace {
std::vector<uint8_t> writePng(int w, int h, int channels, const uint8_t* px) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int n) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            const auto* p = static_cast<const uint8_t*>(data);
            o->insert(o->end(), p, p + n);
        },
        &out, w, h, channels, px, w * channels);
    return out;
}
}  // namespace

std::vector<uint8_t> encodePng(const Image& src, PngAlpha alpha) {
    if (src.width <= 0 || src.height <= 0 || src.rgba.size() != size_t(src.width) * size_t(src.height) * 4) return {};
    if (alpha == PngAlpha::Drop) {
        // Premultiplied colour is what the pixel looks like over black.
        std::vector<uint8_t> rgb(size_t(src.width) * size_t(src.height) * 3);
        for (size_t i = 0, j = 0; i < src.rgba.size(); i += 4, j += 3) {
            const unsigned a = src.rgba[i + 3];
            for (int c = 0; c < 3; ++c)
                rgb[j + c] = src.premultiplied ? src.rgba[i + c] : uint8_t((src.rgba[i + c] * a + 127) / 255);
        }
        return writePng(src.width, src.height, 3, rgb.data());
    }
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
    return writePng(src.width, src.height, 4, straight.data());
}

Ref<Texture> Texture::fromFile(const std::string& path, const std::string& name) {
    // Only the header is read now; the pixels on first use.
    auto head = FileSystem::readFilePrefix(path, 32);
    if (!head) return nullptr;
    auto sz = pngSize(head->data(), head->size());
    if (!sz || !hasPngEnd(path)) return nullptr;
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

bool Texture::isOpaque() const {
    const auto& px = pixels();
    if (opaqueGeneration_ != generation_) {
        opaqueGeneration_ = generation_;
        opaque_ = !px.empty();
        for (size_t i = 3; i < px.size() && opaque_; i += 4) opaque_ = px[i] == 255;
    }
    return opaque_;
}

const std::vector<uint8_t>& Texture::paddedPixels() const {
    const auto& px = pixels();
    if (paddedGeneration_ != generation_ || (padded_.empty() && !px.empty())) {
        paddedGeneration_ = generation_;
        padded_.clear();
        if (px.empty()) return padded_;
        const size_t w = size_t(width_), h = size_t(height_), pw = w + 2;
        padded_.resize(pw * (h + 2) * 4);
        for (size_t y = 0; y < h + 2; ++y) {
            const size_t sy = y == 0 ? 0 : y > h ? h - 1 : y - 1;
            const uint8_t* src = px.data() + sy * w * 4;
            uint8_t* dst = padded_.data() + y * pw * 4;
            std::memcpy(dst + 4, src, w * 4);
            std::memcpy(dst, src, 4);
            std::memcpy(dst + (w + 1) * 4, src + (w - 1) * 4, 4);
        }
    }
    return padded_;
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

size_t TextureCache::bytes() const {
    size_t n = 0;
    for (const auto& kv : textures_) n += kv.second->memoryBytes();
    return n;
}

void TextureCache::insert(const std::string& nameOrPath, const Ref<Texture>& texture) {
    if (texture)
        textures_[nameOrPath] = texture;
    else
        textures_.erase(nameOrPath);
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

}  // namespace stage
