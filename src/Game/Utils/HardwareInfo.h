#pragma once
#include <string>

#include "platform/core/Singleton.h"

namespace qrx {

/// Device or simulator, platform, resolution, orientation and resolution
/// level, worked out from the runtime's device facts (Capabilities).
class HardwareInfo : public platform::Singleton<HardwareInfo> {
public:
    static constexpr const char* UNKNOWN = "UNKNOWN";
    static constexpr const char* IOS = "IOS";
    static constexpr const char* ANDROID = "ANDROID";

    /// Records the simulated resolution.
    void SET_STAGE_SIZE(int width, int height) {
        m_simWidth = width;
        m_simHeight = height;
    }
    std::string platform() const;
    bool isDevice() const;
    bool isSimulator() const { return !isDevice(); }
    bool isLandscape() const;
    bool isPortrait() const { return !isLandscape(); }
    int landscapeWidth() const;
    int landscapeHeight() const;
    int portraitWidth() const { return landscapeHeight(); }
    int portraitHeight() const { return landscapeWidth(); }
    int resolutionLevel() const;

private:
    void resolution(int& x, int& y) const;
    int m_simWidth = 0;
    int m_simHeight = 0;
};

}  // namespace qrx
