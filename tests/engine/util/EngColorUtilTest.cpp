// Colour building, splitting, conversion between models, mixing, harmonies and texts.
#include <gtest/gtest.h>

#include "engine/util/EngColor.h"
#include "engine/util/EngColorUtil.h"
#include "engine/util/EngRandom.h"

using engine::EngColor;
using engine::EngColorUtil;

namespace {
// Literals such as 0xFFFF0000 do not fit in int32_t, and the table below would reject them as
// narrowing inside its braces. The cast gives the signed value with the same bits, here -65536,
// which is the form the colour functions return.
constexpr int32_t argb(uint32_t v) { return static_cast<int32_t>(v); }
}  // namespace

// Fractions are cut, not rounded, when they become bytes: 0.5 * 255 = 127.5 gives 0x7F for the
// grey, for the half alpha and for step 1 of 2 between black and white. Components are masked to
// eight bits, so 0x1FF counts as 0xFF. Darkening 100 by the default amount leaves 80, which is
// 0x50.
TEST(EngColorUtil, ModelConversions) {
    struct Case {
        const char* what;
        int32_t got, want;
    } cases[] = {
        {"HSV red", EngColorUtil::HSVtoARGB(0, 1, 1), argb(0xFFFF0000)},
        {"HSV hue 360 is no colour at all", EngColorUtil::HSVtoARGB(360, 1, 1), 0},
        {"HSB hue 360 wraps to red", EngColorUtil::makeFromHSBA(360, 1, 1), argb(0xFFFF0000)},
        {"HSV grey", EngColorUtil::HSVtoARGB(120, 0, 0.5), argb(0xFF7F7F7F)},
        {"HSV cyan", EngColorUtil::HSVtoARGB(180, 1, 1), argb(0xFF00FFFF)},
        {"HSB half alpha", EngColorUtil::makeFromHSBA(240, 1, 1, 0.5), argb(0x7F0000FF)},
        {"ARGB fraction alpha", EngColorUtil::makeFromARGB(1, 0x1FF, 2, 3), argb(0xFFFF0203)},
        {"24-bit", EngColorUtil::getColor24(1, 2, 3), 0x010203},
        {"mix black to white", EngColorUtil::interpolateColor(EngColor::BLACK, EngColor::WHITE, 2, 1),
         argb(0xFF7F7F7F)},
        {"mix with components drops alpha", EngColorUtil::interpolateColorWithRGB(argb(0xFF000000), 255, 255, 255, 2, 1),
         0x7F7F7F},
        {"mix components", EngColorUtil::interpolateRGB(0, 0, 0, 255, 255, 255, 2, 2), 0xFFFFFF},
        {"darken grey 100", EngColorUtil::darken(argb(0xFF646464)), argb(0xFF505050)},
        {"brighten black", EngColorUtil::brighten(argb(0xFF000000), 0.5), argb(0xFF7F7F7F)},
        {"complement of red", EngColorUtil::getComplementHarmony(EngColor::RED), argb(0xFF00FFFF)},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the row's text tells which one
    // failed.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    auto hsv = EngColorUtil::RGBtoHSV(argb(0xFF00FF00));
    EXPECT_EQ(hsv.hue, 120);
    EXPECT_EQ(hsv.saturation, 1);
    // Pure green has a largest component of 1 and a smallest of 0, so its lightness is (1 + 0) / 2
    // = 0.5. The value field carries that same number, while getHSBA reports the largest
    // component, 1, as brightness.
    EXPECT_EQ(hsv.lightness, 0.5);
    EXPECT_EQ(hsv.value, 0.5);
    EngColorUtil::HSBA given;
    // The struct passed in is filled as well as the result being returned, which the hue read from
    // given confirms.
    auto hsb = EngColorUtil::getHSBA(argb(0xFF00FF00), &given);
    EXPECT_EQ(hsb.hue, 120);
    EXPECT_EQ(hsb.brightness, 1);
    EXPECT_EQ(hsb.saturation, 1);
    EXPECT_EQ(hsb.alpha, 1);
    EXPECT_EQ(given.hue, 120);
    auto parts = EngColorUtil::getARGB(argb(0x80FF0000));
    EXPECT_EQ(parts.red, 255);
    EXPECT_EQ(parts.green, 0);
    // Alpha is returned as a fraction rounded to three decimals: 0x80 is 128, and 128 / 255 =
    // 0.50196 becomes 0.502.
    EXPECT_DOUBLE_EQ(parts.alpha, 0.502);
}

TEST(EngColorUtil, HarmoniesWheelAndTexts) {
    auto triad = EngColorUtil::getTriadicHarmony(EngColor::RED);
    // Red has hue 0, so the other two corners of the triad lie at 120 and 240.
    EXPECT_EQ(triad.color2, EngColorUtil::HSVtoARGB(120, 1, 1));
    EXPECT_EQ(triad.color3, EngColorUtil::HSVtoARGB(240, 1, 1));
    auto analogous = EngColorUtil::getAnalogousHarmony(EngColor::RED);
    // The neighbours are 30 degrees either side of red. Going down from 0 wraps to 359 - 30 = 329,
    // not 330.
    EXPECT_EQ(analogous.hue2, 329);
    EXPECT_EQ(analogous.hue3, 30);
    EXPECT_EQ(analogous.color1, EngColor::RED);
    auto wheel = EngColorUtil::getHSVColorWheel();
    // One entry for each whole hue from 0 to 359. This is an ASSERT because the next line indexes
    // the list.
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(wheel[0], argb(0xFFFF0000));

    EXPECT_EQ(EngColorUtil::colorToHexString(10), "0A");
    // 300 is 18 * 16 + 12. The low digit is C, and 18 is no hex digit, so nothing stands in front
    // of it.
    EXPECT_EQ(EngColorUtil::colorToHexString(300), "C");
    EXPECT_EQ(EngColorUtil::ARGBtoHexString(EngColor::RED), "0xFFFF0000");
    EXPECT_EQ(EngColorUtil::ARGBtoWebString(EngColor::RED), "#FF0000");
    EXPECT_EQ(EngColorUtil::getColorInfo(EngColor::RED),
              "0xFFFF0000\nAlpha: 1 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Lightnes: 0.5");
    EXPECT_EQ(EngColor::LIME, argb(0xFFBFFF00));
    // GREEN is the half-bright 0x008000, so checks that need full green spell out 0xFF00FF00
    // instead.
    EXPECT_EQ(EngColor::GREEN, argb(0xFF008000));
}

TEST(EngRandom, ColoursPicksAndShuffles) {
    using engine::EngRandom;
    EngRandom::set_globalSeed(7);
    int32_t grey = EngRandom::color(0, 255, 1, true);
    EXPECT_EQ(EngColorUtil::getAlpha(grey), 255);
    EXPECT_EQ(EngColorUtil::getRed(grey), EngColorUtil::getGreen(grey));
    EXPECT_EQ(EngColorUtil::getRed(grey), EngColorUtil::getBlue(grey));
    int32_t afterGrey = EngRandom::_internalSeed;
    // Starting again from the same seed and drawing once must end in the state that the grey
    // colour left behind.
    EngRandom::set_globalSeed(7);
    EngRandom::generate();
    EXPECT_EQ(EngRandom::_internalSeed, afterGrey);  // one draw serves all three components

    // Each channel has equal limits, so the result is fixed whatever is drawn: 10, 20 and 30 are
    // 0A, 14 and 1E, with full alpha.
    int32_t ext = EngRandom::colorExt(10, 10, 20, 20, 30, 30);
    EXPECT_EQ(ext, argb(0xFF0A141E));

    // Each roll takes exactly one draw; 0 never succeeds and 100 always does.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(EngRandom::chanceRoll(0));
        EXPECT_TRUE(EngRandom::chanceRoll(100));
        EXPECT_EQ(EngRandom::sign(100), 1);
        // All the weight sits on index 1, so entries of weight 0 must not be picked at either end.
        EXPECT_EQ(EngRandom::weightedPick({0, 5, 0}), 1);
    }
    // With no weights there is nothing to draw: the pick returns what _intHelper already holds and
    // leaves the seed alone. The planted 42 makes that visible.
    EngRandom::_intHelper = 42;
    int32_t state = EngRandom::_internalSeed;
    EXPECT_EQ(EngRandom::weightedPick({}), 42);
    EXPECT_EQ(EngRandom::_internalSeed, state);

    // Same seed, same shuffle; the elements are kept.
    std::vector<int> a{1, 2, 3, 4, 5}, b = a;
    EngRandom::set_globalSeed(99);
    EngRandom::shuffleArray(a, 10);
    EngRandom::set_globalSeed(99);
    EngRandom::shuffleArray(b, 10);
    EXPECT_EQ(a, b);
    // Sorting a copy shows that the shuffle only reorders: nothing is lost or doubled.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<int> c{1, 2};
    // A negative number of swaps does nothing.
    EngRandom::shuffleArray(c, -3);
    EXPECT_EQ(c, (std::vector<int>{1, 2}));
}
