#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class BlobContent;

/// The content's blob definitions (module "blobs"), blob name to definition;
/// none before the content is ready.
std::map<std::string, std::shared_ptr<BlobContent>> blobDefinitions();

/// Builds a blob from its saved form and registers it with the model
/// manager: a model of the definition's `clientRoot` class, or the plain
/// object when no such class exists.
void loadBlobFromData(const std::string& userId, const std::string& name, const BlobContent& def,
                      const nlohmann::ordered_json& data);

}  // namespace engine
