// The real game over the real back end, started as the executable starts it, in a child process
// with one authored asset broken: the start-up error reaches the "Error" box (recorded through
// MEDIA_NATIVE_ERROR_BOX, since the dummy video driver cannot show one) and the process ends with
// status -1, with the message on standard error but no call stack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/assets/Assets.h"
#include "game/shell/ApplicationMain.h"
#include "game/shell/DefaultAssetLibrary.h"
#include "platform/runtime/Resources.h"
#include "tests/game/GameTables.h"
#include "tests/support/FileText.h"

namespace {

// In the child: the asset `id` reads as `text`, the error box goes to `boxFile`; runs the
// start-up guard and ends the process with its status.
[[noreturn]] void startWithBrokenAsset(const std::string& id, const std::string& text, const std::string& boxFile) {
    static std::string bytes;
    static runtime::Resources::Entry entry;
    bytes = text;
    entry = {"test/broken-asset", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    runtime::Resources::add(&entry, 1);
    framework::Assets::initialize();
    auto library = framework::Assets::getLibrary("default").cast<game::DefaultAssetLibrary>();
    if (!library) std::_Exit(3);
    library->className[id] = entry.name;
    testing_game::useOwnSaveFolder("startup-error");
    setenv("MEDIA_NATIVE_ERROR_BOX", boxFile.c_str(), 1);
    // No real display either: nothing may pop up.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const int status = game::ApplicationMain::runGuarded();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

TEST(StartupError, ABrokenMapOrTableShowsTheErrorBoxAndEndsWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* id;
        const char* text;
        const char* message;  // how the box's message starts
    };
    for (const Case& c : {Case{"assets/tiled/town.tmx", "<map><layer", "Map file assets/tiled/town.tmx: not readable XML"},
                          Case{"assets/xml/weapons.xml", "<items><item name=\"Sword\"></items>",
                               "Item table assets/xml/weapons.xml cannot be read: "}}) {
        SCOPED_TRACE(c.id);
        // The child runs this body again, in the program's own folder as its parent does.
        const std::string box = ::testing::TempDir() + "startup-error-box.txt";
        std::remove(box.c_str());
        using ::testing::AllOf;
        using ::testing::HasSubstr;
        using ::testing::Not;
        EXPECT_EXIT(startWithBrokenAsset(c.id, c.text, box), ::testing::ExitedWithCode(255),
                    AllOf(HasSubstr(std::string("Error: ") + c.message), Not(HasSubstr("Called from")),
                          Not(::testing::ContainsRegex("0x[0-9a-fA-F]{6,}"))));
        const std::string shown = fileText(box);
        EXPECT_THAT(shown, ::testing::StartsWith(std::string("Error\n") + c.message)) << shown;
        // One box, its message on one line.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2) << shown;
        std::remove(box.c_str());
    }
}
