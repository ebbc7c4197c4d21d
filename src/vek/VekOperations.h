#pragma once
#include <string>
#include <vector>

namespace vek {

/// The published extensions beside the kit, each with a context of its own.
constexpr const char* NATIVE_DIALOG_EXTENSION_ID = "com.tarvo.nativedialog";
constexpr const char* NETWORK_INFO_EXTENSION_ID = "com.tarvo.networkinfo";

/// The install tracker's server kinds (its "setServer" argument).
enum class ServerType : int { Dev = 0, Staging = 1, Prod = 2 };

/// One operation of a facet: its native function (after the facet prefix)
/// and its arguments in wire order. An argument token is a parameter name
/// passed as it is, "{name}" for the JSON text of a record or list parameter
/// ("null" when absent), "@" for the callback key and "&" for the facet
/// reference. A parameter the call does not give is taken from the facet's
/// held values. An operation without a function sends nothing: the facet
/// holds its parameters (false until then) for the calls that follow.
struct VekOperation {
    const char* facet;      ///< the getter of AirVek ("miSocial", ...)
    const char* operation;  ///< the facet's operation name
    const char* function;   ///< native function name after the prefix
    std::vector<std::string> args;
    const char* callbackName = nullptr;  ///< registration name when the answer is asynchronous
    bool persistent = false;             ///< answered many times until removed
    bool honoursStubs = true;
    /// Registers its callback even while stubbed (and sends nothing).
    bool registersWhenStubbed = false;
    /// A parameter that must be a non-empty text: without it nothing is
    /// sent and nothing registered (a trace tells why).
    const char* requiredText = nullptr;
    /// After the call, the entry of the last persistent registration of
    /// this operation goes from the table.
    const char* dropsCallbackOf = nullptr;
};

/// The facets' prefixes by getter, and every operation of every facet.
const char* facetPrefix(const std::string& facet);
const std::vector<VekOperation>& vekOperations();
const VekOperation* findOperation(const std::string& facet, const std::string& operation);

}  // namespace vek
