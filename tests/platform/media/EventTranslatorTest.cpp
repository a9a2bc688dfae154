// SDL events in, the exact native records out, without a window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/native/EventTranslator.h"
#include "platform/media/native/NodeStore.h"

using media::EventTranslator;

namespace {

// A key event carries its own modifiers, whereas the mouse and finger events below get theirs from
// View.modifiers.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
// SDL marks the mouse events it makes up from touches with SDL_TOUCH_MOUSEID in `which`; the
// default 0 stands for an ordinary mouse.
SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Holds only the button that changed. The buttons still held are a separate input, View.buttons,
// so a case that expects held-button flags has to set both.
SDL_Event button(Uint32 type, Uint8 b, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// Sets the vertical step only. A wheel event built here has no pointer position, so the expected x
// and y come from View.mouseX and View.mouseY; a step of 0 stands in for a purely sideways turn.
SDL_Event wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}
// x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// `what` is the SDL_WINDOWEVENT_ subtype. No size is filled in, so the size expected for a resize
// has to come from the view.
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A null record, meaning the event is not passed on, turns into "none", so dropped events can sit
// in the same table as translated ones. The comparison is on the whole text, so field names and
// their order count too.
std::string text(const runtime::Ref<runtime::DynamicObject>& r) { return r ? r->toString() : "none"; }

}  // namespace

TEST(EventTranslator, EachSdlEventBecomesItsExactRecord) {
    // The view refers to the stage by its index in the store, while records name it by its id; the
    // two are kept apart here.
    int stageIndex = media::NodeStore::get().create(media::NodeStore::Kind::Stage);
    const std::string s = std::to_string(media::NodeStore::get().at(stageIndex).id);

    // Window and output sizes differ on purpose-relevant axes: a finger at 0.5, 0.5 must give 100,
    // 50 from the 200 by 100 window, while a resize must report the 300 by 200 output.
    EventTranslator::View base;
    base.stageIndex = stageIndex;
    base.windowWidth = 200;
    base.windowHeight = 100;
    base.outputWidth = 300;
    base.outputHeight = 200;
    // Works on a copy of the base view, so a change made for one case does not reach the others.
    auto with = [&](auto change) {
        EventTranslator::View v = base;
        change(v);
        return v;
    };

    struct Case {
        const char* what;
        SDL_Event event;
        EventTranslator::View view;
        std::string record;
    };
    // Keys go to the stage as long as the view names no focus; with focusId 4242 the record
    // carries that id, although this test creates no node for it.
    const std::string stageId = "id : " + s;
    // The order of the finger rows matters, because they share one translator. Finger 900 goes
    // down first and becomes point 1 with the primary flag, 901 becomes point 2 without it, and
    // the later move and lift of 900 must still find point 1. Finger 777 never went down, so its
    // move gives nothing. Flags add up: 16388 is 0x4000 + 4 for right control, 66 is 64 for the
    // held right button + 2 for Shift, and 40 is 32 for the held middle button + 8 for Alt.
    const std::vector<Case> cases = {
        // Keys: type, target, key code, character, flags (Shift 2, Ctrl 4, Alt 8, Command 16,
        // right-hand 0x4000).
        {"key down", key(SDL_KEYDOWN, SDLK_a, 0), base, "{ type : 1, " + stageId + ", value : 65, code : 97, flags : 0, result : 0 }"},
        {"shifted key up", key(SDL_KEYUP, SDLK_a, KMOD_LSHIFT), base, "{ type : 3, " + stageId + ", value : 65, code : 65, flags : 2, result : 0 }"},
        {"right control", key(SDL_KEYDOWN, SDLK_RCTRL, KMOD_RCTRL), base, "{ type : 1, " + stageId + ", value : 17, code : 0, flags : 16388, result : 0 }"},
        {"alt and command", key(SDL_KEYDOWN, SDLK_x, KMOD_LALT | KMOD_LGUI), base, "{ type : 1, " + stageId + ", value : 88, code : 120, flags : 24, result : 0 }"},
        {"key to the focus", key(SDL_KEYDOWN, SDLK_F2, 0), with([](auto& v) { v.focusId = 4242; }), "{ type : 1, id : 4242, value : 113, code : 0, flags : 0, result : 0 }"},
        {"keypad with control", key(SDL_KEYUP, SDLK_KP_7, KMOD_LCTRL), base, "{ type : 3, " + stageId + ", value : 103, code : 55, flags : 4, result : 0 }"},
        // Text input is not translated.
        {"text", plain(SDL_TEXTINPUT), base, "none"},
        // Pointer: stage pixels (window units times the dpi scale), button, flags with buttons held.
        {"move", motion(10, 12), with([](auto& v) { v.buttons = SDL_BUTTON_LMASK; }), "{ type : 4, " + stageId + ", x : 10, y : 12, value : 0, flags : 1 }"},
        {"move on a dense screen", motion(10, 12), with([](auto& v) { v.dpiScale = 2; }), "{ type : 4, " + stageId + ", x : 20, y : 24, value : 0, flags : 0 }"},
        {"right down, shifted", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4), with([](auto& v) { v.buttons = SDL_BUTTON_RMASK; v.modifiers = KMOD_RSHIFT; }), "{ type : 5, " + stageId + ", x : 3, y : 4, value : 2, flags : 66 }"},
        {"middle up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 6), base, "{ type : 7, " + stageId + ", x : 5, y : 6, value : 1, flags : 0 }"},
        {"middle held", motion(1, 1), with([](auto& v) { v.buttons = SDL_BUTTON_MMASK; v.modifiers = KMOD_RALT; }), "{ type : 4, " + stageId + ", x : 1, y : 1, value : 0, flags : 40 }"},
        {"extra button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 6), base, "none"},
        {"pointer made from a touch", motion(1, 1, SDL_TOUCH_MOUSEID), base, "none"},
        {"wheel away", wheel(1), with([](auto& v) { v.mouseX = 7; v.mouseY = 8; }), "{ type : 7, " + stageId + ", x : 7, y : 8, value : 3, flags : 0 }"},
        {"wheel towards", wheel(-2), base, "{ type : 7, " + stageId + ", x : 0, y : 0, value : 4, flags : 0 }"},
        {"sideways wheel", wheel(0), base, "none"},
        // Fingers: fractions of the window; the first finger down is the primary point (0x8000).
        {"finger down", finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f), base, "{ type : 15, " + stageId + ", x : 100, y : 50, value : 1, flags : 32768, scaleX : 1, scaleY : 1 }"},
        {"second finger", finger(SDL_FINGERDOWN, 901, 0.25f, 0.75f), base, "{ type : 15, " + stageId + ", x : 50, y : 75, value : 2, flags : 0, scaleX : 1, scaleY : 1 }"},
        {"finger moves", finger(SDL_FINGERMOTION, 900, 0.75f, 0.5f), with([](auto& v) { v.modifiers = KMOD_LSHIFT; }), "{ type : 16, " + stageId + ", x : 150, y : 50, value : 1, flags : 32770, scaleX : 1, scaleY : 1 }"},
        {"unknown finger", finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f), base, "none"},
        {"finger up", finger(SDL_FINGERUP, 900, 0.75f, 0.5f), base, "{ type : 17, " + stageId + ", x : 150, y : 50, value : 1, flags : 32768, scaleX : 1, scaleY : 1 }"},
        // Window events.
        {"resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), base, "{ type : 8, x : 300, y : 200 }"},
        {"exposed", window(SDL_WINDOWEVENT_EXPOSED), base, "{ type : 14 }"},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), base, "{ type : 22 }"},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), base, "{ type : 23 }"},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), base, "{ type : 21 }"},
        {"restored", window(SDL_WINDOWEVENT_RESTORED), base, "{ type : 20 }"},
        {"moved", window(SDL_WINDOWEVENT_MOVED), base, "none"},
        {"quit", plain(SDL_QUIT), base, "{ type : 10 }"},
        // Without a stage, keys are aimed at nothing.
        {"no stage", key(SDL_KEYDOWN, SDLK_SPACE, 0), with([](auto& v) { v.stageIndex = -1; }), "{ type : 1, id : 0, value : 32, code : 32, flags : 0, result : 0 }"},
    };
    // One translator for the whole table, since it remembers which fingers are down from one event
    // to the next.
    EventTranslator translator;
    for (const Case& c : cases) EXPECT_EQ(text(translator.translate(c.event, c.view)), c.record) << c.what;
    // The store is shared through get(), so the stage is given back. The checks above are EXPECTs,
    // which let the test run on to this line after a mismatch.
    media::NodeStore::get().release(stageIndex);
}

// Uses a virtual joystick, so no hardware is needed, but the events are built by hand and handed
// straight to the translator instead of being taken from SDL's queue.
TEST(EventTranslator, ControllerEventsBecomeDeviceRecords) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // The game controller type lets SDL treat the device as a mapped controller, which the check
    // on raw joystick events further down depends on.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 6;
    desc.nbuttons = 15;
    // The result is a device index, which need not be 0 if other joysticks are connected. The id 0
    // in the records is the translator's own numbering, starting afresh with the new translator.
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();

    EventTranslator translator;
    // A default view is enough, as the device records name neither a stage nor a pointer place.
    EventTranslator::View view;
    SDL_Event e{};
    e.type = SDL_JOYDEVICEADDED;
    // SDL puts the device index in `which` when a joystick is added, but the instance id in every
    // later event, including removal.
    e.jdevice.which = index;
    // The added device gets index 0; x is its axis count.
    EXPECT_EQ(text(translator.translate(e, view)), "{ type : 29, id : 0, code : 0, x : 6 }");
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = instance;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // A small push on a range of -32768 to 32767. It must come through unchanged, so scaling or a
    // dead zone added in the translator would fail here.
    axis.caxis.value = -1200;
    EXPECT_EQ(text(translator.translate(axis, view)), "{ type : 24, id : 0, code : 1, value : -1200 }");
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.which = instance;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    EXPECT_EQ(text(translator.translate(press, view)), "{ type : 27, id : 0, code : 1 }");
    press.type = SDL_CONTROLLERBUTTONUP;
    EXPECT_EQ(text(translator.translate(press, view)), "{ type : 28, id : 0, code : 1 }");
    // A mapped controller's raw joystick events are not passed on twice.
    SDL_Event raw{};
    raw.type = SDL_JOYBUTTONDOWN;
    raw.jbutton.which = instance;
    EXPECT_EQ(text(translator.translate(raw, view)), "none");

    SDL_Event removed{};
    removed.type = SDL_JOYDEVICEREMOVED;
    removed.jdevice.which = instance;
    EXPECT_EQ(text(translator.translate(removed, view)), "{ type : 30, id : 0, code : 0 }");
    // The first removal made the translator forget the device, so a repeated one finds nothing to
    // report.
    EXPECT_EQ(text(translator.translate(removed, view)), "none");
    // Stopped while SDL's joystick subsystem is still running, before the device is detached and
    // the subsystem shut down.
    translator.controllers().stop();
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

// A rectangle drawn at whole pixels of the game (10 to 20 on both axes) under a stage enlarged by
// s: the pointer at each output pixel around its edges is aimed at it exactly where the pixel
// drawn there shows it, and the record keeps the pointer's place. Enlarged whole, each output pixel shows the frame's pixel under its
// centre; drawn at the output's size, each pixel samples the drawing at its centre.
TEST(EventTranslator, APointerIsAimedAtWhatThePixelUnderItShows) {
    using media::GraphicsList;
    auto& store = media::NodeStore::get();
    // Fills the command's values from the first slot on; slots beyond the given list keep their
    // defaults.
    auto command = [](GraphicsList::Op op, std::initializer_list<double> v) {
        GraphicsList::Command c;
        c.op = op;
        int i = 0;
        for (double x : v) c.v[i++] = x;
        return c;
    };
    // The scale goes on the middle node, so the rectangle's own coordinates stay in game pixels at
    // every size.
    const int stage = store.create(media::NodeStore::Kind::Stage);
    const int game = store.create(media::NodeStore::Kind::Container);
    const int rect = store.create(media::NodeStore::Kind::Object);
    store.addChild(stage, game);
    store.addChild(game, rect);
    store.at(rect).graphics.add(command(GraphicsList::Op::BeginFill, {0xFFFFFF, 1}));
    store.at(rect).graphics.add(command(GraphicsList::Op::Rect, {10, 10, 10, 10}));
    store.at(rect).graphics.add(command(GraphicsList::Op::EndFill, {}));
    const std::string rectId = "id : " + std::to_string(store.at(rect).id);

    struct Scale {
        const char* what;
        double s;
        bool enlarged;  // drawn at the game's size and enlarged whole
    };
    const Scale scales[] = {{"the game's own size", 1, false},
                            {"1920 x 1080", 2, true},
                            {"2560 x 1440", 8 / 3.0, true},
                            {"1366 x 768", 1366 / 960.0, false}};
    EventTranslator translator;
    for (const Scale& scale : scales) {
        // The same three nodes are rescaled for each size, so the translator has to follow a scale
        // that changes between events.
        store.at(game).scaleX = store.at(game).scaleY = scale.s;
        EventTranslator::View v;
        v.stageIndex = stage;
        // Only a frame enlarged whole has a frame scale other than 1. At 1366 x 768 the game node
        // is still scaled, but the drawing is made directly at the output's size.
        v.frameScale = scale.enlarged ? scale.s : 1;
        // Where the drawing is sampled for output pixel p, in the game's pixels.
        auto sampled = [&](int p) {
            // With s = 8/3, pixel 26 has its centre at 9.94, in frame pixel 9, and samples 9.5,
            // outside the rectangle; pixel 27 has it at 10.31 and samples 10.5, inside. Without
            // enlarging, at 1366 / 960, pixel 13 samples 9.49 and pixel 14 samples 10.19.
            return scale.enlarged ? std::floor((p + 0.5) / scale.s) + 0.5 : (p + 0.5) / scale.s;
        };
        // The far edge is excluded: a rectangle from 10 with width 10 covers game pixels 10 to 19.
        auto drawn = [&](int p) { return sampled(p) >= 10 && sampled(p) < 20; };
        // Runs from two game pixels before the rectangle to two past it, so both edges are
        // crossed; at scale 2 that is output pixels 16 to 43.
        for (int p = static_cast<int>(8 * scale.s); p < static_cast<int>(22 * scale.s); ++p) {
            // Along the middle row and the middle column.
            const int middle = static_cast<int>(15 * scale.s);
            // The middle coordinate lies inside the rectangle, so each pass tests the edges of one
            // axis alone.
            for (auto [x, y] : {std::pair{p, middle}, std::pair{middle, p}}) {
                const bool expected = drawn(x) && drawn(y);
                const std::string record = text(translator.translate(motion(x, y), v));
                // The place in the record must be the event's own, even where the target was found
                // by sampling elsewhere in the pixel.
                EXPECT_NE(record.find(", x : " + std::to_string(x) + ", y : " + std::to_string(y) + ","), std::string::npos)
                    << record;
                // The comma after the id keeps a longer id that starts with the same digits from
                // matching.
                EXPECT_EQ(record.find(rectId + ",") != std::string::npos, expected)
                    << scale.what << ": the pixel (" << x << ", " << y << ") shows "
                    << (expected ? "the rectangle" : "the background") << ", the pointer there gives " << record;
            }
        }
    }
    // Released from the innermost node outwards, leaving the shared store without this test's
    // nodes.
    store.release(rect);
    store.release(game);
    store.release(stage);
}
