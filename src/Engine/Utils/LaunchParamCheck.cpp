#include "Engine/Utils/LaunchParamCheck.h"

#include <algorithm>

#include "platform/core/ConfinedPath.h"
namespace engine {

const std::vector<std::string>& LaunchParamCheck::shippedLocales() {
    static const std::vector<std::string> locales = {"da_DK", "de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP",
                                                     "ko_KR", "nb_NO", "pt_BR", "sv_SE", "tr_TR", "zh_TW"};
    return locales;
}

bool LaunchParamCheck::isShippedLocale(const std::string& locale) {
    const auto& l = shippedLocales();
    return std::find(l.begin(), l.end(), locale) != l.end();
}

namespace {
bool hasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}
}  // namespace

std::optional<std::string> LaunchParamCheck::checkedRelativePath(const std::string& path) {
    return platform::confinedRelativePath(path);
}

bool LaunchParamCheck::isWebUrl(const std::string& url) {
    if (hasControl(url) || url.find(' ') != std::string::npos) return false;
    size_t hostAt;
    if (url.rfind("http://", 0) == 0)
        hostAt = 7;
    else if (url.rfind("https://", 0) == 0)
        hostAt = 8;
    else
        return false;
    return hostAt < url.size() && url[hostAt] != '/';
}

std::optional<std::string> LaunchParamCheck::checkedAssetAddress(const std::string& address) {
    if (isWebUrl(address)) return address;
    return checkedRelativePath(address);
}

}  // namespace engine
