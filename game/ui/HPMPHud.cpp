/*
 * Builds three stacked bars once, in the constructor, and from then on only refreshes them. Each
 * refresh runs through update, which reads current and maximum figures from GameData, hands them
 * to the bars and rewrites the texts. The flag largeVisible gates both refreshing and flashing, so
 * a hidden block goes stale and setSize has to refresh it when it is shown again.
 */
#include "HPMPHud.h"

#include <string>

#include "framework/geom/Rectangle.h"
#include "game/data/GameData.h"
#include "game/core/G.h"
#include "game/core/PixelSmoother.h"

namespace game {

using framework::BitmapData;
using framework::Rectangle;
using runtime::make;
using runtime::Ref;

namespace {
constexpr int BAR_X = 23;

Ref<BasicProgressBar> addBar(const Ref<BitmapSprite>& holder, const Ref<BitmapData>& picture, int y) {
    auto bar = make<BasicProgressBar>(picture);
    bar->set_x(BAR_X);
    bar->set_y(y);
    holder->addChild(bar);
    return bar;
}

// Room kept clear at each end of a bar, past its text's outline.
constexpr int TEXT_MARGIN = 2;
// The widest text a bar writes whole: the outline draws a pixel right of the text's width, and
// centring gives an odd pixel to the right.
constexpr int WIDEST_WHOLE_TEXT = HPMPHud::BAR_WIDTH - 2 * TEXT_MARGIN - 1;
}  // namespace

std::string HPMPHud::shortFigure(long long value) {
    // The unit is picked by magnitude and the sign is put back at the end. A figure widened from
    // int can be negated here without overflow.
    const long long size = value < 0 ? -value : value;
    if (size < 1000) return std::to_string(value);
    struct Unit {
        long long scale;
        char name;
    };
    const Unit unit = size >= 1000000000 ? Unit{1000000000, 'B'} : size >= 1000000 ? Unit{1000000, 'M'} : Unit{1000, 'K'};
    const long long whole = size / unit.scale;
    // Leaves three digits in all: 2364609 has whole 2, so two decimals, step 10000 and digits 236,
    // written 2.36M. 45678 has whole 45, so one decimal, step 100 and digits 456, written 45.6K.
    const int decimals = whole < 10 ? 2 : whole < 100 ? 1 : 0;
    long long step = unit.scale;
    for (int d = 0; d < decimals; ++d) step /= 10;
    std::string digits = std::to_string(size / step);
    // The last digits are the decimals, and their trailing zeros are dropped next: 2000000 gives
    // digits 200, the fraction 00 becomes empty and the result is 2M with no point.
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string shown = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    if (!fraction.empty()) shown += "." + fraction;
    return (value < 0 ? "-" : "") + shown + unit.name;
}

void HPMPHud::showFraction(const Ref<TextSprite>& text, int current, int max) {
    text->set_text(std::to_string(current) + "/" + std::to_string(max));
    // The width can only be tested once the full text is set. Both figures are then shortened
    // together, even if one alone would have made room.
    if (text->textWidth > WIDEST_WHOLE_TEXT) text->set_text(shortFigure(current) + "/" + shortFigure(max));
}

Ref<BitmapData> HPMPHud::barPicture(int body, int highlight, int shade) {
    auto bmd = make<BitmapData>(BAR_WIDTH, BAR_HEIGHT_LARGE, true, body);
    bmd->fillRect(make<Rectangle>(0, 0, BAR_WIDTH, 3), highlight);
    // Rows 12 to 14 are the last three of BAR_HEIGHT_LARGE, so a new height needs a new row here.
    bmd->fillRect(make<Rectangle>(0, 12, BAR_WIDTH, 3), shade);
    return bmd;
}

Ref<BitmapData> HPMPHud::hpBarPicture() {
    return barPicture(static_cast<int>(0xFFD40000), static_cast<int>(0xFFFF9E95), static_cast<int>(0xFF9B000A));
}
Ref<BitmapData> HPMPHud::mpBarPicture() {
    return barPicture(static_cast<int>(0xFF86FCFD), static_cast<int>(0xFFFFFFFF), static_cast<int>(0xFF5DB2BF));
}
Ref<BitmapData> HPMPHud::expBarPicture() {
    return barPicture(static_cast<int>(0xFFF0C600), static_cast<int>(0xFFFFFD73), static_cast<int>(0xFFCE7E00));
}

Ref<TextSprite> HPMPHud::barText(int barX, int barY) {
    auto text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, true, -1);
    text->set_x(static_cast<int>(barX + BAR_WIDTH * 0.5));
    text->set_y(barY + 1);
    return text;
}

HPMPHud::HPMPHud() {
    largeHolder = make<BitmapSprite>();
    // Later children are drawn over earlier ones: fills first, then the frame picture, then the
    // texts. The heights 5, 25 and 45 are repeated for the texts below and have to change in both
    // places.
    largeHealth = addBar(largeHolder, hpBarPicture(), 5);
    largeMagic = addBar(largeHolder, mpBarPicture(), 25);
    largeExp = addBar(largeHolder, expBarPicture(), 45);
    largeHUD = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/ui/hpmphudLarge.png"));
    largeHolder->addChild(largeHUD);
    hpText = barText(BAR_X, 5);
    mpText = barText(BAR_X, 25);
    expText = barText(BAR_X, 45);
    for (const auto& text : {hpText, mpText, expText}) largeHolder->addChild(text);
    addChild(largeHolder);
    // Comes last because it writes to all three bars and texts.
    update(std::nullopt, std::nullopt, std::nullopt);
}

void HPMPHud::update(std::optional<int> hpChange, std::optional<int> mpChange, std::optional<int> expChange) {
    if (!largeVisible) return;
    // A change of 0 stays a value; only a missing change is passed on as missing.
    auto asChange = [](std::optional<int> c) { return c ? std::optional<double>(*c) : std::nullopt; };
    largeHealth->update(asChange(hpChange), GameData::maxHP, GameData::hp);
    largeMagic->update(asChange(mpChange), GameData::maxMP, GameData::mp);
    largeExp->update(asChange(expChange), GameData::nextLevelAt, GameData::exp);
    showFraction(hpText, GameData::hp, GameData::maxHP);
    showFraction(mpText, GameData::mp, GameData::maxMP);
    showFraction(expText, GameData::exp, GameData::nextLevelAt);
}

void HPMPHud::updateLowHPAnim() {
    // Does not look at HP itself: the caller decides when health is low and calls this every frame
    // meanwhile.
    if (G::frameCount % LOW_HP_FLASH_FRAMES == 0 && largeVisible) largeHealth->flashCurrentAmount();
}

void HPMPHud::setSize(bool large) {
    // Set before update, which returns at once while the flag is false.
    largeVisible = large;
    largeHolder->set_visible(large);
    update(std::nullopt, std::nullopt, std::nullopt);
}

}  // namespace game

using game::HPMPHud;

RUNTIME_DEFINE_CLASS(HPMPHud, "HPMPHud", game::BitmapSprite, (auto& b) {
    b.template field<&HPMPHud::largeHealth>("largeHealth")
        .template field<&HPMPHud::largeMagic>("largeMagic")
        .template field<&HPMPHud::largeExp>("largeExp")
        .template field<&HPMPHud::largeVisible>("largeVisible")
        .template method<&HPMPHud::updateLowHPAnim>("updateLowHPAnim")
        .template method<&HPMPHud::update>("update")
        .template method<&HPMPHud::setSize>("setSize")
        .emptyInstance();
})
