/*
 * Builds, splits and mixes colours held in one 32-bit integer. Components are computed as doubles,
 * turned into integers by trunc and joined by pack, while the getters in the header do the
 * reverse. The harmony functions chain these steps: RGBtoHSV finds the hue, EngMath::wrapValue
 * turns it, and HSVtoARGB makes the new colour. The text functions pass each component through
 * colorToHexString. No state is kept between calls.
 */
#include "EngColorUtil.h"

#include <algorithm>
#include <cmath>

#include "EngMath.h"
#include "EngRandom.h"
#include "platform/runtime/Numbers.h"

namespace engine {

namespace {
using runtime::Numbers;

int32_t trunc(double v) { return Numbers::floatToInt(v); }
// Components are not masked here, so each must already lie in 0 to 255 or its extra bits run into
// the neighbouring component. The unsigned casts keep an alpha of 128 or more from being shifted
// into a sign bit. For example, 255, 255, 128, 0 gives 0xFFFF8000.
int32_t pack(int32_t a, int32_t r, int32_t g, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 |
                                static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b));
}
// Neighbouring byte values are about 0.0039 apart as fractions of 255, so four decimals still keep
// all 256 of them distinct.
double round4(double v) { return EngMath::roundDecimal(v, 4); }
std::string numText(double v) { return Numbers::toText(v); }
}  // namespace

int32_t EngColorUtil::getColor32(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    return pack(alpha, red, green, blue);
}

int32_t EngColorUtil::getColor24(int32_t red, int32_t green, int32_t blue) { return pack(0, red, green, blue); }

int32_t EngColorUtil::makeFromARGB(double alpha, int32_t red, int32_t green, int32_t blue) {
    // Exactly 1 counts as a fraction and gives 255, while 2 is already a component value and stays
    // 2.
    double a = alpha > 1 ? alpha : alpha * 255;
    return pack(trunc(a), red & 0xFF, green & 0xFF, blue & 0xFF);
}

int32_t EngColorUtil::makeFromHSBA(double hue, double saturation, double brightness, double alpha) {
    double r = brightness, g = brightness, b = brightness;
    // 360 is the same angle as 0, but would land in sector 6 below and come out black.
    if (hue == 360) hue = 0;
    if (saturation != 0) {
        // The hue circle has six sectors of 60 degrees; i is the sector and f the position inside
        // it. p is the lowest component, q falls and u rises across the sector. For hue 90 with
        // saturation and brightness 1, t is 1.5, i is 1, q is 0.5 and p is 0, so red is 0.5, green
        // 1 and blue 0.
        double t = hue / 60;
        int32_t i = trunc(t);
        double f = t - i, v = brightness, s = saturation;
        double p = (1 - s) * v, q = (1 - f * s) * v, u = v * (1 - s * (1 - f));
        switch (i) {
            case 0: r = v, g = u, b = p; break;
            case 1: r = q, g = v, b = p; break;
            case 2: r = p, g = v, b = u; break;
            case 3: r = p, g = q, b = v; break;
            case 4: r = u, g = p, b = v; break;
            case 5: r = v, g = p, b = q; break;
            // A hue such as 420 gives sector 7 and ends here as black, with the requested alpha
            // kept.
            default: r = g = b = 0;
        }
    }
    double a = alpha > 1 ? alpha : alpha * 255;
    return pack(trunc(a), trunc(r * 255), trunc(g * 255), trunc(b * 255));
}

// Uses the same sector formulas as makeFromHSBA, but alpha is a component from 0 to 255 and is not
// scaled. A saturation of 0 returns a grey before the hue is looked at, so any hue will do there.
int32_t EngColorUtil::HSVtoARGB(double h, double s, double v, int32_t alpha) {
    if (s == 0) {
        int32_t k = trunc(v * 255);
        return pack(alpha, k, k, k);
    }
    double t = h / 60;
    int32_t i = trunc(t);
    double f = t - i;
    double p = (1 - s) * v, q = (1 - f * s) * v, u = v * (1 - s * (1 - f));
    double r, g, b;
    switch (i) {
        case 0: r = v, g = u, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = u; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = u, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        // Returning here also means that r, g and b are always assigned before they are packed.
        // Hue 360 is not folded to 0 and reaches this case, so callers keep the hue below 360.
        default: return 0;
    }
    return pack(alpha, trunc(r * 255), trunc(g * 255), trunc(b * 255));
}

EngColorUtil::HSV EngColorUtil::RGBtoHSV(int32_t color) {
    double r = getRed(color) / 255.0, g = getGreen(color) / 255.0, b = getBlue(color) / 255.0;
    double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    double l = (max + min) * 0.5, hue = 0, sat = 0;
    // Grey has no spread between components; skipping it leaves hue and saturation at 0 and avoids
    // dividing by zero.
    if (d != 0) {
        sat = l < 0.5 ? d / (max + min) : d / (2 - max - min);
        double h2 = d * 0.5;
        // The hue is worked out as a fraction of a turn, with the strongest component choosing the
        // base: red 0, green 1/3, blue 2/3. Pure green has dR equal to dB, so its hue is 1/3, or
        // 120 degrees.
        double dR = ((max - r) / 6 + h2) / d, dG = ((max - g) / 6 + h2) / d, dB = ((max - b) / 6 + h2) / d;
        if (r == max)
            hue = dB - dG;
        else if (g == max)
            hue = 1.0 / 3 + dR - dB;
        else
            hue = 2.0 / 3 + dG - dR;
        // A red with more blue than green comes out below 0 and is moved up by one full turn.
        if (hue < 0) hue += 1;
        if (hue > 1) hue -= 1;
    }
    // The hue is rounded to whole degrees and can reach 360: red 255, green 0, blue 1 gives about
    // 359.76.
    return HSV{std::floor(hue * 360 + 0.5), sat, l, l};
}

EngColorUtil::ARGB EngColorUtil::getARGB(int32_t color, ARGB* result) {
    ARGB out{getRed(color), getGreen(color), getBlue(color), round4(getAlpha(color) / 255.0)};
    if (result) *result = out;
    return out;
}

// Saturation is the spread divided by the largest component, and brightness is that largest
// component, so both differ from the lightness-based figures of RGBtoHSV.
EngColorUtil::HSBA EngColorUtil::getHSBA(int32_t color, HSBA* result) {
    double r = getRed(color) / 255.0, g = getGreen(color) / 255.0, b = getBlue(color) / 255.0;
    double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    double brightness = round4(max), saturation = 0, hue = 0;
    if (max != 0) {
        saturation = round4(d / max);
        // Black and greys keep hue 0; past this test d is not zero, so the divisions are defined.
        if (saturation != 0) {
            double h = r == max ? (g - b) / d : (g == max ? (b - r) / d + 2 : (r - g) / d + 4);
            hue = h * 60;
            if (hue < 0) hue += 360;
        }
    }
    HSBA out{trunc(hue), brightness, saturation, round4(getAlpha(color) / 255.0)};
    if (result) *result = out;
    return out;
}

int32_t EngColorUtil::getRandomColor(int32_t minimum, int32_t maximum, int32_t alpha) {
    return EngRandom::color(minimum, maximum, alpha);
}

int32_t EngColorUtil::interpolateColor(int32_t color1, int32_t color2, int32_t steps, int32_t currentStep,
                                       int32_t alpha) {
    ARGB a = getARGB(color1), b = getARGB(color2);
    // Multiplies as double before dividing, so small steps are not lost. From 0 to 200 with step 5
    // of 10 the result is 100. Nothing is clamped: currentStep has to stay between 0 and steps for
    // the result to stay between the two ends.
    auto mix = [&](int32_t c1, int32_t c2) {
        return trunc(c1 + (static_cast<double>(c2 - c1) * currentStep) / steps);
    };
    return pack(alpha, mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
}

int32_t EngColorUtil::interpolateColorWithRGB(int32_t color, int32_t r2, int32_t g2, int32_t b2, int32_t steps,
                                              int32_t currentStep) {
    ARGB a = getARGB(color);
    auto mix = [&](int32_t c1, int32_t c2) {
        return trunc(c1 + (static_cast<double>(c2 - c1) * currentStep) / steps);
    };
    // The result has alpha 0, and the alpha of the start colour is not used.
    return pack(0, mix(a.red, r2), mix(a.green, g2), mix(a.blue, b2));
}

int32_t EngColorUtil::interpolateRGB(int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2, int32_t b2,
                                     int32_t steps, int32_t currentStep) {
    auto mix = [&](int32_t c1, int32_t c2) {
        // The product is formed in unsigned arithmetic, where overflow wraps instead of being
        // undefined. From 100 to 50 at step 2 of 5 it is -100, then -20 after dividing, which
        // gives 80.
        int32_t product = static_cast<int32_t>(static_cast<uint32_t>(c2 - c1) * static_cast<uint32_t>(currentStep));
        return trunc(static_cast<double>(product) / steps + c1);
    };
    return pack(0, mix(r1, r2), mix(g1, g2), mix(b1, b2));
}

// Scales each component towards 0 and keeps alpha; a factor of 0.5 turns 200 into 100. The factor
// belongs in 0 to 1, because the mask wraps larger results instead of limiting them.
int32_t EngColorUtil::darken(int32_t color, double factor) {
    double m = 1 - factor;
    return pack(getAlpha(color), trunc(getRed(color) * m) & 0xFF, trunc(getGreen(color) * m) & 0xFF,
                trunc(getBlue(color) * m) & 0xFF);
}

int32_t EngColorUtil::brighten(int32_t color, double factor) {
    // Adds a share of the distance to 255: with factor 0.5, 55 has 200 to go and becomes 155.
    // Factor 1 gives white.
    auto up = [&](int32_t c) { return (c + trunc(factor * (255 - c))) & 0xFF; };
    return pack(getAlpha(color), up(getRed(color)), up(getGreen(color)), up(getBlue(color)));
}

std::vector<int32_t> EngColorUtil::getHSVColorWheel(int32_t alpha) {
    std::vector<int32_t> wheel;
    wheel.reserve(360);
    // The index is the hue in degrees. The loop ends at 359 because HSVtoARGB gives 0 for 360.
    for (int i = 0; i < 360; ++i) wheel.push_back(HSVtoARGB(i, 1.0, 1.0, alpha));
    return wheel;
}

int32_t EngColorUtil::getComplementHarmony(int32_t color) {
    int32_t h = trunc(RGBtoHSV(color).hue);
    // The remainder by 359 keeps the hue in 0 to 358, which HSVtoARGB accepts. Hue 120 becomes
    // 300.
    return HSVtoARGB(EngMath::wrapValue(h, 180, 359), 1.0, 1.0);
}

EngColorUtil::Harmony EngColorUtil::getAnalogousHarmony(int32_t color, int32_t threshold) {
    int32_t h = trunc(RGBtoHSV(color).hue);
    // wrapValue drops signs, so a step backwards is written as a step forwards of 359 - threshold.
    // With hue 120 and threshold 30, 120 + 329 leaves 90; the colder hue is 150.
    int32_t warmer = EngMath::wrapValue(h, 359 - threshold, 359);
    int32_t colder = EngMath::wrapValue(h, threshold, 359);
    return Harmony{color, HSVtoARGB(warmer, 1.0, 1.0), HSVtoARGB(colder, 1.0, 1.0), h, warmer, colder};
}

EngColorUtil::Harmony EngColorUtil::getSplitComplementHarmony(int32_t color, int32_t threshold) {
    HSV hsv = RGBtoHSV(color);
    int32_t h = trunc(hsv.hue);
    int32_t opposite = EngMath::wrapValue(h, 180, 359);
    int32_t warmer = EngMath::wrapValue(h, opposite - threshold, 359);
    int32_t colder = EngMath::wrapValue(h, opposite + threshold, 359);
    // The derived colours take their saturation and value from the source instead of 1.0, so a
    // grey source yields greys.
    return Harmony{color,  HSVtoARGB(warmer, hsv.saturation, hsv.value), HSVtoARGB(colder, hsv.saturation, hsv.value),
                   h,      warmer,
                   colder};
}

EngColorUtil::TriadicHarmony EngColorUtil::getTriadicHarmony(int32_t color) {
    int32_t h = trunc(RGBtoHSV(color).hue);
    int32_t t1 = EngMath::wrapValue(h, 120, 359);
    // The second step starts from the already wrapped first hue; hue 0 gives 120 and then 240.
    int32_t t2 = EngMath::wrapValue(t1, 120, 359);
    return TriadicHarmony{color, HSVtoARGB(t1, 1.0, 1.0), HSVtoARGB(t2, 1.0, 1.0)};
}

std::string EngColorUtil::colorToHexString(int32_t color) {
    static const char* digits = "0123456789ABCDEF";
    // Takes one component, not a whole colour. For 200 the low digit is 8 and the high digit is
    // 12, giving "C8". A digit outside 0 to 15 is left out, so 256 yields just "0".
    int32_t lo = color % 16;
    int32_t hi = trunc((static_cast<double>(color) - lo) * 0.0625);
    std::string out;
    if (hi >= 0 && hi <= 15) out += digits[hi];
    if (lo >= 0 && lo <= 15) out += digits[lo];
    return out;
}

std::string EngColorUtil::ARGBtoHexString(int32_t color) {
    std::string text = "0x";
    return text.append(colorToHexString(getAlpha(color)))
        .append(colorToHexString(getRed(color)))
        .append(colorToHexString(getGreen(color)))
        .append(colorToHexString(getBlue(color)));
}

std::string EngColorUtil::ARGBtoWebString(int32_t color) {
    std::string text = "#";
    return text.append(colorToHexString(getRed(color)))
        .append(colorToHexString(getGreen(color)))
        .append(colorToHexString(getBlue(color)));
}

std::string EngColorUtil::getColorInfo(int32_t color) {
    ARGB argb = getARGB(color);
    HSV hsv = RGBtoHSV(color);
    return ARGBtoHexString(color) + "\n" + "Alpha: " + numText(argb.alpha) + " Red: " + numText(argb.red) +
           " Green: " + numText(argb.green) + " Blue: " + numText(argb.blue) + "\n" + "Hue: " + numText(hsv.hue) +
           " Saturation: " + numText(hsv.saturation) + " Lightnes: " + numText(hsv.lightness);
}

}  // namespace engine
