#pragma once
#include <string>

#include "platform/core/Singleton.h"

namespace qrx {

/// The banner ad as the home page drives it. This build has no ad network:
/// the banner is remembered as wanted or not, and nothing is drawn.
class AdManager : public platform::Singleton<AdManager> {
public:
    void init(const std::string& size, double x, double y) {
        m_size = size;
        m_x = x;
        m_y = y;
        m_initialised = true;
    }
    void showBannerAd() {
        if (m_initialised) m_bannerShown = true;
    }
    void hideBannerAd() { m_bannerShown = false; }
    bool bannerShown() const { return m_bannerShown; }
    bool initialised() const { return m_initialised; }

private:
    std::string m_size;
    double m_x = 0, m_y = 0;
    bool m_initialised = false;
    bool m_bannerShown = false;
};

}  // namespace qrx
