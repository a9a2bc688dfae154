// PNG files of every colour type, bit depth and interlacing, with and without transparency
// chunks, decode to the same pixels as stb_image gives (the decoder the pictures were read with
// before they were decoded row by row).
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/native/ImageCodec.h"
#include "platform/media/native/NodeStore.h"
#include "platform/media/native/Renderer.h"
#include "tests/support/HeapBytes.h"
#include "tests/support/StbImage.h"

namespace {

// The fields go to libpng as they are, so a case has to be a combination that PNG allows: palettes
// up to depth 8, RGB at 8 or 16, and no tRNS chunk for the types with an alpha channel.
struct PngCase {
    int colorType;
    int depth;
    bool interlaced;
    bool transparency;  // a tRNS chunk (colour key, or palette alphas)
};

// libpng hands over the file in many pieces, so each is appended. The io pointer is the vector
// given to png_set_write_fn, which has to outlive the writing.
void appendPngBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
// Nothing is held back, so there is nothing to flush. A null function would make libpng use its
// own, which takes the io pointer for a FILE.
void noPngFlush(png_structp) {}

// A w × h picture of the case with varied samples (a hash of the position), a palette of 16
// colours for palette pictures, and the colour key set to a sample that occurs.
std::vector<uint8_t> writePng(const PngCase& c, int w, int h, int filters = PNG_ALL_FILTERS, bool smallChunks = false) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendPngBytes, noPngFlush);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    // Image data in chunks of 64 bytes, and a text chunk among them.
    if (smallChunks) {
        png_set_compression_buffer_size(png, 64);
        png_text note{};
        note.compression = PNG_TEXT_COMPRESSION_NONE;
        note.key = const_cast<char*>("Comment");
        note.text = const_cast<char*>("a note");
        png_set_text(png, info, &note, 1);
    }
    png_set_IHDR(png, info, w, h, c.depth, c.colorType, c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    int channels = c.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                   : c.colorType == PNG_COLOR_TYPE_RGB     ? 3
                   : c.colorType == PNG_COLOR_TYPE_GA      ? 2
                                                           : 1;
    const int maxSample = (1 << c.depth) - 1;
    std::vector<png_color> palette;
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        // Depths 1 and 2 give 2 and 4 entries, depths 4 and 8 give 16. Sixteen steps keep the sums
        // in a byte: i * 17 ends at 255 and 255 - i * 13 at 60.
        for (int i = 0; i <= maxSample && i < 16; ++i)
            palette.push_back({static_cast<png_byte>(i * 17), static_cast<png_byte>(255 - i * 13),
                               static_cast<png_byte>((i * 91) & 255)});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    // The result depends on x, y and k alone, so the transparency key can be read from sample(1,
    // 1, k) before any row is filled. The products are unsigned and may wrap. Palette indices are
    // reduced once more by the palette's size, since at depth 8 a sample of 200 would point past
    // its 16 entries; it becomes 8.
    auto sample = [&](int x, int y, int k) {
        uint32_t v = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                     static_cast<uint32_t>(k) * 83492791u;
        v ^= v >> 13;
        v *= 0x5bd1e995u;
        v ^= v >> 15;
        int s = static_cast<int>(v % static_cast<uint32_t>(maxSample + 1));
        return c.colorType == PNG_COLOR_TYPE_PALETTE ? s % static_cast<int>(palette.size()) : s;
    };
    if (c.transparency) {
        if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
            // Alphas for the first entries only: the rest stay opaque.
            png_byte alphas[5] = {0, 40, 128, 200, 255};
            png_set_tRNS(png, info, alphas, 5, nullptr);
        } else {
            // A grey picture uses the gray field and an RGB one the three colours, so filling all
            // four serves both types.
            png_color_16 key{};
            key.gray = static_cast<png_uint_16>(sample(1, 1, 0));
            key.red = static_cast<png_uint_16>(sample(1, 1, 0));
            key.green = static_cast<png_uint_16>(sample(1, 1, 1));
            key.blue = static_cast<png_uint_16>(sample(1, 1, 2));
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    // Rounded up to whole bytes: 37 grey pixels at depth 1 take (37 + 7) / 8 = 5 bytes, with five
    // bits used in the last.
    const int bytesPerRow = (w * channels * c.depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h), std::vector<png_byte>(bytesPerRow, 0));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < h; ++y) {
        std::vector<png_byte>& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < channels; ++k) {
                // With transparency, columns 1, 6, 11 and so on are given the key's sample in each
                // channel, because an RGB key matches a pixel only when all three channels agree.
                int s = sample(x, y, k);
                // Every pixel of column 1 on row 1 has the key's value, so the key is used.
                if (c.transparency && x % 5 == 1) s = sample(1, 1, k);
                // Samples are packed from the high bit down. At depth 2 the second grey pixel
                // starts at bit 2 and is shifted by 8 - 2 - 2 = 4. The bits are joined with OR, so
                // the rows have to start as zeros. At depth 16 the high byte comes first, as PNG
                // stores it.
                std::size_t bit = static_cast<std::size_t>(x * channels + k) * c.depth;
                if (c.depth == 16) {
                    row[bit / 8] = static_cast<png_byte>(s >> 8);
                    row[bit / 8 + 1] = static_cast<png_byte>(s);
                } else {
                    row[bit / 8] |= static_cast<png_byte>(s << (8 - c.depth - static_cast<int>(bit % 8)));
                }
            }
        // The pointers lead into rows, which got its full size above and must not grow or go away
        // before png_write_image is done. The whole picture is kept because an interlaced one is
        // gone through once for each pass.
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// stb_image's pixels as ARGB words; empty when it can't read the file.
std::vector<uint32_t> stbPixels(const std::vector<uint8_t>& file, int& w, int& h) {
    // The final 4 asks for four channels whatever the file holds; n receives the file's own count.
    int n = 0;
    unsigned char* rgba = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
    std::vector<uint32_t> out;
    if (!rgba) return out;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = rgba + 4 * i;
        // The bytes come as R, G, B, A: 10 20 30 40 in hex becomes 0x40102030. They are widened to
        // unsigned before the shift, as an alpha of 128 or more shifted by 24 would not fit a
        // signed int.
        out.push_back((uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
    }
    stbi_image_free(rgba);
    return out;
}

// The decoder's pixels equal stb_image's; where stb_image fails, the picture is clear.
::testing::AssertionResult sameAsStbImage(const std::vector<uint8_t>& file, int w, int h) {
    int sw = 0, sh = 0;
    std::vector<uint32_t> expected = stbPixels(file, sw, sh);
    // A file that stb_image refuses still has to give a surface of the size asked for, with each
    // pixel 0. The size stb_image reports is compared only when it could read the file.
    if (expected.empty()) expected.assign(static_cast<std::size_t>(w) * h, 0);
    else if (sw != w || sh != h) return ::testing::AssertionFailure() << "stb_image read " << sw << "x" << sh;
    runtime::Ref<media::Surface> s = media::ImageCodec::decode(file.data(), file.size());
    if (!s || s->width() != w || s->height() != h) return ::testing::AssertionFailure() << "no " << w << "x" << h << " surface";
    const uint32_t* p = s->pixels();
    int differing = 0;
    // The differing pixels are counted rather than stopping at the first, so a failure shows
    // whether one pixel or the whole picture is off.
    for (int i = 0; i < w * h; ++i)
        if (p[i] != expected[static_cast<std::size_t>(i)]) ++differing;
    if (differing) return ::testing::AssertionFailure() << differing << " pixels differ";
    return ::testing::AssertionSuccess();
}

// High byte first, as PNG stores its numbers: 0x01020304 is appended as 1, 2, 3, 4.
void putWord(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void pngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putWord(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written. The length in turn counts the data alone.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putWord(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// An 8-bit RGBA file w wide over the given image data chunks (each holding a part of the zlib
// stream as the test shapes it), then a chunk of the type `after` (empty: none).
std::vector<uint8_t> rgbaFile(int w, int h, const std::vector<std::vector<uint8_t>>& idats, const char* after = "") {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putWord(ihdr, static_cast<uint32_t>(w));
    putWord(ihdr, static_cast<uint32_t>(h));
    // After the sizes come depth 8, colour type 6 (RGB with alpha), the standard compression and
    // filter methods, and no interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    pngChunk(out, "IHDR", ihdr);
    for (const auto& d : idats) pngChunk(out, "IDAT", d);
    // The extra chunk has six zero bytes and a right checksum whatever its type, so only the type
    // and its place after the data can matter.
    if (*after) pngChunk(out, after, {0, 0, 0, 0, 0, 0});
    pngChunk(out, "IEND", {});
    return out;
}

// Rows of varied RGBA bytes, each after its filter byte.
std::vector<uint8_t> filteredRows(int w, int rows, uint8_t filter) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < rows; ++y) {
        raw.push_back(filter);
        for (int i = 0; i < w * 4; ++i) raw.push_back(static_cast<uint8_t>((i * 37 + y * 101) ^ (i >> 3)));
    }
    return raw;
}

std::vector<uint8_t> zlibStream(const std::vector<uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    // compress replaces size, at first the worst case, by the length written. Without the cut,
    // zeros would follow the stream and each file would become a case of trailing bytes.
    out.resize(size);
    return out;
}

}  // namespace

TEST(ImageCodec, PngDecodesAsStbImageDoesForEveryKind) {
    // For each interlacing there are 10 grey, 8 palette, 4 RGB, 2 grey with alpha and 2 RGBA
    // cases, 52 in all, each written at three sizes.
    std::vector<PngCase> cases;
    for (bool interlaced : {false, true})
        for (bool transparency : {false, true}) {
            for (int depth : {1, 2, 4, 8, 16}) cases.push_back({PNG_COLOR_TYPE_GRAY, depth, interlaced, transparency});
            for (int depth : {1, 2, 4, 8}) cases.push_back({PNG_COLOR_TYPE_PALETTE, depth, interlaced, transparency});
            for (int depth : {8, 16}) {
                cases.push_back({PNG_COLOR_TYPE_RGB, depth, interlaced, transparency});
                // PNG allows no tRNS chunk in pictures that have an alpha channel, so these two
                // types come without it only.
                if (!transparency) {
                    cases.push_back({PNG_COLOR_TYPE_GA, depth, interlaced, false});
                    cases.push_back({PNG_COLOR_TYPE_RGB_ALPHA, depth, interlaced, false});
                }
            }
        }
    // Odd sizes leave partial bytes at the ends of low-depth rows and empty interlace passes.
    for (const PngCase& c : cases)
        for (auto [w, h] : {std::pair{37, 23}, std::pair{1, 1}, std::pair{3, 9}}) {
            std::string name = "type " + std::to_string(c.colorType) + " depth " + std::to_string(c.depth) +
                               (c.interlaced ? " interlaced" : "") + (c.transparency ? " tRNS" : "") + " " +
                               std::to_string(w) + "x" + std::to_string(h);
            std::vector<uint8_t> file = writePng(c, w, h);
            ASSERT_FALSE(file.empty()) << name;
            int sw = 0, sh = 0;
            // Checked on its own because sameAsStbImage expects a clear picture when stb_image
            // fails, and these files are all meant to be readable.
            ASSERT_FALSE(stbPixels(file, sw, sh).empty()) << name;
            EXPECT_TRUE(sameAsStbImage(file, w, h)) << name;
        }
}

TEST(ImageCodec, RgbAndRgbaRowsDecodeThroughEveryFilterAndChunking) {
    // The game's pictures are of these kinds; each filter alone, and all of them mixed.
    for (int type : {PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_RGB})
        for (int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH, PNG_ALL_FILTERS})
            for (bool smallChunks : {false, true}) {
                // libpng picks a filter for a row from the set it is given, so a set of one leaves
                // it no choice.
                std::vector<uint8_t> file = writePng({type, 8, false, false}, 53, 31, filters, smallChunks);
                EXPECT_TRUE(sameAsStbImage(file, 53, 31)) << "type " << type << " filters " << filters
                                                          << (smallChunks ? " in small chunks" : "");
            }
}

TEST(ImageCodec, OddImageDataDecodesAsStbImageDoes) {
    const int w = 9, h = 6;
    // Filter 4, Paeth, predicts a byte from its left, upper and upper left neighbours, so a wrong
    // byte spreads to the pixels after and below it and shows in the comparison.
    const std::vector<uint8_t> stream = zlibStream(filteredRows(w, h, 4));
    std::vector<uint8_t> trailing = stream;
    trailing.insert(trailing.end(), {1, 2, 3});
    std::vector<uint8_t> badChecksum = stream;
    // A zlib stream ends with the checksum of its content, so changing the last byte leaves the
    // compressed rows whole.
    badChecksum.back() ^= 0xFF;
    std::vector<uint8_t> unknownFilter = filteredRows(w, h, 4);
    // A row is 9 * 4 + 1 = 37 bytes, so byte 74 is the filter byte of the third row. PNG defines
    // filters 0 to 4, and the two rows above stay valid.
    unknownFilter[static_cast<std::size_t>(2 * (w * 4 + 1))] = 7;
    const std::vector<uint8_t> firstHalf(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
    const std::vector<uint8_t> secondHalf(stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2), stream.end());
    std::vector<uint8_t> presetDictionary = stream;
    // The first byte is 0x78, and 0x78BB is 30907 = 31 * 997, a multiple of 31 as the header
    // demands. So the dictionary flag, bit 0x20, is what a decoder meets.
    presetDictionary[1] = 0xBB;  // FDICT set, the header's check still right
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> idats;
        const char* after = "";
    };
    const Case cases[] = {
        {"whole", {stream}},
        {"split over two chunks and an empty one", {firstHalf, {}, secondHalf}},
        {"bytes after the stream", {trailing}},
        {"a chunk after the stream", {stream, {0x78, 0x9C}}},
        {"a wrong checksum", {badChecksum}},
        {"a row short", {zlibStream(filteredRows(w, h - 1, 4))}},
        {"a row too many", {zlibStream(filteredRows(w, h + 1, 4))}},
        {"half a row too many", {zlibStream([&] {
             std::vector<uint8_t> raw = filteredRows(w, h, 4);
             // 18 of the 37 bytes a row takes, so the data ends inside a seventh row.
             raw.insert(raw.end(), 18, 0);
             return raw;
         }())}},
        {"an unknown filter", {zlibStream(unknownFilter)}},
        {"the stream cut short", {firstHalf}},
        {"the header split over two chunks", {{stream[0]}, std::vector<uint8_t>(stream.begin() + 1, stream.end())}},
        {"a preset dictionary", {presetDictionary}},
        {"a transparency chunk after the data", {stream}, "tRNS"},
        {"a text chunk after the data", {stream}, "tEXt"},
        {"an unknown critical chunk after the data", {stream}, "QQQQ"},
    };
    // The table does not say which files can be read. stb_image decides that for each, and the
    // decoder has to give the same pixels, or a clear picture where stb_image gives none.
    for (const Case& c : cases) EXPECT_TRUE(sameAsStbImage(rgbaFile(w, h, c.idats, c.after), w, h)) << c.name;
}


TEST(ImageCodec, ChunkChecksumsAreNotLookedAt) {
    // stb_image reads no chunk's CRC: a file with every CRC wrong (the header's, the data's, a
    // text chunk's) decodes to the same picture as the intact file.
    for (int type : {PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_GRAY}) {
        const std::vector<uint8_t> intact = writePng({type, 8, false, false}, 21, 13, PNG_ALL_FILTERS, true);
        std::vector<uint8_t> file = intact;
        // The walk starts after the 8 bytes of the signature. A chunk is 12 bytes besides its
        // data: length, type and checksum. The header chunk at 8 holds 13 bytes, so its checksum
        // starts at 8 + 8 + 13 = 29 and the next chunk at 33.
        for (std::size_t at = 8; at + 12 <= file.size();) {
            const std::size_t length = (std::size_t{file[at]} << 24) | (std::size_t{file[at + 1]} << 16) |
                                       (std::size_t{file[at + 2]} << 8) | file[at + 3];
            file[at + 8 + length] ^= 0x5A;
            at += 12 + length;
        }
        int w = 0, h = 0;
        // First stb_image against itself: if it minded the checksums, the comparison below would
        // rest on a clear picture.
        EXPECT_EQ(stbPixels(file, w, h), stbPixels(intact, w, h)) << "type " << type;
        EXPECT_TRUE(sameAsStbImage(file, 21, 13)) << "type " << type;
    }
}

// A w × h file of a small repeating pattern at soft alphas: the file is small, its pixels large.
std::vector<uint8_t> softFile(int w, int h) {
    // The alphas are 60, 100, 140 and 180, so no pixel is clear or opaque and the straight and
    // premultiplied forms both matter. The pattern repeats every four pixels, which lets zlib
    // shrink it well.
    std::vector<uint8_t> rows;
    for (int y = 0; y < h; ++y) {
        rows.push_back(0);
        for (int x = 0; x < w; ++x)
            rows.insert(rows.end(), {static_cast<uint8_t>((x & 3) * 60), static_cast<uint8_t>((y & 3) * 60), 80,
                                     static_cast<uint8_t>(60 + ((x + y) & 3) * 40)});
    }
    return rgbaFile(w, h, {zlibStream(rows)});
}

// A soft-edged picture decoded from its file gives its straight pixels back once its premultiplied
// copy is made, and decodes them again, the same, when they are asked for; changed, it keeps them.
TEST(ImageCodec, ADrawnPictureHoldsOneCopyOfItsPixelsUntilTheyAreAskedFor) {
    constexpr int W = 160, H = 120;
    constexpr std::size_t COPY = std::size_t{W} * H * 4;
    const std::vector<uint8_t> file = softFile(W, H);
    // One copy is 76800 bytes. The file has to be small beside it, or the heap limits below could
    // not tell a kept file from a kept copy of the pixels.
    ASSERT_LT(file.size(), COPY / 4);
    std::vector<uint32_t> straight(std::size_t{W} * H);
    {
        auto reference = media::ImageCodec::decode(file.data(), file.size());
        std::copy_n(reference->pixels(), straight.size(), straight.begin());
    }
    const std::size_t before = testing_support::liveHeapBytes();
    runtime::Ref<media::Surface> s = media::ImageCodec::decode(file.data(), file.size());
    cairo_surface_t* drawn = s->cairoSurface();
    ASSERT_NE(drawn, nullptr);
    // The limit of one and a half copies leaves room for one copy and the file, but not for two.
    // It is checked before the test makes its own copy of the premultiplied pixels, which would
    // count as well.
    EXPECT_LT(testing_support::liveHeapBytes() - before, COPY + COPY / 2) << "both copies held";
    std::vector<uint32_t> premultiplied(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(drawn)),
                                        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(drawn)) + straight.size());
    EXPECT_FALSE(s->hardPixels());
    EXPECT_EQ(s->cairoSurface(), drawn);

    // The first pixel, one inside and the last: W * H / 2 + 7 is 9607, which is x 7 on row 60.
    for (int i : {0, W * H / 2 + 7, W * H - 1}) EXPECT_EQ(s->pixel(i % W, i / W), straight[static_cast<std::size_t>(i)]) << i;
    EXPECT_TRUE(std::equal(straight.begin(), straight.end(), s->pixels()));
    EXPECT_GE(testing_support::liveHeapBytes() - before, 3 * COPY) << "decoded again and kept (beside the test's copy)";
    EXPECT_TRUE(std::equal(premultiplied.begin(), premultiplied.end(),
                           reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s->cairoSurface()))));

    s->setPixel(3, 2, 0x80402010u);
    EXPECT_EQ(s->pixel(3, 2), 0x80402010u);
    // The surface is asked for again after the change, since the pointer taken earlier may not
    // show it. Pixel (3, 2) is word 2 * 160 + 3 = 323.
    const auto* after = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s->cairoSurface()));
    EXPECT_EQ(after[2 * W + 3], media::Surface::premultiply(0x80402010u));
    // The neighbour keeps its value, so the change went into the full set of straight pixels.
    EXPECT_EQ(s->pixel(4, 2), straight[2 * W + 4]);
}

// A picture readied by one draw into a scratch pixel (as the game readies its item sheets before
// any window shows them) is not decoded again when frames draw it: cut by a scroll rect, whole and
// shrunk, smoothed; and those frames show what a picture drawn without readying shows.
TEST(ImageCodec, APictureReadiedByADrawIsNotDecodedAgainWhenFramesDrawIt) {
    constexpr int W = 320, H = 240, FW = 96, FH = 64;
    constexpr std::size_t COPY = std::size_t{W} * H * 4;
    const std::vector<uint8_t> file = softFile(W, H);
    media::NodeStore& store = media::NodeStore::get();
    // Draws the picture through three nodes in three frames and returns the pixels of all frames
    // in a row, so two runs can be compared as a whole. The nodes live in the shared store and are
    // released at the end.
    auto frames = [&](const runtime::Ref<media::Surface>& picture) {
        const int stage = store.create(media::NodeStore::Kind::Stage);
        std::vector<int> nodes{stage};
        auto add = [&](double x, double scale, bool smooth, const media::Rect2D* cell) {
            const int n = store.create(media::NodeStore::Kind::Object);
            store.addChild(stage, n);
            nodes.push_back(n);
            media::NodeStore::Node& node = store.at(n);
            node.x = x;
            node.scaleX = node.scaleY = scale;
            if (cell) {
                node.hasScrollRect = true;
                node.scrollRect = *cell;
            }
            media::GraphicsList::Command fill;
            fill.op = media::GraphicsList::Op::BeginBitmapFill;
            fill.flags = smooth ? 4 : 0;
            fill.surface = picture;
            node.graphics.add(std::move(fill));
            media::GraphicsList::Command rect;
            rect.op = media::GraphicsList::Op::Rect;
            rect.v[2] = W;
            rect.v[3] = H;
            node.graphics.add(std::move(rect));
            media::GraphicsList::Command end;
            end.op = media::GraphicsList::Op::EndFill;
            node.graphics.add(std::move(end));
            node.contentPending = true;
        };
        const media::Rect2D cell{48, 48, 48, 48};
        // The first node shows a 48 x 48 cell of the picture at its size. The other two overlap
        // beside it from x 48: one shrunk to 40 x 30, the other smoothed at 80 x 60 and cut by the
        // frame's right edge at 96.
        add(0, 1, false, &cell);
        add(48, 0.125, false, nullptr);
        add(48, 0.25, true, nullptr);
        std::vector<uint32_t> pixels(std::size_t{FW} * FH), all;
        // Each run has a renderer of its own, so the second cannot profit from anything the first
        // one's renderer kept.
        media::Renderer renderer;
        for (int frame = 0; frame < 3; ++frame) {
            // nodes[0] is the stage, so this moves the cell cut by the scroll rect down a row each
            // frame, which gives the later frames something to draw anew.
            store.at(nodes[1]).y = frame;
            renderer.renderFrame(store, stage, pixels.data(), FW, FH, FW);
            all.insert(all.end(), pixels.begin(), pixels.end());
        }
        for (int n : nodes) store.release(n);
        return all;
    };
    // This run comes before the heap is measured, so memory that the first drawing takes for good
    // is not counted against the readied picture.
    const std::vector<uint32_t> unreadied = frames(media::ImageCodec::decode(file.data(), file.size()));

    runtime::Ref<media::Surface> picture = media::ImageCodec::decode(file.data(), file.size());
    media::Surface scratch(1, 1, true, 0);
    media::Renderer::drawSurface(*picture, scratch, media::Matrix2D{}, media::ColorTransform8{}, 0, nullptr, false);
    const std::size_t before = testing_support::liveHeapBytes();
    EXPECT_EQ(frames(picture), unreadied);
    // Decoding again and keeping the pixels would add 320 * 240 * 4 = 307200 bytes, twice the
    // limit. The frames returned above are temporary and already freed here.
    EXPECT_LT(testing_support::liveHeapBytes() - before, COPY / 2) << "decoded again";
}
