// The dialogue table: its reading rules on small tables, the shipped table, and choosing the
// speech that fits the story.
#include "tests/game/data/DataFixture.h"
#include "game/data/SWITCH.h"
#include "game/data/NPCData.h"
#include "game/core/BMDCache.h"
#include "game/map/Speech.h"
#include "platform/runtime/Thrown.h"

#include <set>

using game::BMDCache;
using game::GameData;
using game::NPCData;
using game::SpeechData;
using runtime::Ref;

// The tests fill the static table NPCData::NPCS from small XML texts through readNPCs or from the
// shipped table through createNPCs, and then ask a character for its speech. Records sit at the
// index of their id, so the table can have null holes that loops must pass over. chooseSpeech
// takes its answer from shared game state: the switches, the carried items and storyProgress.
// SetUp therefore clears the switches and the progress, and tests change them step by step between
// calls.
class NPCDataTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Embedded before BMDCache::load, since the shadow test compares characters with the
        // cached shadow bitmaps.
        embed("assets/x2/misc/shadows.png", "shadow sheet", 32, 64);
        BMDCache::load();
        // Gives every switch a place in the row and turns it off, so that speeches depending on a
        // switch start out unavailable.
        GameData::gameSwitches.assign(game::SWITCH::NUM_SWITCHES, false);
        GameData::storyProgress = 0;
    }

    static Ref<NPCData> one(const std::string& npc) {
        NPCData::readNPCs("test.xml", "<?xml version=\"1.0\"?>\n<data>" + npc + "</data>");
        // The table ends at the highest id, so with a single character read the last slot is that
        // character, whatever its id. An empty table gives null.
        return NPCData::NPCS.empty() ? nullptr : NPCData::NPCS.back();
    }
    // Null unless exactly one speech was read, so callers check the result before using its
    // fields.
    static Ref<SpeechData> speech(const std::string& attributes) {
        auto n = one("<npc id=\"0\"><speech " + attributes + "/></npc>");
        return n && n->speechDatas.size() == 1 ? n->speechDatas[0] : nullptr;
    }
    static std::string first(const Ref<NPCData>& n, const char* type = nullptr) {
        // A missing type is passed as a null string, which asks for an untyped speech. Only the
        // first page is returned, and "(none)" stands for no fitting speech, so a failed
        // comparison stays readable.
        auto s = n->chooseSpeech(type ? runtime::String(type) : runtime::String());
        return s ? s->texts[0].str() : "(none)";
    }
};

TEST_F(NPCDataTest, IntegersFlagsAndDefaultsFollowTheReadingRules) {
    // Reading stops at the first character that does not fit, and a 0x prefix in either case
    // switches to base 16: 0x1F is 16 + 15 = 31. A bare prefix or a null text gives 0, and a
    // number too large stops at INT_MAX.
    EXPECT_EQ(NPCData::parseInteger("12abc"), 12);
    EXPECT_EQ(NPCData::parseInteger("0x1F"), 31);
    EXPECT_EQ(NPCData::parseInteger("0XfF"), 255);
    EXPECT_EQ(NPCData::parseInteger("0x"), 0);
    EXPECT_EQ(NPCData::parseInteger(" -7"), -7);
    EXPECT_EQ(NPCData::parseInteger("abc"), 0);
    EXPECT_EQ(NPCData::parseInteger(runtime::String()), 0);
    EXPECT_EQ(NPCData::parseInteger("0x7FFFFFFFFF"), INT_MAX);

    // Only the exact lower-case "true" turns a flag on; other spellings, "1" and an empty text
    // leave it off.
    for (const char* value : {"True", "TRUE", "1", "yes", ""}) {
        auto n = one(std::string("<npc id=\"3\" shop=\"") + value + "\" decor=\"" + value + "\"/>");
        EXPECT_FALSE(n->shop || n->decor) << value;
    }
    EXPECT_TRUE(one("<npc id=\"3\" shop=\"true\"/>")->shop);

    // Absent and unreadable differ. needItem is absent and stays at -1, meaning no condition,
    // while itemID is given as "abc" and becomes 0. The price defaults to 0, not to -1.
    auto s = speech("text=\"a\" itemID=\"abc\" needSwitch=\"4x\"");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->price, 0);
    EXPECT_EQ(s->needItem, -1);
    EXPECT_EQ(s->addItem, -1);
    EXPECT_EQ(s->removeItem, -1);
    EXPECT_EQ(s->animIndex, -1);
    EXPECT_EQ(s->activateSwitch, -1);
    EXPECT_EQ(s->itemID, 0);
    EXPECT_EQ(s->needSwitch, 4);
    EXPECT_EQ(s->minRuns, -1);
    EXPECT_TRUE(s->type.isNull());
    EXPECT_TRUE(s->option1Action.isNull());
}

TEST_F(NPCDataTest, PagesSplitAtEveryBar) {
    struct Case {
        const char* text;
        std::vector<std::string> pages;
    };
    // There is always one page more than there are bars, and empty pages are kept: "a||b" gives
    // three, "a|" gives two, and an empty text gives one empty page.
    const Case cases[] = {{"one page", {"one page"}}, {"a||b", {"a", "", "b"}}, {"a|", {"a", ""}}, {"", {""}}};
    for (const Case& c : cases) {
        auto s = speech(std::string("text=\"") + c.text + "\"");
        ASSERT_TRUE(s);
        std::vector<std::string> got;
        for (auto& t : s->texts) got.push_back(t.str());
        EXPECT_EQ(got, c.pages) << c.text;
    }
    // A speech without text still has a page to show.
    EXPECT_EQ(speech("type=\"t\"")->texts.size(), 1u);
}

TEST_F(NPCDataTest, ShadowsAndAnimations) {
    struct Case {
        const char* shad;
        // Points at the cache's variable instead of copying it; the rows are made after SetUp has
        // loaded the cache.
        const Ref<framework::BitmapData>* bmd;
    };
    // A missing or unknown size falls back to the medium shadow, and only "none" takes it away.
    // Monsters differ here: for them an unknown size means no shadow.
    const Case cases[] = {{"shad=\"m\"", &BMDCache::SHADOW_M}, {"", &BMDCache::SHADOW_M},
                          {"shad=\"huge\"", &BMDCache::SHADOW_M}, {"shad=\"none\"", &BMDCache::SHADOW_NONE},
                          {"shad=\"xs\"", &BMDCache::SHADOW_XS}, {"shad=\"xxl\"", &BMDCache::SHADOW_XXL}};
    for (const Case& c : cases)
        EXPECT_EQ(one(std::string("<npc id=\"1\" ") + c.shad + "/>")->shadowBMD.get(), c.bmd->get()) << c.shad;

    auto n = one("<npc id=\"1\" width=\"23\" height=\"39\" frames=\"5\" pauseFrames=\"x\"/>");
    ASSERT_TRUE(n->anim);
    EXPECT_EQ(n->anim->width, 23);
    EXPECT_EQ(n->anim->height, 39);
    EXPECT_EQ(n->anim->frames, 5);
    EXPECT_EQ(n->anim->frameStep, 3);
    // The "x" reads as 0, and the absent frameStep above takes its default of 3.
    EXPECT_EQ(n->anim->pauseFrames, 0);
    EXPECT_TRUE(n->anim->loop);
    // A frame count alone is not enough: without width and height no animation is made.
    EXPECT_FALSE(one("<npc id=\"1\" frames=\"4\" frameStep=\"6\"/>")->anim);
}

TEST_F(NPCDataTest, RecordsAreStoredByIdWithHolesAndLaterEntriesWin) {
    // The ids come in the order 4, 2, 4, -1. The highest sets the length, 4 + 1 = 5, the second
    // record for 4 replaces the first, and the negative id is left out. Tag names below the root
    // do not matter, as the line element is read as a speech.
    NPCData::readNPCs("test.xml", "<root><!-- c --><npc id=\"4\" name=\"a\"/>text<npc id=\"2\" name=\"b\"/>"
                                  "<npc id=\"4\" name=\"c\"><line text=\"x\"/><!-- c --></npc><npc id=\"-1\"/></root>");
    ASSERT_EQ(NPCData::NPCS.size(), 5u);
    EXPECT_FALSE(NPCData::NPCS[0]);
    EXPECT_FALSE(NPCData::NPCS[3]);
    EXPECT_EQ(NPCData::NPCS[2]->name, "b");
    EXPECT_EQ(NPCData::NPCS[4]->name, "c");
    EXPECT_EQ(NPCData::NPCS[4]->speechDatas.size(), 1u);
    // For run limits and switches, -1 stands for not set.
    EXPECT_EQ(NPCData::NPCS[4]->minRuns, -1);
    EXPECT_EQ(NPCData::NPCS[4]->leaveSwitch, -1);

    // The npc element is still open when the root closes, which is an error and not a shorter
    // table.
    EXPECT_THROW(NPCData::readNPCs("bad.xml", "<data><npc></data>"), runtime::Thrown);
}

TEST_F(NPCDataTest, TheShippedTableHolds61CharactersAnd211Speeches) {
    NPCData::createNPCs();
    int entries = 0, speeches = 0;
    for (auto& n : NPCData::NPCS)
        if (n) {
            ++entries;
            speeches += static_cast<int>(n->speechDatas.size());
        }
    EXPECT_EQ(entries, 61);
    EXPECT_EQ(speeches, 211);
    // Three ids are unused, so 64 slots hold 61 characters. Code that walks the table has to
    // expect null at 5, 10 and 14.
    ASSERT_EQ(NPCData::NPCS.size(), 64u);
    for (int absent : {5, 10, 14}) EXPECT_FALSE(NPCData::NPCS[absent]);

    auto keeper = NPCData::NPCS[4];
    EXPECT_TRUE(keeper->shop && keeper->freeze);
    EXPECT_EQ(keeper->offsetY, 15);
    ASSERT_TRUE(keeper->anim);
    EXPECT_EQ(keeper->anim->frameStep, 7);
    EXPECT_EQ(keeper->anim->pauseFrames, 50);
    EXPECT_FALSE(keeper->cantBuyText.isNull());
    EXPECT_TRUE(NPCData::NPCS[63]->blank);
    EXPECT_EQ(NPCData::NPCS[62]->name, NPCData::NPCS[61]->name);

    // Every event the table names is one a speech can run.
    int events = 0;
    // A hole yields an empty list in the inner loop, so it is passed over without being
    // dereferenced.
    for (auto& n : NPCData::NPCS)
        for (auto& s : n ? n->speechDatas : std::vector<Ref<SpeechData>>{})
            if (!s->event.isNull()) {
                ++events;
                EXPECT_TRUE(game::Speech::answersEvent(s->event)) << s->event.str();
            }
    // The count proves that the loop really met events, and the unknown name below that
    // answersEvent does not simply accept everything.
    EXPECT_EQ(events, 9);
    EXPECT_FALSE(game::Speech::answersEvent("noSuchEvent"));
}

TEST_F(NPCDataTest, TheGuardOffersTheTourFirstAndToExplainAgainOnceStopped) {
    NPCData::createNPCs();
    auto guard = NPCData::NPCS[11];
    auto s = guard->chooseSpeech(runtime::String());
    ASSERT_TRUE(s);
    // An upper limit of 0 confines this speech to story progress 0, which is where the test
    // starts.
    EXPECT_EQ(s->maxRuns, 0);
    EXPECT_EQ(s->label1, "startExplain");
    EXPECT_EQ(s->label2, "noExplain");

    GameData::gameSwitches[game::SWITCH::GUARD_FIRST_STOPPED] = true;
    // An empty type counts as untyped, just like the null one above. With the switch on, the
    // speech that needs it now comes ahead of the first offer.
    s = guard->chooseSpeech("");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->needSwitch, game::SWITCH::GUARD_FIRST_STOPPED);
    EXPECT_EQ(s->label1, "startExplain");

    // Later run counts have lines of their own; typed speeches ignore run counts.
    GameData::storyProgress = 10;
    EXPECT_EQ(guard->chooseSpeech("")->minRuns, 10);
    auto stop = guard->chooseSpeech("firstStop");
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->texts.size(), 2u);
    EXPECT_EQ(stop->option1Text, "Ok");
    // A type that no speech carries gives null; there is no fallback to an untyped one.
    EXPECT_FALSE(guard->chooseSpeech("nothing"));
}

TEST_F(NPCDataTest, ChoosingNeedsTheSwitchTheItemAndTheRunRange) {
    // The order of the rows matters to the steps below: "both" stands before "late" and wins once
    // its switch and its item are there, although "late" fits as well.
    auto n = one(R"(<npc id="0">
        <speech text="both" needSwitch="30" needItem="1015"/>
        <speech text="switch" needSwitch="150"/>
        <speech text="late" minRuns="3"/>
        <speech text="talk" type="talk" maxRuns="0"/>
        <speech text="early" maxRuns="2"/>
    </npc>)");
    // At progress 0 the first two lack their switches, "late" needs 3 and "talk" is typed, which
    // leaves "early".
    EXPECT_EQ(first(n), "early");
    GameData::storyProgress = 3;
    EXPECT_EQ(first(n), "late");
    EXPECT_EQ(first(n, "talk"), "talk");  // typed: the run range does not count
    GameData::gameSwitches[30] = true;
    // The switch alone does not free "both", as item 1015 is still missing.
    EXPECT_EQ(first(n), "late");
    GameData::items.push_back(item(1015));
    EXPECT_EQ(first(n), "both");
    GameData::storyProgress = 1;
    GameData::gameSwitches[30] = false;
    EXPECT_EQ(first(n), "early");  // switch 150 lies beyond the row: not set
}

// It rains only at story progress 9, from the sorcerer's death to the demon's. Whatever a
// character placed at a progress says of the weather there fits it: the storm going on only while
// it rains, the storm told as past only from its start.
TEST_F(NPCDataTest, TheShippedStormLinesFitTheWeatherAtEveryStoryProgress) {
    // GOING_ON lines may be heard at progress 9 only, PAST lines from 9 onwards.
    enum Kind { GOING_ON, PAST };
    struct StormLine {
        int npc;
        // A fragment to be found inside a page, not the whole page, so a line can be listed by its
        // opening words.
        const char* text;
        Kind kind;
    };
    const StormLine lines[] = {
        {11, "That storm started when the sorcerer fell.", GOING_ON},
        {12, "This rain won't stop.", GOING_ON},
        {15, "This storm keeps everyone inside.", GOING_ON},
        {21, "Even the storm can't keep me from my stool.", GOING_ON},
        {26, "Nobody leaves the bar with this storm outside.", GOING_ON},
        {27, "Then what's causing this storm?", GOING_ON},
        {33, "Then the storm came and I ran back here.", PAST},
        {39, "Even with the storm, people come", GOING_ON},
        {41, "The storm ruined half my spices.", PAST},
        {42, "The rain is killing my flowers.", GOING_ON},
        {49, "Everyone talks about the storm.", GOING_ON},
        {51, "The thunder woke me up!", GOING_ON},
        {52, "Even my beard is wet from this storm.", GOING_ON},
    };
    auto weather = [](const std::string& t) {
        // The words are searched for in lower case and anywhere in the page, even inside a longer
        // word.
        for (const char* w : {"storm", "rain", "thunder"})
            if (t.find(w) != std::string::npos) return true;
        return false;
    };
    NPCData::createNPCs();
    std::set<std::string> heardWhileRaining;
    for (int progress = 0; progress <= 10; ++progress) {
        GameData::storyProgress = progress;
        for (auto& n : NPCData::NPCS) {
            // Skips holes and characters not placed at this progress. A limit of -1 leaves that
            // side open, and both limits are inclusive.
            if (!n || (n->minRuns != -1 && progress < n->minRuns) || (n->maxRuns != -1 && progress > n->maxRuns))
                continue;
            // The switches are all off in this test, so the untyped speech found here is the one
            // offered with none of them set.
            auto s = n->chooseSpeech(runtime::String());
            if (!s) continue;
            for (auto& page : s->texts) {
                const std::string text = page.str();
                if (!weather(text)) continue;
                const StormLine* line = nullptr;
                for (auto& l : lines)
                    if (l.npc == n->id && text.find(l.text) != std::string::npos) line = &l;
                // A new page that mentions the weather must be added to the list with its kind, or
                // the test stops here and names the character.
                ASSERT_TRUE(line) << "character " << n->id << " speaks of the weather unlisted: " << text;
                if (line->kind == GOING_ON)
                    EXPECT_EQ(progress, 9) << "character " << n->id << " at progress " << progress << ": " << text;
                else
                    EXPECT_GE(progress, 9) << "character " << n->id << " at progress " << progress << ": " << text;
                if (progress == 9) heardWhileRaining.insert(line->text);
            }
        }
    }
    // The opposite check: each listed line has to be heard at progress 9, so an entry whose text
    // was changed or moved in the table does not linger unnoticed.
    for (auto& l : lines) EXPECT_TRUE(heardWhileRaining.count(l.text)) << "never said while it rains: " << l.text;
}
