// review_sheet OUT COLUMNS IN...: the shots of a play-through at half size on
// one sheet, in the order given, COLUMNS to a row, for looking at a whole run
// at once. Fails (exit 1) when a shot is missing or unreadable.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/Texture.h"
#include "storage/FileSystem.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: review_sheet OUT COLUMNS IN...\n");
        return 2;
    }
    const std::string out = argv[1];
    const int columns = std::max(1, std::atoi(argv[2]));
    std::vector<stage::Image> shots;
    for (int i = 3; i < argc; ++i) {
        auto bytes = stage::FileSystem::readFile(argv[i]);
        auto img = bytes ? stage::decodePng(bytes->data(), bytes->size()) : std::nullopt;
        if (!img) {
            std::fprintf(stderr, "review_sheet: no shot %s\n", argv[i]);
            return 1;
        }
        shots.push_back(std::move(*img));
    }
    // Every cell as big as the largest shot at half size; a 4 px gap between.
    constexpr int kGap = 4;
    int cw = 0, ch = 0;
    for (const auto& s : shots) {
        cw = std::max(cw, s.width / 2);
        ch = std::max(ch, s.height / 2);
    }
    const int n = int(shots.size()), rows = (n + columns - 1) / columns, cols = std::min(columns, n);
    stage::Image sheet;
    sheet.width = cols * cw + (cols + 1) * kGap;
    sheet.height = rows * ch + (rows + 1) * kGap;
    sheet.premultiplied = true;
    sheet.rgba.assign(size_t(sheet.width) * size_t(sheet.height) * 4, 255);
    for (int k = 0; k < n; ++k) {
        const auto& s = shots[size_t(k)];
        const int ox = kGap + (k % columns) * (cw + kGap), oy = kGap + (k / columns) * (ch + kGap);
        for (int y = 0; y < s.height / 2; ++y)
            for (int x = 0; x < s.width / 2; ++x)
                for (int c = 0; c < 4; ++c) {
                    // The mean of each 2 x 2 block.
                    auto at = [&](int dx, int dy) {
                        return unsigned(s.rgba[(size_t(2 * y + dy) * size_t(s.width) + size_t(2 * x + dx)) * 4 + size_t(c)]);
                    };
                    const unsigned v = (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4;
                    sheet.rgba[(size_t(oy + y) * size_t(sheet.width) + size_t(ox + x)) * 4 + size_t(c)] = uint8_t(v);
                }
    }
    const auto bytes = stage::encodePng(sheet);
    if (bytes.empty() || !stage::FileSystem::writeFileAtomic(out, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "review_sheet: cannot write %s\n", out.c_str());
        return 2;
    }
    return 0;
}
