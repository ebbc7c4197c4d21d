// Builds the dialog art packages from their readable descriptions: one
// description (the package body's JSON form) per package.
//
//   qrx_radart SOURCE_DIR OUTPUT_DIR
//
// Every SOURCE_DIR/<Name>.json becomes OUTPUT_DIR/<Name>.qxa (compressed).
// A description that does not parse, or places a symbol it does not
// define, stops the build with the reason.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/ArtPackage.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qrx_radart SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    const fs::path src = argv[1], out = argv[2];
    std::error_code ec;
    fs::create_directories(out, ec);
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(src, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        auto pkg = platform::ArtPackage::fromDescription(ss.str());
        if (!pkg.ok()) {
            std::fprintf(stderr, "qrx_radart: %s: %s\n", f.string().c_str(), pkg.error().message.c_str());
            return 1;
        }
        pkg->frameWidth = 800;
        pkg->frameHeight = 480;
        auto bytes = pkg->write(true);
        fs::path target = out / (f.stem().string() + ".qxa");
        fs::path tmp = target;
        tmp += ".tmp";
        {
            std::ofstream o(tmp, std::ios::binary);
            o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!o) {
                std::fprintf(stderr, "qrx_radart: cannot write %s\n", tmp.string().c_str());
                return 1;
            }
        }
        fs::rename(tmp, target, ec);
        if (ec) {
            std::fprintf(stderr, "qrx_radart: cannot write %s\n", target.string().c_str());
            return 1;
        }
    }
    return 0;
}
