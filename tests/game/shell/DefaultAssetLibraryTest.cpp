// The asset manifest: the embedded table, the kind rules, the external manifest file and what a
// missing embedded asset gives.
#include "GameFixture.h"
#include "framework/serialization/Serializer.h"
#include "framework/utils/ByteArray.h"
#include "game/shell/DefaultAssetLibrary.h"
#include "game/core/MedievalSharpBold.h"
#include "framework/text/Font.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Resources.h"

using framework::AssetType;
using game::DefaultAssetLibrary;
using runtime::Value;

namespace {

// A manifest record in the save text format's array.
Value record(const char* id, const char* path, const char* type) {
    auto r = runtime::make<runtime::DynamicObject>();
    r->setField("id", Value(id));
    r->setField("path", Value(path));
    r->setField("type", Value(type));
    return Value(r);
}

// Packs text the way a file read hands it over. DefaultAssetLibrary reads its manifest as bytes,
// so each manifest a test makes up passes through here.
runtime::Ref<framework::ByteArray> bytesOf(const std::string& text) {
    auto b = runtime::make<framework::ByteArray>();
    b->writeUTFBytes(text);
    // Writing leaves the position after the last byte, so without this step a reader starting at
    // the position would find nothing left.
    b->position = 0;
    return b;
}

}  // namespace

// Lets a test decide what manifest the library finds. The constructor reads the manifest, so the
// answer has to be set before a library is made, or loadManifest called again afterwards.
class DefaultAssetLibraryTest : public GameFixture {
protected:
    // The answer of the back end when the library reads the file "manifest".
    void manifestFile(const std::string& text) {
        // The text is captured by copy because the handler runs later, after this method has
        // returned. Any path other than "manifest" is answered with a null value, as for a file
        // that can't be read.
        media::FakeMediaModule::get().on("media_native_byte_array_read_file", [text](const std::vector<Value>& a) {
            return a[0].toText() == "manifest" ? Value(bytesOf(text)) : Value();
        });
    }
    // Serializes the records as one array, keeping their order. The order matters to the test with
    // a faulty record, which checks what was read before it.
    void manifestRecords(std::initializer_list<Value> records) {
        auto array = runtime::make<runtime::Array>();
        for (auto& r : records) array->push(r);
        manifestFile(framework::Serializer::run(Value(array)));
    }
};

TEST_F(DefaultAssetLibraryTest, TheTableHoldsEveryAssetOnceWithItsKind) {
    std::map<AssetType, int> perKind;
    std::set<std::string> ids;
    // Counting kinds per entry but ids in a set exposes a duplicate: the kind counts below add up
    // to 346 + 76 + 8 + 17 + 1 = 448, so a repeated id would leave the set smaller than that sum.
    for (auto& e : DefaultAssetLibrary::embedded()) {
        ++perKind[e.type];
        ids.insert(e.id);
    }
    EXPECT_EQ(ids.size(), 448u);
    EXPECT_EQ(perKind[AssetType::IMAGE], 346);
    EXPECT_EQ(perKind[AssetType::SOUND], 76);
    EXPECT_EQ(perKind[AssetType::MUSIC], 8);
    EXPECT_EQ(perKind[AssetType::TEXT], 17);
    EXPECT_EQ(perKind[AssetType::FONT], 1);

    // list answers by the kind rules: the sound kinds for each other, bytes for everything.
    auto lib = runtime::make<DefaultAssetLibrary>();
    EXPECT_EQ(lib->list(AssetType::IMAGE)->length(), 346);
    // 76 sounds and 8 pieces of music make 84, whichever of the two kinds is asked for.
    EXPECT_EQ(lib->list(AssetType::SOUND)->length(), 84);
    EXPECT_EQ(lib->list(AssetType::MUSIC)->length(), 84);
    EXPECT_EQ(lib->list(AssetType::TEXT)->length(), 17);
    EXPECT_EQ(lib->list(AssetType::FONT)->length(), 1);
    EXPECT_EQ(lib->list(std::nullopt)->length(), 448);
    EXPECT_EQ(lib->list(AssetType::BINARY)->length(), 448);
    // In the table's order: sorted without regard to case.
    auto all = lib->list(std::nullopt);
    // The comparison is strict, so it also fails for two neighbouring ids that differ only in
    // case.
    for (int i = 1; i < all->length(); ++i) {
        std::string a = all->at(i - 1).toText(), b = all->at(i).toText();
        std::transform(a.begin(), a.end(), a.begin(), ::tolower);
        std::transform(b.begin(), b.end(), b.begin(), ::tolower);
        EXPECT_LT(a, b);
    }
}

TEST_F(DefaultAssetLibraryTest, ExistsFollowsTheKindRules) {
    auto lib = runtime::make<DefaultAssetLibrary>();
    // An empty kind asks whether the id exists as anything at all.
    struct Case {
        const char* id;
        std::optional<AssetType> kind;
        bool exists;
    };
    // The rules work on top of the id lookup: the button picture exists as IMAGE, BINARY or with
    // no kind, but not as TEXT or SOUND, while an id not in the table is false even as BINARY.
    const Case cases[] = {
        {"assets/audio/oggs/musicLong/musicShopLoop.ogg", AssetType::SOUND, true},
        {"assets/audio/oggs/musicLong/musicShopLoop.ogg", AssetType::MUSIC, true},
        {"assets/audio/oggs/stab.ogg", AssetType::MUSIC, true},
        {"assets/audio/oggs/musicLong/musicShopIntro.ogg", AssetType::SOUND, true},
        {"assets/xml/monsters.xml", AssetType::IMAGE, false},
        {"assets/xml/monsters.xml", AssetType::TEXT, true},
        {"assets/tiled/town.tmx", AssetType::TEXT, true},
        {"assets/ui/buttonBlack.png", AssetType::IMAGE, true},
        {"assets/ui/buttonBlack.png", AssetType::TEXT, false},
        {"assets/ui/buttonBlack.png", AssetType::SOUND, false},
        {"assets/ui/buttonBlack.png", AssetType::BINARY, true},
        {"assets/ui/buttonBlack.png", std::nullopt, true},
        {"assets/fonts/MedievalSharp-Bold.ttf", AssetType::FONT, true},
        {"assets/fonts/MedievalSharp-Bold.ttf", AssetType::IMAGE, false},
        {"assets/ui/buttonblack.png", std::nullopt, false},  // ids keep their case
        {"assets/nothing.png", AssetType::IMAGE, false},
        {"assets/nothing.png", AssetType::BINARY, false},
        {"assets/nothing.png", std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lib->exists(c.id, c.kind), c.exists)
            << c.id << " as " << (c.kind ? runtime::enumText(*c.kind) : std::string("null"));
    // Embedded assets have no file to load from, so their path is null. A path marks an entry that
    // came from the manifest file.
    for (auto& e : DefaultAssetLibrary::embedded()) EXPECT_TRUE(lib->getPath(e.id).isNull()) << e.id;
}

TEST_F(DefaultAssetLibraryTest, AnEmbeddedAssetIsMadeFromItsBytesAndAMissingOneGivesNullWithATrace) {
    embed("assets/x2/misc/shadows.png", "picture bytes", 32, 64);
    auto shadows = framework::Assets::getBitmapData("assets/x2/misc/shadows.png");
    ASSERT_TRUE(shadows);
    EXPECT_EQ(shadows->get_width(), 32);
    EXPECT_EQ(shadows->get_height(), 64);
    // Asking again gives the very same object, not a second picture made from the bytes.
    EXPECT_EQ(framework::Assets::getBitmapData("assets/x2/misc/shadows.png").get(), shadows.get());

    // In the table, but its bytes are not in this program.
    traces.clear();
    // Both calls are expected to return null and leave one warning each, so a missing asset
    // doesn't stop the caller.
    EXPECT_FALSE(framework::Assets::getBitmapData("assets/ui/buttonBlack.png"));
    EXPECT_FALSE(framework::Assets::getSound("assets/audio/oggs/stab.ogg", false));
    EXPECT_EQ(tracesContaining("Warning: No embedded data for asset \"assets/ui/buttonBlack.png\""), 1);
    EXPECT_EQ(tracesContaining("Warning: No embedded data for asset \"assets/audio/oggs/stab.ogg\""), 1);

    // Text assets are read whole, byte for byte.
    const auto bytes = runtime::Resources::data("assets/xml/skillTree.xml");
    // Guards the comparison below, which would prove nothing if both sides were empty.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(framework::Assets::getText("assets/xml/skillTree.xml").str(),
              std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TEST_F(DefaultAssetLibraryTest, TheEmbeddedFontIsRegisteredOnceAndEachGetFontMakesAnInstance) {
    embed("assets/fonts/MedievalSharp-Bold.ttf", "font bytes");
    auto& fake = media::FakeMediaModule::get();
    // The font list is static and may already hold entries, so the test compares against the
    // counts taken before the library is made.
    const std::size_t listed = framework::Font::registeredFonts_.size();
    const int handedOver = fake.count("media_native_font_register_font");
    // Making the library is what registers the font; the getFont calls below must leave both
    // counts at one more than before.
    auto lib = runtime::make<DefaultAssetLibrary>();
    EXPECT_EQ(framework::Font::registeredFonts_.size(), listed + 1);
    auto first = lib->getFont("assets/fonts/MedievalSharp-Bold.ttf");
    auto second = lib->getFont("assets/fonts/MedievalSharp-Bold.ttf");
    ASSERT_NE(dynamic_cast<game::MedievalSharpBold*>(first.get()), nullptr);
    ASSERT_NE(dynamic_cast<game::MedievalSharpBold*>(second.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(framework::Font::registeredFonts_.size(), listed + 1);
    EXPECT_EQ(fake.count("media_native_font_register_font"), handedOver + 1);
}

TEST_F(DefaultAssetLibraryTest, WithoutAManifestFileConstructionTracesAndGoesOn) {
    // No manifest answer is set here, so the read gives null. The single warning is traced and the
    // 448 embedded entries stay usable.
    auto lib = runtime::make<DefaultAssetLibrary>();
    EXPECT_EQ(traces, std::vector<std::string>{"Warning: Could not load asset manifest (bytes was null)"});
    EXPECT_EQ(lib->list(std::nullopt)->length(), 448);
    EXPECT_EQ(lib->timer.get(), nullptr);

    // An empty file adds nothing and traces nothing.
    traces.clear();
    manifestFile("");
    lib->loadManifest();
    EXPECT_TRUE(traces.empty());
    EXPECT_EQ(lib->list(std::nullopt)->length(), 448);
}

TEST_F(DefaultAssetLibraryTest, ManifestRecordsAddNewIdsButNeverReplaceEmbeddedOnes) {
    // The first record reuses an embedded id with another path and kind. Both are ignored: the id
    // stays an IMAGE with a null path.
    manifestRecords({record("assets/ui/buttonBlack.png", "mods/other.ogg", "SOUND"),
                     record("mods/hero.png", "mods/hero.png", "IMAGE"),
                     record("mods/theme.ogg", "mods/theme.ogg", "MUSIC")});
    auto lib = runtime::make<DefaultAssetLibrary>();
    EXPECT_TRUE(traces.empty());
    EXPECT_TRUE(lib->exists("assets/ui/buttonBlack.png", AssetType::IMAGE));
    EXPECT_FALSE(lib->exists("assets/ui/buttonBlack.png", AssetType::SOUND));
    EXPECT_TRUE(lib->getPath("assets/ui/buttonBlack.png").isNull());
    EXPECT_TRUE(lib->exists("mods/hero.png", AssetType::IMAGE));
    EXPECT_EQ(lib->getPath("mods/hero.png").str(), "mods/hero.png");
    EXPECT_TRUE(lib->exists("mods/theme.ogg", AssetType::SOUND));
    // 448 embedded entries plus the two new ids; the clashing record adds nothing.
    EXPECT_EQ(lib->list(std::nullopt)->length(), 450);
    // The embedded pictures take places 0 to 345, so the first added one stands at 346: manifest
    // entries follow the table rather than being sorted into it.
    EXPECT_EQ(lib->list(AssetType::IMAGE)->at(346).toText(), "mods/hero.png");

    // A file entry loads from its path: through the back end's file loader, as music for MUSIC.
    auto& fake = media::FakeMediaModule::get();
    fake.on("media_native_bitmap_data_load", [](const std::vector<Value>&) { return surface(4, 2, 3, 0, 0); });
    auto hero = framework::Assets::getBitmapData("mods/hero.png");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->get_width(), 4);
    ASSERT_EQ(fake.count("media_native_bitmap_data_load"), 1);
    EXPECT_EQ(fake.callsTo("media_native_bitmap_data_load")[0].args[0].toText(), "mods/hero.png");
    lib->getSound("mods/theme.ogg");
    auto loads = fake.callsTo("media_native_sound_from_file");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].args[0].toText(), "mods/theme.ogg");
    // The second argument tells the back end to open the file as music; it is true because the
    // record's kind is MUSIC.
    EXPECT_TRUE(loads[0].args[1].toBool());
}

TEST_F(DefaultAssetLibraryTest, AFaultyManifestIsTracedAndKeepsTheEntriesReadBeforeTheFault) {
    // "PICTURE" names no asset kind, so reading stops at the second record: a.png is already in,
    // b.png is refused and c.png is never reached, though it is well formed.
    manifestRecords({record("mods/a.png", "mods/a.png", "IMAGE"), record("mods/b.png", "mods/b.png", "PICTURE"),
                     record("mods/c.png", "mods/c.png", "IMAGE")});
    auto lib = runtime::make<DefaultAssetLibrary>();
    ASSERT_EQ(traces.size(), 1u);
    // Finding the text at position 0 means the trace starts with it. The part in brackets carries
    // the error itself, which has to name the bad kind.
    EXPECT_EQ(traces[0].rfind("Warning: Could not load asset manifest (", 0), 0u) << traces[0];
    EXPECT_NE(traces[0].find("PICTURE"), std::string::npos) << traces[0];
    EXPECT_EQ(traces[0].back(), ')');
    EXPECT_TRUE(lib->exists("mods/a.png", AssetType::IMAGE));
    EXPECT_FALSE(lib->exists("mods/b.png", std::nullopt));
    EXPECT_FALSE(lib->exists("mods/c.png", std::nullopt));

    traces.clear();
    // This time the text can't be read at all. The same library is loaded again, so a.png from the
    // first load must survive the failure.
    manifestFile("this is not serialised text");
    lib->loadManifest();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].rfind("Warning: Could not load asset manifest (", 0), 0u) << traces[0];
    EXPECT_TRUE(lib->exists("mods/a.png", AssetType::IMAGE));
}

TEST_F(DefaultAssetLibraryTest, TheRegistryMakesItsDefaultLibraryFromThisClass) {
    framework::Assets::initialize();
    auto lib = framework::Assets::getLibrary("default");
    ASSERT_TRUE(lib);
    // The registry hands back a general library, so the cast is what shows that this class was
    // made for the name "default".
    EXPECT_NE(dynamic_cast<DefaultAssetLibrary*>(lib.get()), nullptr);
    EXPECT_TRUE(framework::Assets::exists("assets/xml/weapons.xml", AssetType::TEXT));
    EXPECT_FALSE(framework::Assets::exists("assets/xml/weapons.xml", AssetType::IMAGE));
}
