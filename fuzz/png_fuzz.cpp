// PNG bytes from anywhere (an asset, an embedded particle image, a photo read
// back), or the lossless WebP the web site ships under PNG names: sizing and
// decoding must refuse what they cannot use, within bounded memory (the test
// run limits any one allocation).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "render/Texture.h"
#include "render/Webp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto size2 = stage::webp::isLossless(data, size) ? stage::webp::size(data, size) : stage::pngSize(data, size);
    const auto img = stage::decodePng(data, size);
    if (!img) return 0;
    if (!size2 || img->width != size2->first || img->height != size2->second) fuzz::broken("decoded size differs from the header's");
    if (img->rgba.size() != size_t(img->width) * size_t(img->height) * 4) fuzz::broken("pixel buffer of the wrong size");
    for (size_t i = 0; i < img->rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (img->rgba[i + size_t(c)] > img->rgba[i + 3]) fuzz::broken("colour above alpha in premultiplied pixels");
    return 0;
}
