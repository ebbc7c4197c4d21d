#pragma once
#include <string>

namespace qrx {

/// The device-information extension: build facts of the device. Both
/// answers are "" off device.
class NativeMiscManager {
public:
    static std::string getSdkVersion();
    /// Manufacturer and model joined by a blank.
    static std::string getModel();
};

}  // namespace qrx
