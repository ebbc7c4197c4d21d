/*
 * Reads the blob definitions from the content and turns saved JSON into registered blobs.
 * blobDefinitions builds a new map per call that shares the definition objects with the content
 * table; loadBlobFromData uses one definition to choose between a typed model and a raw JSON
 * object.
 */
#include "Engine/Model/BlobDefinitions.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Init/Deserializers/blobs/BlobContent.h"
#include "Engine/Managers/ContentManager.h"
#include "Engine/Model/ModelManager.h"

namespace engine {

using Json = nlohmann::ordered_json;

std::map<std::string, std::shared_ptr<BlobContent>> blobDefinitions() {
    std::map<std::string, std::shared_ptr<BlobContent>> out;
    auto* cm = ContentManager::getInstance();
    if (!cm) return out;
    try {
        const ContentValue v = cm->getModuleContents(BlobContent::MODULE);
        if (auto t = v.table())
            for (const auto& [name, obj] : *t)
                if (auto b = std::dynamic_pointer_cast<BlobContent>(obj)) out[name] = b;
    } catch (const std::exception& e) {
        // A throw is logged and goes no further, so callers get an empty map when the module
        // itself fails to load.
        GlobalEngine::error("Model", std::string("Blob definitions unavailable: ") + e.what());
    }
    return out;
}

void loadBlobFromData(const std::string& userId, const std::string& name, const BlobContent& def, const Json& data) {
    if (const ModelClass* cls = ModelClasses::findByAnyName(def.clientRoot())) {
        ModelPtr m = cls->create(userId, name);
        m->unserialize(data);
        ModelManager::getInstance().loadModel(m, userId, name);
    } else {
        ModelManager::getInstance().loadObject(data, userId, name);
    }
}

}  // namespace engine
