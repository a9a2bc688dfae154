/*
 * Lays out a string in glyph cells and shows it either as one flat bitmap or as separate glyphs
 * that are revealed and moved step by step. set_text drives this: it tries the shared bitmap
 * cache, strips the markup tags, lets layout place glyphs in lines, and hands those to showGlyphs
 * when animated or to flatten otherwise. updateTextAnim works on the glyph lists that showGlyphs
 * filled and has to be called repeatedly for an animated text to appear. The fonts must exist
 * first; SpriteFont::createFonts makes them through createFonts here.
 */
#include "TextSprite.h"

#include "platform/runtime/RunSeed.h"
#include <cmath>
#include <random>

#include "framework/assets/Assets.h"
#include "game/core/Game.h"
#include "platform/runtime/DynamicObject.h"
#include "tween/Tweener.h"
#include "tween/easing/Quad.h"

namespace game {

using framework::Bitmap;
using framework::BitmapData;
using runtime::make;
using runtime::Ref;

namespace {
// Ties go up for negative values as well: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

double uniform() {
    static std::mt19937 generator{static_cast<std::mt19937::result_type>(runtime::RunSeed::draw("game.TextSprite"))};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}
}  // namespace

TextSprite::TextSprite(const Ref<SpriteFont>& font, const runtime::String& text, bool wrap, int textWidth,
                       int lineSpacing, bool centered, int kerning, bool animated, bool bounce, double bounceVelocity,
                       int animCharsPerFrame, bool useCache)
    : textWidth(textWidth), font(font), wrap(wrap), lineSpacing(lineSpacing), centered(centered),
      textKerning(kerning), animated(animated), animCharsPerFrame(animCharsPerFrame), useCache(useCache),
      bounce(bounce), bounceVelocity(bounceVelocity) {
    // Doubles the reveal per call at 30 frames a second, so 2 glyphs become 4.
    if (Game::frameRate == 30) this->animCharsPerFrame *= 2;
    set_text(text.isNull() ? runtime::String("") : text);
    set_mouseEnabled(false);
    set_mouseChildren(false);
}

void TextSprite::createFonts() {
    struct Row {
        Ref<SpriteFont>* font;
        const char* atlas;
        const std::vector<int>* table;
        int height;
        int spaceWidth;
        uint32_t color;
    };
    const char* const plain14 = "assets/fonts/mediSans14.png";
    const char* const outline14 = "assets/fonts/mediSansOutline14.png";
    const char* const plain20 = "assets/fonts/mediSans20.png";
    const char* const outline20 = "assets/fonts/mediSansOutline20.png";
    const auto* o14 = &SpriteFont::MAP_MEDIEVAL_SANS_14_OUTLINE;
    const auto* o20 = &SpriteFont::MAP_MEDIEVAL_SANS_20_OUTLINE;
    const Row rows[] = {
        {&MEDIEVAL_SANS_14, plain14, &SpriteFont::MAP_MEDIEVAL_SANS_14, 14, 5, 0},
        {&MEDIEVAL_SANS_14_OUTLINE, outline14, o14, 16, 5, 0},
        {&MEDIEVAL_SANS_14_OUTLINE_RED, outline14, o14, 16, 5, 0xFFFF0000},
        {&MEDIEVAL_SANS_14_OUTLINE_GREEN, outline14, o14, 16, 5, 0xFF00FF00},
        {&MEDIEVAL_SANS_14_OUTLINE_ORANGE, outline14, o14, 16, 5, 0xFFFF8543},
        {&MEDIEVAL_SANS_14_OUTLINE_YELLOW, outline14, o14, 16, 5, 0xFFFFFD73},
        {&MEDIEVAL_SANS_14_OUTLINE_PURPLE, outline14, o14, 16, 5, 0xFF913FB7},
        {&MEDIEVAL_SANS_14_OUTLINE_CYAN, outline14, o14, 16, 5, 0xFF86FCFD},
        {&MEDIEVAL_SANS_20, plain20, &SpriteFont::MAP_MEDIEVAL_SANS_20, 20, 6, 0},
        {&MEDIEVAL_SANS_20_OUTLINE, outline20, o20, 22, 7, 0},
        {&MEDIEVAL_SANS_20_OUTLINE_ORANGE, outline20, o20, 22, 7, 0xFFFF8543},
        {&MEDIEVAL_SANS_20_OUTLINE_YELLOW, outline20, o20, 22, 7, 0xFFFFFD73},
        {&MEDIEVAL_SANS_20_OUTLINE_PURPLE, outline20, o20, 22, 7, 0xFF913FB7},
        {&MEDIEVAL_SANS_20_OUTLINE_RED, outline20, o20, 22, 7, 0xFFFF0000},
        {&MEDIEVAL_SANS_20_OUTLINE_GREEN, outline20, o20, 22, 7, 0xFF00FF00},
    };
    // Colour variants use the same atlas and table as their outline font and differ in the colour
    // alone, where 0 leaves the atlas unpainted.
    for (const Row& row : rows)
        *row.font = make<SpriteFont>(framework::Assets::getBitmapData(row.atlas), *row.table, row.height,
                                     row.spaceWidth, 0, row.color);
}

// Lists the settings that layout reads, with the raw text, tags included. Font id 1 and the text
// Hi, centred and unwrapped with zeros elsewhere, give 1,Hi,false,true,0,0,0. maxLines is added
// only when layout would act on it.
std::string TextSprite::cacheKey(const runtime::String& value) const {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return std::to_string(font->id) + "," + value.str() + "," + flag(wrap) + "," + flag(centered) + "," +
           std::to_string(textWidth) + "," + std::to_string(lineSpacing) + "," + std::to_string(textKerning) +
           (wrap && maxLines > 0 ? "," + std::to_string(maxLines) : "");
}

runtime::String TextSprite::set_text(const runtime::String& value) {
    removeChildren();
    if (value.empty()) {
        text = value.isNull() ? runtime::String("") : value;
        return text;
    }
    // Built before the rest because readMarkup may change font and layout may change textWidth;
    // flatten stores under this same key, so a lookup from the same starting settings finds it.
    const std::string key = cacheKey(value);
    if (useCache && !animated) {
        auto cached = STATIC_BMD_CACHE.find(key);
        if (cached != STATIC_BMD_CACHE.end()) {
            destroyAndRemoveChildren();
            staticBitmap = make<Bitmap>(cached->second);
            addChild(staticBitmap);
            textHeight = cached->second->get_height();
            // flatten makes the bitmap two columns wider than the text, so a bitmap 42 wide means
            // a textWidth of 40.
            textWidth = cached->second->get_width() - 2;
            if (centered && !wrap) staticBitmap->set_x(-roundHalfUp(cached->second->get_width() * 0.5));
            text = value;
            return text;
        }
    }
    std::string plain = readMarkup(value.str());
    allChars.clear();
    allCharsOrigins.clear();
    nextCharIndexToShow = 0;
    allShown = false;
    if (bounce) {
        velocities.clear();
        bounceStatuses.clear();
        doneBouncing = false;
    }
    const std::vector<Line> lines = layout(plain);
    if (animated) showGlyphs(lines);
    else flatten(lines, key);
    text = runtime::String(plain);
    return text;
}

void TextSprite::changeFont(const Ref<SpriteFont>& newFont, const runtime::String& newText, bool redraw) {
    font = newFont;
    // readMarkup passes redraw as false because it already runs inside set_text, which would
    // otherwise be entered again.
    if (redraw) set_text(newText.isNull() ? text : newText);
}

void TextSprite::updateTextAnim() {
    // Placed before the early return so that shaking goes on after the last glyph is shown. Each
    // offset is at least -2 and below 0, so a draw of 0.5 puts the glyph 1 pixel left of or above
    // its origin.
    if (effect == EFFECT_SHAKE)
        for (std::size_t i = 0; i < allChars.size() && i < allCharsOrigins.size(); ++i) {
            allChars[i]->set_x(allCharsOrigins[i]->x - 2 + 2 * uniform());
            allChars[i]->set_y(allCharsOrigins[i]->y - 2 + 2 * uniform());
        }
    if (text.empty() || (allShown && doneBouncing)) return;
    if (!allShown) {
        // A text of spaces alone has no glyphs; this keeps the loop from reading an empty list.
        if (allChars.empty()) allShown = true;
        for (int k = 0; k < animCharsPerFrame && !allShown; ++k) {
            const Ref<Bitmap>& g = allChars[static_cast<std::size_t>(nextCharIndexToShow)];
            g->set_visible(true);
            if (effect == EFFECT_YELL) {
                auto cell = g->get_scrollRect();
                const int hw = cell ? static_cast<int>(cell->width * 0.5) : 0;
                const int hh = cell ? static_cast<int>(cell->height * 0.5) : 0;
                const double x = g->get_x(), y = g->get_y();
                // Scaling by 2 grows the glyph right and down, so half a cell is taken off to keep
                // its centre: a 10 by 14 cell moves by 5 and 7. The tween then returns it to the
                // saved x and y and to scale 1.
                g->set_x(x - hw);
                g->set_y(y - hh);
                g->set_scaleX(2);
                g->set_scaleY(2);
                auto props = make<runtime::DynamicObject>();
                props->setField("x", runtime::Value(x));
                props->setField("y", runtime::Value(y));
                props->setField("scaleX", runtime::Value(1));
                props->setField("scaleY", runtime::Value(1));
                if (auto actuator = ::tween::Tweener::tween(g, 0.1, props)) actuator->ease(::tween::Quad::get_easeIn());
            }
            // Glyphs are revealed in order, so entry i of these lists belongs to allChars[i].
            if (bounce) {
                velocities.push_back(bounceVelocity);
                bounceStatuses.push_back(true);
            }
            if (++nextCharIndexToShow >= static_cast<int>(allChars.size())) allShown = true;
        }
    }
    if (!bounce) return;
    // Assumed until a glyph still in motion clears it. A glyph that comes to rest in this call
    // clears it too, so the end is noticed one call later.
    doneBouncing = true;
    for (std::size_t i = 0; i < allChars.size() && i < bounceStatuses.size(); ++i) {
        const Ref<Bitmap>& g = allChars[i];
        if (!g->get_visible() || !bounceStatuses[i]) continue;
        double y = g->get_y() + velocities[i];
        // 0 is the resting line and positive y lies below it. With a damp of 0.5, y 4 and velocity
        // 6 become -2 and -3, a smaller rebound.
        if (y > 0) {
            y = -(y * textBounceDamp);
            velocities[i] = -textBounceDamp * velocities[i];
        }
        // Both must be small: at the top of a bounce the velocity is near 0 while the glyph is
        // still in the air.
        if (std::abs(y) < 0.5 && std::abs(velocities[i]) < 0.5) {
            y = 0;
            bounceStatuses[i] = false;
        }
        g->set_y(y);
        velocities[i] += bounceGravity;
        doneBouncing = false;
    }
}

std::string TextSprite::readMarkup(std::string value) {
    // A tag without its closing bracket is left as text.
    auto size = value.find("[SIZE:");
    if (size != std::string::npos) {
        auto end = value.find(']', size);
        if (end != std::string::npos) {
            changeFont(MEDIEVAL_SANS_20, nullptr, false);
            value.erase(size, end - size + 1);
        }
    }
    effect = EFFECT_NONE;
    auto tag = value.find("[EFFECT:");
    if (tag != std::string::npos) {
        auto end = value.find(']', tag);
        if (end != std::string::npos) {
            // The opening is 8 characters long, so the name starts at tag + 8. A name that
            // updateTextAnim does not test for changes nothing.
            effect = runtime::String(value.substr(tag + 8, end - tag - 8));
            value.erase(tag, end - tag + 1);
        }
    }
    return value;
}

std::vector<TextSprite::Line> TextSprite::layout(const std::string& value) {
    const SpriteFont& f = *font;
    // penX is the pen in the current line, w the width counted for centring and n the number of
    // glyphs placed so far in the current word.
    int penX = 0, w = 0, n = 0;
    std::vector<Line> lines(1);
    std::size_t length = 1;
    for (std::size_t pos = 0; pos < value.size(); pos += length) {
        const int index = SpriteFont::glyphIndex(value, pos, &length);
        // Whatever has no glyph, a line break included, advances like one space and ends the word.
        if (index < 0) {
            penX += f.spaceWidth + f.kerning + textKerning;
            w += f.spaceWidth;
            n = 0;
            continue;
        }
        Ref<framework::Rectangle> cell = f.glyphCell(index);
        const int cellWidth = static_cast<int>(cell->width);
        // The unfinished word moves to a new line. With textWidth 55, c at 36 and a at 43, each 7
        // wide, a t at 50 would end at 57; c and a go to 0 and 7 and the t follows at 14.
        if (wrap && penX + cellWidth > textWidth) {
            Line& line = lines.back();
            const std::size_t first = line.glyphs.size() - static_cast<std::size_t>(n);
            // A word that starts its line stays there and overflows.
            if (n == 0 || line.glyphs[first].x != 0) {
                Line next;
                next.y = line.y + f.height + lineSpacing;
                next.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(first), line.glyphs.end());
                line.glyphs.resize(first);
                penX = 0;
                for (Glyph& moved : next.glyphs) {
                    moved.x = penX;
                    penX += f.kerning + static_cast<int>(moved.cell->width) + textKerning;
                }
                if (centered) {
                    // w still counts the moved part and the space before it, so both are taken
                    // off. With w 100, a moved part of 14, a space of 5 and textWidth 120, the
                    // kept 81 pixels start at 19.
                    line.x = static_cast<int>((f.spaceWidth - w + penX + textWidth) * 0.5);
                    w = penX;
                }
                // line refers into lines and may dangle after this push, so its last use has to
                // come before.
                lines.push_back(std::move(next));
            }
        }
        lines.back().glyphs.push_back({cell, penX, n == 0});
        const int advance = f.kerning + cellWidth + textKerning;
        penX += advance;
        w += advance;
        ++n;
    }
    if (wrap && maxLines > 0)
        if (const int end = shorten(lines); end >= 0) w = end;
    if (!wrap) textWidth = penX;
    textHeight = f.height + lines.back().y;
    // Unwrapped text is centred on x 0, so its line gets a negative x that flatten shifts back.
    if (centered) lines.back().x = static_cast<int>(((wrap ? textWidth : 0) - w) * 0.5);
    return lines;
}

int TextSprite::shorten(std::vector<Line>& lines) const {
    const SpriteFont& f = *font;
    auto end = [](const std::vector<Glyph>& glyphs) {
        return glyphs.empty() ? 0 : glyphs.back().x + static_cast<int>(glyphs.back().cell->width);
    };
    std::size_t last = 0;
    // Counts the lines that are both allowed and within textWidth. With maxLines 2, three fitting
    // lines stop it at 2 and the second line gets the dots, while two fitting lines are left alone
    // and -1 goes back.
    while (last < lines.size() && last < static_cast<std::size_t>(maxLines) && end(lines[last].glyphs) <= textWidth)
        ++last;
    if (last == lines.size()) return -1;
    // The line that overflows, or the last one allowed.
    if (last == static_cast<std::size_t>(maxLines)) --last;
    lines.resize(last + 1);
    std::vector<Glyph>& glyphs = lines.back().glyphs;
    const Ref<framework::Rectangle> dot = f.glyphCell(SpriteFont::glyphIndex(".", 0));
    const int dotAdvance = f.kerning + static_cast<int>(dot->width) + textKerning;
    const int dotsWidth = 2 * dotAdvance + static_cast<int>(dot->width);
    auto penAfter = [&](const std::vector<Glyph>& kept) {
        return kept.empty() ? 0 : kept.back().x + f.kerning + static_cast<int>(kept.back().cell->width) + textKerning;
    };
    // Whole words first; a single word that cannot fit is cut within.
    std::vector<Glyph> words = glyphs;
    while (!words.empty() && penAfter(words) + dotsWidth > textWidth) {
        while (!words.empty() && !words.back().startsWord) words.pop_back();
        if (!words.empty()) words.pop_back();
    }
    // words is a copy, so glyphs still holds the full line when no word survives. At least one
    // glyph then stays, even if the dots pass textWidth.
    if (words.empty())
        while (glyphs.size() > 1 && penAfter(glyphs) + dotsWidth > textWidth) glyphs.pop_back();
    else glyphs = std::move(words);
    int pen = penAfter(glyphs);
    for (int k = 0; k < 3; ++k, pen += dotAdvance) glyphs.push_back({dot, pen, false});
    // layout takes this pen position as the new w, which centres the shortened line.
    return pen;
}

void TextSprite::showGlyphs(const std::vector<Line>& lines) {
    const Ref<BitmapData>& atlas = font->atlas();
    for (const Line& placed : lines) {
        // Each line is its own sprite, so a glyph's resting y is 0 whatever its line, which the
        // bounce relies on.
        auto line = make<BitmapSprite>();
        line->set_x(placed.x);
        line->set_y(placed.y);
        for (const Glyph& g : placed.glyphs) {
            auto glyph = make<Bitmap>(atlas);
            glyph->set_scrollRect(g.cell);
            glyph->set_x(g.x);
            line->addChild(glyph);
            if (animated) {
                glyph->set_visible(false);
                allChars.push_back(glyph);
                allCharsOrigins.push_back(make<framework::Point>(g.x, 0));
            }
        }
        addChild(line);
    }
}

void TextSprite::flatten(const std::vector<Line>& lines, const std::string& key) {
    // Without the cache the previous bitmap is this sprite's own and is released before
    // staticBitmap is replaced; a cached one may be on show in other sprites.
    if (staticBitmap && !useCache)
        if (auto old = staticBitmap->get_bitmapData()) old->dispose();
    // One spare column on each side; the + 1 in the copy below skips the left one.
    auto data = make<BitmapData>(textWidth + 2, textHeight, true, 0);
    staticBitmap = make<Bitmap>(data);
    // Brings centred lines back inside the bitmap: with textWidth 40 the line starts at -20, the
    // shift is 20 and a glyph at 0 lands in column 1. The bitmap is then placed at -21, which
    // shows that glyph at -20 again.
    const int shift = centered && !wrap ? roundHalfUp(textWidth * 0.5) : 0;
    const Ref<BitmapData>& atlas = font->atlas();
    for (const Line& line : lines)
        for (const Glyph& glyph : line.glyphs)
            data->copyPixels(atlas, glyph.cell, make<framework::Point>(line.x + glyph.x + 1 + shift, line.y),
                             nullptr, nullptr, true);
    destroyAndRemoveChildren();
    addChild(staticBitmap);
    if (centered && !wrap) staticBitmap->set_x(-roundHalfUp(data->get_width() * 0.5));
    if (useCache) STATIC_BMD_CACHE[key] = data;
}

}  // namespace game

using game::TextSprite;

RUNTIME_DEFINE_CLASS(TextSprite, "TextSprite", game::BitmapSprite, (auto& b) {
    // Among these, text alone has a setter that lays out again; a new wrap, textWidth or
    // lineSpacing takes effect at the next set_text.
    b.template field<&TextSprite::textWidth>("textWidth")
        .template field<&TextSprite::textHeight>("textHeight")
        .template field<&TextSprite::font>("font")
        .template property<&TextSprite::get_text, &TextSprite::set_text>("text")
        .template field<&TextSprite::wrap>("wrap")
        .template field<&TextSprite::lineSpacing>("lineSpacing")
        .template field<&TextSprite::centered>("centered")
        .template field<&TextSprite::textKerning>("textKerning")
        .template field<&TextSprite::animated>("animated")
        .template field<&TextSprite::animCharsPerFrame>("animCharsPerFrame")
        .template field<&TextSprite::useCache>("useCache")
        .template field<&TextSprite::nextCharIndexToShow>("nextCharIndexToShow")
        .template field<&TextSprite::allShown>("allShown")
        .template field<&TextSprite::bounce>("bounce")
        .template field<&TextSprite::doneBouncing>("doneBouncing")
        .template field<&TextSprite::staticBitmap>("staticBitmap")
        .template field<&TextSprite::effect>("effect")
        .template method<&TextSprite::updateTextAnim>("updateTextAnim")
        .emptyInstance();
})
