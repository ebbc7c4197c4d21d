#include "platform/gpu/PngCodec.h"

#include <png.h>

#include <cstring>

namespace platform::gpu {

Result<PixelImage> decodePng(const std::string& bytes) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        return Result<PixelImage>::fail(std::string("png: ") + img.message);
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        return Result<PixelImage>::fail("png: unsupported size");
    }
    img.format = PNG_FORMAT_BGRA;  // little-endian bytes B,G,R,A == 0xAARRGGBB words
    PixelImage out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    if (!png_image_finish_read(&img, nullptr, out.argb.data(), 0, nullptr)) {
        std::string msg = img.message;
        png_image_free(&img);
        return Result<PixelImage>::fail("png: " + msg);
    }
    return out;
}

Result<std::string> encodePng(const PixelImage& image, PngRows rows) {
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return Result<std::string>::fail("png: bad image");
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_BGRA;
    // libpng's fast setting: no row filters and compression level 3.
    if (rows == PngRows::Unfiltered) img.flags |= PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.argb.data(), 0, nullptr))
        return Result<std::string>::fail(std::string("png: ") + img.message);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.argb.data(), 0, nullptr))
        return Result<std::string>::fail(std::string("png: ") + img.message);
    out.resize(size);
    return out;
}

}  // namespace platform::gpu
