/*
 * Turns each entry of the blob settings into a BlobContent, then checks the finished table.
 * Problems go to the error manager and the loop carries on, so one run reports every faulty
 * definition.
 */
#include "Engine/Init/Deserializers/blobs/BlobContentDeserializer.h"

#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Managers/ErrorManager.h"

namespace engine {

std::string BlobContentDeserializer::moduleName() const { return BlobContent::MODULE; }

std::shared_ptr<ContentObject> BlobContentDeserializer::deserialize(const std::string& /*id*/,
                                                                    const nlohmann::ordered_json& data) {
    return std::make_shared<BlobContent>(data);
}

void BlobContentDeserializer::validate(const ContentTable& content) {
    for (const auto& [type, obj] : content) {
        auto blob = std::dynamic_pointer_cast<BlobContent>(obj);
        // Skips null entries and content of another type.
        if (!blob) continue;
        if (blob->clientRoot().empty()) {
            ErrorManager::addError("Blob of type [" + blob->name() + "] does not have a clientRoot property set");
        } else if (m_classExists && !m_classExists(blob->clientRoot())) {
            // Reached only with a non-empty clientRoot and a lookup to ask, so a definition gets
            // at most one report.
            ErrorManager::addError("Failed to find a class of type [" + blob->clientRoot() + "] for blob type [" +
                                   blob->name() + "]");
        }
    }
}

}  // namespace engine
