/*
 * Derives a format name from a URL's extension and maps it to a new XML or JSON serializer owned
 * by the caller; hasSerializer() and newSerializer() both go through getFormat() and have to
 * recognise the same names.
 */
#include "QLocalization/serializers/SerializerFactory.h"

#include "QLocalization/serializers/StringJSONSerializer.h"
#include "QLocalization/serializers/StringXMLSerializer.h"

namespace QLocalization {

std::optional<std::string> SerializerFactory::getFormat(const std::string& url) {
    size_t dot = url.rfind('.');
    if (url.empty() || dot == std::string::npos) return std::nullopt;
    std::string ext = url.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    // "a.JSON5" counts as "json". "x." yields an empty format rather than none, and both callers
    // turn that away.
    if (ext.compare(0, 4, "json") == 0) return std::string("json");
    return ext.substr(0, 3);
}

bool SerializerFactory::hasSerializer(const std::string& url) const {
    auto f = getFormat(url);
    return f && (*f == "xml" || *f == "json");
}

std::unique_ptr<IStringPackageSerializer> SerializerFactory::newSerializer(const std::string& url) const {
    auto f = getFormat(url);
    if (!f) return nullptr;
    if (*f == "xml") return std::make_unique<StringXMLSerializer>();
    if (*f == "json") return std::make_unique<StringJSONSerializer>();
    return nullptr;
}

}  // namespace QLocalization
