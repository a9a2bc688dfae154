/*
 * Finds assets by id in registered libraries and hands them back at once or through a handler,
 * with a cache in front for bitmaps, fonts and sounds. The public getters and loaders pick a Kind
 * and go through get or load, which consult the cache, split the id, look up the library and then
 * call its method for that kind. Libraries, cache, event dispatcher and start-up flag live in one
 * shared State. Operations on asset ids call initialize first, which may create the default
 * library. A library's change event comes back through library_onEvent, which empties the cache
 * and tells the listeners.
 */
#include "Assets.h"

#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "AssetCache.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Trace.h"

namespace framework {

using runtime::Function;
using runtime::Ref;
using runtime::String;
using runtime::Value;

namespace {

struct State {
    // Held as a plain Object because setCache accepts any object; cache() recovers the typed
    // interface when it is needed.
    Ref<runtime::Object> cache = runtime::make<AssetCache>();
    std::map<std::string, Ref<AssetLibrary>> libraries;
    Ref<EventDispatcher> dispatcher = runtime::make<EventDispatcher>();
    bool initialized = false;
};

// A function-local static is built on the first call, so code that runs during static
// initialisation in another source file can already use the registry.
State& state() {
    static State s;
    return s;
}

// Null when the cache was set to null or to an object that does not implement IAssetCache. A
// caller must test the result unless cacheHas has already returned true.
IAssetCache* cache() { return dynamic_cast<IAssetCache*>(state().cache.get()); }

// The flag is read by name because it is not a method of IAssetCache, and a null cache counts as
// disabled.
bool cacheEnabled() {
    auto& c = state().cache;
    return c && c->getField("enabled", true).toBool();
}

struct Split {
    String library;
    String symbol;
};

// "ui:icons:ok" gives library "ui" and symbol "icons:ok"; "logo.png" gives an empty library name,
// which getLibrary maps to the default one.
Split split(const String& id) {
    const std::string& s = id.str();
    auto colon = s.find(':');
    if (colon == std::string::npos) return {String(""), id};
    return {String(s.substr(0, colon)), String(s.substr(colon + 1))};
}

void trace(const std::string& text) { RUNTIME_TRACE(Value(text)); }

void traceNoLibrary(const String& name) {
    trace("[framework.Assets] There is no asset library named \"" + name.str() + "\"");
}

// One cached or uncached kind: its words in the trace lines and the cache map it uses.
enum class Map { NONE, BITMAP, FONT, SOUND };
struct Kind {
    AssetType type;
    const char* words;
    Map map;
};
const Kind BITMAP{AssetType::IMAGE, "BitmapData", Map::BITMAP};
const Kind BYTES{AssetType::BINARY, "String or ByteArray", Map::NONE};
const Kind FONT{AssetType::FONT, "Font", Map::FONT};
const Kind CLIP{AssetType::MOVIE_CLIP, "MovieClip", Map::NONE};
// Music and sounds share one cache map, so an id cached by getMusic is also a hit for getSound.
const Kind MUSIC{AssetType::MUSIC, "Sound", Map::SOUND};
const Kind SOUND{AssetType::SOUND, "Sound", Map::SOUND};
const Kind TEXT{AssetType::TEXT, "String", Map::NONE};

void traceNoAsset(const Kind& k, const String& id) {
    trace(std::string("[framework.Assets] There is no ") + k.words + " asset with an ID of \"" + id.str() + "\"");
}

// Tells only whether an entry is present, not whether it is still usable. cachedEntry adds the
// validity test, while isLocal settles for presence.
bool cacheHas(Map m, const String& id) {
    auto* c = cache();
    if (!c) return false;
    switch (m) {
        case Map::BITMAP: return c->hasBitmapData(id);
        case Map::FONT: return c->hasFont(id);
        case Map::SOUND: return c->hasSound(id);
        case Map::NONE: return false;
    }
    return false;
}

// The cached entry when it may be used (fonts always; bitmaps and sounds when valid).
std::optional<Value> cachedEntry(Map m, const String& id) {
    // A true answer from cacheHas also proves that cache() is not null, which the unchecked calls
    // below depend on.
    if (m == Map::NONE || !cacheEnabled() || !cacheHas(m, id)) return std::nullopt;
    auto* c = cache();
    switch (m) {
        case Map::FONT: return Value(c->getFont(id));
        case Map::BITMAP: {
            auto b = c->getBitmapData(id);
            // A bitmap disposed after it was cached has a null handle and is refused here. get
            // then fetches it from the library again and store replaces the entry under the same
            // id.
            if (Assets::isValidBitmapData(b)) return Value(b);
            return std::nullopt;
        }
        case Map::SOUND: {
            auto s = c->getSound(id);
            if (Assets::isValidSound(s)) return Value(s);
            return std::nullopt;
        }
        case Map::NONE: break;
    }
    return std::nullopt;
}

// Writes to the cache in place at the time of the call, which suits get because it stores before
// it returns. load captures the cache object instead, as its answer can come later.
void store(Map m, const String& id, const Value& v) {
    auto* c = cache();
    if (!c) return;
    switch (m) {
        case Map::BITMAP: c->setBitmapData(id, Ref<BitmapData>(v.as<BitmapData>())); break;
        case Map::FONT: c->setFont(id, Ref<Font>(v.as<Font>())); break;
        case Map::SOUND: c->setSound(id, Ref<Sound>(v.as<Sound>())); break;
        case Map::NONE: break;
    }
}

Value fetch(AssetLibrary& lib, const Kind& k, const String& symbol) {
    switch (k.type) {
        case AssetType::IMAGE: return lib.getBitmapData(symbol);
        case AssetType::BINARY: return lib.getBytes(symbol);
        case AssetType::FONT: return lib.getFont(symbol);
        case AssetType::MOVIE_CLIP: return lib.getMovieClip(symbol);
        case AssetType::MUSIC: return lib.getMusic(symbol);
        case AssetType::SOUND: return lib.getSound(symbol);
        case AssetType::TEXT: return lib.getText(symbol);
        // No Kind constant has this type; the case merely completes the switch.
        case AssetType::TEMPLATE: break;
    }
    return Value();
}

void loadFrom(AssetLibrary& lib, const Kind& k, const String& symbol, const Ref<Function>& handler) {
    switch (k.type) {
        case AssetType::IMAGE: lib.loadBitmapData(symbol, handler); break;
        case AssetType::BINARY: lib.loadBytes(symbol, handler); break;
        case AssetType::FONT: lib.loadFont(symbol, handler); break;
        case AssetType::MOVIE_CLIP: lib.loadMovieClip(symbol, handler); break;
        case AssetType::MUSIC: lib.loadMusic(symbol, handler); break;
        case AssetType::SOUND: lib.loadSound(symbol, handler); break;
        case AssetType::TEXT: lib.loadText(symbol, handler); break;
        case AssetType::TEMPLATE: break;
    }
}

// Answers synchronously. The result is null when the library is unknown, when the asset is absent,
// or when it is present but not local, and each of these has its own trace line.
Value get(const Kind& k, const String& id, bool useCache) {
    Assets::initialize();
    if (useCache) {
        // A cached entry is returned before the library is looked up, so it is found even when no
        // library of that name is registered.
        if (auto v = cachedEntry(k.map, id)) return *v;
    }
    auto [name, symbol] = split(id);
    auto lib = Assets::getLibrary(name);
    if (!lib) {
        traceNoLibrary(name);
        return Value();
    }
    // exists is asked before isLocal so that a missing asset and one that can only be loaded
    // asynchronously get different messages.
    if (!lib->exists(symbol, k.type)) {
        traceNoAsset(k, id);
        return Value();
    }
    if (!lib->isLocal(symbol, k.type)) {
        trace(std::string("[framework.Assets] ") + k.words + " asset \"" + id.str() + "\" exists, but only asynchronously");
        return Value();
    }
    Value v = fetch(*lib, k, symbol);
    // The key is the whole id, not the symbol. That keeps "ui:logo" apart from "menu:logo" and
    // lets unloadLibrary clear by prefix.
    if (k.map != Map::NONE && useCache && cacheEnabled()) store(k.map, id, v);
    return v;
}

// Answers through the handler. Unlike get it does not ask isLocal, since the library may deliver
// later. A cached entry or a miss is answered before this function returns.
void load(const Kind& k, const String& id, const Ref<Function>& handler, bool useCache) {
    Assets::initialize();
    auto call = [&](const Value& v) {
        if (handler) (*handler)(v);
    };
    // Kinds without a cache map must not reach the storing branch below, which would wrap their
    // handler for nothing.
    if (k.map == Map::NONE) useCache = false;
    if (useCache) {
        if (auto v = cachedEntry(k.map, id)) {
            call(*v);
            return;
        }
    }
    auto [name, symbol] = split(id);
    auto lib = Assets::getLibrary(name);
    if (!lib) {
        traceNoLibrary(name);
    } else if (lib->exists(symbol, k.type)) {
        if (useCache && cacheEnabled()) {
            // Stores into the cache of the moment of the request, whatever is enabled later.
            Ref<runtime::Object> keptCache = state().cache;
            Map m = k.map;
            // Captured by value because the library may call this after load has returned, when
            // the references passed in may be gone. It stores first and calls the handler second,
            // so a handler that asks for the same id again can be served from the cache.
            loadFrom(*lib, k, symbol, Function::of([keptCache, m, id, handler](const Value& v) {
                if (auto* c = dynamic_cast<IAssetCache*>(keptCache.get())) {
                    if (m == Map::BITMAP) c->setBitmapData(id, Ref<BitmapData>(v.as<BitmapData>()));
                    else if (m == Map::FONT) c->setFont(id, Ref<Font>(v.as<Font>()));
                    else if (m == Map::SOUND) c->setSound(id, Ref<Sound>(v.as<Sound>()));
                }
                if (handler) (*handler)(v);
            }));
        } else {
            loadFrom(*lib, k, symbol, handler);
        }
        // From here on the library gives the answer; falling through would call the handler a
        // second time with null.
        return;
    } else {
        traceNoAsset(k, id);
    }
    // Both kinds of miss end here, so the handler hears of the failure as a null value instead of
    // waiting for an answer.
    call(Value());
}

// A library description's JSON as runtime values: objects, arrays, strings, numbers (whole ones
// in the int range as int), true, false and null.
Value fromJson(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::object: {
            auto obj = runtime::make<runtime::DynamicObject>();
            // Nested values are converted by recursion, so the nesting of the text sets the depth
            // of the call stack.
            for (const auto& [key, v] : j.items()) obj->setField(key, fromJson(v));
            return Value(obj);
        }
        case nlohmann::json::value_t::array: {
            auto arr = runtime::make<runtime::Array>();
            for (const auto& v : j) arr->push(fromJson(v));
            return Value(arr);
        }
        case nlohmann::json::value_t::string: return Value(j.get<std::string>());
        case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer: {
            auto n = j.get<std::int64_t>();
            // Larger values become doubles: -3000000000 does not fit an int and is passed on as
            // -3000000000.0.
            if (n >= INT32_MIN && n <= INT32_MAX) return Value(static_cast<int>(n));
            return Value(static_cast<double>(n));
        }
        // The parser gives whole numbers without a minus sign this type, so 5 arrives here and -5
        // in the case above. That is why only the upper bound is tested.
        case nlohmann::json::value_t::number_unsigned: {
            auto n = j.get<std::uint64_t>();
            if (n <= INT32_MAX) return Value(static_cast<int>(n));
            return Value(static_cast<double>(n));
        }
        case nlohmann::json::value_t::number_float: return Value(j.get<double>());
        default: return Value();
    }
}

// The description's values, or false when the text is not JSON.
bool parseJson(const std::string& text, Value& out) {
    // The last argument turns exceptions off. Bad text yields a discarded value instead, and the
    // next line turns that into false with out left untouched.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return false;
    out = fromJson(j);
    return true;
}

}  // namespace

Ref<runtime::Object> Assets::get_cache() { return state().cache; }
// Entries of the earlier cache are not carried over. Passing null switches caching off, because
// cacheEnabled then returns false.
void Assets::setCache(const Ref<runtime::Object>& c) { state().cache = c; }
bool Assets::initialized() { return state().initialized; }

void Assets::initialize() {
    auto& s = state();
    if (s.initialized) return;
    // Set first: registering "default" may unload an earlier one, which initialises again.
    s.initialized = true;
    Ref<AssetLibrary> lib;
    // When the class is not found, lib stays null and getLibrary later answers for "default" just
    // as it does for an unknown name.
    if (auto* ci = runtime::ClassInfo::find("DefaultAssetLibrary")) lib = ci->create(nullptr, 0).cast<AssetLibrary>();
    registerLibrary("default", lib);
}

// Does not initialise the registry, so the methods here call initialize before it. A null name, ""
// and "default" lead to the same entry.
Ref<AssetLibrary> Assets::getLibrary(const String& name) {
    std::string key = name.isNull() || name.empty() ? std::string("default") : name.str();
    auto& libs = state().libraries;
    auto it = libs.find(key);
    return it == libs.end() ? nullptr : it->second;
}

void Assets::registerLibrary(const String& name, const Ref<AssetLibrary>& library) {
    auto& libs = state().libraries;
    // Replacing a name unloads the old library first, which detaches its callback. Otherwise its
    // later change events would still clear the cache and reach the listeners.
    if (libs.count(name.str())) unloadLibrary(name);
    if (library) library->eventCallback = Function::of<&Assets::library_onEvent>();
    state().libraries[name.str()] = library;
}

void Assets::unloadLibrary(const String& name) {
    initialize();
    auto& libs = state().libraries;
    auto it = libs.find(name.str());
    // An empty entry skips the clean-up, and for an unknown name the erase below does nothing.
    if (it != libs.end() && it->second) {
        // For "ui" the prefix is "ui:", which matches "ui:logo" but not "uikit:logo".
        if (auto* c = cache()) c->clear(name + ":");
        it->second->eventCallback = nullptr;
    }
    libs.erase(name.str());
}

void Assets::loadLibrary(const String& name, const Ref<Function>& handler) {
    initialize();
    // For the name "ui" this asks the default library for the text asset "libraries/ui.json".
    String text = getText("libraries/" + name.toText() + ".json");
    if (text.isNull() || text.empty()) {
        traceNoLibrary(name);
        return;
    }
    Value desc;
    if (!parseJson(text.str(), desc) || !desc.isObject())
        throw runtime::Thrown(Value("Invalid asset library description: " + name.toText()));
    // The description names the class in "type" and its constructor arguments in "args", an array
    // that may be left out.
    String type = desc.object()->getField("type").toStringValue();
    const runtime::ClassInfo* ci = resolveClass(type);
    if (!ci) throw runtime::Thrown(Value("No asset library class " + type.toText()));
    std::vector<Value> args;
    if (auto* arr = desc.object()->getField("args").as<runtime::Array>()) args = arr->items;
    Ref<AssetLibrary> lib = ci->create(args.data(), static_cast<int>(args.size())).cast<AssetLibrary>();
    // A class can be found and still not be an AssetLibrary. The cast then gives null, which is
    // reported like an unknown class.
    if (!lib) throw runtime::Thrown(Value("No asset library class " + type.toText()));
    // Registered and given its callback before load starts, so a change event raised during
    // loading already reaches the listeners.
    state().libraries[name.str()] = lib;
    lib->eventCallback = Function::of<&Assets::library_onEvent>();
    lib->load(handler);
}

bool Assets::exists(const String& id, std::optional<AssetType> type) {
    initialize();
    // A missing type means BINARY here, whereas isLocal and getPath pass the missing type on to
    // the library.
    if (!type) type = AssetType::BINARY;
    auto [name, symbol] = split(id);
    auto lib = getLibrary(name);
    return lib && lib->exists(symbol, type);
}

bool Assets::isLocal(const String& id, std::optional<AssetType> type, bool useCache) {
    initialize();
    if (useCache && cacheEnabled()) {
        // With no type given, a hit in any of the three maps is enough. Sound and music are tested
        // together because they share a map.
        if ((!type || *type == AssetType::IMAGE) && cacheHas(Map::BITMAP, id)) return true;
        if ((!type || *type == AssetType::FONT) && cacheHas(Map::FONT, id)) return true;
        if ((!type || *type == AssetType::SOUND || *type == AssetType::MUSIC) && cacheHas(Map::SOUND, id)) return true;
    }
    auto [name, symbol] = split(id);
    auto lib = getLibrary(name);
    return lib && lib->isLocal(symbol, type);
}

Ref<runtime::Array> Assets::list(std::optional<AssetType> type) {
    initialize();
    auto out = runtime::make<runtime::Array>();
    // Copied first: a library's list may register or unload libraries.
    auto libs = state().libraries;
    for (auto& [name, lib] : libs) {
        if (!lib) continue;
        // A library may answer null, which adds nothing to the result.
        if (auto ids = lib->list(type))
            out->items.insert(out->items.end(), ids->items.begin(), ids->items.end());
    }
    return out;
}

Ref<BitmapData> Assets::getBitmapData(const String& id, bool useCache) {
    return Ref<BitmapData>(get(BITMAP, id, useCache).as<BitmapData>());
}
Ref<ByteArray> Assets::getBytes(const String& id) { return Ref<ByteArray>(get(BYTES, id, false).as<ByteArray>()); }
Ref<Font> Assets::getFont(const String& id, bool useCache) {
    return Ref<Font>(get(FONT, id, useCache).as<Font>());
}
Ref<MovieClip> Assets::getMovieClip(const String& id) { return Ref<MovieClip>(get(CLIP, id, false).as<MovieClip>()); }
Ref<Sound> Assets::getMusic(const String& id, bool useCache) {
    return Ref<Sound>(get(MUSIC, id, useCache).as<Sound>());
}
Ref<Sound> Assets::getSound(const String& id, bool useCache) {
    return Ref<Sound>(get(SOUND, id, useCache).as<Sound>());
}
String Assets::getText(const String& id) { return get(TEXT, id, false).toStringValue(); }

String Assets::getPath(const String& id) {
    initialize();
    auto [name, symbol] = split(id);
    auto lib = getLibrary(name);
    if (!lib) {
        traceNoLibrary(name);
        return nullptr;
    }
    if (lib->exists(symbol, std::nullopt)) return lib->getPath(symbol);
    trace("[framework.Assets] There is no asset with an ID of \"" + id.str() + "\"");
    return nullptr;
}

void Assets::loadBitmapData(const String& id, const Ref<Function>& handler, bool useCache) {
    load(BITMAP, id, handler, useCache);
}
void Assets::loadBytes(const String& id, const Ref<Function>& handler) { load(BYTES, id, handler, false); }
void Assets::loadFont(const String& id, const Ref<Function>& handler, bool useCache) {
    load(FONT, id, handler, useCache);
}
void Assets::loadMovieClip(const String& id, const Ref<Function>& handler) { load(CLIP, id, handler, false); }
void Assets::loadMusic(const String& id, const Ref<Function>& handler, bool useCache) {
    load(MUSIC, id, handler, useCache);
}
void Assets::loadSound(const String& id, const Ref<Function>& handler, bool useCache) {
    load(SOUND, id, handler, useCache);
}
void Assets::loadText(const String& id, const Ref<Function>& handler) { load(TEXT, id, handler, false); }

void Assets::addEventListener(const String& type, const Ref<Function>& listener, bool useCapture, int priority,
                              bool useWeakReference) {
    initialize();
    state().dispatcher->addEventListener(type, listener, useCapture, priority, useWeakReference);
}
void Assets::removeEventListener(const String& type, const Ref<Function>& listener, bool useCapture) {
    initialize();
    state().dispatcher->removeEventListener(type, listener, useCapture);
}
bool Assets::hasEventListener(const String& type) {
    initialize();
    return state().dispatcher->hasEventListener(type);
}
bool Assets::dispatchEvent(const Ref<Event>& event) {
    initialize();
    return state().dispatcher->dispatchEvent(event);
}

// A null handle means the bitmap was disposed or never got a surface.
bool Assets::isValidBitmapData(const Ref<BitmapData>& b) { return b && !b->handle_.isNull(); }

bool Assets::isValidSound(const Ref<Sound>& s) {
    if (!s || s->handle_.isNull()) return false;
    // A numeric handle is valid unless it is 0, so 7 passes and 0 fails; any other non-null handle
    // passes.
    if (s->handle_.isNumber()) return s->handle_.toFloat() != 0;
    return true;
}

const runtime::ClassInfo* Assets::resolveClass(const String& name) { return runtime::ClassInfo::find(name.str()); }
const runtime::EnumInfo* Assets::resolveEnum(const String& name) { return runtime::EnumInfo::find(name.str()); }

void Assets::library_onEvent(const Ref<AssetLibrary>&, const String& type) {
    if (!(type == "change")) return;
    // The whole cache goes, not just the ids of the library that changed. It goes before the event
    // is sent, so listeners that fetch their assets again do not get the old entries.
    if (auto* c = cache()) c->clear();
    auto event = runtime::make<Event>(Event::CHANGE);
    initialize();
    state().dispatcher->dispatchEvent(event);
}

void Assets::reset_() {
    auto& s = state();
    // A library can outlive the registry through references held elsewhere. Detaching the callback
    // keeps its later events away from the new state.
    for (auto& [name, lib] : s.libraries)
        if (lib) lib->eventCallback = nullptr;
    s.libraries.clear();
    s.cache = runtime::make<AssetCache>();
    s.dispatcher = runtime::make<EventDispatcher>();
    s.initialized = false;
}

}  // namespace framework
