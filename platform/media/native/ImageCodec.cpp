#include "ImageCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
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

// Reverses a row's filter (its first byte) against the row above (zeros above the first row):
// bpp bytes a pixel, stride bytes a row after the filter byte. False for an unknown filter.
bool unfilter(uint8_t* row, const uint8_t* above, std::size_t stride, std::size_t bpp) {
    uint8_t* x = row + 1;
    const uint8_t* up = above + 1;
    switch (row[0]) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = bpp; i < stride; ++i) x[i] = static_cast<uint8_t>(x[i] + x[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < stride; ++i) x[i] = static_cast<uint8_t>(x[i] + up[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bpp; ++i) x[i] = static_cast<uint8_t>(x[i] + (up[i] >> 1));
        for (std::size_t i = bpp; i < stride; ++i) x[i] = static_cast<uint8_t>(x[i] + ((x[i - bpp] + up[i]) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < bpp; ++i) x[i] = static_cast<uint8_t>(x[i] + up[i]);
        for (std::size_t i = bpp; i < stride; ++i) {
            int a = x[i - bpp], b = up[i], c = up[i - bpp];
            int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            x[i] = static_cast<uint8_t>(x[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        return true;
    default:
        return false;
    }
}

// Decodes the common kind of whole PNG file (8-bit RGB or RGBA, not interlaced, no palette or
// transparency chunk) a few rows at a time straight into pixels: no whole-image buffer besides
// them. Read as stb_image reads it (the zlib checksum and whatever follows the stream's end are
// not looked at; the image data must be exactly the rows). False for any other kind, or for
// anything else odd about the file: stb_image then decides, as it did before.
bool decodePngRows(const std::vector<uint8_t>& file, uint32_t* pixels, int width, int height) {
    const uint8_t* b = file.data();
    const std::size_t size = file.size();
    // wholePng checked the chunks' layout and that IHDR comes first.
    const uint8_t* ihdr = b + 16;
    if (bigEndian32(b + 8) != 13 || ihdr[8] != 8 || (ihdr[9] != 2 && ihdr[9] != 6) || ihdr[10] != 0 ||
        ihdr[11] != 0 || ihdr[12] != 0 || uint64_t{static_cast<uint32_t>(width)} * static_cast<uint32_t>(height) > (1u << 24))
        return false;
    const std::size_t bpp = ihdr[9] == 6 ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(width) * bpp;
    const std::size_t rowBytes = stride + 1;  // the filter byte, then the row
    // Rows inflated a batch at a time (fewer, longer calls into zlib), and the last row of the
    // batch before (zeros above the first row).
    const std::size_t batch = std::clamp<std::size_t>(65536 / rowBytes, 1, static_cast<std::size_t>(height));
    std::vector<uint8_t> rows(batch * rowBytes), prior(rowBytes, 0);
    // The stream's two header bytes are read here; zlib inflates the raw data after them.
    uint8_t header[2];
    int headerRead = 0;
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    const std::size_t total = static_cast<std::size_t>(height) * rowBytes;
    std::size_t produced = 0;          // image bytes inflated
    std::size_t filled = 0, used = 0;  // bytes of the batch inflated, and rows of it decoded
    int y = 0;
    bool ok = true, ended = false;
    for (std::size_t at = 8 + 25; ok && size - at >= 12;) {
        const uint32_t length = bigEndian32(b + at);
        const uint8_t* type = b + at + 4;
        at += 12 + static_cast<std::size_t>(length);
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "IDAT", 4) != 0) {
            // A palette, a transparency chunk or an unknown critical chunk: not this kind.
            ok = (type[0] & 0x20) != 0 && std::memcmp(type, "tRNS", 4) != 0;
            continue;
        }
        const uint8_t* data = type + 4;
        uint32_t left = length;
        while (headerRead < 2 && left > 0) {
            header[headerRead++] = *data++;
            --left;
            // Deflate, no preset dictionary, a valid check: as stb_image asks.
            if (headerRead == 2)
                ok = (header[0] & 15) == 8 && (header[1] & 32) == 0 && (header[0] * 256 + header[1]) % 31 == 0;
        }
        z.next_in = const_cast<uint8_t*>(data);
        z.avail_in = left;
        while (ok && !ended && z.avail_in > 0) {
            // Past the last row only the stream's end may follow.
            uint8_t spare = 0;
            const bool rowsDone = produced == total;
            z.next_out = rowsDone ? &spare : rows.data() + filled;
            z.avail_out = rowsDone ? 1 : static_cast<uInt>(std::min(rows.size() - filled, total - produced));
            const int r = inflate(&z, Z_NO_FLUSH);
            ended = r == Z_STREAM_END;
            if ((r != Z_OK && !ended) || (rowsDone && z.avail_out == 0)) {
                ok = false;
                break;
            }
            if (rowsDone) continue;
            const auto now = static_cast<std::size_t>(z.next_out - rows.data());
            produced += now - filled;
            filled = now;
            for (; ok && (used + 1) * rowBytes <= filled; ++used, ++y) {
                uint8_t* row = rows.data() + used * rowBytes;
                ok = unfilter(row, used ? row - rowBytes : prior.data(), stride, bpp);
                uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * width;
                const uint8_t* c = row + 1;
                if (bpp == 4)
                    for (int x = 0; x < width; ++x, c += 4)
                        out[x] = (uint32_t{c[3]} << 24) | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
                else
                    for (int x = 0; x < width; ++x, c += 3)
                        out[x] = 0xFF000000u | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
            }
            if (filled == rows.size()) {
                std::memcpy(prior.data(), rows.data() + (batch - 1) * rowBytes, rowBytes);
                filled = used = 0;
            }
        }
    }
    inflateEnd(&z);
    return ok && ended && y == height;
}

bool decodePng(const std::vector<uint8_t>& file, uint32_t* pixels, int width, int height) {
    if (decodePngRows(file, pixels, width, height)) return true;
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
