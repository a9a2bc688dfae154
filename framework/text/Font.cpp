/*
 * Builds fonts from a name, a file, raw bytes or an embedded resource, and keeps the program-wide
 * lists. Reading goes through the back end: load and loadBytes return an information record, and
 * applyInfo_ copies it into the font's fields. Every entry that uses a primitive calls initClass
 * first. Registered fonts and device fonts are kept apart and joined only when enumerated.
 */
#include "Font.h"

#include "framework/Lib.h"
#include "framework/errors/Error.h"
#include "platform/runtime/Args.h"
#include "platform/runtime/Resources.h"

namespace framework {

using runtime::Ref;
using runtime::String;
using runtime::Value;

namespace {
// Wraps the message in an Error object and throws it as a runtime value. Being noreturn, it lets
// callers use the checked value straight after.
[[noreturn]] void failFont(const std::string& message) {
    throw runtime::Thrown(Value(runtime::make<Error>(String(message))));
}

template <runtime::RegisteredEnum E>
std::string nameOr(const std::optional<E>& e) {
    // The enumerator's number serves as the index of its name, so the registered names must keep
    // the enum's order.
    return e ? runtime::EnumTraits<E>::info().nameOf(static_cast<int>(*e)) : "null";
}
}  // namespace

// Loads the three primitives once; later calls do nothing.
void Font::initClass() {
    static const bool done = [] {
        freetype_import_font = MEDIA_LOAD(freetype_import_font);
        media_font_register_font = MEDIA_LOAD(media_native_font_register_font);
        media_font_iterate_device_fonts = MEDIA_LOAD(media_native_font_iterate_device_fonts);
        return true;
    }();
    (void)done;
}

Font::Font(const String& fileName, std::optional<FontStyle> style, std::optional<FontType> type) {
    construct_(fileName, style, type);
}

void Font::construct_(const String& fileName, std::optional<FontStyle> style, std::optional<FontType> type) {
    initClass();
    // An empty name means the class itself may supply the font. Without a resourceName the fields
    // stay untouched, which is what fromBytes and fromFile rely on when they make a blank Font and
    // fill it afterwards.
    if (fileName.isNull() || fileName.str().empty()) {
        // Style and type are not used here: an embedded font reads them from its data.
        String resource = resourceNameOf(classInfo());
        if (!resource.isNull()) fromBytes_(resourceBytes_(resource));
        return;
    }
    fontPath_ = fileName;
    fontName = fileName;
    // A named font always ends up with both values: a missing style becomes REGULAR and a missing
    // type EMBEDDED.
    fontStyle = style.value_or(FontStyle::REGULAR);
    fontType = type.value_or(FontType::EMBEDDED);
}

String Font::resourceNameOf(const runtime::ClassInfo* cls) {
    const runtime::Member* m = cls ? cls->findStatic("resourceName") : nullptr;
    // A static has no owning object, so its getter is called with null.
    if (!m || !m->get) return nullptr;
    return m->get(nullptr).toStringValue();
}

Ref<ByteArray> Font::resourceBytes_(const String& name) {
    Ref<runtime::Bytes> bytes = runtime::Resources::get(name.str());
    // This also fires while an embedded font is being constructed, so a wrong resourceName makes
    // the construction throw.
    if (!bytes) failFont("No embedded font resource \"" + name.str() + "\"");
    return ByteArray::fromBytes(bytes);
}

void Font::applyInfo_(const Value& info) {
    fontName = info.field("family_name").toStringValue();
    // A field that is missing or not a boolean counts as false, so is_bold true with no is_italic
    // gives BOLD.
    Value b = info.field("is_bold"), i = info.field("is_italic");
    bool bold = b.isBool() && b.toBool(), italic = i.isBool() && i.toBool();
    fontStyle = bold && italic ? FontStyle::BOLD_ITALIC : bold ? FontStyle::BOLD : italic ? FontStyle::ITALIC : FontStyle::REGULAR;
    fontType = FontType::EMBEDDED;
}

void Font::fromBytes_(const Ref<ByteArray>& bytes) {
    Value info = loadBytes(bytes);
    // Checked before applyInfo_, so a failed read leaves the name, style and type as they were.
    if (!info.isObject()) failFont("Could not read font data");
    applyInfo_(info);
}

void Font::fromFile_(const String& path) {
    fontPath_ = path;
    if (path.isNull()) return;
    Value info = load(path);
    if (!info.isObject()) failFont("Could not load font \"" + path.str() + "\"");
    applyInfo_(info);
}

std::string Font::toString() const {
    return "{ name=" + (fontName.isNull() ? std::string("null") : fontName.str()) + ", style=" + nameOr(fontStyle) +
           ", type=" + nameOr(fontType) + " }";
}

Value Font::load(const String& fileName) {
    initClass();
    // The last argument is null because the font comes from the named file; loadBytes does the
    // reverse, with an empty name and the data last.
    return freetype_import_font(fileName, Value(), 20480, Value());
}

Value Font::loadBytes(const Ref<ByteArray>& bytes) {
    initClass();
    return freetype_import_font("", Value(), 20480, bytes);
}

Ref<Font> Font::fromBytes(const Ref<ByteArray>& bytes) {
    auto f = runtime::make<Font>();
    f->fromBytes_(bytes);
    return f;
}

Ref<Font> Font::fromFile(const String& path) {
    auto f = runtime::make<Font>();
    f->fromFile_(path);
    return f;
}

void Font::registerFont(const runtime::ClassInfo* fontClass) {
    initClass();
    if (!fontClass) return;
    // Made without arguments, so an embedded font takes the empty-name branch of construct_ and
    // reads its family name from the data. That has to happen before the back end is given
    // fontName below.
    Ref<Font> font = fontClass->create(nullptr, 0).cast<Font>();
    if (!font) return;
    String resource = resourceNameOf(fontClass);
    // The back end reads the resource by its name (in place where it can).
    if (!resource.isNull()) media_font_register_font(font->fontName, resource);
    // The instance is listed even when its class names no resource.
    registeredFonts_.push_back(font);
}

Ref<runtime::Array> Font::enumerateFonts(bool enumerateDeviceFonts) {
    initClass();
    auto list = runtime::make<runtime::Array>();
    // The list is new but the fonts are shared, so changing one through the list changes the
    // registered font.
    for (const auto& f : registeredFonts_) list->push(Value(f));
    if (!enumerateDeviceFonts) return list;
    if (!deviceFonts_) {
        // The list must exist before the iteration, because the callback appends to it. It also
        // marks the query as done, even if no font is reported.
        deviceFonts_.emplace();
        media_font_iterate_device_fonts(runtime::Function::of([](const Value& name, const Value& style) {
            const runtime::EnumInfo& styles = runtime::EnumTraits<FontStyle>::info();
            // A style that is not a number becomes -1, fails the range test and leaves s empty,
            // which construct_ turns into REGULAR. A number in range is taken as the position in
            // FontStyle.
            int index = style.isNumber() ? style.toInt() : -1;
            std::optional<FontStyle> s;
            if (index >= 0 && index < styles.size()) s = static_cast<FontStyle>(index);
            deviceFonts_->push_back(runtime::make<Font>(name.toStringValue(), s, FontType::DEVICE));
        }));
    }
    for (const auto& f : *deviceFonts_) list->push(Value(f));
    return list;
}

RUNTIME_DEFINE_CLASS(Font, "framework.text.Font", runtime::Object, (auto& b) {
    b.template field<&Font::fontName>("fontName")
        .template field<&Font::fontStyle>("fontStyle")
        .template field<&Font::fontType>("fontType")
        .template internalField<&Font::fontPath_>("__fontPath")
        .template method<&Font::fromBytes_>("__fromBytes")
        .template method<&Font::fromFile_>("__fromFile")
        .template staticField<&Font::freetype_import_font>("freetype_import_font")
        .template staticField<&Font::media_font_register_font>("media_font_register_font")
        .template staticField<&Font::media_font_iterate_device_fonts>("media_font_iterate_device_fonts")
        .template staticMethod<&Font::enumerateFonts>("enumerateFonts")
        .template staticMethod<&Font::fromBytes>("fromBytes")
        .template staticMethod<&Font::fromFile>("fromFile")
        .template staticMethod<&Font::load>("load")
        .template staticMethod<&Font::loadBytes>("loadBytes")
        .emptyInstance()
        .constructor([](const Value* v, int n) -> Ref<runtime::Object> {
            runtime::Args a(v, n);
            // The empty default for the name leads to the same embedded-resource branch as
            // constructing without arguments in C++.
            return runtime::make<Font>(a.text(0, ""), runtime::ValueTraits<std::optional<FontStyle>>::from(a[1]),
                                       runtime::ValueTraits<std::optional<FontType>>::from(a[2]));
        });
})

}  // namespace framework
