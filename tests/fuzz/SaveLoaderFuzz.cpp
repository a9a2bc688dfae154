// libFuzzer entry for the settings and slot loaders, from the text of a save to the game state
// (also run by the smoke driver).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "SaveLoaderFuzzTarget.h"

namespace {

// The saves' folder under the system's temporary folder, removed as the program ends (a run cut
// off by a finding keeps it).
class SaveFolder {
public:
    const std::string& make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glv-save-fuzz-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) {
            std::perror(("cannot make " + pattern).c_str());
            std::exit(1);
        }
        path_ = name.data();
        return path_;
    }
    ~SaveFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

SaveFolder saveFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpSaveLoaderFuzz(saveFolder.make());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return fuzzSaveLoaders(data, size); }
