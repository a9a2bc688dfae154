// Rendering a 960×540 frame in software: (a) the frame filled with the background colour only,
// (b) a scene of one full-screen bitmap, 300 alpha-blended 32×32 bitmaps, a tile batch of 1,000
// tiles and a few vector shapes. The goal is (b) within 10× of (a) on one core. Also: a text
// field whose text changes every frame, laid out and drawn again; and rain over a still map at
// 960×540 and 3840×2160 (the town in the rain: the frame resumes from a kept copy of the map, a
// figure walks, a colour is laid over it all and rain cells over that, their picture changing
// every fourth frame), whose ratio of the two sizes is the cost of the larger frame's pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/media/native/NodeStore.h"
#include "platform/media/native/Renderer.h"
#include "platform/media/native/Surface.h"
#include "platform/media/native/TextFieldModel.h"
#include "platform/media/native/TileSheet.h"

namespace {
using media::GraphicsList;
using media::NodeStore;
using Op = GraphicsList::Op;

constexpr int W = 960, H = 540;

GraphicsList::Command cmd(Op op, std::initializer_list<double> v = {}) {
    GraphicsList::Command c;
    c.op = op;
    int i = 0;
    for (double x : v) c.v[i++] = x;
    return c;
}

void bitmapRect(NodeStore& store, int node, const runtime::Ref<media::Surface>& s) {
    auto fill = cmd(Op::BeginBitmapFill);
    fill.surface = s;
    GraphicsList& g = store.at(node).graphics;
    g.add(std::move(fill));
    g.add(cmd(Op::Rect, {0, 0, static_cast<double>(s->width()), static_cast<double>(s->height())}));
    g.add(cmd(Op::EndFill));
    store.at(node).contentBounds = g.bounds();
}

// A picture with some structure, straight alpha as given.
runtime::Ref<media::Surface> picture(int w, int h, uint32_t alpha, uint32_t seed) {
    auto s = runtime::make<media::Surface>(w, h, alpha != 255, 0);
    uint32_t state = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            s->at(x, y) = (alpha << 24) | (state >> 8 & 0xFFFFFF);
        }
    s->touch();
    return s;
}

struct Scene {
    NodeStore& store = NodeStore::get();
    int stage = store.create(NodeStore::Kind::Stage);
    std::vector<uint32_t> frame = std::vector<uint32_t>(static_cast<std::size_t>(W) * H);
    media::Renderer renderer;

    explicit Scene(bool full) {
        store.at(stage).background = 0x01102030;
        if (!full) return;
        int back = store.create(NodeStore::Kind::Object);
        store.addChild(stage, back);
        bitmapRect(store, back, picture(W, H, 255, 1));

        auto sprite = picture(32, 32, 200, 2);
        uint32_t state = 7;
        for (int i = 0; i < 300; ++i) {
            int n = store.create(NodeStore::Kind::Object);
            store.addChild(stage, n);
            bitmapRect(store, n, sprite);
            state = state * 1664525u + 1013904223u;
            store.at(n).x = static_cast<double>(state % (W - 32));
            state = state * 1664525u + 1013904223u;
            store.at(n).y = static_cast<double>(state % (H - 32));
            store.at(n).color.alphaMultiplier = 0.5;
        }

        // 1,000 16×16 tiles as a camera sends them: x, y, id, a, b, c, d, alpha.
        auto sheet = runtime::make<media::TileSheet>(picture(128, 128, 255, 3));
        for (int ty = 0; ty < 8; ++ty)
            for (int tx = 0; tx < 8; ++tx) sheet->addTile({tx * 16.0, ty * 16.0, 16, 16}, 0, 0);
        auto tiles = cmd(Op::Tiles);
        tiles.sheet = sheet;
        tiles.flags = media::TileSheet::TILE_TRANS_2x2 | media::TileSheet::TILE_ALPHA;
        for (int i = 0; i < 1000; ++i) {
            double x = (i % 50) * 19.0, y = (i / 50) * 26.0;
            tiles.data.insert(tiles.data.end(), {x, y, static_cast<double>(i % 64), 1, 0, 0, 1, 1});
        }
        int batch = store.create(NodeStore::Kind::Object);
        store.addChild(stage, batch);
        store.at(batch).graphics.add(std::move(tiles));

        int shapes = store.create(NodeStore::Kind::Object);
        store.addChild(stage, shapes);
        GraphicsList& g = store.at(shapes).graphics;
        g.add(cmd(Op::BeginFill, {0xFF8000, 0.8}));
        g.add(cmd(Op::Ellipse, {100, 100, 200, 120}));
        g.add(cmd(Op::BeginFill, {0x3366FF, 1}));
        g.add(cmd(Op::RoundRect, {600, 300, 240, 140, 30, 30}));
        auto line = cmd(Op::LineStyle, {3, 0xFFFFFF, 1, 3});
        line.flags = 1;
        line.ints = {0, 0, 0, 0};
        g.add(std::move(line));
        g.add(cmd(Op::MoveTo, {20, 500}));
        g.add(cmd(Op::LineTo, {940, 40}));
        g.add(cmd(Op::EndFill));
    }
    void render() { renderer.renderFrame(store, stage, frame.data(), W, H, W); }
};

// A rain cell's picture: thin streaks, mostly clear, a stretch at a time.
runtime::Ref<media::Surface> rainPicture(int phase) {
    auto s = runtime::make<media::Surface>(64, 64, true, 0);
    for (int k = 0; k < 12; ++k) {
        const int x = (k * 23 + phase * 5) % 64, y0 = (k * 37 + phase * 8) % 64;
        for (int y = y0; y < y0 + 10; ++y) s->at(x, y % 64) = 0x80B0C8E0u;
    }
    s->touch();
    return s;
}

struct RainScene {
    NodeStore& store = NodeStore::get();
    int w, h;
    int stage = store.create(NodeStore::Kind::Stage);
    int walker = -1;
    std::vector<int> cells, splashNodes;
    runtime::Ref<media::Surface> splash;
    uint32_t seed = 12345;
    std::vector<runtime::Ref<media::Surface>> rain;
    std::vector<uint32_t> frame;
    media::Renderer renderer;
    int frameCount = 0;

    RainScene(int width, int height) : w(width), h(height), frame(static_cast<std::size_t>(width) * height) {
        store.at(stage).background = 0x01000000;
        // The map: a still picture and a half-clear layer over it, two frames' area before the
        // point kept.
        for (uint32_t alpha : {255u, 128u}) {
            int layer = store.create(NodeStore::Kind::Object);
            store.addChild(stage, layer);
            bitmapRect(store, layer, picture(w, h, alpha, alpha));
        }
        walker = store.create(NodeStore::Kind::Object);
        store.addChild(stage, walker);
        bitmapRect(store, walker, picture(32, 48, 255, 9));
        // Splashes on the map, ten to a 960×540 frame's area, an eighth of them placed anew each
        // frame.
        splash = picture(16, 12, 200, 5);
        const int splashes = static_cast<int>(int64_t{w} * h * 10 / (960 * 540));
        for (int i = 0; i < splashes; ++i) {
            int s = store.create(NodeStore::Kind::Object);
            store.addChild(stage, s);
            bitmapRect(store, s, splash);
            store.at(s).scaleX = store.at(s).scaleY = 2;
            splashNodes.push_back(s);
            place(s);
        }
        int tint = store.create(NodeStore::Kind::Object);
        store.addChild(stage, tint);
        bitmapRect(store, tint, runtime::make<media::Surface>(2, 2, true, 0x66222F4E));
        store.at(tint).scaleX = w / 2.0;
        store.at(tint).scaleY = h / 2.0;
        for (int phase = 0; phase < 8; ++phase) rain.push_back(rainPicture(phase));
        // Column by column, as the game adds them.
        for (int x = 0; x < w; x += 128)
            for (int y = 0; y < h; y += 128) {
                int cell = store.create(NodeStore::Kind::Object);
                store.addChild(stage, cell);
                bitmapRect(store, cell, rain[0]);
                store.at(cell).x = x;
                store.at(cell).y = y;
                store.at(cell).scaleX = store.at(cell).scaleY = 2;
                cells.push_back(cell);
            }
    }
    void place(int node) {
        auto next = [&](int n) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
        };
        store.at(node).x = next(w - 32);
        store.at(node).y = next(h - 24);
        store.changed(node);
    }
    ~RainScene() {
        for (int child : std::vector<int>(store.at(stage).children)) store.release(child);
        store.release(stage);
    }
    void render() {
        ++frameCount;
        NodeStore::Node& walking = store.at(walker);
        walking.x = (frameCount * 3) % (w - 32);
        walking.y = h / 2.0;
        store.changed(walker);
        for (std::size_t i = static_cast<std::size_t>(frameCount) % 8; i < splashNodes.size(); i += 8) place(splashNodes[i]);
        if (frameCount % 4 == 0)
            for (int cell : cells) {
                NodeStore::Node& n = store.at(cell);
                n.graphics.clear();
                bitmapRect(store, cell, rain[static_cast<std::size_t>(frameCount / 4 % 8)]);
                store.changed(cell);
            }
        renderer.renderFrame(store, stage, frame.data(), w, h, w);
    }
};

void BM_RainOverAMap(benchmark::State& state) {
    RainScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        scene.render();
        benchmark::DoNotOptimize(scene.frame.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["resumed"] = static_cast<double>(scene.renderer.resumedFrames()) / static_cast<double>(scene.frameCount);
}
BENCHMARK(BM_RainOverAMap)->Args({960, 540})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_FillFrame(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) {
        scene.render();
        benchmark::DoNotOptimize(scene.frame.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderScene(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) {
        scene.render();
        benchmark::DoNotOptimize(scene.frame.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMicrosecond);

// About 400 characters wrapped in a 300 × 200 box, changed and drawn each iteration.
void BM_TextChangedEachFrame(benchmark::State& state) {
    auto field = runtime::make<media::TextFieldModel>();
    field->setWidth(300);
    field->setHeight(200);
    field->setWordWrap(true);
    std::string base;
    while (base.size() < 400) base += "The hero finds 120 gold and a rusty sword. ";
    int n = 0;
    for (auto _ : state) {
        field->setText(base + std::to_string(n++));
        benchmark::DoNotOptimize(field->image());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextChangedEachFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
