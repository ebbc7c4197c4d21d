#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/io/ByteArray.h"

namespace platform {

/// Small secret items (ids, keys) by name, kept encrypted on the device.
///
/// All items live in one file in application storage, sealed with
/// AES-256-GCM under a key taken from the setting QRX_ELS_KEY (any text;
/// its SHA-256 is the key) or from setKey(). Without a setting a built-in
/// development key is used, which protects nothing against someone who
/// has this source: set the setting in a real deployment. The key is never
/// logged. A store that fails authentication (tampered, or another key) is
/// refused: reads give nothing and writes fail, until reset().
class EncryptedLocalStore {
public:
    static Status setItem(std::string_view name, const ByteArray& data);
    /// Sets several items with one write of the store; nothing is written
    /// when every value is the one already held.
    static Status setItems(const std::vector<std::pair<std::string, ByteArray>>& items);
    /// The item, or nullopt when absent or when the store is refused
    /// (the refusal is also reported to the ErrorSink).
    static std::optional<ByteArray> getItem(std::string_view name);
    static Status removeItem(std::string_view name);
    /// Deletes every item (and a refused store).
    static Status reset();

    /// Sets the key text (tests, settings); empty restores the setting/default.
    static void setKey(std::string_view keyText);
    /// Whether the built-in development key is the one in use.
    static bool usingDevelopmentKey();
    /// At start-up: tells stderr, once per process, that the development key
    /// is in use. True when it warned now.
    static bool warnIfDevelopmentKey();
};

}  // namespace platform
