/*
 * Tests how Font objects are created, registered, listed and fetched from the asset cache, with a
 * fake back end in place of real font parsing. A test scripts the information record the back end
 * returns, creates or registers a font, then checks both the font's fields and the arguments the
 * fake received. Font keeps its registered and device fonts in statics, so the fixture swaps them
 * out around each test. A small embedded font class supplies real resource data for the embedding
 * tests.
 */
#include "framework/text/Font.h"

#include <gtest/gtest.h>

#include "../../support/ThrownText.h"
#include "framework/assets/AssetCache.h"
#include "framework/assets/Assets.h"
#include "framework/errors/Error.h"
#include "platform/media/fake/FakeMediaModule.h"
#include "platform/runtime/DynamicObject.h"

using namespace framework;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {
// An embedded font: its data is an embedded resource of the test program (the fake back end
// reads nothing of it).
class EmbeddedTestFont : public Font {
    RUNTIME_CLASS(EmbeddedTestFont)
public:
    // Names the resource whose bytes become the font data; registration also passes this name to
    // the back end.
    static inline runtime::String resourceName = "assets/test/hello.txt";
    explicit EmbeddedTestFont(const runtime::String& file = "", std::optional<FontStyle> style = std::nullopt,
                              std::optional<FontType> type = std::nullopt)
        : Font(runtime::NoInit{}) {
        // The base is built with NoInit and the real set-up runs here, in the derived
        // constructor's body. By then virtual calls reach EmbeddedTestFont, whereas inside the
        // base constructor they would still resolve to Font.
        construct_(file, style, type);
    }
};
}  // namespace

RUNTIME_DEFINE_CLASS(EmbeddedTestFont, "tests.text.EmbeddedTestFont", framework::Font, (auto& b) {
    // Publishes the resource name and a constructor without arguments, so the class can be
    // inspected and instantiated from its class information alone, as registerFont needs.
    b.template staticField<&EmbeddedTestFont::resourceName>("resourceName")
        .constructor([](const Value*, int) -> Ref<runtime::Object> { return make<EmbeddedTestFont>(); });
})

namespace {
// Builds the record the fake returns for an imported font. The flags are Values, not bools, so
// that tests can pass null or integers.
Value info(const char* family, Value bold, Value italic) {
    auto r = make<runtime::DynamicObject>();
    r->setField("family_name", Value(family));
    r->setField("is_bold", bold);
    r->setField("is_italic", italic);
    return Value(r);
}

class FontTest : public ::testing::Test {
protected:
    media::FakeMediaModule& fake = media::FakeMediaModule::get();
    std::vector<Ref<Font>> savedFonts;
    // An empty optional is a different state from an empty list: it means the device fonts have
    // not been asked for yet.
    std::optional<std::vector<Ref<Font>>> savedDevice;

    void SetUp() override {
        fake.reset();
        savedFonts = Font::registeredFonts_;
        savedDevice = Font::deviceFonts_;
        // Starting with no registered fonts and no device list makes the counts in the tests
        // exact, whatever ran earlier in the process.
        Font::registeredFonts_.clear();
        Font::deviceFonts_.reset();
    }
    void TearDown() override {
        Font::registeredFonts_ = savedFonts;
        Font::deviceFonts_ = savedDevice;
    }
};
}  // namespace

TEST_F(FontTest, MadeFromNothingOrFromAPath) {
    auto none = make<Font>();
    // Without arguments the style and type stay unset, whereas a path alone gives REGULAR and
    // EMBEDDED.
    EXPECT_TRUE(none->fontName.isNull() && none->fontPath_.isNull());
    EXPECT_FALSE(none->fontStyle || none->fontType);
    EXPECT_EQ(none->toString(), "{ name=null, style=null, type=null }");

    auto path = make<Font>("/x/Some.ttf");
    EXPECT_EQ(path->fontName.str(), "/x/Some.ttf");
    EXPECT_EQ(path->fontPath_.str(), "/x/Some.ttf");
    EXPECT_EQ(path->toString(), "{ name=/x/Some.ttf, style=REGULAR, type=EMBEDDED }");
    auto styled = make<Font>("/x/Some.ttf", FontStyle::BOLD, FontType::DEVICE);
    EXPECT_EQ(styled->fontStyle, FontStyle::BOLD);
    EXPECT_EQ(styled->fontType, FontType::DEVICE);
    // Constructing from a path just stores it as both name and path; the font file is not
    // imported, unlike with fromFile.
    EXPECT_EQ(fake.count("freetype_import_font"), 0);
    // By name, with the internal path field.
    EXPECT_EQ(Value(styled).field("__fontPath").toText(), "/x/Some.ttf");
}

TEST_F(FontTest, StyleComesFromTheInformationRecord) {
    struct Case {
        Value bold, italic;
        FontStyle style;
    };
    // Only a boolean true sets a style flag: the integers 1 and 1 give REGULAR, and null counts as
    // not set.
    const Case cases[] = {{true, true, FontStyle::BOLD_ITALIC}, {true, false, FontStyle::BOLD},
                          {Value(), true, FontStyle::ITALIC},   {1, 1, FontStyle::REGULAR},
                          {Value(), Value(), FontStyle::REGULAR}};
    for (const Case& c : cases) {
        fake.returns("freetype_import_font", info("Fam", c.bold, c.italic));
        Ref<Font> f = Font::fromFile("/a/b.ttf");
        EXPECT_EQ(f->fontStyle, c.style) << c.bold.toText() << " " << c.italic.toText();
        EXPECT_EQ(f->fontName.str(), "Fam");
        EXPECT_EQ(f->fontType, FontType::EMBEDDED);
        EXPECT_EQ(f->fontPath_.str(), "/a/b.ttf");
    }
    // The last call is examined: a font from a file passes its path first and null as the data in
    // the fourth place. A font from bytes, below, passes an empty path and the byte array itself.
    auto args = fake.callsTo("freetype_import_font").back().args;
    EXPECT_EQ(args[0].toText(), "/a/b.ttf");
    EXPECT_TRUE(args[1].isNull());
    EXPECT_EQ(args[2].toInt(), 20480);
    EXPECT_TRUE(args[3].isNull());

    auto bytes = make<ByteArray>(4);
    fake.returns("freetype_import_font", info("Data Fam", false, true));
    Ref<Font> d = Font::fromBytes(bytes);
    EXPECT_TRUE(d->fontPath_.isNull());
    EXPECT_EQ(d->fontStyle, FontStyle::ITALIC);
    args = fake.callsTo("freetype_import_font").back().args;
    EXPECT_EQ(args[0].toText(), "");
    EXPECT_EQ(args[3].as<ByteArray>(), bytes.get());
}

TEST_F(FontTest, NullPathAndUnreadableFonts) {
    // A null path gives an empty font without calling the back end, so the count must stay where
    // it was.
    int before = fake.count("freetype_import_font");
    Ref<Font> f = Font::fromFile(nullptr);
    EXPECT_TRUE(f->fontPath_.isNull() && f->fontName.isNull());
    EXPECT_EQ(fake.count("freetype_import_font"), before);
    // The back end could not read it: an Error, not a nameless font.
    fake.returns("freetype_import_font", Value());
    EXPECT_EQ(thrownText([] { Font::fromFile("/missing.ttf"); }), "Could not load font \"/missing.ttf\"");
    EXPECT_EQ(thrownText([] { Font::fromBytes(make<ByteArray>()); }), "Could not read font data");
}

TEST_F(FontTest, EmbeddedFontReadsItsResourceAndIgnoresStyleArguments) {
    fake.returns("freetype_import_font", info("Test Sans", true, true));
    // The arguments ask for REGULAR and DEVICE, the opposite of what the record and the embedding
    // give, so the checks show which side wins.
    auto f = make<EmbeddedTestFont>("", FontStyle::REGULAR, FontType::DEVICE);
    EXPECT_EQ(f->fontName.str(), "Test Sans");
    EXPECT_EQ(f->fontStyle, FontStyle::BOLD_ITALIC);
    EXPECT_EQ(f->fontType, FontType::EMBEDDED);
    EXPECT_TRUE(f->fontPath_.isNull());
    auto* data = fake.callsTo("freetype_import_font").back().args[3].as<ByteArray>();
    // Stops here if no data was passed, since the next line dereferences the pointer.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->asString().str().substr(0, 5), "Hello");
}

TEST_F(FontTest, RegisteringHandsTheDataOverAndListsEveryInstance) {
    fake.returns("freetype_import_font", info("Test Sans", false, false));
    // Registering the same class twice makes two separate instances, each announced to the back
    // end. Null and a class that is not a font are skipped, which leaves the size at 2.
    Font::registerFont(&EmbeddedTestFont::staticClass());
    Font::registerFont(&EmbeddedTestFont::staticClass());
    Font::registerFont(nullptr);
    Font::registerFont(&AssetCache::staticClass());
    ASSERT_EQ(Font::registeredFonts_.size(), 2u);
    EXPECT_NE(Font::registeredFonts_[0].get(), Font::registeredFonts_[1].get());
    auto calls = fake.callsTo("media_native_font_register_font");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0].toText(), "Test Sans");
    EXPECT_EQ(calls[0].args[1].toText(), EmbeddedTestFont::resourceName.str());
    // A plain font class registers without data.
    Font::registerFont(&Font::staticClass());
    // The list grows to 3 while the back end's count stays at 2.
    EXPECT_EQ(Font::registeredFonts_.size(), 3u);
    EXPECT_EQ(fake.count("media_native_font_register_font"), 2);
}

TEST_F(FontTest, EnumerationCopiesTheRegistryAndAsksForDeviceFontsOnce) {
    Font::registeredFonts_.push_back(make<Font>("/r.ttf"));
    // The fake plays the back end's part by calling the function it is given once per font, with a
    // name and a style number. Here 3 and 7 come out as REGULAR and 0 as BOLD, and an empty name
    // gives a font with no fields set.
    fake.on("media_native_font_iterate_device_fonts", [](const std::vector<Value>& a) {
        runtime::Function* report = a[0].function();
        (*report)("Dev Three", 3);
        (*report)("Dev Seven", 7);
        (*report)("Dev Zero", 0);
        (*report)("", 1);
        return Value();
    });
    Ref<runtime::Array> plain = Font::enumerateFonts();
    EXPECT_EQ(plain->length(), 1);
    // Pushing into the returned array must not change the registry, which shows that the caller
    // gets a copy.
    plain->push(Value());
    EXPECT_EQ(Font::registeredFonts_.size(), 1u);
    EXPECT_EQ(fake.count("media_native_font_iterate_device_fonts"), 0);

    Ref<runtime::Array> all = Font::enumerateFonts(true);
    // One registered font comes first, followed by the four reported ones in the order of the
    // reports.
    ASSERT_EQ(all->length(), 5);
    EXPECT_EQ(all->at(0).as<Font>()->fontName.str(), "/r.ttf");
    const char* expected[] = {"{ name=Dev Three, style=REGULAR, type=DEVICE }",
                              "{ name=Dev Seven, style=REGULAR, type=DEVICE }",
                              "{ name=Dev Zero, style=BOLD, type=DEVICE }", "{ name=null, style=null, type=null }"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(all->at(i + 1).as<Font>()->toString(), expected[i]);
    // The second request gives the same five fonts, but the back end's count stays at 1 because
    // the device list is kept.
    EXPECT_EQ(Font::enumerateFonts(true)->length(), 5);
    EXPECT_EQ(fake.count("media_native_font_iterate_device_fonts"), 1);
}

TEST_F(FontTest, AssetsHandBackTypedFontsFromTheCache) {
    auto cache = make<AssetCache>();
    // The asset cache is shared by the whole process, so the old one is kept and put back at the
    // end.
    Ref<runtime::Object> saved = Assets::get_cache();
    Assets::setCache(cache);
    auto font = make<Font>("/f.ttf");
    cache->setFont("default:f", font);
    // Comparing pointers shows that the very font stored is returned, not a copy with equal
    // fields.
    EXPECT_EQ(Assets::getFont("default:f").get(), font.get());
    Assets::setCache(saved);
}
