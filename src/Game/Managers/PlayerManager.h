#pragma once
#include <cmath>
#include <string>

#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// The process-wide hub on which profile changes are announced; it holds no
/// profile data. Delivery is synchronous.
class PlayerManager : public platform::Singleton<PlayerManager>, public platform::EventDispatcher {
public:
    /// Shorthand: dispatches a PlayerEvent of `type` on the hub.
    static void send(const std::string& type, double value = std::nan(""));
};

}  // namespace qrx
