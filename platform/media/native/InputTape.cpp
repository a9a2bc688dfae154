#include "InputTape.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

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
        std::snprintf(buf, sizeof buf, "%.17g", v.toFloat());
        std::string s = buf;
        if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
        return s;
    }
    std::string s = "\"";
    for (char c : v.toStringValue().str()) {
        if (c == '"' || c == '\\') s += '\\';
        s += c;
    }
    return s + "\"";
}

bool parseValue(const std::string& text, Value& out) {
    if (text == "true" || text == "false") {
        out = Value(text == "true");
        return true;
    }
    if (!text.empty() && text[0] == '"') {
        if (text.size() < 2 || text.back() != '"') return false;
        std::string s;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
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
    return end && *end == '\0' && !text.empty();
}

// Splits at spaces outside quotes.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted && c == '\\' && i + 1 < line.size()) {
            cur += c;
            cur += line[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ' ' && !quoted) {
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
    Value r(const_cast<DynamicObject*>(&record));
    std::string line(typeName(MediaRecords::type(r)));
    for (std::string_view field : MediaRecords::FIELDS) {
        // The stage's answer is written into the record after it arrives; it is no input.
        if (field == MediaRecords::name(RecordField::type) || field == MediaRecords::name(RecordField::result)) continue;
        Value v = r.field(field);
        if (v.isNull() || v.isObject() || v.isFunction()) continue;
        line += ' ';
        line += field;
        line += '=';
        line += valueText(v);
    }
    return line;
}

Ref<DynamicObject> InputTape::parse(const std::string& text) {
    auto parts = words(text);
    if (parts.empty()) return nullptr;
    int type = typeNumber(parts[0]);
    if (type < 0) return nullptr;
    auto record = MediaRecords::make(static_cast<RecordType>(type));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        auto eq = parts[i].find('=');
        if (eq == std::string::npos) return nullptr;
        std::string field = parts[i].substr(0, eq);
        bool known = false;
        for (std::string_view f : MediaRecords::FIELDS) known = known || f == field;
        Value v;
        if (!known || !parseValue(parts[i].substr(eq + 1), v)) return nullptr;
        record->setField(field, v);
    }
    return record;
}

void InputTape::start() {
    stop();
    mode_ = Mode::Off;
    frame_ = 0;
    end_ = 0;
    queue_.clear();
    if (const char* path = std::getenv("MEDIA_NATIVE_REPLAY"); path && *path) {
        if (load(path)) mode_ = Mode::Replay;
        else std::fprintf(stderr, "media-native: cannot replay %s\n", path);
        return;
    }
    if (const char* path = std::getenv("MEDIA_NATIVE_RECORD"); path && *path) {
        out_ = std::fopen(path, "w");
        if (!out_) {
            std::fprintf(stderr, "media-native: cannot record to %s\n", path);
            return;
        }
        mode_ = Mode::Record;
        const char* seed = std::getenv("GLV_SEED");
        std::fprintf(out_, "# input tape: frame, record type, fields\nseed %s\n", seed && *seed ? seed : "none");
        return;
    }
    if (const char* fast = std::getenv("MEDIA_NATIVE_FIXED_STEP"); fast && *fast) mode_ = Mode::Fast;
}

void InputTape::stop() {
    if (out_) {
        std::fprintf(out_, "end %ld\n", frame_);
        std::fclose(out_);
        out_ = nullptr;
    }
}

void InputTape::note(const DynamicObject& record) {
    if (mode_ != Mode::Record || !out_) return;
    std::fprintf(out_, "%ld %s\n", frame_, text(record).c_str());
}

Ref<DynamicObject> InputTape::due() {
    if (mode_ != Mode::Replay || queue_.empty() || queue_.front().first > frame_) return nullptr;
    auto record = queue_.front().second;
    queue_.pop_front();
    return record;
}

bool InputTape::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#' || line.rfind("seed ", 0) == 0) continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "end") {
            words >> end_;
            continue;
        }
        char* stop = nullptr;
        long frame = std::strtol(first.c_str(), &stop, 10);
        std::string rest;
        std::getline(words, rest);
        auto record = stop && *stop == '\0' ? parse(rest) : nullptr;
        if (!record) {
            std::fprintf(stderr, "media-native: %s:%d is no input record\n", path.c_str(), number);
            return false;
        }
        queue_.emplace_back(frame, record);
    }
    if (!queue_.empty() && end_ < queue_.back().first) end_ = queue_.back().first;
    return true;
}

}  // namespace media
