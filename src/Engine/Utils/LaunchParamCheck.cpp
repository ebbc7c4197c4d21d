/*
 * Decides whether outside text may be used as a locale, a web address or an asset path, by exact
 * list lookup or the platform's own rules.
 */
#include "Engine/Utils/LaunchParamCheck.h"

#include <algorithm>

#include "platform/core/ConfinedPath.h"
#include "platform/net/UrlRules.h"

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

std::optional<std::string> LaunchParamCheck::checkedRelativePath(const std::string& path) {
    return platform::confinedRelativePath(path);
}

bool LaunchParamCheck::isWebUrl(const std::string& url) { return platform::isWebAddress(url); }

std::optional<std::string> LaunchParamCheck::checkedAssetAddress(const std::string& address) {
    // The web test comes first because the path check refuses a scheme; an accepted URL returns
    // unchanged, while "./img/a.png" comes back as "img/a.png".
    if (isWebUrl(address)) return address;
    return checkedRelativePath(address);
}

}  // namespace engine
