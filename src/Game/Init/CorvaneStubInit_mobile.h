#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Engine/Init/InitializationAction.h"
#include "platform/core/Hook.h"

namespace corvane {
class IStorage;
}

namespace qrx {

/// The phone build's storage-callback action: installs on the data client's
/// storage the device type, the anonymous id, the token refresh, the save
/// result that settles the counter files, the merge, and the failure, log
/// and busy reports. Shares "CorvaneInit" with the client's own action.
class CorvaneStubInit_mobile : public engine::InitializationAction {
public:
    static constexpr const char* INIT_ID = "CorvaneInit";
    CorvaneStubInit_mobile() : InitializationAction(INIT_ID) {}
    void execute() override;

    /// Installs the callbacks on `storage`.
    static void install(corvane::IStorage& storage);

    /// The mobile web service's token request: (store id, reply) where the
    /// reply is the token, or none on a failed request. The wiring pass
    /// installs the device service's; uninstalled, there is no such service.
    using TokenReply = std::function<void(bool requestOk, std::optional<std::string> token)>;
    using TokenRequest = platform::Hook<void(const std::string& storeId, TokenReply reply)>;
    static TokenRequest& tokenRequest();
    /// The anonymous id source; none on the stand-in.
    static platform::Hook<std::optional<std::string>()>& anonymousId();

    // The callbacks, reachable for tests.
    static void fresh_corvanetoken_cb(corvane::IStorage& storage, const std::string& storeId,
                                      std::function<void(bool)> done);
    static void corvane_save_cb(corvane::IStorage& storage, const std::string& type, bool ok);
    static void log_function(const std::string& text);
    static void compare_blob_failed();
    static void blob_save_busy();
};

}  // namespace qrx
