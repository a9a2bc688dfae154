#include "Backend.h"

#include "WholeScale.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

void noteNodeDrawn(const runtime::Value& node) {
    if (auto* h = node.as<NodeHandle>()) NodeStore::get().changed(h->index);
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

bool Backend::startVideo() {
    // Unless a driver was chosen, a display that only an invisible stand-in can serve ends
    // the program: a window nobody sees would run forever.
    bool explicitDriver = envSet("SDL_VIDEODRIVER");
    // Decided before the drivers are probed, which would report their own failures first.
    if (!explicitDriver && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) noDisplay();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        if (!explicitDriver) noDisplay();
        std::fprintf(stderr, "media-native: cannot start video: %s\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!explicitDriver && (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_Quit();
        noDisplay();
    }
    sdlReady_ = true;
    queueWaits_ = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
    translator_.controllers().start();
    return true;
}

void Backend::readSwitches() {
    const char* snap = std::getenv("MEDIA_NATIVE_SNAPSHOT");
    snapshotPath_ = snap ? snap : "";
    if (std::string why; !snapshotPath_.empty() && !snapshotWritable(snapshotPath_, why)) {
        std::fprintf(stderr, "media-native: cannot write the snapshot to %s: %s\n", snapshotPath_.c_str(), why.c_str());
        snapshotPath_.clear();
    }
    presenter_.keepSnapshot(!snapshotPath_.empty());
    presenter_.clearFrame();
    // A test tool: the enlargement off.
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
    checks_.start();
}

void Backend::createMainFrame(const runtime::Ref<runtime::Function>& callback, int width, int height, int flags,
                              const std::string& title) {
    if (mainFrame_) {
        std::fprintf(stderr, "media-native: the main frame exists already\n");
        return;
    }
    if (!sdlReady_ && !startVideo()) return;
    title_ = title;
    readSwitches();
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
    presenter_.attach(renderer_);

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
    checks_.finish();
    // A refused tape ends the run before its first frame; its own report says so.
    if (!snapshotPath_.empty() && !writeSnapshot(snapshotPath_) && !tape_.refused())
        std::fprintf(stderr, "media-native: the snapshot was not written to %s%s\n", snapshotPath_.c_str(),
                     presenter_.frame().empty() ? ": no frame was drawn" : "");
    shutdown();
}

void Backend::noDisplay() {
    std::fprintf(stderr, "no display available; set SDL_VIDEODRIVER=dummy to run without one\n");
    std::fflush(stderr);
    std::exit(1);
}

void Backend::shutdown() {
    presenter_.attach(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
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

void Backend::texturesLost(bool device) {
    presenter_.texturesLost(device);
    checks_.texturesLost();
}

bool Backend::resetTextures(const SDL_Event& e) {
    if (e.type != SDL_RENDER_TARGETS_RESET && e.type != SDL_RENDER_DEVICE_RESET) return false;
    texturesLost(e.type == SDL_RENDER_DEVICE_RESET);
    return true;
}

void Backend::translate(const SDL_Event& e) {
    resetTextures(e);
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
            else resetTextures(e);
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

double Backend::wholeScale(int stage, int w, int h) const {
    return wholeScaleOn_ ? WholeScale::of(NodeStore::get(), stage, w, h) : 1;
}

void Backend::renderStage(StageHandle* stage) {
    if (!renderer_ || !stage || animationPaused_) return;
    if (fullscreenWatch_.watching()) keepRealSize();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW <= 0 || outH <= 0) return;
    const double s = wholeScale(stage->index, outW, outH);
    const int w = static_cast<int>(std::lround(outW / s)), h = static_cast<int>(std::lround(outH / s));
    if (!presenter_.hasTexture() || w != fbWidth_ || h != fbHeight_ || s != frameScale_) {
        presenter_.makeTexture(window_, w, h);
        fbWidth_ = w;
        fbHeight_ = h;
        frameScale_ = s;
    }
    compose(stage->index, w, h);
    checks_.presented();
    presenter_.present(presentCopied_);
}

void Backend::compose(int stage, int w, int h) {
    const uint64_t laid = frameRenderer_.laidFrames();
    presenter_.compose(stage, w, h, 1.0 / frameScale_, [&](const uint32_t* pixels, int stride, const Renderer::Box& box) {
        checks_.shown(stage, pixels, w, h, stride, frameScale_, box, frameRenderer_.laidFrames() > laid);
    });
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
    const std::vector<uint32_t>& frame = presenter_.frame();
    if (frame.empty()) return false;
    if (frameScale_ == 1) return PngWriter::write(path, fbWidth_, fbHeight_, frame.data());
    // The picture the player sees: the frame enlarged as it is presented.
    std::vector<uint32_t> shown;
    const auto [W, H] = WholeScale::enlarge(frame.data(), fbWidth_, fbHeight_, fbWidth_, frameScale_, shown);
    return PngWriter::write(path, W, H, shown.data());
}

void reportPrimitiveFailure(const char* name, const char* what) {
    std::fprintf(stderr, "media-native: %s failed: %s\n", name, what);
}

}  // namespace media
