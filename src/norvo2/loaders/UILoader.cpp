#include "norvo2/loaders/UILoader.h"

#include "platform/art/ArtPackage.h"
#include "platform/core/Singleton.h"

namespace norvo2 {

std::function<std::string(const std::string&)>& UILoader::sharedAssetUrlConverter() {
    static std::function<std::string(const std::string&)> fn;
    static const platform::ProcessResetHook hook([] { sharedAssetUrlConverter() = nullptr; });
    return fn;
}

void UILoader::load(const std::string& url, MediaLoader::Answer answer, bool byteCache, bool bypassUrlFunction) {
    MediaLoader::getInstance().load(url, std::move(answer), byteCache, bypassUrlFunction, [](platform::ArtPackage& p) {
        auto& convert = sharedAssetUrlConverter();
        if (!convert) return;
        for (auto& imp : p.imports) imp.url = convert(imp.url);
    });
}

}  // namespace norvo2
