/*
 * Takes a named member out of a loaded package and recolours it when the request carries
 * adjustments. The package's encoded bitmaps are searched first, then its other members. Bitmaps
 * go through a ColorMatrix in the fixed order brightness, hue, saturation. Loading and parsing are
 * inherited from PackageContentLoader.
 */
#include "Engine/Utilities/ContentLoading/CompiledBitmapContentLoader.h"

#include "Engine/Classes/PackageContent.h"
#include "Engine/Utilities/ContentLoading/ColorMatrix.h"
#include "Engine/Utilities/ContentLoading/UrlContent.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace engine {

namespace {
/// A field counts when present and not 0 or empty; read as a number.
bool numberField(const nlohmann::ordered_json& data, const char* key, double& out) {
    // The key must be checked first, because the const operator[] of the JSON library does not
    // allow a missing key.
    if (!data.is_object() || !data.contains(key)) return false;
    const auto& v = data[key];
    // Text is read up to its first non-numeric character: "12px" gives 12, while "abc" gives 0 and
    // so does not count.
    if (v.is_number())
        out = v.get<double>();
    else if (v.is_string() && !v.get<std::string>().empty())
        out = std::strtod(v.get<std::string>().c_str(), nullptr);
    else if (v.is_boolean())
        out = v.get<bool>() ? 1 : 0;
    else
        return false;
    // A saturation of 0 is therefore skipped and leaves the colours alone, unlike a direct
    // adjustSaturation(0), which gives grey.
    return out != 0;
}
}  // namespace

ContentHandout CompiledBitmapContentLoader::fetchSubContent(UrlContent& entry, const ContentRequest& request) {
    auto package = packageOf(entry);
    if (!package || request.className.empty()) return {};
    const auto& bitmaps = package->package()->bitmaps;
    const auto bitmap = bitmaps.find(request.className);
    if (bitmap == bitmaps.end() && !package->hasMember(request.className)) {
        logNotFound(request.className, entry.m_url);
        return {};
    }
    ContentHandout out;
    if (bitmap != bitmaps.end()) {
        // A bitmap member: a new bitmap over its decoded pixels.
        auto decoded = platform::BitmapData::decode(bitmap->second);
        // Pixels that cannot be decoded end in an empty handout, as an unknown name does.
        if (!decoded) return {};
        out.display = std::make_shared<platform::Bitmap>(decoded.value());
    } else {
        out.display = package->createMember(request.className);
    }
    // A member that is not a bitmap fails this cast and goes out without colour changes.
    auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(out.display);
    if (bmp && bmp->bitmapData() && request.appData.is_object()) {
        const auto& src = *bmp->bitmapData();
        ColorMatrix m;
        double v = 0;
        if (numberField(request.appData, "value", v)) m.adjustBrightness(v);
        if (numberField(request.appData, "hue", v)) m.adjustHue(v);
        if (numberField(request.appData, "saturation", v)) m.adjustSaturation(v);
        // The clone gives apply a target of the same size and leaves the source image untouched
        // for any other holder. src refers to the image bmp still holds, so setBitmapData has to
        // come last.
        auto copy = src.clone();
        m.apply(src, *copy);
        copy->markChanged();
        bmp->setBitmapData(copy);
    }
    return out;
}

}  // namespace engine
