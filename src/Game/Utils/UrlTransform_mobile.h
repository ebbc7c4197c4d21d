#pragma once
#include "config/UrlTransform.h"

namespace qrx {

/// The phone's rewrite: the screen-class suffix ("-800x480", "-1280x720")
/// before the last dot (not for names holding "Font"), and font URLs lose
/// the asset prefix.
class UrlTransform_mobile : public UrlTransform {
public:
    using UrlTransform::transFormUrl;
    std::optional<std::string> transFormUrl(const std::optional<std::string>& url) const override;
};

}  // namespace qrx
