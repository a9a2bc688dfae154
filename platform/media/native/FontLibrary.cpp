/*
 * Finds a face for a font name and style, then measures and renders its characters through
 * FreeType. resolve() tries registered data, a font file, an installed family and the default font
 * in turn; openFile() and openBytes() append what they open to faces_, whose index is the face's
 * id. The Face that comes back is what the measuring and rendering methods take. An FT_Face has
 * one current size and one glyph slot, shared by those methods, so the size is set before FreeType
 * is asked. Resolved names, opened files, advances and rendered glyphs are cached.
 */
#include "FontLibrary.h"

#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace media {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

FontLibrary::Info infoOf(FT_Face face) {
    FontLibrary::Info i;
    i.familyName = face->family_name ? face->family_name : "";
    i.styleName = face->style_name ? face->style_name : "";
    i.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    i.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    return i;
}

constexpr const char* DEFAULT_FILES[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                          "DejaVuSans-BoldOblique.ttf"};
}  // namespace

FontLibrary& FontLibrary::get() {
    // Faces live as long as the process.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

int FontLibrary::openFile(const std::string& path) {
    auto it = byPath_.find(path);
    if (it != byPath_.end()) return it->second;
    // A failure is stored as -1, so a path that could not be opened is not tried again.
    int id = -1;
    FT_Face face = nullptr;
    if (library_ && !path.empty() && FT_New_Face(library_, path.c_str(), 0, &face) == 0) {
        Info info = infoOf(face);
        faces_.push_back({face, nullptr, info.bold, info.italic});
        id = static_cast<int>(faces_.size()) - 1;
    }
    byPath_[path] = id;
    return id;
}

// The cache is keyed by the Data's address. An opened face keeps the shared_ptr, because FreeType
// reads those bytes for as long as the face is open.
int FontLibrary::openBytes(const std::shared_ptr<const Data>& data) {
    auto it = byData_.find(data.get());
    if (it != byData_.end()) return it->second;
    FT_Face face = nullptr;
    int id = -1;
    if (library_ && !data->bytes.empty() &&
        FT_New_Memory_Face(library_, data->bytes.data(), static_cast<FT_Long>(data->bytes.size()), 0, &face) == 0) {
        Info info = infoOf(face);
        faces_.push_back({face, data, info.bold, info.italic});
        id = static_cast<int>(faces_.size()) - 1;
    }
    byData_[data.get()] = id;
    return id;
}

std::optional<FontLibrary::Info> FontLibrary::inspectFile(const std::string& path) {
    int id = openFile(path);
    if (id < 0) return std::nullopt;
    return infoOf(faces_[static_cast<std::size_t>(id)].face);
}

std::optional<FontLibrary::Info> FontLibrary::inspectBytes(std::span<const uint8_t> bytes) {
    if (!library_ || bytes.empty()) return std::nullopt;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
        return std::nullopt;
    // The names belong to the face, so they are copied out before it is closed.
    Info info = infoOf(face);
    FT_Done_Face(face);
    return info;
}

void FontLibrary::registerFont(const std::string& family, std::vector<uint8_t> bytes) {
    auto data = std::make_shared<Data>();
    data->owned = std::move(bytes);
    // Set after the move, so the span views the buffer this Data now owns. A copied Data would
    // still view the first one's buffer.
    data->bytes = data->owned;
    add(family, std::move(data));
}

void FontLibrary::registerLastingFont(const std::string& family, std::span<const uint8_t> bytes) {
    // Only entries without owned bytes can be reading the caller's memory in place. A repeat
    // returns before add(), leaving generation_ and the resolved names as they were.
    for (const Registered& r : registered_)
        if (r.family == family && r.data->owned.empty() && r.data->bytes.data() == bytes.data() &&
            r.data->bytes.size() == bytes.size())
            return;
    auto data = std::make_shared<Data>();
    data->bytes = bytes;
    add(family, std::move(data));
}

void FontLibrary::add(const std::string& family, std::shared_ptr<const Data> data) {
    auto info = inspectBytes(data->bytes);
    if (!info) return;
    registered_.push_back({family, info->bold, info->italic, std::move(data)});
    // A name resolved earlier may now mean this font, so those results are dropped and generation_
    // tells holders of a Face to resolve again. Opened faces stay, so ids and glyph keys still
    // hold.
    resolved_.clear();
    ++generation_;
}

FontLibrary::Face FontLibrary::styled(int id, bool bold, bool italic) {
    if (id < 0) return {};
    const Opened& o = faces_[static_cast<std::size_t>(id)];
    // A style is synthesised only when asked for and lacking: bold italic from a bold face sets
    // just obliqueSynth. A bold face asked for as regular stays bold.
    return {o.face, id, bold && !o.bold, italic && !o.italic};
}

const std::string& FontLibrary::defaultFamily() {
    if (!defaultFamily_) {
        int id = openFile(std::string(DEFAULT_FONT_DIR) + DEFAULT_FILES[0]);
        defaultFamily_ = id < 0 ? std::string() : infoOf(faces_[static_cast<std::size_t>(id)].face).familyName;
    }
    return *defaultFamily_;
}

FontLibrary::Face FontLibrary::resolve(const std::string& name, bool bold, bool italic) {
    std::string key = name;
    key += bold ? "|b" : "|-";
    key += italic ? "i" : "-";
    auto cached = resolved_.find(key);
    if (cached != resolved_.end()) return cached->second;

    Face found;
    // A family registered with its data: the entry of the asked style, else the first.
    const Registered* pick = nullptr;
    for (const Registered& r : registered_) {
        if (r.family != name) continue;
        if (!pick) pick = &r;
        if (r.bold == bold && r.italic == italic) {
            pick = &r;
            break;
        }
    }
    if (pick) found = styled(openBytes(pick->data), bold, italic);
    // A font file.
    std::error_code ec;
    // The error_code form reports a failed lookup without throwing. The default family's name
    // skips this step and the installed fonts and goes straight to the default files.
    if (!found && !name.empty() && name != defaultFamily() && std::filesystem::is_regular_file(name, ec))
        found = styled(openFile(name), bold, italic);
    // An installed family.
    if (!found && !name.empty() && name != defaultFamily()) {
        const DeviceFont* best = nullptr;
        int want = bold ? (italic ? 1 : 0) : (italic ? 2 : 3);
        std::string lname = lower(name);
        for (const DeviceFont& d : deviceFonts()) {
            if (lower(d.name) != lname) continue;
            // An exact style wins and stays; until one is found, a regular face replaces the
            // current choice. Wanting bold (0) among styles 2, 3 and 0, best goes from italic to
            // regular to bold.
            if (!best || (d.style == want && best->style != want) || (best->style != want && d.style == 3)) best = &d;
        }
        if (best) found = styled(openFile(best->path), bold, italic);
    }
    if (!found) {
        // This index follows DEFAULT_FILES, not the style numbers above: bold is 1 here but 0
        // there. If that file can't be opened, the regular one is used and styled() synthesises
        // the rest.
        int variant = (bold ? 1 : 0) + (italic ? 2 : 0);
        found = styled(openFile(std::string(DEFAULT_FONT_DIR) + DEFAULT_FILES[variant]), bold, italic);
        if (!found) found = styled(openFile(std::string(DEFAULT_FONT_DIR) + DEFAULT_FILES[0]), bold, italic);
    }
    resolved_[key] = found;
    return found;
}

// The size belongs to the shared face, so it must be right before glyphs, metrics or kerning are
// read. A face already at that size is left alone.
bool FontLibrary::setSize(FT_Face face, int pixelSize) {
    if (face->size && face->size->metrics.y_ppem == pixelSize) return true;
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, pixelSize))) == 0;
}

void FontLibrary::lineMetrics(const Face& f, int pixelSize, double& ascent, double& descent) {
    ascent = descent = 0;
    if (!f || !setSize(f.face, pixelSize)) return;
    // FreeType counts in 64ths of a pixel, with the descender negative below the baseline: 950
    // gives an ascent of 15 and -230 a descent of 4.
    ascent = std::ceil(f.face->size->metrics.ascender / 64.0);
    descent = std::ceil(-f.face->size->metrics.descender / 64.0);
}

bool FontLibrary::load(const Face& f, int pixelSize, char32_t c, bool render) {
    if (!f || !setSize(f.face, pixelSize)) return false;
    FT_UInt index = FT_Get_Char_Index(f.face, c);
    // A character the face lacks has index 0, which loads its missing-glyph shape. Embedded
    // bitmaps are refused because the slant and bold below reshape outlines, which must happen
    // before rendering. The result stays in the slot only until the face's next load.
    if (FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = f.face->glyph;
    if (f.obliqueSynth) FT_GlyphSlot_Oblique(slot);
    if (f.emboldenSynth) FT_GlyphSlot_Embolden(slot);
    if (render && slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    return true;
}

// The id starts at bit 44, bold is bit 43, slant bit 42, the size takes bits 21 to 41 and the
// character the low 21, enough for any Unicode code point. The id must not be negative, so callers
// check the Face first.
uint64_t FontLibrary::glyphKey(const Face& f, int pixelSize, char32_t c) const {
    return (static_cast<uint64_t>(f.id) << 44) | (static_cast<uint64_t>(f.emboldenSynth) << 43) |
           (static_cast<uint64_t>(f.obliqueSynth) << 42) |
           (static_cast<uint64_t>(std::clamp(pixelSize, 0, 0x1FFFFF)) << 21) | (c & 0x1FFFFF);
}

double FontLibrary::advance(const Face& f, int pixelSize, char32_t c) {
    if (!f) return 0;
    uint64_t key = glyphKey(f, pixelSize, c);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    // A failed load is cached as 0. Using load() includes the width synthetic bold adds, as
    // render() does; 602 / 64 = 9.4 rounds to 9.
    double a = load(f, pixelSize, c, false) ? std::round(f.face->glyph->advance.x / 64.0) : 0;
    advances_[key] = a;
    return a;
}

double FontLibrary::kerning(const Face& f, int pixelSize, char32_t left, char32_t right) {
    // The size is set first because FreeType scales kerning to it. A result of -90 rounds to -1
    // pixel, drawing the pair closer.
    if (!f || !FT_HAS_KERNING(f.face) || !setSize(f.face, pixelSize)) return 0;
    FT_Vector k;
    if (FT_Get_Kerning(f.face, FT_Get_Char_Index(f.face, left), FT_Get_Char_Index(f.face, right), FT_KERNING_DEFAULT,
                       &k) != 0)
        return 0;
    return std::round(k.x / 64.0);
}

bool FontLibrary::render(const Face& f, int pixelSize, char32_t c, Glyph& out) {
    if (!f) return false;
    uint64_t key = glyphKey(f, pixelSize, c);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        // This frees the pixels earlier Glyphs point to, so a Glyph must not be kept past the next
        // render().
        if (glyphs_.size() >= MAX_GLYPHS) glyphs_.clear();
        CachedGlyph g;
        // The pixels are copied because the next load overwrites the slot. A failure is stored
        // with ok false, so it is not retried while it stays cached.
        if (load(f, pixelSize, c, true) && f.face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            FT_GlyphSlot slot = f.face->glyph;
            g.ok = true;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(slot->bitmap.width);
            g.rows = static_cast<int>(slot->bitmap.rows);
            g.advance = std::round(slot->advance.x / 64.0);
            g.pixels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
            for (int r = 0; r < g.rows; ++r) {
                const uint8_t* row = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(r) * slot->bitmap.pitch;
                std::copy(row, row + g.width, g.pixels.begin() + static_cast<std::ptrdiff_t>(r) * g.width);
            }
        }
        it = glyphs_.emplace(key, std::move(g)).first;
    }
    const CachedGlyph& g = it->second;
    if (!g.ok) return false;
    out.left = g.left;
    out.top = g.top;
    out.width = g.width;
    out.rows = g.rows;
    out.pitch = g.width;
    out.buffer = g.pixels.data();
    out.advance = g.advance;
    return true;
}

const std::vector<FontLibrary::DeviceFont>& FontLibrary::deviceFonts() {
    if (device_) return *device_;
    // Set before the search, so a failed one leaves an empty list that is not searched for again.
    device_.emplace();
    // The fonts fontconfig knows: the first face of each TrueType or OpenType file.
    FcPattern* all = FcPatternCreate();
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = all && fields ? FcFontList(nullptr, all, fields) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !*family)
            continue;
        // openFile() opens face 0 of a file, so a collection's other faces could not be reached by
        // path.
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) continue;
        std::string path = reinterpret_cast<const char*>(file);
        std::string ext = lower(std::filesystem::path(path).extension().string());
        if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        const bool bold = weight >= FC_WEIGHT_BOLD, italic = slant != FC_SLANT_ROMAN;
        device_->push_back({reinterpret_cast<const char*>(family), bold ? (italic ? 1 : 0) : (italic ? 2 : 3), path});
    }
    // Sorting makes resolve()'s choice between files of equal style independent of fontconfig's
    // order.
    std::sort(device_->begin(), device_->end(),
              [](const DeviceFont& a, const DeviceFont& b) { return a.path < b.path; });
    if (set) FcFontSetDestroy(set);
    if (fields) FcObjectSetDestroy(fields);
    if (all) FcPatternDestroy(all);
    return *device_;
}

}  // namespace media
