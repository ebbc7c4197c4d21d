#include "Engine/Utils/LaunchParamCheck.h"

#include <algorithm>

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
    if (path.empty()) return std::string();
    if (hasControl(path) || path.find('\\') != std::string::npos) return std::nullopt;
    if (path.front() == '/' || path.front() == '~') return std::nullopt;
    if (path.find(':') != std::string::npos) return std::nullopt;  // scheme, drive letter
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string piece = path.substr(start, end - start);
        const bool last = end == path.size();
        if (piece == "..") return std::nullopt;
        if (piece == "." || (piece.empty() && !last)) {
            // "./" and "//" add nothing
        } else {
            out += piece;
            if (!last) out += '/';
        }
        start = end + 1;
    }
    return out;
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
