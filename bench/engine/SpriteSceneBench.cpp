// The engine's sprites over the real back end, side by side in one run: (a) a 960×540 bitmap
// filled with one colour, (b) one step and one drawn frame of 2,000 animated sprites in a group
// over a tile map covering the camera (update, batches filled by the map and the group, handed
// to the tile sheets, and the camera's surface rasterised into a 960×540 bitmap), and (c) the
// same scene drawn by SDL's software renderer into a 960×540 surface (the same pictures, tiles
// and positions, nearest sampling), stepped by a hand-written loop. The goals are (b) within 10×
// of (a) and within 0.7× of (c).
//
// The cases run in rounds, one pass of each per round, and the ratios are printed from the
// medians of their CPU times (GLV_BENCH_ROUNDS rounds, 5 by default). Before timing, one frame
// of the engine (tiles at their own size) and of SDL's renderer are compared pixel by pixel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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
    scene::Scene s(SPRITES);
    for (auto _ : state) {
        s.update(1.0 / 60);
        s.draw();
        benchmark::DoNotOptimize(s.frame->getPixel32(0, 0));
    }
}
BENCHMARK(BM_SpriteScene)->Unit(benchmark::kMicrosecond);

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

// The scene's map, sprites and pictures over SDL's software renderer on a 960×540 surface, with
// the sprites in plain records stepped the way a hand-written game would.
struct SdlScene {
    struct Sprite {
        double x, y, vx, vy;
        double frameTime, frameDelay;
        int frame;
    };
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* tiles = nullptr;
    SDL_Texture* strip = nullptr;
    std::vector<int> cells;  // sheet tile of each map cell, row by row
    int columns = 61, rows = 35;
    std::vector<Sprite> sprites;
    uint32_t background = 0xFF000000;

    // Takes the sprites' places, velocities and frames from the engine's scene.
    explicit SdlScene(scene::Scene& from) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, scene::WIDTH, scene::HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        tiles = textureOf(renderer, *scene::tilePicture(), SDL_BLENDMODE_NONE);
        strip = textureOf(renderer, *scene::spriteStrip(), SDL_BLENDMODE_BLEND);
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
    ~SdlScene() {
        SDL_DestroyTexture(tiles);
        SDL_DestroyTexture(strip);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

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

    uint32_t pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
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

// One frame of the engine (tiles at their own size) against SDL's renderer with the sprites
// where the engine has them after a few steps: the pixels that differ, printed.
int compareFrames() {
    scene::Scene s(SPRITES);
    s.map->tileScaleHack = 1;
    for (int i = 0; i < 7; ++i) s.update(1.0 / 60);
    s.draw();
    SdlScene peer(s);
    peer.draw();
    int differing = 0;
    for (int y = 0; y < scene::HEIGHT; ++y)
        for (int x = 0; x < scene::WIDTH; ++x) {
            uint32_t a = static_cast<uint32_t>(s.frame->getPixel32(x, y)), b = peer.pixel(x, y) | 0xFF000000;
            if (a != b && differing++ < 5) std::printf("  (%d, %d): engine %08X, SDL %08X\n", x, y, a, b);
        }
    std::printf("Frame comparison, engine (tiles at their own size) against SDL's renderer: %d of %d pixels differ\n",
                differing, scene::WIDTH * scene::HEIGHT);
    return differing;
}

// Collects every case's CPU time per iteration, round by round.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()].push_back(r.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }
    double median(const std::string& name) const {
        auto it = times.find(name);
        if (it == times.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    compareFrames();
    const char* env = std::getenv("GLV_BENCH_ROUNDS");
    int rounds = env ? std::max(1, std::atoi(env)) : 5;
    Collector collector;
    for (int i = 0; i < rounds; ++i) benchmark::RunSpecifiedBenchmarks(&collector);
    double fill = collector.median("BM_FillFrame"), sdl = collector.median("BM_SdlRendererScene");
    std::printf("\nMedians of %d rounds (CPU µs per frame) and ratios:\n", rounds);
    std::printf("  %-32s %9.1f\n", "BM_FillFrame", fill);
    std::printf("  %-32s %9.1f  %5.1f× fill\n", "BM_SdlRendererScene", sdl, fill > 0 ? sdl / fill : 0);
    for (const char* name : {"BM_SpriteScene", "BM_SpriteSceneWholePixelTiles", "BM_SpriteSceneBatchesOnly"}) {
        double t = collector.median(name);
        if (t <= 0) continue;
        std::printf("  %-32s %9.1f  %5.1f× fill  %5.2f× SDL's renderer\n", name, t, fill > 0 ? t / fill : 0,
                    sdl > 0 ? t / sdl : 0);
    }
    benchmark::Shutdown();
    return 0;
}
