#pragma once
// Whether a request for full screen was carried out. Without a window manager nobody resizes the
// window, yet SDL takes the screen's size as the window's: the frame would then be drawn for a
// size the window does not have. The watch compares SDL's size with the window's real one for a
// grace time after each request.
namespace media {

class FullscreenWatch {
public:
    // Seconds a window manager has to bring the window to its new size.
    static constexpr double GRACE = 0.5;

    void requested(double now);
    void stop() { watching_ = false; }
    bool watching() const { return watching_; }
    // True once, when the grace time has passed and the real size (known: whether it could be
    // read) is still not SDL's; the watch ends then, when the sizes agree, or when the real size
    // cannot be read.
    bool refused(double now, int sdlWidth, int sdlHeight, bool known, int realWidth, int realHeight);

private:
    bool watching_ = false;
    double since_ = 0;
};

}  // namespace media
