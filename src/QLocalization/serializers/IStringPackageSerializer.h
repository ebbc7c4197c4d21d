#pragma once
#include <memory>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "QLocalization/StringPackage.h"
#include "platform/core/Result.h"

namespace QLocalization {

/// What a reader takes and a writer gives: document text, or an object
/// already in memory (the object form, and decoded JSON).
using SerializedData = std::variant<std::string, nlohmann::ordered_json>;
using PackageResult = platform::Result<std::shared_ptr<StringPackage>>;

/// One form of a locale's string package.
class IStringPackageSerializer {
public:
    virtual ~IStringPackageSerializer() = default;
    virtual SerializedData serialize(const StringPackage& package) const = 0;
    /// A new package, or the reason the data could not be read.
    virtual PackageResult deserialize(const SerializedData& data) const = 0;
};

}  // namespace QLocalization
