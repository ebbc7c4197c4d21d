#pragma once
#include <optional>
#include <string>

namespace qrx {

/// The platform's rewrite of an asset URL for the screen. The browser
/// edition's changes nothing.
class UrlTransform {
public:
    virtual ~UrlTransform() = default;
    virtual std::optional<std::string> transFormUrl(const std::optional<std::string>& url) const { return url; }
    std::string transFormUrl(const std::string& url) const {
        return transFormUrl(std::optional<std::string>(url)).value_or("");
    }
};

}  // namespace qrx
