#include "Backend.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <thread>

#include "ImageCodec.h"
#include "KeyMap.h"
#include "NodeHandle.h"
#include "platform/media/MediaRecords.h"
#include "PngWriter.h"
#include "X11Geometry.h"

namespace media {

namespace {
constexpr int FLAG_FULLSCREEN = 1;
constexpr int FLAG_BORDERLESS = 2;
constexpr int FLAG_RESIZABLE = 4;
constexpr int FLAG_VSYNC = 16;

// Wake used while no stage handler asked for one.
constexpr double DEFAULT_WAKE = 0.05;

// Longest sleep without looking at the event queue, for drivers that cannot wait on it: a
// frame's wait at 60 frames per second is one sleep, and a quit is seen within it.
constexpr double MAX_BLIND_SLEEP = 0.050;

std::atomic<uint64_t> sceneChanges{1};

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

void noteSceneChange(const runtime::Value* node) {
    sceneChanges.fetch_add(1, std::memory_order_relaxed);
    if (!node) return;
    if (auto* h = node->as<NodeHandle>()) NodeStore::get().changed(h->index);
}

Backend& Backend::get() {
    static Backend* instance = new Backend();
    return *instance;
}

Backend::Backend()
    : start_(SDL_GetPerformanceCounter()), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double Backend::now() const {
    if (tape_.on()) return tape_.clock();
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
}

void Backend::setPackage(const std::string& company, const std::string& file, const std::string&,
                         const std::string&) {
    company_ = company;
    file_ = file;
}

void Backend::createMainFrame(const runtime::Ref<runtime::Function>& callback, int width, int height, int flags,
                              const std::string& title) {
    if (mainFrame_) {
        std::fprintf(stderr, "media-native: the main frame exists already\n");
        return;
    }
    if (!sdlReady_) {
        // Unless a driver was chosen, a display that only an invisible stand-in can serve ends
        // the program: a window nobody sees would run forever.
        bool explicitDriver = envSet("SDL_VIDEODRIVER");
        // Decided before the drivers are probed, which would report their own failures first.
        if (!explicitDriver && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) noDisplay();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
            if (!explicitDriver) noDisplay();
            std::fprintf(stderr, "media-native: cannot start video: %s\n", SDL_GetError());
            return;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!explicitDriver && (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_Quit();
            noDisplay();
        }
        sdlReady_ = true;
        queueWaits_ = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
        translator_.controllers().start();
    }
    title_ = title;
    const char* snap = std::getenv("MEDIA_NATIVE_SNAPSHOT");
    snapshotPath_ = snap ? snap : "";
    if (std::string why; !snapshotPath_.empty() && !snapshotWritable(snapshotPath_, why)) {
        std::fprintf(stderr, "media-native: cannot write the snapshot to %s: %s\n", snapshotPath_.c_str(), why.c_str());
        snapshotPath_.clear();
    }
    frame_.clear();
    frameRenderer_.setBufferKept(true);
    // Test tools: an enlarged frame (every one, or one in so many) drawn again at the output's
    // size and compared (the counts written to this file when the loop ends; the worst frame of
    // each size written as PNGs named from the third path); the enlargement off.
    const char* scaleCheck = std::getenv("MEDIA_NATIVE_SCALE_CHECK");
    scaleCheckPath_ = scaleCheck ? scaleCheck : "";
    const char* scaleEvery = std::getenv("MEDIA_NATIVE_SCALE_CHECK_EVERY");
    scaleCheckEvery_ = scaleEvery ? std::max(1, std::atoi(scaleEvery)) : 1;
    scaleChecked_ = 0;
    const char* scalePictures = std::getenv("MEDIA_NATIVE_SCALE_PICTURES");
    scalePicturesPath_ = scalePictures ? scalePictures : "";
    scaleCheck_ = {};
    const char* whole = std::getenv("MEDIA_NATIVE_WHOLE_SCALE");
    wholeScaleOn_ = !(whole && std::string(whole) == "0");
    // A benchmark's tool: the frame is uploaded but neither copied to the window nor presented,
    // as where a graphics card does both (SDL's software copy would evict the caches).
    const char* present = std::getenv("MEDIA_NATIVE_PRESENT");
    presentCopied_ = !(present && std::string(present) == "upload");
    // A benchmark's tool: a large frame laid over the last draws all that follows its kept point
    // instead of only what changed.
    const char* patch = std::getenv("MEDIA_NATIVE_PATCH");
    frameRenderer_.setPatching(!(patch && std::string(patch) == "0"));
    // A test tool: every frame is drawn whole a second time and compared, and the counts are
    // written to this file when the loop ends.
    const char* check = std::getenv("MEDIA_NATIVE_FRAME_CHECK");
    frameCheckPath_ = check ? check : "";
    frameCheck_ = {};
    frameCheck_.resumed = frameRenderer_.resumedFrames();
    frameCheck_.kept = frameRenderer_.keptCopies();
    frameCheck_.patched = frameRenderer_.patchedFrames();
    frameCheck_.second = frameRenderer_.secondFrames();
    frameCheck_.covered = frameRenderer_.coveredFrames();
    // A test tool: a line a presented frame, the digest of its pixels, added to this file.
    if (const char* digests = std::getenv("MEDIA_NATIVE_FRAME_DIGEST"); digests && *digests)
        frameDigests_ = std::fopen(digests, "a");
    Uint32 wflags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (flags & FLAG_RESIZABLE) wflags |= SDL_WINDOW_RESIZABLE;
    if (flags & FLAG_BORDERLESS) wflags |= SDL_WINDOW_BORDERLESS;
    if (flags & FLAG_FULLSCREEN) {
        wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        displayState_ = 1;
    }
    if (width <= 0) width = 1;
    if (height <= 0) height = 1;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, wflags);
    if (!window_) {
        std::fprintf(stderr, "media-native: cannot open the window: %s\n", SDL_GetError());
        return;
    }
    if (!iconPath_.empty()) setIcon(iconPath_);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | ((flags & FLAG_VSYNC) ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::fprintf(stderr, "media-native: cannot create a renderer: %s\n", SDL_GetError());
        shutdown();
        return;
    }

    mainFrame_ = runtime::make<FrameHandle>();
    mainFrame_->stage->width = width;
    mainFrame_->stage->height = height;
    closing_ = false;
    tape_.start();
    wakeDeadline_ = now();
    if (callback) {
        try {
            (*callback)(runtime::Value(mainFrame_));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "media-native: frame callback failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "media-native: frame callback failed\n");
        }
    }
    if (tape_.on()) runTapeLoop();
    else runLoop();
    tape_.finish();
    if (frameDigests_) std::fclose(frameDigests_);
    frameDigests_ = nullptr;
    if (!frameCheckPath_.empty()) {
        if (std::FILE* f = std::fopen(frameCheckPath_.c_str(), "a")) {
            std::fprintf(f, "frames %llu resumed %llu kept %llu differing %llu laid %llu patched %llu second %llu covered %llu\n",
                         static_cast<unsigned long long>(frameCheck_.frames),
                         static_cast<unsigned long long>(frameRenderer_.resumedFrames() - frameCheck_.resumed),
                         static_cast<unsigned long long>(frameRenderer_.keptCopies() - frameCheck_.kept),
                         static_cast<unsigned long long>(frameCheck_.differing),
                         static_cast<unsigned long long>(frameCheck_.laid),
                         static_cast<unsigned long long>(frameRenderer_.patchedFrames() - frameCheck_.patched),
                         static_cast<unsigned long long>(frameRenderer_.secondFrames() - frameCheck_.second),
                         static_cast<unsigned long long>(frameRenderer_.coveredFrames() - frameCheck_.covered));
            std::fclose(f);
        }
    }
    if (!scaleCheckPath_.empty()) {
        if (std::FILE* f = std::fopen(scaleCheckPath_.c_str(), "a")) {
            for (const auto& [scale, c] : scaleCheck_)
                std::fprintf(f, "enlarged by %.3f frames %llu differing %llu pixels %llu worst %.6f far %.6f\n",
                             scale, static_cast<unsigned long long>(c.frames),
                             static_cast<unsigned long long>(c.differing), static_cast<unsigned long long>(c.pixels),
                             c.worst, c.worstFar);
            std::fclose(f);
        }
    }
    // A refused tape ends the run before its first frame; its own report says so.
    if (!snapshotPath_.empty() && !writeSnapshot(snapshotPath_) && !tape_.refused())
        std::fprintf(stderr, "media-native: the snapshot was not written to %s%s\n", snapshotPath_.c_str(),
                     frame_.empty() ? ": no frame was drawn" : "");
    shutdown();
}

void Backend::noDisplay() {
    std::fprintf(stderr, "no display available; set SDL_VIDEODRIVER=dummy to run without one\n");
    std::fflush(stderr);
    std::exit(1);
}

void Backend::shutdown() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    composed_ = false;
    frame_ = {};
    frameRenderer_.setBufferKept(true);
    if (mainFrame_) {
        mainFrame_->stage->handler = nullptr;
        mainFrame_->stage->release();
    }
    mainFrame_ = nullptr;
    translator_.controllers().stop();
    // Only what the loop started: the audio device lives on its own.
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
    sdlReady_ = false;
}

void Backend::setStageHandler(StageHandle* stage, const runtime::Ref<runtime::Function>& handler) {
    if (stage) stage->handler = handler;
}

void Backend::setNextWake(double seconds) {
    if (!(seconds == seconds)) seconds = 0;  // NaN: call again at once
    wakeDeadline_ = now() + seconds;
}

void Backend::deliver(const runtime::Ref<runtime::DynamicObject>& rec) {
    StageHandle* stage = mainFrame_ ? mainFrame_->stage.get() : nullptr;
    if (!stage || !stage->handler) {
        // Nobody listens yet: the window still closes.
        if (MediaRecords::type(runtime::Value(rec)) == static_cast<int>(RecordType::etQuit)) closing_ = true;
        wakeDeadline_ = now() + DEFAULT_WAKE;
        return;
    }
    runtime::Ref<runtime::Function> handler = stage->handler;
    if (MediaRecords::type(runtime::Value(rec)) != static_cast<int>(RecordType::etPoll)) tape_.note(*rec);
    try {
        (*handler)(runtime::Value(rec));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "media-native: stage handler failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "media-native: stage handler failed\n");
    }
}

void Backend::translate(const SDL_Event& e) {
    StageHandle* stage = mainFrame_ ? mainFrame_->stage.get() : nullptr;
    int w = 0, h = 0;
    if (stage && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        stageSize(stage, stage->width, stage->height);
        w = stage->width;
        h = stage->height;
    }
    auto view = EventTranslator::live(stage ? stage->index : -1, stage ? stage->focusId : 0, window_, dpiScale(), w, h,
                                      frameScale_);
    auto r = translator_.translate(e, view);
    // Before the main frame exists only a quit is delivered.
    if (r && (stage || e.type == SDL_QUIT)) deliver(r);
}

void Backend::runLoop() {
    SDL_Event e;
    while (!closing_) {
        if (SDL_PollEvent(&e)) {
            translate(e);
            continue;
        }
        double remain = wakeDeadline_ - now();
        if (remain <= 0) {
            deliver(MediaRecords::make(RecordType::etPoll));
            // Straight to sleep: the wait (or the look at the queue after it) gathers what came
            // meanwhile, so an idle frame pumps the devices once rather than twice.
            remain = wakeDeadline_ - now();
            if (remain <= 0 || closing_) continue;
        }
        waitFor(remain);
    }
}

void Backend::runTapeLoop() {
    SDL_Event e;
    const bool replay = tape_.mode() == InputTape::Mode::Replay;
    const double realStart = static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
    while (!closing_) {
        if (SDL_PollEvent(&e)) {
            // A replay takes its input from the tape alone; the window may still be closed.
            if (!replay) translate(e);
            else if (e.type == SDL_QUIT) closing_ = true;
            continue;
        }
        if (replay) {
            // However many records a frame holds, a close (the program's or the window's) is
            // answered within a thousand of them.
            for (long n = 1; !closing_; ++n) {
                auto r = tape_.due();
                if (!r) break;
                StageHandle* stage = mainFrame_ ? mainFrame_->stage.get() : nullptr;
                translator_.aim(*r, EventTranslator::live(stage ? stage->index : -1, stage ? stage->focusId : 0, window_,
                                                          dpiScale(), 0, 0, frameScale_));
                deliver(r);
                if (n % 1000 == 0) {
                    SDL_PumpEvents();
                    if (SDL_HasEvent(SDL_QUIT)) closing_ = true;
                }
            }
            if (closing_) break;
            if (tape_.ended()) {
                closing_ = true;
                break;
            }
        } else if (tape_.mode() == InputTape::Mode::Record) {
            double real = static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_ - realStart;
            double remain = static_cast<double>(tape_.frame() + 1) * InputTape::STEP - real;
            if (remain > 0) {
                waitFor(remain);
                continue;
            }
        }
        tape_.advance();
        deliver(MediaRecords::make(RecordType::etPoll));
    }
}

void Backend::waitFor(double remain) {
    // Whole milliseconds on the event queue (an event ends the wait), then one sleep for the
    // fraction of a millisecond left. Drivers that cannot wait on their queue would poll it every
    // millisecond there: those sleep through, up to MAX_BLIND_SLEEP at a time.
    int ms = static_cast<int>(remain * 1000.0);
    if (ms >= 1 && queueWaits_) SDL_WaitEventTimeout(nullptr, ms);
    else std::this_thread::sleep_for(std::chrono::duration<double>(std::min(remain, MAX_BLIND_SLEEP)));
}

namespace {

// Whether v lies on a whole number, give or take what sums of doubles lose.
bool onWhole(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

// The factor s ≥ 2 every shown child of `parent` is enlarged by, from a place on the grid of s (a
// whole number of its own pixels): a child at scale 1 at the origin that draws nothing itself is
// looked through. 0 when there is no child to look at; 1 when they differ or one is not so.
double enlargedBy(const NodeStore& store, int parent, int depth) {
    double s = 0;
    for (int child : store.at(parent).children) {
        if (!store.valid(child)) continue;
        const NodeStore::Node& n = store.at(child);
        if (!n.visible) continue;
        double ns;
        const bool plain = n.kind == NodeStore::Kind::Object || n.kind == NodeStore::Kind::Container;
        if (n.scaleX == 1 && n.scaleY == 1 && n.rotation == 0 && n.x == 0 && n.y == 0 && plain && depth < 4 &&
            n.mask < 0 && !n.hasScrollRect && n.blendMode == 0 && n.content().empty()) {
            ns = enlargedBy(store, child, depth + 1);
            if (ns == 0) continue;
        } else {
            ns = n.scaleX;
            if (ns != n.scaleY || n.rotation != 0 || !(ns >= 2 && ns <= 16)) return 1;
            if (!onWhole(n.x / ns) || !onWhole(n.y / ns)) return 1;
        }
        if (ns == 1 || (s != 0 && ns != s)) return 1;
        s = ns;
    }
    return s;
}

}  // namespace

double Backend::wholeScale(int stage, int w, int h) const {
    if (!wholeScaleOn_) return 1;
    const NodeStore& store = NodeStore::get();
    if (!store.valid(stage)) return 1;
    // Every child shown enlarged by one factor s from the grid of s, and the output s times a
    // whole frame: the frame is drawn at the output's size over s and enlarged whole.
    const double s = enlargedBy(store, stage, 0);
    if (!(s >= 2) || !onWhole(w / s) || !onWhole(h / s)) return 1;
    // s = p/q: with q even, some output pixels have their centre on the line between two of the
    // frame's, and which one each copy takes (the rasteriser's, SDL's, a graphics card's) is its
    // own; with q odd none has.
    for (int q = 1; q <= 16; ++q)
        if (onWhole(s * q)) return q % 2 ? s : 1;
    return 1;
}

void Backend::renderStage(StageHandle* stage) {
    if (!renderer_ || !stage || animationPaused_) return;
    if (fullscreenWatch_.watching()) keepRealSize();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW <= 0 || outH <= 0) return;
    const double s = wholeScale(stage->index, outW, outH);
    const int w = static_cast<int>(std::lround(outW / s)), h = static_cast<int>(std::lround(outH / s));
    bool resized = !texture_ || w != fbWidth_ || h != fbHeight_ || s != frameScale_;
    if (resized) {
        if (texture_) SDL_DestroyTexture(texture_);
        // The frame is drawn at the output's own size, or at the game's own size enlarged with
        // the nearest pixel: no blur either way.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // The frame is opaque: in the window's own layout when that is ARGB's without alpha, so
        // handing it over is a plain copy rather than a conversion of every pixel.
        Uint32 format = window_ && SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                                 : SDL_PIXELFORMAT_ARGB8888;
        texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        fbWidth_ = w;
        fbHeight_ = h;
        frameScale_ = s;
        composed_ = false;
    }
    // Nothing drawn changed since the last frame (and no direct-render callback draws anew
    // each time): the previous frame is presented again without composing it.
    uint64_t changes = sceneChanges.load(std::memory_order_relaxed);
    bool unchanged = changes == renderedChanges_ && stage->index == renderedStage_ && !frameRenderer_.drewDirect() &&
                     composed_;
    if (!unchanged) {
        compose(stage->index, w, h);
        renderedChanges_ = changes;
        renderedStage_ = stage->index;
    }
    if (frameDigests_) std::fprintf(frameDigests_, "%016llx\n", static_cast<unsigned long long>(frameDigest_));
    // The frame covers the whole output with its own pixels (no blending): nothing to clear.
    const double mark = presentMark();
    if (presentCopied_) {
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    presentSince(mark);
}

double Backend::presentSeconds() {
    presentTimed_ = true;
    return presentSeconds_;
}

double Backend::presentMark() const {
    if (!presentTimed_) return 0;
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Backend::presentSince(double mark) {
    if (presentTimed_) presentSeconds_ += presentMark() - mark;
}

std::pair<int, int> Backend::enlarge(const uint32_t* pixels, int w, int h, int stride, std::vector<uint32_t>& shown) const {
    // Each output pixel takes the frame's pixel under its centre, as the renderer's nearest
    // sampling does (no centre falls on a line between two: wholeScale).
    const int W = static_cast<int>(std::lround(w * frameScale_)), H = static_cast<int>(std::lround(h * frameScale_));
    const auto under = [](int at, int small, int large) {
        return static_cast<int>((2LL * at + 1) * small / (2LL * large));
    };
    std::vector<int> column(static_cast<std::size_t>(W));
    for (int x = 0; x < W; ++x) column[static_cast<std::size_t>(x)] = under(x, w, W);
    shown.resize(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    for (int y = 0; y < H; ++y) {
        const uint32_t* row = pixels + static_cast<std::ptrdiff_t>(under(y, h, H)) * stride;
        uint32_t* out = shown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(W);
        for (int x = 0; x < W; ++x) out[x] = row[column[static_cast<std::size_t>(x)]];
    }
    return {W, H};
}

void Backend::checkScale(int stage, const uint32_t* pixels, int w, int h, int stride) {
    if (frameScale_ == 1 || scaleChecked_++ % scaleCheckEvery_ != 0) return;
    // The buffers are kept from frame to frame: a big frame's worth of memory each.
    std::vector<uint32_t>& shown = checkBuffers_[0];
    std::vector<uint32_t>& direct = checkBuffers_[1];
    std::vector<uint32_t>& marked = checkBuffers_[2];
    const std::pair<int, int> size = enlarge(pixels, w, h, stride, shown);
    const int W = size.first, H = size.second;
    Renderer whole;
    whole.setKeepPrefix(false);
    direct.resize(shown.size());
    whole.renderFrame(NodeStore::get(), stage, direct.data(), W, H, W);
    ScaleCheck& check = scaleCheck_[frameScale_];
    ++check.frames;
    // A pixel that differs is near when the frame drawn whole has its colour within the span of
    // one of the game's pixels: something standing between two of them, placed on one. Marked:
    // the frame darkened, a near pixel yellow, another magenta.
    const int reach = static_cast<int>(std::ceil(frameScale_ / 2));
    const auto at = [W](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x); };
    marked.resize(shown.size());
    uint64_t differing = 0, far = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = at(x, y);
            marked[i] = 0xFF000000u | ((direct[i] >> 2) & 0x3F3F3Fu);
            if (!((shown[i] ^ direct[i]) & 0xFFFFFFu)) continue;
            ++differing;
            bool near = false;
            for (int ny = std::max(0, y - reach); ny <= std::min(H - 1, y + reach) && !near; ++ny)
                for (int nx = std::max(0, x - reach); nx <= std::min(W - 1, x + reach) && !near; ++nx)
                    near = !((shown[i] ^ direct[at(nx, ny)]) & 0xFFFFFFu);
            far += !near;
            marked[i] = near ? 0xFFFFFF00u : 0xFFFF00FFu;
        }
    if (!differing) return;
    ++check.differing;
    check.pixels += differing;
    const double all = static_cast<double>(shown.size());
    const double share = static_cast<double>(differing) / all, farShare = static_cast<double>(far) / all;
    if (share <= check.worst && farShare <= check.worstFar) return;
    check.worst = std::max(check.worst, share);
    check.worstFar = std::max(check.worstFar, farShare);
    if (scalePicturesPath_.empty()) return;
    // The worst frame so far, both ways and where they part.
    const std::string name = scalePicturesPath_ + "-" + std::to_string(W) + "x" + std::to_string(H);
    PngWriter::write(name + "-enlarged.png", W, H, shown.data());
    PngWriter::write(name + "-whole.png", W, H, direct.data());
    PngWriter::write(name + "-differing.png", W, H, marked.data());
}

void Backend::checkFrame(int stage, const uint32_t* pixels, int w, int h, int stride) {
    Renderer whole;
    whole.setKeepPrefix(false);
    std::vector<uint32_t>& again = checkBuffers_[3];
    again.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    whole.renderFrame(NodeStore::get(), stage, again.data(), w, h, w, 1.0 / frameScale_);
    ++frameCheck_.frames;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    if (std::memcmp(again.data(), checkBuffers_[4].data(), row * static_cast<std::size_t>(h)) != 0) {
        ++frameCheck_.differing;
        return;
    }
    for (int y = 0; y < h; ++y)
        if (std::memcmp(again.data() + static_cast<std::size_t>(y) * w, pixels + static_cast<std::ptrdiff_t>(y) * stride,
                        row) != 0) {
            ++frameCheck_.differing;
            return;
        }
}

void Backend::digestFrame(const uint32_t* pixels, int w, int h, int stride) {
    // Four lanes, two pixels a step each, so that the multiplies overlap; folded at the end.
    constexpr uint64_t PRIME = 0x100000001b3ull;
    uint64_t lane[4] = {0xcbf29ce484222325ull ^ (static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h)),
                        0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull};
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        int x = 0;
        for (; x + 8 <= w; x += 8)
            for (int k = 0; k < 4; ++k) {
                uint64_t two;
                std::memcpy(&two, row + x + 2 * k, sizeof two);
                lane[k] = (lane[k] ^ two) * PRIME;
            }
        for (; x < w; ++x) lane[0] = (lane[0] ^ row[x]) * PRIME;
    }
    uint64_t d = lane[0];
    for (int k = 1; k < 4; ++k) d = (d ^ (lane[k] >> 31 | lane[k] << 33)) * PRIME;
    frameDigest_ = d;
}

void Backend::compose(int stage, int w, int h) {
    // A frame laid over the last is drawn into a buffer of our own that keeps it until the next,
    // and only the part it changed is handed to SDL (the texture keeps the rest; a locked
    // streaming texture does not keep its pixels on every renderer). A frame drawn whole that
    // keeps nothing for the next goes straight into the locked texture, copied nowhere else.
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const uint64_t laid = frameRenderer_.laidFrames();
    const bool kept = frameRenderer_.prepareFrame(NodeStore::get(), stage, w, h, 1.0 / frameScale_);
    Renderer::Box box{0, 0, w, h};
    uint32_t* pixels = nullptr;
    int stride = w;
    void* locked = nullptr;
    int pitch = 0;
    double mark = presentMark();
    const bool lockedTexture = !kept && texture_ && SDL_LockTexture(texture_, nullptr, &locked, &pitch) == 0;
    presentSince(mark);
    if (lockedTexture && pitch % 4 == 0 && pitch / 4 >= w) {
        pixels = static_cast<uint32_t*>(locked);
        stride = pitch / 4;
        frameRenderer_.renderFrame(NodeStore::get(), stage, pixels, w, h, stride, 1.0 / frameScale_);
    } else {
        if (lockedTexture) SDL_UnlockTexture(texture_);
        if (frame_.size() != size) {
            frame_.resize(size);
            frameRenderer_.setBufferKept(true);
        }
        pixels = frame_.data();
        frameRenderer_.renderFrame(NodeStore::get(), stage, pixels, w, h, w, 1.0 / frameScale_);
        // A new texture holds nothing yet: it takes the whole frame.
        if (composed_) box = frameRenderer_.changedBox();
    }
    if (!frameCheckPath_.empty()) {
        // What the texture was handed, frame after frame, is checked as well as the frame.
        std::vector<uint32_t>& given = checkBuffers_[4];
        Renderer::Box handed = box;
        if (given.size() != size) handed = {0, 0, w, h};
        given.resize(size);
        for (int y = handed.y0; y < handed.y1; ++y)
            std::memcpy(given.data() + static_cast<std::size_t>(y) * w + handed.x0,
                        pixels + static_cast<std::ptrdiff_t>(y) * stride + handed.x0,
                        static_cast<std::size_t>(handed.x1 - handed.x0) * 4);
        frameCheck_.laid += frameRenderer_.laidFrames() - laid;
        checkFrame(stage, pixels, w, h, stride);
    }
    if (!scaleCheckPath_.empty()) checkScale(stage, pixels, w, h, stride);
    if (frameDigests_) digestFrame(pixels, w, h, stride);
    mark = presentMark();
    if (pixels != frame_.data()) {
        // The snapshot reads frame_: it takes a copy of a frame drawn in the texture.
        if (!snapshotPath_.empty()) {
            frame_.resize(size);
            for (int y = 0; y < h; ++y)
                std::memcpy(frame_.data() + static_cast<std::size_t>(y) * w,
                            pixels + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(w) * 4);
        }
        SDL_UnlockTexture(texture_);
    } else if (texture_ && !box.empty()) {
        const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_UpdateTexture(texture_, &rect, frame_.data() + static_cast<std::size_t>(box.y0) * w + box.x0, w * 4);
    }
    presentSince(mark);
    composed_ = texture_ != nullptr;
}

void Backend::stageSize(const StageHandle* stage, int& w, int& h) const {
    w = stage ? stage->width : 0;
    h = stage ? stage->height : 0;
    if (stage && stage->managed) return;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void Backend::resizeWindow(int w, int h) {
    if (window_ && w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
}

void Backend::setDisplayState(int state) {
    if (state < 0 || state > 2) state = 0;
    displayState_ = state;
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, state == 0 ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (state == 0) fullscreenWatch_.stop();
    else fullscreenWatch_.requested(now());
}

void Backend::keepRealSize() {
    int sw = 0, sh = 0, rw = 0, rh = 0;
    SDL_GetWindowSize(window_, &sw, &sh);
    const bool known = X11Geometry::windowSize(window_, rw, rh);
    if (!fullscreenWatch_.refused(now(), sw, sh, known, rw, rh) || rw <= 0 || rh <= 0) return;
    // Nobody took the window to full screen: it stays a window of the size it has, and SDL is told
    // so (its size change reaches the stage as any other).
    std::fprintf(stderr, "media-native: full screen was not granted (no window manager?); the window stays %dx%d\n",
                 rw, rh);
    displayState_ = 0;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, rw, rh);
}

double Backend::dpiScale() const {
    if (!window_ || !renderer_) return 1;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return ww > 0 ? static_cast<double>(pw) / ww : 1;
}

void Backend::showCursor(bool show) {
    if (sdlReady_) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void Backend::openUrl(const std::string& url) {
    if (!url.empty()) SDL_OpenURL(url.c_str());
}

void Backend::setIcon(const std::string& path) {
    iconPath_ = path;
    if (!window_ || path.empty()) return;
    runtime::Ref<Surface> image = ImageCodec::load(path);
    if (!image || image->empty()) {
        std::fprintf(stderr, "media-native: cannot read the icon %s\n", path.c_str());
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels(), image->width(), image->height(), 32,
                                                           image->width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool Backend::snapshotWritable(const std::string& path, std::string& why) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) why = "it is a directory";
        else if (!S_ISREG(st.st_mode)) why = "it is not a regular file";
        else if (::access(path.c_str(), W_OK) != 0) why = std::strerror(errno);
        return why.empty();
    }
    if (errno != ENOENT) {
        why = std::strerror(errno);
        return false;
    }
    // A new file: its folder must exist and take it.
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) why = folder + ": " + std::strerror(errno);
    return why.empty();
}

bool Backend::writeSnapshot(const std::string& path) const {
    if (frame_.empty()) return false;
    if (frameScale_ == 1) return PngWriter::write(path, fbWidth_, fbHeight_, frame_.data());
    // The picture the player sees: the frame enlarged as it is presented.
    std::vector<uint32_t> shown;
    const auto [W, H] = enlarge(frame_.data(), fbWidth_, fbHeight_, fbWidth_, shown);
    return PngWriter::write(path, W, H, shown.data());
}

void reportPrimitiveFailure(const char* name, const char* what) {
    std::fprintf(stderr, "media-native: %s failed: %s\n", name, what);
}

}  // namespace media
