// A frame that starts from the kept copy of its unchanged first part must be byte for byte the
// frame drawn whole: a scene is changed at every depth, frame after frame, and each frame of
// the renderer that keeps copies is compared with a fresh renderer's.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/media/native/NodeStore.h"
#include "platform/media/native/Renderer.h"
#include "platform/media/native/Surface.h"
#include "platform/media/native/TextFieldModel.h"
#include "platform/media/native/TileSheet.h"
#include "tests/support/HeapBytes.h"

// Named: the test programs are built a few files to a unit.
namespace kept_frame {
using media::GraphicsList;
using media::NodeStore;
using media::Surface;
using Op = GraphicsList::Op;

NodeStore& store() { return NodeStore::get(); }

runtime::Ref<Surface> noise(int w, int h, bool transparent, uint32_t seed) {
    auto s = runtime::make<Surface>(w, h, transparent, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            uint32_t a = transparent ? (seed >> 24) | 0x10 : 0xFF;
            s->at(x, y) = a << 24 | ((seed >> 4) & 0xFFFFFF);
        }
    s->touch();
    return s;
}

// Drawings are added as the drawing primitives add them: the node's bounds follow. A fill
// (a picture, or a colour and alpha) over one rectangle.
void filledRect(int n, GraphicsList::Command fill, double x, double y, double w, double h) {
    GraphicsList& g = store().at(n).graphics;
    store().at(n).contentPending = true;
    g.add(std::move(fill));
    GraphicsList::Command r;
    r.op = Op::Rect;
    r.v[0] = x;
    r.v[1] = y;
    r.v[2] = w;
    r.v[3] = h;
    g.add(std::move(r));
    GraphicsList::Command end;
    end.op = Op::EndFill;
    g.add(std::move(end));
}

// flags as the fill's (4: smoothed).
void bitmapRect(int n, const runtime::Ref<Surface>& picture, double x, double y, double w, double h, int flags = 0) {
    GraphicsList::Command fill;
    fill.op = Op::BeginBitmapFill;
    fill.surface = picture;
    fill.flags = flags;
    filledRect(n, std::move(fill), x, y, w, h);
}

void colourRect(int n, uint32_t rgb, double alpha, double x, double y, double w, double h) {
    GraphicsList::Command fill;
    fill.op = Op::BeginFill;
    fill.v[0] = rgb;
    fill.v[1] = alpha;
    filledRect(n, std::move(fill), x, y, w, h);
}

// A map under a dimming cover and a window: stage > [map > [ground, sprites > [a, b, tiles]],
// cover, window > [panel, item]], and a mask node in the window that masks nothing yet.
struct Scene {
    static constexpr int W = 64, H = 48;
    int stage, map, ground, sprites, a, b, tiles, cover, window, panel, item, maskNode;
    runtime::Ref<Surface> groundPicture = noise(W, H, false, 1);
    runtime::Ref<Surface> spritePicture = noise(12, 10, true, 2);
    runtime::Ref<Surface> panelPicture = noise(40, 30, true, 3);
    runtime::Ref<media::TileSheet> sheet = runtime::make<media::TileSheet>(noise(8, 8, true, 4));
    std::vector<int> all;

    int node(int parent, NodeStore::Kind kind = NodeStore::Kind::Object) {
        int n = store().create(kind);
        if (parent >= 0) store().addChild(parent, n);
        all.push_back(n);
        return n;
    }
    Scene() {
        stage = node(-1, NodeStore::Kind::Stage);
        store().at(stage).background = 0x01204060;
        map = node(stage, NodeStore::Kind::Container);
        ground = node(map);
        bitmapRect(ground, groundPicture, 0, 0, W, H);
        sprites = node(map, NodeStore::Kind::Container);
        a = node(sprites);
        bitmapRect(a, spritePicture, 0, 0, 12, 10);
        store().at(a).x = 5;
        store().at(a).y = 7;
        b = node(sprites);
        bitmapRect(b, spritePicture, 0, 0, 12, 10);
        store().at(b).x = 30.5;
        store().at(b).y = 20;
        store().at(b).scaleX = 2;
        tiles = node(sprites);
        sheet->addTile({0, 0, 4, 4}, 0, 0);
        GraphicsList::Command t;
        t.op = Op::Tiles;
        t.sheet = sheet;
        t.data = {10, 30, 0, 40, 5, 0};
        store().at(tiles).graphics.add(std::move(t));
        store().at(tiles).contentPending = true;
        cover = node(stage);
        colourRect(cover, 0, 0.5, 0, 0, W, H);
        window = node(stage, NodeStore::Kind::Container);
        store().at(window).x = 10;
        store().at(window).y = 8;
        panel = node(window);
        bitmapRect(panel, panelPicture, 0, 0, 40, 30);
        item = node(window);
        colourRect(item, 0xFFCC00, 1, 0, 0, 6, 6);
        maskNode = node(window);
        colourRect(maskNode, 0xFFFFFF, 1, 0, 0, 20, 20);
        store().at(maskNode).visible = false;
    }
    ~Scene() {
        for (int n : all) store().release(n);
    }
};

std::vector<uint32_t> render(media::Renderer& r, int stage, int w, int h) {
    // A stride wider than the frame: the rows beyond it are never read back.
    const int stride = w + 3;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(stride) * h, 0xDEADBEEF);
    r.renderFrame(store(), stage, pixels.data(), w, h, stride);
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y)
        out.insert(out.end(), pixels.begin() + static_cast<std::ptrdiff_t>(y) * stride,
                   pixels.begin() + static_cast<std::ptrdiff_t>(y) * stride + w);
    return out;
}

std::string difference(const std::vector<uint32_t>& kept, const std::vector<uint32_t>& whole, int w) {
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i] != whole[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "at %d,%d: from the copy %08X, whole %08X", static_cast<int>(i % w),
                          static_cast<int>(i / w), kept[i], whole[i]);
            return text;
        }
    return "";
}

// The scene without its cover over a fill of the whole frame, its ground three quarters wide (a
// small map in a large window): less than two frames' area before its sprites.
struct SmallMap {
    Scene s;
    int backdrop = store().create(NodeStore::Kind::Object);
    SmallMap() {
        store().removeChildAt(s.stage, 1);  // the cover
        colourRect(backdrop, 0, 1, 0, 0, Scene::W, Scene::H);
        store().addChild(s.stage, backdrop);
        store().setChildIndex(s.stage, backdrop, 0);
        store().at(s.ground).scaleX = 0.75;
        store().changed(s.ground);
    }
    ~SmallMap() { store().release(backdrop); }
    // Where a frame drawn by the keeping renderer differs from the frame drawn whole.
    std::string frame(media::Renderer& keeping) {
        auto kept = render(keeping, s.stage, Scene::W, Scene::H);
        media::Renderer whole;
        whole.setKeepPrefix(false);
        return difference(kept, render(whole, s.stage, Scene::W, Scene::H), Scene::W);
    }
};
}  // namespace kept_frame

TEST(RenderKeptFrame, FramesFromTheKeptCopyMatchFramesDrawnWhole) {
    kept_frame::Scene s;
    media::Renderer keeping;
    int w = kept_frame::Scene::W, h = kept_frame::Scene::H;
    // Draws one frame both ways; answers whether the keeping renderer started from its copy.
    auto frame = [&](const std::string& what) {
        uint64_t before = keeping.resumedFrames();
        auto kept = kept_frame::render(keeping, s.stage, w, h);
        media::Renderer whole;
        whole.setKeepPrefix(false);
        EXPECT_EQ(kept_frame::difference(kept, kept_frame::render(whole, s.stage, w, h), w), "") << what;
        return keeping.resumedFrames() > before;
    };
    // A scene that stands still is kept from its second steady frame and resumed from the third.
    EXPECT_FALSE(frame("first"));
    EXPECT_FALSE(frame("second"));
    EXPECT_FALSE(frame("third (keeps)"));
    EXPECT_TRUE(frame("fourth"));

    struct Step {
        const char* what;
        std::function<void()> change;
        bool resumes;  // whether the frame of the change still starts from the copy
    };
    auto moved = [](int n, double dx) {
        kept_frame::store().at(n).x += dx;
        kept_frame::store().changed(n);
    };
    const Step steps[] = {
        {"the window's last child moves", [&] { moved(s.maskNode, 1); }, true},
        {"a sprite's drawing made again as it was",
         [&] {
             kept_frame::store().at(s.a).graphics.clear();
             kept_frame::bitmapRect(s.a, s.spritePicture, 0, 0, 12, 10);
         },
         true},
        {"a sprite deep in the map moves", [&] { moved(s.a, 1); }, false},
        {"a sprite's drawing made again with one rectangle wider",
         [&] {
             kept_frame::store().at(s.a).graphics.clear();
             kept_frame::bitmapRect(s.a, s.spritePicture, 0, 0, 13, 10);
         },
         false},
        {"the ground's picture drawn into",
         [&] {
             s.groundPicture->fill({3, 3, 9, 5}, 0xFF00FF00);
         },
         false},
        {"a node drawn into the ground's picture",
         [&] {
             media::Renderer painter;
             painter.drawTree(kept_frame::store(), s.item, *s.groundPicture, media::Matrix2D{1, 0, 0, 1, 20, 9},
                              media::ColorTransform8{}, 0, nullptr);
         },
         false},
        {"the sprites' picture drawn into", [&] { s.spritePicture->setPixel(2, 2, 0x80FF0000); }, false},
        {"a tile added to the sheet the map's tiles read",
         [&] {
             s.sheet->addTile({4, 4, 4, 4}, 0, 0);
             media::GraphicsList& g = kept_frame::store().at(s.tiles).graphics;
             media::GraphicsList::Command t;
             t.op = media::GraphicsList::Op::Tiles;
             t.sheet = s.sheet;
             t.data = {10, 30, 1};
             g.clear();
             g.add(std::move(t));
         },
         false},
        {"a sprite added to the map",
         [&] {
             int n = s.node(s.sprites);
             kept_frame::bitmapRect(n, s.spritePicture, 0, 0, 12, 10);
             kept_frame::store().at(n).y = 30;
             kept_frame::store().changed(n);
         },
         false},
        {"the added sprite removed", [&] { kept_frame::store().removeChildAt(s.sprites, 3); }, false},
        {"the map's sprites reordered", [&] { kept_frame::store().setChildIndex(s.sprites, s.b, 0); }, false},
        {"the sprites swapped back", [&] { kept_frame::store().swapChildren(s.sprites, 0, 1); }, false},
        {"a clip set on the sprites",
         [&] {
             kept_frame::store().at(s.sprites).hasScrollRect = true;
             kept_frame::store().at(s.sprites).scrollRect = {2, 1, 40, 30};
             kept_frame::store().changed(s.sprites);
         },
         false},
        {"the clip narrowed",
         [&] {
             kept_frame::store().at(s.sprites).scrollRect.width = 20;
             kept_frame::store().changed(s.sprites);
         },
         false},
        {"the map faded",
         [&] {
             kept_frame::store().at(s.map).color.alphaMultiplier = 0.75;
             kept_frame::store().changed(s.map);
         },
         false},
        {"a sprite hidden",
         [&] {
             kept_frame::store().at(s.b).visible = false;
             kept_frame::store().changed(s.b);
         },
         false},
        {"a sprite blended by addition",
         [&] {
             kept_frame::store().at(s.a).blendMode = 7;
             kept_frame::store().changed(s.a);
         },
         false},
        {"a sprite masked by a node of the window", [&] { kept_frame::store().setMask(s.a, s.maskNode); }, false},
        {"the mask moves (it lies after every point the map's frame keeps)", [&] { moved(s.maskNode, 3); }, false},
        {"the cover's colour transformed",
         [&] {
             kept_frame::store().at(s.cover).color.redOffset = 60;
             kept_frame::store().changed(s.cover);
         },
         false},
        {"the panel drawn into", [&] { s.panelPicture->fill({0, 0, 10, 10}, 0x40FFFFFF); }, false},
        {"the stage's colour", [&] {
             kept_frame::store().at(s.stage).background = 0x01FF0000;
             kept_frame::store().changed(s.stage);
         },
         false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(frame(step.what), step.resumes) << step.what;
        // Standing still again, the scene is kept anew and resumed.
        for (int i = 0; i < 3; ++i) frame(std::string(step.what) + ", then still");
        EXPECT_TRUE(frame(std::string(step.what) + ", then still")) << step.what;
    }

    // A new size draws the frame whole; the copy of the old size is never used.
    w = 50;
    h = 40;
    EXPECT_FALSE(frame("the stage resized"));
    for (int i = 0; i < 3; ++i) frame("resized, then still");
    EXPECT_TRUE(frame("resized, then still"));
}

TEST(RenderKeptFrame, LessWorkIsKeptOnceTheSceneStandsStill) {
    // A sprite moves every frame over the small map: kept once the part before the sprite has
    // stood for eight frames, and resumed from then on.
    kept_frame::SmallMap map;
    media::Renderer keeping;
    for (int i = 1; i <= 12; ++i) {
        kept_frame::store().at(map.s.a).x += 1;
        kept_frame::store().changed(map.s.a);
        EXPECT_EQ(map.frame(keeping), "") << i;
        // Standing for fewer frames, it is not worth a copy that the next move would throw away.
        if (i == 8) EXPECT_EQ(keeping.keptCopies(), 0u);
    }
    EXPECT_EQ(keeping.keptCopies(), 1u);
    EXPECT_EQ(keeping.resumedFrames(), 3u);
}

TEST(RenderKeptFrame, NothingIsKeptBeforeTwoFramesOfWork) {
    // A frame whose unchanged first part is cheaper than copying the frame keeps nothing.
    kept_frame::Scene s;
    kept_frame::store().removeChildAt(s.stage, 1);  // the cover
    media::Renderer keeping;
    std::vector<uint32_t> frame;
    for (int i = 0; i < 6; ++i) {
        kept_frame::store().at(s.a).x += 1;  // the map changes after its ground: one frame's area before it
        kept_frame::store().changed(s.a);
        frame = kept_frame::render(keeping, s.stage, kept_frame::Scene::W, kept_frame::Scene::H);
    }
    EXPECT_EQ(keeping.keptCopies(), 0u);
    EXPECT_EQ(keeping.resumedFrames(), 0u);
}

TEST(RenderKeptFrame, APointIsKeptThatStoodLongerThanTheLatest) {
    // Over the small map, under a sprite that moves every frame, another stirs every eighth: the
    // point before the stirring one stands on, the one between them never stands eight frames.
    // The first is kept once it has stood eight.
    kept_frame::SmallMap map;
    media::Renderer keeping;
    for (int i = 1; i <= 24; ++i) {
        if (i % 8 == 0) {
            kept_frame::store().at(map.s.a).y += 1;
            kept_frame::store().changed(map.s.a);
        }
        kept_frame::store().at(map.s.b).x += 1;
        kept_frame::store().changed(map.s.b);
        EXPECT_EQ(map.frame(keeping), "") << i;
    }
    EXPECT_EQ(keeping.keptCopies(), 1u);
    EXPECT_GE(keeping.resumedFrames(), 14u);
}

TEST(RenderKeptFrame, TheCopyIsMovedPastAStirringSpriteOnlyForWhatItLeavesOut) {
    // Over the small map a sprite moves every frame and another, before it, stirs every twelfth.
    // The copy is kept before the stirring one; when that has stood a while, the point past it
    // is taken only if it leaves out half a frame more (each move copies the frame, and the next
    // stir throws the copy away): a small sprite is drawn every frame instead, a large one kept.
    struct Case {
        const char* what;
        double scale;      // of the stirring sprite (12 × 10)
        bool movedPastIt;  // copies kept again at every stir
    };
    for (const Case& c : {Case{"a small sprite", 1, false}, Case{"a sprite over the frame", 6, true}}) {
        kept_frame::SmallMap map;
        auto at = [](int n) -> media::NodeStore::Node& { return kept_frame::store().at(n); };
        at(map.s.a).scaleX = at(map.s.a).scaleY = c.scale;
        at(map.s.a).x = at(map.s.a).y = 0;
        kept_frame::store().changed(map.s.a);
        media::Renderer keeping;
        for (int i = 1; i <= 48; ++i) {
            if (i % 12 == 0) {
                at(map.s.a).y += 1;
                kept_frame::store().changed(map.s.a);
            }
            at(map.s.b).x += i % 2 ? 1 : -1;
            kept_frame::store().changed(map.s.b);
            EXPECT_EQ(map.frame(keeping), "") << c.what << ", frame " << i;
        }
        // Kept past it first (nothing else stood), then before it after the first stir.
        if (c.movedPastIt) EXPECT_GE(keeping.keptCopies(), 5u) << c.what;
        else EXPECT_EQ(keeping.keptCopies(), 2u) << c.what;
        EXPECT_GE(keeping.resumedFrames(), 30u) << c.what;
    }
}

TEST(RenderKeptFrame, ACopyLostAgainToAFigureThatStirsNowAndThenIsKeptAgainAtOnce) {
    // Over the small map a sprite moves every frame; another, drawn before the ground (too little
    // before it for a copy), stirs now and then. Once a copy has served eight frames and is lost
    // to the same figure again, the frame that draws the stir keeps it again at once: every other
    // frame resumes. A figure that stirs every few frames gets no copy at each stir.
    struct Case {
        const char* what;
        int period;  // frames between stirs
    };
    for (const Case& c : {Case{"every twentieth frame", 20}, Case{"every fourth frame", 4}}) {
        kept_frame::SmallMap map;
        auto at = [](int n) -> media::NodeStore::Node& { return kept_frame::store().at(n); };
        auto changed = [](int n) { kept_frame::store().changed(n); };
        const int stirring = map.s.node(map.s.map);
        kept_frame::store().setChildIndex(map.s.map, stirring, 0);
        kept_frame::bitmapRect(stirring, map.s.spritePicture, 0, 0, 12, 10);
        media::Renderer keeping;
        int unresumed = 0;
        uint64_t copies = 0;
        for (int i = 1; i <= 100; ++i) {
            if (i % c.period == 0) {
                at(stirring).y += i % (2 * c.period) ? 1 : -1;
                changed(stirring);
            }
            at(map.s.b).x += i % 2 ? 1 : -1;
            changed(map.s.b);
            const uint64_t resumed = keeping.resumedFrames();
            EXPECT_EQ(map.frame(keeping), "") << c.what << ", frame " << i;
            if (i == 40) copies = keeping.keptCopies();
            if (i > 40 && keeping.resumedFrames() == resumed) ++unresumed;
        }
        if (c.period == 20) {
            // The stirs of frames 60, 80 and 100, each drawn whole and keeping the copy again.
            EXPECT_EQ(unresumed, 3) << c.what;
            EXPECT_EQ(keeping.keptCopies() - copies, 3u) << c.what;
        } else {
            EXPECT_LE(keeping.keptCopies(), 2u) << c.what;
        }
    }
}

TEST(RenderKeptFrame, AStirPastWhereTheCopyWasMovedFromResumesThere) {
    // Over the small map a sprite moves every frame and a large one before it, over the whole
    // frame, stirs every twelfth: the copy is moved past the large one, and each stir loses that
    // copy alone. The frame resumes from the copy it was moved from, laid into a buffer that
    // keeps each frame, and shows the frame drawn whole; a change before both draws it whole.
    kept_frame::SmallMap map;
    auto at = [](int n) -> media::NodeStore::Node& { return kept_frame::store().at(n); };
    auto changed = [](int n) { kept_frame::store().changed(n); };
    at(map.s.a).scaleX = at(map.s.a).scaleY = 6;
    at(map.s.a).x = at(map.s.a).y = 0;
    changed(map.s.a);
    media::Renderer keeping;
    keeping.setBufferKept(true);
    int w = kept_frame::Scene::W, h = kept_frame::Scene::H;
    std::vector<uint32_t> buffer(static_cast<std::size_t>(w) * h, 0xDEADBEEF);
    auto frame = [&](const std::string& what) {
        if (buffer.size() != static_cast<std::size_t>(w) * h) buffer.assign(static_cast<std::size_t>(w) * h, 0);
        keeping.prepareFrame(kept_frame::store(), map.s.stage, w, h);
        const uint64_t resumed = keeping.resumedFrames();
        keeping.renderFrame(kept_frame::store(), map.s.stage, buffer.data(), w, h, w);
        media::Renderer whole;
        whole.setKeepPrefix(false);
        EXPECT_EQ(kept_frame::difference(buffer, kept_frame::render(whole, map.s.stage, w, h), w), "") << what;
        return keeping.resumedFrames() > resumed;
    };
    // Walks 48 frames; answers how many resumed from a copy.
    auto walk = [&](const std::string& what) {
        int resumed = 0;
        for (int i = 1; i <= 48; ++i) {
            if (i % 12 == 0) {
                at(map.s.a).y += i % 24 ? 1 : -1;
                changed(map.s.a);
            }
            at(map.s.b).x += i % 2 ? 1 : -1;
            changed(map.s.b);
            resumed += frame(what + ", frame " + std::to_string(i));
        }
        return resumed;
    };
    // Once the copies stand (past the large sprite, and before it), every frame resumes: the four
    // stirs from the earlier copy. The same after the ground changes under both (that frame drawn
    // whole) and after a frame of another size.
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"walking", [] {}},
        {"after the ground moved",
         [&] {
             at(map.s.ground).x = 1;
             changed(map.s.ground);
             EXPECT_FALSE(frame("the ground moved"));
         }},
        {"after a resize",
         [&] {
             w -= 2;
             EXPECT_FALSE(frame("resized"));
             w += 2;
             EXPECT_FALSE(frame("resized back"));
         }},
    };
    for (const auto& [what, start] : starts) {
        start();
        walk(what);
        const uint64_t earlier = keeping.earlierFrames();
        EXPECT_EQ(walk(std::string(what) + ", on"), 48) << what;
        EXPECT_EQ(keeping.earlierFrames(), earlier + 4) << what;
    }
}

TEST(RenderKeptFrame, FramesLaidOverTheLastShowTheFrameDrawnWhole) {
    // A buffer that keeps each frame, and a texture that takes only the box the renderer says
    // changed, as the back end hands frames to SDL: whatever moves after the kept point, both
    // hold the frame drawn whole.
    kept_frame::Scene s;
    // A zigzag with a mitre join after the item: its tip reaches well past its path's bounds.
    const int zigzag = s.node(s.window);
    {
        media::GraphicsList& g = kept_frame::store().at(zigzag).graphics;
        media::GraphicsList::Command style;
        style.op = media::GraphicsList::Op::LineStyle;
        style.flags = 1;
        style.v[0] = 2;
        style.v[1] = 0x30F0A0;
        style.v[2] = 1;
        style.v[3] = 10;
        style.ints = {0, 0, 0, 1};
        g.add(std::move(style));
        const double points[][2] = {{0, 0}, {6, 1}, {0, 2}};
        for (int i = 0; i < 3; ++i) {
            media::GraphicsList::Command c;
            c.op = i == 0 ? media::GraphicsList::Op::MoveTo : media::GraphicsList::Op::LineTo;
            c.v[0] = points[i][0];
            c.v[1] = points[i][1];
            g.add(std::move(c));
        }
        kept_frame::store().at(zigzag).contentPending = true;
        kept_frame::store().at(zigzag).x = 22;
        kept_frame::store().at(zigzag).y = 22;
        kept_frame::store().at(zigzag).visible = false;
    }
    media::Renderer keeping;
    keeping.setBufferKept(true);
    int w = kept_frame::Scene::W, h = kept_frame::Scene::H;
    std::vector<uint32_t> buffer, texture;
    // Draws one frame; answers whether it was laid over the last one. A frame that needs no kept
    // buffer is drawn whole elsewhere, as the back end draws it in the texture, and the buffer
    // goes stale.
    auto frame = [&](const std::string& what) {
        const bool fresh = buffer.size() != static_cast<std::size_t>(w) * h;
        if (fresh) {
            buffer.assign(static_cast<std::size_t>(w) * h, 0xDEADBEEF);
            texture = buffer;
            keeping.setBufferKept(true);
        }
        const uint64_t before = keeping.laidFrames();
        media::Renderer whole;
        whole.setKeepPrefix(false);
        const auto drawnWhole = kept_frame::render(whole, s.stage, w, h);
        if (!keeping.prepareFrame(kept_frame::store(), s.stage, w, h)) {
            texture.assign(texture.size(), 0xDEADBEEF);
            keeping.renderFrame(kept_frame::store(), s.stage, texture.data(), w, h, w);
            EXPECT_EQ(kept_frame::difference(texture, drawnWhole, w), "") << what << ": drawn in the texture";
            return keeping.laidFrames() > before;
        }
        keeping.renderFrame(kept_frame::store(), s.stage, buffer.data(), w, h, w);
        media::Renderer::Box box = keeping.changedBox();
        if (fresh) box = {0, 0, w, h};
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                texture[static_cast<std::size_t>(y) * w + x] = buffer[static_cast<std::size_t>(y) * w + x];
        EXPECT_EQ(kept_frame::difference(buffer, drawnWhole, w), "") << what << ": the buffer";
        EXPECT_EQ(kept_frame::difference(texture, drawnWhole, w), "") << what << ": what the texture was given";
        return keeping.laidFrames() > before;
    };
    auto item = [&]() -> media::NodeStore::Node& { return kept_frame::store().at(s.item); };
    auto changed = [&](int n) { kept_frame::store().changed(n); };
    // Moving every frame, the item lies after the kept point: from the fourth frame on, each is
    // laid over the last and hands over little more than the item's old and new places.
    for (int i = 1; i <= 3; ++i) {
        item().x += 2;
        changed(s.item);
        EXPECT_FALSE(frame("moving " + std::to_string(i))) << i;
    }
    item().x += 2;
    changed(s.item);
    EXPECT_TRUE(frame("moving 4"));
    const media::Renderer::Box box = keeping.changedBox();
    EXPECT_LE((box.x1 - box.x0) * (box.y1 - box.y0), 14 * 10) << "the box handed over";

    struct Step {
        const char* what;
        std::function<void()> change;
        bool laid;  // whether the frame of the change is laid over the last
        std::function<void()> undo = [] {};  // after that frame
    };
    const Step steps[] = {
        {"the item moves far away", [&] { item().x = 50, item().y = 36, changed(s.item); }, true},
        {"the item shrinks", [&] { item().scaleX = 0.5, item().scaleY = 0.3, changed(s.item); }, true},
        {"the item stands between pixels", [&] { item().x += 0.37, item().y += 0.5, changed(s.item); }, true},
        {"the item turns", [&] { item().rotation = 30, changed(s.item); }, true},
        {"the item disappears", [&] { item().visible = false, changed(s.item); }, true},
        {"the item shows again elsewhere",
         [&] { item().visible = true, item().x = 3, item().y = 2, item().rotation = 0, changed(s.item); }, true},
        {"the item fades", [&] { item().color.alphaMultiplier = 0.5, changed(s.item); }, true},
        {"the zigzag shows", [&] { kept_frame::store().at(zigzag).visible = true, changed(zigzag); }, true},
        {"the zigzag moves",
         [&] { kept_frame::store().at(zigzag).x -= 9, kept_frame::store().at(zigzag).y += 3, changed(zigzag); }, true},
        {"the zigzag moves back",
         [&] { kept_frame::store().at(zigzag).x += 9, kept_frame::store().at(zigzag).y -= 3, changed(zigzag); }, true},
        // Alpha clears what lies outside the drawing: the frame's box is not known.
        {"the item blended by alpha for a frame", [&] { item().blendMode = 10, changed(s.item); }, false,
         [&] { item().blendMode = 0, changed(s.item); }},
        {"the stage's colour",
         [&] { kept_frame::store().at(s.stage).background = 0x01FF0000, changed(s.stage); }, false},
        // Smaller, but not so small that the item's and the zigzag's box is half of it (laying a
        // frame over the last would not pay).
        {"the frame resized", [&] { w = 62, h = 47; }, false},
        {"the frame resized back", [&] { w = kept_frame::Scene::W, h = kept_frame::Scene::H; }, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(frame(step.what), step.laid) << step.what;
        step.undo();
        // Moving on, every frame is laid over the last again once a copy is kept.
        bool laid = false;
        for (int i = 0; i < 6 && !laid; ++i) {
            item().x += i % 2 ? 1 : -1;
            changed(s.item);
            laid = frame(std::string(step.what) + ", then moving");
        }
        EXPECT_TRUE(laid) << step.what;
        item().x += 1;
        changed(s.item);
        EXPECT_TRUE(frame(std::string(step.what) + ", then moving on")) << step.what;
    }
}

namespace kept_frame {
// Text node n made to show text in white, as the text primitives make a field.
void showText(int n, const std::string& text) {
    auto model = runtime::make<media::TextFieldModel>();
    model->setWidth(90);
    model->setHeight(24);
    model->setTextColor(0xFFFFFF);
    model->setText(text);
    model->update();
    store().at(n).text = model;
    store().at(n).contentBounds = {0, 0, model->width(), model->height()};
    store().changed(n);
}

// A frame too large for the caches, drawn as the town in the rain is: a map of two full layers,
// figures, a tint stretched from a tiny picture, cells of rain over it all and a scrolled window.
// stage > [map > [ground, shade], figures > [f0, f1, f2], tint, cells > [...], window > [panel, item]]
struct LargeScene {
    static constexpr int W = 2048, H = 2048, CELL = 128, CELLS = 8;
    int stage, map, ground, shade, figures, tint, cells, window, panel, item;
    std::vector<int> figure, cell, all;
    runtime::Ref<Surface> groundPicture = noise(128, 128, false, 11);
    runtime::Ref<Surface> shadePicture = noise(64, 64, true, 12);
    runtime::Ref<Surface> figurePicture = noise(24, 20, true, 13);
    runtime::Ref<Surface> rainPicture = noise(64, 64, true, 14);
    runtime::Ref<Surface> otherRainPicture = noise(64, 64, true, 15);
    runtime::Ref<Surface> panelPicture = noise(300, 200, true, 16);
    runtime::Ref<Surface> tintPicture = runtime::make<Surface>(2, 2, true, 0x66222F4E);

    int node(int parent, NodeStore::Kind kind = NodeStore::Kind::Object) {
        int n = store().create(kind);
        if (parent >= 0) store().addChild(parent, n);
        all.push_back(n);
        return n;
    }
    // A picture drawn at a scale, as a sprite enlarges its sheet's frame.
    int scaled(int parent, const runtime::Ref<Surface>& picture, double x, double y, double scale) {
        int n = node(parent);
        bitmapRect(n, picture, 0, 0, picture->width(), picture->height());
        store().at(n).x = x;
        store().at(n).y = y;
        store().at(n).scaleX = store().at(n).scaleY = scale;
        return n;
    }
    LargeScene() {
        stage = node(-1, NodeStore::Kind::Stage);
        store().at(stage).background = 0x01102030;
        map = node(stage, NodeStore::Kind::Container);
        ground = scaled(map, groundPicture, 0, 0, W / 128.0);
        shade = scaled(map, shadePicture, 0, 0, W / 64.0);
        figures = node(stage, NodeStore::Kind::Container);
        for (int i = 0; i < 3; ++i) figure.push_back(scaled(figures, figurePicture, 300 + 500 * i, 400 + 300 * i, 2));
        tint = scaled(stage, tintPicture, 0, 0, W / 2.0);
        cells = node(stage, NodeStore::Kind::Container);
        for (int y = 0; y < CELLS; ++y)
            for (int x = 0; x < CELLS; ++x) cell.push_back(scaled(cells, rainPicture, x * 256.0, y * 256.0 + 64, 2));
        window = node(stage, NodeStore::Kind::Container);
        store().at(window).x = 900;
        store().at(window).y = 700;
        store().at(window).hasScrollRect = true;
        store().at(window).scrollRect = {0, 0, 200, 150};
        panel = node(window);
        bitmapRect(panel, panelPicture, 0, 0, 300, 200);
        item = node(window);
        colourRect(item, 0xFFCC00, 1, 0, 0, 12, 12);
        store().at(item).x = 190;
        store().at(item).y = 40;
    }
    ~LargeScene() {
        for (int n : all) store().release(n);
    }
    // A text field in parent, showing text.
    int caption(int parent, const std::string& text) {
        int n = node(parent, NodeStore::Kind::Text);
        showText(n, text);
        store().at(n).x = 40;
        store().at(n).y = 100;
        store().changed(n);
        return n;
    }
};

// Draws frames of a large scene as the back end does: into the kept buffer when the renderer
// plans so, handing the texture the changed box, else into the texture; both held to the frame
// drawn whole.
struct LargeFrames {
    int stage, w, h;
    media::Renderer keeping, whole;
    std::vector<uint32_t> buffer, texture, drawnWhole;
    bool fresh = true;
    LargeFrames(int stage, int w, int h)
        : stage(stage), w(w), h(h), buffer(static_cast<std::size_t>(w) * h, 0xDEADBEEF), texture(buffer),
          drawnWhole(buffer.size()) {
        keeping.setBufferKept(true);
        whole.setKeepPrefix(false);
    }
    // Whether the frame was drawn again only where it changed.
    bool frame(const std::string& what) {
        const uint64_t before = keeping.patchedFrames();
        whole.renderFrame(store(), stage, drawnWhole.data(), w, h, w);
        if (!keeping.prepareFrame(store(), stage, w, h)) {
            keeping.renderFrame(store(), stage, texture.data(), w, h, w);
            EXPECT_EQ(difference(texture, drawnWhole, w), "") << what << ": drawn in the texture";
            fresh = true;
            return false;
        }
        keeping.renderFrame(store(), stage, buffer.data(), w, h, w);
        media::Renderer::Box box = keeping.changedBox();
        if (fresh) box = {0, 0, w, h};
        fresh = false;
        for (int y = box.y0; y < box.y1; ++y)
            std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(y) * w + box.x0, box.x1 - box.x0,
                        texture.begin() + static_cast<std::ptrdiff_t>(y) * w + box.x0);
        EXPECT_EQ(difference(buffer, drawnWhole, w), "") << what << ": the buffer";
        EXPECT_EQ(difference(texture, drawnWhole, w), "") << what << ": what the texture was given";
        return keeping.patchedFrames() > before;
    }
};
}  // namespace kept_frame

TEST(RenderKeptFrame, LargeFramesDrawAgainOnlyWhatChanged) {
    // Over four million pixels, a frame laid over the last with few changes is drawn again only
    // within the boxes where its drawing differs from the last frame's; the buffer and the
    // texture it hands those boxes to hold the frame drawn whole, whatever changes.
    kept_frame::LargeScene s;
    kept_frame::LargeFrames frames(s.stage, kept_frame::LargeScene::W, kept_frame::LargeScene::H);
    auto frame = [&](const std::string& what) { return frames.frame(what); };
    media::Renderer& keeping = frames.keeping;
    auto at = [](int n) -> media::NodeStore::Node& { return kept_frame::store().at(n); };
    auto changed = [](int n) { kept_frame::store().changed(n); };
    auto walk = [&] {
        at(s.figure[0]).x += 3;
        changed(s.figure[0]);
    };
    // The copy is kept after the map once it has stood two frames; then frames resume from it.
    for (int i = 0; i < 4; ++i) {
        walk();
        frame("walking " + std::to_string(i));
    }
    walk();
    EXPECT_TRUE(frame("walking on"));
    media::Renderer::Box box = keeping.changedBox();
    EXPECT_LE(static_cast<int64_t>(box.x1 - box.x0) * (box.y1 - box.y0), 256 * 128) << "the box handed over";

    int caption = -1;
    const auto grown = runtime::make<media::TileSheet>(kept_frame::noise(32, 32, true, 17));
    grown->addTile({16, 16, 16, 16}, 0, 0);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool patched;  // whether the frame of the change is drawn again only where it changed
    };
    const Step steps[] = {
        {"nothing changes", [] {}, true},
        {"a figure fades", [&] { at(s.figure[1]).color.alphaMultiplier = 0.4, changed(s.figure[1]); }, true},
        {"a figure stands between pixels", [&] { at(s.figure[2]).x += 0.37, at(s.figure[2]).y += 0.5, changed(s.figure[2]); }, true},
        {"the window moves", [&] { at(s.window).x += 40, at(s.window).y -= 7, changed(s.window); }, true},
        {"the window fades", [&] { at(s.window).color.alphaMultiplier = 0.7, changed(s.window); }, true},
        {"a figure hides", [&] { at(s.figure[1]).visible = false, changed(s.figure[1]); }, true},
        {"a figure shows again", [&] { at(s.figure[1]).visible = true, changed(s.figure[1]); }, true},
        {"a figure joins the window", [&] { s.scaled(s.window, s.figurePicture, 100, 60, 1); }, true},
        {"the window's item moves over the figure", [&] { at(s.item).x = 110, at(s.item).y = 66, changed(s.item); }, true},
        // The same drawings in another order: where they meet, the pixels differ.
        {"the item and the figure change places in the window", [&] { kept_frame::store().swapChildren(s.window, 1, 2); },
         true},
        {"one cell shows another picture",
         [&] {
             at(s.cell[9]).graphics.clear();
             kept_frame::bitmapRect(s.cell[9], s.otherRainPicture, 0, 0, 64, 64);
         },
         true},
        {"the window scrolls", [&] { at(s.window).scrollRect.x = 37, changed(s.window); }, true},
        {"the window's item moves under its edge", [&] { at(s.item).x = 30, at(s.item).y = 145, changed(s.item); }, true},
        {"the window's clip falls between pixels", [&] { at(s.window).scrollRect.y = 0.5, changed(s.window); }, true},
        // The window's top edge halfway down row 703, a row above the grid's line at 704: the
        // item's box reaches the row its clip half covers.
        {"the window stands between pixels",
         [&] { at(s.window).x = 900, at(s.window).y = 703.5, changed(s.window); }, true},
        {"the window's item moves to its soft edge",
         [&] { at(s.item).x = 60, at(s.item).y = 0, changed(s.item); }, true},
        // Smoothed, the figures are drawn by cairo: each box's clip is its own, two boxes apart.
        {"two figures far apart smoothed, both moving",
         [&] {
             for (int f : {s.figure[0], s.figure[2]}) {
                 at(f).graphics.clear();
                 GraphicsList::Command fill;
                 fill.op = Op::BeginBitmapFill;
                 fill.surface = s.figurePicture;
                 fill.flags = 4;
                 kept_frame::filledRect(f, std::move(fill), 0, 0, 24, 20);
             }
             at(s.figure[2]).y += 1, changed(s.figure[2]);
         },
         true},
        // A text drawn in the window: it comes, its text changes, it fades in enlarged between pixels.
        {"a caption joins the window", [&] { caption = s.caption(s.window, "DEF +1"); }, true},
        {"the caption's text changes",
         [&] {
             media::TextFieldModel& t = *at(caption).text;
             t.setText("ATK +12");
             t.update();
             at(caption).contentBounds = {0, 0, t.width(), t.height()};
             changed(caption);
         },
         true},
        {"the caption fades in enlarged between pixels",
         [&] {
             at(caption).color.alphaMultiplier = 0.45;
             at(caption).scaleX = at(caption).scaleY = 1.37;
             at(caption).x += 0.29;
             changed(caption);
         },
         true},
        // A batch naming a tile its sheet gains later: the frame it is gained in draws the tile
        // in its box and hands it over.
        {"a batch of a tile its sheet lacks joins the window",
         [&] {
             const int batch = s.node(s.window);
             GraphicsList::Command t;
             t.op = Op::Tiles;
             t.sheet = grown;
             t.data = {60, 90, 1};
             at(batch).graphics.add(std::move(t));
             at(batch).contentPending = true;
             changed(batch);
         },
         true},
        {"the sheet gains the tile the batch names", [&] { grown->addTile({0, 0, 16, 16}, 0, 0); }, true},
        {"the rain's picture changes everywhere", [&] { s.rainPicture->at(3, 3) ^= 0x00FFFFFF, s.rainPicture->touch(); }, false},
        {"the tint's colour changes", [&] { s.tintPicture->at(0, 0) = 0x80402010, s.tintPicture->touch(); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(frame(step.what), step.patched) << step.what;
        // Walking on, frames are drawn again where they change once more.
        bool patched = false;
        for (int i = 0; i < 4 && !patched; ++i) {
            walk();
            patched = frame(std::string(step.what) + ", then walking");
        }
        EXPECT_TRUE(patched) << step.what;
    }
}

// A frame in which nothing changed, laid over the last in the buffer kept between frames, leaves
// the buffer the frame drawn whole and hands the texture little: under a million pixels what
// follows the kept point is drawn again and handed over (the item's place), from a million on
// the boxes find nothing changed and nothing is handed over.
TEST(RenderKeptFrame, AFrameInWhichNothingChangedHandsNothingOver) {
    auto standStill = [](const std::string& what, int stage, int w, int h, int handedArea,
                         const std::function<void()>& stir) {
        media::Renderer keeping, whole;
        keeping.setBufferKept(true);
        whole.setKeepPrefix(false);
        std::vector<uint32_t> buffer(static_cast<std::size_t>(w) * h, 0xDEADBEEF), texture(buffer);
        // One frame as the back end draws it; whether it was laid over the last.
        auto frame = [&] {
            const uint64_t before = keeping.laidFrames();
            if (!keeping.prepareFrame(kept_frame::store(), stage, w, h)) {
                keeping.renderFrame(kept_frame::store(), stage, texture.data(), w, h, w);
                return false;
            }
            keeping.renderFrame(kept_frame::store(), stage, buffer.data(), w, h, w);
            return keeping.laidFrames() > before;
        };
        bool laid = false;
        for (int i = 0; i < 8 && !laid; ++i) {
            stir();
            laid = frame();
        }
        ASSERT_TRUE(laid) << what << ": moving, frames are laid over the last";
        EXPECT_TRUE(frame()) << what << ": standing still";
        const media::Renderer::Box box = keeping.changedBox();
        const int area = box.empty() ? 0 : (box.x1 - box.x0) * (box.y1 - box.y0);
        EXPECT_LE(area, handedArea) << what << ": handed over " << box.x0 << "," << box.y0 << "-" << box.x1 << ","
                                    << box.y1;
        EXPECT_EQ(kept_frame::difference(buffer, kept_frame::render(whole, stage, w, h), w), "") << what;
    };
    {
        kept_frame::Scene s;
        // The item (6 x 6) and a pixel around it.
        standStill("small", s.stage, kept_frame::Scene::W, kept_frame::Scene::H, 8 * 8, [&] {
            kept_frame::store().at(s.item).x += 2;
            kept_frame::store().changed(s.item);
        });
    }
    kept_frame::LargeScene s;
    standStill("large", s.stage, kept_frame::LargeScene::W, kept_frame::LargeScene::H, 0, [&] {
        kept_frame::store().at(s.figure[0]).x += 3;
        kept_frame::store().changed(s.figure[0]);
    });
}

TEST(RenderKeptFrame, LargeFramesChangingAllOverAfterAPointDrawFromASecondCopy) {
    // The rain's cells turn to their next picture every fourth frame while a figure walks: the
    // frame, larger than the caches, changes all over after a point, little before it. A frame
    // that turns keeps a second copy just before the cells; the next turns lay it and draw only
    // what follows, with the cells that changed before the point since drawn again up to it
    // first. Every frame holds the frame drawn whole.
    kept_frame::LargeScene s;
    kept_frame::LargeFrames frames(s.stage, kept_frame::LargeScene::W, kept_frame::LargeScene::H);
    auto at = [](int n) -> media::NodeStore::Node& { return kept_frame::store().at(n); };
    auto changed = [](int n) { kept_frame::store().changed(n); };
    bool turned = false;
    auto turn = [&] {
        turned = !turned;
        for (int c : s.cell) {
            at(c).graphics.clear();
            kept_frame::bitmapRect(c, turned ? s.otherRainPicture : s.rainPicture, 0, 0, 64, 64);
        }
    };
    // Frames of walking, the rain turning every fourth; how many were drawn from the second copy.
    int t = 0;
    auto play = [&](int n, const std::string& what) {
        const uint64_t before = frames.keeping.secondFrames();
        for (int i = 0; i < n; ++i) {
            at(s.figure[0]).x += 3;
            at(s.figure[0]).y += (t / 4) % 2 ? 2 : -2;
            changed(s.figure[0]);
            if (++t % 4 == 0) turn();
            frames.frame(what + ", frame " + std::to_string(i));
        }
        return frames.keeping.secondFrames() - before;
    };
    // The first turn keeps the copy (after the map has stood, a copy kept there first). Its
    // memory is taken with the first frame of the frame's size, not in the frame that first takes
    // it whole: over the turns, only the first copy's is taken.
    frames.frame("the first frame");
    const std::size_t frameBytes = std::size_t{kept_frame::LargeScene::W} * kept_frame::LargeScene::H * 4;
    const std::size_t heapBefore = testing_support::liveHeapBytes();
    EXPECT_GE(play(16, "walking in the rain"), 2u);
    EXPECT_LT(testing_support::liveHeapBytes() - heapBefore, frameBytes + frameBytes / 2);

    struct Step {
        const char* what;
        std::function<void()> change;  // made as the rain turns
        bool second;                   // whether that frame is drawn from the second copy
        bool secondAfter = true;       // and frames after it
    };
    const Step steps[] = {
        {"the window moves", [&] { at(s.window).x -= 50, changed(s.window); }, true},
        {"a figure hides", [&] { at(s.figure[1]).visible = false, changed(s.figure[1]); }, true},
        {"a figure shows again far away",
         [&] { at(s.figure[1]).visible = true, at(s.figure[1]).x = 1700, changed(s.figure[1]); }, true},
        {"a cell joins before the others",
         [&] { kept_frame::store().setChildIndex(s.cells, s.scaled(s.cells, s.shadePicture, 500, 500, 1), 0); }, true},
        // Before the point all over: the copy is kept anew.
        {"the tint changes", [&] { s.tintPicture->at(0, 0) = 0x80402010, s.tintPicture->touch(); }, false},
        // The point's node goes: a copy is kept before another.
        {"the cells are made anew", [&] {
             for (int c : s.cell) kept_frame::store().detach(c);
             s.cell.clear();
             for (int y = 0; y < 8; ++y)
                 for (int x = 0; x < 8; ++x)
                     s.cell.push_back(s.scaled(s.cells, s.rainPicture, x * 256.0 + 32, y * 256.0, 2));
         }, false},
        // A frame within the caches draws it whole: passes over it cost little.
        {"the frame shrinks", [&] { frames.w = 1900, frames.h = 1700; }, false, false},
        {"the frame grows back",
         [&] { frames.w = kept_frame::LargeScene::W, frames.h = kept_frame::LargeScene::H; }, false},
    };
    for (const Step& step : steps) {
        // The next frame turns.
        play(3 - t % 4, std::string(step.what) + ", before");
        step.change();
        EXPECT_EQ(play(1, step.what), step.second ? 1u : 0u) << step.what;
        // Two turns more: the copy kept anew at the first, drawn from at the second.
        const uint64_t after = play(8, std::string(step.what) + ", then walking");
        if (step.secondAfter) EXPECT_GE(after, 1u) << step.what;
        else EXPECT_EQ(after, 0u) << step.what;
    }
}

TEST(RenderKeptFrame, AFrameWhoseNodesChangedAllOverIsNotListedFirst) {
    // Within the caches (no second copy), a frame whose changed nodes alone drew over more of the
    // last frame than is drawn again in boxes is drawn whole without walking it first to find
    // where it changed; a change the nodes do not show (a picture redrawn) is still found by the
    // listing. Every frame holds the frame drawn whole, and walking on is drawn in boxes again.
    kept_frame::LargeScene s;
    kept_frame::LargeFrames frames(s.stage, 1920, 1080);
    media::Renderer& keeping = frames.keeping;
    auto at = [](int n) -> media::NodeStore::Node& { return kept_frame::store().at(n); };
    auto walk = [&] {
        at(s.figure[0]).x += 3;
        kept_frame::store().changed(s.figure[0]);
    };
    auto moveCells = [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) at(s.cell[i]).x += 1, kept_frame::store().changed(s.cell[i]);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool listed;   // whether the frame of the change is listed first
        bool patched;  // and drawn again in boxes
    };
    const Step steps[] = {
        {"a figure walks", [] {}, true, true},
        {"a row of the rain's cells moves", [&] { moveCells(8); }, true, true},
        {"all the rain's cells move", [&] { moveCells(s.cell.size()); }, false, false},
        {"the tint over all fades", [&] { at(s.tint).color.alphaMultiplier = 0.8, kept_frame::store().changed(s.tint); },
         false, false},
        {"the tint's picture redrawn", [&] { s.tintPicture->at(0, 0) = 0x80402010, s.tintPicture->touch(); }, true,
         false},
    };
    for (int i = 0; i < 4; ++i) {
        walk();
        frames.frame("walking " + std::to_string(i));
    }
    for (const Step& step : steps) {
        walk();
        step.change();
        const uint64_t listed = keeping.listedFrames();
        EXPECT_EQ(frames.frame(step.what), step.patched) << step.what;
        EXPECT_EQ(keeping.listedFrames() > listed, step.listed) << step.what;
        bool patched = false;
        for (int i = 0; i < 4 && !patched; ++i) {
            walk();
            patched = frames.frame(std::string(step.what) + ", then walking");
        }
        EXPECT_TRUE(patched) << step.what;
    }
}

namespace kept_frame {
// A 1920 × 1080 stage over two full layers (a copy is kept after them) and a figure that walks
// over a picture cut by a clip; its nodes go with it.
struct FigureOverAClip {
    std::vector<int> all;
    int stage;
    int node(int parent, NodeStore::Kind kind = NodeStore::Kind::Object) {
        int n = store().create(kind);
        if (parent >= 0) store().addChild(parent, n);
        all.push_back(n);
        return n;
    }
    explicit FigureOverAClip(uint32_t seed) {
        stage = node(-1, NodeStore::Kind::Stage);
        store().at(stage).background = 0x01203040;
        for (uint32_t layer : {0u, 1u}) {
            int ground = node(stage);
            bitmapRect(ground, noise(64, 64, layer == 1, seed + layer), 0, 0, 64, 64);
            store().at(ground).scaleX = store().at(ground).scaleY = 32;
        }
    }
    ~FigureOverAClip() {
        for (int n : all) store().release(n);
    }
    // A figure in parent (drawn before the picture: the copy is kept before it, the picture
    // drawn again over it).
    int figure(int parent, uint32_t seed) {
        int n = node(parent);
        bitmapRect(n, noise(9, 9, true, seed), 0, 0, 9, 9);
        return n;
    }
    // Frames with the figure at place(i), each held to the frame drawn whole; how many were drawn
    // again only where they changed.
    int walk(int figure, int frames, const std::function<std::pair<double, double>(int)>& place) {
        LargeFrames drawn(stage, 1920, 1080);
        int patched = 0;
        for (int i = 0; i < frames; ++i) {
            std::tie(store().at(figure).x, store().at(figure).y) = place(i);
            store().changed(figure);
            patched += drawn.frame("frame " + std::to_string(i));
        }
        return patched;
    }
};
}  // namespace kept_frame

TEST(RenderKeptFrame, LargeFramesKeepTheCopyBeforeAFigureThatStirsNowAndThen) {
    // A figure under the tint and the rain turns to another picture every sixth frame, all else
    // standing. The copy, kept at the last point, is lost to the first turn and kept after it
    // again once the frame has stood two frames (a change made once); lost again to the same
    // figure, it is kept at once before it, and from then on the turns are drawn again only
    // where they change.
    kept_frame::LargeScene s;
    kept_frame::LargeFrames frames(s.stage, kept_frame::LargeScene::W, kept_frame::LargeScene::H);
    auto at = [](int n) -> media::NodeStore::Node& { return kept_frame::store().at(n); };
    bool turned = false;
    auto stir = [&] {
        turned = !turned;
        at(s.figure[1]).graphics.clear();
        kept_frame::bitmapRect(s.figure[1], turned ? s.otherRainPicture : s.figurePicture, 0, 0, 24, 20);
    };
    media::Renderer& keeping = frames.keeping;
    int patched = 0;
    for (int i = 1; i <= 48; ++i) {
        if (i % 6 == 0) stir();
        if (i == 18) {
            // Two turns: the copy was lost to each and kept again, the second time at once.
            EXPECT_EQ(keeping.keptCopies(), 3u);
        }
        const bool drawnAgain = frames.frame("frame " + std::to_string(i));
        if (i >= 18 && i % 6 == 0) patched += drawnAgain;
    }
    EXPECT_EQ(keeping.keptCopies(), 3u) << "kept again for later turns";
    EXPECT_EQ(patched, 6) << "turns drawn again where they change";
}

TEST(RenderKeptFrame, APictureAcrossASoftClipIsNotCutByTheBoxesDrawnAgain) {
    // A bar stretched 48 × 2 under a scroll rect whose edges fall between pixels, a figure moving
    // over its right end: the boxes drawn again around the figure cut the bar, and a picture
    // across a soft-edged clip drawn within such a box must be rounded as in the whole frame.
    using kept_frame::store;
    kept_frame::FigureOverAClip s(23);
    int map = s.node(s.stage, NodeStore::Kind::Container);
    store().at(map).x = -96.5901;
    store().at(map).y = -578.0183;
    store().at(map).scaleX = store().at(map).scaleY = 2;
    int figure = s.figure(map, 26);
    int sprite = s.node(map, NodeStore::Kind::Container);
    store().at(sprite).x = 340;
    store().at(sprite).y = 544;
    store().at(sprite).scaleX = 24;
    store().at(sprite).hasScrollRect = true;
    store().at(sprite).scrollRect = {0, 0, 16, 52};
    int bar = s.node(sprite);
    kept_frame::bitmapRect(bar, kept_frame::noise(16, 64, false, 25), 0, 0, 16, 64);
    EXPECT_GT(s.walk(figure, 24, [](int i) { return std::pair{718.0 + i % 6, 514.0 + i % 4}; }), 10);
}

TEST(RenderKeptFrame, APictureOnHalfPixelsAcrossASoftClipIsDrawnInABoxAsWhole) {
    // A picture enlarged twice standing on half pixels, cut by a scroll rect's edge that falls
    // between pixels: cairo draws it, and a box drawn again around a figure moving over its top
    // left, away from the clip's edge, must give its part-covered top row as the whole frame does.
    using kept_frame::store;
    kept_frame::FigureOverAClip s(31);
    int figure = s.figure(s.stage, 32);
    int window = s.node(s.stage, NodeStore::Kind::Container);
    store().at(window).hasScrollRect = true;
    store().at(window).scrollRect = {0, 0, 500.3, 1000};
    int picture = s.node(window);
    kept_frame::bitmapRect(picture, kept_frame::noise(64, 64, true, 33), 0, 0, 64, 64);
    store().at(picture).x = 400;
    store().at(picture).y = 300.5;
    store().at(picture).scaleX = store().at(picture).scaleY = 2;
    EXPECT_GT(s.walk(figure, 16, [](int i) { return std::pair{404.0 + i % 5, 286.0 + i % 3}; }), 8);
}

namespace kept_frame {
// The scene's cover made a picture stretched over the frame, drawn with the fill's flags (4:
// smoothed).
void pictureCover(Scene& s, const runtime::Ref<Surface>& picture, int flags) {
    store().at(s.cover).graphics.clear();
    GraphicsList::Command fill;
    fill.op = Op::BeginBitmapFill;
    fill.surface = picture;
    fill.flags = flags;
    filledRect(s.cover, std::move(fill), 0, 0, 2, 2);
    store().at(s.cover).scaleX = Scene::W / 2.0;
    store().at(s.cover).scaleY = Scene::H / 2.0;
    store().changed(s.cover);
}
}  // namespace kept_frame

TEST(RenderKeptFrame, WhatAnOpaqueCoverOverTheWholeFrameHidesIsLeftOut) {
    // A picture stretched over the frame fades in over a map whose sprite moves every frame, as a
    // cover does while the next floor is made under it: once it holds every pixel opaque, what
    // lies under it is left out, and every frame (the buffer, and what the texture was given) is
    // still the frame drawn whole.
    using kept_frame::store;
    kept_frame::Scene s;
    const int w = kept_frame::Scene::W, h = kept_frame::Scene::H;
    const runtime::Ref<Surface> black = kept_frame::noise(2, 2, false, 41);
    auto coverDrawn = [&](int flags) { kept_frame::pictureCover(s, black, flags); };
    coverDrawn(0);
    auto cover = [&]() -> NodeStore::Node& { return store().at(s.cover); };
    cover().color.alphaMultiplier = 0.5;
    store().changed(s.cover);
    // The map's ground see-through (a cover itself otherwise), and a haze over it: two frames'
    // drawing before the sprites, worth a copy.
    store().at(s.ground).graphics.clear();
    kept_frame::bitmapRect(s.ground, kept_frame::noise(w, h, true, 42), 0, 0, w, h);
    const int haze = s.node(s.map);
    kept_frame::bitmapRect(haze, kept_frame::noise(w, h, true, 43), 0, 0, w, h);
    store().setChildIndex(s.map, haze, 1);
    kept_frame::LargeFrames frames(s.stage, w, h);
    // Draws a frame; answers whether it left a drawing out.
    auto covered = [&](const std::string& what, bool moving = true) {
        if (moving) {
            store().at(s.a).x = store().at(s.a).x > 40 ? 0 : store().at(s.a).x + 1;
            store().changed(s.a);
        }
        const uint64_t before = frames.keeping.coveredFrames();
        frames.frame(what);
        return frames.keeping.coveredFrames() > before;
    };
    auto alpha = [&](double a) {
        cover().color.alphaMultiplier = a;
        store().changed(s.cover);
    };
    int colour = -1;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool covered;
    };
    const Step steps[] = {
        {"half faded in", [] {}, false},
        {"opaque", [&] { alpha(1); }, true},
        {"the sprite under it masked by a node of the window", [&] { store().setMask(s.a, s.maskNode); }, true},
        {"fading out", [&] { alpha(0.99); }, false},
        {"opaque again", [&] { alpha(1); }, true},
        {"half a pixel off: a column shows",
         [&] {
             cover().x = 0.5;
             store().changed(s.cover);
         },
         false},
        {"back, smoothed: its edges blend",
         [&] {
             cover().x = 0;
             store().changed(s.cover);
             coverDrawn(4);
         },
         false},
        {"unsmoothed (noted as a cover before)", [&] { coverDrawn(0); }, true},
        {"first of the stage's children: nothing under it", [&] { store().setChildIndex(s.stage, s.cover, 0); }, false},
        {"a colour over all, last of the stage's, in its first frame",
         [&] {
             colour = s.node(s.stage);
             kept_frame::colourRect(colour, 0x102030, 1, -3, -3, w + 6, h + 6);
         },
         false},
        {"the colour in its second", [] {}, true},
        {"the colour gone, the picture back on the map", [&] {
             store().removeChildAt(s.stage, store().at(s.stage).children.size() - 1);
             store().setChildIndex(s.stage, s.cover, 1);
         },
         true},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(covered(step.what), step.covered) << step.what;
    }
    // Standing still under the cover, the frames start from a copy kept after it (the cover is
    // not drawn); the sprite moved, the map under it is left out again, and where it went shows
    // as the cover fades.
    // The window's item, over the cover, moves all the while: it is drawn over the copy.
    auto itemMoved = [&] {
        store().at(s.item).x = store().at(s.item).x > 30 ? 0 : store().at(s.item).x + 1;
        store().changed(s.item);
    };
    for (int i = 0; i < 6; ++i) {
        itemMoved();
        covered("still", false);
    }
    EXPECT_GT(frames.keeping.resumedFrames(), 0u);
    EXPECT_TRUE(covered("the sprite moved under the cover"));
    alpha(0.5);
    EXPECT_FALSE(covered("faded to half", false));
    // A long while under the cover: no copy is kept before it, where the map was left out; the
    // map shows whole as it fades again.
    alpha(1);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(covered("a long while under the cover")) << i;
    alpha(0.5);
    for (int i = 0; i < 4; ++i) covered("faded to half again");
    store().release(colour);
}

TEST(RenderKeptFrame, AFrameAfterAStretchedPictureDrawsItsMaskedSpriteAsAFreshRendererDoes) {
    // A picture stretched over the frame and smoothed, then a sprite drawn through a mask in the
    // next frames of the same renderer: the matrix the picture left in the drawing context (kept
    // for the same buffer) moved the sprite's layer, where a fresh renderer's was in place.
    using kept_frame::store;
    kept_frame::Scene s;
    const int w = kept_frame::Scene::W, h = kept_frame::Scene::H;
    const runtime::Ref<Surface> picture = kept_frame::noise(2, 2, false, 41);
    auto drawn = [&](int flags) { kept_frame::pictureCover(s, picture, flags); };
    drawn(0);
    store().at(s.cover).color.alphaMultiplier = 0.5;
    store().changed(s.cover);
    media::Renderer same;
    same.setKeepPrefix(false);
    std::vector<uint32_t> frame(static_cast<std::size_t>(w) * h);
    auto set = [&](double alpha, double x) {
        store().at(s.cover).color.alphaMultiplier = alpha;
        store().at(s.cover).x = x;
        store().changed(s.cover);
    };
    const std::function<void()> steps[] = {
        [] {},
        [&] { set(1, 0); },
        [&] { store().setMask(s.a, s.maskNode); },
        [&] { set(0.99, 0); },
        [&] { set(1, 0); },
        [&] { set(1, 0.5); },
        [&] {
            set(1, 0);
            drawn(4);
        },
        [&] { drawn(0); },
        [&] { store().setChildIndex(s.stage, s.cover, 0); },
    };
    int step = 0;
    for (const auto& change : steps) {
        change();
        store().at(s.a).x += 1;
        store().changed(s.a);
        // Into the same buffer, as the back end draws: the renderer keeps its context for it.
        same.renderFrame(store(), s.stage, frame.data(), w, h, w);
        media::Renderer fresh;
        fresh.setKeepPrefix(false);
        EXPECT_EQ(kept_frame::difference(frame, kept_frame::render(fresh, s.stage, w, h), w), "") << "step " << step;
        ++step;
    }
}

TEST(RenderKeptFrame, AMaskedSpriteIsDrawnInItsPlaceAfterAStretchedPicture) {
    // A masked sprite is drawn into a layer laid back where it was drawn: after a smoothed picture
    // stretched elsewhere in the frame, the layer was laid through that picture's matrix (the
    // sprite moved to the frame's corner). Away from the picture, the frame is as without it.
    using kept_frame::store;
    kept_frame::Scene s;
    const int w = kept_frame::Scene::W, h = kept_frame::Scene::H;
    store().removeChildAt(s.stage, 1);  // the cover
    store().setMask(s.a, s.maskNode);
    const int stretched = s.node(s.map);
    store().setChildIndex(s.map, stretched, 1);  // after the ground, before the sprites
    GraphicsList::Command fill;
    fill.op = Op::BeginBitmapFill;
    fill.surface = kept_frame::noise(2, 2, false, 44);
    fill.flags = 4;
    kept_frame::filledRect(stretched, std::move(fill), 0, 0, 2, 2);
    store().at(stretched).x = 40;
    store().at(stretched).y = 30;
    store().at(stretched).scaleX = store().at(stretched).scaleY = 8;
    auto frame = [&] {
        media::Renderer fresh;
        fresh.setKeepPrefix(false);
        return kept_frame::render(fresh, s.stage, w, h);
    };
    const auto with = frame();
    store().at(stretched).visible = false;
    store().changed(stretched);
    const auto without = frame();
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x < 39 || y < 29) && with[static_cast<std::size_t>(y) * w + x] != without[static_cast<std::size_t>(y) * w + x])
                ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(RenderKeptFrame, ACaptionGrowingAsItFadesInIsDrawnInBoxesAsWhole) {
    // A caption's text, smoothed, growing and rising as it fades in across a line of the grid of
    // boxes, a figure moving beside its lower half: the boxes drawn again cut the text where the
    // frame drawn whole does not, and every frame must show it as the frame drawn whole; with the
    // figure away, the caption's own boxes are drawn again alone.
    using kept_frame::store;
    kept_frame::FigureOverAClip s(51);
    int figure = s.figure(s.stage, 52);
    int caption = s.node(s.stage, NodeStore::Kind::Text);
    kept_frame::showText(caption, "DEF +1");
    store().at(caption).x = 1000.37;
    store().at(caption).y = 310.61;
    EXPECT_GT(s.walk(figure, 32,
                     [&](int i) {
                         store().at(caption).color.alphaMultiplier = 0.3 + 0.02 * i;
                         store().at(caption).scaleX = store().at(caption).scaleY = 1.4137 - 0.0131 * i;
                         store().at(caption).y = 310.61 - 0.173 * i;
                         store().changed(caption);
                         return i < 20 ? std::pair{1105.0 + i % 4 * 3, 330.0 + i % 3} : std::pair{1700.0, 900.0};
                     }),
              6);
}

TEST(RenderKeptFrame, BarsStretchedOverTheFrameAreDrawnInBoxesAsWhole) {
    // Curtains closing over a frame (a one-colour 2 × 2 picture stretched a thousandfold, at
    // places between pixels, moved each frame): the compositor's transform, fitted at the centre
    // of what it composites over, samples a stretch that long a row or two off at its ends, and a
    // box drawn again must fit it where the frame drawn whole does, not at the box's centre.
    using kept_frame::store;
    kept_frame::FigureOverAClip s(61);
    int figure = s.figure(s.stage, 62);
    const runtime::Ref<media::Surface> black = runtime::make<media::Surface>(2, 2, false, 0xFF000000u);
    struct Bar {
        int node;
        double sx, sy, x, y, dx, dy;
    };
    std::vector<Bar> bars = {{s.node(s.stage), 68, 1080, -136, 0, 0.4137, 0},
                             {s.node(s.stage), 68, 1080, 1920, 0, -0.4137, 0},
                             {s.node(s.stage), 1920, 68, 0, -136, 0, 0.0043},
                             {s.node(s.stage), 1920, 68, 0, 1080, 0, -0.0043}};
    for (const Bar& b : bars) {
        kept_frame::bitmapRect(b.node, black, 0, 0, 2, 2);
        store().at(b.node).scaleX = b.sx;
        store().at(b.node).scaleY = b.sy;
    }
    EXPECT_GT(s.walk(figure, 16,
                     [&](int i) {
                         for (const Bar& b : bars) {
                             store().at(b.node).x = b.x + b.dx * (i + 1) * (i + 1);
                             store().at(b.node).y = b.y + b.dy * (i + 1) * (i + 1);
                             store().changed(b.node);
                         }
                         return std::pair{900.0, 500.0};
                     }),
              8);
}
