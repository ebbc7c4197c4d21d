#include "Game/Managers/NativeMiscManager.h"

#include "Engine/Device/Capabilities.h"
#include "HardwareInfo.h"

namespace qrx {

std::string NativeMiscManager::getSdkVersion() {
    if (!HardwareInfo::getInstance().isDevice()) return "";
    return engine::Capabilities::current().sdkVersion;
}

std::string NativeMiscManager::getModel() {
    if (!HardwareInfo::getInstance().isDevice()) return "";
    const auto& c = engine::Capabilities::current();
    return c.manufacturer + " " + c.model;
}

}  // namespace qrx
