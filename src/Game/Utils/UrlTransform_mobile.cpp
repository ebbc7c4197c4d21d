/*
 * Adds the screen suffix to a URL and strips the asset prefix from font URLs, leaving an absent
 * URL absent.
 */
#include "Game/Utils/UrlTransform_mobile.h"

#include "config/Defines.h"
#include "config/Global.h"

namespace qrx {

std::optional<std::string> UrlTransform_mobile::transFormUrl(const std::optional<std::string>& url) const {
    if (!url) return url;
    std::string out = *url;
    if (Defines::Is_Retina && !out.empty() && out.find("Font") == std::string::npos) {
        const size_t dot = out.rfind('.');
        // With suffix "-800x480", "ui/a.png" becomes "ui/a-800x480.png"; a name without a dot gets
        // the suffix at its front.
        out.insert(dot == std::string::npos ? 0 : dot, Defines::Display_Suffix);
    }
    if (out.find("fonts/") != std::string::npos && !Global::assetPrefix.empty()) {
        if (auto at = out.find(Global::assetPrefix); at != std::string::npos) out.erase(at, Global::assetPrefix.size());
    }
    return out;
}

}  // namespace qrx
