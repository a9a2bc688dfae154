/*
 * Builds the characters of the dialogue table and picks what each one says. createNPCs fetches the
 * text, and readNPCs makes one record per element, turns the child elements into speeches through
 * readSpeech, and files the record in NPCS under its id. Conditions absent from the table are
 * stored as -1, which chooseSpeech takes as "no condition". chooseSpeech tests the speeches
 * against the switches, items and story progress in GameData on each call, so its answer changes
 * as the game goes on while the records stay the same.
 */
#include "NPCData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <string>

#include "framework/assets/Assets.h"
#include "game/data/DataTable.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/core/BMDCache.h"
#include "platform/runtime/Thrown.h"

namespace game {

using runtime::Ref;
using runtime::String;

namespace {

// Uses the item table's number format, so hexadecimal works here too: "0x10" gives 16.
int tableNumber(const pugi::xml_node& node, const char* name) {
    return NPCData::parseInteger(DataTable::text(node, name));
}
// Absent gives -1.
int optional(const pugi::xml_node& node, const char* name) { return node.attribute(name) ? tableNumber(node, name) : -1; }
// Absent or without digits gives fallback.
int orElse(const pugi::xml_node& node, const char* name, int fallback) {
    // Looks at the raw text because tableNumber gives 0 both for "0" and for text without digits,
    // and only the second should use the fallback.
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    std::string v = a.value();
    // Finds the first character after blanks and signs. With fallback 3, "-4" gives -4, "0" gives
    // 0, and "abc" gives 3.
    std::size_t start = v.find_first_not_of(" \t\r\n+-");
    bool digits = start != std::string::npos && v[start] >= '0' && v[start] <= '9';
    return digits ? tableNumber(node, name) : fallback;
}

// Splits at each bar and always returns at least one page, since text without a bar is a page
// itself.
std::vector<String> pages(const String& text) {
    std::vector<String> out;
    const std::string& s = text.str();
    for (std::size_t start = 0;;) {
        std::size_t bar = s.find('|', start);
        // For "Hi|Bye" the first bar is at 2, giving "Hi"; start becomes 3 and the rest, "Bye", is
        // the last page. Empty pages between bars are kept.
        out.emplace_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

// An NPC without a size has the middle shadow.
Ref<framework::BitmapData> npcShadow(const String& size) {
    if (size == "xs") return BMDCache::SHADOW_XS;
    if (size == "s") return BMDCache::SHADOW_S;
    if (size == "l") return BMDCache::SHADOW_L;
    if (size == "xl") return BMDCache::SHADOW_XL;
    if (size == "xxl") return BMDCache::SHADOW_XXL;
    // No shadow has to be asked for by name; unlike in the monster table, an unknown size does not
    // mean none.
    if (size == "none") return BMDCache::SHADOW_NONE;
    return BMDCache::SHADOW_M;
}

// Only reads the speech; its conditions are stored here and tested later by chooseSpeech.
Ref<SpeechData> readSpeech(const pugi::xml_node& node) {
    // A speech without text still has one (empty) page to show.
    String text = DataTable::text(node, "text");
    auto d = runtime::make<SpeechData>(pages(text.isNull() ? String("") : text), optional(node, "minRuns"),
                                       optional(node, "maxRuns"));
    SpeechData& s = *d;
    // Stored as read, null included, because chooseSpeech recognises an untyped speech by a null
    // type.
    s.type = DataTable::text(node, "type");
    s.label1 = DataTable::text(node, "label1");
    s.label2 = DataTable::text(node, "label2");
    s.option1Text = DataTable::text(node, "option1");
    s.option2Text = DataTable::text(node, "option2");
    // Switches are indexes and 0 is a valid one, so "no switch" has to be -1.
    s.activateSwitch = optional(node, "activateSwitch");
    s.needSwitch = optional(node, "needSwitch");
    s.openShop = DataTable::flag(node, "openShop");
    s.unfreeze = DataTable::flag(node, "unfreeze");
    s.freeze = DataTable::flag(node, "freeze");
    s.animIndex = optional(node, "anim");
    s.continueLabel = DataTable::text(node, "continueLabel");
    s.image = DataTable::text(node, "image");
    // These three give 0, not -1, when they have no digits, unlike the item conditions below.
    s.itemID = tableNumber(node, "itemID");
    s.itemID2 = tableNumber(node, "itemID2");
    s.price = tableNumber(node, "price");
    s.needItem = optional(node, "needItem");
    s.addItem = optional(node, "addItem");
    s.removeItem = optional(node, "removeItem");
    s.event = DataTable::text(node, "event");
    return d;
}

// Both ends are included and -1 leaves an end open: 2 and 4 accept progress 2, 3 and 4, while -1
// and 4 accept anything up to 4.
bool inRange(int progress, int minRuns, int maxRuns) {
    return (minRuns == -1 || progress >= minRuns) && (maxRuns == -1 || progress <= maxRuns);
}

}  // namespace

// Hands a null string on as a null pointer, so c_str() is never called on it.
int NPCData::parseInteger(const String& text) {
    return ItemData::parseInteger(text.isNull() ? nullptr : text.c_str());
}

// Stops on a missing table before readNPCs runs, so the earlier NPCS survives that error.
void NPCData::createNPCs() {
    String source = framework::Assets::getText(TABLE);
    if (source.isNull()) runtime::Thrown::text(std::string("Dialogue table ") + TABLE + " is missing");
    readNPCs(TABLE, source);
}

void NPCData::readNPCs(const String& path, const String& source) {
    // Cleared before parsing: a table that cannot be opened leaves the list empty.
    NPCS = List();
    pugi::xml_document doc;
    // doc owns the nodes and has to outlive the loop.
    pugi::xml_node root = DataTable::open(doc, "Dialogue table " + path.toText(), source);

    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        int id = tableNumber(node, "id");
        auto d = runtime::make<NPCData>(id, DataTable::text(node, "name"));
        NPCData& n = *d;
        n.shop = DataTable::flag(node, "shop");
        // Each child element is taken as a speech whatever its tag. Their order is kept because
        // chooseSpeech returns the first that fits.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element) n.speechDatas.push_back(readSpeech(child));
        n.freeze = DataTable::flag(node, "freeze");
        n.shadOffsetX = tableNumber(node, "shadOffsetX");
        n.shadOffsetY = tableNumber(node, "shadOffsetY");
        n.offsetX = tableNumber(node, "offsetX");
        n.offsetY = tableNumber(node, "offsetY");
        // This array and names run in parallel: the same position must mean the same line in both.
        // Adding a line means extending both arrays and the loop's bound.
        String* lines[] = {&n.welcomeText, &n.shopSelectText, &n.invSelectText, &n.buyOneText, &n.buyAllText,
                           &n.sellOneText, &n.sellAllText,    &n.sellJunkText,  &n.noGoldText, &n.cantBuyText};
        const char* names[] = {"welcome", "shopSelect", "invSelect", "buyOne", "buyAll",
                               "sellOne", "sellAll",    "sellJunk",  "noGold", "cantBuy"};
        for (int i = 0; i < 10; ++i) *lines[i] = DataTable::text(node, names[i]);
        n.decor = DataTable::flag(node, "decor");
        n.pass = DataTable::flag(node, "pass");
        n.hardPos = DataTable::flag(node, "hardPos");
        n.blank = DataTable::flag(node, "blank");
        n.speechOffsetX = tableNumber(node, "speechOffsetX");
        n.speechOffsetY = tableNumber(node, "speechOffsetY");
        // The four placement conditions become -1 when absent, replacing the member default of 0,
        // which would be a real value.
        n.minRuns = optional(node, "minRuns");
        n.maxRuns = optional(node, "maxRuns");
        n.needSwitch = optional(node, "needSwitch");
        n.leaveSwitch = optional(node, "leaveSwitch");
        n.shadowBMD = npcShadow(DataTable::text(node, "shad"));
        // The width alone decides whether there is an animation; without it anim stays null.
        if (node.attribute("width"))
            n.anim = runtime::make<Anim>(0, 0, tableNumber(node, "width"), tableNumber(node, "height"), tableNumber(node, "frames"),
                                         true, orElse(node, "frameStep", 3), DataTable::flag(node, "backAndForth"),
                                         orElse(node, "pauseFrames", 0));
        // Must come before the casts below, where a negative id would turn into a huge index.
        if (id < 0) continue;
        // Grows the list to reach the id and fills the gap with null: ids 0 and 5 alone give six
        // entries, of which 1 to 4 are null. One very large id therefore makes the whole list
        // large.
        if (static_cast<std::size_t>(id) >= NPCS.size()) NPCS.resize(static_cast<std::size_t>(id) + 1);
        // A repeated id replaces the earlier record, whereas a monster lookup returns the first.
        NPCS[static_cast<std::size_t>(id)] = d;
    }
}

// The first fit wins, so in the table a speech with conditions has to stand before a more general
// one of the same type.
Ref<SpeechData> NPCData::chooseSpeech(const String& type) const {
    bool untyped = type.isNull() || type.empty();
    for (const Ref<SpeechData>& s : speechDatas) {
        if (s->needSwitch != -1) {
            const auto& switches = GameData::gameSwitches;
            // The range tests come before the index and stop the evaluation there. A switch number
            // outside the list counts as not set, so the speech is skipped.
            if (s->needSwitch < 0 || static_cast<std::size_t>(s->needSwitch) >= switches.size() ||
                !switches[static_cast<std::size_t>(s->needSwitch)])
                continue;
        }
        // One matching item is enough. Empty slots and items without data are passed over before
        // the id is read.
        if (s->needItem != -1 &&
            std::none_of(GameData::items.begin(), GameData::items.end(),
                         [&](const Ref<Item>& i) { return i && i->data && i->data->id == s->needItem; }))
            continue;
        // The run range counts only for an untyped speech on an untyped request. A named speech is
        // chosen by its type whatever the story progress, and is never returned to an untyped
        // request.
        if (s->type.isNull() && untyped) {
            if (!inRange(GameData::storyProgress, s->minRuns, s->maxRuns)) continue;
        } else if (untyped || s->type != type) {
            continue;
        }
        return s;
    }
    // Reached also when the character has no speeches, so callers must expect null.
    return nullptr;
}

}  // namespace game

using game::NPCData;

// Registers the listed fields and, as the only method, createNPCs under string names. Each string
// is written separately from its member, so renaming a member in C++ does not change the
// registered name.
RUNTIME_DEFINE_CLASS(NPCData, "NPCData", runtime::Object, (auto& b) {
    b.template field<&NPCData::id>("id")
        .template field<&NPCData::name>("name")
        .template field<&NPCData::shop>("shop")
        .template field<&NPCData::freeze>("freeze")
        .template field<&NPCData::shadOffsetX>("shadOffsetX")
        .template field<&NPCData::shadOffsetY>("shadOffsetY")
        .template field<&NPCData::offsetX>("offsetX")
        .template field<&NPCData::offsetY>("offsetY")
        .template field<&NPCData::speechOffsetX>("speechOffsetX")
        .template field<&NPCData::speechOffsetY>("speechOffsetY")
        .template field<&NPCData::hardPos>("hardPos")
        .template field<&NPCData::blank>("blank")
        .template field<&NPCData::shadowBMD>("shadowBMD")
        .template field<&NPCData::anim>("anim")
        .template field<&NPCData::welcomeText>("welcomeText")
        .template field<&NPCData::shopSelectText>("shopSelectText")
        .template field<&NPCData::invSelectText>("invSelectText")
        .template field<&NPCData::buyOneText>("buyOneText")
        .template field<&NPCData::buyAllText>("buyAllText")
        .template field<&NPCData::sellOneText>("sellOneText")
        .template field<&NPCData::sellAllText>("sellAllText")
        .template field<&NPCData::sellJunkText>("sellJunkText")
        .template field<&NPCData::noGoldText>("noGoldText")
        .template field<&NPCData::cantBuyText>("cantBuyText")
        .template field<&NPCData::decor>("decor")
        .template field<&NPCData::pass>("pass")
        .template field<&NPCData::minRuns>("minRuns")
        .template field<&NPCData::maxRuns>("maxRuns")
        .template field<&NPCData::needSwitch>("needSwitch")
        .template field<&NPCData::leaveSwitch>("leaveSwitch")
        .template staticMethod<&NPCData::createNPCs>("createNPCs")
        .emptyInstance();
})
