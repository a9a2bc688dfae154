#pragma once
// The native back end's process-wide state: the window, the frame buffer, the clock and the
// event loop that feeds the stage's handler.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EventTranslator.h"
#include "FrameChecks.h"
#include "FrameHandle.h"
#include "FramePresenter.h"
#include "FullscreenWatch.h"
#include "InputTape.h"
#include "Renderer.h"
#include "platform/runtime/DynamicObject.h"

namespace media {

class Backend {
public:
    static Backend& get();

    // Seconds since the back end started; at the fixed step, the frames made times the step.
    double now() const;
    // Whether the clock is the fixed step's (a switch, or held by a test), and the fixed steps made
    // in all (InputTape::made); both may be asked from any thread.
    bool fixedClock() const { return tape_.on(); }
    long stepsMade() const { return tape_.made(); }
    // A test switch: steps >= 0 holds the clock at the fixed step (from zero if it was not fixed)
    // and moves it on that many steps; steps < 0 lets it go back to the real clock.
    void holdClock(long steps) {
        if (steps < 0) tape_.release();
        else tape_.hold(steps);
    }

    void setPackage(const std::string& company, const std::string& file, const std::string& package,
                    const std::string& version);
    // The company and file names last given to setPackage (they name the storage folder).
    const std::string& company() const { return company_; }
    const std::string& file() const { return file_; }
    // Opens the window, calls back with the frame, then runs the loop until close().
    void createMainFrame(const runtime::Ref<runtime::Function>& callback, int width, int height, int flags,
                         const std::string& title);
    void setStageHandler(StageHandle* stage, const runtime::Ref<runtime::Function>& handler);
    void setNextWake(double seconds);
    void renderStage(StageHandle* stage);
    void close() { closing_ = true; }
    void setAnimationPaused(bool paused) { animationPaused_ = paused; }
    void openUrl(const std::string& url);
    // The window's icon from an image file; kept for the window when none is open yet.
    void setIcon(const std::string& path);

    // Delivers one native event record to the stage's handler. Never lets an exception through.
    void deliver(const runtime::Ref<runtime::DynamicObject>& record);

    // The window's client size in pixels; the stage's own size when there is no window.
    void stageSize(const StageHandle* stage, int& w, int& h) const;
    void resizeWindow(int w, int h);
    // 0 normal, 1 full screen, 2 interactive full screen (both are desktop full screen here).
    int displayState() const { return displayState_; }
    void setDisplayState(int state);
    double dpiScale() const;
    void showCursor(bool show);

    // The last pointer position in stage pixels.
    double pointerX() const { return translator_.pointerX(); }
    double pointerY() const { return translator_.pointerY(); }

    // A test tool: the main thread's processor seconds spent handing frames to SDL (the texture's
    // lock and upload, the copy and the present), counted from the first call, which starts it.
    double presentSeconds() { return presenter_.presentSeconds(); }

    // Writes the last presented frame as PNG; false on failure or when no copy of it was kept
    // (a frame drawn in the texture is kept while MEDIA_NATIVE_SNAPSHOT was set when the main
    // frame opened).
    bool writeSnapshot(const std::string& path) const;
    // Whether a snapshot can be written at path (no directory, a folder that takes it); why not.
    static bool snapshotWritable(const std::string& path, std::string& why);

private:
    // Starts SDL's video once (a display that only an invisible stand-in can serve ends the
    // program unless a driver was chosen); whether it started.
    bool startVideo();
    // The test and benchmark tools' switches, read as the main frame opens.
    void readSwitches();
    // Leaves a full screen that was not granted, keeping the size the window really has.
    void keepRealSize();
    Backend();
    void runLoop();
    // The loop under an input tape or the fixed step: one poll a fixed step, paced by the real
    // clock while recording, else back to back.
    void runTapeLoop();
    // Sleeps up to remain seconds, less when an event arrives on a queue that can be waited on.
    void waitFor(double remain);
    // Translates one SDL event and delivers its record.
    void translate(const SDL_Event& e);
    // The renderer's targets, or its device, were reset: what the texture held is lost (with the
    // device, the texture too), and the next frame is drawn and handed to it whole.
    void texturesLost(bool device);
    // texturesLost when e says so; whether it did.
    bool resetTextures(const SDL_Event& e);
    // Composes the stage (w × h) through the presenter, showing the check tools each frame.
    void compose(int stage, int w, int h);
    // The factor the output enlarges every child of the stage by (1 when they differ, or the
    // output or a child's place is not a whole number of the game's pixels): the frame is drawn
    // that much smaller.
    double wholeScale(int stage, int w, int h) const;
    void shutdown();
    // Reports that no display is available and ends the process with status 1.
    [[noreturn]] static void noDisplay();

    uint64_t start_;
    double frequency_;
    bool closing_ = false;
    bool animationPaused_ = false;
    bool sdlReady_ = false;
    bool queueWaits_ = false;  // the video driver waits on its event queue without polling
    int displayState_ = 0;
    FullscreenWatch fullscreenWatch_;
    double wakeDeadline_ = 0;
    std::string title_;
    std::string iconPath_;
    std::string company_;
    std::string file_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int fbWidth_ = 0;
    int fbHeight_ = 0;
    // The frame (fbWidth_ × fbHeight_) is presented enlarged by this factor.
    double frameScale_ = 1;
    bool wholeScaleOn_ = true;      // MEDIA_NATIVE_WHOLE_SCALE=0 turns the enlargement off
    bool presentCopied_ = true;     // MEDIA_NATIVE_PRESENT=upload leaves the copy and the present out
    std::string snapshotPath_;      // where the last frame is written when the loop ends
    Renderer frameRenderer_;
    FramePresenter presenter_{frameRenderer_};
    FrameChecks checks_{frameRenderer_};
    EventTranslator translator_;
    InputTape tape_;
    runtime::Ref<FrameHandle> mainFrame_;
};

}  // namespace media
