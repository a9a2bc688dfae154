// Reading save texts: hostile ones the reader accepts or refuses within its bounds, against an
// ordinary slot save with a whole floor (the reference, per byte read).
#include <benchmark/benchmark.h>

#include <string>

#include "framework/serialization/Serializer.h"
#include "framework/serialization/Unserializer.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Thrown.h"

using framework::Unserializer;
using runtime::Value;

namespace {

// Appends whole units between head and tail while the result stays within bytes: "a", "n" and "h"
// with 15u << 20 give 15,728,638 units and exactly 15,728,640 bytes. If not even one unit fits,
// head and tail come back alone, however long. The unit must not be empty, or the loop would not
// end.
std::string repeated(const std::string& head, const std::string& unit, std::size_t bytes, const std::string& tail) {
    std::string s = head;
    s.reserve(bytes + tail.size());
    while (s.size() + unit.size() + tail.size() <= bytes) s += unit;
    return s + tail;
}

// A slot entry's floor: 32 x 32 tile records, as the game writes it.
std::string floorSave() {
    auto tiles = runtime::make<runtime::Array>();
    for (int i = 0; i < 32; ++i) {
        auto row = runtime::make<runtime::Array>();
        for (int j = 0; j < 32; ++j) {
            auto t = runtime::make<runtime::DynamicObject>();
            t->setField("wall", Value(i % 3 == 0));
            t->setField("hole", Value(false));
            t->setField("hidden", Value(false));
            t->setField("fakeWall", Value(false));
            t->setField("visibility", Value(0.25 * (j % 4)));
            // Five records of each row (j = 0, 7, 14, 21, 28) also carry a monster's fields, 160
            // of the 1,024.
            if (j % 7 == 0) {
                t->setField("objType", Value(0));
                t->setField("monsterID", Value(150 + j));
                t->setField("hp", Value(42 + i));
            }
            row->push(Value(t));
        }
        tiles->push(Value(row));
    }
    auto slot = runtime::make<runtime::DynamicObject>();
    slot->setField("exists", Value(true));
    slot->setField("floorTiles", Value(tiles));
    return framework::Serializer::run(Value(slot));
}

// One million references spread over ten thousand strings of a thousand bytes (about 15 MiB).
std::string spreadReferences() {
    std::string s = "a";
    for (int i = 0; i < 10000; ++i) {
        std::string text = std::to_string(i);
        // The padding makes the text as long as its y1000: prefix says, and the leading number,
        // ended by a letter, keeps the texts distinct.
        text.resize(1000, 'a');
        s += "y1000:" + text;
    }
    // Goes round all the strings 99 times, so neighbouring references name different ones.
    for (int i = 0; i < 990000; ++i) s.append("R").append(std::to_string(i % 10000));
    return s + "h";
}

void read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // A refused text ends in Thrown, swallowed here so that the time up to the refusal is
        // measured.
        try {
            benchmark::DoNotOptimize(Unserializer::run(text));
        } catch (const runtime::Thrown&) {
        }
    }
    // Counts the whole text for each pass, even if the reader refuses it early.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ReadOrdinaryFloorSave(benchmark::State& state) { read(state, floorSave()); }
BENCHMARK(BM_ReadOrdinaryFloorSave)->Unit(benchmark::kMillisecond);

void BM_ReadReferencesToOneString(benchmark::State& state) {
    // The single string has index 0; the two-byte R0 then follows 7,863,816 times.
    read(state, repeated("ay1000:" + std::string(1000, 'a'), "R0", 15u << 20, "h"));
}
BENCHMARK(BM_ReadReferencesToOneString)->Unit(benchmark::kMillisecond);

void BM_ReadReferencesSpread(benchmark::State& state) { read(state, spreadReferences()); }
BENCHMARK(BM_ReadReferencesSpread)->Unit(benchmark::kMillisecond);

void BM_ReadNulls(benchmark::State& state) { read(state, repeated("a", "n", 15u << 20, "h")); }
BENCHMARK(BM_ReadNulls)->Unit(benchmark::kMillisecond);

void BM_ReadEmptyObjects(benchmark::State& state) { read(state, repeated("a", "og", 15u << 20, "h")); }
BENCHMARK(BM_ReadEmptyObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
