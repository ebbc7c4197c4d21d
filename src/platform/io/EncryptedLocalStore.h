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
/// AES-256-GCM under SHA-256 of a key text: the setting QRX_ELS_KEY or
/// setKey() when given, else the install's own random key, kept beside the
/// store in a file only its user can read (made with the first write). A
/// developer run (QRX_ELS_DEVELOPMENT=1, or setDeveloperRun) uses the
/// built-in development key instead, which protects nothing. A store still
/// sealed under the development key is read once and sealed again under the
/// install's key. The key is never logged. A store that fails authentication
/// (tampered, another key) or is damaged is kept aside as "items.bin.damaged",
/// reported once to the ErrorSink, and a fresh store begins.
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
    /// Deletes every item (and a refused store, and the stores kept aside).
    static Status reset();
    /// Whether a damaged store was kept aside for a fresh one: what it held
    /// (a one-time flag among it) is not known.
    static bool renewed();

    /// Sets the key text (tests, settings); empty restores the setting/default.
    static void setKey(std::string_view keyText);
    /// Whether this is a developer run, which seals under the development key.
    static void setDeveloperRun(bool on);
    static bool isDeveloperRun();
    /// The development key's text (a setting; empty restores the built-in one).
    static void setDevelopmentKeyText(std::string_view text);
    /// Whether the built-in development key is the one in use.
    static bool usingDevelopmentKey();
    /// At start-up: tells stderr, once per process, that the development key
    /// is in use. True when it warned now.
    static bool warnIfDevelopmentKey();
};

}  // namespace platform
