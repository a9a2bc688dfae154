// Drives the real media-native module headless (SDL's dummy video driver).
#include "NativeModule.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <algorithm>
#include <vector>

#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/media/MediaPrimitives.h"
#include "platform/media/MediaRecords.h"
#include "platform/media/native/KeyMap.h"
#include "platform/media/native/NodeStore.h"
#include "platform/media/native/TileSheet.h"
#include "platform/media/native/Surface.h"
#include "platform/media/native/TouchPoints.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Function.h"
#include "platform/system/ModuleLoader.h"

using runtime::Value;

TEST(NativeBackend, ExportsEveryListedPrimitiveOnlyWithItsCount) {
    for (const auto& e : media::MediaPrimitives::all()) {
        std::string name(e.name);
        // prim looks a primitive up by its name and its argument count together. The ASSERT ends
        // the test at the first one missing.
        ASSERT_TRUE(prim(name, e.argCount)) << "missing from the module: " << name << " (" << e.argCount << ")";
        // Never under another arity.
        for (int n : {0, 1, 2, 3, 4, 5, -1}) {
            // A count of -1 marks a primitive that takes a varying number of arguments, so it is
            // tried as a wrong count for the others too.
            if (n == e.argCount) continue;
            EXPECT_FALSE(prim(name, n)) << name << " " << n;
        }
    }
}

// The list's scene effects: every primitive of the drawing families it lists as reading only (the getters, whatever their names) is called on
// a scene's node, text field, picture and sheet, and nothing drawn moves: no version of a node,
// no picture's version, no sheet's tiles.
TEST(NativeBackend, WhatTheSceneTableListsAsReadingChangesNothingDrawn) {
    using Effect = media::MediaPrimitives::Effect;
    // One handle of each kind that a drawing family takes, each given something to show, so a
    // getter has real content to work on.
    const Value node = prim("media_native_create_display_object", 0)();
    const Value field = prim("media_native_text_field_create", 0)();
    prim("media_native_text_field_set_text", 2)(field, "A caption\nof two lines");
    const Value picture = prim("media_native_bitmap_data_create", -1)(16, 16, true, 0x80FF8040);
    const Value sheet = prim("media_native_tilesheet_create", 1)(picture);
    const Value graphics = prim("media_native_display_object_get_graphics", 1)(node);
    prim("media_native_gfx_begin_fill", 3)(graphics, 0x102030, 1.0);
    prim("media_native_gfx_draw_rect", 5)(graphics, 0, 0, 8, 8);
    // The module's node store is its own: versions are read through its test primitive.
    auto version = prim("media_native_display_object_get_version", 1);
    auto drawn = [&] {
        // Everything that can count as drawn, as one list of numbers, so that a single comparison
        // covers all four handles whichever of them the primitive was called on.
        return std::vector<double>{version(node).toFloat(), version(field).toFloat(),
                                   static_cast<double>(picture.as<media::Surface>()->version()),
                                   static_cast<double>(sheet.as<media::TileSheet>()->tiles.size())};
    };
    // The name's beginning decides which handle goes in as the first argument. A listed reader
    // outside these five beginnings is passed over.
    const std::pair<std::string, Value> families[] = {
        {"media_native_display_object_", node}, {"media_native_doc_", node}, {"media_native_text_field_", field},
        {"media_native_bitmap_data_", picture}, {"media_native_tilesheet_", sheet}};
    int called = 0;
    for (const auto& e : media::MediaPrimitives::all()) {
        if (e.effect != Effect::Reads) continue;
        const std::string name(e.name);
        for (const auto& [family, handle] : families) {
            if (name.rfind(family, 0) != 0) continue;
            // Taken anew before each call, so a primitive that does change something is blamed by
            // name and does not make the ones after it fail.
            const auto before = drawn();
            std::vector<Value> args{handle};
            // The handle comes first and zeros fill the rest. A primitive with a varying count
            // gets six arguments in all, the handle and five zeros.
            for (int i = 1; i < (e.argCount < 0 ? 6 : e.argCount); ++i) args.push_back(Value(0));
            runtime::Value result;
            // Called through its function pointer with an array, because the number of arguments
            // is known only at run time.
            prim(name, e.argCount).fn()(args.data(), static_cast<int>(args.size()), &result);
            ++called;
            EXPECT_EQ(drawn(), before) << name << " is listed as reading only";
        }
    }
    // Without this floor the test would pass with nothing checked if the families were renamed or
    // the effects no longer marked.
    EXPECT_GT(called, 60);
}

TEST(NativeBackend, WeakReferencesReadNullOnceTheObjectIsGone) {
    auto create = prim("media_native_weak_ref_create", 2);
    auto get = prim("media_native_weak_ref_get", 1);
    auto owner = runtime::make<runtime::DynamicObject>();
    auto target = runtime::make<runtime::DynamicObject>();
    int id = create(Value(owner), Value(target)).toInt();
    // Ids of real references are positive; 0 is what a null target gives, as checked below.
    ASSERT_GT(id, 0);
    EXPECT_EQ(get(id).object(), target.get());
    int number = create(Value(owner), Value(7)).toInt();
    // A number is no object that could go away, so it is kept and read back as it is.
    EXPECT_EQ(get(number).toInt(), 7);
    EXPECT_EQ(create(Value(owner), Value()).toInt(), 0);
    // Drops the test's reference to the target. Had the weak reference kept it alive, the reads
    // below would still find it; the owner is alive throughout.
    target = nullptr;
    EXPECT_TRUE(get(id).isNull());
    // Reading a reference whose object is gone gives null again the second time, and so does an id
    // that was never handed out.
    EXPECT_TRUE(get(id).isNull());
    EXPECT_TRUE(get(-5).isNull());
}

TEST(NativeBackend, ClockStartsNearZero) {
    double t = prim("media_native_time_stamp", 0)().toFloat();
    EXPECT_GE(t, 0.0);
    // Seconds counted from the epoch would be over a billion, so this bound tells them from a
    // clock that starts with the program.
    EXPECT_LT(t, 600.0);
}

// The test switch that holds the clock at the fixed step: it moves only when told, a loop opened
// meanwhile goes on from it a step a poll, a loop under MEDIA_NATIVE_FIXED_STEP starts from zero,
// and let go it is the real clock again.
TEST(NativeBackend, AHeldClockMovesOnlyByStepsAndFrameLoopsGoOnFromIt) {
    // Called with null it lets the clock go; with a number it holds the clock, moves it by that
    // many steps and returns the time it then shows.
    auto hold = prim("media_native_time_stamp_hold", 1);
    auto stamp = prim("media_native_time_stamp", 0);
    auto create = prim("media_native_create_main_frame", -1);
    auto getStage = prim("media_native_get_frame_stage", 1);
    auto setHandler = prim("media_native_set_stage_handler", 4);
    auto close = prim("media_native_close", 0);
    constexpr double STEP = 1.0 / 60.0;
    // Runs one whole main loop and returns the clock's reading at each of its first three polls.
    // create comes back once the loop has closed, so the lambdas may hold locals by reference.
    auto pollTimes = [&] {
        std::vector<double> times;
        auto onFrame = runtime::Function::of([&](Value frame) {
            Value stage = getStage(frame);
            setHandler(stage, runtime::Function::of([&](Value ev) {
                // Type 9 is etPoll; other records must not add a reading.
                if (ev.field("type").toInt() != 9) return;
                times.push_back(stamp().toFloat());
                if (times.size() == 3) close();
            }), 32, 32);
        });
        create(onFrame, 32, 32, 0, "held", nullptr);
        return times;
    };

    // Lets go of the clock first, so the hold on the next line starts from zero whatever state it
    // was in.
    hold(Value());
    EXPECT_DOUBLE_EQ(hold(0).toFloat(), 0);
    EXPECT_DOUBLE_EQ(hold(3).toFloat(), 3 * STEP);
    EXPECT_DOUBLE_EQ(stamp().toFloat(), 3 * STEP);
    // The clock stood at 3 steps; the loop moves it one step before each poll, which gives 4, 5
    // and 6.
    EXPECT_EQ(pollTimes(), (std::vector<double>{4 * STEP, 5 * STEP, 6 * STEP}));
    EXPECT_DOUBLE_EQ(stamp().toFloat(), 6 * STEP) << "held where the loop left it";
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    // With the switch set the loop starts over from zero although the clock was held at 6 steps,
    // and leaves it at 3, so one step more below makes 4.
    EXPECT_EQ(pollTimes(), (std::vector<double>{STEP, 2 * STEP, 3 * STEP}));
    unsetenv("MEDIA_NATIVE_FIXED_STEP");
    EXPECT_DOUBLE_EQ(hold(1).toFloat(), 4 * STEP);

    hold(Value());
    const double real = stamp().toFloat();
    EXPECT_GT(real, 0);
    EXPECT_GE(stamp().toFloat(), real);
    EXPECT_DOUBLE_EQ(hold(0).toFloat(), 0) << "held again from zero";
    // The clock belongs to the whole process. Left held, it would stand still for the later tests
    // that measure real time.
    hold(Value());
}

TEST(NativeBackend, DeviceIdentifierIsStableAndDoesNotHandOutTheMachineId) {
    auto id = prim("media_native_get_unique_device_identifier", 0);
    Value first = id();
    std::ifstream in("/etc/machine-id");
    std::string machine;
    // Reads the first word of the file. The identifier is asked for before this, so it is called
    // even on systems where the rest is skipped.
    if (!(in >> machine)) GTEST_SKIP() << "no machine id on this system";
    ASSERT_TRUE(first.isString());
    EXPECT_EQ(first.str().size(), 32u);
    EXPECT_EQ(id().str(), first.str());
    // The identifier has the 32 characters one might expect of a machine id, so its length alone
    // would not show that it is a different text.
    EXPECT_NE(first.str(), machine);
}

// The primitives of a main frame's loop.
struct MainFramePrims {
    // The handlers of the tests hold this object by reference. create runs the loop and returns
    // after it has closed, so an object local to the test outlives them.
    runtime::Primitive create = prim("media_native_create_main_frame", -1);
    runtime::Primitive getStage = prim("media_native_get_frame_stage", 1);
    runtime::Primitive setHandler = prim("media_native_set_stage_handler", 4);
    runtime::Primitive setWake = prim("media_native_stage_set_next_wake", 2);
    runtime::Primitive render = prim("media_native_render_stage", 1);
    runtime::Primitive close = prim("media_native_close", 0);
};

TEST(NativeBackend, MainLoopPollsAtTheRequestedWakeAndPresentsFrames) {
    MainFramePrims p;
    auto stamp = prim("media_native_time_stamp", 0);

    std::string png = ::testing::TempDir() + "frame.png";
    // A picture left by an earlier run would satisfy the checks at the end, so it is removed
    // first.
    std::remove(png.c_str());
    setenv("MEDIA_NATIVE_SNAPSHOT", png.c_str(), 1);

    int polls = 0;
    double first = 0, last = 0;
    auto onFrame = runtime::Function::of([&](Value frame) {
        Value stage = p.getStage(frame);
        ASSERT_FALSE(stage.isNull());
        // The stage is captured by value because it is a local of onFrame, which returns before
        // the first poll; the counters live in the test and are captured by reference.
        p.setHandler(stage, runtime::Function::of([&, stage](Value ev) {
            if (ev.field("type").toInt() == 9) {
                double now = stamp().toFloat();
                if (polls == 0) first = now;
                last = now;
                // close asks the loop to end and does not leave the handler, so the twentieth poll
                // still renders.
                if (++polls == 20) p.close();
                p.render(stage);
            }
            // Asked for after each record and not just after polls, so that the loop has a time to
            // wake at whatever came last.
            p.setWake(stage, 0.01);
        }), 64, 48);
    });
    p.create(onFrame, 64, 48, 4, "test", nullptr);
    unsetenv("MEDIA_NATIVE_SNAPSHOT");

    EXPECT_EQ(polls, 20);
    // 19 waits of 10 ms: not early, and not wildly late.
    EXPECT_GE(last - first, 0.18);
    // Twenty polls have 19 waits between them, 0.19 s in all. The bound below it leaves a little
    // room for rounding, the one above it room for a busy machine.
    EXPECT_LT(last - first, 2.0);
    std::ifstream f(png, std::ios::binary);
    ASSERT_TRUE(f.good());
    char sig[8] = {};
    f.read(sig, 8);
    // A PNG file's signature has the letters at bytes 1 to 3, after a first byte that is not text.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

// The test tool that times the handing of frames to SDL: nothing is counted before its first call,
// and every frame presented after it adds to the count.
TEST(NativeBackend, ThePresentsTimeIsCountedFromItsFirstCall) {
    MainFramePrims p;
    // The first call is what starts the counting, so looking the primitive up here has no effect
    // on the figures.
    auto presentSeconds = prim("media_native_get_present_seconds", 0);

    std::vector<double> counts;
    int polls = 0;
    auto onFrame = runtime::Function::of([&](Value frame) {
        Value stage = p.getStage(frame);
        p.setHandler(stage, runtime::Function::of([&, stage](Value ev) {
            if (ev.field("type").toInt() == 9) {
                // Ten frames presented uncounted, then ten times ten counted.
                if (++polls > 10 && polls % 10 == 1) counts.push_back(presentSeconds().toFloat());
                // Readings are taken at polls 11, 21 and so on to 111, eleven in all. This poll
                // takes the last one before it closes the loop.
                if (polls == 111) p.close();
                p.render(stage);
            }
            p.setWake(stage, 0);
        }), 1920, 1080);
    });
    p.create(onFrame, 1920, 1080, 4, "test", nullptr);

    ASSERT_EQ(counts.size(), 11u);
    // Ten frames were already presented by then, so a zero here shows that they were left out.
    EXPECT_EQ(counts[0], 0.0);
    // Ten full HD frames lie between two readings, so each must be strictly larger than the one
    // before.
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_GT(counts[i], counts[i - 1]) << i;
}

// SDL's render targets, or its device, reset: the texture's pixels are lost (the frame check's
// copy of what it was handed with them), and the next frame is handed over whole, whether the
// scene changed or not.
TEST(NativeBackend, AResetOfTheRenderersTargetsOrDeviceHandsTheNextFrameOverWhole) {
    MainFramePrims p;
    auto node = prim("media_native_create_display_object", 0);
    auto addChild = prim("media_native_doc_add_child", 2);
    auto graphics = prim("media_native_display_object_get_graphics", 1);
    auto beginFill = prim("media_native_gfx_begin_fill", 3);
    auto drawRect = prim("media_native_gfx_draw_rect", 5);
    auto setX = prim("media_native_display_object_set_x", 2);
    const std::string counts = ::testing::TempDir() + "reset-frame-check.txt";
    // The counts are read back from this file at the end; one left from an earlier run must not be
    // taken for this run's.
    std::remove(counts.c_str());
    setenv("MEDIA_NATIVE_FRAME_CHECK", counts.c_str(), 1);
    std::vector<Value> nodes;
    int polls = 0;
    auto onFrame = runtime::Function::of([&](Value frame) {
        Value stage = p.getStage(frame);
        // Two layers over the whole stage (a copy is kept after them), then a square that moves.
        for (auto [colour, size] : {std::pair{0x203040, 320}, std::pair{0x608040, 300}, std::pair{0xF0C020, 12}}) {
            Value n = node();
            Value g = graphics(n);
            beginFill(g, colour, 1.0);
            drawRect(g, 0, 0, size, size);
            addChild(stage, n);
            // Kept in the order drawn, so that nodes[2] is the small square, the one node that
            // moves.
            nodes.push_back(n);
        }
        p.setHandler(stage, runtime::Function::of([&, stage](Value ev) {
            if (ev.field("type").toInt() == 9) {
                // The square goes to 10 + polls % 7 * 3, that is 10 to 28 in steps of 3, for 15
                // polls out of each 20, and rests for the other five.
                ++polls;
                // The square stands still for a few frames around each reset.
                if (polls % 20 < 15) setX(nodes[2], 10 + polls % 7 * 3);
                // Both 36 and 76 leave 16 when divided by 20, which falls in the resting stretch:
                // the scene is unchanged there, and the frame must be handed over whole all the
                // same.
                if (polls == 36 || polls == 76) {
                    SDL_Event reset{};
                    reset.type = polls == 36 ? SDL_RENDER_TARGETS_RESET : SDL_RENDER_DEVICE_RESET;
                    // The event waits in SDL's queue, so the frame rendered below in this same
                    // poll is drawn before the loop sees the reset.
                    SDL_PushEvent(&reset);
                }
                if (polls == 100) p.close();
                p.render(stage);
            }
            p.setWake(stage, 0);
        }), 320, 200);
    });
    p.create(onFrame, 320, 200, 4, "test", nullptr);
    unsetenv("MEDIA_NATIVE_FRAME_CHECK");
    std::ifstream in(counts);
    std::string f, r, k, d, l;
    // The file holds pairs of a word and a number. The words go into the one-letter strings, and a
    // missing pair fails the read below.
    unsigned long long frames = 0, resumed = 0, kept = 0, differing = 0, laid = 0;
    ASSERT_TRUE(in >> f >> frames >> r >> resumed >> k >> kept >> d >> differing >> l >> laid) << "no counts";
    // Guards the check after it: zero differing frames would mean little if no frame had been laid
    // over the one before.
    EXPECT_GT(laid, 20u) << "frames laid over the last, handing the texture the box that changed";
    EXPECT_EQ(differing, 0u) << "frames whose pixels, or what the texture holds, differ from the frame drawn whole";
}

TEST(NativeBackend, HandlerExceptionsDoNotEscapeTheModule) {
    auto create = prim("media_native_create_main_frame", -1);
    auto getStage = prim("media_native_get_frame_stage", 1);
    auto setHandler = prim("media_native_set_stage_handler", 4);
    auto close = prim("media_native_close", 0);
    int calls = 0;
    auto onFrame = runtime::Function::of([&](Value frame) {
        Value stage = getStage(frame);
        setHandler(stage, runtime::Function::of([&](Value) {
            // close has to come before the throw, which ends the handler.
            if (++calls == 3) close();
            runtime::Thrown::text("boom");
        }), 32, 32);
    });
    ::testing::internal::CaptureStderr();
    create(onFrame, 32, 32, 0, "t", nullptr);
    std::string err = ::testing::internal::GetCapturedStderr();
    // Three calls show two things: the first two exceptions did not end the loop, and nothing more
    // was delivered once it was closed.
    EXPECT_EQ(calls, 3);
    EXPECT_NE(err.find("boom"), std::string::npos);
}

TEST(NativeBackend, StagePropertiesAndWindowOperations) {
    auto create = prim("media_native_create_main_frame", -1);
    auto getStage = prim("media_native_get_frame_stage", 1);
    auto close = prim("media_native_close", 0);
    auto width = prim("media_native_stage_get_stage_width", 1);
    auto height = prim("media_native_stage_get_stage_height", 1);
    auto setAlign = prim("media_native_stage_set_align", 2);
    auto getAlign = prim("media_native_stage_get_align", 1);
    auto setState = prim("media_native_stage_set_display_state", 2);
    auto getState = prim("media_native_stage_get_display_state", 1);
    auto resize = prim("media_native_stage_resize_window", 3);
    auto getBg = prim("media_native_display_object_get_bg", 1);
    auto getId = prim("media_native_display_object_get_id", 1);

    std::vector<std::string> seen;
    auto onFrame = runtime::Function::of([&](Value frame) {
        Value stage = getStage(frame);
        // Everything is asked from within onFrame, so the properties must work before the loop
        // delivers its first record.
        seen.push_back(std::to_string(width(stage).toInt()) + "x" + std::to_string(height(stage).toInt()));
        EXPECT_GT(getId(stage).toInt(), 0);             // the stage is a display object too
        EXPECT_EQ(getBg(stage).toInt(), 0x01FFFFFF);     // white until told otherwise
        setAlign(stage, 1);
        EXPECT_EQ(getAlign(stage).toInt(), 1);
        setAlign(stage, 42);
        EXPECT_EQ(getAlign(stage).toInt(), 0);          // only valid indices come back
        setState(stage, 2);
        EXPECT_EQ(getState(stage).toInt(), 2);
        setState(stage, 0);
        EXPECT_EQ(getState(stage).toInt(), 0);
        resize(stage, 1000, 600);
        // Read straight after the resize, with no event handled in between: the stage must know
        // its new size at once.
        seen.push_back(std::to_string(width(stage).toInt()) + "x" + std::to_string(height(stage).toInt()));
        // No handler was ever set here; a close from onFrame is enough to make create return.
        close();
    });
    create(onFrame, 960, 540, 4, "stage", nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"960x540", "1000x600"}));
}

TEST(NativeBackend, ManagedStageDeliversPumpedRecordsToItsHandler) {
    // This stage has no main frame and no loop. Records reach it by being pumped in by hand.
    Value stage = prim("media_native_managed_stage_create", 3)(320, 200, 0);
    int resized = 0;
    prim("media_native_set_stage_handler", 4)(stage, runtime::Function::of([&](Value ev) {
        if (ev.field("type").toInt() == 8) ++resized;
    }), 320, 200);
    // Type 8 is etResize, whose x and y carry the new width and height.
    auto rec = runtime::make<runtime::DynamicObject>();
    rec->setField("type", Value(8));
    rec->setField("x", Value(640));
    rec->setField("y", Value(400));
    prim("media_native_managed_stage_pump_event", 2)(stage, rec);
    // The handler has run by the time the pump returns, with no loop to wait for, and the stage
    // has taken over the record's size as well.
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(prim("media_native_stage_get_stage_width", 1)(stage).toInt(), 640);
    // The handler holds the local counter by reference, so it is taken off the stage before the
    // test returns.
    prim("media_native_set_stage_handler", 4)(stage, Value(), 0, 0);
}

TEST(NativeBackend, KeysAndPointerBecomeRecordsAimedAtTheStageByDefault) {
    auto create = prim("media_native_create_main_frame", -1);
    auto getStage = prim("media_native_get_frame_stage", 1);
    auto setHandler = prim("media_native_set_stage_handler", 4);
    auto close = prim("media_native_close", 0);
    auto getId = prim("media_native_display_object_get_id", 1);
    std::vector<std::string> records;
    int stageId = 0;
    auto onFrame = runtime::Function::of([&](Value frame) {
        Value stage = getStage(frame);
        stageId = getId(stage).toInt();
        setHandler(stage, runtime::Function::of([&](Value ev) {
            int type = ev.field("type").toInt();
            // The two key types and the two mouse button types; polls and other records would
            // spoil the count of four that ends the loop.
            if (type == 1 || type == 3 || type == 5 || type == 7) {
                // Written as type, value, code and target, so that the whole sequence can be
                // compared at once.
                records.push_back(std::to_string(type) + ":" + std::to_string(ev.field("value").toInt()) + ":" +
                                  std::to_string(ev.field("code").toInt()) + ":" +
                                  (ev.field("id").toInt() == stageId ? "stage" : "other"));
            }
            if (records.size() == 4) close();
        }), 100, 100);
        // The handler is already in place, and the events wait in the queue until the loop starts.
        // Their scancode stays unset, so the key codes have to come from the symbols.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_w;
        SDL_PushEvent(&e);
        // The same event is used again with another type and key. F2 has the key code 113 and no
        // character, so its code is 0.
        e.type = SDL_KEYUP;
        e.key.keysym.sym = SDLK_F2;
        SDL_PushEvent(&e);
        SDL_Event m{};
        m.type = SDL_MOUSEBUTTONDOWN;
        m.button.button = SDL_BUTTON_RIGHT;
        m.button.x = 10;
        m.button.y = 12;
        SDL_PushEvent(&m);
        SDL_Event w{};
        w.type = SDL_MOUSEWHEEL;
        // A turn of the wheel downwards arrives as a mouse-up record with the value 4; a right
        // button press has the value 2.
        w.wheel.y = -1;
        SDL_PushEvent(&w);
    });
    create(onFrame, 100, 100, 0, "input", nullptr);
    EXPECT_EQ(records, (std::vector<std::string>{"1:87:119:stage", "3:113:0:stage", "5:2:0:stage", "7:4:0:stage"}));
}

namespace {
// Runs the real loop with a handler that records every record of the given types as text, and a
// script that is called with each recorded text; the loop closes once `done` says so or after
// five seconds.
std::vector<std::string> runInputScript(const std::vector<int>& types,
                                        const std::function<void(const std::string&)>& onFrame,
                                        const std::function<bool(const std::string&)>& onRecord,
                                        const std::function<std::string(Value)>& describe) {
    // create does not return until the loop has closed, so the script's functions and the list of
    // texts may be held by reference throughout.
    auto create = prim("media_native_create_main_frame", -1);
    auto getStage = prim("media_native_get_frame_stage", 1);
    auto setHandler = prim("media_native_set_stage_handler", 4);
    auto setWake = prim("media_native_stage_set_next_wake", 2);
    auto close = prim("media_native_close", 0);
    std::vector<std::string> seen;
    Uint32 start = 0;
    auto frame = runtime::Function::of([&](Value f) {
        Value stage = getStage(f);
        // The five seconds run from here, when the stage exists, and not from the time taken to
        // open the window.
        start = SDL_GetTicks();
        setHandler(stage, runtime::Function::of([&, stage](Value ev) {
            int type = ev.field("type").toInt();
            if (std::find(types.begin(), types.end(), type) != types.end()) {
                seen.push_back(describe(ev));
                // onRecord gets the text just stored, so the record that ends the script is part
                // of the result.
                if (onRecord(seen.back())) close();
            }
            // Checked on each record, of whatever type. The wake asked for below brings a poll
            // about every 10 ms, so a script whose expected record never comes still ends.
            if (SDL_GetTicks() - start > 5000) close();
            setWake(stage, 0.01);
        }), 200, 100);
        // Runs after the handler is set, so that what the script pushes or attaches has someone to
        // receive it. The text is unused by the scripts that pass through here.
        onFrame("");
    });
    create(frame, 200, 100, 0, "input", nullptr);
    return seen;
}
}  // namespace

TEST(NativeBackend, ControllersBecomeDeviceRecords) {
    // Virtual devices stand in for real ones; they report through SDL's own joystick layer.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Both are opened by the script, each once its device has been reported, and stay null if it
    // never gets that far.
    SDL_Joystick* pad = nullptr;
    SDL_Joystick* stick = nullptr;
    // Returns SDL's index of the new device, which is what opening and detaching take; events
    // carry an instance id instead.
    auto attach = [](SDL_JoystickType type, int axes, int buttons, int hats) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        return SDL_JoystickAttachVirtualEx(&desc);
    };
    int padIndex = -1, stickIndex = -1;
    auto describe = [](Value ev) {
        std::string t = std::to_string(ev.field("type").toInt()) + ":" + std::to_string(ev.field("id").toInt()) +
                        ":" + std::to_string(ev.field("code").toInt());
        int type = ev.field("type").toInt();
        // A record says just what its type has to tell: axes and hats their value, balls their x
        // and y, buttons and devices nothing beyond id and code.
        if (type == 24 || type == 26) t += ":" + std::to_string(ev.field("value").toInt());
        if (type == 25) t += ":" + std::to_string(ev.field("x").toInt()) + "," + std::to_string(ev.field("y").toInt());
        return t;
    };
    // The script is a chain: each step waits for the record that the step before it caused, which
    // fixes the order of nearly everything. A link that fails leaves the chain standing until the
    // five seconds are over.
    auto seen = runInputScript(
        {24, 25, 26, 27, 28, 29, 30},
        [&](const std::string&) { padIndex = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0); },
        [&](const std::string& r) {
            // The pad has been added. The axis and the button are set in one step, and the axis
            // record is expected first.
            if (r == "29:0:0") {
                pad = SDL_JoystickOpen(padIndex);
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 16000);
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
            } else if (r == "27:0:0") {
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
            } else if (r == "28:0:0") {
                // A second device gets the next index; a plain joystick reports hats and balls.
                stickIndex = attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 2, 1);
            } else if (r == "29:1:0") {
                // SDL_HAT_RIGHT is 2 and SDL_HAT_DOWN is 4, so the hat's record carries 6.
                stick = SDL_JoystickOpen(stickIndex);
                SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHT | SDL_HAT_DOWN);
                // The device was described with axes, buttons and hats but no ball, so the ball's
                // movement is pushed as an event. It names the device by instance id, and the
                // record must turn that into index 1.
                SDL_Event ball{};
                ball.type = SDL_JOYBALLMOTION;
                ball.jball.which = SDL_JoystickInstanceID(stick);
                ball.jball.ball = 0;
                ball.jball.xrel = 3;
                ball.jball.yrel = -2;
                SDL_PushEvent(&ball);
            } else if (r.rfind("25:1", 0) == 0) {
                // The test's own handle is closed before the device is detached, and set to null
                // so that the tidying at the end does not close it a second time.
                SDL_JoystickClose(pad);
                pad = nullptr;
                SDL_JoystickDetachVirtual(padIndex);
            }
            return r == "30:0:0";
        },
        describe);
    // The stick is normally still open here; the pad is so only if the script broke off before
    // removing it.
    if (stick) SDL_JoystickClose(stick);
    if (pad) SDL_JoystickClose(pad);
    // SDL settles a removed controller's axes at 0 first; hat and ball order is SDL's own.
    seen.erase(std::remove(seen.begin() + std::min<std::size_t>(seen.size(), 5), seen.end(), "24:0:0:0"), seen.end());
    // Five records have a fixed order, so the ball and the hat stand at places 5 and 6. Sorting
    // those two as text puts 25 before 26. The size is checked first because the range ends at
    // place 7.
    if (seen.size() > 6) std::sort(seen.begin() + 5, seen.begin() + 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"29:0:0", "24:0:0:16000", "27:0:0", "28:0:0", "29:1:0", "25:1:0:3,-2",
                                              "26:1:0:6", "30:0:0"}));
}

TEST(NativeBackend, FingersBecomeTouchRecordsWithOnePrimaryPoint) {
    // SDL gives finger positions as fractions of the window. On this one of 200 by 100, 0.25 and
    // 0.75 become 50 and 75.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    // Primary is read from the bit 0x8000, efPrimaryTouch; the value is the point's number, not
    // SDL's finger id.
    auto describe = [](Value ev) {
        return std::to_string(ev.field("type").toInt()) + ":" + std::to_string(ev.field("value").toInt()) + ":" +
               std::to_string(ev.field("x").toInt()) + "," + std::to_string(ev.field("y").toInt()) + ":" +
               ((ev.field("flags").toInt() & 0x8000) ? "primary" : "other") + ":" +
               std::to_string(ev.field("scaleX").toFloat());
    };
    auto seen = runInputScript(
        {5, 7, 15, 16, 17},
        [&](const std::string&) {
            // Finger 900 opens the gesture and becomes point 1, the primary one; 901 becomes point
            // 2 and does not take over when 900 lifts.
            finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f);
            finger(SDL_FINGERDOWN, 901, 0.25f, 0.75f);
            finger(SDL_FINGERMOTION, 900, 0.75f, 0.5f);
            finger(SDL_FINGERUP, 900, 0.75f, 0.5f);
            finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f);  // never went down: dropped
            finger(SDL_FINGERUP, 901, 0.25f, 0.75f);
            // SDL's pointer events made up from touches are not passed on.
            SDL_Event m{};
            // Types 5 and 7 are among those recorded, so a mouse record made from this event would
            // turn up in the list and fail the comparison.
            m.type = SDL_MOUSEBUTTONDOWN;
            m.button.which = SDL_TOUCH_MOUSEID;
            m.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&m);
            // Pushed last and awaited as the end of the script: by the time point 3 arrives, the
            // events that must be dropped have had their turn. Both fingers are up, so it is
            // primary again.
            finger(SDL_FINGERDOWN, 902, 0.0f, 0.0f);
        },
        [&](const std::string& r) { return r.rfind("15:3", 0) == 0; }, describe);
    EXPECT_EQ(seen, (std::vector<std::string>{"15:1:100,50:primary:1.000000", "15:2:50,75:other:1.000000",
                                              "16:1:150,50:primary:1.000000", "17:1:150,50:primary:1.000000",
                                              "17:2:50,75:other:1.000000", "15:3:0,0:primary:1.000000"}));
}

TEST(TouchPoints, FirstFingerOfAGestureIsPrimaryUntilItLifts) {
    media::TouchPoints t;
    auto a = t.begin(10);
    auto b = t.begin(11);
    EXPECT_TRUE(a.primary);
    EXPECT_FALSE(b.primary);
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(t.begin(10).id, a.id);  // a repeated down keeps its point
    // Lifting a finger returns its point one last time, so the caller can still report the number
    // of the point that ended.
    EXPECT_EQ(t.end(10)->id, a.id);
    EXPECT_FALSE(t.find(10));
    EXPECT_FALSE(t.begin(12).primary);  // the second finger is still down
    // Fingers 11 and 12 both have to lift before a new gesture starts. Ending 12 again below finds
    // nothing, and finger 13 is then the first of its own gesture.
    t.end(11);
    t.end(12);
    EXPECT_FALSE(t.end(12));
    EXPECT_TRUE(t.begin(13).primary);
}

TEST(KeyMap, CodesAndCharactersForTheKeyTable) {
    // A place is the physical key, a symbol what the layout puts on it. The code does not depend
    // on shift, as the two lines for A show, while the character does.
    struct Case {
        SDL_Keycode key;
        SDL_Scancode place;
        Uint16 mod;
        int code;
        int ch;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0, 65, 'a'},
        {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 65, 'A'},
        {SDLK_5, SDL_SCANCODE_5, KMOD_SHIFT, 53, '%'},
        {SDLK_0, SDL_SCANCODE_0, 0, 48, '0'},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0, 96, '0'},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0, 105, '9'},
        {SDLK_F12, SDL_SCANCODE_F12, 0, 123, 0},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 37, 0},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 27, 27},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 13, 13},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_SHIFT, 191, '?'},
        {SDLK_q, SDL_SCANCODE_Q, KMOD_CAPS, 81, 'Q'},
        // An event without a place (a synthetic one) still goes by its symbol.
        {SDLK_7, SDL_SCANCODE_UNKNOWN, 0, 55, '7'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(media::KeyMap::keyCode(c.key, c.place), c.code) << c.key;
        // Caps lock counts like shift for a letter. A key that types nothing, such as F12 or an
        // arrow, gives 0.
        EXPECT_EQ(media::KeyMap::charCode(c.key, c.mod), c.ch) << c.key;
    }
}

// A French (AZERTY) keyboard as SDL reports it: the number row's symbols are & é " ' ( - è _ ç à
// on their digits' places, and the letters swap places (A on Q's, Z on W's, Q on A's, M on the
// semicolon's). The number row gives its digits by place, plain or shifted; the letters and the
// row's neighbours keep the codes of their symbols; the keypad stays the keypad.
TEST(KeyMap, AnAzertyNumberRowGivesItsDigitsAndItsLettersGoBySymbol) {
    // In the order of the row on the keyboard, where 0 comes after 9; the digits' codes below
    // therefore end in 48.
    const SDL_Scancode row[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
                                SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0};
    const SDL_Keycode symbols[] = {'&', 0xE9 /* é */, '"', '\'', '(', '-', 0xE8 /* è */, '_', 0xE7 /* ç */,
                                   0xE0 /* à */};
    const int digits[] = {49, 50, 51, 52, 53, 54, 55, 56, 57, 48};
    for (int i = 0; i < 10; ++i)
        for (Uint16 mod : {KMOD_NONE, KMOD_LSHIFT}) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            // The modifier is not passed to keyCode, so the shifted round matters for the record
            // below, which is made from the whole event.
            e.key.keysym = SDL_Keysym{row[i], symbols[i], mod, 0};
            EXPECT_EQ(media::KeyMap::keyCode(symbols[i], row[i]), digits[i]) << i;
            // The key record the stage reads carries it.
            EXPECT_EQ(media::MediaRecords::getInt(runtime::Value(media::KeyMap::record(e.key, 1)),
                                                  media::RecordField::value),
                      digits[i])
                << i << " mod " << mod;
        }
    // The reverse of the rows above: here the symbol wins over the place. The key at Q's place
    // types an A and gives 65, and the comma, which sits at M's place, gives 188 and not 77.
    struct Case {
        SDL_Keycode key;
        SDL_Scancode place;
        int code;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_Q, 65},           {SDLK_z, SDL_SCANCODE_W, 90},  {SDLK_q, SDL_SCANCODE_A, 81},
        {SDLK_s, SDL_SCANCODE_S, 83},           {SDLK_d, SDL_SCANCODE_D, 68},  {SDLK_e, SDL_SCANCODE_E, 69},
        {SDLK_w, SDL_SCANCODE_Z, 87},           {SDLK_m, SDL_SCANCODE_SEMICOLON, 77},
        {SDLK_COMMA, SDL_SCANCODE_M, 188},      {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
        {SDLK_KP_2, SDL_SCANCODE_KP_2, 98},     {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
    };
    for (const Case& c : cases) EXPECT_EQ(media::KeyMap::keyCode(c.key, c.place), c.code) << c.key;
}

TEST(NodeStore, PointerTargetsHonourMouseEnabledAndMouseChildren) {
    // There is one store for the whole test program, so each node made here is released at the
    // end.
    auto& s = media::NodeStore::get();
    int root = s.create(media::NodeStore::Kind::Stage);
    int button = s.create(media::NodeStore::Kind::Container);
    int icon = s.create(media::NodeStore::Kind::Object);
    s.addChild(root, button);
    s.addChild(button, icon);
    s.at(icon).contentBounds = {0, 0, 10, 10};
    // The icon covers 0 to 10 in its own terms and the button shifts it by 100, so it is hit from
    // 100 to 110: x 105 is on it, x 95 is not and gives 0.
    s.at(button).x = 100;
    EXPECT_EQ(s.pick(root, 105, 5), s.at(icon).id);
    EXPECT_EQ(s.pick(root, 95, 5), 0);
    s.at(button).mouseChildren = false;
    EXPECT_EQ(s.pick(root, 105, 5), s.at(button).id);  // hits on children fold into the button
    s.at(button).mouseChildren = true;
    // With the icon's own mouse switched off, the hit goes to its parent, the button, which is
    // still a target.
    s.at(icon).mouseEnabled = false;
    EXPECT_EQ(s.pick(root, 105, 5), s.at(button).id);
    // A label with the mouse off over a target below it lets the pointer through; with nothing
    // below it and no target above it, nothing is hit.
    int layer = s.create(media::NodeStore::Kind::Container), label = s.create(media::NodeStore::Kind::Container);
    int glyph = s.create(media::NodeStore::Kind::Object);
    // Added after the button, so the layer lies over it. The layer is not shifted and the glyph
    // covers 100 to 120: x 105 has the button underneath, x 115 has nothing but the glyph.
    s.addChild(root, layer);
    s.addChild(layer, label);
    s.addChild(label, glyph);
    s.at(glyph).contentBounds = {100, 0, 20, 10};
    s.at(layer).mouseEnabled = false;
    s.at(label).mouseEnabled = false;
    s.at(label).mouseChildren = false;
    EXPECT_EQ(s.pick(root, 105, 5), s.at(button).id);
    EXPECT_EQ(s.pick(root, 115, 5), s.at(root).id);  // no target under it: the stage's own
    s.at(layer).mouseEnabled = true;  // the label's first ancestor that is a target takes it
    EXPECT_EQ(s.pick(root, 105, 5), s.at(layer).id);
    EXPECT_EQ(s.pick(root, 115, 5), s.at(layer).id);
    // Hidden nodes take no hits at all, so with both groups hidden nothing is found. This differs
    // from the case above, where a shown label led to the root.
    s.at(layer).visible = false;
    s.at(button).visible = false;
    EXPECT_EQ(s.pick(root, 105, 5), 0);
    // Children are released before the nodes that hold them.
    for (int n : {glyph, label, layer, icon, button, root}) s.release(n);
}

TEST(NativeBackend, WithoutADisplayTheProgramSaysSoAndEndsWithStatusOne) {
    // Each case names the display variables' values; null is unset. No driver is chosen, and the
    // Wayland probe, left to itself, would complain of the unset runtime folder first.
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
    };
    for (Case c : {Case{nullptr, nullptr, nullptr}, Case{"", "", ""}, Case{"", nullptr, nullptr}}) {
        SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)"));
        // The process id keeps the file apart from that of another run of the tests in the same
        // folder.
        std::string err = ::testing::TempDir() + "no-display-" + std::to_string(getpid()) + ".txt";
        // Text still in the buffer would be copied into the child along with the rest of its
        // memory.
        std::fflush(stdout);
        // The program is expected to end itself, so it has to run in a process of its own.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A status of its own, 3, keeps a failure to redirect from passing for the expected 1.
            // The child leaves with _exit, so it does not run the test program's own ending.
            if (!std::freopen(err.c_str(), "w", stderr)) _exit(3);
            alarm(30);  // a driver that does open a window must not hold the test
            auto put = [](const char* name, const char* value) {
                // An empty variable is not the same as an unset one, and the program must treat
                // both as no display.
                if (value) setenv(name, value, 1);
                else unsetenv(name);
            };
            put("DISPLAY", c.display);
            put("WAYLAND_DISPLAY", c.wayland);
            put("SDL_VIDEODRIVER", c.driver);
            unsetenv("XDG_RUNTIME_DIR");
            prim("media_native_create_main_frame", -1)(Value(), 320, 200, 0, "no display");
            // Reached only if create returned; the status 0 then fails the check below.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child stopped by the alarm was ended by a signal and did not exit, so it fails here
        // and not at the status.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream in(err);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The whole text is compared, so an extra complaint from SDL or a driver fails the test as
        // well.
        EXPECT_EQ(text, "no display available; set SDL_VIDEODRIVER=dummy to run without one\n");
        std::remove(err.c_str());
    }
}

TEST(NativeBackend, SwitchPathsThatCannotBeUsedAreRefusedWithOneLineEach) {
    auto create = prim("media_native_create_main_frame", -1);
    auto getStage = prim("media_native_get_frame_stage", 1);
    auto setHandler = prim("media_native_set_stage_handler", 4);
    auto close = prim("media_native_close", 0);
    const std::string dir = ::testing::TempDir() + "glv-switches-" + std::to_string(getpid());
    // The folder's name carries the process id; anything an earlier process with the same id left
    // there is cleared first.
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    const std::string fifo = dir + "/pipe.tape";
    // Nothing ever writes to this pipe, so opening it for reading in the usual way would wait for
    // good.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string farEnd = dir + "/far.tape";
    // The end line's number has 20 digits, more than a 64-bit frame number can hold, while the
    // record before it is a good one.
    std::ofstream(farEnd) << "1 etRedraw\nend 99999999999999999999\n";
    // Larger than a replay takes (sparse: nothing of it is written).
    const std::string large = dir + "/large.tape";
    std::ofstream(large) << "1 etRedraw\n";
    // 65 << 20 is 65 MiB. Extending the file this way leaves a hole after its one record, which
    // reads as zero bytes.
    ASSERT_EQ(truncate(large.c_str(), (65 << 20)), 0);
    const struct {
        const char* variable;
        std::string path;
    } cases[] = {
        {"MEDIA_NATIVE_SNAPSHOT", dir},
        {"MEDIA_NATIVE_SNAPSHOT", dir + "/no/such/folder/frame.png"},
        {"MEDIA_NATIVE_REPLAY", dir},
        {"MEDIA_NATIVE_REPLAY", fifo},  // would hold the start waiting for a writer
        {"MEDIA_NATIVE_REPLAY", farEnd},
        {"MEDIA_NATIVE_REPLAY", large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.path);
        int polls = 0;
        auto onFrame = runtime::Function::of([&](Value frame) {
            setHandler(getStage(frame), runtime::Function::of([&](Value ev) {
                // A refused path must not keep the program from running: the loop starts as usual,
                // and the third poll closes it.
                if (ev.field("type").toInt() == 9 && ++polls == 3) close();
            }), 32, 32);
        });
        // Set for this one run and unset right after it, so that a case never sees the variable of
        // the one before.
        setenv(c.variable, c.path.c_str(), 1);
        ::testing::internal::CaptureStderr();
        create(onFrame, 32, 32, 0, "t", nullptr);
        const std::string err = ::testing::internal::GetCapturedStderr();
        unsetenv(c.variable);
        // One newline means one message; the checks after it want it to begin with the module's
        // name and to quote the path that was refused.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("media-native: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
    }
    std::system(("rm -rf " + dir).c_str());
}

// A tape whose first frame holds many records still answers a close within a thousand of them:
// the program's own close, and the window's.
TEST(NativeBackend, ACloseIsAnsweredWhileAFramesManyRecordsAreReplayed) {
    auto create = prim("media_native_create_main_frame", -1);
    auto getStage = prim("media_native_get_frame_stage", 1);
    auto setHandler = prim("media_native_set_stage_handler", 4);
    auto close = prim("media_native_close", 0);
    const std::string tape = ::testing::TempDir() + "crowded-" + std::to_string(getpid()) + ".tape";
    {
        std::ofstream out(tape);
        // All 200000 records fall on frame 0, so they come due together, and the loop would be
        // long in that one frame if it looked at nothing else meanwhile.
        for (int i = 0; i < 200000; ++i) out << "0 etRedraw\n";
        out << "end 10\n";
    }
    for (const bool byWindow : {false, true}) {
        SCOPED_TRACE(byWindow ? "the window closed" : "the program closed");
        int redraws = 0;
        auto onFrame = runtime::Function::of([&](Value frame) {
            setHandler(getStage(frame), runtime::Function::of([&](Value ev) {
                // Type 14 is etRedraw. Exactly the tenth one asks for the close; those that still
                // come after it are counted but do not ask again.
                if (ev.field("type").toInt() != 14 || ++redraws != 10) return;
                if (!byWindow) {
                    close();
                    return;
                }
                // A closed window is heard of through SDL's event queue, so the loop has to look
                // there between records. The program's own close takes no such way.
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }), 32, 32);
        });
        setenv("MEDIA_NATIVE_REPLAY", tape.c_str(), 1);
        create(onFrame, 32, 32, 0, "t", nullptr);
        unsetenv("MEDIA_NATIVE_REPLAY");
        // Shows that the tape was really played; a tape refused at the start would give too few
        // redraws and pass the upper bound.
        EXPECT_GE(redraws, 10);
        // After the program's own close not one record more may be delivered. The window's close
        // may take until the loop next looks at the queue, which must happen within a thousand
        // records.
        EXPECT_LE(redraws, byWindow ? 1000 : 10);
    }
    std::remove(tape.c_str());
}
