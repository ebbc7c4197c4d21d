// Converts images to and from the QSCI format.
//
//   qrx_qsci encode IN.png OUT.qsci [QUALITY]
//   qrx_qsci decode IN.qsci OUT.png
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Classes/QSCI.h"
#include "QsciWriter.h"
#include "platform/display/BitmapData.h"

namespace {
// Fails only when the file cannot be opened; an empty file gives true with an empty vector, so
// rejecting it is left to the decoders.
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
// Returns 1 so that main can report and exit in one statement; wrong usage exits with 2 instead.
int fail(const std::string& msg) {
    std::fprintf(stderr, "qrx_qsci: %s\n", msg.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] to argv[3] exist wherever they are read below.
    if (argc < 4 || (std::string(argv[1]) != "encode" && std::string(argv[1]) != "decode")) {
        std::fprintf(stderr,
                     "usage: qrx_qsci encode IN.png OUT.qsci [QUALITY]\n       qrx_qsci decode IN.qsci OUT.png\n");
        return 2;
    }
    std::vector<uint8_t> in;
    if (!readFile(argv[2], in)) return fail(std::string("cannot read ") + argv[2]);
    if (std::string(argv[1]) == "encode") {
        auto img = platform::BitmapData::decode(in);
        if (!img) return fail(img.error().message);
        const int quality = argc > 4 ? std::stoi(argv[4]) : 90;
        // The round trip is lossy: colour goes through JPEG, and alpha in mixed groups snaps to
        // multiples of 17. Alpha 100 becomes index (100 + 8) / 17 = 6, whose palette entry is 102.
        return writeFile(argv[3], qsci::encode(*img.value(), quality)) ? 0 : fail("cannot write output");
    }
    auto q = engine::QSCI::parse(in);
    if (!q) return fail(q.error().message);
    // The JPEG part holds colour only, so it is decoded first and then handed to decodeAlpha,
    // which yields the image to save.
    auto colour = platform::BitmapData::decode(q->getJpegData());
    if (!colour) return fail("JPEG part: " + colour.error().message);
    auto img = q->decodeAlpha(*colour.value());
    if (!img) return fail(img.error().message);
    auto png = img.value()->encodePNG();
    return writeFile(argv[3], std::vector<uint8_t>(png.begin(), png.end())) ? 0 : fail("cannot write output");
}
