// Generates the game's embedded assets: pictures, bitmap-font sheets, sound effects, music and
// the font, all under <out>/assets/..., plus <out>/inventory.txt (id, kind, size, cells, what it
// shows, where the size comes from), <out>/skill-tree.txt and <out>/fixed-cells.txt (the cells the
// game cuts from the pictures at fixed places). Item pictures follow the names in the item tables.
//
// usage: asset-generator <out> <sans.ttf> <serif.ttf> <font.ttf> <item tables dir> [--contact <dir>]
#include "FixedCells.h"
#include "FontSheetMaker.h"
#include "PictureMaker.h"
#include "SkillTreeLayout.h"
#include "SoundMaker.h"
#include "Sprites.h"
#include "tools/tone/ToneEncoder.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace tools;

namespace {
// Guards errors while worker threads append through fail(). main reads the list without the lock,
// which holds only because runAll has joined every worker by then.
std::mutex errorLock;
std::vector<std::string> errors;

void fail(const std::string& what) {
    std::lock_guard lock(errorLock);
    errors.push_back(what);
}

// Creates the missing parent folders first, since ofstream does not make them. The result is the
// stream's state, so a failed open and a failed write both come back as false.
bool writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

void savePicture(const fs::path& root, const std::string& id, const Canvas& c) {
    fs::create_directories((root / id).parent_path());
    // An empty canvas counts as a failure, and the short circuit keeps save from being called on
    // it.
    if (c.width() == 0 || !c.save((root / id).string())) fail("cannot write " + id);
}

// The id doubles as relative path and source of the title tag:
// "assets/audio/oggs/musicLong/rain.ogg" gets the title "rain". With no samples or no encoded
// bytes nothing is written and the id is reported.
void saveSound(const fs::path& root, const std::string& id, const std::vector<float>& samples, int channels, int rate, float quality) {
    auto bytes = ToneEncoder::encode(samples, channels, rate, quality, {{"TITLE", fs::path(id).stem().string()}});
    if (samples.empty() || bytes.empty() || !writeBytes(root / id, bytes)) fail("cannot write " + id);
}

// Runs the jobs on a pool of threads and returns when all are done. Jobs start in list order but
// finish in any order, so they must not depend on one another. They report trouble through fail(),
// because an exception leaving a thread function ends the program.
void runAll(std::vector<std::function<void()>>& jobs) {
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives two
    // workers.
    unsigned n = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i)
        threads.emplace_back([&] {
            // The atomic increment hands each index to one thread only. With 3 jobs and 2 threads,
            // the indexes 0, 1 and 2 are run, and each thread stops on drawing 3 or 4.
            for (std::size_t k; (k = next++) < jobs.size();) jobs[k]();
        });
    for (auto& t : threads) t.join();
}

// Tiles every picture, scaled up when small, onto a few large sheets for looking at.
void contactSheets(const std::vector<std::pair<std::string, Canvas>>& pictures, const fs::path& dir) {
    fs::create_directories(dir);
    const int W = 1600, H = 1200;
    int sheet = 0, x = 0, y = 0, rowH = 0;
    Canvas page(W, H, 0xFF406040);
    // Saves the current page under the next number, from contact0.png on, and starts an empty one
    // with the cursor at the top left.
    auto flush = [&] {
        page.save((dir / ("contact" + std::to_string(sheet++) + ".png")).string());
        page = Canvas(W, H, 0xFF406040);
        x = y = rowH = 0;
    };
    for (const auto& [id, c] : pictures)
        if (id.find("/tilesets/") != std::string::npos && c.width() == 256)
            PictureMaker::floorPreview(c).save((dir / ("floor-" + fs::path(id).stem().string() + ".png")).string());
    for (const auto& [id, c] : pictures) {
        // Whole-number zoom from 1 to 4 that aims at 96 pixels for the longer side: 16 x 16 is
        // held at 4, 32 x 32 gets 3, and 256 x 256 divides to 0 and is raised to 1. The inner max
        // avoids dividing by zero on an empty canvas.
        int f = std::max(1, std::min(4, 96 / std::max(1, std::max(c.width(), c.height()))));
        // The cell is cut to the page size and has 10 extra rows for the label, so a 32 x 32
        // picture takes 96 x 106. Because h never exceeds H, a cell always fits on a fresh page.
        int w = std::min(W, c.width() * f), h = std::min(H - 10, c.height() * f + 10);
        // Wrap before testing the height, as the wrap moves y down. A tall picture in the middle
        // of a row can still trigger the flush, which also sets x back to 0.
        if (x + w > W) { x = 0; y += rowH + 4; rowH = 0; }
        if (y + h > H) flush();
        Canvas scaled(c.width() * f, c.height() * f);
        scaled.blitScaled(c, 0, 0, f);
        page.fillRect(x, y, w, h - 10, 0xFF808080);
        page.blit(scaled, 0, 0, w, h - 10, x, y);
        std::string label = fs::path(id).stem().string();
        // Reckons 4 pixels a letter, so a cell 64 wide keeps 16 letters; at least one is kept.
        if (static_cast<int>(label.size()) * 4 > w) label = label.substr(0, static_cast<std::size_t>(std::max(1, w / 4)));
        Sprites::text(page, x, y + h - 8, label, 0xFFFFFFFF);
        x += w + 4;
        rowH = std::max(rowH, h);
    }
    // The last page is still only in memory here.
    flush();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: asset-generator <out> <sans.ttf> <serif.ttf> <font.ttf> <item tables dir> [--contact <dir>]\n");
        return 2;
    }
    const fs::path out = argv[1];
    const std::string sans = argv[2], serif = argv[3], ttf = argv[4], tables = argv[5];
    // Stays empty unless the flag is followed by a directory, and an empty value skips the contact
    // sheets at the end.
    std::string contactDir = argc >= 8 && std::string(argv[6]) == "--contact" ? argv[7] : "";

    std::vector<PictureRecipe> pictures = PictureMaker::inventory(tables);
    std::vector<FontSheetRecipe> fontSheets = FontSheetMaker::sheets(sans, serif);
    std::vector<SoundRecipe> effects = SoundMaker::effects();
    std::vector<MusicTheme> themes = SoundMaker::themes();

    // Sized in full before the jobs start: each job fills its own slot, so no lock is needed, but
    // growing the vector meanwhile would break that. Pictures come first, then font sheets.
    std::vector<std::pair<std::string, Canvas>> rendered(pictures.size() + fontSheets.size());
    std::vector<std::function<void()>> jobs;
    // Long jobs first.
    for (const auto& th : themes) {
        std::string base = "assets/audio/oggs/musicLong/music" + th.name;
        // Captures by value, which copies the theme and base: both loop variables are gone when
        // the job runs.
        jobs.push_back([=] { saveSound(out, base + "Loop.ogg", SoundMaker::musicLoop(th, 44100), 2, 44100, 0.2f); });
        jobs.push_back([=] { saveSound(out, base + "Intro.ogg", SoundMaker::musicIntro(th, 44100), 2, 44100, 0.2f); });
    }
    jobs.push_back([=] { saveSound(out, "assets/audio/oggs/musicLong/rain.ogg", SoundMaker::rain(44100, 12), 2, 44100, 0.1f); });
    // Only i is copied, since it changes with the loop. The vectors and out are captured by
    // reference and must stay alive and unchanged until runAll returns.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        jobs.push_back([&, i] {
            const auto& p = pictures[i];
            Canvas c = p.id == "assets/ui/skillTreeMap.png" ? SkillTreeLayout::picture() : PictureMaker::render(p);
            // A size mismatch is reported, yet the picture is still saved. The inventory prints
            // the recipe's size, so this check is what ties it to the painted one.
            if (c.width() != p.width || c.height() != p.height) fail(p.id + ": painted at the wrong size");
            savePicture(out, p.id, c);
            // Must follow savePicture, as the canvas is moved away here.
            rendered[i] = {p.id, std::move(c)};
        });
    for (std::size_t i = 0; i < fontSheets.size(); ++i)
        jobs.push_back([&, i] {
            Canvas c = FontSheetMaker::render(fontSheets[i]);
            savePicture(out, fontSheets[i].id, c);
            // Offset past the pictures: with 10 pictures, font sheet 2 lands in slot 12.
            rendered[pictures.size() + i] = {fontSheets[i].id, std::move(c)};
        });
    for (const auto& e : effects)
        jobs.push_back([=] { saveSound(out, e.id, SoundMaker::effect(e.shows, 44100), 1, 44100, 0.3f); });
    jobs.push_back([=] {
        std::ifstream in(ttf, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A font that cannot be opened reads as zero bytes, so this one test covers both a missing
        // and an empty file.
        if (bytes.empty() || !writeBytes(out / "assets/fonts/MedievalSharp-Bold.ttf", bytes)) fail("cannot copy the font " + ttf);
    });
    runAll(jobs);

    // Built from the recipes, not from the files on disk, so it lists assets whose job failed too.
    // Each row needs the header's eight tab-separated columns, with "-" where a value does not
    // apply.
    std::ostringstream inv;
    inv << "# id\tkind\twidth\theight\tcell\tcells\tshows\tsize from\n";
    for (const auto& p : pictures)
        inv << p.id << "\tIMAGE\t" << p.width << '\t' << p.height << '\t'
            << (p.cellWidth ? std::to_string(p.cellWidth) + "x" + std::to_string(p.cellHeight) : "-") << '\t' << p.cells << '\t' << p.shows << '\t'
            << p.source << '\n';
    for (const auto& f : fontSheets)
        inv << f.id << "\tIMAGE\t" << f.width << '\t' << f.height << "\trow " << f.rowHeight << "\t82\tbitmap-font atlas"
            << (f.outlined ? " with a black outline" : "") << (f.id.find("medi14") != std::string::npos ? ", serif" : ", sans")
            << "\tbitmap fonts" << (f.id.find("medi14") != std::string::npos ? " (chosen: the mediSans14 layout)" : "") << '\n';
    for (const auto& e : effects) inv << e.id << "\tSOUND\t-\t-\t-\t-\t" << e.shows << " effect, mono\t-\n";
    for (const auto& th : themes) {
        inv << "assets/audio/oggs/musicLong/music" << th.name << "Intro.ogg\tSOUND\t-\t-\t-\t-\t" << th.introBars << "-bar intro: " << th.mood << "\t-\n";
        inv << "assets/audio/oggs/musicLong/music" << th.name << "Loop.ogg\tMUSIC\t-\t-\t-\t-\tseamless " << th.bars << "-bar loop: " << th.mood << "\t-\n";
    }
    inv << "assets/audio/oggs/musicLong/rain.ogg\tSOUND\t-\t-\t-\t-\tseamless rain loop\t-\n";
    inv << "assets/fonts/MedievalSharp-Bold.ttf\tFONT\t-\t-\t-\t-\tTrueType font, the bytes of " << fs::path(ttf).filename().string() << "\t-\n";
    std::string invText = inv.str();
    if (!writeBytes(out / "inventory.txt", std::vector<uint8_t>(invText.begin(), invText.end()))) fail("cannot write the inventory");
    std::string tree = SkillTreeLayout::describe();
    if (!writeBytes(out / "skill-tree.txt", std::vector<uint8_t>(tree.begin(), tree.end()))) fail("cannot write the skill tree list");
    std::string cells = FixedCells::describe();
    if (!writeBytes(out / "fixed-cells.txt", std::vector<uint8_t>(cells.begin(), cells.end()))) fail("cannot write the fixed cells");

    if (!contactDir.empty()) contactSheets(rendered, contactDir);
    for (const auto& e : errors) std::fprintf(stderr, "asset-generator: %s\n", e.c_str());
    // Any recorded failure gives 1, after all outputs have been tried; wrong usage gave 2 earlier.
    return errors.empty() ? 0 : 1;
}
