// The text of an input tape: records written by the recorder read back as the same records, and
// a line that is no record named with its line and what is wrong with it; a replay reads its
// file as the records come due.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/media/MediaRecords.h"
#include "platform/media/native/InputTape.h"

using media::InputTape;
using media::MediaRecords;
using media::RecordField;
using media::RecordType;
using runtime::Value;

namespace {

// Every field a record holds, as text, for comparing two records.
std::string fields(const runtime::DynamicObject& record) {
    std::string out;
    Value r(const_cast<runtime::DynamicObject*>(&record));
    for (std::string_view f : MediaRecords::FIELDS) {
        Value v = r.field(f);
        if (!v.isNull()) out += std::string(f) + "=" + v.toText() + (v.isFloat() ? "f" : "") + " ";
    }
    return out;
}

TEST(InputTape, RecordsWrittenAsTextReadBackTheSame) {
    auto down = MediaRecords::make(RecordType::etMouseDown);
    MediaRecords::set(*down, RecordField::id, Value(17));
    MediaRecords::set(*down, RecordField::x, Value(412.5));
    MediaRecords::set(*down, RecordField::y, Value(300.0));
    MediaRecords::set(*down, RecordField::flags, Value(1));
    auto key = MediaRecords::make(RecordType::etKeyDown);
    MediaRecords::set(*key, RecordField::value, Value(37));
    MediaRecords::set(*key, RecordField::code, Value(0));
    // The stage's answer is no input and stays off the tape.
    MediaRecords::set(*key, RecordField::result, Value(1));
    auto focus = MediaRecords::make(RecordType::etGotInputFocus);

    std::ostringstream text;
    text << "# input tape\nseed 39\n";
    const std::pair<long, runtime::Ref<runtime::DynamicObject>> written[] = {{0, focus}, {120, down}, {120, key}};
    for (const auto& [frame, record] : written) text << frame << ' ' << InputTape::text(*record) << '\n';
    text << "end 2400\n";

    std::istringstream in(text.str());
    InputTape::Contents tape;
    std::string error;
    ASSERT_TRUE(InputTape::read(in, tape, error)) << error;
    EXPECT_EQ(tape.end, 2400);
    ASSERT_EQ(tape.records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tape.records[i].first, written[i].first);
        auto expected = written[i].second;
        if (expected == key) MediaRecords::set(*expected, RecordField::result, Value());
        EXPECT_EQ(fields(*tape.records[i].second), fields(*expected)) << "record " << i;
    }

    // Text with quotes and backslashes survives the round trip, spaces included.
    auto change = MediaRecords::make(RecordType::etChar);
    MediaRecords::set(*change, RecordField::character, Value(std::string("say \"hi\" \\ bye")));
    std::string why;
    auto back = InputTape::parse(InputTape::text(*change), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(fields(*back), fields(*change));
}

TEST(InputTape, ATapeEndsAtItsLastRecordWhenItsEndLineIsMissingOrEarlier) {
    // A line as long as the bound is still read.
    std::istringstream in("#" + std::string(InputTape::MAX_LINE - 1, '-') + "\n5 etRedraw\n90 etQuit\nend 10\n");
    InputTape::Contents tape;
    std::string error;
    ASSERT_TRUE(InputTape::read(in, tape, error)) << error;
    EXPECT_EQ(tape.end, 90);
}

TEST(InputTape, ALineThatIsNoRecordIsNamedWithWhatIsWrong) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"etRedraw\n", "line 1: a record line starts with its frame number, not \"etRedraw\""},
        {"# c\n3 etMouseMove x=1.0\n2 etRedraw\n", "line 3: frame 2 comes before the line above"},
        {"4 etJump x=1.0\n", "line 1: unknown record type \"etJump\""},
        {"4 etMouseMove x=1.0 speed=3\n", "line 1: unknown field \"speed\""},
        {"4 etMouseMove x\n", "line 1: \"x\" is not field=value"},
        {"4 etMouseMove x=12px\n", "line 1: bad value for x: 12px"},
        {"4 etChar char=\"open\n", "line 1: bad value for char: \"open"},
        {"4 \n", "line 1: no record type"},
        {"end soon\n", "line 1: \"end\" takes a frame number"},
        {"end 9223372036854775808\n", "line 1: \"end\" 9223372036854775808 is past the last frame number, 9223372036854775807"},
        {"# c\n99999999999999999999 etRedraw\n", "line 2: frame 99999999999999999999 is past the last frame number, 9223372036854775807"},
        // A line is read no further than its bound: a tape without newlines cannot fill memory.
        {"#" + std::string(InputTape::MAX_LINE, ' ') + "\n", "line 1: longer than 4096 bytes"},
        {"1 etRedraw\n" + std::string(InputTape::MAX_LINE * 4, 'x'), "line 2: longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        InputTape::Contents tape;
        std::string error;
        EXPECT_FALSE(InputTape::read(in, tape, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(tape.records.empty()) << c.text;
    }
}

// A replayed tape hands each record over on its frame, read from the file as it comes due, and
// ends on its end line. A tape with a bad line anywhere is refused whole and plays as an empty one.
TEST(InputTape, AReplayReadsItsRecordsAsTheyComeDue) {
    const std::string path = ::testing::TempDir() + "replay-" + std::to_string(getpid()) + ".tape";
    auto replay = [&path](const std::string& text) {
        std::ofstream(path, std::ios::trunc) << text;
        setenv("MEDIA_NATIVE_REPLAY", path.c_str(), 1);
        auto tape = std::make_unique<InputTape>();
        tape->start();
        unsetenv("MEDIA_NATIVE_REPLAY");
        return tape;
    };
    auto tape = replay("# tape\nseed 1\n0 etRedraw\n2 etMouseMove x=1.0\n2 etMouseMove x=2.0\n5 etRedraw\nend 8\n");
    EXPECT_FALSE(tape->refused());
    std::vector<std::pair<long, double>> due;  // frame, x (-1 for none)
    for (long frame = 0; !tape->ended(); ++frame) {
        while (auto r = tape->due()) {
            Value x = Value(r).field("x");
            due.emplace_back(frame, x.isNull() ? -1 : x.toFloat());
        }
        tape->advance();
    }
    EXPECT_EQ(tape->frame(), 8);
    EXPECT_EQ(due, (std::vector<std::pair<long, double>>{{0, -1}, {2, 1}, {2, 2}, {5, -1}}));

    tape = replay("1 etRedraw\n2 etRedraw\n3 etJump\n");
    EXPECT_TRUE(tape->refused());
    EXPECT_FALSE(tape->due());
    EXPECT_TRUE(tape->ended());
    std::remove(path.c_str());
}

}  // namespace
