// libFuzzer entry for the settings and slot loaders, from the text of a save to the game state
// (also run by the smoke driver).
#include <unistd.h>

#include <filesystem>

#include "SaveLoaderFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpSaveLoaderFuzz((std::filesystem::temp_directory_path() / ("glv-save-fuzz-" + std::to_string(getpid()))).string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return fuzzSaveLoaders(data, size); }
