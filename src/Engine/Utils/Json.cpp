/*
 * Both directions forward straight to the platform's codec, so a parse failure arrives as the
 * Result it made.
 */
#include "Engine/Utils/Json.h"

#include "platform/codec/Json.h"

namespace engine {

platform::Result<nlohmann::ordered_json> Json::decode(const std::string& text) { return platform::Json::parse(text); }

std::string Json::encode(const nlohmann::ordered_json& value) { return platform::Json::stringify(value); }

}  // namespace engine
