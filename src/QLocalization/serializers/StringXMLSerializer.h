#pragma once
#include <pugixml.hpp>

#include "QLocalization/serializers/IStringPackageSerializer.h"

namespace QLocalization {

/// The locale XML form: <strings locale><pkg name><string key [gender]>
/// <original/><variation index/>*. The reader strips attribute words out of
/// placeholders into variation codes, default attributes and case tables.
class StringXMLSerializer : public IStringPackageSerializer {
public:
    /// The printed document (UTF-8, with declaration).
    SerializedData serialize(const StringPackage& package) const override;
    PackageResult deserialize(const SerializedData& data) const override;

    /// The writer's document; variations and case tables are not written.
    void serializeDocument(const StringPackage& package, pugi::xml_document& doc) const;
    PackageResult deserializeText(const char* data, size_t size) const;
};

}  // namespace QLocalization
