#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class ContentObject;

/// A deserialized settings module: item id to the object built from it.
using ContentTable = std::map<std::string, std::shared_ptr<ContentObject>>;

/// Turns the raw items of one settings module into objects.
class IContentDeserializer {
public:
    virtual ~IContentDeserializer() = default;
    /// The module it serves.
    virtual std::string moduleName() const = 0;
    /// Builds one item; may throw to reject it (the item is then left out).
    virtual std::shared_ptr<ContentObject> deserialize(const std::string& id, const nlohmann::ordered_json& data) = 0;
    /// Called once with the module's finished table.
    virtual void postDeserialize(ContentTable& content) = 0;
    /// Called once every module is in and the content may be read.
    virtual void validate(const ContentTable& content) = 0;
};

}  // namespace engine
