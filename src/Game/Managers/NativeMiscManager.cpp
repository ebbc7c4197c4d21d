/*
 * Reads device facts through one AirMisc object, opened by the singleton's constructor only on a
 * real device. Both static getters go through getInstance, so the first call settles this for
 * good, and a null m_misc becomes an empty string.
 */
#include "Game/Managers/NativeMiscManager.h"

#include "Game/Utils/HardwareInfo.h"
#include "config/Defines.h"
#include "vek/AirMisc.h"

namespace qrx {

NativeMiscManager::NativeMiscManager() {
    // An emulator image (HardwareInfo: no device) has no device answers.
    if (Defines::IsRunOnDevice && HardwareInfo::getInstance().isDevice()) m_misc = std::make_unique<vek::AirMisc>();
}

// Defined here because deleting the unique_ptr needs the complete AirMisc type, which the header
// only forward-declares.
NativeMiscManager::~NativeMiscManager() = default;

std::string NativeMiscManager::getSdkVersion() {
    auto& m = getInstance().m_misc;
    return m ? m->getSdkVersionInfo() : std::string();
}

std::string NativeMiscManager::getModel() {
    auto& m = getInstance().m_misc;
    return m ? m->getManufacturerInfo() + " " + m->getModelInfo() : std::string();
}

}  // namespace qrx
