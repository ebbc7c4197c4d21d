/*
 * Sorts the reported system name into device or simulator and derives the platform and the source
 * of the resolution from that; orientation and level then follow from the resolution. Nothing is
 * cached, so each call reads the current values.
 */
#include "Game/Utils/HardwareInfo.h"

#include <algorithm>
#include <cctype>

#include "Engine/Device/Capabilities.h"

namespace qrx {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
bool has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }
}  // namespace

bool HardwareInfo::isDevice() const {
    const std::string& os = engine::Capabilities::current().os;
    const std::string l = lower(os);
    // The desktop names are tested first because "linux" alone is not enough: "Linux x86_64"
    // counts as a simulator, "Linux armv8l" as a device.
    if (has(l, "x86") || has(l, "mac os") || has(l, "windows")) return false;
    return has(os, "iPhone OS") || has(l, "linux");
}

std::string HardwareInfo::platform() const {
    if (!isDevice()) return IOS;
    const std::string& os = engine::Capabilities::current().os;
    if (has(os, "iPhone OS")) return IOS;
    if (has(lower(os), "linux")) return ANDROID;
    return UNKNOWN;
}

void HardwareInfo::resolution(int& x, int& y) const {
    if (isDevice()) {
        x = engine::Capabilities::current().screenResolutionX;
        y = engine::Capabilities::current().screenResolutionY;
    } else if (m_simWidth > 0 && m_simHeight > 0) {
        x = m_simWidth;
        y = m_simHeight;
    } else {
        x = 320;
        y = 480;
    }
}

bool HardwareInfo::isLandscape() const {
    int x, y;
    resolution(x, y);
    // A square screen counts as landscape.
    return !(y > x);
}

int HardwareInfo::landscapeWidth() const {
    int x, y;
    resolution(x, y);
    return isLandscape() ? x : y;
}

int HardwareInfo::landscapeHeight() const {
    int x, y;
    resolution(x, y);
    return isLandscape() ? y : x;
}

int HardwareInfo::resolutionLevel() const {
    // Comparing landscape sides makes the level independent of rotation: 640 by 960 gives L = 960
    // and S = 640, level 3. Levels 1 and 2 need an exact size, so 854 by 480 gives 0.
    const int L = landscapeWidth(), S = landscapeHeight();
    const double dpi = engine::Capabilities::current().screenDPI;
    if (dpi < 200 && L == 480 && S == 320) return 1;
    if (L == 800 && S == 480) return 2;
    if (L >= 960 && S >= 640) return 3;
    return 0;
}

}  // namespace qrx
