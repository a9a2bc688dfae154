#pragma once
// What a window shows as a player reads it: every text drawn in it, read from the pixels of its
// glyphs, held against the window it sits in (the nearest framed window or button holding it),
// against every other text and against every icon (a small picture that is no frame, no button
// face and no text). Finds a text that leaves its window, two texts whose drawn boxes meet and a
// text drawn over an icon; a layout made so on purpose is let through by a rule that says why.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "framework/display/DisplayObject.h"
#include "framework/display/DisplayObjectContainer.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "game/kit/BaseScroller.h"
#include "game/kit/BasicButton.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/ButtonTemplate.h"
#include "game/kit/Scale9BitmapSprite.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/TextSprite.h"
#include "game/town/UIGemShop.h"
#include "game/town/SkillNode.h"
#include "game/town/SkillTreeMenu.h"
#include "game/core/C.h"
#include "game/ui/HotkeySlot.h"
#include "tests/game/DrawnBounds.h"

namespace testing_game {

// A box on the stage, [left, right) x [top, bottom); empty when it holds no pixel.
struct StageBox {
    double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
    bool empty() const { return left >= right || top >= bottom; }
    void add(const StageBox& o) {
        if (o.empty()) return;
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
    // Whether the two share at least a pixel's area (touching edges do not).
    bool meets(const StageBox& o) const {
        if (empty() || o.empty()) return false;
        return std::min(right, o.right) - std::max(left, o.left) > 0.5 &&
               std::min(bottom, o.bottom) - std::max(top, o.top) > 0.5;
    }
    // How far this box reaches out of `o` on its furthest side (0 when inside).
    double outside(const StageBox& o) const {
        if (empty()) return 0;
        return std::max({0.0, o.left - left, right - o.right, o.top - top, bottom - o.bottom});
    }
    std::string text() const {
        std::ostringstream s;
        s << "(" << left << "," << top << ")-(" << right << "," << bottom << ")";
        return s.str();
    }
};

// The least alpha of a pixel a player sees: fainter ones (a slider knob's hit area) are not read.
constexpr unsigned SEEN_ALPHA = 24;

// The stage box of the pixels `bitmap` draws that a player sees, within its scroll rectangle.
inline StageBox drawnBox(const runtime::Ref<framework::Bitmap>& bitmap) {
    StageBox box;
    const ShownPixels shown = shownPixels(bitmap);
    if (!shown.data) return box;
    const int w = shown.width, h = shown.height;
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((static_cast<unsigned>(shown.data->getPixel32(shown.x + x, shown.y + y)) >> 24) >= SEEN_ALPHA) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return box;
    auto a = bitmap->localToGlobal(runtime::make<framework::Point>(shown.x + minX, shown.y + minY));
    auto b = bitmap->localToGlobal(runtime::make<framework::Point>(shown.x + maxX + 1, shown.y + maxY + 1));
    box.left = std::min(a->x, b->x);
    box.right = std::max(a->x, b->x);
    box.top = std::min(a->y, b->y);
    box.bottom = std::max(a->y, b->y);
    return box;
}

// The stage box of a framed window or a button: its frame's outer edge.
inline StageBox frameBox(const runtime::Ref<framework::DisplayObject>& holder) {
    double w = 0, h = 0;
    if (auto win = holder.cast<game::BasicWindow>()) w = win->winWidth, h = win->winHeight;
    else if (auto button = holder.cast<game::BasicButton>()) w = button->buttonWidth, h = button->buttonHeight;
    auto a = holder->localToGlobal(runtime::make<framework::Point>(0, 0));
    auto b = holder->localToGlobal(runtime::make<framework::Point>(w, h));
    return {std::min(a->x, b->x), std::min(a->y, b->y), std::max(a->x, b->x), std::max(a->y, b->y)};
}

// One drawn piece of a window: a text or an icon, where it is drawn, and the window it sits in.
struct DrawnPiece {
    runtime::Ref<framework::DisplayObject> node;
    StageBox box;
    runtime::Ref<framework::DisplayObject> window;
    std::string what;
};

// A layout a Part makes on purpose: a text that may meet the other piece, and why.
struct MeantOverlap {
    std::string reason;
    std::function<bool(const DrawnPiece& text, const DrawnPiece& other)> applies;
};

struct WindowTexts {
    std::vector<DrawnPiece> texts, icons;
    std::vector<std::string> faults;
    // The meant overlaps met, by reason.
    std::vector<std::string> meant;
};

namespace detail {

inline std::string classOf(const runtime::Ref<framework::DisplayObject>& o) {
    const runtime::ClassInfo* info = o ? o->classInfo() : nullptr;
    return info ? info->name() : "DisplayObject";
}

inline bool shown(const runtime::Ref<framework::DisplayObject>& o) { return o->get_visible() && o->get_alpha() > 0; }

// The frame pictures of a framed window or a button: not icons.
inline bool isFramePart(const runtime::Ref<framework::DisplayObject>& parent, const runtime::Ref<framework::DisplayObject>& child) {
    if (auto s9 = parent.cast<game::Scale9BitmapSprite>(); s9 && s9->sprite.get() == child.get()) return true;
    if (auto win = parent.cast<game::BasicWindow>();
        win && (win->hoverLayer.get() == child.get() || win->selectedLayer.get() == child.get()))
        return true;
    runtime::Ref<game::ButtonTemplate> b;
    for (auto p = parent; p && !b; p = p->get_parent()) b = p.cast<game::ButtonTemplate>();
    if (b && (b->unselectedSprite.get() == child.get() || b->overSprite.get() == child.get() ||
              b->selectedSprite.get() == child.get() || b->hitBitmap.get() == child.get()))
        return true;
    return false;
}

inline std::string describe(const runtime::Ref<framework::DisplayObject>& o) {
    if (auto t = o.cast<game::TextSprite>()) return "\"" + t->text.str() + "\"";
    std::string chain;
    for (auto p = o; p; p = p->get_parent()) {
        std::string n = classOf(p);
        if (!chain.empty()) chain = n + ">" + chain;
        else chain = n;
        if (p.cast<game::BasicWindow>() || p.cast<game::BasicButton>()) break;
    }
    return "picture in " + chain;
}

inline void collect(const runtime::Ref<framework::DisplayObject>& node, runtime::Ref<framework::DisplayObject> window,
                    double stageScale, WindowTexts& out) {
    if (!shown(node)) return;
    if (node.cast<game::BasicWindow>() || node.cast<game::BasicButton>()) window = node;
    if (auto text = node.cast<game::TextSprite>()) {
        if (text->text.empty()) return;
        StageBox box;
        std::function<void(const runtime::Ref<framework::DisplayObject>&)> glyphs = [&](const auto& o) {
            if (!shown(o)) return;
            if (auto bitmap = o.template cast<framework::Bitmap>()) box.add(drawnBox(bitmap));
            if (auto c = o.template cast<framework::DisplayObjectContainer>())
                for (int i = 0; i < c->get_numChildren(); ++i) glyphs(c->getChildAt(i));
        };
        glyphs(node);
        if (!box.empty()) out.texts.push_back({node, box, window, describe(node)});
        return;
    }
    if (auto bitmap = node.cast<framework::Bitmap>()) {
        // An icon is small: a picture stretched over a panel or a bar is a background.
        auto data = bitmap->get_bitmapData();
        if (!data) return;
        double w = data->get_width(), h = data->get_height();
        if (auto cut = bitmap->get_scrollRect()) w = std::min(w, cut->width), h = std::min(h, cut->height);
        auto a = bitmap->localToGlobal(runtime::make<framework::Point>(0, 0));
        auto b = bitmap->localToGlobal(runtime::make<framework::Point>(w, h));
        if (std::abs(b->x - a->x) > 64 * stageScale || std::abs(b->y - a->y) > 64 * stageScale) return;
        StageBox box = drawnBox(bitmap);
        if (!box.empty()) out.icons.push_back({node, box, window, describe(node)});
        return;
    }
    if (auto c = node.cast<framework::DisplayObjectContainer>())
        for (int i = 0; i < c->get_numChildren(); ++i) {
            auto child = c->getChildAt(i);
            if (!isFramePart(node, child)) collect(child, window, stageScale, out);
        }
}

}  // namespace detail

// Reads every text and icon `root` shows and checks each text against its window, the other texts
// and the icons. `stageScale` is the interface's scale on the stage (icons are at most 64 pixels
// of the interface).
inline WindowTexts checkTexts(const runtime::Ref<framework::DisplayObject>& root, double stageScale,
                              const std::vector<MeantOverlap>& meant) {
    WindowTexts out;
    if (!root || !root->get_stage()) {
        out.faults.push_back("the window is not on the stage");
        return out;
    }
    detail::collect(root, nullptr, stageScale, out);
    auto allowed = [&](const DrawnPiece& text, const DrawnPiece& other) {
        for (const MeantOverlap& m : meant)
            if (m.applies(text, other)) {
                if (std::find(out.meant.begin(), out.meant.end(), m.reason) == out.meant.end()) out.meant.push_back(m.reason);
                return true;
            }
        return false;
    };
    // Half a device pixel of slack for the rounding of a scaled stage.
    const double slack = 0.5;
    for (std::size_t i = 0; i < out.texts.size(); ++i) {
        const DrawnPiece& t = out.texts[i];
        if (t.window) {
            const double past = t.box.outside(frameBox(t.window));
            if (past > slack && !allowed(t, {t.window, frameBox(t.window), nullptr, "its window"}))
                out.faults.push_back(t.what + " leaves its " + detail::classOf(t.window) + " by " +
                                     std::to_string(static_cast<int>(std::ceil(past))) + " px");
        }
        for (std::size_t j = i + 1; j < out.texts.size(); ++j) {
            const DrawnPiece& u = out.texts[j];
            if (t.box.meets(u.box) && !allowed(t, u) && !allowed(u, t))
                out.faults.push_back(t.what + " " + t.box.text() + " meets " + u.what + " " + u.box.text());
        }
        for (const DrawnPiece& icon : out.icons)
            if (t.box.meets(icon.box) && !allowed(t, icon))
                out.faults.push_back(t.what + " " + t.box.text() + " over the " + icon.what + " " + icon.box.text());
    }
    return out;
}

// Whether `o` is `ancestor` or lies inside it.
inline bool within(runtime::Ref<framework::DisplayObject> o, const framework::DisplayObject* ancestor) {
    for (; o; o = o->get_parent())
        if (o.get() == ancestor) return true;
    return false;
}

// The nearest holder of `o` of class T, or null.
template <class T>
runtime::Ref<T> holderOf(runtime::Ref<framework::DisplayObject> o) {
    for (; o; o = o->get_parent())
        if (auto t = o.template cast<T>()) return t;
    return nullptr;
}

// The overlaps the windows' own layouts make, each with its reason.
inline std::vector<MeantOverlap> meantOverlaps() {
    return {
        {"an item icon's count is written over the corner of its picture",
         [](const DrawnPiece& text, const DrawnPiece& other) {
             auto icon = holderOf<game::ItemIcon>(text.node);
             return icon && icon->amountText.get() == text.node.get() && within(other.node, icon.get());
         }},
        {"a scroller's entries crowd into its edge bands and fade out there, the entries past its window gathered "
         "at its ends",
         [](const DrawnPiece& text, const DrawnPiece& other) {
             auto scroller = holderOf<game::BaseScroller>(text.node);
             if (!scroller || holderOf<game::BaseScroller>(other.node).get() != scroller.get()) return false;
             auto entryOf = [&](runtime::Ref<framework::DisplayObject> o) {
                 while (o && o->get_parent().get() != scroller->iconHolder.get()) o = o->get_parent();
                 return o;
             };
             auto a = entryOf(text.node), b = entryOf(other.node);
             const double last = scroller->areaWidth - game::C::ITEM_SIZE;
             auto atEdge = [&](const runtime::Ref<framework::DisplayObject>& entry) {
                 return entry->get_alpha() < 1 || entry->get_x() < 0.1 * last || entry->get_x() > 0.9 * last;
             };
             return a && b && a.get() != b.get() && (atEdge(a) || atEdge(b));
         }},
        {"the skill tree's header bar is laid over the tree, which the player pans beneath it",
         [](const DrawnPiece& text, const DrawnPiece& other) {
             return holderOf<game::SkillTreeMenu>(text.node) && !holderOf<game::SkillNode>(text.node) &&
                    holderOf<game::SkillNode>(other.node);
         }},
        {"a hotkey slot's number is written in the corner of its box",
         [](const DrawnPiece& text, const DrawnPiece& other) {
             auto slot = holderOf<game::HotkeySlot>(text.node);
             return slot && within(other.node, slot.get()) && !other.node.cast<game::TextSprite>();
         }},
        {"an item icon's price is written on its price plate, which lies over the top edge of the icon's box",
         [](const DrawnPiece& text, const DrawnPiece& other) {
             auto icon = holderOf<game::ItemIcon>(text.node);
             return icon && icon->amountText.get() != text.node.get() && icon->nameText.get() != text.node.get() &&
                    within(other.node, icon.get()) && !other.node.cast<game::TextSprite>();
         }},
        {"a gem shop button's gem stands at y 20 under its label at y 8: a label's descender (\"Magic\") reaches "
         "into the gem's cell",
         [](const DrawnPiece& text, const DrawnPiece& other) {
             auto label = text.node.cast<game::TextSprite>();
             auto button = holderOf<game::BasicButton>(text.node);
             return label && button && holderOf<game::UIGemShop>(button) && label->get_parent().get() == button.get() &&
                    within(other.node, button.get()) && other.box.top > text.box.top;
         }},
    };
}

}  // namespace testing_game
