// The key-value store's file as found in the data folder: any bytes either
// load or read as defaults, and whatever loaded is written back and reads the
// same.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "storage/KeyValueStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::scratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stage::KeyValueStore& store = stage::KeyValueStore::get();
    {
        std::ofstream out(store.filePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    store.load();
    // Reading what it just read from a flush of its own must give the same.
    if (!store.flush()) fuzz::broken("a loaded store cannot be flushed");
    const auto once = stage::FileSystem::readText(store.filePath());
    store.load();
    if (!store.flush()) fuzz::broken("a reloaded store cannot be flushed");
    if (stage::FileSystem::readText(store.filePath()) != once) fuzz::broken("a store changed on its way through the file");
    return 0;
}
