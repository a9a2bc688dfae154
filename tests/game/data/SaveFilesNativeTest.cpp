// The real game over save files it cannot trust: hostile settings and slot files (each game in a
// child process of its own, its peak memory watched), a save into a read-only folder, and a
// second game started on the same saves. Then the saves on the writer thread where a player meets
// them: the stairs' save killed in the middle of its writing, and the game quit while the wings
// home's save is still being written (each game in a child process, its writer slowed so that the
// moment is certain).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/serialization/Unserializer.h"
#include "game/data/Data.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "platform/system/ModuleLoader.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/FileText.h"

using game::G;
using game::Game;
using game::GameData;
using testing_game::GameDriver;

extern char** environ;

namespace {

constexpr long PEAK_LIMIT_KB = 3L << 20;  // far above a sanitised game's start (see the baseline)
constexpr unsigned CHILD_SECONDS = 240;  // a child still playing then is ended by SIGALRM

std::string storageOf(const std::string& home) { return home + "/quorvane/Glintvault 2"; }

void put(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The save text of a key, an integer and a list.
std::string key(const std::string& name) { return "y" + std::to_string(name.size()) + ":" + name; }
std::string integer(int v) { return v == 0 ? "z" : "i" + std::to_string(v); }
std::string ints(std::initializer_list<int> values) {
    std::string s = "a";
    for (int v : values) s += integer(v);
    return s + "h";
}
std::string flags(std::initializer_list<bool> values) {
    std::string s = "a";
    for (bool v : values) s += v ? "t" : "f";
    return s + "h";
}

// Slots 0 and 1 in town and slot 2 on floor 9, as their own files and as the settings list them.
std::string slotText(int level, int hero, int deepest, int current, int runs, bool inCave) {
    return "o" + key("exists") + "t" + key("level") + integer(level) + key("heroType") + integer(hero) +
           key("deepestFloor") + integer(deepest) + key("currentFloor") + integer(current) + key("successfulRuns") +
           integer(runs) + key("floorTiles") + (inCave ? "ah" : "n") + "g";
}
const std::string SLOT_0 = slotText(7, 0, 12, 0, 3, false);
const std::string SLOT_1 = slotText(4, 0, 5, 0, 1, false);
const std::string SLOT_2 = slotText(15, 1, 20, 9, 2, true);
const std::string SETTINGS = "o" + key("exists") + "t" + key("lastSlot") + integer(1) + key("slotExists") +
                             flags({true, true, true, false}) + key("slotHeroType") + ints({0, 0, 1, 0}) +
                             key("slotDeepestFloor") + ints({12, 5, 20, 0}) + key("slotCurrentFloor") +
                             ints({0, 0, 9, 0}) + key("slotLevel") + ints({7, 4, 15, 1}) + key("slotInCave") +
                             flags({false, false, true, false}) + key("slotSuccessfulRuns") + ints({3, 1, 2, 0}) +
                             key("slotNgpNum") + ints({0, 0, 0, 0}) + key("slotNgpAvailable") +
                             flags({false, false, false, false}) + key("slotGameMode") + ints({0, 0, 0, 0}) + "g";
// What the slot window shows of them; a slot whose file was kept aside shows as empty.
std::vector<std::vector<std::string>> shown(bool slot1Kept) {
    return {{"Level 7", "In town", "Deepest Floor: 12", "Successful Runs: 3"},
            slot1Kept ? std::vector<std::string>{"- Empty -"}
                      : std::vector<std::string>{"Level 4", "In town", "Deepest Floor: 5", "Successful Runs: 1"},
            {"Level 15", "Floor 9", "Deepest Floor: 20", "Successful Runs: 2"},
            {"- Empty -"}};
}

std::string repeated(const std::string& head, const std::string& unit, std::size_t bytes, const std::string& tail) {
    std::string s = head;
    while (s.size() + unit.size() + tail.size() <= bytes) s += unit;
    return s + tail;
}

// One hostile file: how it is made at a path, and whether what stands there (or was moved aside)
// is still it.
struct Hostile {
    std::string name;
    std::function<void(const std::string& path)> make;
    std::function<bool(const std::string& path)> intact;
};

Hostile regular(const std::string& name, std::function<std::string()> text, mode_t mode = 0644) {
    auto bytes = std::make_shared<std::string>();
    return {name,
            [=](const std::string& path) {
                *bytes = text();
                put(path, *bytes);
                chmod(path.c_str(), mode);
            },
            [=](const std::string& path) {
                struct stat st{};
                if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0777) != mode) return false;
                chmod(path.c_str(), 0644);
                bool same = fileText(path) == *bytes;
                chmod(path.c_str(), mode);
                return same;
            }};
}

Hostile ofKind(const std::string& name, std::function<int(const std::string&)> make, mode_t kind) {
    return {name, [=](const std::string& path) { ASSERT_EQ(make(path), 0) << name; },
            [=](const std::string& path) {
                struct stat st{};
                return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
            }};
}

std::vector<Hostile> hostiles() {
    return {
        regular("corrupt",
                [] {
                    std::string s(4096, '\0');
                    uint32_t x = 12345;
                    for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
                    return s;
                }),
        regular("truncated", [] { return SETTINGS.substr(0, SETTINGS.size() / 2); }),
        regular("unreadable", [] { return SLOT_0.substr(0, 30); }, 0),
        ofKind("link_to_dev_zero", [](const std::string& p) { return symlink("/dev/zero", p.c_str()); }, S_IFLNK),
        ofKind("pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }, S_IFIFO),
        ofKind("directory", [](const std::string& p) { return mkdir(p.c_str(), 0700); }, S_IFDIR),
        regular("size_20_MiB", [] { return repeated("oy1:a", "n", 20u << 20, "g"); }),
        regular("string_references_15_MiB",
                [] { return repeated("ay1000:" + std::string(1000, 'a'), "R0", 15u << 20, "h"); }),
    };
}

struct Outcome {
    std::string play;  // "" when the script reached its end
    bool notice = false;
    std::vector<std::vector<std::string>> shown;
    double seconds = 0;
    long peakKb = 0;
};

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream s(line);
    for (std::string part; std::getline(s, part, '|');) parts.push_back(part);
    return parts;
}

// Each game runs in a process started afresh: the test program run again by gtest as far as this
// call (a "threadsafe" death test). A child forked from this process would carry the state of a
// game an earlier test started here, without its threads.
void playsAfresh() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

// In the child: the game over the saves under home, taken to the slot window; writes what the
// title and the slot window showed to report, the play's outcome and the process's peak memory
// first, and ends.
void reportTheSlotWindow(const std::string& home, const std::string& report) {
    ::alarm(CHILD_SECONDS);
    GameDriver d("hostile-child");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    auto lines = std::make_shared<std::vector<std::string>>();
    testing_game::untilTitle(d).then("the notice", [lines] {
        const bool notice = Game::ui->messageWinOpen && Game::ui->messageWindow == game::MessageWindow::WIN_SAVE_SET_ASIDE();
        lines->push_back(notice ? "notice" : "no notice");
    });
    testing_game::okEveryMessage(d, "over the title");
    testing_game::clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window", [] { return Game::ui->slotWindow != nullptr; }, [lines] {
        for (int slot = 0; slot < game::Data::NUM_SLOTS; ++slot) {
            std::string line;
            for (const std::string& t : testing_game::slotSummaryTexts(slot)) line += t + "|";
            lines->push_back(line);
        }
    });
    d.wait(2);
    std::string played = d.play();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::ofstream out(report);
    out << played << "\n" << usage.ru_maxrss << "\n";
    for (const std::string& l : *lines) out << l << "\n";
    out.close();
    _exit(0);
}

// The thread the game runs on in a child.
std::thread::id mainThread;

// In the child: the play with its saves under home; ends the process (9 if the play failed) unless
// the script ends it first.
void playUntilItEnds(const std::string& home, const std::function<void(GameDriver&)>& script) {
    GameDriver d("child");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    mainThread = std::this_thread::get_id();
    script(d);
    const std::string played = d.play();
    _exit(played.empty() ? 0 : 9);
}

// Starts the game in a child process over the saves under home, takes it to the slot window and
// reports what the title and the slot window showed.
Outcome playInChild(const std::string& home) {
    const std::string report = home + "/report.txt";
    playsAfresh();
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    Outcome o;
    EXPECT_EXIT(reportTheSlotWindow(home, report), ::testing::ExitedWithCode(0), "") << home;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream in(report);
    std::string line;
    if (!std::getline(in, line)) o.play = "no report";
    else o.play = line;
    if (std::getline(in, line)) o.peakKb = std::atol(line.c_str());
    if (std::getline(in, line)) o.notice = line == "notice";
    while (std::getline(in, line)) o.shown.push_back(split(line));
    return o;
}

// A save folder of the test's own with the good settings and slots 0 to 2.
std::string goodSaves(const std::string& name) {
    const std::string home = ::testing::TempDir() + "saves-" + name;
    std::filesystem::remove_all(home);
    const std::string folder = storageOf(home);
    std::filesystem::create_directories(folder);
    put(folder + "/GLV2GameData.sol", SETTINGS);
    put(folder + "/GLV2Slot0.sol", SLOT_0);
    put(folder + "/GLV2Slot1.sol", SLOT_1);
    put(folder + "/GLV2Slot2.sol", SLOT_2);
    return home;
}

void expectTheGoodSlotsShown(const Outcome& o, const std::string& what, bool slot1Kept) {
    EXPECT_EQ(o.play, "") << what;
    EXPECT_EQ(o.shown, shown(slot1Kept)) << what;
    EXPECT_LT(o.peakKb, PEAK_LIMIT_KB) << what;
}

class HostileSave : public ::testing::TestWithParam<std::tuple<std::string, std::size_t>> {};

runtime::Ref<game::UISlotWindow> theSlotWindow() { return Game::ui->slotWindow.cast<game::UISlotWindow>(); }

// The hints a save has not shown yet closed with their OK, as a player does, then a few steps
// down and the menu opened.
GameDriver& walkAndOpenTheMenu(GameDriver& d) {
    auto frame = std::make_shared<int>(0);
    d.until("the hero is free", [frame] {
        if (Game::ui->messageWinOpen && testing_game::shownFully(Game::ui->messageWindow)) {
            if (auto ok = testing_game::firstButtonOf(Game::ui->messageWindow)) {
                auto at = testing_game::centreOnStage(ok, ok->buttonWidth, ok->buttonHeight);
                testing_game::tapEvery(*frame, 20, static_cast<int>(at.x), static_cast<int>(at.y));
            }
            return false;
        }
        return testing_game::heroFree();
    });
    d.hold(SDLK_DOWN, 20).wait(30);
    d.tap(SDLK_ESCAPE);
    return d.until("the menu is open", [] { return Game::ui->menuOpen; });
}

}  // namespace

TEST(SaveFiles, GoodSavesShowTheirSlotsWithoutANotice) {
    const std::string home = goodSaves("good");
    Outcome o = playInChild(home);
    expectTheGoodSlotsShown(o, "good saves", false);
    EXPECT_FALSE(o.notice);
    std::printf("good saves: %.2f s to the slot window, peak %ld KB\n", o.seconds, o.peakKb);
    std::filesystem::remove_all(home);
}

// Each hostile file as the settings (the slots then list themselves from their own files) and
// as the last slot played (then shown empty): the game reaches the title, says once that a save
// was kept aside, shows the other slots, and the file is kept aside as it was.
TEST_P(HostileSave, ReachesTheTitleAndKeepsTheFileAside) {
    const auto& [entry, index] = GetParam();
    const Hostile hostile = hostiles()[index];
    const std::string what = hostile.name + " as " + entry;
    const std::string home = goodSaves(hostile.name + "-" + entry);
    const std::string path = storageOf(home) + "/" + entry + ".sol";
    std::filesystem::remove(path);
    hostile.make(path);

    Outcome o = playInChild(home);
    expectTheGoodSlotsShown(o, what, entry == "GLV2Slot1");
    EXPECT_TRUE(o.notice) << what;
    EXPECT_TRUE(hostile.intact(path + ".corrupt")) << what;
    std::printf("%s: %.2f s to the slot window, peak %ld KB\n", what.c_str(), o.seconds, o.peakKb);
    chmod((path + ".corrupt").c_str(), 0644);
    std::filesystem::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileSave,
                         ::testing::Combine(::testing::Values("GLV2GameData", "GLV2Slot1"),
                                            ::testing::Range<std::size_t>(0, 8)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + hostiles()[std::get<1>(info.param)].name;
                         });

// A first game makes the save folders private to the user, whatever the umask lets others read.
// The game starts in a process of its own: the store client makes its folder as a process first
// starts it.
TEST(SaveFiles, ANewSaveFolderAndItsFilesAreTheUsersAlone) {
    const std::string home = ::testing::TempDir() + "private-saves";
    std::filesystem::remove_all(home);
    const mode_t oldMask = umask(022);
    playsAfresh();
    EXPECT_EXIT(playUntilItEnds(home, [](GameDriver& d) {
        testing_game::playToTown(d).then("the saves written", [] { sys::FileWriter::get().waitFor(); });
    }), ::testing::ExitedWithCode(0), "");
    umask(oldMask);
    auto modeOf = [](const std::string& path) {
        struct stat st{};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    for (const std::string& folder : {home + "/quorvane", storageOf(home), home + "/storeclient"})
        EXPECT_EQ(modeOf(folder), 0700) << folder;
    for (const char* file : {"GLV2GameData.sol", "GLV2Slot0.sol", "GLV2GameData.lock"})
        EXPECT_EQ(modeOf(storageOf(home) + "/" + file), 0600) << file;
    std::filesystem::remove_all(home);
}

TEST(SaveFiles, ASaveIntoAReadOnlyFolderSaysSaveFailedAndTheNextOneSucceeds) {
    GameDriver d("read-only-save");
    const std::string png = ::testing::TempDir() + "save-failed.png";
    auto folder = std::make_shared<std::string>();
    auto slot = std::make_shared<std::string>();
    auto skipped = std::make_shared<bool>(false);
    // The settings tab's button, pressed with the tab left open (closing it would save as well).
    auto save = [&d](const std::string& what) {
        testing_game::clickButton(d, what, [] { return Game::ui->saveButton; });
    };
    // The cover of the town's first message takes a press until it has faded out.
    testing_game::playToTown(d).until("the hero is free in town, no cover left", [] {
        return testing_game::heroFree() && !testing_game::onStage(Game::ui->overBlack2);
    });
    testing_game::openSettingsTab(d).then("the folder turns read-only", [=] {
        *folder = storageOf(std::getenv("XDG_DATA_HOME"));
        *slot = fileText(*folder + "/GLV2Slot0.sol");
        ASSERT_FALSE(slot->empty());
        if (!testing_support::makeReadOnly(*folder)) {
            *skipped = true;
            return;
        }
        GameData::gold += 5;
    });
    save("Save Game");
    d.then("the save failed", [=] {
        if (*skipped) return;
        EXPECT_EQ(Game::ui->saveFailedText->get_alpha(), 1);
        EXPECT_EQ(Game::ui->gameSavedText->get_alpha(), 0);
    });
    d.until("the notice is in", [=] { return *skipped || Game::ui->saveFailedText->get_x() == 4; }, [=] {
        testing_support::makeWritable(*folder);
        if (*skipped) return;
        EXPECT_EQ(fileText(*folder + "/GLV2Slot0.sol"), *slot);
        EXPECT_EQ(Game::ui->gameSavedText->get_alpha(), 0);
    }, 120);
    d.snapshotTo(png);
    save("Save Game again");
    d.then("the save is written", [=] {
        if (*skipped) return;
        EXPECT_EQ(Game::ui->gameSavedText->get_alpha(), 1);
        EXPECT_EQ(Game::ui->saveFailedText->get_alpha(), 0);
        sys::FileWriter::get().waitFor();
        EXPECT_NE(fileText(*folder + "/GLV2Slot0.sol"), *slot);
    });
    d.wait(10);
    ASSERT_EQ(d.play(), "");
    if (*skipped) GTEST_SKIP() << "no way to make a read-only folder here";
}

TEST(SaveFiles, ASecondGameOnTheSameSavesIsRefusedWithAMessage) {
    const std::string home = ::testing::TempDir() + "two-games-" + std::to_string(getpid());
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::string game = sys::ModuleLoader::executableDir() + "glintvault2";
    const std::string settings = storageOf(home) + "/GLV2GameData.sol";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    auto start = [&](const std::string& out) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (out + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* argv[] = {const_cast<char*>(game.c_str()), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, game.c_str(), &files, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&files);
        return pid;
    };
    auto waitFor = [](pid_t pid, std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // The first game is up once its first start has written the settings.
    pid_t first = start(home + "/first");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!std::filesystem::exists(settings) && std::chrono::steady_clock::now() < until && kill(first, 0) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(settings)) << fileText(home + "/first.err");
    const std::string before = fileText(settings);

    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // it ends from inside its start-up
    pid_t second = start(home + "/second");
    unsetenv("ASAN_OPTIONS");
    EXPECT_EQ(waitFor(second, std::chrono::seconds(120)), 255);
    EXPECT_NE(fileText(home + "/second.err").find("Glintvault 2 is already running"), std::string::npos)
        << fileText(home + "/second.err");
    EXPECT_EQ(fileText(settings), before);
    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first game still runs";

    kill(first, SIGTERM);
    waitFor(first, std::chrono::seconds(60));
    // Once the first has ended, a game starts on the same saves again.
    pid_t third = start(home + "/third");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_EQ(waitpid(third, &status, WNOHANG), 0) << fileText(home + "/third.err");
    kill(third, SIGTERM);
    waitFor(third, std::chrono::seconds(60));
    std::filesystem::remove_all(home);
}

// Settings apart from the slot files, as a save cut off between its writes leaves them, and a
// slot spoilt after it was written: the title says a save was kept aside, and the slot window
// shows what each file holds. The player then plays the slot that only its file lists.
TEST(SaveFiles, TheSlotWindowShowsWhatTheSlotFilesHold) {
    GameDriver d("slot-files");
    const std::string folder = storageOf(std::getenv("XDG_DATA_HOME"));
    std::filesystem::create_directories(folder);
    // The settings list slots 0 to 2 (slot 2 one level lower than its file) and not slot 3; slot
    // 1 has no file; slot 0's "exists" key was turned into another.
    const std::string spoilt = "o" + key("gold") + SLOT_0.substr(1 + key("exists").size());
    put(folder + "/GLV2GameData.sol", SETTINGS.substr(0, SETTINGS.size() - 1) + key("slotDeleted") +
                                          flags({false, false, false, false}) + "g");
    put(folder + "/GLV2Slot0.sol", spoilt);
    put(folder + "/GLV2Slot2.sol", slotText(16, 1, 20, 9, 2, true));
    put(folder + "/GLV2Slot3.sol", slotText(5, 0, 6, 0, 1, false));

    testing_game::untilTitle(d).then("the notice is up", [] {
        EXPECT_TRUE(Game::ui->messageWinOpen);
        EXPECT_EQ(Game::ui->messageWindow, game::MessageWindow::WIN_SAVE_SET_ASIDE());
    });
    testing_game::clickButton(d, "OK", [] { return testing_game::firstButtonOf(Game::ui->messageWindow); });
    d.until("the notice is closed", [] { return !Game::ui->messageWinOpen; });
    d.wait(30);
    testing_game::clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window is in", [] { return Game::ui->slotWinOpen && testing_game::shownFully(Game::ui->slotWindow); },
            [] {
                using Texts = std::vector<std::string>;
                EXPECT_EQ(testing_game::slotSummaryTexts(0), Texts{"- Empty -"});
                EXPECT_EQ(testing_game::slotSummaryTexts(1), Texts{"- Empty -"});
                EXPECT_EQ(testing_game::slotSummaryTexts(2),
                          (Texts{"Level 16", "Floor 9", "Deepest Floor: 20", "Successful Runs: 2"}));
                EXPECT_EQ(testing_game::slotSummaryTexts(3),
                          (Texts{"Level 5", "In town", "Deepest Floor: 6", "Successful Runs: 1"}));
            });
    d.snapshotTo(::testing::TempDir() + "slot-files.png");
    testing_game::clickButton(d, "slot 3", [] {
        auto window = Game::ui->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[3] : nullptr;
    });
    d.until("slot 3 is loaded in town", [] {
        return !Game::ui->slotWinOpen && game::G::mapState && !game::G::mapState->building &&
               game::G::mapState->hero && game::G::mapState->hero->get_visible();
    }, [] {
        EXPECT_EQ(GameData::currentSlot, 3);
        EXPECT_EQ(GameData::level, 5);
    });
    walkAndOpenTheMenu(d);
    ASSERT_EQ(d.play(), "");
    EXPECT_EQ(fileText(folder + "/GLV2Slot0.sol.corrupt"), spoilt);
    EXPECT_FALSE(std::filesystem::exists(folder + "/GLV2Slot0.sol"));
}

// The last slot played did not load at start-up (its file kept aside, or gone): it is shown
// empty, and what the title saves before a slot is chosen (another slot deleted, the options
// closed) leaves it so. Chosen, it offers the hero choice and its new game is saved into it.
TEST(SaveFiles, ALastSlotThatDidNotLoadStaysEmptyThroughTheTitlesSaves) {
    using testing_game::clickButton;
    using testing_game::firstButtonOf;
    using testing_game::shownFully;
    using Texts = std::vector<std::string>;
    auto slotsIn = [](GameDriver& d) {
        d.until("the slot window is in", [] { return Game::ui->slotWinOpen && shownFully(Game::ui->slotWindow); });
    };
    auto deleteSlot0 = [slotsIn](GameDriver& d) {
        clickButton(d, "Play", [] { return Game::ui->startButton; });
        slotsIn(d);
        clickButton(d, "Delete...", [] { return firstButtonOf(Game::ui->slotWindow); });
        d.until("the Delete buttons are in", [] { return theSlotWindow()->deleteButtonHolder->get_x() == 420; }, {},
                120);
        clickButton(d, "Delete of slot 0", [] { return theSlotWindow()->deleteButtons[0]; });
        using game::UISlotWindow;
        d.until("the question is in", [] { return testing_game::questionShown(UISlotWindow::DELETE_SLOT_CONFIRMATION); });
        clickButton(d, "Yes", [] { return testing_game::answerButton(UISlotWindow::DELETE_SLOT_CONFIRMATION, true); });
        d.until("the question has faded out", [] { return !UISlotWindow::DELETE_SLOT_CONFIRMATION->get_parent(); });
    };
    auto closeTheOptions = [slotsIn](GameDriver& d) {
        clickButton(d, "Options", [] { return Game::ui->optionsButton; });
        d.until("the options are in", [] { return Game::ui->settingsOpen && shownFully(Game::ui->optionsWindow); });
        clickButton(d, "Close", [] { return firstButtonOf(Game::ui->optionsWindow); });
        d.until("the options are closed",
                [] { return !Game::ui->settingsOpen && !Game::ui->optionsWindow->get_parent(); });
        clickButton(d, "Play", [] { return Game::ui->startButton; });
        slotsIn(d);
    };
    struct Case {
        std::string name;
        bool keptAside;  // else the file is gone
        std::function<void(GameDriver&)> save;
        Texts slot0After;
    };
    const std::vector<Case> cases = {
        {"kept-aside-delete-0", true, deleteSlot0, {"- Empty -"}},
        {"gone-delete-0", false, deleteSlot0, {"- Empty -"}},
        {"kept-aside-options", true, closeTheOptions, shown(false)[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver d("unloaded-last-" + c.name);
        const std::string folder = storageOf(std::getenv("XDG_DATA_HOME"));
        std::filesystem::create_directories(folder);
        put(folder + "/GLV2GameData.sol", SETTINGS);
        put(folder + "/GLV2Slot0.sol", SLOT_0);
        put(folder + "/GLV2Slot2.sol", SLOT_2);
        if (c.keptAside) hostiles()[0].make(folder + "/GLV2Slot1.sol");
        testing_game::untilTitle(d);
        if (c.keptAside) {
            clickButton(d, "OK of the notice", [] { return firstButtonOf(Game::ui->messageWindow); });
            d.until("the notice is closed", [] { return !Game::ui->messageWinOpen; });
            d.wait(30);
        }
        c.save(d);
        d.then("the slots after the save", [&c] {
            EXPECT_EQ(testing_game::slotSummaryTexts(0), c.slot0After);
            EXPECT_EQ(testing_game::slotSummaryTexts(1), Texts{"- Empty -"});
            EXPECT_EQ(testing_game::slotSummaryTexts(2), shown(false)[2]);
        });
        clickButton(d, "slot 1", [] { return theSlotWindow()->slotButtons[1]; });
        d.until("the hero window is in",
                [] { return Game::ui->chooseHeroWinOpen && shownFully(Game::ui->chooseHeroWin); },
                [] { EXPECT_EQ(GameData::currentSlot, 1); });
        clickButton(d, "the first adventurer", [] { return firstButtonOf(Game::ui->chooseHeroWin); });
        walkAndOpenTheMenu(d);
        EXPECT_EQ(d.play(), "");
        const std::string slot1 = fileText(folder + "/GLV2Slot1.sol");
        EXPECT_NE(slot1.find(key("level") + integer(1)), std::string::npos) << "slot 1's new game: " << slot1;
        EXPECT_EQ(fileText(folder + "/GLV2Slot2.sol"), SLOT_2);
    }
}

// A play that starts after another starts a fresh game, as a new process would: the first ends
// mid-run on floor 0 of its slot 0; the second's folder holds settings alone, naming slot 1 as the
// last one played. Nothing of the first (its slot, its run below the town, its hero) reaches the
// second's title or saves: the second's slots are all empty, its new hero starts in town, and its
// folder holds only what it saved itself.
TEST(SaveFiles, APlayAfterAnotherStartsAFreshGame) {
    {
        GameDriver first("fresh-first");
        testing_game::playToTown(first);
        testing_game::walkToFloorZero(first);
        ASSERT_EQ(first.play(), "");
        ASSERT_TRUE(GameData::inCave);
    }
    GameDriver d("fresh-second");
    const std::string folder = storageOf(std::getenv("XDG_DATA_HOME"));
    std::filesystem::create_directories(folder);
    put(folder + "/GLV2GameData.sol", SETTINGS);
    testing_game::untilTitle(d).then("the title of a game never played", [] {
        EXPECT_FALSE(GameData::inCave);
        EXPECT_FALSE(GameData::floorSaveExists);
        // Slot 1, named as the last one played, has no file: no slot is bound, as at a first start.
        EXPECT_EQ(GameData::currentSlot, -1);
        EXPECT_FALSE(game::Data::slotData);
    });
    testing_game::clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window is in", [] { return Game::ui->slotWinOpen && testing_game::shownFully(Game::ui->slotWindow); },
            [] {
                for (int slot = 0; slot < 4; ++slot)
                    EXPECT_EQ(testing_game::slotSummaryTexts(slot), std::vector<std::string>{"- Empty -"}) << slot;
            });
    testing_game::startSlotZeroInTown(d);
    d.hold(SDLK_DOWN, 20).wait(30);
    d.tap(SDLK_ESCAPE);
    d.until("the menu is open", [] { return Game::ui->menuOpen; });
    d.tap(SDLK_ESCAPE);
    d.until("the menu is closed", [] { return !Game::ui->menuOpen && testing_game::heroFree(); });
    ASSERT_EQ(d.play(), "");
    EXPECT_FALSE(GameData::inCave);
    EXPECT_EQ(GameData::currentSlot, 0);
    std::vector<std::string> slots;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("GLV2Slot")) slots.push_back(entry.path().filename().string());
    EXPECT_EQ(slots, std::vector<std::string>{"GLV2Slot0.sol"});
    const std::string slot0 = fileText(folder + "/GLV2Slot0.sol");
    EXPECT_NE(slot0.find(key("floorTiles") + "n"), std::string::npos) << "the new hero is in town: " << slot0;
    EXPECT_NE(slot0.find(key("level") + integer(1)), std::string::npos) << slot0;
}

namespace {

std::atomic<int> writerSteps{0};
int killAtStep = 0;
int stepMs = 40;

// Each step of the writer thread takes stepMs; the one numbered killAtStep (from 1) kills the
// process.
void slowWriterStep() {
    if (std::this_thread::get_id() == mainThread) return;
    if (++writerSteps == killAtStep) ::kill(::getpid(), SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
}

struct Slot {
    bool whole = false;
    int floor = -1;
    bool inCave = false;
};

// Slot 0's file as the next start reads it.
Slot slotZero(const std::string& home) {
    Slot s;
    const std::string text = fileText(storageOf(home) + "/GLV2Slot0.sol");
    try {
        framework::Unserializer u(text);
        runtime::Value v = u.unserialize();
        s.whole = u.pos == text.size() && v.field("exists").toBool();
        s.floor = v.field("currentFloor").toInt();
        s.inCave = !v.field("floorTiles").isNull();
    } catch (const runtime::Thrown&) {
    }
    return s;
}

std::vector<std::string> temporaries(const std::string& home) {
    std::vector<std::string> names;
    // A child started for a later step runs the earlier steps' checks over folders it never played
    // in: no folder, no temporaries.
    std::error_code missing;
    for (const auto& e : std::filesystem::directory_iterator(storageOf(home), missing))
        if (e.path().extension() == ".tmp") names.push_back(e.path().filename());
    return names;
}

}  // namespace

// The stairs to floor 1 save the run as the floor is built. Killed after the slot's temporary is
// written and flushed but before its rename, the file still holds floor 0, whole; killed after the
// rename, it holds floor 1. Either way the next start reads it.
TEST(SaveWrites, TheStairsSaveKilledMidWriteLeavesTheOldOrTheNewRun) {
    // The writer's steps: 1 to 4 write the settings, 5 to 8 the slot (written, flushed and
    // closed, renamed, done).
    for (const auto& [step, floor] : std::vector<std::pair<int, int>>{{6, 0}, {7, 1}}) {
        const std::string home = ::testing::TempDir() + "save-writes-stairs-" + std::to_string(step);
        const std::string at = "killed at the writer's step " + std::to_string(step);
        std::filesystem::remove_all(home);
        playsAfresh();
        ASSERT_EXIT(playUntilItEnds(home, [step = step](GameDriver& d) {
            testing_game::playToTown(d);
            testing_game::walkToFloorZero(d);
            d.then("the stairs' yes, the writer slowed", [step] {
                sys::FileWriter::get().waitFor();
                killAtStep = step;
                sys::FileSystem::atWriteStep_ = slowWriterStep;
                G::mapState->startMapTransition();
            });
            d.until("floor 1 is built", [] { return testing_game::onBuiltFloor(1); }, {}, 2000).wait(60);
        }), ::testing::KilledBySignal(SIGKILL), "") << at;
        Slot slot = slotZero(home);
        EXPECT_TRUE(slot.whole) << at;
        EXPECT_TRUE(slot.inCave) << at;
        EXPECT_EQ(slot.floor, floor) << at;
        EXPECT_EQ(temporaries(home).size(), step == 6 ? 1u : 0u) << at;
        std::filesystem::remove_all(home);
    }
}

// The wings home save the run's end; the player closes the game while that save is still being
// written: the process finishes it before it ends.
TEST(SaveWrites, QuittingWhileTheWingsHomeSaveIsWrittenKeepsIt) {
    const std::string home = ::testing::TempDir() + "save-writes-quit";
    std::filesystem::remove_all(home);
    playsAfresh();
    ASSERT_EXIT(playUntilItEnds(home, [](GameDriver& d) {
        testing_game::playToTown(d);
        testing_game::walkToFloorZero(d, [] {
            GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(0)), 1, true);
        });
        d.then("the writer slowed far past the process's own ending", [] {
            sys::FileWriter::get().waitFor();
            stepMs = 400;
            sys::FileSystem::atWriteStep_ = slowWriterStep;
        });
        d.tap(SDLK_1).until("the wings are asked about", [] { return Game::ui->yesNoWinOpen; });
        d.untilSeen("the question can be answered", game::HudWindow::Question);
        d.then("yes", [] { GameDriver::sendKey(SDLK_q, true); });
        d.until("the run's end is being saved", [] { return !GameData::inCave && !sys::FileWriter::get().idle(); },
                [] {
                    // The window closes and the process ends, as main returning ends it.
                    framework::Lib::close();
                    std::exit(0);
                },
                2000);
    }), ::testing::ExitedWithCode(0), "");
    Slot slot = slotZero(home);
    EXPECT_TRUE(slot.whole);
    EXPECT_FALSE(slot.inCave);
    EXPECT_EQ(temporaries(home), std::vector<std::string>{});
    std::filesystem::remove_all(home);
}
