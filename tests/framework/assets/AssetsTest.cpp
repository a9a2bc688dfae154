// The asset registry, its cache and the library base, against the recording fake. The test
// program's "default" library is tests/support/TestAssetLibrary (embedded test assets).
#include <gtest/gtest.h>

#include "framework/assets/AssetCache.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/Assets.h"
#include "platform/media/fake/FakeMediaModule.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Thrown.h"
#include "platform/runtime/Trace.h"

using framework::AssetCache;
using framework::AssetLibrary;
using framework::Assets;
using framework::AssetType;
using framework::BitmapData;
using framework::Sound;
using media::FakeMediaModule;
using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::String;
using runtime::Value;

namespace {
const char* QUAD = "assets/test/quad.png";

class AssetsFake : public ::testing::Test {
protected:
    void SetUp() override {
        FakeMediaModule::get().reset();
        // Each decode answers a new object, so every decoded bitmap gets its own non-null handle.
        FakeMediaModule::get().on("media_native_bitmap_data_from_bytes",
                                  [](const std::vector<Value>&) { return Value(make<runtime::DynamicObject>()); });
        // Returns the static registry to its state before initialisation, so each test decides
        // what triggers that step.
        Assets::reset_();
        runtime::Trace::setHandler([this](const Value& v, const runtime::Trace::Position&) { lines.push_back(v.toText()); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        runtime::Trace::setHandler({});
        Assets::reset_();
    }
    static AssetCache& cache() { return *Assets::get_cache().cast<AssetCache>(); }
    std::vector<std::string> lines;
};

// A library that holds every id of one kind, answering a new object per fetch.
class StubLibrary : public AssetLibrary {
public:
    // Set to false, the library still says its ids exist but not that they can be fetched at once,
    // which leads the synchronous getters to the "only asynchronously" message.
    bool local = true;
    int fetches = 0;
    bool exists(const String&, std::optional<AssetType>) override { return true; }
    bool isLocal(const String&, std::optional<AssetType>) override { return local; }
    Ref<BitmapData> getBitmapData(const String&) override {
        ++fetches;
        return make<BitmapData>(2, 2);
    }
    Ref<runtime::Array> list(std::optional<AssetType>) override {
        return make<runtime::Array>(std::vector<Value>{Value("a"), Value("b")});
    }
    // Raises a library event by hand. The callback is there only while the library is registered;
    // after an unload it is null and this does nothing.
    void change(const String& type) {
        if (eventCallback) (*eventCallback)(Ref<AssetLibrary>(this), type);
    }
};
}  // namespace

TEST(AssetCache, MapsAndPrefixClearing) {
    auto c = make<AssetCache>();
    // A null bitmap is still an entry: has answers true while get answers null, so callers cannot
    // use get alone to test for presence.
    c->setBitmapData("x", nullptr);
    EXPECT_TRUE(c->hasBitmapData("x"));
    EXPECT_EQ(c->getBitmapData("x"), nullptr);
    // The result tells whether an entry was there to remove; the later removal of "f" answers
    // true.
    EXPECT_FALSE(c->removeFont("x"));
    auto font = make<framework::Font>();
    c->setFont("lib:a", font);
    c->setFont("Lib:b", font);
    c->setSound("lib:c", nullptr);
    c->setBitmapData("my lib:d", nullptr);
    c->setBitmapData("lib:e", nullptr);
    // The prefix is matched with case and only at the start of the key, across all three maps. So
    // "lib:a", "lib:c" and "lib:e" go, while "Lib:b" and "my lib:d" stay.
    c->clear("lib:");
    EXPECT_FALSE(c->hasFont("lib:a"));
    EXPECT_FALSE(c->hasSound("lib:c"));
    EXPECT_FALSE(c->hasBitmapData("lib:e"));
    EXPECT_TRUE(c->hasFont("Lib:b"));
    EXPECT_TRUE(c->hasBitmapData("my lib:d"));
    c->clear("");
    EXPECT_TRUE(c->bitmapData.empty() && c->font.empty() && c->sound.empty());

    EXPECT_FALSE(c->set_enabled(false));
    EXPECT_FALSE(c->get_enabled());
    EXPECT_FALSE(Value(c).field("enabled").toBool());
    // The enabled flag does not block the maps themselves: a disabled cache still stores, answers
    // and removes. Honouring the flag is up to Assets, as the fixture tests below check.
    c->setFont("f", font);
    EXPECT_EQ(c->getFont("f").get(), font.get());
    EXPECT_TRUE(c->removeFont("f"));
}

TEST(AssetLibrary, BaseIsAnEmptyLibrary) {
    auto lib = make<AssetLibrary>();
    EXPECT_FALSE(lib->exists("a", AssetType::IMAGE));
    EXPECT_TRUE(lib->isLocal("a", std::nullopt));
    EXPECT_EQ(lib->getMusic("a"), nullptr);
    EXPECT_TRUE(lib->getText("a").isNull());
    EXPECT_EQ(lib->list(std::nullopt), nullptr);
    int calls = 0;
    Value got = Value("unset");
    // The base class calls back before loadText returns, exactly once, and passes null because it
    // holds no text.
    lib->loadText("a", Function::of([&](const Value& v) { ++calls, got = v; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(got.isNull());
    // Loading the library itself, by contrast, hands the library to the callback.
    lib->load(Function::of([&](const Value& v) { got = v; }));
    EXPECT_EQ(got.object(), lib.get());
}

TEST(AssetTypes, RegisteredByPath) {
    auto* e = runtime::EnumInfo::find("framework._native.AssetType");
    ASSERT_NE(e, nullptr);
    // Both the names and the index order are pinned here, so inserting a kind in the middle of the
    // enum would break these two checks.
    EXPECT_EQ(e->byName("MOVIE_CLIP")->index(), 3);
    EXPECT_EQ(e->byIndex(7)->toString(), "AssetType.TEXT");
    EXPECT_NE(AssetType::MUSIC, AssetType::SOUND);
    auto data = runtime::ClassInfo::find("framework._native.AssetData")->create(nullptr, 0);
    EXPECT_TRUE(Value(data).field("id").isNull());
    EXPECT_NE(Assets::resolveClass("framework._native.AssetLibrary"), nullptr);
    // Classes and enums are resolved separately: an enum's path is not found as a class, only
    // through resolveEnum.
    EXPECT_EQ(Assets::resolveClass("framework._native.AssetType"), nullptr);
    EXPECT_NE(Assets::resolveEnum("framework._native.AssetType"), nullptr);
}

TEST_F(AssetsFake, TheSameIdGivesTheSameCachedBitmap) {
    auto a = Assets::getBitmapData(QUAD);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->handle_.isNull());
    // Comparing pointers proves the cache was used, since a second decode would have made another
    // object.
    EXPECT_EQ(Assets::getBitmapData(QUAD).get(), a.get());
    // A leading colon selects "default" too, but is another cache key.
    auto b = Assets::getBitmapData(std::string(":") + QUAD);
    EXPECT_NE(b.get(), a.get());
    EXPECT_TRUE(cache().hasBitmapData(std::string(":") + QUAD));
    // Three requests made two decodes: one for the plain id, none for its repeat, and one for the
    // id with the colon.
    EXPECT_EQ(FakeMediaModule::get().count("media_native_bitmap_data_from_bytes"), 2);
    EXPECT_TRUE(Assets::isLocal(QUAD, AssetType::IMAGE));
    EXPECT_TRUE(lines.empty());
}

TEST_F(AssetsFake, WithoutTheCacheEveryCallFetchesAndTheCacheIsLeftAlone) {
    // Passing false skips the cache both ways: nothing is read from it and nothing is stored in
    // it.
    auto a = Assets::getBitmapData(QUAD, false);
    auto b = Assets::getBitmapData(QUAD, false);
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(cache().bitmapData.empty());
    cache().set_enabled(false);
    Assets::getBitmapData(QUAD);
    EXPECT_TRUE(cache().bitmapData.empty());
    // An entry is planted by hand to show that a disabled cache is not read either; the next
    // request still gives another bitmap.
    cache().setBitmapData(QUAD, a);
    EXPECT_NE(Assets::getBitmapData(QUAD).get(), a.get());
}

TEST_F(AssetsFake, InvalidCachedBitmapsAreFetchedAgain) {
    auto a = Assets::getBitmapData(QUAD);
    // Disposing leaves the entry in the cache but makes the bitmap unusable. The next request must
    // notice this, fetch again and overwrite the entry, or callers would keep getting a dead
    // bitmap.
    a->dispose();
    auto b = Assets::getBitmapData(QUAD);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(cache().getBitmapData(QUAD).get(), b.get());
}

TEST_F(AssetsFake, TextsAndPathsOfTheManifest) {
    EXPECT_EQ(Assets::getText("assets/test/hello.txt"), String("Hello, assets\n"));
    // An id and its path can differ: the manifest maps this shorter id to a file under
    // assets/test.
    EXPECT_EQ(Assets::getPath("libraries/plain.json"), String("assets/test/libraries/plain.json"));
    EXPECT_TRUE(Assets::exists("assets/test/hello.txt"));
    // The id exists, but a text does not count as an image, so the type asked for takes part in
    // the answer.
    EXPECT_FALSE(Assets::exists("assets/test/hello.txt", AssetType::IMAGE));
    String loaded;
    // The callback has run by the time loadText returns, which is why the text can be checked on
    // the next line.
    Assets::loadText("assets/test/hello.txt", Function::of([&](const String& s) { loaded = s; }));
    EXPECT_EQ(loaded, String("Hello, assets\n"));
    auto images = Assets::list(AssetType::IMAGE);
    ASSERT_EQ(images->length(), 1);
    EXPECT_EQ(images->at(0).toText(), QUAD);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AssetsFake, EveryMissWritesItsLine) {
    // This library claims every id but is not local, so it supplies the cases whose assets can
    // only be loaded asynchronously.
    auto stub = make<StubLibrary>();
    stub->local = false;
    Assets::registerLibrary("late", stub);
    auto ignore = Function::of([](const Value&) {});
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    const std::string P = "[framework.Assets] ";
    // The cases cover three misses: an unknown library, an unknown id in "default", and an id that
    // exists but is not local. "nope:a:b" shows that the id is split at its first colon, since the
    // library reported is "nope" and not "nope:a". Music and sounds share the word "Sound" in
    // their messages.
    std::vector<Case> cases = {
        {[] { Assets::getBitmapData("nope:x"); }, P + "There is no asset library named \"nope\""},
        {[] { Assets::getPath("nope:a:b"); }, P + "There is no asset library named \"nope\""},
        {[] { Assets::getBitmapData("x"); }, P + "There is no BitmapData asset with an ID of \"x\""},
        {[] { Assets::getBytes("x"); }, P + "There is no String or ByteArray asset with an ID of \"x\""},
        {[] { Assets::getFont("x"); }, P + "There is no Font asset with an ID of \"x\""},
        {[] { Assets::getMovieClip("x"); }, P + "There is no MovieClip asset with an ID of \"x\""},
        {[] { Assets::getMusic("x"); }, P + "There is no Sound asset with an ID of \"x\""},
        {[] { Assets::getSound("x"); }, P + "There is no Sound asset with an ID of \"x\""},
        {[] { Assets::getText("x"); }, P + "There is no String asset with an ID of \"x\""},
        {[] { Assets::getPath("x"); }, P + "There is no asset with an ID of \"x\""},
        {[&] { Assets::loadFont("x", ignore); }, P + "There is no Font asset with an ID of \"x\""},
        {[&] { Assets::loadSound("nope:x", ignore); }, P + "There is no asset library named \"nope\""},
        {[] { Assets::getBitmapData("late:y"); }, P + "BitmapData asset \"late:y\" exists, but only asynchronously"},
        {[] { Assets::getBytes("late:y"); }, P + "String or ByteArray asset \"late:y\" exists, but only asynchronously"},
        {[] { Assets::getFont("late:y"); }, P + "Font asset \"late:y\" exists, but only asynchronously"},
        {[] { Assets::getMovieClip("late:y"); }, P + "MovieClip asset \"late:y\" exists, but only asynchronously"},
        {[] { Assets::getMusic("late:y"); }, P + "Sound asset \"late:y\" exists, but only asynchronously"},
        {[] { Assets::getText("late:y"); }, P + "String asset \"late:y\" exists, but only asynchronously"},
    };
    for (auto& c : cases) {
        lines.clear();
        c.call();
        // Comparing the whole vector also proves that each miss writes one line and no more.
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
    // The load operations never ask isLocal.
    lines.clear();
    Value got;
    Assets::loadBitmapData("late:y", Function::of([&](const Value& v) { got = v; }));
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(got.as<BitmapData>(), nullptr);
    // The loaded bitmap is cached under the full id, library name included.
    EXPECT_TRUE(cache().hasBitmapData("late:y"));
    // Without "default" an id without a library name names the empty library.
    Assets::unloadLibrary("default");
    lines.clear();
    Assets::getSound("s");
    EXPECT_EQ(lines, std::vector<std::string>{P + "There is no asset library named \"\""});
    lines.clear();
    // The plain questions answer false for a missing library without writing a line, unlike the
    // getters.
    EXPECT_FALSE(Assets::exists("s"));
    EXPECT_FALSE(Assets::isLocal("s"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(AssetsFake, ChangeEmptiesTheCacheAndNotifiesListeners) {
    auto stub = make<StubLibrary>();
    Assets::registerLibrary("lib", stub);
    Assets::getBitmapData("lib:a");
    // Two bitmaps from two libraries are now cached, so the checks below can tell a full clear
    // from a clear of one library's entries.
    Assets::getBitmapData(QUAD);
    int events = 0;
    auto listener = Function::of([&](const Value& e) {
        ++events;
        EXPECT_EQ(e.field("type").toText(), "change");
    });
    Assets::addEventListener("change", listener);
    // Events of other types neither reach the listener nor touch the cache.
    stub->change("progress");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(cache().bitmapData.size(), 2u);
    stub->change("change");
    EXPECT_EQ(events, 1);
    // The whole cache is emptied, including the bitmap from "default", although only "lib"
    // changed.
    EXPECT_TRUE(cache().bitmapData.empty());
    // Removal is given the same function object that was added, so the listener has to be kept in
    // a variable.
    Assets::removeEventListener("change", listener);
    EXPECT_FALSE(Assets::hasEventListener("change"));
}

TEST_F(AssetsFake, UnloadingClearsOnlyItsOwnPrefix) {
    auto stub = make<StubLibrary>();
    Assets::registerLibrary("lib", stub);
    auto kept = Assets::getBitmapData(QUAD);
    // The same picture is now cached under two keys, the bare id and the one with "default:".
    // Unloading clears keys by the library's name and colon, so only the second is removed.
    Assets::getBitmapData("default:" + std::string(QUAD));
    Assets::getBitmapData("lib:a");
    Assets::unloadLibrary("default");
    EXPECT_FALSE(cache().hasBitmapData("default:" + std::string(QUAD)));
    EXPECT_TRUE(cache().hasBitmapData("lib:a"));
    EXPECT_EQ(Assets::getBitmapData(QUAD).get(), kept.get());  // still served from the cache
    // Registering over a name unloads the earlier library first.
    auto next = make<StubLibrary>();
    Assets::registerLibrary("lib", next);
    EXPECT_FALSE(cache().hasBitmapData("lib:a"));
    // Unloading detaches the old library's callback, so its later events no longer reach Assets;
    // the replacement gets its own.
    EXPECT_EQ(stub->eventCallback, nullptr);
    EXPECT_NE(next->eventCallback, nullptr);
    auto all = Assets::list();
    EXPECT_EQ(all->length(), 2);  // "default" is gone; the stub lists two
}

TEST_F(AssetsFake, DefaultRegisteredBeforeInitialisationIsReplacedOnce) {
    auto stub = make<StubLibrary>();
    Assets::registerLibrary("default", stub);
    // Registering a library does not initialise the registry. The first asset request below does,
    // and it puts the program's own "default" in place of the stub and detaches the stub.
    EXPECT_FALSE(Assets::initialized());
    Assets::getBitmapData("a");
    EXPECT_TRUE(Assets::initialized());
    EXPECT_EQ(stub->eventCallback, nullptr);
    EXPECT_NE(Assets::getLibrary("").cast<AssetLibrary>().get(), stub.get());
}

TEST_F(AssetsFake, LibrariesFromDescriptions) {
    Value got;
    // The name becomes the text asset "libraries/plain.json". The library built from that text is
    // registered under "plain" and then passed to the callback.
    Assets::loadLibrary("plain", Function::of([&](const Value& v) { got = v; }));
    ASSERT_NE(got.as<AssetLibrary>(), nullptr);
    EXPECT_EQ(Assets::getLibrary("plain").get(), got.as<AssetLibrary>());
    EXPECT_TRUE(lines.empty());
    int calls = 0;
    Assets::loadLibrary("missing", Function::of([&](const Value&) { ++calls; }));
    // On failure the callback is never called; the two trace lines, first for the description and
    // then for the library, are the only sign.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[framework.Assets] There is no String asset with an ID of \"libraries/missing.json\"",
                         "[framework.Assets] There is no asset library named \"missing\""}));
}

// A default library holding one description text.
class DescriptionLibrary : public AssetLibrary {
public:
    explicit DescriptionLibrary(std::string text) : text_(std::move(text)) {}
    // Every id exists and gives the same text, so whichever description loadLibrary asks for is
    // the one under test.
    bool exists(const String&, std::optional<AssetType>) override { return true; }
    String getText(const String&) override { return String(text_); }

private:
    std::string text_;
};

// Whatever a description holds, loading it answers a library or the one error; nothing else escapes.
TEST_F(AssetsFake, DescriptionTextsAreReadOrRefused) {
    const std::string INVALID = "Invalid asset library description: lib";
    const std::pair<const char*, std::string> CASES[] = {
        {R"({"type": "framework._native.Asset\u004cibrary", "args": []})", ""},
        {R"({"type": "framework._native.AssetLibrary"})", ""},
        {R"({"type": "\u12"})", INVALID},
        {R"({"type": "\uZZZZ"})", INVALID},
        {R"({"type": "framework._native.AssetLibrary", "size": 99999999999999999999999})", ""},
        {R"({"type": "framework._native.AssetLibrary", "size": 1e999999})", INVALID},
        {R"({"type": "framework._native.AssetLibrary", "size": --1})", INVALID},
        {R"({"type": "framework._native.AssetLibrary",})", INVALID},
        {R"({"type": "framework._native.AssetLibrary"} x)", INVALID},
        {R"(["framework._native.AssetLibrary"])", "No asset library class null"},
    };
    for (const auto& [text, error] : CASES) {
        Assets::reset_();
        // Initialise before registering: otherwise the first request would initialise the registry
        // and replace this library with the program's own "default".
        Assets::initialize();
        Assets::registerLibrary("default", make<DescriptionLibrary>(text));
        std::string got;
        Value loaded;
        try {
            Assets::loadLibrary("lib", Function::of([&](const Value& v) { loaded = v; }));
        } catch (const runtime::Thrown& t) {
            got = t.value().toText();
        } catch (const std::exception& e) {
            // Any other exception is turned into text that matches no expected error, so the case
            // fails with its cause shown instead of ending the loop.
            got = std::string("escaped: ") + e.what();
        }
        EXPECT_EQ(got, error) << text;
        if (error.empty()) {
            EXPECT_NE(loaded.as<AssetLibrary>(), nullptr) << text;
        }
    }
}
