#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "config/Defines.h"
#include "platform/native/ExtensionRegistry.h"
#include "vek/SimulatedDeviceSide.h"
#include "vek/VekOperations.h"

namespace qrxtest {

/// For the scope: a device run whose native alerts and network state are
/// answered by the simulated phone (alerts wait for a press unless the
/// settings script "dialogButton").
struct DialogPhone {
    explicit DialogPhone(nlohmann::json settings = nlohmann::json::object())
        : side(std::make_shared<vek::SimulatedDeviceSide>(std::move(settings))) {
        qrx::Defines::IsRunOnDevice = true;
        auto& reg = platform::ExtensionRegistry::getInstance();
        reg.install(vek::NATIVE_DIALOG_EXTENSION_ID, side);
        reg.install(vek::NETWORK_INFO_EXTENSION_ID, side);
    }
    ~DialogPhone() {
        auto& reg = platform::ExtensionRegistry::getInstance();
        reg.uninstall(vek::NATIVE_DIALOG_EXTENSION_ID);
        reg.uninstall(vek::NETWORK_INFO_EXTENSION_ID);
        qrx::Defines::IsRunOnDevice = false;
    }
    DialogPhone(const DialogPhone&) = delete;
    DialogPhone& operator=(const DialogPhone&) = delete;
    std::shared_ptr<vek::SimulatedDeviceSide> side;
};

}  // namespace qrxtest
