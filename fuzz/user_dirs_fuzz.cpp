// The desktop's ~/.config/user-dirs.dirs: whatever the file says, the
// pictures folder found is absolute and free of trailing slashes, or none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DesktopHost.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* home : {"/home/ann", "/"}) {
        const auto dir = stage::desktop::userDirFromFile(text, "XDG_PICTURES_DIR", home);
        if (!dir) continue;
        if (dir->empty() || (*dir)[0] != '/') fuzz::broken("a relative pictures folder");
        if (dir->size() > 1 && dir->back() == '/') fuzz::broken("a trailing slash kept");
    }
    return 0;
}
