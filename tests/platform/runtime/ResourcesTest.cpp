/*
 * Checks the files embedded in the program: lookup by name, absence, listing, exact content, and
 * tables of entries added and removed at run time. data gives a view of the stored bytes and get
 * gives a copy the caller may change. The table is shared by the whole process, so a test that
 * adds entries removes them again before it ends.
 */
#include "platform/runtime/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using runtime::Resources;

namespace {

// The marker for a missing name keeps it apart from an embedded file that is empty.
std::string text(std::string_view name) {
    auto bytes = Resources::get(name);
    return bytes ? bytes->toString() : std::string("<absent>");
}

TEST(Resources, FilesOfAFolderAreNamedByPrefixAndRelativePath) {
    struct Case {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"test/hello.txt", "Hello, embedded world.\n"},
        {"test/nested/deeper/note.txt", "A note two folders down.\n"},
        {"test/with space.txt", "spaces and \"quotes\" survive\n"},
        {"test/empty.txt", ""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Resources::exists(c.name)) << c.name;
        EXPECT_EQ(text(c.name), c.content) << c.name;
    }
    auto hello = Resources::get("test/hello.txt");
    EXPECT_EQ(hello->length(), 23);
    EXPECT_EQ(hello->getField("length").toInt(), 23);  // read by name, as the back end does

    auto empty = Resources::get("test/empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->length(), 0);
    // An empty view is returned for an empty file and for an unknown name alike, so the flag tells
    // them apart. It starts out false to show that the call sets it.
    bool found = false;
    EXPECT_TRUE(Resources::data("test/empty.txt", &found).empty());
    EXPECT_TRUE(found);
}

TEST(Resources, UnknownNamesAndHiddenFilesAreAbsent) {
    // Covers a dot file, a name without its prefix, one without its extension, a folder, the empty
    // name and a difference in case.
    for (const char* name : {"test/.hidden", "hello.txt", "test/hello", "test/nested", "", "test/HELLO.TXT"}) {
        EXPECT_FALSE(Resources::exists(name)) << name;
        EXPECT_FALSE(Resources::get(name)) << name;
        // Starts out true, so the check fails unless the call clears it.
        bool found = true;
        EXPECT_TRUE(Resources::data(name, &found).empty());
        EXPECT_FALSE(found) << name;
    }
}

TEST(Resources, NamesAreListedSorted) {
    std::vector<std::string> names = Resources::names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    const std::vector<std::string> expected = {"__generated__:bytes", "__generated__:large", "test/empty.txt",
                                               "test/hello.txt", "test/nested/deeper/note.txt",
                                               "test/with space.txt"};
    // The list is compared in full, so an entry left behind by another test would break this one.
    EXPECT_EQ(names, expected);
}

TEST(Resources, BinaryFilesMadeByTheBuildKeepEveryByte) {
    auto all = Resources::data("__generated__:bytes");
    ASSERT_EQ(all.size(), 1024u);
    // The cast wraps at 256, so the 1024 bytes are four runs of 0 to 255. A fatal assertion stops
    // at the first wrong byte instead of reporting each one.
    for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], static_cast<uint8_t>(i)) << i;

    auto large = Resources::data("__generated__:large");
    ASSERT_EQ(large.size(), 8u << 20);
    // The i / 4096 term makes neighbouring 4096-byte blocks differ: byte 0 is 0 and byte 4096 is
    // 1, so a repeated or swapped block would be noticed.
    for (std::size_t i = 0; i < large.size(); ++i)
        ASSERT_EQ(large[i], static_cast<uint8_t>(i * 31 + i / 4096)) << i;
    // Copies are the program's own: changing one leaves the embedded bytes alone.
    auto copy = Resources::get("__generated__:bytes");
    copy->b->bytes[0] = 0xAB;
    EXPECT_EQ(Resources::data("__generated__:bytes")[0], 0);
}

TEST(Resources, ATableAddedLaterKeepsFirstNamesAndIsRemovedWhole) {
    static const uint8_t other[] = {1, 2, 3};
    static const Resources::Entry table[] = {
        {"test/hello.txt", other, sizeof other},
        {"later/added", other, sizeof other},
    };
    Resources::add(table, 2);
    // The earlier entry wins over a later one with the same name.
    EXPECT_EQ(text("test/hello.txt"), "Hello, embedded world.\n");
    EXPECT_EQ(Resources::data("later/added").size(), 3u);
    // Removal goes by table, not by name, so the built-in hello.txt stays although this table
    // lists that name too.
    Resources::remove(table, 2);
    EXPECT_FALSE(Resources::exists("later/added"));
    EXPECT_EQ(text("test/hello.txt"), "Hello, embedded world.\n");  // not this table's entry
}

TEST(Resources, OnlyTheProgramsOwnBytesLastForTheProcess) {
    EXPECT_TRUE(Resources::lasting("test/hello.txt"));
    EXPECT_TRUE(Resources::lasting("__generated__:large"));
    EXPECT_FALSE(Resources::lasting("test/absent.txt"));
    // Bytes outside the program's file, as a library's that may be unloaded.
    std::vector<uint8_t> elsewhere = {1, 2, 3};
    const Resources::Entry table[] = {{"elsewhere/bytes", elsewhere.data(), elsewhere.size()}};
    Resources::add(table, 1);
    EXPECT_FALSE(Resources::lasting("elsewhere/bytes"));
    // The entry points into a local vector, so it must be gone before the vector is destroyed.
    Resources::remove(table, 1);
}

}  // namespace
