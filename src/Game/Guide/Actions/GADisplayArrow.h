#pragma once
#include <limits>
#include <string>
#include <vector>

#include "Game/Guide/GuideArrow.h"
#include "Game/Guide/GuideSequence.h"
#include "platform/display/Point.h"

namespace qrx {

/// Points arrows at board or HUD targets; ends as soon as they are made.
class GADisplayArrow : public GuideAction {
public:
    static constexpr const char* HINTED_GEMS = "hintedGems";
    static constexpr const char* TIMER_BAR = "timerBar";
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* DIRT_TO_BE_EXPLODED = "dirtToBeExploded";
    static constexpr const char* DIRT_ABOVE_LINE = "dirtAboveLine";
    static constexpr const char* SPECIFIC_TYPE = "specificType";

    bool createFromXml(pugi::xml_node action) override;
    void enter() override;
    /// The target points, in stage coordinates.
    std::vector<platform::Point> calcPosition() const;

protected:
    virtual std::shared_ptr<GuideArrow> makeArrow(const platform::Point& at) const;
    std::string m_arrowURL;
    int m_direction = GuideArrow::ARROW_LEFT;
    double m_arrowWidth = 0, m_arrowHeight = 0, m_offsetX = 0, m_offsetY = 0, m_x = 0, m_y = 0;
    std::string m_target;
    bool m_aboveHud = false;
    double m_life = GuideArrow::NEVER;
    std::string m_specificType, m_area;
};

/// The phone arrow: the art's address through the URL transform, the size
/// in layout units.
class GADisplayArrow_iOS_iPhone : public GADisplayArrow {
protected:
    std::shared_ptr<GuideArrow> makeArrow(const platform::Point& at) const override;
};

}  // namespace qrx
