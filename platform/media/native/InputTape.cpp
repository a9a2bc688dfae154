/*
 * Writes media records as lines of text and reads them back, so that a run's input can be recorded
 * and replayed by frame number. start() picks the mode from environment variables; after that
 * note() appends lines to the output file in Record mode, and due() hands out parsed records in
 * Replay mode once frame_ reaches their frame. Reading goes through Reader, which takes one line
 * at a time, and parse(), the counterpart of text(). load() runs a Reader over the whole file to
 * check it, then rewinds and leaves a second one for due(). stop() must run before frame_ is
 * reset, because it writes frame_ as the closing "end" line.
 */
#include "InputTape.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/media/MediaRecords.h"

namespace media {

using runtime::DynamicObject;
using runtime::Ref;
using runtime::Value;

namespace {

std::string_view typeName(int type) {
    for (const auto& t : MediaRecords::TYPES)
        if (t.value == type) return t.name;
    return {};
}

// -1 stands for an unknown name; parse() refuses a negative number before casting it to
// RecordType.
int typeNumber(std::string_view name) {
    for (const auto& t : MediaRecords::TYPES)
        if (t.name == name) return t.value;
    return -1;
}

// Ints bare, floats with a point (or an exponent), strings quoted with \" and \\ escaped.
std::string valueText(const Value& v) {
    if (v.isBool()) return v.toBool() ? "true" : "false";
    if (v.isInt()) return std::to_string(v.toInt());
    if (v.isFloat()) {
        char buf[40];
        // 17 significant digits are enough for a double to read back as the same value.
        std::snprintf(buf, sizeof buf, "%.17g", v.toFloat());
        std::string s = buf;
        // 3.0 prints as "3", which parseValue would take for an int, so it becomes "3.0". The "n"
        // in the set leaves "inf" and "nan" as they are.
        if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
        return s;
    }
    std::string s = "\"";
    const std::string text = v.toStringValue().str();
    for (char c : text) {
        if (c == '"' || c == '\\') s += '\\';
        s += c;
    }
    return s + "\"";
}

// The spelling alone decides the kind: true or false, a leading quote, then float if one of . e E
// n occurs, else int. out may already be overwritten when this returns false.
bool parseValue(const std::string& text, Value& out) {
    if (text == "true" || text == "false") {
        out = Value(text == "true");
        return true;
    }
    if (!text.empty() && text[0] == '"') {
        if (text.size() < 2 || text.back() != '"') return false;
        std::string s;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            // The bound keeps the closing quote from being taken as an escaped character; a
            // backslash right before it stands for itself.
            if (text[i] == '\\' && i + 2 < text.size()) ++i;
            s += text[i];
        }
        out = Value(s);
        return true;
    }
    char* end = nullptr;
    if (text.find_first_of(".eEn") != std::string::npos) {
        double d = std::strtod(text.c_str(), &end);
        out = Value(d);
    } else {
        long l = std::strtol(text.c_str(), &end, 10);
        out = Value(static_cast<int32_t>(l));
    }
    // Trailing characters, as in "12x", are refused. Empty text needs its own test, since strtol
    // stops at once on the terminating zero and would look successful.
    return end && *end == '\0' && !text.empty();
}

// Splits at spaces outside quotes.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // The escape is copied whole, so \" does not end the quoted part; parseValue removes the
        // backslash later.
        if (quoted && c == '\\' && i + 1 < line.size()) {
            cur += c;
            cur += line[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ' ' && !quoted) {
            // Runs of spaces give no empty words.
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

}  // namespace

std::string InputTape::text(const DynamicObject& record) {
    // Value takes a non-const pointer; the record's fields are just read here.
    Value r(const_cast<DynamicObject*>(&record));
    std::string line(typeName(MediaRecords::type(r)));
    for (std::string_view field : MediaRecords::FIELDS) {
        // The stage's answer is written into the record after it arrives; it is no input.
        if (field == MediaRecords::name(RecordField::type) || field == MediaRecords::name(RecordField::result)) continue;
        Value v = r.field(field);
        // Such values have no text form. Being left out, the field keeps in a parsed record
        // whatever MediaRecords::make gave it.
        if (v.isNull() || v.isObject() || v.isFunction()) continue;
        line += ' ';
        line += field;
        line += '=';
        line += valueText(v);
    }
    return line;
}

// The first word names the type, the others are field=value. On failure the result is null and
// error says why, without a line number, which Reader::next adds.
Ref<DynamicObject> InputTape::parse(const std::string& text, std::string& error) {
    auto parts = words(text);
    if (parts.empty()) {
        error = "no record type";
        return nullptr;
    }
    int type = typeNumber(parts[0]);
    if (type < 0) {
        error = "unknown record type \"" + parts[0] + "\"";
        return nullptr;
    }
    auto record = MediaRecords::make(static_cast<RecordType>(type));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // The first "=" splits, so a value may contain more of them: text="a=b" gives the field
        // text and the value "a=b".
        auto eq = parts[i].find('=');
        if (eq == std::string::npos) {
            error = "\"" + parts[i] + "\" is not field=value";
            return nullptr;
        }
        std::string field = parts[i].substr(0, eq);
        bool known = false;
        for (std::string_view f : MediaRecords::FIELDS) known = known || f == field;
        if (!known) {
            error = "unknown field \"" + field + "\"";
            return nullptr;
        }
        Value v;
        if (!parseValue(parts[i].substr(eq + 1), v)) {
            error = "bad value for " + field + ": " + parts[i].substr(eq + 1);
            return nullptr;
        }
        record->setField(field, v);
    }
    return record;
}

namespace {
// The next line of in without its newline; false at the end of the text or on a line longer
// than InputTape::MAX_LINE (tooLong is then set and the rest of the line is not read).
bool boundedLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buf = in.rdbuf();
    if (!buf) return false;
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        // Tested before the length, so a line of exactly MAX_LINE bytes still passes.
        if (c == '\n') return true;
        if (line.size() == InputTape::MAX_LINE) {
            tooLong = true;
            return false;
        }
        line += static_cast<char>(c);
    }
    // A last line without a newline counts as a line if it holds at least one byte.
    return !line.empty();
}

// A whole decimal number of a long; nothing past its range.
bool longNumber(const std::string& text, long& out) {
    // strtol leaves errno alone on success. It is cleared ahead of the early return too, because
    // Reader::next looks for ERANGE after a refusal.
    errno = 0;
    // strtol would skip leading blanks and accept "+"; neither is allowed here. A lone "-" passes
    // this test but fails the last one.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
    char* stop = nullptr;
    out = std::strtol(text.c_str(), &stop, 10);
    return errno == 0 && stop && *stop == '\0';
}
}  // namespace

// True with the next record, false at the end or on an error; failed() tells these apart. After an
// error, further calls return false and leave error untouched.
bool InputTape::Reader::next(long& frame, Ref<DynamicObject>& record, std::string& error) {
    if (failed_) return false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number_) + ": " + why;
        failed_ = true;
        return false;
    };
    std::string line;
    bool tooLong = false;
    while (boundedLine(in_, line, tooLong)) {
        // Skipped lines are counted as well, so that messages give the line's place in the file.
        ++number_;
        if (line.empty() || line[0] == '#' || line.rfind("seed ", 0) == 0) continue;
        const auto space = line.find(' ');
        const std::string first = line.substr(0, space);
        if (first == "end") {
            const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
            if (!longNumber(rest, end_) || end_ < 0)
                return fail(errno == ERANGE ? "\"end\" " + rest + " is past the last frame number, " + std::to_string(LONG_MAX)
                                            : std::string("\"end\" takes a frame number"));
            continue;
        }
        long at = 0;
        if (!longNumber(first, at) || at < 0) {
            if (errno == ERANGE) return fail("frame " + first + " is past the last frame number, " + std::to_string(LONG_MAX));
            return fail("a record line starts with its frame number, not \"" + first + "\"");
        }
        // Equal frames are fine: several records may belong to one frame.
        if (at < last_) return fail("frame " + first + " comes before the line above");
        std::string why;
        auto parsed = parse(space == std::string::npos ? "" : line.substr(space + 1), why);
        if (!parsed) return fail(why);
        last_ = at;
        frame = at;
        record = parsed;
        return true;
    }
    if (tooLong) {
        // boundedLine returned false for this line, so the loop has not counted it.
        ++number_;
        return fail("longer than " + std::to_string(MAX_LINE) + " bytes");
    }
    // The tape lasts at least to its last record: with a record at frame 12 and "end 10", the end
    // is 12.
    if (end_ < last_) end_ = last_;
    return false;
}

// All or nothing: records gathered before a bad line are dropped.
bool InputTape::read(std::istream& in, Contents& out, std::string& error) {
    out = Contents{};
    Reader reader(in);
    long frame = 0;
    Ref<DynamicObject> record;
    while (reader.next(frame, record, error)) out.records.emplace_back(frame, record);
    if (reader.failed()) {
        out = Contents{};
        return false;
    }
    out.end = reader.end();
    return true;
}

void InputTape::start() {
    // Finishes a tape still being recorded while frame_ holds its last count.
    stop();
    refused_ = false;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // frame_ is not reset on this path, unlike below. A variable set to an empty string counts as
    // unset.
    if (held_ && !set("MEDIA_NATIVE_REPLAY") && !set("MEDIA_NATIVE_RECORD") && !set("MEDIA_NATIVE_FIXED_STEP")) {
        mode_ = Mode::Fast;
        return;
    }
    mode_ = Mode::Off;
    frame_ = 0;
    // Replay wins over recording, and recording over the fixed step.
    if (const char* path = std::getenv("MEDIA_NATIVE_REPLAY"); path && *path) {
        // A tape that cannot be read is reported and plays as an empty one: the run ends at once.
        mode_ = Mode::Replay;
        if (!load(path)) {
            close();
            refused_ = true;
        }
        return;
    }
    if (const char* path = std::getenv("MEDIA_NATIVE_RECORD"); path && *path) {
        out_ = std::fopen(path, "w");
        if (!out_) {
            std::fprintf(stderr, "media-native: cannot record to %s\n", path);
            if (held_) mode_ = Mode::Fast;
            return;
        }
        mode_ = Mode::Record;
        const char* seed = std::getenv("GLV_SEED");
        // Reader skips both of these lines.
        std::fprintf(out_, "# input tape: frame, record type, fields\nseed %s\n", seed && *seed ? seed : "none");
        return;
    }
    if (const char* fast = std::getenv("MEDIA_NATIVE_FIXED_STEP"); fast && *fast) mode_ = Mode::Fast;
}

void InputTape::close() {
    // Released from user to used: the reader reads from in_, which reads through file_, whose
    // destruction closes the descriptor.
    pending_ = nullptr;
    reader_.reset();
    in_.reset();
    file_.reset();
    end_ = 0;
}

void InputTape::stop() {
    close();
    if (out_) {
        // Keeps the frames after the last record: with the last one at 40 and a stop at 100, the
        // tape reads "end 100".
        std::fprintf(out_, "end %ld\n", frame_);
        std::fclose(out_);
        out_ = nullptr;
    }
}

void InputTape::note(const DynamicObject& record) {
    if (mode_ != Mode::Record || !out_) return;
    std::fprintf(out_, "%ld %s\n", frame_, text(record).c_str());
}

// Gives one record per call, null when none is due yet. With records at 5, 5 and 9 and frame_ at
// 5, two calls give records; the third reads the one at 9 ahead, keeps it in pending_ and returns
// null.
Ref<DynamicObject> InputTape::due() {
    if (mode_ != Mode::Replay || !reader_) return nullptr;
    if (!pending_) {
        std::string error;
        if (!reader_->next(pendingFrame_, pending_, error)) {
            // Read to its end; a file changed since it was checked ends the tape here.
            if (reader_->failed()) {
                std::fprintf(stderr, "media-native: %s: %s\n", path_.c_str(), error.c_str());
                end_ = frame_;
            }
            pending_ = nullptr;
            // Later calls then return null at the first test.
            reader_.reset();
            return nullptr;
        }
    }
    if (pendingFrame_ > frame_) return nullptr;
    Ref<DynamicObject> record = std::move(pending_);
    pending_ = nullptr;
    return record;
}

bool InputTape::load(const std::string& path) {
    // Only a regular file: opened without blocking (a pipe would hold the start) and checked
    // once open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > MAX_BYTES) {
        const std::string why = fd < 0                   ? std::strerror(errno)
                                : !S_ISREG(st.st_mode) ? "not a regular file"
                                                       : "larger than " + std::to_string(MAX_BYTES) + " bytes";
        std::fprintf(stderr, "media-native: cannot replay %s: %s\n", path.c_str(), why.c_str());
        // Closed by hand here; past this point the stdio_filebuf owns the descriptor.
        if (fd >= 0) ::close(fd);
        return false;
    }
    path_ = path;
    file_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in);
    in_ = std::make_unique<std::istream>(file_.get());
    // The whole tape is checked first, keeping no record; then it is read again from its start.
    Reader check(*in_);
    long frame = 0;
    Ref<DynamicObject> record;
    std::string error;
    while (check.next(frame, record, error)) record = nullptr;
    if (check.failed()) {
        std::fprintf(stderr, "media-native: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    // The end is thus known before the first record is handed out.
    end_ = check.end();
    in_->clear();
    if (file_->pubseekpos(0, std::ios::in) != std::streampos(0)) {
        std::fprintf(stderr, "media-native: cannot replay %s: %s\n", path.c_str(), "it cannot be read again");
        return false;
    }
    // A new Reader, so line numbers and the frame order check start afresh.
    reader_ = std::make_unique<Reader>(*in_);
    return true;
}

}  // namespace media
