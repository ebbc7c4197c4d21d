#pragma once
#include <memory>
#include <optional>
#include <string>

#include "QLocalization/serializers/IStringPackageSerializer.h"

namespace QLocalization {

/// Picks a package reader by the URL's extension: "xml" and "json".
/// Compiled content packages are not read: they can carry code, and a
/// locale file must stay data.
class SerializerFactory {
public:
    /// "json" when the extension begins with it, else its first three
    /// characters, lower case ("en_US.XML", "x.xml?v=2" -> "xml"); none without a ".".
    static std::optional<std::string> getFormat(const std::string& url);
    bool hasSerializer(const std::string& url) const;
    std::unique_ptr<IStringPackageSerializer> newSerializer(const std::string& url) const;
};

}  // namespace QLocalization
