// PNG and JPEG coding of BitmapData (libpng, libjpeg; the package's RGBA
// art inflated by libdeflate). Errors from the libraries come back through
// longjmp and become failed results.
#include "platform/display/ImageCodec.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/core/ErrorSink.h"
#include "platform/display/BitmapData.h"

extern "C" {
#include <jpeglib.h>
}

namespace platform {

namespace {

// ---- PNG ----

struct PngReadState {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* s = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (n > s->size - s->pos) png_error(png, "truncated PNG");
    std::memcpy(out, s->data + s->pos, n);
    s->pos += n;
}

void pngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* v = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    v->insert(v->end(), data, data + n);
}
void pngFlush(png_structp) {}
void pngQuiet(png_structp, png_const_charp) {}

/// Undoes a PNG row filter in place, four bytes a pixel; `up` is the row
/// above as already unfiltered, null on the first row.
bool unfilterRow(unsigned char filter, unsigned char* row, const unsigned char* up, size_t n) {
    constexpr size_t bpp = 4;
    auto add = [](unsigned char& byte, int v) { byte = static_cast<unsigned char>(byte + v); };
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = bpp; i < n; ++i) add(row[i], row[i - bpp]);
            return true;
        case 2:
            if (up)
                for (size_t i = 0; i < n; ++i) add(row[i], up[i]);
            return true;
        case 3:
            for (size_t i = 0; i < n; ++i) add(row[i], ((i >= bpp ? row[i - bpp] : 0) + (up ? up[i] : 0)) >> 1);
            return true;
        case 4:
            for (size_t i = 0; i < n; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= bpp ? up[i - bpp] : 0;
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                add(row[i], pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

namespace codec {

/// Four words at a time in the compiler's vector types (which both GCC and
/// clang shift): red and blue are the low bytes of the two 16-bit halves of
/// each little-endian word, so masking them and rotating the word by 16
/// moves both. Each group of words is read before it is written.
void swapRedBluePlain(const unsigned char* from, uint32_t* to, size_t n) {
    using Words = uint32_t __attribute__((vector_size(16)));
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        Words v;
        std::memcpy(&v, from + i * 4, sizeof v);
        const Words redBlue = v & 0x00FF00FFu;
        v = (v & 0xFF00FF00u) | (redBlue << 16) | (redBlue >> 16);
        std::memcpy(to + i, &v, sizeof v);
    }
    for (; i < n; ++i) {
        uint32_t p;
        std::memcpy(&p, from + i * 4, sizeof p);
        to[i] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
}

#if defined(__x86_64__)
namespace {
/// One byte shuffle moves four pixels; sixteen pixels are read before any
/// is written, so a row moved down never overwrites bytes it still needs.
__attribute__((target("ssse3"))) void swapRedBlueSsse3(const unsigned char* from, uint32_t* to, size_t n) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    auto load = [from](size_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 4)); };
    auto store = [to](size_t i, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v); };
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i a = load(i), b = load(i + 4), c = load(i + 8), d = load(i + 12);
        store(i, _mm_shuffle_epi8(a, order));
        store(i + 4, _mm_shuffle_epi8(b, order));
        store(i + 8, _mm_shuffle_epi8(c, order));
        store(i + 12, _mm_shuffle_epi8(d, order));
    }
    for (; i + 4 <= n; i += 4) store(i, _mm_shuffle_epi8(load(i), order));
    swapRedBluePlain(from + i * 4, to + i, n - i);
}

/// The same shuffle on eight pixels at a time (it works within each half),
/// thirty-two pixels read before any is written; the rest as above.
__attribute__((target("avx2"))) void swapRedBlueAvx2(const unsigned char* from, uint32_t* to, size_t n) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4, 7,
                                           10, 9, 8, 11, 14, 13, 12, 15);
    const auto* in = reinterpret_cast<const __m256i_u*>(from);
    auto* out = reinterpret_cast<__m256i_u*>(to);
    size_t i = 0;
    for (; i + 32 <= n; i += 32, in += 4, out += 4) {
        const __m256i a = _mm256_loadu_si256(in), b = _mm256_loadu_si256(in + 1), c = _mm256_loadu_si256(in + 2),
                      d = _mm256_loadu_si256(in + 3);
        _mm256_storeu_si256(out, _mm256_shuffle_epi8(a, order));
        _mm256_storeu_si256(out + 1, _mm256_shuffle_epi8(b, order));
        _mm256_storeu_si256(out + 2, _mm256_shuffle_epi8(c, order));
        _mm256_storeu_si256(out + 3, _mm256_shuffle_epi8(d, order));
    }
    swapRedBlueSsse3(from + i * 4, to + i, n - i);
}
}  // namespace
#endif

libdeflate_decompressor* threadInflater() {
    thread_local const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    return inflater.get();
}

void swapRedBlue(const unsigned char* from, uint32_t* to, size_t n) {
#if defined(__x86_64__)
    // Chosen once: the build targets baseline x86-64, which has neither.
    static const int shuffle = __builtin_cpu_supports("avx2") ? 2 : __builtin_cpu_supports("ssse3") ? 1 : 0;
    if (shuffle == 2) return swapRedBlueAvx2(from, to, n);
    if (shuffle == 1) return swapRedBlueSsse3(from, to, n);
#endif
    swapRedBluePlain(from, to, n);
}

std::optional<PackageRgba> findPackageRgba(const unsigned char* bytes, size_t size, uint32_t maxSide, bool checkSums) {
    auto be32 = [](const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    PackageRgba found;
    found.checksumsMatch = checkSums;
    bool ended = false, idatDone = false;
    for (size_t pos = 8; !ended;) {
        if (size - pos < 12) return std::nullopt;
        const uint32_t len = be32(bytes + pos);
        const unsigned char* type = bytes + pos + 4;
        const unsigned char* data = bytes + pos + 8;
        if (len > size - pos - 12) return std::nullopt;
        const bool first = pos == 8;
        pos += size_t(len) + 12;
        if (found.checksumsMatch && libdeflate_crc32(0, type, size_t(len) + 4) != be32(data + len))
            found.checksumsMatch = false;
        auto is = [type](const char* t) { return std::memcmp(type, t, 4) == 0; };
        if (first != is("IHDR")) return std::nullopt;
        if (is("IHDR")) {
            // 8-bit RGBA, deflate, adaptive filters, not interlaced.
            if (len != 13 || data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return std::nullopt;
            found.width = be32(data);
            found.height = be32(data + 4);
        } else if (is("IDAT")) {
            if (idatDone) return std::nullopt;
            if (!found.stream) {
                found.stream = data;
                found.streamSize = len;
            } else {
                if (found.joined.empty()) found.joined.assign(found.stream, found.stream + found.streamSize);
                found.joined.insert(found.joined.end(), data, data + len);
                found.streamSize = found.joined.size();
            }
        } else if (is("IEND")) {
            ended = true;
        } else if (!(type[0] & 0x20) || is("tRNS")) {
            return std::nullopt;  // a critical chunk (palette) or transparency: libpng's
        }
        if (found.stream && !is("IDAT")) idatDone = true;
    }
    const uint32_t w = found.width, h = found.height;
    if (w == 0 || h == 0 || w > maxSide || h > maxSide || found.streamSize < 2) return std::nullopt;
    // The zlib header: deflate, no preset dictionary. The trailing checksum
    // is not read, as libpng does not read it for package art.
    const unsigned char* z = found.streamData();
    if ((z[0] & 0x0F) != 8 || (z[0] >> 4) > 7 || (z[1] & 0x20) || ((unsigned(z[0]) << 8) | z[1]) % 31 != 0)
        return std::nullopt;
    return found;
}

std::optional<PixelStore> inflatePackageRgba(const PackageRgba& image) {
    const size_t w = image.width, h = image.height;
    const unsigned char* stream = image.streamData();
    const size_t rowBytes = w * 4, rawBytes = (rowBytes + 1) * h;
    // Not zeroed: the inflater writes all rawBytes or fails (the store is
    // then dropped unread), and the rows below then cover every pixel.
    PixelStore words((rawBytes + 3) / 4);
    auto* base = reinterpret_cast<unsigned char*>(words.data());
    libdeflate_decompressor* inflater = threadInflater();
    if (!inflater || libdeflate_deflate_decompress(inflater, stream + 2, image.streamSize - 2, base, rawBytes,
                                                   nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    // Each row moves down over its filter byte with red and blue swapped on
    // the way, then is unfiltered where it lands: a filter adds to each byte
    // the same channel's bytes of its neighbours, so it undoes as well on
    // swapped pixels, against the row above as already swapped.
    for (size_t y = 0; y < h; ++y) {
        const unsigned char* filtered = base + y * (rowBytes + 1);
        const unsigned char filter = filtered[0];
        swapRedBlue(filtered + 1, words.data() + y * w, w);
        unsigned char* row = base + y * rowBytes;
        if (!unfilterRow(filter, row, y > 0 ? row - rowBytes : nullptr, rowBytes)) return std::nullopt;
    }
    words.resize(w * h);
    return words;
}

/// Our own package's RGBA art, inflated by libdeflate (zlib inflates matches
/// a byte at a time; for the atlases that was most of start-up's decode).
/// Rows are moved down over their filter bytes where they were inflated and
/// unfiltered there, so the pixels are written into the buffer the bitmap keeps.
/// Anything this does not expect (another colour type or depth, interlace,
/// a palette or transparency chunk, a damaged stream) returns null and the
/// image goes through libpng as before, which reports its own errors.
std::shared_ptr<BitmapData> decodePackageRgba(const unsigned char* bytes, size_t size, uint32_t maxSide) {
    const auto found = findPackageRgba(bytes, size, maxSide, false);
    if (!found) return nullptr;
    auto words = inflatePackageRgba(*found);
    if (!words) return nullptr;
    return std::make_shared<BitmapData>(int(found->width), int(found->height), true, std::move(*words));
}

}  // namespace codec

namespace {

using codec::swapRedBlue;

void swapRedBlue(uint32_t* px, size_t n) { swapRedBlue(reinterpret_cast<const unsigned char*>(px), px, n); }

Result<std::shared_ptr<BitmapData>> decodePng(const unsigned char* bytes, size_t size, png_uint_32 maxSide,
                                              ImageOrigin origin) {
    using R = Result<std::shared_ptr<BitmapData>>;
    if constexpr (std::endian::native == std::endian::little) {
        if (origin == ImageOrigin::Package)
            if (auto bmp = codec::decodePackageRgba(bytes, size, maxSide)) return bmp;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngQuiet);
    if (!png) return R::fail("png: out of memory");
    png_infop info = png_create_info_struct(png);
    PngReadState st{bytes, size, 0};
    PixelStore words;
    std::vector<uint32_t> row;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return R::fail("png: corrupt image");
    }
    png_set_read_fn(png, &st, pngRead);
    if (origin == ImageOrigin::Package) {
        // Our own package's art: the checksums guard against damage in
        // transit, and summing every inflated byte costs as much as a third
        // of the decode. Pictures from outside keep every check.
#ifdef PNG_IGNORE_ADLER32
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    }
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > maxSide || h > maxSide) png_error(png, "bad size");
    int type = png_get_color_type(png, info);
    bool hasAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // libpng writes each row as 0xAARRGGBB words. On a little-endian machine
    // it writes R, G, B, A and the row then swaps red and blue as whole
    // words, which costs a fraction of libpng's own per-byte swap; on a
    // big-endian machine A, R, G, B is the word as it is.
    constexpr bool little = std::endian::native == std::endian::little;
    if constexpr (little) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row size");
    const size_t count = size_t(w) * h;
    if (passes == 1) {
        // Each row is decoded into one small buffer, swapped there while it
        // is in the cache and appended: the pixels are written once, with no
        // zero-filled buffer first.
        words.reserve(count);
        row.resize(w);
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
            if constexpr (little) swapRedBlue(row.data(), w);
            words.insert(words.end(), row.begin(), row.end());
        }
    } else {
        // Interlaced passes write every row several times (zeroed first: an
        // image cut short is refused, but not before some passes ran).
        words.assign(count, 0);
        rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(words.data() + size_t(y) * w);
        png_read_image(png, rows.data());
        if constexpr (little) swapRedBlue(words.data(), count);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::make_shared<BitmapData>(int(w), int(h), hasAlpha, std::move(words));
}

// ---- JPEG ----

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
void jpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void jpegQuiet(j_common_ptr) {}

Result<std::shared_ptr<BitmapData>> decodeJpeg(const unsigned char* bytes, size_t size, JDIMENSION maxSide) {
    using R = Result<std::shared_ptr<BitmapData>>;
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.output_message = jpegQuiet;
    std::vector<unsigned char> row;
    std::shared_ptr<BitmapData> bmp;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return R::fail("jpeg: corrupt image");
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // The header's size first: a progressive image takes its whole
    // coefficient memory at the start of decompression.
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > maxSide ||
        cinfo.image_height > maxSide) {
        jpeg_destroy_decompress(&cinfo);
        return R::fail("jpeg: unsupported image");
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > maxSide ||
        cinfo.output_height > maxSide || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return R::fail("jpeg: unsupported image");
    }
    bmp = std::make_shared<BitmapData>(int(cinfo.output_width), int(cinfo.output_height), false, 0xFF000000);
    row.resize(size_t(cinfo.output_width) * 3);
    uint32_t* px = bmp->data();
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        unsigned y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &r, 1);
        for (unsigned x = 0; x < cinfo.output_width; ++x) {
            px[size_t(y) * cinfo.output_width + x] =
                0xFF000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return bmp;
}

}  // namespace

std::vector<unsigned char> BitmapData::encodePNG() const {
    std::vector<unsigned char> out;
    if (m_w == 0 || m_h == 0) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngQuiet);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    std::vector<unsigned char> row(size_t(m_w) * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    int channels = m_transparent ? 4 : 3;
    png_set_IHDR(png, info, m_w, m_h, 8, m_transparent ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto px = pixels();
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            uint32_t p = px[size_t(y) * m_w + x];
            unsigned char* o = &row[size_t(x) * channels];
            o[0] = (p >> 16) & 0xFF;
            o[1] = (p >> 8) & 0xFF;
            o[2] = p & 0xFF;
            if (channels == 4) o[3] = p >> 24;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<unsigned char> BitmapData::encodeJPEG(int quality) const {
    if (m_w == 0 || m_h == 0) return {};
    jpeg_compress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.output_message = jpegQuiet;
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    std::vector<unsigned char> row(size_t(m_w) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(mem);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = m_w;
    cinfo.image_height = m_h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const auto px = pixels();
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < m_w; ++x) {
            uint32_t p = px[size_t(y) * m_w + x];
            row[size_t(x) * 3] = (p >> 16) & 0xFF;
            row[size_t(x) * 3 + 1] = (p >> 8) & 0xFF;
            row[size_t(x) * 3 + 2] = p & 0xFF;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<unsigned char> out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

Result<std::shared_ptr<BitmapData>> BitmapData::decode(const unsigned char* bytes, size_t size, int maxSide,
                                                       ImageOrigin origin) {
    if (!bytes || size < 4) return Result<std::shared_ptr<BitmapData>>::fail("image: too short");
    const int side = std::clamp(maxSide, 0, MAX_DECODE_SIDE);
    if (size >= 8 && png_sig_cmp(bytes, 0, 8) == 0)
        return decodePng(bytes, size, static_cast<png_uint_32>(side), origin);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return decodeJpeg(bytes, size, static_cast<JDIMENSION>(side));
    return Result<std::shared_ptr<BitmapData>>::fail("image: not PNG or JPEG");
}

Result<std::shared_ptr<BitmapData>> BitmapData::decode(const SharedBytes& bytes, int maxSide, ImageOrigin origin) {
    const int side = std::clamp(maxSide, 0, MAX_DECODE_SIDE);
    if constexpr (std::endian::native == std::endian::little) {
        // Checked whole now, inflated when first read: the checksums show the
        // stream is the one the art tool wrote, so it inflates then as it
        // would now. An image that fails a check is decoded at once, as before.
        std::optional<codec::PackageRgba> found;
        if (origin == ImageOrigin::Package && bytes.owner() && bytes.size() >= 8 &&
            png_sig_cmp(bytes.data(), 0, 8) == 0)
            found = codec::findPackageRgba(bytes.data(), bytes.size(), static_cast<uint32_t>(side), true);
        if (found && found->checksumsMatch) {
            const int w = int(found->width), h = int(found->height);
            const size_t count = size_t(w) * size_t(h);
            auto pixels = std::make_shared<SharedPixels>(count, [bytes, image = std::move(*found), side, count] {
                if (auto words = codec::inflatePackageRgba(image)) return std::move(*words);
                // What the decode at load would have tried next.
                if (auto png = decodePng(bytes.data(), bytes.size(), png_uint_32(side), ImageOrigin::Outside);
                    png && png.value()->transparent() && size_t(png.value()->width()) * png.value()->height() == count)
                    return PixelStore(png.value()->data(), png.value()->data() + count);
                ErrorSink::report("image", "package image does not decode; left clear");
                return PixelStore(count, 0);
            });
            return std::make_shared<BitmapData>(w, h, true, std::move(pixels));
        }
    }
    return decode(bytes.data(), bytes.size(), maxSide, origin);
}

}  // namespace platform
