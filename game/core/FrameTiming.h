#pragma once
// A timing counted in frames (or a speed per frame), declared once with its value at 60 frames per
// second. Read, it gives its value at the current frame rate (Game::frameRate), so switching the
// rate switches every timing at once; there is no live copy to keep in step. Every timing of a
// value type is listed by all(), so a test can hold the whole set against its table.
#include <cmath>
#include <vector>

namespace game {

template <class T>
class FrameTiming {
public:
    // How the 30 fps value follows from the 60 fps one: halved (a frame count), doubled, or raised
    // by half (a speed per frame), each truncated toward zero; or tripled, or made four times as
    // large (a speed gained per frame: the same change over a second), not truncated.
    enum class At30 { Half, Double, OneAndHalf, Triple, Quadruple };

    FrameTiming(const char* name, T at60, At30 rule) : name_(name), at60_(at60), at30_(computeAt30(at60, rule)) {
        registry().push_back(this);
    }
    FrameTiming(const FrameTiming&) = delete;
    FrameTiming& operator=(const FrameTiming&) = delete;

    operator T() const { return at(rate()); }
    // The value now, where a conversion is not applied by itself (std::min, std::max).
    T now() const { return at(rate()); }
    T at(int framesPerSecond) const { return framesPerSecond == 30 ? at30_ : at60_; }
    const char* name() const { return name_; }

    // Every timing of this value type, in order of construction.
    static const std::vector<const FrameTiming*>& all() { return registry(); }

private:
    static int rate();
    static T computeAt30(T at60, At30 rule) {
        switch (rule) {
        case At30::Half: return static_cast<T>(std::trunc(at60 * 0.5));
        case At30::Double: return static_cast<T>(std::trunc(at60 * 2.0));
        case At30::OneAndHalf: return static_cast<T>(std::trunc(at60 * 1.5));
        case At30::Triple: return static_cast<T>(at60 * 3);
        case At30::Quadruple: break;
        }
        return static_cast<T>(at60 * 4);
    }
    static std::vector<const FrameTiming*>& registry() {
        static std::vector<const FrameTiming*> list;
        return list;
    }

    const char* name_;
    T at60_;
    T at30_;
};

extern template class FrameTiming<int>;
extern template class FrameTiming<double>;

}  // namespace game
