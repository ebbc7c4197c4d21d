#pragma once
#include <memory>
#include <string>

#include "platform/core/Singleton.h"

namespace vek {
class AirMisc;
}

namespace qrx {

/// The device-information extension's facts the game reads. Whether the
/// extension is opened is settled by the first use: only on a device.
class NativeMiscManager : public platform::Singleton<NativeMiscManager> {
public:
    NativeMiscManager();
    ~NativeMiscManager();
    /// "" when the extension was not opened.
    static std::string getSdkVersion();
    /// Manufacturer and model joined by one blank; "" when not opened.
    static std::string getModel();

private:
    std::unique_ptr<vek::AirMisc> m_misc;
};

}  // namespace qrx
