#pragma once
// What both art tools write: files, PNG images and texture atlases.
#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace arttool {

struct Sprite {
    std::string name;
    Canvas art;
};

bool writeFile(const std::filesystem::path& p, const std::string& bytes);
bool writePng(const std::filesystem::path& p, const Canvas& c);
/// "<base>_NN": frames of one texture, found in order by prefix lookup.
std::string frameName(const std::string& base, int i);
/// Packs sprites onto the smallest sheet (AtlasPacking.h) and writes
/// "<base><suffix>.png/.xml".
bool writeAtlas(const std::filesystem::path& dir, const std::string& base, const std::string& suffix,
                const std::vector<Sprite>& sprites);

}  // namespace arttool
