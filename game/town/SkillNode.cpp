/*
 * Draws one node of a skill tree and applies its reward when it is unlocked. A static table maps a
 * type string to its description and icon cell, and setupButtonRects() cuts the frame pictures
 * that nodes share. It has to run before frames are shown; initialize() then picks a node's colour
 * set, icon and spell item. After that, enable() and disable() control the dimming cover, select()
 * and the mouse handlers swap the frame behind the icon, and activate() records the unlock,
 * credits the stat or spell and plays the effects.
 */
#include "SkillNode.h"

#include "platform/runtime/RunSeed.h"
#include <random>

#include "framework/events/MouseEvent.h"
#include "game/data/DataMap.h"
#include "game/data/DataUI.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/data/SkillCredit.h"
#include "game/kit/TweenProps.h"
#include "game/core/Audio.h"
#include "game/core/BMDCache.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/kit/HudLink.h"
#include "game/ui/ItemInventory.h"
#include "tween/Tweener.h"
#include "tween/easing/Quint.h"

namespace game {

using framework::Rectangle;
using runtime::make;
using runtime::Ref;
using runtime::String;

namespace {

// One generator serves all nodes. It is seeded from RunSeed at the first call and yields values
// from 0 up to but not including 1.
double random01() {
    static std::mt19937 source{static_cast<std::mt19937::result_type>(runtime::RunSeed::draw("game.SkillNode"))};
    return std::uniform_real_distribution<double>(0, 1)(source);
}

// What a stat type adds is SkillCredit's to say.
struct TypeRow {
    const char* type;
    const char* description;
    // Top left pixel of the icon's cell within its sheet.
    int iconX, iconY;
};

// Stat icons are 27-pixel cells of skillIcons.png, spell icons 40-pixel cells of skillIcons50.png.
const TypeRow TYPES[] = {
    {"hp", "HP + 20", 0, 0},
    {"hpX", "HP + 100", 0, 0},
    {"mp", "MP + 5", 27, 0},
    {"mpX", "MP + 25", 27, 0},
    {"att", "Attack + 1", 54, 0},
    {"attX", "Attack + 3", 54, 0},
    {"def", "Defense + 1", 81, 0},
    {"defX", "Defense + 3", 81, 0},
    {"mag", "Magic + 2", 108, 0},
    {"magX", "Magic + 10", 108, 0},
    {"crit", "Critical Chance + 2%", 54, 27},
    {"critX", "Critical Chance + 10%", 54, 27},
    {"exp", "Exp + 2%", 81, 27},
    {"expX", "Exp + 10%", 81, 27},
    {"gold", "Gold Dropped + 3%", 108, 27},
    {"goldX", "Gold Dropped + 15%", 108, 27},
    {"drop", "Item Drop Chance + 1%", 0, 54},
    {"dropX", "Item Drop Chance + 3%", 0, 54},
    {"potEff", "Potion Efficiency + 5%", 27, 54},
    {"potEffX", "Potion Efficiency + 25%", 27, 54},
    {"potDur", "Potion Duration + 1", 54, 54},
    {"potDurX", "Potion Duration + 3", 54, 54},
    {"heal", "Heal", 0, 0},
    {"fire", "Flamestrike", 40, 0},
    {"ice", "Iceslash", 80, 0},
    {"earth", "Earthspike", 120, 0},
    {"wind", "Windblast", 0, 40},
    {"dark", "Darkburst", 40, 40},
    {"light", "Lightbeam", 80, 40},
    {"revealer", "Revealer", 120, 40},
    {"telekinesis", "Telekinesis", 0, 80},
    {"transmute", "Transmute", 40, 80},
};
// Index of the "heal" row: 22 stat rows, 0 to 21, come before it. isSpellType() compares row
// positions with it, so stat rows must stay above the spells, and adding one means raising this
// number.
constexpr int FIRST_SPELL = 22;
constexpr int STAT_ICON = 27;
constexpr int SPELL_ICON = 40;

// Returns null for a type that is not in the table, which callers have to check.
const TypeRow* findType(const String& type) {
    for (const TypeRow& row : TYPES)
        if (type == row.type) return &row;
    return nullptr;
}

}  // namespace

// Fills the static frame tables, one bitmap per state and colour. The nodes share these bitmaps,
// so a frame shown on one node can be taken over by another; dropFrame() allows for that.
void SkillNode::setupButtonRects() {
    auto black = PixelSmoother::smoothAsset("assets/ui/skillButtonBlack.png");
    auto gold = PixelSmoother::smoothAsset("assets/ui/skillButtonGold.png");
    auto green = PixelSmoother::smoothAsset("assets/ui/skillButtonGreen.png");
    auto cut = [](const Ref<framework::BitmapData>& strip, const Ref<Rectangle>& cell) {
        auto bitmap = make<framework::Bitmap>(strip);
        // The clone keeps a bitmap's clipping rectangle separate from the shared table entry.
        bitmap->set_scrollRect(cell->clone());
        return bitmap;
    };
    for (int s = 0; s < STATE_COUNT; ++s) {
        // States lie three to a row in the strip: state 4 gives column 1, row 1, so its cell
        // starts one node size right and one down.
        const int column = s % 3, row = s / 3;
        BUTTON_RECTS_NORMAL[s] =
            make<Rectangle>(column * NODE_SIZE_NORMAL, row * NODE_SIZE_NORMAL, NODE_SIZE_NORMAL, NODE_SIZE_NORMAL);
        BUTTON_RECTS_LARGE[s] =
            make<Rectangle>(column * NODE_SIZE_LARGE, row * NODE_SIZE_LARGE, NODE_SIZE_LARGE, NODE_SIZE_LARGE);
        BUTTON_BITMAPS_BLACK[s] = cut(black, BUTTON_RECTS_NORMAL[s]);
        BUTTON_BITMAPS_GOLD[s] = cut(gold, BUTTON_RECTS_LARGE[s]);
        BUTTON_BITMAPS_GREEN[s] = cut(green, BUTTON_RECTS_LARGE[s]);
    }
}

String SkillNode::describe(const String& type) {
    const TypeRow* row = findType(type);
    return row ? String(row->description) : String("");
}

// An unknown type counts as a spell too, so initialize() still looks it up among the magic data.
bool SkillNode::isSpellType(const String& type) {
    const TypeRow* row = findType(type);
    return !row || row >= &TYPES[FIRST_SPELL];
}

// The center node gets a picture and nothing else: descText, icon and disabledSprite are not
// created for it. That is why the methods that use them return early on isCenter().
void SkillNode::initialize(const String& id_, const String& type_, const String& color) {
    id = id_;
    type = type_;
    if (isCenter()) {
        addChild(make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/skillButtonCenter.png")));
        nodeSize = NODE_SIZE_NORMAL;
        set_mouseEnabled(false);
        return;
    }
    // Any colour other than black, gold or null is treated as green.
    const bool green = !color.isNull() && color != COLOR_BLACK && color != COLOR_GOLD;
    if (color.isNull() || color == COLOR_BLACK) {
        nodeSize = NODE_SIZE_NORMAL;
        buttonBitmaps = BUTTON_BITMAPS_BLACK;
    } else if (color == COLOR_GOLD) {
        gold = true;
        nodeSize = NODE_SIZE_LARGE;
        buttonBitmaps = BUTTON_BITMAPS_GOLD;
    } else {
        nodeSize = NODE_SIZE_LARGE;
        buttonBitmaps = BUTTON_BITMAPS_GREEN;
    }
    activated = false;
    descText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, true, -1, false, false, -5.0,
                                2, true);
    // The colour picks the sheet while the type picks the cell size below, so a spell type has to
    // come with a green colour for its cell to match the sheet.
    icon = make<BitmapSprite>(
        PixelSmoother::smoothAsset(green ? "assets/ui/skillIcons50.png" : "assets/ui/skillIcons.png"));
    int cell = STAT_ICON;
    if (const TypeRow* row = findType(type)) {
        cell = isSpellType(type) ? SPELL_ICON : STAT_ICON;
        icon->set_scrollRect(make<Rectangle>(row->iconX, row->iconY, cell, cell));
    }
    // Kept for creditStat(), which hands it out on unlocking. It stays unset when no magic data
    // has that name.
    if (isSpellType(type))
        if (auto data = ItemData::findMagicDataByName(type)) spellItem = make<Item>(data);
    descText->set_visible(false);
    descText->set_x(static_cast<int>(nodeSize * 0.5));
    addChild(descText);
    icon->set_alpha(0.8);
    // Centres the cell and drops the fraction: a nodeSize of 60 with a 27-pixel cell would give 30
    // - 13.5 = 16.5, so 16.
    const int iconOffset = static_cast<int>(nodeSize * 0.5 - cell * 0.5);
    icon->set_x(iconOffset);
    icon->set_y(iconOffset);
    addChild(icon);
    // The node size is part of the file name, so changing a size constant needs a cover picture of
    // the new size.
    disabledSprite = make<BitmapSprite>(PixelSmoother::smoothAsset(
        String(green ? "assets/ui/skillButtonDisabledGreen" : "assets/ui/skillButtonDisabled") +
        std::to_string(nodeSize) + ".png"));
    disabledSprite->set_alpha(0.5);
    // Added last to lie over the icon, so a new node looks disabled until enable() removes the
    // cover.
    addChild(disabledSprite);
    descText->set_mouseEnabled(false);
    set_mouseEnabled(false);
    if (!Game::mobile)
        addEventListener(framework::MouseEvent::MOUSE_OVER, runtime::Function::method<&SkillNode::mouseOver>(this));
}

void SkillNode::enable() {
    enabled = true;
    if (isCenter()) return;
    if (disabledSprite && disabledSprite->get_parent().get() == this) removeChild(disabledSprite);
    if (icon) icon->set_alpha(1);
}

// Adding the cover again puts it on top of the icon, and the icon fades further than the 0.8 it
// starts with.
void SkillNode::disable() {
    enabled = false;
    if (isCenter()) return;
    if (disabledSprite) addChild(disabledSprite);
    if (icon) icon->set_alpha(0.5);
}

// Without credit the node is only marked active, with no reward, record, sound or effects, which
// suits an unlock that was already counted. With credit, each call adds the id and the reward
// again, so it belongs to the first unlock only.
void SkillNode::activate(bool credit) {
    if (isCenter()) return;
    activated = true;
    if (!credit) return;
    GameData::skillNodesUnlocked.push_back(id);
    creditStat();
    Audio::playSound("skillnode", 0.2);

    for (int i = 0; i < 50; ++i) {
        const bool big = random01() >= 0.5;
        auto square = gold ? (big ? BMDCache::goldSquare4x4 : BMDCache::goldSquare2x2)
                           : (big ? BMDCache::whiteSquare4x4 : BMDCache::whiteSquare2x2);
        auto spark = make<BitmapSprite>(square);
        spark->set_x(random01() * nodeSize);
        spark->set_y(random01() * nodeSize);
        // Targets run from one node size left of the node's origin to two right of it, so sparks
        // fly out on both sides; a draw of 0.5 lands on the middle. The next line does the same
        // vertically.
        const double x = nodeSize * random01() * 3 - nodeSize;
        const double y = nodeSize * random01() * 3 - nodeSize;
        addEffect(spark, 2, {{"x", x}, {"y", y}, {"alpha", 0}});
    }
    auto ring = make<BitmapSprite>(PixelSmoother::smoothAsset(gold ? "assets/ui/skillButtonActivationGold.png"
                                                                    : "assets/ui/skillButtonActivation.png"));
    ring->set_scaleX(0.66);
    ring->set_scaleY(0.66);
    // Scaling grows from the sprite's top left corner, so the ring also moves 35 pixels up and
    // left to spread around the node.
    addEffect(ring, 0.6, {{"x", -35}, {"y", -35}, {"scaleX", 1.9811}, {"scaleY", 1.9811}, {"alpha", 0}});
}

void SkillNode::addEffect(const Ref<BitmapSprite>& sprite, double seconds,
                          std::initializer_list<std::pair<const char*, double>> to) {
    // Neither it nor its picture takes a press: flying over a neighbouring node, it would take
    // that node's click for this one.
    sprite->set_mouseEnabled(false);
    sprite->set_mouseChildren(false);
    // Index 0 puts the effect behind the node's icon and frame.
    addChildAt(sprite, 0);
    if (auto actuator = ::tween::Tweener::tween(sprite, seconds, TweenProps::of(to))) {
        actuator->ease(::tween::Quint::get_easeOut());
        sprite->tween(actuator);
    }
    // Registered with the menu effects even if no tween was started.
    DataMap::get().addMenuEffect(sprite);
}

// Tries the type as a stat first; only when SkillCredit reports false is the spell item given. The
// displays are refreshed in both cases.
void SkillNode::creditStat() {
    if (!SkillCredit::credit(type) && spellItem) {
        // A spell learnt is new to the inventory: it takes the hotkey bar's first free slot.
        GameData::addItem(spellItem, 1, true);
        if (auto inventory = HudLink::get().inventory()) inventory->updateItems();
    }
    DataUI::get().updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
    HudLink::get().updateEquipmentStats();
}

// The parent check matters because the shared bitmap may by now sit in another node. overBitmap
// itself keeps its value.
void SkillNode::dropFrame() {
    if (overBitmap && overBitmap->get_parent().get() == this) removeChild(overBitmap);
}

// state indexes the node's bitmap set and must be below STATE_COUNT. The frame goes in at index 0,
// behind the icon.
void SkillNode::showFrame(int state) {
    dropFrame();
    overBitmap = buttonBitmaps[state];
    if (overBitmap) addChildAt(overBitmap, 0);
}

void SkillNode::select() {
    if (isCenter()) return;
    showFrame(activated ? ACTIVE_SELECTED : INACTIVE_SELECTED);
    // The description's text is made the first time it shows, not for every node as the tree opens.
    if (descText->text.empty()) descText->set_text(describe(type));
    // Cleared before the tween starts, so that its completion leaves the text showing.
    removeTextAfterTween = false;
    descText->set_y(0);
    descText->set_visible(true);
    descText->set_alpha(0);
    // Over 0.2 seconds the text rises from the node's top edge by half a node size while fading
    // in.
    if (auto actuator = ::tween::Tweener::tween(descText, 0.2, TweenProps::of({{"y", -nodeSize * 0.5}, {"alpha", 1}})))
        actuator->onComplete(runtime::Function::method<&SkillNode::textTweenComplete>(this));
}

void SkillNode::deselect() {
    if (isCenter()) return;
    dropFrame();
    overBitmap = nullptr;
    // The text is hidden at once, but the tween from select() may still be running; the flag makes
    // textTweenComplete() hide it again at the end.
    removeTextAfterTween = true;
    descText->set_visible(false);
}

void SkillNode::textTweenComplete() {
    if (removeTextAfterTween) descText->set_visible(false);
}

void SkillNode::mouseOver(const Ref<framework::Event>&) {
    // A selected frame takes precedence over the hover frame. Returning here also skips the
    // MOUSE_OUT listener, whose handler drops whatever frame is up.
    if (overBitmap && (overBitmap == buttonBitmaps[ACTIVE_SELECTED] || overBitmap == buttonBitmaps[INACTIVE_SELECTED]))
        return;
    showFrame(activated ? ACTIVE_OVER : INACTIVE_OVER);
    addEventListener(framework::MouseEvent::MOUSE_OUT, runtime::Function::method<&SkillNode::mouseOut>(this));
}

// Removes its own listener, which the next mouseOver() that shows a hover frame adds again.
void SkillNode::mouseOut(const Ref<framework::Event>&) {
    dropFrame();
    removeEventListener(framework::MouseEvent::MOUSE_OUT, runtime::Function::method<&SkillNode::mouseOut>(this));
}

}  // namespace game

using game::SkillNode;

// The quoted names are plain strings, so the compiler does not check them against the members when
// one is renamed.
RUNTIME_DEFINE_CLASS(SkillNode, "SkillNode", framework::Sprite, (auto& b) {
    b.template field<&SkillNode::id>("id")
        .template field<&SkillNode::enabled>("enabled")
        .template field<&SkillNode::type>("type")
        .template field<&SkillNode::activated>("activated")
        .template field<&SkillNode::nodeSize>("nodeSize")
        .template field<&SkillNode::spellItem>("spellItem")
        .template field<&SkillNode::branchType>("branchType")
        .template field<&SkillNode::disabledSprite>("disabledSprite")
        .template field<&SkillNode::icon>("icon")
        .template field<&SkillNode::descText>("descText")
        .template field<&SkillNode::removeTextAfterTween>("removeTextAfterTween")
        .template field<&SkillNode::gold>("gold")
        .template field<&SkillNode::overBitmap>("overBitmap")
        .template staticMethod<&SkillNode::setupButtonRects>("setupButtonRects")
        .template method<&SkillNode::initialize>("initialize")
        .template method<&SkillNode::enable>("enable")
        .template method<&SkillNode::disable>("disable")
        .template method<&SkillNode::activate>("activate")
        .template method<&SkillNode::select>("select")
        .template method<&SkillNode::deselect>("deselect")
        .template method<&SkillNode::textTweenComplete>("textTweenComplete")
        .template method<&SkillNode::mouseOver>("mouseOver")
        .template method<&SkillNode::mouseOut>("mouseOut")
        .template method<&SkillNode::creditStat>("creditStat")
        .emptyInstance();
})
