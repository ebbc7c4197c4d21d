#pragma once
#include "QLocalization/serializers/IStringPackageSerializer.h"

namespace QLocalization {

/// The object form: {"locale", "bundles": {name: {"strings", "variations",
/// "attributes", "cases"}}} already in memory. Holds exactly what the XML
/// reader prepares (converted texts, variation codes, case tables).
class StringObjectSerializer : public IStringPackageSerializer {
public:
    /// The package as an object.
    SerializedData serialize(const StringPackage& package) const override;
    PackageResult deserialize(const SerializedData& data) const override;

    static nlohmann::ordered_json toObject(const StringPackage& package);
    static PackageResult fromObject(const nlohmann::ordered_json& object);
};

/// The JSON form: the object form as JSON text (a decoded object is read as is).
class StringJSONSerializer : public IStringPackageSerializer {
public:
    /// The package as JSON text.
    SerializedData serialize(const StringPackage& package) const override;
    PackageResult deserialize(const SerializedData& data) const override;
};

}  // namespace QLocalization
