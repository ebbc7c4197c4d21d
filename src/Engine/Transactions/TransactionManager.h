#pragma once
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

public:
    TransactionManager() = default;
};

}  // namespace engine
