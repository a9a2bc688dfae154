// The fades that carry a follow-up: it runs once, at the end of the fade that carries it, also
// when a later fade of the same property takes over, and at once when the sprite's fades stop.
#include <string>
#include <vector>

#include "framework/display/Sprite.h"
#include "game/kit/TweenProps.h"
#include "game/root/CoverFades.h"
#include "tests/game/kit/KitFixture.h"
#include "tween/easing/Linear.h"

namespace {

using game::CoverFades;
using game::TweenProps;
using runtime::Function;
using runtime::make;

class CoverFadesTest : public KitFixture {
protected:
    // A function that writes its name into the log.
    runtime::Ref<Function> logs(const std::string& name) {
        return Function::of([this, name] { log.push_back(name); });
    }

    CoverFades fades;
    runtime::Ref<framework::Sprite> cover = make<framework::Sprite>();
    std::vector<std::string> log;
};

TEST_F(CoverFadesTest, AFollowUpRunsOnceAtTheEndOfItsFade) {
    fades.fade(cover, 0.2, TweenProps::of({{"alpha", 1}}), tween::Linear::get_easeNone(), logs("clean"), logs("follow"));
    EXPECT_TRUE(fades.owes(cover.get()));
    EXPECT_EQ(framesUntil([&] { return !log.empty(); }), 12);
    EXPECT_EQ(log, (std::vector<std::string>{"clean", "follow"}));
    EXPECT_FALSE(fades.owes(cover.get()));
    runTweensUntil([] { return false; }, 30);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(CoverFadesTest, AFadeThatTakesOverTheSamePropertyCarriesTheFollowUpToItsOwnEnd) {
    // The death's darkening, overwritten half way by a fade-out of the cover.
    fades.fade(cover, 1, TweenProps::of({{"alpha", 1}}), tween::Linear::get_easeNone(), logs("own end"), logs("death text"));
    runTweensUntil([] { return false; }, 30);
    fades.fade(cover, 0.2, TweenProps::of({{"alpha", 0}}), tween::Linear::get_easeNone(), logs("removed"));
    EXPECT_TRUE(fades.owes(cover.get()));
    EXPECT_NEAR(framesUntil([&] { return !log.empty(); }), 12, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "death text"})) << "the overwritten fade's own end is moot";
    runTweensUntil([] { return false; }, 90);
    EXPECT_EQ(log.size(), 2u);

    // Carried on twice, and a fade of another property carries nothing: it runs at its own end.
    log.clear();
    fades.fade(cover, 0.2, TweenProps::of({{"alpha", 1}}), nullptr, nullptr, logs("quit"));
    fades.fade(cover, 0.1, TweenProps::of({{"x", 50}}), nullptr, nullptr, logs("slide"));
    fades.fade(cover, 0.4, TweenProps::of({{"alpha", 0.5}}), nullptr);
    fades.fade(cover, 0.5, TweenProps::of({{"alpha", 0}}), nullptr);
    EXPECT_NEAR(framesUntil([&] { return log.size() == 2; }), 30, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"slide", "quit"}));
}

TEST_F(CoverFadesTest, StoppingTheSpritesFadesRunsWhatTheyOweAtOnce) {
    // Stopped, a fade ends as the tween library ends it (its own end runs), and what it owes too.
    fades.fade(cover, 1, TweenProps::of({{"alpha", 1}}), nullptr, logs("clean"), logs("summary"));
    fades.stop(cover);
    EXPECT_EQ(log, (std::vector<std::string>{"clean", "summary"}));
    EXPECT_FALSE(fades.owes(cover.get()));
    runTweensUntil([] { return false; }, 90);
    EXPECT_EQ(log.size(), 2u);

    // Cancelling one fade runs what it carries, also what it took over from another.
    log.clear();
    fades.fade(cover, 1, TweenProps::of({{"alpha", 1}}), nullptr, nullptr, logs("skill tree"));
    auto ringFade = fades.fade(cover, 0.2, TweenProps::of({{"alpha", 0}}), nullptr, logs("ring's end"));
    fades.cancel(ringFade);
    EXPECT_EQ(log, (std::vector<std::string>{"skill tree"}));
    EXPECT_EQ(fades.describe(), "");
}

TEST_F(CoverFadesTest, AFollowUpMayStartAFadeOfItsOwnSprite) {
    runtime::Ref<Function> second = logs("second");
    fades.fade(cover, 0.1, TweenProps::of({{"alpha", 1}}), nullptr, nullptr, Function::of([&] {
                   log.push_back("first");
                   fades.fade(cover, 0.1, TweenProps::of({{"alpha", 0}}), nullptr, nullptr, second);
               }));
    EXPECT_TRUE(runTweensUntil([&] { return log.size() == 2; }, 30));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(fades.owes(cover.get()));
}

}  // namespace
