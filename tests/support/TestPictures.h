#pragma once
// Pictures a test writes to be looked at (and often reads back for its checks). They are written in
// the program's own folder (OwnTempFolder.cpp), so two copies of one program never read each
// other's; when the program ends they are copied beside it, into <program>-pictures/ (for example
// build/test/bin/game_kit_tests-pictures/kit-scene.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

// The path of the picture `name` (which may name a subfolder), its folder made.
inline std::string pictureFile(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "pictures" / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

}  // namespace testing_support
