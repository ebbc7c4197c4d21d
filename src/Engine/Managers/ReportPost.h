#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// Posts a report document (the signed session parameters under
/// "signedParams" beside its rows) as "application/json" to `url`, fire and
/// forget: the answer is ignored and transport failures are swallowed.
/// Throws only when the request cannot be started.
void postReport(const std::string& url, const std::string& rowsKey, const nlohmann::ordered_json& rows);

}  // namespace engine
