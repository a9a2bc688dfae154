#pragma once
// A line a frame of a play, "<seed> <frame> <digest>", written to a file: the digest of the
// display list as it stands (every object's kind, place, scale, rotation, alpha and visibility, a
// text field's text) with the game's clock and frame count. Two plays of a seed at the fixed step
// write the same lines on any load; the first line where they part is the first frame that
// followed something else (tests/game/play-digests.sh compares two runs).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <typeinfo>

#include "framework/Lib.h"
#include "framework/display/DisplayObjectContainer.h"
#include "framework/display/Stage.h"
#include "framework/text/TextField.h"
#include "game/core/G.h"

namespace testing_game {

class FrameDigests {
public:
    // Writes to `path` (anew); nothing when it is empty.
    FrameDigests(const std::string& path, unsigned seed) : seed_(seed) {
        if (!path.empty()) file_ = std::fopen(path.c_str(), "w");
    }
    ~FrameDigests() {
        if (file_) std::fclose(file_);
    }
    FrameDigests(const FrameDigests&) = delete;
    FrameDigests& operator=(const FrameDigests&) = delete;

    bool on() const { return file_ != nullptr; }

    // The line of `frame`, as the stage stands now.
    void write(int frame) {
        if (!file_) return;
        std::fprintf(file_, "%u %d %016llx\n", seed_, frame, static_cast<unsigned long long>(now()));
    }

    // The digest of the stage and the game's clocks as they stand.
    static uint64_t now() {
        uint64_t d = 0xcbf29ce484222325ull;
        mix(d, static_cast<uint64_t>(framework::Lib::getTimer()));
        mix(d, static_cast<uint64_t>(game::G::frameCount));
        if (auto stage = framework::Lib::get_stage()) add(d, stage);
        return d;
    }

private:
    static void mix(uint64_t& d, uint64_t v) { d = (d ^ v) * 0x100000001b3ull; }
    static void mix(uint64_t& d, double v) { mix(d, std::bit_cast<uint64_t>(v)); }

    static void add(uint64_t& d, const runtime::Ref<framework::DisplayObject>& o) {
        mix(d, static_cast<uint64_t>(typeid(*o).hash_code()));
        for (double v : {o->get_x(), o->get_y(), o->get_scaleX(), o->get_scaleY(), o->get_rotation(), o->get_alpha()})
            mix(d, v);
        mix(d, static_cast<uint64_t>(o->get_visible()));
        if (auto text = o.cast<framework::TextField>())
            for (char c : text->get_text().str()) mix(d, static_cast<uint64_t>(static_cast<unsigned char>(c)));
        if (auto c = o.cast<framework::DisplayObjectContainer>()) {
            const int n = c->get_numChildren();
            mix(d, static_cast<uint64_t>(n));
            for (int i = 0; i < n; ++i)
                if (auto child = c->getChildAt(i)) add(d, child);
        }
    }

    unsigned seed_;
    std::FILE* file_ = nullptr;
};

}  // namespace testing_game
