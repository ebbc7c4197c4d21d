#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

/// The server-call manager, as far as the engine root and registry need it:
/// start-up and the signed session parameters sent with every batch. The
/// saved-data subsystem fills in batching and sending.
class TransactionManager : public platform::EventDispatcher, public platform::Singleton<TransactionManager> {
public:
    /// Copies the "qy" set into the signed parameters and starts the manager.
    static void initialize();
    static bool initialized();
    /// The signed session parameters; writing replaces the whole object.
    static const nlohmann::ordered_json& additionalSignedParams();
    static void setAdditionalSignedParams(nlohmann::ordered_json p);
    static void resetState();
    /// The pause before retry number `retryCount` (1 = first): 2, 4, 8, 16 s.
    /// It does not follow the debug switch, which the game turns on at every
    /// start (a 1 ms pause would hammer the server with retries).
    static int64_t retryPauseMs(int retryCount);

public:
    TransactionManager() = default;
};

}  // namespace engine
