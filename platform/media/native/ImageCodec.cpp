#include "ImageCodec.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace media {

namespace {
void toArgb(const unsigned char* rgba, uint32_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* c = rgba + i * 4;
        p[i] = (static_cast<uint32_t>(c[3]) << 24) | (static_cast<uint32_t>(c[0]) << 16) |
               (static_cast<uint32_t>(c[1]) << 8) | c[2];
    }
}

runtime::Ref<Surface> fromRgba(unsigned char* rgba, int w, int h) {
    if (!rgba) return nullptr;
    auto s = runtime::make<Surface>(w, h, true, 0);
    toArgb(rgba, s->pixels(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    s->touch();
    stbi_image_free(rgba);
    return s;
}

uint32_t bigEndian32(const uint8_t* b) {
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | b[3];
}

// Whether the bytes are a whole PNG file: the signature, an IHDR chunk first, every chunk
// within the bytes, image data, and the end chunk. w and h: its size, when it is.
bool wholePng(const uint8_t* b, std::size_t size, int& w, int& h) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(b, SIGNATURE, 8) != 0) return false;
    bool data = false;
    for (std::size_t at = 8; size - at >= 12;) {
        uint32_t length = bigEndian32(b + at);
        const uint8_t* type = b + at + 4;
        if (length > size - at - 12) return false;
        if (at == 8) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length < 13) return false;
            uint32_t pw = bigEndian32(type + 4), ph = bigEndian32(type + 8);
            if (pw == 0 || ph == 0 || pw > (1u << 24) || ph > (1u << 24) || uint64_t{pw} * ph > (1u << 28)) return false;
            w = static_cast<int>(pw);
            h = static_cast<int>(ph);
        }
        if (std::memcmp(type, "IDAT", 4) == 0) data = data || length > 0;
        if (std::memcmp(type, "IEND", 4) == 0) return data;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

// The file's bytes as libpng reads them, and whether it warned.
struct PngSource {
    const uint8_t* at;
    std::size_t left;
    bool warned;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t size) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (size > source->left) png_error(png, "past the end");
    std::memcpy(out, source->at, size);
    source->at += size;
    source->left -= size;
}

void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void pngWarned(png_structp png, png_const_charp) { static_cast<PngSource*>(png_get_error_ptr(png))->warned = true; }

// Decodes a whole PNG file without palette or transparency chunk through libpng, row by row
// straight into pixels (libpng turns each row into the pixels' byte order: B, G, R, A on a
// little-endian machine), as stb_image decodes it: samples of 16 bits cut to their high byte,
// lower depths scaled to 8 bits, grey repeated into red, green and blue, no gamma; checksums are
// not looked at. False for any other kind, and for anything libpng finds wrong or warns about:
// stb_image then decides, as it did before. No object with a destructor lives in this frame, as
// libpng's errors jump back to its setjmp.
bool decodePngRows(const uint8_t* bytes, std::size_t size, uint32_t* pixels, int width, int height) {
    if constexpr (std::endian::native != std::endian::little) return false;
    // Larger pictures go to stb_image, which decides whether it can hold them.
    if (uint64_t{static_cast<uint32_t>(width)} * static_cast<uint32_t>(height) > (1u << 24)) return false;
    PngSource source{bytes, size, false};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngFailed, pngWarned);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readPngBytes);
    // stb_image reads neither the chunks' CRCs nor the zlib checksum; libpng need not compute them.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // What libpng would only warn about (too much image data, a chunk out of place) fails here.
    png_set_benign_errors(png, 0);
    // Ancillary chunks (gamma, colour profiles, text…) are skipped unread, as stb_image skips
    // them; tRNS is still read, to be seen.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    if (source.warned || w != static_cast<png_uint_32>(width) || h != static_cast<png_uint_32>(height) ||
        type == PNG_COLOR_TYPE_PALETTE || png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Each pass fills in its pixels of the rows the passes before left there.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(pixels + static_cast<std::ptrdiff_t>(y) * width), nullptr);
    // The chunks after the image data, up to the end chunk, are looked at as stb_image does.
    png_read_end(png, info);
    const bool ok = !source.warned;
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

bool decodePng(const std::vector<uint8_t>& file, uint32_t* pixels, int width, int height) {
    if (decodePngRows(file.data(), file.size(), pixels, width, height)) return true;
    // Any other kind of file is decoded whole by stb_image.
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
    bool ok = rgba && w == width && h == height;
    if (ok) toArgb(rgba, pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbi_image_free(rgba);
    return ok;
}

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* b = static_cast<uint8_t*>(data);
    out->insert(out->end(), b, b + size);
}
}  // namespace

runtime::Ref<Surface> ImageCodec::decode(const uint8_t* bytes, std::size_t size) {
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return nullptr;
    int w = 0, h = 0, n = 0;
    // A whole PNG is decoded when its pixels are first needed.
    if (wholePng(bytes, size, w, h))
        return runtime::make<Surface>(w, h, std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size), &decodePng);
    unsigned char* rgba = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    return fromRgba(rgba, w, h);
}

runtime::Ref<Surface> ImageCodec::load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(path.c_str(), &w, &h, &n, 4);
    return fromRgba(rgba, w, h);
}

std::vector<uint8_t> ImageCodec::encode(const Surface& surface, const std::string& format, double quality) {
    std::vector<uint8_t> out;
    int w = surface.width(), h = surface.height();
    if (w <= 0 || h <= 0) return out;
    bool jpeg = format == "jpg" || format == "jpeg";
    int comps = jpeg ? 3 : 4;
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * comps);
    const uint32_t* p = surface.pixels();
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h); i < n; ++i) {
        unsigned char* c = px.data() + i * comps;
        c[0] = static_cast<unsigned char>(p[i] >> 16);
        c[1] = static_cast<unsigned char>(p[i] >> 8);
        c[2] = static_cast<unsigned char>(p[i]);
        if (!jpeg) c[3] = static_cast<unsigned char>(p[i] >> 24);
    }
    bool ok;
    if (jpeg) {
        int q = std::clamp(static_cast<int>(quality * 100 + 0.5), 1, 100);
        if (!(quality == quality)) q = 90;
        ok = stbi_write_jpg_to_func(append, &out, w, h, 3, px.data(), q) != 0;
    } else {
        ok = stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4) != 0;
    }
    if (!ok) out.clear();
    return out;
}

}  // namespace media
