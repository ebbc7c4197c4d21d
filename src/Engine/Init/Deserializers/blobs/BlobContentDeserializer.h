#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Engine/Interfaces/IContentDeserializer.h"

namespace engine {

/// The settings module "blobs": one BlobContent per blob type. Validation
/// reports (never throws) each definition without a root model class and
/// each whose class the build cannot make.
class BlobContentDeserializer : public IContentDeserializer {
public:
    /// Whether the build can make a class of that name; none: not checked.
    using ClassLookup = std::function<bool(const std::string&)>;

    explicit BlobContentDeserializer(ClassLookup classExists = {}) : m_classExists(std::move(classExists)) {}

    std::string moduleName() const override;
    std::shared_ptr<ContentObject> deserialize(const std::string& id, const nlohmann::ordered_json& data) override;
    void postDeserialize(ContentTable&) override {}
    void validate(const ContentTable& content) override;

private:
    ClassLookup m_classExists;
};

}  // namespace engine
