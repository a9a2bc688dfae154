/*
 * Turns engine values into text, and text into number lists, with static functions that keep no
 * state between calls. Private helpers are shared: splitAtComma feeds both number parsers, and
 * writeRows lays out the grids of arrays and bitmaps alike. An image passes from imageToCSV, which
 * finds the bitmap, to bitmapToCSV, which maps pixels to numbers. getDebugString also hands its
 * pairs back to their pool, so callers must not use them afterwards.
 */
#include "EngStringUtil.h"

#include <optional>

#include "EngMath.h"
#include "LabelValuePair.h"
#include "engine/EngG.h"
#include "engine/debug/DebuggerFrontEnd.h"
#include "framework/assets/Assets.h"
#include "framework/display/BitmapData.h"
#include "framework/geom/Matrix.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRef.h"
#include "platform/runtime/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

std::string EngStringUtil::getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs) {
    std::string text = "(";
    // Without a debugger, numbers are rounded to 3 decimals.
    int precision = EngG::debugger ? EngG::debugger->precision : 3;
    for (const auto& pair : pairs) {
        // Rounding works on a local value, so the pair itself is not changed before it is put
        // back.
        runtime::Value value = pair->value;
        if (value.isNumber()) value = runtime::Value(EngMath::roundDecimal(value.toFloat(), precision));
        text += pair->label.toText() + ": " + value.toText() + " | ";
        pair->put();
    }
    if (!pairs.empty()) {
        // Each pair ends in " | ". Cutting two characters leaves one space, which the trim below
        // removes. An empty list skips this and gives "()".
        text.resize(text.size() - 2);
        std::size_t start = text.find_first_not_of(" \t\r\n");
        std::size_t end = text.find_last_not_of(" \t\r\n");
        text = start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
    }
    return text + ")";
}

namespace {

// A null class gives nullopt rather than "", so it equals only another null class. With simple,
// "a.b.Foo" and "c.Foo" both become "Foo"; a name without a dot is kept whole.
std::optional<std::string> className(const runtime::ClassInfo* ci, bool simple) {
    if (!ci) return std::nullopt;
    std::string name = ci->dottedName();
    if (simple) {
        std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) name = name.substr(dot + 1);
    }
    return name;
}

}  // namespace

bool EngStringUtil::sameClassName(const runtime::ClassInfo* a, const runtime::ClassInfo* b, bool simple) {
    return className(a, simple) == className(b, simple);
}

bool EngStringUtil::sameClassName(const runtime::Object* a, const runtime::Object* b, bool simple) {
    // A null object counts as a null class, so two null objects compare equal.
    return sameClassName(a ? a->classInfo() : nullptr, b ? b->classInfo() : nullptr, simple);
}

namespace {
using runtime::Numbers;

std::string num(double v) { return Numbers::toText(v); }

std::string twoDigits(int32_t v) {
    std::string text = v < 10 ? "0" : "";
    return text += std::to_string(v);
}

// Gives one piece more than there are commas, so empty text yields one empty piece and "1,2,"
// yields "1", "2" and "".
std::vector<std::string> splitAtComma(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

// Reads values row by row, so it needs at least width * rows of them. No separator follows the
// last value or row.
std::string writeRows(const std::vector<int32_t>& values, int width, int rows) {
    std::string out;
    for (int row = 0; row < rows; ++row) {
        if (row > 0) out += "\n";
        for (int col = 0; col < width; ++col) {
            if (col > 0) out += ", ";
            out += std::to_string(values[static_cast<std::size_t>(row) * width + col]);
        }
    }
    return out;
}
}  // namespace

std::string EngStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
    // Unsigned subtraction lets the tick counter wrap past the int32 maximum: from 2147483000 to
    // -2147483000 the difference is 1296, shown as "1.296s".
    int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(endTicks) - static_cast<uint32_t>(startTicks));
    // Taken as a double, since the smallest int32 has no positive counterpart.
    return num(std::fabs(static_cast<double>(diff)) / 1000) + "s";
}

// 75.25 gives 1 minute, 75 % 60 = 15 seconds and 0.25 * 100 = 25 hundredths: "1:15.25" with
// showMS. Minutes are not split into hours, so 3600 gives "60:00".
std::string EngStringUtil::formatTime(double seconds, bool showMS) {
    int32_t whole = Numbers::floatToInt(seconds);
    std::string text = std::to_string(Numbers::floatToInt(seconds / 60)) + ":";
    text += twoDigits(whole % 60);
    if (showMS) text.append(".").append(twoDigits(Numbers::floatToInt((seconds - whole) * 100)));
    return text;
}

std::string EngStringUtil::formatArray(const std::vector<runtime::Value>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + list[i].toText();
    return text;
}

std::string EngStringUtil::formatStringMap(const std::map<std::string, runtime::Value, std::less<>>& map) {
    std::string text;
    for (const auto& [key, value] : map) text += key + ", ";
    // An empty map leaves no separator to cut; without the check the unsigned size would wrap.
    if (text.size() >= 2) text.resize(text.size() - 2);
    return text;
}

std::string EngStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    int64_t whole = static_cast<int64_t>(std::floor(amount));
    std::string text;
    // Takes three digits at a time from the right and puts each group in front. 1234567 gives
    // "567", then "234,567", then "1,234,567".
    while (whole > 0) {
        int64_t group = whole - whole / 1000 * 1000;
        whole /= 1000;
        std::string piece;
        // Only a group with more digits to its left is padded: 1005 gives group 5, written "005",
        // and then "1,005".
        if (whole > 0) {
            if (group < 100) piece += '0';
            if (group < 10) piece += '0';
        }
        piece += std::to_string(group);
        if (!text.empty()) piece += englishStyle ? ',' : '.';
        text = piece.append(text);
    }
    if (showDecimal) {
        // Both casts drop the fraction, so cents are cut, not rounded: 12.349 gives 1234 - 1200 =
        // 34.
        int64_t cents = static_cast<int64_t>(amount * 100) - static_cast<int64_t>(amount) * 100;
        text += englishStyle ? "." : ",";
        if (cents < 10) text += "0";
        text += std::to_string(cents);
    }
    return text;
}

std::string EngStringUtil::formatBytes(double bytes, int precision) {
    static const char* units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    int unit = 0;
    // Stops at the last unit, so larger counts stay in PB instead of running past the table.
    while (bytes >= 1024 && unit < 5) {
        bytes *= 1.0 / 1024;
        ++unit;
    }
    return num(EngMath::roundDecimal(bytes, precision)) + units[unit];
}

std::string EngStringUtil::filterDigits(const std::string& input) {
    std::string out;
    for (char c : input)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string EngStringUtil::htmlFormat(const std::string& text, int size, const runtime::String& color, bool bold,
                                      bool italic, bool underlined) {
    std::string colour = color.isNull() ? "FFFFFF" : color.toText();
    std::string prefix = "<font size='" + std::to_string(size) + "' color='#" + colour + "'>";
    std::string suffix = "</font>";
    // The comma joins both assignments under the if. Each style wraps the ones before it, so
    // closing tags appended at the end nest correctly: bold and italic give an outer i around b
    // around font.
    if (bold) prefix = "<b>" + prefix, suffix += "</b>";
    if (italic) prefix = "<i>" + prefix, suffix += "</i>";
    if (underlined) prefix = "<u>" + prefix, suffix += "</u>";
    return prefix + text + suffix;
}

std::string EngStringUtil::getDomain(const std::string& url) {
    std::size_t scheme = url.find("://");
    std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    std::size_t end = url.find('/', start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t last = host.rfind('.');
    if (last != std::string::npos) {
        // With the dot at index 0 there is nothing before it to search, and last - 1 would wrap to
        // npos and search the whole host.
        std::size_t before = last == 0 ? std::string::npos : host.rfind('.', last - 1);
        host = before == std::string::npos ? host : host.substr(before + 1);
    }
    // The port goes last, after the labels are cut: a.b.c:80 becomes b.c:80, then b.c.
    std::size_t port = host.find(':');
    if (port != std::string::npos) host.resize(port);
    return host.empty() ? "local" : host;
}

std::vector<int32_t> EngStringUtil::toIntArray(const runtime::String& text) {
    std::vector<int32_t> out;
    // Needed because splitting empty text would give one empty piece, and so a list of one 0
    // instead of none.
    if (text.isNull() || text.toText().empty()) return out;
    for (const auto& piece : splitAtComma(text.toText())) out.push_back(Numbers::parseInt(piece).value_or(0));
    return out;
}

std::vector<double> EngStringUtil::toFloatArray(const runtime::String& text) {
    std::vector<double> out;
    if (text.isNull() || text.toText().empty()) return out;
    // A piece that can't be parsed still takes its place as NaN, so positions match those in the
    // text.
    for (const auto& piece : splitAtComma(text.toText()))
        out.push_back(Numbers::parseFloat(piece).value_or(std::numeric_limits<double>::quiet_NaN()));
    return out;
}

std::string EngStringUtil::arrayToCSV(const std::vector<int32_t>& data, int width, bool invert) {
    if (width <= 0) return "";
    // Integer division drops a partial row: 7 values at width 3 give 2 rows, and the seventh is
    // left out.
    int rows = static_cast<int>(data.size()) / width;
    std::vector<int32_t> values(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(rows) * width);
    if (invert)
        for (auto& v : values) v = v == 0 ? 1 : (v == 1 ? 0 : v);
    return writeRows(values, width, rows);
}

std::string EngStringUtil::bitmapToCSV(runtime::Ref<framework::BitmapData> bitmap, bool invert, int scale,
                                       const std::vector<int32_t>* colorMap) {
    if (!bitmap) return "";
    // Draws onto a new bitmap, so the caller's stays as it was. At scale 2 each pixel becomes a 2
    // by 2 block, which doubles both rows and columns.
    if (scale > 1) {
        auto scaled = runtime::make<framework::BitmapData>(bitmap->get_width() * scale, bitmap->get_height() * scale);
        scaled->draw(bitmap, runtime::make<framework::Matrix>(scale, 0, 0, scale));
        bitmap = scaled;
    }
    int width = bitmap->get_width(), height = bitmap->get_height();
    std::vector<int32_t> values;
    values.reserve(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            int32_t pixel = bitmap->getPixel(col, row);
            // A colour map takes precedence over invert. The first match wins for a repeated
            // colour, and entries must have the form getPixel returns.
            if (colorMap) {
                auto it = std::find(colorMap->begin(), colorMap->end(), pixel);
                values.push_back(it == colorMap->end() ? -1 : static_cast<int32_t>(it - colorMap->begin()));
            } else if (invert) {
                values.push_back(pixel > 0 ? 1 : 0);
            } else {
                values.push_back(pixel == 0 ? 1 : 0);
            }
        }
    return writeRows(values, width, height);
}

std::string EngStringUtil::imageToCSV(const runtime::Value& imageFile, bool invert, int scale) {
    runtime::Ref<framework::BitmapData> bitmap;
    if (imageFile.isString()) {
        bitmap = framework::Assets::getBitmapData(imageFile.toStringValue(), false);
    } else if (auto* ref = dynamic_cast<runtime::ClassRef*>(imageFile.object())) {
        if (runtime::Ref<runtime::Object> instance = ref->create())
            bitmap = runtime::Ref<framework::BitmapData>(
                dynamic_cast<framework::BitmapData*>(instance->getField("bitmapData").object()));
    }
    return bitmapToCSV(bitmap, invert, scale);
}

}  // namespace engine
