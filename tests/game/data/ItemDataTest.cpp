// The item tables and their reader: counts and lookups over the shipped tables, articles, special
// powers and crafting properties, the attribute rules on a small table, and the start-up failure
// for a table that cannot be read.
#include <set>

#include "DataFixture.h"
#include "game/data/Enchantment.h"
#include "game/data/ItemData.h"
#include "game/kit/CraftingProperty.h"
#include "platform/runtime/Thrown.h"

using game::ItemData;
using runtime::Ref;

// Tests the item tables in two ways. One group of cases reads ItemData's static lists, which no
// test body here loads, so they must be filled before a body runs, and compares them with values
// written out by hand. The other group passes XML text to readItemsOfType with a type base, a slot
// and a local list, then inspects the rows that come out or the Thrown error. ALL_ITEMS is static
// and outlives a single case, so the refusal cases take its length first and require it unchanged
// afterwards.
class ItemDataTest : public DataFixture {};

// Named: the test programs are built a few files to a unit.
namespace item_data_cells {

// A gem cell as "x,y,width,height".
std::string cellOf(const runtime::Ref<framework::Rectangle>& r) {
    // A null rectangle becomes the text "none", so a missing gem shows up as a failed comparison
    // instead of a null dereference. The casts to int below keep decimals out of the text, which
    // lets it be compared with literals such as "24,0,8,8".
    if (!r) return "none";
    return std::to_string(static_cast<int>(r->x)) + "," + std::to_string(static_cast<int>(r->y)) + "," +
           std::to_string(static_cast<int>(r->width)) + "," + std::to_string(static_cast<int>(r->height));
}

}  // namespace item_data_cells

// Walks the tables in their numbering order with one running index into ALL_ITEMS, which proves
// that the combined list is the tables laid end to end. The row counts add up to the 296 checked
// at the end.
TEST_F(ItemDataTest, TheElevenTablesLoadInOrderWithUniqueIds) {
    const std::pair<ItemData::List*, std::size_t> tables[] = {
        {&ItemData::CONSUMABLES, 10}, {&ItemData::WEAPONS, 40}, {&ItemData::SHIELDS, 23}, {&ItemData::HELMETS, 27},
        {&ItemData::BODIES, 25},      {&ItemData::LEGS, 25},    {&ItemData::BOOTS, 28},   {&ItemData::HANDS, 26},
        {&ItemData::ACCESSORIES, 30}, {&ItemData::CRAFTINGS, 52}, {&ItemData::MAGICS, 10}};
    // Equipment slot per table, by the same index as the tables above: weapons take 0 up to
    // accessories at 7, while consumables, craftings and magics carry -1 because they have no
    // slot.
    const int slots[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, -1, -1};
    std::size_t at = 0;
    std::set<int> ids;
    for (int t = 0; t < 11; ++t) {
        auto& [list, rows] = tables[t];
        ASSERT_EQ(list->size(), rows) << "table " << t;
        for (const Ref<ItemData>& d : *list) {
            EXPECT_EQ(d->type, t * 1000);
            EXPECT_EQ(d->slot, slots[t]);
            // Integer division recovers the table from the id: 10045 / 1000 is 10, the last table.
            // It holds only while each table's own numbers stay within 0 to 999.
            EXPECT_EQ(d->id / 1000, t) << d->name.str();
            // insert reports false in second when the id is already in the set, and the set spans
            // all tables, so a clash between two tables is caught as well as one within a table.
            EXPECT_TRUE(ids.insert(d->id).second) << "repeated id " << d->id;
            // Fatal on purpose: the next line indexes ALL_ITEMS, and a combined list that is too
            // short would otherwise be read past its end.
            ASSERT_LT(at, ItemData::ALL_ITEMS.size());
            EXPECT_EQ(ItemData::ALL_ITEMS[at++], d);
        }
    }
    EXPECT_EQ(ItemData::ALL_ITEMS.size(), 296u);
    // A std::set is sorted, so its last element is the largest id in use.
    EXPECT_EQ(*ids.rbegin(), 10045);
    ASSERT_TRUE(game::Item::ZERO);
    EXPECT_TRUE(game::Item::ZERO->enchantments.empty());
    EXPECT_EQ(game::Item::ZERO->effectiveData->attack, 0);
    EXPECT_EQ(game::Item::ZERO->effectiveData->value, 0);

    int wings = 0;
    std::set<int> noShop;
    for (const Ref<ItemData>& d : ItemData::ALL_ITEMS) {
        // The flag adds 0 or 1, so the sum is the number of items that have it.
        wings += d->wings;
        if (d->noShop) noShop.insert(d->id);
    }
    EXPECT_EQ(wings, 1);
    EXPECT_EQ(noShop, (std::set<int>{17, 500, 9220}));
}

TEST_F(ItemDataTest, LookupsByIdAndSpellKey) {
    const std::pair<int, const char*> found[] = {
        {0, "Escape Wings"}, {500, "Question Mark"}, {1165, "Ragnarok"}, {10045, "Transmute"}, {9220, "Agony Stone"}};
    for (auto& [id, name] : found) {
        Ref<ItemData> d = ItemData::findDataWithID(id);
        ASSERT_TRUE(d) << id;
        EXPECT_EQ(d->name.str(), name);
    }
    // Misses of different kinds: 1 and 1001 are unused numbers inside a table's range, 10046 is
    // one past the largest id, 11000 lies beyond the last table and -5 below the first. Each must
    // give a null Ref, not a neighbouring row.
    for (int id : {1, 11000, -5, 1001, 10046}) EXPECT_FALSE(ItemData::findDataWithID(id)) << id;

    const char* keys[] = {"heal", "fire", "ice", "earth", "wind", "dark", "light", "revealer", "telekinesis",
                          "transmute"};
    for (const char* key : keys) {
        Ref<ItemData> d = ItemData::findMagicDataByName(key);
        ASSERT_TRUE(d) << key;
        EXPECT_EQ(d->idName.str(), key);
    }
    // The lookup goes by idName, not by the displayed name: the key "fire" finds the spell shown
    // as "Flamestrike".
    EXPECT_EQ(ItemData::findMagicDataByName("fire")->name.str(), "Flamestrike");
    // Keys match by exact case, so "Heal" does not find "heal".
    EXPECT_FALSE(ItemData::findMagicDataByName("Heal"));
    // A default-constructed String must not match a spell either.
    EXPECT_FALSE(ItemData::findMagicDataByName(runtime::String()));
}

// The type is judged before the name. Legs, boots and hands take "some " whatever they are called,
// and only for other types does the name choose between "The ", "an " and "a ".
TEST_F(ItemDataTest, ArticlesFollowTypeThenNameRules) {
    for (auto* list : {&ItemData::LEGS, &ItemData::BOOTS, &ItemData::HANDS})
        for (const Ref<ItemData>& d : *list) EXPECT_EQ(d->an.str(), "some ") << d->name.str();
    EXPECT_EQ(ItemData::findDataWithID(0)->an.str(), "The ");
    EXPECT_EQ(ItemData::findDataWithID(7000)->an.str(), "some ");  // Old Gloves
    // The same name under two types shows the precedence: "Escape Wings" is "some " as type 6000
    // but "The " as type 8000. "iron sword" gets "a " because only a capital vowel leads to "an ",
    // and an empty name falls back to "a ".
    struct Case {
        int type;
        const char* name;
        const char* an;
    } made[] = {{3000, "Iron Helmet", "an "}, {2000, "Oak Shield", "an "}, {0, "Ultimate HP Potion", "an "},
                {10000, "Heal", "a "},       {0, "Crafted Potion", "a "}, {0, "", "a "},
                {1000, "iron sword", "a "},   {6000, "Escape Wings", "some "}, {8000, "Escape Wings", "The "}};
    for (const Case& c : made)
        EXPECT_EQ(runtime::make<ItemData>(c.type, -1, c.name)->an.str(), c.an) << c.name;
}

TEST_F(ItemDataTest, SpecialPowersAndCraftingProperties) {
    for (const Ref<ItemData>& d : ItemData::ALL_ITEMS) {
        // Ordinary items must have power 0 and no tile choice, so the loop also catches a power
        // given to an item that should have none. Of the four special items, only 200 and 10040
        // ask for a tile.
        int expected = 0;
        bool chooseTile = false;
        if (d->id == 200) expected = 1, chooseTile = true;
        if (d->id == 10040) expected = 2, chooseTile = true;
        if (d->id == 10035) expected = 3;
        if (d->id == 10045) expected = 4;
        EXPECT_EQ(d->specialType, expected) << d->name.str();
        EXPECT_EQ(d->chooseTileItem, chooseTile) << d->name.str();
    }
    Ref<ItemData> talc = ItemData::findDataWithID(9020);
    ASSERT_TRUE(talc);
    // One property must add one entry to each of the parallel lists, since they are read with a
    // shared index.
    EXPECT_EQ(talc->craftProps.size(), 1u);
    EXPECT_EQ(talc->craftPropPowers.size(), 1u);
    EXPECT_EQ(talc->craftPropLabels.size(), 1u);
    EXPECT_EQ(talc->craftPropGemRects.size(), 1u);
    EXPECT_EQ(talc->craftPropPicIDs, std::vector<int>{53});

    Ref<ItemData> geode = ItemData::findDataWithID(9010);
    ASSERT_TRUE(geode);
    // Fatal, because the entries are indexed right below. Order matters too: place 0 in each list
    // belongs to "def" and place 1 to "mag", so power 4 goes with Defense and power 1 with Magic.
    ASSERT_EQ(geode->craftProps.size(), 2u);
    EXPECT_EQ(geode->craftProps[0].str(), "def");
    EXPECT_EQ(geode->craftProps[1].str(), "mag");
    EXPECT_EQ(geode->craftPropPowers, (std::vector<int>{4, 1}));
    EXPECT_EQ(geode->craftPropLabels[0].str(), "Defense");
    EXPECT_EQ(geode->craftPropLabels[1].str(), "Magic");
    EXPECT_EQ(geode->craftPropPicIDs, (std::vector<int>{43, 44}));
    ASSERT_EQ(geode->craftPropGemRects.size(), 2u);
    EXPECT_EQ(item_data_cells::cellOf(geode->craftPropGemRects[0]), "24,0,8,8") << "defense's gem";
    EXPECT_EQ(item_data_cells::cellOf(geode->craftPropGemRects[1]), "32,0,8,8") << "magic's gem";
}

namespace item_data_cells {

// A property's label and gem cell in "assets/ui/enchantmentGems.png", one row per enchantment
// type: the constants of CraftingProperty that name them, the type key of the item tables, the text
// and the cell's corner.
struct PropertyRow {
    // Held as pointers so that the constants are read when the test runs. Copies would be taken
    // while this table is initialised, which may come before constants defined in another unit
    // have their values.
    const runtime::String* label;
    const game::CraftingProperty::Rect* gem;
    const char* key;
    const char* text;
    int x, y;
};

using P = game::CraftingProperty;
// The corners are multiples of 8 on a sheet five cells wide. The 27 rows fill it without gaps,
// five full lines plus two cells on the sixth, though they are listed here by kind and not by
// place on the sheet.
const PropertyRow PROPERTY_ROWS[] = {
    {&P::LABEL_ATTACK, &P::GEMRECT_ATTACK, "att", "Attack", 16, 0},
    {&P::LABEL_DEFENSE, &P::GEMRECT_DEFENSE, "def", "Defense", 24, 0},
    {&P::LABEL_MAGIC, &P::GEMRECT_MAGIC, "mag", "Magic", 32, 0},
    {&P::LABEL_FIRE_ATTACK, &P::GEMRECT_FIRE_ATTACK, "attFire", "Fire Attack", 0, 32},
    {&P::LABEL_ICE_ATTACK, &P::GEMRECT_ICE_ATTACK, "attIce", "Ice Attack", 8, 32},
    {&P::LABEL_EARTH_ATTACK, &P::GEMRECT_EARTH_ATTACK, "attEarth", "Earth Attack", 16, 32},
    {&P::LABEL_WIND_ATTACK, &P::GEMRECT_WIND_ATTACK, "attWind", "Wind Attack", 24, 32},
    {&P::LABEL_DARK_ATTACK, &P::GEMRECT_DARK_ATTACK, "attDark", "Dark Attack", 32, 32},
    {&P::LABEL_LIGHT_ATTACK, &P::GEMRECT_LIGHT_ATTACK, "attLight", "Light Attack", 0, 40},
    {&P::LABEL_FIRE_DEFENSE, &P::GEMRECT_FIRE_DEFENSE, "defFire", "Fire Defense", 32, 16},
    {&P::LABEL_ICE_DEFENSE, &P::GEMRECT_ICE_DEFENSE, "defIce", "Ice Defense", 0, 24},
    {&P::LABEL_EARTH_DEFENSE, &P::GEMRECT_EARTH_DEFENSE, "defEarth", "Earth Defense", 8, 24},
    {&P::LABEL_WIND_DEFENSE, &P::GEMRECT_WIND_DEFENSE, "defWind", "Wind Defense", 16, 24},
    {&P::LABEL_DARK_DEFENSE, &P::GEMRECT_DARK_DEFENSE, "defDark", "Dark Defense", 24, 24},
    {&P::LABEL_LIGHT_DEFENSE, &P::GEMRECT_LIGHT_DEFENSE, "defLight", "Light Defense", 32, 24},
    {&P::LABEL_HP, &P::GEMRECT_HP, "hp", "HP Restore", 0, 0},
    {&P::LABEL_MP, &P::GEMRECT_MP, "mp", "MP Restore", 8, 0},
    {&P::LABEL_HP_REGEN, &P::GEMRECT_HP_REGEN, "hpregen", "HP Regen", 8, 8},
    {&P::LABEL_MP_REGEN, &P::GEMRECT_MP_REGEN, "mpregen", "MP Regen", 16, 8},
    {&P::LABEL_CRIT_CHANCE, &P::GEMRECT_CRIT_CHANCE, "crit", "Critical Hit Chance", 16, 16},
    {&P::LABEL_DROP_CHANCE, &P::GEMRECT_DROP_CHANCE, "drop", "Item Drop Chance", 32, 8},
    {&P::LABEL_GOLD, &P::GEMRECT_GOLD, "gold", "Gold Bonus", 0, 8},
    {&P::LABEL_EXP, &P::GEMRECT_EXP, "exp", "Exp Bonus", 24, 8},
    {&P::LABEL_DODGE, &P::GEMRECT_DODGE, "dodge", "Dodge Chance", 24, 16},
    {&P::LABEL_BLEED, &P::GEMRECT_BLEED, "bleed", "Bleed", 8, 16},
    {&P::LABEL_LIFE_DRAIN, &P::GEMRECT_LIFE_DRAIN, "lifedrain", "Decimate", 0, 16},
    {&P::LABEL_KILL, &P::GEMRECT_KILL, "kill", "Insta-kill", 8, 40},
};

// Must produce the same format as cellOf, as the two strings are compared directly; the size is
// fixed at 8 by 8.
std::string cellText(int x, int y) { return std::to_string(x) + "," + std::to_string(y) + ",8,8"; }

}  // namespace item_data_cells

// Every property's label and gem cell as the game shows them, by each road it takes there: the
// named constants, the enchantment of that type, and each ingredient of the crafting table that
// has the property.
TEST_F(ItemDataTest, EveryPropertyHasItsLabelAndGemCell) {
    using item_data_cells::cellOf;
    using item_data_cells::cellText;
    using item_data_cells::PROPERTY_ROWS;
    using item_data_cells::PropertyRow;
    // Collects the distinct keys, so that a row entered twice leaves fewer than 27 and fails the
    // count after the loop.
    std::set<std::string> keys;
    for (const PropertyRow& row : PROPERTY_ROWS) {
        SCOPED_TRACE(row.key);
        keys.insert(row.key);
        EXPECT_EQ(row.label->str(), row.text);
        EXPECT_EQ(cellOf(*row.gem), cellText(row.x, row.y));
        auto enchantment = runtime::make<game::Enchantment>(row.key, 1);
        EXPECT_EQ(enchantment->label.str(), row.text);
        EXPECT_EQ(cellOf(enchantment->gemRect), cellText(row.x, row.y));
    }
    EXPECT_EQ(keys.size(), 27u);

    int properties = 0;
    std::set<std::string> seen;
    for (const Ref<ItemData>& d : ItemData::CRAFTINGS)
        for (std::size_t i = 0; i < d->craftProps.size(); ++i) {
            const std::string key = d->craftProps[i].str();
            const PropertyRow* row = nullptr;
            // Bound by reference, so the address kept in row points into PROPERTY_ROWS and stays
            // valid after the loop. With a copy it would dangle. Keys are unique, so at most one
            // row matches.
            for (const PropertyRow& r : PROPERTY_ROWS)
                if (key == r.key) row = &r;
            ASSERT_TRUE(row) << d->name.str() << " has a property of no type: " << key;
            // The label and gem lists can be shorter than craftProps, because a type that is not
            // known adds a property without a label. The bounds are therefore checked before
            // either list is indexed.
            ASSERT_LT(i, d->craftPropLabels.size()) << d->name.str();
            ASSERT_LT(i, d->craftPropGemRects.size()) << d->name.str();
            EXPECT_EQ(d->craftPropLabels[i].str(), row->text) << d->name.str() << " " << key;
            EXPECT_EQ(cellOf(d->craftPropGemRects[i]), cellText(row->x, row->y)) << d->name.str() << " " << key;
            ++properties;
            seen.insert(key);
        }
    // The crafting table has 52 rows, so a total above 52 is possible only if some row has more
    // than one property. The bound also keeps the loops from passing without having compared
    // anything.
    EXPECT_GT(properties, 52) << "most ingredients have two";
    EXPECT_GT(seen.size(), 20u) << "the table's ingredients cover most types";
}

// Feeds deliberately untidy XML: a commented-out item, a stray comment end in the text and an
// element called row instead of item. Three rows must come out, so the element's name does not
// matter and the commented item is not counted.
TEST_F(ItemDataTest, AttributesAreReadByTheTableRules) {
    ItemData::List list;
    ItemData::readItemsOfType(9000, -1, list, "fixture.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <!-- a row left out <item id="3" name="Gone"/> -->
  <item id=" +12abc" picID="0x1F" name="First" value="-7" att="x5" art="True" spell="true" min="0X10"
        special="Pickaxe" e1="unknown" e1power="3" loot="2"/>
  -->
  <row name="Second" inBattle="true" noShop="TRUE" wings="" special="telekinesis" e2="hp" e2power="2" desc="d"/>
  <item name="Third" e1="att" e1power="5" e2="kill" e2power="9" special="revealer"/>
</data>)");
    ASSERT_EQ(list.size(), 3u);
    const ItemData& first = *list[0];
    // " +12abc" reads as 12, since the leading space and plus are accepted and reading stops at
    // the first letter; the type base 9000 then makes it 9012.
    EXPECT_EQ(first.id, 9012);
    EXPECT_EQ(first.picID, 31);
    EXPECT_EQ(first.value, -7);
    EXPECT_EQ(first.attack, 0);
    // Flags are true only for the exact text "true": "True" here, and "TRUE" and the empty text in
    // the second row, all read as false.
    EXPECT_FALSE(first.artifact);
    EXPECT_TRUE(first.spell);
    EXPECT_EQ(first.minFloor, 16);
    // Power names are matched by case as well, so "Pickaxe" gives no power.
    EXPECT_EQ(first.specialType, ItemData::SPECIAL_NONE);
    EXPECT_EQ(first.description.str(), "");
    // An unknown type is still kept with its power, but gets no label.
    ASSERT_EQ(first.craftProps.size(), 1u);
    EXPECT_EQ(first.craftPropPowers, std::vector<int>{3});
    EXPECT_TRUE(first.craftPropLabels.empty());

    const ItemData& second = *list[1];
    // Without an id attribute the number is 0, which leaves the bare type base.
    EXPECT_EQ(second.id, 9000);
    EXPECT_TRUE(second.usableInBattle);
    EXPECT_FALSE(second.noShop);
    EXPECT_FALSE(second.wings);
    EXPECT_TRUE(second.chooseTileItem);
    EXPECT_EQ(second.description.str(), "d");
    // An absent e1 still takes the first place; e2 fills the second.
    ASSERT_EQ(second.craftProps.size(), 2u);
    EXPECT_TRUE(second.craftProps[0].isNull());
    EXPECT_EQ(second.craftProps[1].str(), "hp");
    EXPECT_EQ(second.craftPropPowers, (std::vector<int>{0, 2}));
    ASSERT_EQ(second.craftPropPicIDs.size(), 2u);
    EXPECT_EQ(second.craftPropPicIDs[1], 40);
    // The label sits at place 1, so the absent e1 holds a place in the label list too, unlike the
    // unknown type in the first row.
    EXPECT_EQ(second.craftPropLabels[1].str(), "HP Restore");

    EXPECT_EQ(list[2]->craftPropPicIDs, (std::vector<int>{42, 60}));
    EXPECT_EQ(list[2]->specialType, ItemData::SPECIAL_REVEALER);
    EXPECT_FALSE(list[2]->chooseTileItem);

    // Only the crafting table reads properties.
    ItemData::List weapons;
    // The same e1 and e1power attributes in a weapon row are ignored, while the id is still
    // counted from the base: 1000 + 5.
    ItemData::readItemsOfType(1000, 0, weapons, "w.xml", R"(<data><item id="5" e1="att" e1power="2"/></data>)");
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_TRUE(weapons[0]->craftProps.empty());
    EXPECT_EQ(weapons[0]->id, 1005);
}

TEST_F(ItemDataTest, IntegerTexts) {
    // Reading skips leading spaces, takes a sign and a 0x prefix in either case, and stops at the
    // first character that does not fit, so "12.9" gives 12. Text without digits gives 0, and a
    // number out of range is held at the nearest int limit. The lowest int is written as a
    // subtraction because 2147483648 itself does not fit an int.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},    {"  -8", -8},  {"+3", 3},     {"0x1f", 31}, {"0XFF", 255},  {"12.9", 12},
        {"7 days", 7}, {"abc", 0},    {"", 0},       {"-", 0},     {"0x", 0},      {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1}};
    for (auto& [text, value] : cases) EXPECT_EQ(ItemData::parseInteger(text), value) << '"' << text << '"';
    EXPECT_EQ(ItemData::parseInteger(nullptr), 0);
}

TEST_F(ItemDataTest, ATableThatCannotBeReadStopsWithItsNameAndPosition) {
    ItemData::List list;
    std::size_t all = ItemData::ALL_ITEMS.size();
    try {
        // The mismatched closing tag is on the fourth line, after a well-formed row on the third.
        // That good row must not be kept: a table is taken whole or not at all, as the two checks
        // after the catch require.
        ItemData::readItemsOfType(0, -1, list, "assets/xml/broken.xml",
                                  "<?xml version=\"1.0\"?>\n<data>\n  <item id=\"5\" name=\"A\"/>\n  <item id=\"6\"></itemx>\n</data>\n");
        // Reached only if the call returned normally; FAIL then ends the test at once.
        FAIL() << "no error";
    } catch (const runtime::Thrown& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("assets/xml/broken.xml"), std::string::npos) << message;
        EXPECT_NE(message.find("line 4"), std::string::npos) << message;
    }
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ItemData::ALL_ITEMS.size(), all);

    // Empty text counts as unreadable, not as a table with no rows.
    EXPECT_THROW(ItemData::readItemsOfType(0, -1, list, "empty.xml", ""), runtime::Thrown);
    try {
        // createItemsOfType is given only a path, so here the failure is the absent file, and the
        // message must still say which one.
        ItemData::createItemsOfType(0, -1, list, "assets/xml/none.xml");
        FAIL() << "no error";
    } catch (const runtime::Thrown& e) {
        EXPECT_NE(std::string(e.what()).find("assets/xml/none.xml"), std::string::npos) << e.what();
    }
}

// A table's id is counted on from its type's base (weapons from 1000): a row whose id would pass
// the Int's largest value there is refused, naming the table, the row's place and the id, and
// no row of that table joins the lists. The largest id that fits still reads.
TEST_F(ItemDataTest, AnIdBeyondWhatItsTableCanNumberIsRefused) {
    struct Row {
        int type;
        const char* id;
        bool refused;
        int read;  // the id read when not refused
    };
    // The limit is 2147483647 minus the base. For 1000 that is 2147482647, which reads as exactly
    // the largest int, while 2147482648 is one too many; for 10000 the first refused number is
    // 2147473648. Base 0 adds nothing, so the largest int itself fits. A negative id moves up
    // towards zero and cannot overflow: -2147483648 + 1000 is -2147482648.
    const Row rows[] = {{1000, "2147483647", true, 0},
                        {1000, "99999999999", true, 0},
                        {1000, "2147482648", true, 0},
                        {1000, "2147482647", false, 2147483647},
                        {10000, "2147473648", true, 0},
                        {0, "2147483647", false, 2147483647},
                        {1000, "-2147483648", false, -2147482648}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " " + row.id);
        ItemData::List list;
        const std::size_t all = ItemData::ALL_ITEMS.size();
        const std::string table = std::string("<data>\n  <item id=\"1\" name=\"A\"/>\n  <item id=\"") + row.id +
                                  "\" name=\"B\"/>\n</data>\n";
        if (!row.refused) {
            ItemData::readItemsOfType(row.type, -1, list, "t.xml", table);
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[1]->id, row.read);
            // Cuts the shared list back to its earlier length, so rows from this pass do not stay
            // behind for later passes or tests.
            ItemData::ALL_ITEMS.resize(all);
            continue;
        }
        try {
            ItemData::readItemsOfType(row.type, -1, list, "assets/xml/weapons.xml", table);
            FAIL() << "no error";
        } catch (const runtime::Thrown& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("assets/xml/weapons.xml"), std::string::npos) << message;
            EXPECT_NE(message.find("line 3"), std::string::npos) << message;
            // The message carries the number as parsed, before the base is added. For
            // "99999999999" that is the clamped 2147483647, so the expected text goes through
            // parseInteger too.
            EXPECT_NE(message.find("id " + std::to_string(ItemData::parseInteger(row.id))), std::string::npos)
                << message;
        }
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(ItemData::ALL_ITEMS.size(), all);
    }
}
