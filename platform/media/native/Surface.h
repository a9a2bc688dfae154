#pragma once
// A bitmap surface: straight (not premultiplied) ARGB pixels, one uint32 each, rows top to
// bottom. The premultiplied copy that cairo composites from is made only when the pixels have
// changed since it was last made, so a static surface costs nothing per frame; pixels that are
// each opaque or all zero are their own premultiplied image and get no copy. A surface made
// from a picture file keeps the file's bytes and decodes them the first time its pixels are
// needed, so pictures that are loaded but never drawn cost neither the time nor the memory; once
// its premultiplied copy is made, an unchanged picture of that kind gives its straight pixels back
// and decodes them again only if they are asked for (then it keeps them).
#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "ColorTransform8.h"
#include "Rect2D.h"
#include "platform/runtime/Object.h"

namespace media {

// Blocks of many megabytes (pictures of a big window's size) are mapped afresh by the C library
// each time, and every page of a new one faults on its first write: the last one given back is
// kept for the next of its size. takeLargeBlock: that block, cleared, or null; keepLargeBlock
// keeps p, freeing the one kept before.
constexpr std::size_t LARGE_BLOCK = std::size_t{16} << 20;
void* takeLargeBlock(std::size_t bytes);
void keepLargeBlock(void* p, std::size_t bytes);

// Storage whose new elements are left as the allocation gives them: calloc'd, so a fresh
// allocation is zero without its pages being touched until a pixel in them is written or read.
// Growing within capacity leaves the new elements as they were: resize only from empty.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n >= LARGE_BLOCK / sizeof(T))
            if (void* p = takeLargeBlock(n * sizeof(T))) return static_cast<T*>(p);
        if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) {
        if (n >= LARGE_BLOCK / sizeof(T)) keepLargeBlock(p, n * sizeof(T));
        else std::free(p);
    }
    template <class U>
    void construct(U*) {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
};

class Surface : public runtime::Object {
public:
    // An opaque surface keeps every alpha at 255. A clear transparent one costs no page of
    // memory until it is drawn into.
    Surface(int width, int height, bool transparent, uint32_t fill);
    // Writes a picture's width × height straight pixels from its file bytes; false when it
    // cannot (the pixels are left clear).
    using Decoder = bool (*)(const std::vector<uint8_t>& file, uint32_t* pixels, int width, int height);
    // A transparent surface of the picture in file, decoded by decoder when first needed.
    Surface(int width, int height, std::shared_ptr<const std::vector<uint8_t>> file, Decoder decoder);
    ~Surface() override;
    std::string toString() const override { return "[native surface]"; }

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    void setTransparent(bool t);
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    void dispose();

    uint32_t* pixels() {
        ready();
        return pixels_.data();
    }
    const uint32_t* pixels() const {
        ready();
        return pixels_.data();
    }
    uint32_t& at(int x, int y) { ready(); return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]; }
    uint32_t pixel(int x, int y) const;  // 0 outside
    void setPixel(int x, int y, uint32_t argb);
    // Call after writing pixels() directly.
    void touch();
    // Raised by every change to the pixels, the size or the transparency.
    uint64_t version() const { return version_; }

    // Integer area of r clipped to the surface; false when nothing is left.
    bool clip(const Rect2D& r, int& x0, int& y0, int& x1, int& y1) const;
    void fill(const Rect2D& r, uint32_t argb);
    // Copies src's area r to (dx, dy); with mergeAlpha the source is blended over.
    void copyFrom(const Surface& src, const Rect2D& r, int dx, int dy, bool mergeAlpha);
    void applyColorTransform(const Rect2D& r, const ColorTransform8& ct);

    // The premultiplied image cairo reads, current with the pixels.
    cairo_surface_t* cairoSurface();
    // A pattern over cairoSurface(), shared by every draw of this surface.
    cairo_pattern_t* pattern();
    // The premultiplied image of the pixels under a colour transform; cached for the last
    // transform asked.
    cairo_surface_t* transformedSurface(const ColorTransform8& ct);
    cairo_pattern_t* transformedPattern(const ColorTransform8& ct);
    // The same two images for compositing with pixman directly (null for an empty surface).
    pixman_image_t* pixmanImage();
    pixman_image_t* transformedPixmanImage(const ColorTransform8& ct);
    // pixmanImage() with every channel already multiplied by alpha8/255 as a solid mask of
    // that alpha multiplies it, for surfaces drawn again and again at one alpha: null the first
    // time an alpha is asked for (draw with the mask then), the image from the second time on.
    pixman_image_t* fadedPixmanImage(unsigned alpha8);
    // Counts a frame and gives back the faded copies no draw has asked for in the last
    // FADED_IDLE_FRAMES frames: a picture faded for a while, or no longer drawn, would keep its
    // copy as long as it lives; doubled rows likewise. The renderer calls it once a frame.
    static void releaseIdleFadedCopies();
    // How many surfaces hold a faded copy.
    static std::size_t fadedCopies() { return fadedHolders().size(); }
    // Whether the premultiplied image was made from the pixels as they stand.
    bool premultipliedCurrent() const { return premulSurface_ && premulVersion_ == version_; }
    // Whether every pixel is opaque, as of the last premultiplied image made (always for an
    // opaque surface).
    bool opaquePixels() const { return !transparent_ || opaquePixels_; }
    // Whether every premultiplied pixel is either all zero or opaque (hard-edged pictures), as
    // of the last premultiplied image made.
    bool hardPixels() const { return !transparent_ || hardPixels_; }
    // Each row of the premultiplied image (pixmanImage()) with every pixel doubled along it,
    // and the stretches of each doubled row that hold pixels not all zero (those fewer than
    // RUN_GAP clear pixels apart joined): row y's are runs[first[y]] up to runs[first[y + 1]],
    // each a first column and an end; larger pictures than DOUBLED_MAX_PIXELS get the stretches
    // alone (no pixels). Made once DOUBLED_AFTER_FRAMES frames in a row have asked for the same
    // pixels (null till then); given back when no draw has asked for it in FADED_IDLE_FRAMES
    // frames, as a faded copy is.
    struct DoubledRows {
        int width = 0;
        std::vector<uint32_t> pixels;
        std::vector<int> first;
        std::vector<std::pair<int, int>> runs;
    };
    static constexpr int RUN_GAP = 16;
    static constexpr int DOUBLED_MAX_PIXELS = 1 << 16;
    static constexpr int DOUBLED_AFTER_FRAMES = 3;
    const DoubledRows* doubledRows();
    // How many surfaces hold doubled rows.
    static std::size_t doubledCopies() { return doubledHolders().size(); }
    // Whether a picture of at most 64 pixels has them all equal (a flat square stretched as a
    // cover or a line); false for larger ones.
    bool smallAndUniform() const;

    // Renders into this surface through cr, then takes the result back into the pixels.
    // Begin returns null for an empty surface. opaqueKept: the drawing used only operators
    // that leave opaque pixels opaque, so an opaque surface needs no alpha repair.
    cairo_t* beginDrawing();
    void endDrawing(cairo_t* cr, bool opaqueKept = false);

    // Straight ↔ premultiplied for one pixel.
    static uint32_t premultiply(uint32_t argb);
    static uint32_t unpremultiply(uint32_t argb);
    // v·m + o per channel, clamped to 0..255.
    static uint32_t transform(uint32_t argb, const ColorTransform8& ct);

    bool premultipliedFlag = false;
    int format = 0;

private:
    void releaseCache();
    // Decodes the picture file if that is still to be done; forDrawing keeps the file's bytes
    // for dropDecodedPixels.
    void ready(bool forDrawing = false) const {
        if (file_) decode(forDrawing);
    }
    void decode(bool forDrawing) const;
    // Gives back the straight pixels of an unchanged picture decoded from its file, whose
    // premultiplied copy now stands for them; a second decode keeps them for good.
    void dropDecodedPixels();
    // Gives back the faded copy and its image.
    void dropFadedCopy();
    // The premultiplied image; mayShare lets it be the pixels themselves when each is opaque or zero.
    cairo_surface_t* premultipliedSurface(bool mayShare);

    int width_;
    int height_;
    bool transparent_;
    mutable std::vector<uint32_t, ZeroedAllocator<uint32_t>> pixels_;
    mutable std::shared_ptr<const std::vector<uint8_t>> file_;
    // The file's bytes, kept from a first decode for drawing to decode again after
    // dropDecodedPixels; the pixels were dropped once when it is set and file_ is too.
    mutable std::shared_ptr<const std::vector<uint8_t>> decodedFile_;
    mutable uint64_t decodedVersion_ = 0;  // version_ when the pixels were decoded
    mutable bool dropped_ = false;
    Decoder decoder_ = nullptr;
    uint64_t version_ = 1;
    mutable uint64_t uniformVersion_ = 0;  // version_ when uniform_ was worked out
    mutable bool uniform_ = false;

    std::vector<uint32_t> premul_;
    cairo_surface_t* premulSurface_ = nullptr;
    cairo_pattern_t* pattern_ = nullptr;
    pixman_image_t* premulImage_ = nullptr;
    uint64_t premulVersion_ = 0;
    bool opaquePixels_ = false;  // of a transparent surface's premultiplied image
    bool hardPixels_ = false;    // the same: every pixel clear (zero) or opaque
    bool premulShared_ = false;  // the premultiplied image is pixels_ (each opaque or zero)

    std::vector<uint32_t> transformed_;
    cairo_surface_t* transformedSurface_ = nullptr;
    cairo_pattern_t* transformedPattern_ = nullptr;
    pixman_image_t* transformedImage_ = nullptr;

    std::unique_ptr<DoubledRows> doubled_;
    uint64_t doubledVersion_ = 0;  // version_ when doubled_ was made
    uint64_t doubledUsed_ = 0;     // the frame it was last asked for
    // The version last asked for, the last frame that asked and how many frames in a row have.
    uint64_t doubledAskedVersion_ = 0, doubledAskedFrame_ = 0;
    int doubledAskedFrames_ = 0;
    void dropDoubledRows();
    // The surfaces holding doubled rows; never destroyed, as fadedHolders.
    static std::vector<Surface*>& doubledHolders() {
        static auto* holders = new std::vector<Surface*>;
        return *holders;
    }

    std::vector<uint32_t> faded_;
    pixman_image_t* fadedImage_ = nullptr;
    uint64_t fadedVersion_ = 0;
    unsigned fadedAlpha_ = 0;
    uint64_t askedVersion_ = 0;
    unsigned askedAlpha_ = 0;
    uint64_t fadedUsed_ = 0;  // the frame the faded copy was last asked for
    static constexpr uint64_t FADED_IDLE_FRAMES = 120;
    static inline uint64_t frame_ = 0;
    // The surfaces whose faded_ holds a copy; never destroyed, as surfaces held by statics
    // outlive the program's other statics.
    static std::vector<Surface*>& fadedHolders() {
        static auto* holders = new std::vector<Surface*>;
        return *holders;
    }
    uint64_t transformedVersion_ = 0;
    ColorTransform8 transformedCt_;
};

}  // namespace media
