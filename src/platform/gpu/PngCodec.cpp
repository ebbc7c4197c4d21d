/*
 * Converts between PNG bytes and 0xAARRGGBB words through libpng. Decoding and the default
 * encoding use its simplified image calls, while the unfiltered encoding drives the full writer to
 * control filters, compression level and chunk size. Failures come back as a failed Result
 * carrying a message.
 */
#include "platform/gpu/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace platform::gpu {

Result<PixelImage> decodePng(const std::string& bytes) {
    // The simplified calls expect a zeroed struct with the version set.
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        return Result<PixelImage>::fail(std::string("png: ") + img.message);
    // Checked before the pixels are allocated: the largest image accepted, 16384 by 16384, already
    // takes 1 GiB. Leaving between the two read calls means freeing what the first one allocated.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        return Result<PixelImage>::fail("png: unsupported size");
    }
    img.format = PNG_FORMAT_BGRA;  // little-endian bytes B,G,R,A == 0xAARRGGBB words
    PixelImage out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    // A row stride of 0 means tightly packed rows, which matches the size of the vector.
    if (!png_image_finish_read(&img, nullptr, out.argb.data(), 0, nullptr)) {
        std::string msg = img.message;
        png_image_free(&img);
        return Result<PixelImage>::fail("png: " + msg);
    }
    return out;
}

namespace {

// The pointer given to png_set_write_fn is the output string, so the encoded stream grows in
// memory.
void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
void noFlush(png_structp) {}

/// Rows without filters, zlib's strongest level, the whole stream in one
/// data chunk: the package reader inflates it where it lies in the file.
Result<std::string> encodeUnfiltered(const PixelImage& image) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return Result<std::string>::fail("png: out of memory");
    png_infop info = png_create_info_struct(png);
    const auto w = static_cast<png_uint_32>(image.width), h = static_cast<png_uint_32>(image.height);
    // Built before setjmp, like the output string, so that a jump back on an error skips no
    // constructor or destructor.
    std::vector<png_bytep> rows(h);
    // With no error handler given, libpng reports a failure by jumping back here, and the writer
    // is released in this one place.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Result<std::string>::fail("png: cannot encode");
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    // A buffer that holds the whole compressed stream gives one data chunk.
    const uLong raw = uLong(w * 4 + 1) * h;
    png_set_compression_buffer_size(png, std::min<uLong>(compressBound(raw), PNG_UINT_31_MAX));
    png_write_info(png, info);
    // The words are 0xAARRGGBB: B, G, R, A bytes on a little-endian machine.
    if constexpr (std::endian::native == std::endian::little)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    // The cast only satisfies libpng's signature. It swaps the channels in a row buffer of its
    // own, so the image stays unchanged.
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(image.argb.data() + size_t(y) * w));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

Result<std::string> encodePng(const PixelImage& image, PngRows rows) {
    // The encoders trust width and height when they walk the pixels, so a vector of another size
    // would be read out of bounds or cut short.
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return Result<std::string>::fail("png: bad image");
    if (rows == PngRows::Unfiltered) return encodeUnfiltered(image);
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With no buffer this call only measures the encoded size; the second one writes into a string
    // of that length.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.argb.data(), 0, nullptr))
        return Result<std::string>::fail(std::string("png: ") + img.message);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.argb.data(), 0, nullptr))
        return Result<std::string>::fail(std::string("png: ") + img.message);
    out.resize(size);
    return out;
}

}  // namespace platform::gpu
