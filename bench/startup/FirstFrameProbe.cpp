// Preloaded into a program (LD_PRELOAD) to measure its start-up: the wall time from the probe's
// load (before the program's own start-up code) to the end of its first FIRST_FRAME_PROBE_FRAMES
// presented frames (1 by default) and the process's CPU time then (threads included), with the
// peak resident memory and the heap in use then,
// printed as one line on stderr; the program then ends at once. FIRST_FRAME_PROBE_BMP names a
// file for a picture of that last frame, FIRST_FRAME_PROBE_SMAPS one for a copy of the process's
// memory mappings then (/proc/self/smaps).
#include <SDL.h>
#include <dlfcn.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {

const auto loaded = std::chrono::steady_clock::now();
int frames = 0;

// A line of /proc/self/status in kB.
long statusKb(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}

// A copy of /proc/self/smaps at path.
void copySmaps(const char* path) {
    FILE* in = std::fopen("/proc/self/smaps", "r");
    FILE* out = in ? std::fopen(path, "w") : nullptr;
    char buffer[4096];
    std::size_t n;
    while (out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
    if (out) std::fclose(out);
    if (in) std::fclose(in);
}

void report() {
    const char* smaps = std::getenv("FIRST_FRAME_PROBE_SMAPS");
    if (smaps && *smaps) copySmaps(smaps);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loaded).count();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const double cpuMs = static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6;
    struct mallinfo2 m = mallinfo2();
    std::fprintf(stderr,
                 "first-frame-probe: frames=%d ms=%.1f cpu_ms=%.1f peak_rss_kb=%ld rss_kb=%ld heap_kb=%zu threads=%ld\n",
                 frames, ms, cpuMs, statusKb("VmHWM"), statusKb("VmRSS"), (m.uordblks + m.hblkhd) / 1024,
                 statusKb("Threads"));
    std::fflush(stderr);
    _exit(0);
}

// An SDL function; a back end module opened with local symbols hides SDL from RTLD_NEXT, so its
// library is asked then.
template <class F>
F* sdl(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f)
        if (void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD)) f = dlsym(lib, name);
    return reinterpret_cast<F*>(f);
}

// The frame about to be presented, as a BMP file at path (to see what the measured frame shows).
void saveFrame(SDL_Renderer* renderer, const char* path) {
    int w = 0, h = 0;
    sdl<int(SDL_Renderer*, int*, int*)>("SDL_GetRendererOutputSize")(renderer, &w, &h);
    SDL_Surface* s = sdl<SDL_Surface*(Uint32, int, int, int, Uint32)>("SDL_CreateRGBSurfaceWithFormat")(
        0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    sdl<int(SDL_Renderer*, const SDL_Rect*, Uint32, void*, int)>("SDL_RenderReadPixels")(
        renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_RWops* out = sdl<SDL_RWops*(const char*, const char*)>("SDL_RWFromFile")(path, "wb");
    if (out) sdl<int(SDL_Surface*, SDL_RWops*, int)>("SDL_SaveBMP_RW")(s, out, 1);
    sdl<void(SDL_Surface*)>("SDL_FreeSurface")(s);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto* real = sdl<void(SDL_Renderer*)>("SDL_RenderPresent");
    const char* want = std::getenv("FIRST_FRAME_PROBE_FRAMES");
    bool last = ++frames >= (want ? std::max(1, std::atoi(want)) : 1);
    const char* picture = std::getenv("FIRST_FRAME_PROBE_BMP");
    if (last && picture && *picture) saveFrame(renderer, picture);
    real(renderer);
    if (last) report();
}
