#pragma once
// Reads values back from the tagged text that Serializer writes. Every failure throws
// runtime::Thrown with a text message; nothing is partly returned.
#include <cstdint>
#include <string>
#include <vector>

#include "Resolver.h"
#include "platform/runtime/Value.h"

namespace framework {

class Unserializer {
public:
    static constexpr const char* BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";
    // Values nested deeper than this are refused with "Nesting too deep at position <n>".
    static constexpr int MAX_DEPTH = 1000;
    // What one read may build, whatever the text's size, counted in bytes as it is built: every
    // value its slot, and each container, field and string its own cost besides. What would go
    // past it is refused before it is built: "Too many values at position <n>", "Strings too
    // long at position <n>" or "Invalid null run". A string reference shares the string it
    // names, so it costs one value.
    static constexpr int64_t MAX_BUILT_BYTES = 4 << 20;
    static constexpr int64_t VALUE_BYTES = sizeof(runtime::Value);
    static constexpr int64_t CONTAINER_BYTES = 128;  // an object, array, map, date, enum or byte block
    static constexpr int64_t FIELD_BYTES = 64;       // an entry of an object or map
    static constexpr int64_t STRING_BYTES = 32;      // a string, besides its bytes

    // The registry itself.
    static const Resolver& DEFAULT_RESOLVER();
    // The inverse of the byte alphabet: position of each alphabet character, 0 elsewhere.
    static const std::vector<int>& CODES();

    // One value read from text with the default resolver.
    static runtime::Value run(const std::string& text);

    explicit Unserializer(std::string text);

    // A default-constructed Resolver answers null for every name.
    void setResolver(const Resolver& r) { resolver = r; }
    runtime::Value unserialize();
    int32_t readDigits();
    void unserializeObject(runtime::Object* object);
    runtime::Value unserializeEnum(const runtime::EnumInfo* e, const std::string& constructorName);

    static std::string urlDecode(std::string_view text);
    static std::vector<uint8_t> decodeBytes(std::string_view text);

    std::string buf;
    std::size_t pos = 0;
    std::size_t length;
    std::vector<runtime::Value> cache;
    std::vector<runtime::Value> scache;  // the strings read so far, each shared by its references
    Resolver resolver;

private:
    int get(std::size_t p) const { return p < length ? static_cast<unsigned char>(buf[p]) : 0; }
    runtime::Value readValue(int tag, std::size_t tagPos);
    runtime::Value readFloat();
    // Cache entries whose contents are still being read; a reference to one would make a cycle.
    std::vector<bool> open_;
    std::size_t pushOpen(const runtime::Value& v);
    void close(std::size_t index) { open_[index] = false; }
    int depth_ = 0;
    int64_t built_ = 0;
    // Counts bytes about to be built; fails with "<what> at position <tagPos>" past the bound.
    void charge(int64_t bytes, std::size_t tagPos, const char* what);
};

}  // namespace framework
