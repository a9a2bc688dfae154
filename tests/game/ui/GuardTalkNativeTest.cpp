// The real game, headless, from a fresh save folder: the title's "Play", an empty slot and an
// adventurer lead to the town; the hero walks by arrow keys up to the guard's post, where the guard
// stops him with the dialogue table's first-visit speech and then makes his offer, drawn to a picture.
// Taking the offer with the pointer, the hero hears the lesson out page by page: what an escape
// keeps is told over the pictures of the lost and the kept items; the guard stands on his tile.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "tests/support/StbImage.h"

#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/floor/NPC.h"
#include "game/data/NPCData.h"
#include "game/kit/BasicButton.h"
#include "game/core/C.h"
#include "framework/display/BitmapData.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "tests/game/PlayToTown.h"

namespace guard_talk {

namespace {

game::MapState* scene() { return game::G::mapState.get(); }

int heroX() { return scene()->hero->lev_x; }
int heroY() { return scene()->hero->lev_y; }

runtime::String shownType() {
    auto* s = scene();
    return s && s->currentSpeech ? s->currentSpeech->speechData->type : runtime::String("(none)");
}

runtime::String shownText() {
    auto* s = scene();
    return s && s->currentSpeech && s->currentSpeech->textSprite ? s->currentSpeech->textSprite->get_text()
                                                                 : runtime::String("(none)");
}

// The guard's first-visit speech as the dialogue table has it: the table row whose speech is
// named "firstStop".
runtime::Ref<game::SpeechData> tableFirstStop() {
    for (const auto& npc : game::NPCData::NPCS)
        if (npc)
            for (const auto& speech : npc->speechDatas)
                if (speech->type == "firstStop") return speech;
    return nullptr;
}

// From the title to the town, then by arrow keys round the townsfolk (down to row 14, left to
// column 9, up to row 10, right to column 10) and up onto the tile below the guard's post, where he
// stops the hero.
void walkToTheGuard(testing_game::GameDriver& driver) {
    testing_game::playToTown(driver);
    driver.until("the hero stands at the bar door", [] { return heroX() == 14 && heroY() == 12; });
    testing_game::walkUntil(driver, "to row 14", SDLK_DOWN, [] { return heroY() == 14; });
    testing_game::walkUntil(driver, "to column 9", SDLK_LEFT, [] { return heroX() == 9; });
    testing_game::walkUntil(driver, "to row 10", SDLK_UP, [] { return heroY() == 10; });
    testing_game::walkUntil(driver, "to column 10", SDLK_RIGHT, [] { return heroX() == 10; });
    testing_game::walkUntil(driver, "until the guard stops the hero", SDLK_UP,
                            [] { return shownType() == "firstStop"; });
}

}  // namespace

TEST(GuardTalk, FromTheTitleTheHeroWalksToTheGuardAndHearsHisFirstOffer) {
    const std::string png = ::testing::TempDir() + "guard-talk.png";
    std::remove(png.c_str());
    struct Seen {
        std::string firstPage, secondPage;
        int guardNpcId = -1, speakerId = -2;
    };
    auto seen = std::make_shared<Seen>();
    testing_game::GameDriver driver("guard-talk");
    walkToTheGuard(driver);
    driver
        .until("the guard's first page is read", [] { return !scene()->currentSpeech->opening; },
               [seen] {
                   seen->firstPage = shownText().toText();
                   auto guard = scene()->townGuard.cast<game::NPC>();
                   if (guard) seen->guardNpcId = guard->npcData->id;
                   auto speaker = scene()->currentSpeech->npc.lock();
                   if (speaker) seen->speakerId = speaker->npcData->id;
               })
        .wait(60)
        .tap(SDLK_SPACE)
        .until("the offer's options show",
               [] { return scene()->currentSpeech && scene()->currentSpeech->optionsOpen; },
               [seen] { seen->secondPage = shownText().toText(); }, 60)
        .wait(60)
        .snapshotTo(png);
    ASSERT_EQ(driver.play(), "");

    auto table = tableFirstStop();
    ASSERT_TRUE(table) << "the dialogue table has the guard's first-visit speech";
    ASSERT_EQ(table->texts.size(), 2u);
    EXPECT_EQ(seen->firstPage, table->texts[0].toText());
    EXPECT_EQ(seen->firstPage, "Halt! Nobody goes into the cave without hearing the rules.");
    EXPECT_EQ(seen->secondPage, table->texts[1].toText());
    EXPECT_EQ(seen->speakerId, seen->guardNpcId) << "the guard himself speaks";
    EXPECT_EQ(table->option1Text, "Ok");
    EXPECT_EQ(table->option2Text, "No");
    EXPECT_EQ(heroX(), 10);
    EXPECT_EQ(heroY(), 9);
    EXPECT_TRUE(scene()->disableMovement) << "the hero waits for his answer";
    EXPECT_EQ(game::GameData::currentSlot, 0);

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << png;
    // The bubble's frame and options sit above the middle of the screen: many dark pixels there.
    int dark = 0;
    for (int y = 150; y < 300; ++y)
        for (int x = 330; x < 630; ++x) {
            const unsigned char* p = pixels + (y * w + x) * 4;
            dark += p[0] < 60 && p[1] < 60 && p[2] < 60;
        }
    stbi_image_free(pixels);
    EXPECT_GT(dark, 500);
}

namespace {

// The x, in the guard's cell of his standing picture, of the middle of his head: the mean x of the
// opaque pixels in the cell's three top rows that hold any.
double guardHeadMiddle(const runtime::Ref<framework::BitmapData>& sheet) {
    double sum = 0;
    int count = 0, rows = 0;
    for (int y = 0; y < 35 && rows < 3; ++y) {
        int inRow = 0;
        for (int x = 0; x < 36; ++x)
            if ((static_cast<unsigned>(sheet->getPixel32(x, y)) >> 24) > 128) {
                sum += x + 0.5;
                ++inRow;
            }
        count += inRow;
        rows += inRow > 0;
    }
    return count ? sum / count : -1;
}

}  // namespace

TEST(GuardTalk, TheGuardStandsOnHisTileAndHisLessonTellsWhatAnEscapeKeeps) {
    struct Seen {
        std::map<std::string, std::string> pageUnder;  // picture -> the page shown under it
        double headOnTile = -1;
        int offsetX = 0, shadOffsetX = 0;
    };
    auto seen = std::make_shared<Seen>();
    testing_game::GameDriver driver("guard-lesson");
    walkToTheGuard(driver);
    driver.then("the guard as he stands", [seen] {
        auto guard = scene()->townGuard.cast<game::NPC>();
        ASSERT_TRUE(guard && guard->animSprite);
        seen->offsetX = guard->npcData->offsetX;
        seen->shadOffsetX = guard->npcData->shadOffsetX;
        seen->headOnTile = guard->animSprite->get_x() + guardHeadMiddle(guard->animSprite->bmd);
    });
    // The first page read, "Ok" with the pointer once the options show, then every page read out
    // and dismissed by Space.
    driver.until("the guard's first page is read", [] { return !scene()->currentSpeech->opening; })
        .wait(60)
        .tap(SDLK_SPACE)
        .until("the offer's options show", [] { return scene()->currentSpeech && scene()->currentSpeech->optionsOpen; },
                 {}, 600)
        .wait(20);
    testing_game::clickButton(driver, "Ok", [] {
        auto option = scene()->currentSpeech->option1Sprite;
        auto button = runtime::Ref<game::BasicButton>();
        for (int i = 0; option && i < option->get_numChildren() && !button; ++i)
            button = option->getChildAt(i).cast<game::BasicButton>();
        return button;
    });
    auto down = std::make_shared<bool>(false);
    driver.until("the lesson is over", [seen, down] {
        auto speech = scene()->currentSpeech;
        if (!speech || !speech->get_parent()) return !scene()->disableMovement;
        if (*down) {
            testing_game::GameDriver::sendKey(SDLK_SPACE, false);
            *down = false;
            return false;
        }
        if (speech->opening || !speech->textSprite || !speech->textSprite->allShown) return false;
        if (!speech->speechData->image.isNull()) seen->pageUnder[speech->speechData->image.toText()] = shownText().toText();
        testing_game::GameDriver::sendKey(SDLK_SPACE, true);
        *down = true;
        return false;
    }, {}, 3000);
    // On past the lesson: a step down, then the menu.
    testing_game::walkUntil(driver, "one row down", SDLK_DOWN, [] { return heroY() == 10; });
    driver.tap(SDLK_i)
        .until("the menu is open", [] { return game::Game::ui->menuOpen; });
    ASSERT_EQ(driver.play(), "");

    EXPECT_EQ(seen->offsetX, -10);
    EXPECT_EQ(seen->shadOffsetX, -3);
    EXPECT_NEAR(seen->headOnTile, game::C::TILE_SIZE / 2.0, 1.5) << "his head stands over the middle of his tile";

    // Only artifacts and spells outlast an escape: the page over the ordinary items must not promise
    // to keep them, and the page over the kept ones names what is kept.
    ASSERT_EQ(seen->pageUnder.count("help/normalItems"), 1u);
    ASSERT_EQ(seen->pageUnder.count("help/keptItems"), 1u);
    const std::string& normal = seen->pageUnder["help/normalItems"];
    const std::string& kept = seen->pageUnder["help/keptItems"];
    EXPECT_EQ(normal.find("keep"), std::string::npos) << normal;
    EXPECT_EQ(normal.find("yours"), std::string::npos) << normal;
    EXPECT_NE(kept.find("rtifacts"), std::string::npos) << kept;
    EXPECT_NE(kept.find("spells"), std::string::npos) << kept;
}

}  // namespace guard_talk
