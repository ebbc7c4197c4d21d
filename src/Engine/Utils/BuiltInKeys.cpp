/*
 * Warns on stderr and in the engine log about built-in signing keys, remembering the names already
 * told.
 */
#include "Engine/Utils/BuiltInKeys.h"

#include <cstdio>
#include <set>

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"
#include "platform/io/EncryptedLocalStore.h"

namespace engine {

bool BuiltInKeys::warnOnce(const std::string& name, const std::string& setting) {
    static std::set<std::string> told;
    static const platform::ProcessResetHook resetHook([] { told.clear(); });  // tests start afresh
    // The developer test comes first, so such a run does not mark the name as told. insert yields
    // false for a name already in the set, which stops repeats.
    if (platform::EncryptedLocalStore::isDeveloperRun() || !told.insert(name).second) return false;
    const std::string message =
        "the built-in " + name + " signs requests: it is public, so set " + setting + " for a real run";
    std::fprintf(stderr, "quarrix: warning: %s\n", message.c_str());
    GlobalEngine::warning("Config", message);
    return true;
}

}  // namespace engine
