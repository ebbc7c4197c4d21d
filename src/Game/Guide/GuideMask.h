#pragma once
#include <vector>

#include "Game/Guide/GuideConstants.h"
#include "platform/core/Connection.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace platform {
class DisplayObjectContainer;
}

namespace qrx {

/// The tutorial's dimming sheet: black over the whole stage, whole or with
/// holes. While it listens it keeps clicks, moves and roll-overs that land
/// on it from travelling on; presses and releases still reach the stage,
/// where the board's tap checker hears them.
class GuideMask : public platform::Sprite {
public:
    static constexpr int MASK_TYPE_NONE = 0;
    static constexpr int MASK_TYPE_NORMAL = 1;
    static constexpr int MASK_TYPE_SPOTLIGHT = 2;

    /// Shows the sheet with one hole per centre (stage coordinates) in
    /// `container`; ignored when shown already or without a container.
    void displaySpotLight(platform::DisplayObjectContainer* container, const std::vector<platform::Point>& centers,
                          const std::vector<platform::Point>& sizes, int style, int mode = GuideConstants::MASK_GAME,
                          double alpha = GuideConstants::DEFAULT_MASK_ALPHA, bool outline = false);
    /// A whole sheet over the stage child "UI" (the stage when there is none), fading in.
    void displayMask(int mode = GuideConstants::MASK_GAME, double alpha = GuideConstants::DEFAULT_MASK_ALPHA,
                     bool outline = false);
    /// A whole sheet of opacity 0.75 in `container`, at `index` or on top.
    void displayMaskWithParent(platform::DisplayObjectContainer* container, int index = -1, bool listen = true);
    /// Fades out, then detaches itself.
    void removeMask();
    /// Stops the listening; the sheet stays.
    void clearEventListener();
    /// Draws again for the current stage size.
    void resize() { redrawMask(); }
    int getMaskType() const { return m_maskType; }
    void setTweenTime(double seconds) { m_tweenTime = seconds; }
    bool listening() const { return m_listeners.size() != 0; }
    bool shown() const { return m_shown; }

private:
    void listen();
    void redrawMask();
    void detach();
    bool m_shown = false;
    int m_maskType = MASK_TYPE_NONE;
    double m_bgAlpha = 0;
    bool m_showOutline = false;
    std::vector<platform::Point> m_spotCenters, m_spotSizes;
    int m_spotStyle = GuideConstants::MASK_STYLE_ELLIPSE;
    double m_tweenTime = 0.3;
    bool m_fading = false;
    platform::ConnectionBag m_listeners;
};

}  // namespace qrx
