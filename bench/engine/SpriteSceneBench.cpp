// The engine's sprites over the real back end, side by side in one run: (a) a 960×540 bitmap
// filled with one colour, (b) one step and one drawn frame of 2,000 animated sprites in a group
// over a tile map covering the camera (update, batches filled by the map and the group, handed
// to the tile sheets, and the camera's surface rasterised into a 960×540 bitmap), (c) the same
// scene drawn by SDL's software renderer into a 960×540 surface (the same pictures, tiles and
// positions, nearest sampling), and (d) the same scene drawn by SDL_BlitSurface, SDL's fastest
// software path, the sprites' surface run-length encoded (for soft-edged sprites also without,
// which SDL blends faster); (c) and (d) are stepped by a
// hand-written loop. (b) and (d) run again with soft-edged sprites (translucent outer rings), which
// the rasteriser cannot copy as hard-edged ones. The goals are (b) within 10× of (a) and within
// 0.7× of (c) and of (d), hard- or soft-edged.
//
// The cases run in rounds, one pass of each per round, and the ratios are printed from the
// medians of their CPU times (GLV_BENCH_ROUNDS rounds, 5 by default). Before timing, one frame
// of the engine (tiles at their own size) is compared pixel by pixel with SDL's renderer and with
// SDL's blits, hard- and soft-edged. GLV_BENCH_DIGEST=<frames> prints a digest of that many
// consecutive frames of each of the engine's cases first, to compare builds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/support/MedianCollector.h"
#include "tests/support/SpriteScene.h"

namespace {

constexpr int SPRITES = 2000;

void BM_FillFrame(benchmark::State& state) {
    auto frame = runtime::make<framework::BitmapData>(scene::WIDTH, scene::HEIGHT, false, static_cast<int>(0xFF000000));
    auto rect = runtime::make<framework::Rectangle>(0, 0, scene::WIDTH, scene::HEIGHT);
    int colour = 0;
    for (auto _ : state) {
        frame->fillRect(rect, static_cast<int>(0xFF000000) | (colour++ & 0xFF));
        benchmark::DoNotOptimize(frame->getPixel32(0, 0));
    }
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMicrosecond);

void BM_SpriteScene(benchmark::State& state) {
    scene::Scene s(SPRITES, state.range(0) != 0);
    for (auto _ : state) {
        s.update(1.0 / 60);
        s.draw();
        benchmark::DoNotOptimize(s.frame->getPixel32(0, 0));
    }
}
// Hard-edged sprites (0) and soft-edged ones (1).
BENCHMARK(BM_SpriteScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The scene with the map's tiles drawn at their own size (no 1 % enlargement), so that every tile
// lies on whole pixels.
void BM_SpriteSceneWholePixelTiles(benchmark::State& state) {
    scene::Scene s(SPRITES);
    s.map->tileScaleHack = 1;
    for (auto _ : state) {
        s.update(1.0 / 60);
        s.draw();
        benchmark::DoNotOptimize(s.frame->getPixel32(0, 0));
    }
}
BENCHMARK(BM_SpriteSceneWholePixelTiles)->Unit(benchmark::kMicrosecond);

// The same frame without rasterising: the engine's own share (update and batch filling).
void BM_SpriteSceneBatchesOnly(benchmark::State& state) {
    scene::Scene s(SPRITES);
    for (auto _ : state) {
        s.update(1.0 / 60);
        s.camera->clearDrawStack();
        s.map->draw();
        s.group->draw();
        benchmark::DoNotOptimize(s.camera->_currentStackItem->position);
    }
}
BENCHMARK(BM_SpriteSceneBatchesOnly)->Unit(benchmark::kMicrosecond);

// --- the peer: SDL's software renderer ---------------------------------------------------------

// An SDL texture (non-premultiplied ARGB) holding a bitmap's pixels.
SDL_Texture* textureOf(SDL_Renderer* renderer, framework::BitmapData& bitmap, SDL_BlendMode blend) {
    int w = bitmap.get_width(), h = bitmap.get_height();
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y * w + x)] = static_cast<uint32_t>(bitmap.getPixel32(x, y));
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, blend);
    return t;
}

// A surface (non-premultiplied ARGB) holding a bitmap's pixels.
SDL_Surface* surfaceOf(framework::BitmapData& bitmap) {
    int w = bitmap.get_width(), h = bitmap.get_height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = static_cast<uint32_t>(bitmap.getPixel32(x, y));
    return s;
}

// The scene's map and sprites for SDL on a 960×540 surface, with the sprites in plain records
// stepped the way a hand-written game would.
struct PeerScene {
    struct Sprite {
        double x, y, vx, vy;
        double frameTime, frameDelay;
        int frame;
    };
    SDL_Surface* surface = nullptr;
    std::vector<int> cells;  // sheet tile of each map cell, row by row
    int columns = 61, rows = 35;
    std::vector<Sprite> sprites;
    uint32_t background = 0xFF000000;

    // Takes the sprites' places, velocities and frames from the engine's scene.
    explicit PeerScene(scene::Scene& from) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, scene::WIDTH, scene::HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        background = static_cast<uint32_t>(from.camera->bgColor);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) cells.push_back(from.map->getTile(c, r) - 1);
        for (const auto& member : from.group->group->members) {
            auto* s = static_cast<engine::EngSprite*>(member.get());
            auto* anim = s->animation->get_curAnim().get();
            sprites.push_back({s->x, s->y, s->velocity->x, s->velocity->y, 0, 1.0 / anim->frameRate,
                               s->animation->frameIndex});
        }
    }
    PeerScene(const PeerScene&) = delete;
    PeerScene& operator=(const PeerScene&) = delete;
    ~PeerScene() { SDL_FreeSurface(surface); }

    void update(double elapsed) {
        for (Sprite& s : sprites) {
            s.x += s.vx * elapsed;
            s.y += s.vy * elapsed;
            s.frameTime += elapsed;
            if (s.frameTime >= s.frameDelay) {
                s.frameTime -= s.frameDelay;
                s.frame = (s.frame + 1) & 3;
            }
            if ((s.x < 0 && s.vx < 0) || (s.x > scene::WIDTH - 16 && s.vx > 0)) s.vx = -s.vx;
            if ((s.y < 0 && s.vy < 0) || (s.y > scene::HEIGHT - 16 && s.vy > 0)) s.vy = -s.vy;
        }
    }

    uint32_t pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
};

// The peer scene over SDL's software renderer.
struct SdlScene : PeerScene {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* tiles = nullptr;
    SDL_Texture* strip = nullptr;

    explicit SdlScene(scene::Scene& from) : PeerScene(from) {
        renderer = SDL_CreateSoftwareRenderer(surface);
        tiles = textureOf(renderer, *scene::tilePicture(), SDL_BLENDMODE_NONE);
        strip = textureOf(renderer, *from.strip, SDL_BLENDMODE_BLEND);
    }
    ~SdlScene() {
        SDL_DestroyTexture(tiles);
        SDL_DestroyTexture(strip);
        SDL_DestroyRenderer(renderer);
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer, (background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF,
                               background >> 24);
        SDL_RenderClear(renderer);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                int t = cells[static_cast<std::size_t>(r * columns + c)];
                if (t < 0) continue;
                SDL_Rect src{t * 16, 0, 16, 16}, dst{c * 16, r * 16, 16, 16};
                SDL_RenderCopy(renderer, tiles, &src, &dst);
            }
        for (const Sprite& s : sprites) {
            SDL_Rect src{s.frame * 16, 0, 16, 16};
            SDL_Rect dst{static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)), 16, 16};
            SDL_RenderCopy(renderer, strip, &src, &dst);
        }
        SDL_RenderPresent(renderer);
    }
};

// The peer scene as SDL_BlitSurface calls: the tiles copied, the sprites blended from a
// run-length encoded surface (or, to compare, a plain one).
struct BlitScene : PeerScene {
    SDL_Surface* tiles = nullptr;
    SDL_Surface* strip = nullptr;

    explicit BlitScene(scene::Scene& from, bool runLengths = true) : PeerScene(from) {
        tiles = surfaceOf(*scene::tilePicture());
        SDL_SetSurfaceBlendMode(tiles, SDL_BLENDMODE_NONE);
        strip = surfaceOf(*from.strip);
        SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(strip, runLengths ? 1 : 0);
    }
    ~BlitScene() {
        SDL_FreeSurface(tiles);
        SDL_FreeSurface(strip);
    }

    void draw() {
        SDL_FillRect(surface, nullptr, background);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                int t = cells[static_cast<std::size_t>(r * columns + c)];
                if (t < 0) continue;
                SDL_Rect src{t * 16, 0, 16, 16}, dst{c * 16, r * 16, 16, 16};
                SDL_BlitSurface(tiles, &src, surface, &dst);
            }
        for (const Sprite& s : sprites) {
            SDL_Rect src{s.frame * 16, 0, 16, 16};
            SDL_Rect dst{static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)), 16, 16};
            SDL_BlitSurface(strip, &src, surface, &dst);
        }
    }
};

void BM_SdlRendererScene(benchmark::State& state) {
    scene::Scene s(SPRITES);
    SdlScene peer(s);
    for (auto _ : state) {
        peer.update(1.0 / 60);
        peer.draw();
        benchmark::DoNotOptimize(peer.pixel(0, 0));
    }
}
BENCHMARK(BM_SdlRendererScene)->Unit(benchmark::kMicrosecond);

void BM_SdlBlitScene(benchmark::State& state) {
    scene::Scene s(SPRITES, state.range(0) != 0);
    BlitScene peer(s, state.range(0) != 2);
    for (auto _ : state) {
        peer.update(1.0 / 60);
        peer.draw();
        benchmark::DoNotOptimize(peer.pixel(0, 0));
    }
}
// Hard-edged sprites (0) and soft-edged ones (1), run-length encoded; soft-edged ones without (2),
// which SDL blends faster.
BENCHMARK(BM_SdlBlitScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One frame of the engine (tiles at their own size) against a peer with the sprites where the
// engine has them after a few steps: the pixels that differ and the largest difference of a
// channel, printed.
template <class Peer>
void compareFrame(const char* peerName, bool softEdges) {
    scene::Scene s(SPRITES, softEdges);
    s.map->tileScaleHack = 1;
    for (int i = 0; i < 7; ++i) s.update(1.0 / 60);
    s.draw();
    Peer peer(s);
    peer.draw();
    int differing = 0, most = 0;
    for (int y = 0; y < scene::HEIGHT; ++y)
        for (int x = 0; x < scene::WIDTH; ++x) {
            uint32_t a = static_cast<uint32_t>(s.frame->getPixel32(x, y)), b = peer.pixel(x, y) | 0xFF000000;
            if (a == b) continue;
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            if (differing++ < 3) std::printf("  (%d, %d): engine %08X, SDL %08X\n", x, y, a, b);
        }
    std::printf("Frame comparison, engine (tiles at their own size, %s sprites) against %s: %d of %d pixels differ "
                "(by at most %d in a channel)\n",
                softEdges ? "soft-edged" : "hard-edged", peerName, differing, scene::WIDTH * scene::HEIGHT, most);
}

// A digest of frames consecutive frames of the engine's scene (tileScale: the map's enlargement;
// scrolled: the camera moving between pixels every frame), printed.
void digestFrames(const char* name, int frames, bool softEdges, double tileScale, bool scrolled) {
    scene::Scene s(SPRITES, softEdges);
    s.map->tileScaleHack = tileScale;
    uint64_t d = 0xcbf29ce484222325ull;
    for (int f = 0; f < frames; ++f) {
        if (scrolled) s.camera->scroll->set(f * 0.7, f * 0.3);
        s.update(1.0 / 60);
        s.draw();
        for (int y = 0; y < scene::HEIGHT; ++y)
            for (int x = 0; x < scene::WIDTH; ++x)
                d = (d ^ static_cast<uint32_t>(s.frame->getPixel32(x, y))) * 0x100000001b3ull;
    }
    std::printf("Digest of %d frames, %s: %016llx\n", frames, name, static_cast<unsigned long long>(d));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (const char* frames = std::getenv("GLV_BENCH_DIGEST"); frames && std::atoi(frames) > 0) {
        const int n = std::atoi(frames);
        digestFrames("hard-edged", n, false, 1.01, false);
        digestFrames("hard-edged, tiles at their own size", n, false, 1, false);
        digestFrames("hard-edged, the camera scrolling", n, false, 1.01, true);
        digestFrames("hard-edged, tiles enlarged by half, the camera scrolling", n, false, 1.5, true);
        digestFrames("soft-edged", n, true, 1.01, false);
        digestFrames("soft-edged, the camera scrolling", n, true, 1.01, true);
    }
    compareFrame<SdlScene>("SDL's renderer", false);
    compareFrame<BlitScene>("SDL's blits", false);
    compareFrame<BlitScene>("SDL's blits", true);
    const char* env = std::getenv("GLV_BENCH_ROUNDS");
    int rounds = env ? std::max(1, std::atoi(env)) : 5;
    MedianCollector collector;
    for (int i = 0; i < rounds; ++i) benchmark::RunSpecifiedBenchmarks(&collector);
    double fill = collector.median("BM_FillFrame"), sdl = collector.median("BM_SdlRendererScene");
    double blit = collector.median("BM_SdlBlitScene/0"), softBlit = collector.median("BM_SdlBlitScene/1");
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    std::printf("\nMedians of %d rounds (CPU µs per frame) and ratios:\n", rounds);
    std::printf("  %-32s %9.1f\n", "BM_FillFrame", fill);
    std::printf("  %-32s %9.1f  %5.1f× fill\n", "BM_SdlRendererScene", sdl, ratio(sdl, fill));
    std::printf("  %-32s %9.1f  %5.1f× fill  %5.2f× SDL's renderer\n", "BM_SdlBlitScene/0", blit, ratio(blit, fill),
                ratio(blit, sdl));
    std::printf("  %-32s %9.1f  %5.1f× fill\n", "BM_SdlBlitScene/1", softBlit, ratio(softBlit, fill));
    const double plainBlit = collector.median("BM_SdlBlitScene/2");
    std::printf("  %-32s %9.1f  %5.1f× fill\n", "BM_SdlBlitScene/2", plainBlit, ratio(plainBlit, fill));
    for (const char* name : {"BM_SpriteScene/0", "BM_SpriteSceneWholePixelTiles", "BM_SpriteSceneBatchesOnly"}) {
        double t = collector.median(name);
        if (t <= 0) continue;
        std::printf("  %-32s %9.1f  %5.1f× fill  %5.2f× SDL's renderer  %5.2f× SDL's blits\n", name, t, ratio(t, fill),
                    ratio(t, sdl), ratio(t, blit));
    }
    const double soft = collector.median("BM_SpriteScene/1");
    std::printf("  %-32s %9.1f  %5.1f× fill  %5.2f× SDL's blits (soft-edged; %.2f× without run lengths)\n",
                "BM_SpriteScene/1", soft, ratio(soft, fill), ratio(soft, softBlit), ratio(soft, plainBlit));
    benchmark::Shutdown();
    return 0;
}
