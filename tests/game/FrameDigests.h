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
    // Writes to `path` (anew); nothing when it is empty. The frames from `dumpFirst` to `dumpLast`
    // are also written out whole to `path` + ".dump", an object a line (its depth, kind, place,
    // scale, rotation, alpha, visibility and text), to be compared where two runs part.
    FrameDigests(const std::string& path, unsigned seed, int dumpFirst = 0, int dumpLast = -1)
        : seed_(seed), dumpFirst_(dumpFirst), dumpLast_(dumpLast) {
        if (path.empty()) return;
        file_ = std::fopen(path.c_str(), "w");
        if (dumpFirst <= dumpLast) dump_ = std::fopen((path + ".dump").c_str(), "w");
    }
    ~FrameDigests() {
        if (file_) std::fclose(file_);
        if (dump_) std::fclose(dump_);
    }
    FrameDigests(const FrameDigests&) = delete;
    FrameDigests& operator=(const FrameDigests&) = delete;

    bool on() const { return file_ != nullptr; }

    // The line of `frame`, as the stage stands now.
    void write(int frame) {
        if (!file_) return;
        std::FILE* dump = dump_ && frame >= dumpFirst_ && frame <= dumpLast_ ? dump_ : nullptr;
        if (dump) std::fprintf(dump, "frame %d: clock %d, frame count %d\n", frame, framework::Lib::getTimer(),
                               game::G::frameCount);
        std::fprintf(file_, "%u %d %016llx\n", seed_, frame, static_cast<unsigned long long>(now(dump)));
    }

    // The digest of the stage and the game's clocks as they stand; each object also written to
    // `dump` when given.
    static uint64_t now(std::FILE* dump = nullptr) {
        uint64_t d = 0xcbf29ce484222325ull;
        mix(d, static_cast<uint64_t>(framework::Lib::getTimer()));
        mix(d, static_cast<uint64_t>(game::G::frameCount));
        if (auto stage = framework::Lib::get_stage()) add(d, stage, 0, dump);
        return d;
    }

private:
    static void mix(uint64_t& d, uint64_t v) { d = (d ^ v) * 0x100000001b3ull; }
    static void mix(uint64_t& d, double v) { mix(d, std::bit_cast<uint64_t>(v)); }

    static void add(uint64_t& d, const runtime::Ref<framework::DisplayObject>& o, int depth, std::FILE* dump) {
        const framework::DisplayObject& object = *o;
        mix(d, static_cast<uint64_t>(typeid(object).hash_code()));
        const double place[] = {o->get_x(), o->get_y(), o->get_scaleX(), o->get_scaleY(), o->get_rotation(), o->get_alpha()};
        for (double v : place) mix(d, v);
        const bool visible = o->get_visible();
        mix(d, static_cast<uint64_t>(visible));
        runtime::String text;
        if (auto field = o.cast<framework::TextField>()) {
            text = field->get_text();
            for (char c : text.str()) mix(d, static_cast<uint64_t>(static_cast<unsigned char>(c)));
        }
        if (dump)
            std::fprintf(dump, "%*s%s %.17g %.17g %.17g %.17g %.17g %.17g %s%s%s\n", depth, "", typeid(object).name(),
                         place[0], place[1], place[2], place[3], place[4], place[5], visible ? "shown" : "hidden",
                         text.str().empty() ? "" : " ", text.str().c_str());
        if (auto c = o.cast<framework::DisplayObjectContainer>()) {
            const int n = c->get_numChildren();
            mix(d, static_cast<uint64_t>(n));
            for (int i = 0; i < n; ++i)
                if (auto child = c->getChildAt(i)) add(d, child, depth + 1, dump);
        }
    }

    unsigned seed_;
    int dumpFirst_, dumpLast_;
    std::FILE* file_ = nullptr;
    std::FILE* dump_ = nullptr;
};

}  // namespace testing_game
