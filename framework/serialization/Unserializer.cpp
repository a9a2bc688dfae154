/*
 * Rebuilds values from tagged text by recursive descent over one buffer. unserialize reads a tag,
 * charges its cost and tracks the depth, then readValue builds the value and calls back for nested
 * ones. The position, the string and object tables, the depth and the running cost are shared by
 * all these calls. Strings and objects are numbered as they are met, so they must be recorded in
 * the order in which the writer counted them. Bad input ends in a thrown text.
 */
#include "Unserializer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "CustomSerialization.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Bytes.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ObjectMap.h"
#include "platform/runtime/StringMap.h"
#include "platform/runtime/Thrown.h"

namespace framework {

using runtime::Value;

namespace {
// Marked as not returning, so functions that end in it need no return value afterwards.
[[noreturn]] void fail(const std::string& message) { runtime::Thrown::text(message); }

// A character that is not a hex digit counts as 0, so "%4x" decodes to the byte 0x40.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// In ASCII the range from '+' to '9' holds the signs, the point and the digits, but also the comma
// and slash, at which parseDecimal stops.
bool floatByte(char c) { return (c >= '+' && c <= '9') || c == 'e' || c == 'E'; }

// Optional sign, digits, optional fraction, optional exponent; stops at the first byte that
// does not fit. No number at all gives NaN. Independent of the process locale.
double parseDecimal(std::string_view t) {
    std::size_t i = 0;
    bool neg = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    std::string_view rest = t.substr(i);
    // from_chars would accept a minus here, so "+-5" has to be turned away explicitly.
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) return std::nan("");
    double v = 0;
    auto r = std::from_chars(rest.data(), rest.data() + rest.size(), v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return std::nan("");
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity or zero, by the exponent's sign.
        auto e = rest.substr(0, static_cast<std::size_t>(r.ptr - rest.data())).find_first_of("eE");
        // from_chars leaves v unchanged when out of range, so the result is chosen here: "1e999"
        // gives infinity and "1e-999" gives zero.
        bool tiny = e != std::string_view::npos && e + 1 < rest.size() && rest[e + 1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return neg ? -v : v;
}
}  // namespace

// Built on first use. The resolver asks the registry at each lookup, so types registered later are
// found as well.
const Resolver& Unserializer::DEFAULT_RESOLVER() {
    static const Resolver r = Resolver::registry();
    return r;
}

const std::vector<int>& Unserializer::CODES() {
    static const std::vector<int> codes = [] {
        // One entry for each possible byte, so no input byte can index outside the table. Bytes
        // that are not in the alphabet map to 0, just like 'A'.
        std::vector<int> c(256, 0);
        for (int i = 0; i < 64; ++i) c[static_cast<unsigned char>(BASE64[i])] = i;
        return c;
    }();
    return codes;
}

Value Unserializer::run(const std::string& text) { return Unserializer(text).unserialize(); }

// The length comes from buf because text has already been moved from; this relies on buf being
// declared before length.
Unserializer::Unserializer(std::string text) : buf(std::move(text)), length(buf.size()) {
    setResolver(DEFAULT_RESOLVER());
}

// Reverses urlEncode and also reads "+" as a space: "a%20b+c" gives "a b c". An escape cut off by
// the end of the text is kept as it stands.
std::string Unserializer::urlDecode(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < t.size()) {
            out += static_cast<char>(hexDigit(t[i + 1]) * 16 + hexDigit(t[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Turns four characters into three bytes, the casts dropping the surplus high bits. "AQID" has the
// codes 0, 16, 8, 3 and gives the bytes 1, 2, 3.
std::vector<uint8_t> Unserializer::decodeBytes(std::string_view t) {
    const std::vector<int>& codes = CODES();
    auto code = [&](std::size_t i) { return codes[static_cast<unsigned char>(t[i])]; };
    std::size_t len = t.size(), rest = len % 4;
    std::vector<uint8_t> out;
    out.reserve(len / 4 * 3 + 2);
    std::size_t i = 0;
    for (; i + 4 <= len; i += 4) {
        int c1 = code(i), c2 = code(i + 1), c3 = code(i + 2), c4 = code(i + 3);
        out.push_back(static_cast<uint8_t>((c1 << 2) | (c2 >> 4)));
        out.push_back(static_cast<uint8_t>((c2 << 4) | (c3 >> 2)));
        out.push_back(static_cast<uint8_t>((c3 << 6) | c4));
    }
    // Two left-over characters hold one byte and three hold two. A single one holds too few bits
    // for a byte and is ignored.
    if (rest >= 2) {
        int c1 = code(i), c2 = code(i + 1);
        out.push_back(static_cast<uint8_t>((c1 << 2) | (c2 >> 4)));
        if (rest == 3) {
            int c3 = code(i + 2);
            out.push_back(static_cast<uint8_t>((c2 << 4) | (c3 >> 2)));
        }
    }
    return out;
}

// Reads an optional minus and digits, and stops at the first other character without consuming it.
// With no digits the result is 0, so callers check the range or the next character themselves.
int32_t Unserializer::readDigits() {
    uint32_t k = 0;
    bool neg = false;
    std::size_t start = pos;
    while (true) {
        int c = get(pos);
        if (c == 0) break;
        if (c == '-') {
            if (pos != start) break;
            neg = true;
            ++pos;
            continue;
        }
        if (c < '0' || c > '9') break;
        // Unsigned arithmetic wraps on overflow instead of being undefined, so 4294967295 comes
        // back as -1. It also lets -2147483648 be read exactly.
        k = k * 10 + static_cast<uint32_t>(c - '0');
        ++pos;
    }
    return static_cast<int32_t>(neg ? 0u - k : k);
}

// Gives the value its reference number before its contents are read, which keeps parents ahead of
// children as in the writer. While the entry is marked open, an "r" naming it is refused.
std::size_t Unserializer::pushOpen(const Value& v) {
    cache.push_back(v);
    open_.push_back(true);
    return cache.size() - 1;
}

void Unserializer::unserializeObject(runtime::Object* object) {
    while (true) {
        if (pos >= length) fail("Invalid object");
        if (get(pos) == 'g') {
            ++pos;
            return;
        }
        // Paid for each field on top of what its name and value cost, before either is read.
        charge(FIELD_BYTES, pos, "Too many values");
        Value k = unserialize();
        // A name may be a new string or an "R" reference, since both come back as strings;
        // anything else is an error.
        if (!k.isString()) fail("Invalid object key");
        Value v = unserialize();
        object->setField(k.str(), v, false);
    }
}

Value Unserializer::unserializeEnum(const runtime::EnumInfo* e, const std::string& constructorName) {
    if (get(pos++) != ':') fail("Invalid enum format");
    int32_t n = readDigits();
    // Arguments are read and dropped before the count is refused below. Each one is charged, so a
    // huge count cannot loop without limit.
    for (int32_t i = 0; i < n; ++i) unserialize();
    runtime::EnumValue* value = e->byName(constructorName);
    // Registered enumerations have no constructor that takes arguments.
    if (n > 0) fail("Enum constructor " + constructorName + " takes no arguments");
    return Value(value);
}

Value Unserializer::readFloat() {
    std::size_t p1 = pos;
    while (pos < length && floatByte(buf[pos])) ++pos;
    double d = parseDecimal(std::string_view(buf).substr(p1, pos - p1));
    // Small whole numbers come back as integers.
    if (d == std::floor(d) && d >= -1 && d <= 255) return Value(static_cast<int32_t>(d));
    return Value(d);
}

void Unserializer::charge(int64_t bytes, std::size_t tagPos, const char* what) {
    // Compares with what is left instead of adding first, so the sum cannot overflow and the total
    // stays within the limit.
    if (bytes > MAX_BUILT_BYTES - built_) fail(std::string(what) + " at position " + std::to_string(tagPos));
    built_ += bytes;
}

Value Unserializer::unserialize() {
    // Kept for error messages, because pos has moved on by the time a problem is found.
    std::size_t tagPos = pos;
    int tag = get(pos++);
    if (depth_ >= MAX_DEPTH) fail("Nesting too deep at position " + std::to_string(tagPos));
    switch (tag) {
        case 'a': case 'o': case 'c': case 'C': case 'l': case 'b': case 'q': case 'M': case 'v': case 's': case 'w':
        case 'j':
            // The container and its entry among the values a reference may name.
            charge(VALUE_BYTES * 2 + CONTAINER_BYTES, tagPos, "Too many values");
            break;
        default: charge(VALUE_BYTES, tagPos, "Too many values"); break;
    }
    ++depth_;
    // Lowers the depth on each way out, exceptions included, so the count still fits if a caller
    // catches the error and reads on.
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    return readValue(tag, tagPos);
}

// Starts with pos just past the tag, and each case leaves it just past the value, where the next
// one begins.
Value Unserializer::readValue(int tag, std::size_t tagPos) {
    switch (tag) {
        case 'n': return Value();
        case 't': return Value(true);
        case 'f': return Value(false);
        case 'z': return Value(0);
        case 'i': return Value(readDigits());
        case 'd': return readFloat();
        case 'k': return Value(std::nan(""));
        case 'm': return Value(-std::numeric_limits<double>::infinity());
        case 'p': return Value(std::numeric_limits<double>::infinity());
        case 'y': {
            int32_t len = readDigits();
            // pos may already lie beyond the end, so it is capped before the subtraction, which
            // would otherwise wrap to a huge unsigned number. The check also comes before the text
            // is cut out.
            if (get(pos++) != ':' || len < 0 || length - std::min(pos, length) < static_cast<std::size_t>(len))
                fail("Invalid string length");
            // Decoding never lengthens the text, so its length bounds the string.
            charge(len + STRING_BYTES + VALUE_BYTES, tagPos, "Strings too long");
            std::string s = urlDecode(std::string_view(buf).substr(pos, static_cast<std::size_t>(len)));
            pos += static_cast<std::size_t>(len);
            // Each "y" takes the next number, names included, so "R0" means the first string in
            // the text.
            scache.push_back(Value(s));
            return scache.back();
        }
        case 'R': {
            int32_t k = readDigits();
            if (k < 0 || static_cast<std::size_t>(k) >= scache.size()) fail("Invalid string reference");
            return scache[static_cast<std::size_t>(k)];
        }
        case 'r': {
            int32_t k = readDigits();
            if (k < 0 || static_cast<std::size_t>(k) >= cache.size()) fail("Invalid reference");
            // Sharing is allowed but cycles are not. In "aahr1h" the inner array is closed, so it
            // appears twice in the outer one; "ar0h" names the array still being read and fails.
            if (open_[static_cast<std::size_t>(k)]) fail("Cyclic reference at position " + std::to_string(tagPos));
            return cache[static_cast<std::size_t>(k)];
        }
        case 'a': {
            auto a = runtime::make<runtime::Array>();
            std::size_t slot = pushOpen(Value(a));
            while (true) {
                int c = get(pos);
                if (c == 'h') {
                    ++pos;
                    break;
                }
                if (c == 'u') {
                    ++pos;
                    int32_t n = readDigits();
                    // Refused before a slot of it is made.
                    if (n < 1 || VALUE_BYTES * n > MAX_BUILT_BYTES - built_) fail("Invalid null run");
                    // A run makes many slots from a few characters and does not pass through
                    // unserialize, so its cost is added here: "u3" pays for three values.
                    built_ += VALUE_BYTES * n;
                    a->items.resize(a->items.size() + static_cast<std::size_t>(n));
                } else {
                    a->items.push_back(unserialize());
                }
            }
            close(slot);
            return Value(a);
        }
        case 'o': {
            auto o = runtime::make<runtime::DynamicObject>();
            std::size_t slot = pushOpen(Value(o));
            unserializeObject(o.get());
            close(slot);
            return Value(o);
        }
        case 'c':
        case 'C': {
            // The name enters the string table but not the object table, so the object's own
            // number is still the next one.
            std::string name = unserialize().toText();
            const runtime::ClassInfo* cl = resolver.resolveClass(name);
            if (!cl) fail("Class not found " + name);
            runtime::Ref<runtime::Object> o = cl->createEmpty();
            if (!o) fail("Cannot create " + name);
            // Must come before the contents are read, or nested objects would take this object's
            // number.
            std::size_t slot = pushOpen(Value(o));
            if (tag == 'c') {
                unserializeObject(o.get());
            } else {
                auto* custom = dynamic_cast<CustomSerialization*>(o.get());
                if (!custom) fail("Invalid custom data");
                custom->unserializeCustom(*this);
                // unserializeCustom has to read exactly what serializeCustom wrote; a value too
                // few or too many leaves something other than the end mark here.
                if (get(pos++) != 'g') fail("Invalid custom data");
            }
            close(slot);
            return Value(o);
        }
        case 'w': {
            std::string name = unserialize().toText();
            const runtime::EnumInfo* e = resolver.resolveEnum(name);
            if (!e) fail("Enum not found " + name);
            std::string ctor = unserialize().toText();
            Value v = unserializeEnum(e, ctor);
            pushOpen(v);
            // An enumeration value has no contents that could refer back to it, so it is closed at
            // once. It still takes a number, because the writer's cache counts it too.
            close(cache.size() - 1);
            return v;
        }
        case 'j': {
            std::string name = unserialize().toText();
            const runtime::EnumInfo* e = resolver.resolveEnum(name);
            if (!e) fail("Enum not found " + name);
            // Steps over the colon that the writer puts between the enumeration's name and the
            // index.
            ++pos;
            int32_t index = readDigits();
            // Checked before the index is used on the list of names.
            if (index < 0 || index >= e->size()) fail("Unknown enum index " + name + "@" + std::to_string(index));
            Value v = unserializeEnum(e, e->names()[static_cast<std::size_t>(index)]);
            pushOpen(v);
            close(cache.size() - 1);
            return v;
        }
        case 'l': {
            auto l = runtime::make<runtime::List>();
            std::size_t slot = pushOpen(Value(l));
            while (get(pos) != 'h') l->add(unserialize());
            ++pos;
            close(slot);
            return Value(l);
        }
        case 'b': {
            auto m = runtime::make<runtime::StringMap>();
            std::size_t slot = pushOpen(Value(m));
            while (get(pos) != 'h') {
                charge(FIELD_BYTES, pos, "Too many values");
                // The key is read in a statement of its own, since the order in which call
                // arguments are evaluated is not fixed. "by1:ai1h" maps "a" to 1.
                std::string k = unserialize().toText();
                m->set(k, unserialize());
            }
            ++pos;
            close(slot);
            return Value(m);
        }
        case 'q': {
            auto m = runtime::make<runtime::IntMap>();
            std::size_t slot = pushOpen(Value(m));
            // Reads one character ahead: a colon announces another entry and "h" ends the map. In
            // "q:1i5:2zh" this gives 1 to 5, then 2 to 0.
            int c = get(pos++);
            while (c == ':') {
                charge(FIELD_BYTES, pos, "Too many values");
                int32_t k = readDigits();
                m->set(k, unserialize());
                c = get(pos++);
            }
            if (c != 'h') fail("Invalid IntMap format");
            close(slot);
            return Value(m);
        }
        case 'M': {
            auto m = runtime::make<runtime::ObjectMap>();
            std::size_t slot = pushOpen(Value(m));
            while (get(pos) != 'h') {
                charge(FIELD_BYTES, pos, "Too many values");
                Value k = unserialize();
                // Keys are compared with null as objects, so a string, a number or a null key is
                // refused before its value is read.
                if (!k.object()) fail("Invalid object map key");
                m->set(k, unserialize());
            }
            ++pos;
            close(slot);
            return Value(m);
        }
        case 'v': {
            std::string text = pos < length ? buf.substr(pos, 19) : std::string();
            auto d = runtime::Date::fromString(text);
            // May move past the end when the text is short; the length checks elsewhere allow for
            // that.
            pos += 19;
            pushOpen(Value(d));
            close(cache.size() - 1);
            return Value(d);
        }
        case 's': {
            int32_t len = readDigits();
            if (get(pos++) != ':' || len < 0 || length - std::min(pos, length) < static_cast<std::size_t>(len))
                fail("Invalid bytes length");
            // Charges the encoded length, which is at least the decoded size, before the bytes are
            // made.
            charge(len, tagPos, "Too many values");
            auto b = runtime::make<runtime::Bytes>(decodeBytes(std::string_view(buf).substr(pos, static_cast<std::size_t>(len))));
            pos += static_cast<std::size_t>(len);
            pushOpen(Value(b));
            close(cache.size() - 1);
            return Value(b);
        }
        // The value that follows is not returned but thrown, so the caller of unserialize receives
        // it as an exception.
        case 'x': throw runtime::Thrown(unserialize());
        default: break;
    }
    // When the text ended before the tag there is no byte to show, so the message carries just the
    // position.
    std::string byte = tagPos < length ? std::string(1, buf[tagPos]) : std::string();
    fail("Invalid char " + byte + " at position " + std::to_string(tagPos));
}

}  // namespace framework
