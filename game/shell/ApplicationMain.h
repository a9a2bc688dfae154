#pragma once
// The program's entry: registers the product with the back end, asks it for the main frame and,
// once the frame is up, prepares the stage and the working folder and starts Main.
#include "game/core/AppInfo.h"
#include "platform/runtime/Function.h"
#include "platform/runtime/Object.h"

namespace game {

class ApplicationMain {
public:
    static constexpr const char* COMPANY = AppInfo::COMPANY;
    static constexpr const char* FILE = AppInfo::FILE;
    static constexpr const char* PACKAGE = AppInfo::PACKAGE;
    static constexpr const char* RELEASE = AppInfo::RELEASE;
    static constexpr const char* TITLE = AppInfo::TITLE;
    static constexpr int WIDTH = AppInfo::WIDTH;
    static constexpr int HEIGHT = AppInfo::HEIGHT;
    static constexpr double FRAME_RATE = AppInfo::FRAME_RATE;
    static constexpr int COLOR = AppInfo::COLOR;

    static inline runtime::Ref<runtime::Object> barA;
    static inline runtime::Ref<runtime::Object> barB;
    static inline runtime::Ref<runtime::Object> container;
    static inline int forceWidth = 0;
    static inline int forceHeight = 0;

    // Returns when the back end's frame loop ends.
    static void main();
    // Registers the product, takes the save folder (throwing while another game holds it) and
    // opens the main frame; onLoaded runs once it is up. Returns when the frame loop ends; an
    // error escaping onLoaded ends the loop and is thrown from here.
    static void open(const runtime::Ref<runtime::Function>& onLoaded);
    // Runs entry (main by default) inside the start-up guard: an exception that escapes it is
    // shown in an "Error" box and gives the exit status -1; otherwise 0.
    static int runGuarded(void (*entry)() = &ApplicationMain::main);
    static void onLoaded();
    // The folder of the running executable becomes the working folder; failures are ignored.
    static void enterExecutableFolder();
};

}  // namespace game
