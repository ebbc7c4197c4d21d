#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Game/Display/Tip/ToolTipContents.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "platform/core/Connection.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"

namespace platform {
class SymbolRegistry;
class Tween;
}  // namespace platform

namespace qrx {

/// A tooltip target that supplies its content at each showing.
class IToolTip {
public:
    virtual ~IToolTip() = default;
    virtual bool canShowTip() = 0;
    /// The content, or none (the target's static data is shown instead).
    virtual std::optional<BaseToolTip::Content> getToolTipObject() = 0;
};

/// The one tooltip every target shares: a content container and an arrow.
class ToolTipDisplayObject : public norvo2::EmptyContainer {
public:
    ToolTipDisplayObject();
    /// Fills the content container and lays out; nothing for a null content.
    void setText(const BaseToolTip::Content* content);
    std::shared_ptr<platform::DisplayObject> arrow;
    std::shared_ptr<BaseToolTip> textContainer;
};

/// Shows one tooltip beside a classic display object while the pointer rests
/// on it: after 0.5 s of the tween clock, in one of twelve directions, the
/// box kept inside the HUD's width. Targets register once and are kept.
class ToolTipManager {
public:
    static constexpr const char* DIRECTION_UP = "up";
    static constexpr const char* DIRECTION_LEFT = "left";
    static constexpr const char* DIRECTION_RIGHT = "right";
    static constexpr const char* DIRECTION_DOWN = "down";
    static constexpr const char* DIRECTION_UP_LEFT = "up_left";
    static constexpr const char* DIRECTION_UP_RIGHT = "up_right";
    static constexpr const char* DIRECTION_LEFT_UP = "left_up";
    static constexpr const char* DIRECTION_LEFT_DOWN = "left_down";
    static constexpr const char* DIRECTION_RIGHT_UP = "right_up";
    static constexpr const char* DIRECTION_RIGHT_DOWN = "right_down";
    static constexpr const char* DIRECTION_DOWN_LEFT = "down_left";
    static constexpr const char* DIRECTION_DOWN_RIGHT = "down_right";
    static constexpr const char* TOOLTIP_LIGHT = ToolTipLight::KIND;
    static constexpr const char* TOOLTIP_TITLE = TitleToolTipTextContainer::KIND;
    static constexpr const char* TOOLTIP_WEIGHT = ToolTipWeight::KIND;
    static constexpr const char* TOOLTIP_LIGHT_ARROW = "lightArrow";
    static constexpr const char* TOOLTIP_WEIGHT_ARROW = "weightArrow";
    /// The art classes of the arrows and the content kinds.
    static constexpr const char* LIGHT_ARROW_CLASS = "ToolTipLightArrow";
    static constexpr const char* WEIGHT_ARROW_CLASS = "TitleToolTipArrow";
    /// The show delay: a tween of nothing, 0.2 s after 0.3 s.
    static constexpr double SHOW_DELAY = 0.3, SHOW_TWEEN = 0.2;

    /// What the manager keeps for one target; every part may be absent.
    struct Record {
        std::optional<std::string> direction, type, arrowType;
        std::optional<BaseToolTip::Content> data;
        std::optional<platform::Point> dimension;  ///< x = width, y = height
        std::optional<platform::Point> position;   ///< stage anchor, "down" only
        std::optional<bool> tipEnable;
        std::weak_ptr<platform::DisplayObject> target;
        platform::ConnectionBag listeners;
        bool listening = false;
    };

    static ToolTipManager& getInstance();
    /// The art classes the tooltips are built from.
    static void registerClasses(platform::SymbolRegistry& registry);

    /// Registers (again) a target: its opacity (0 makes an invisible hot
    /// spot), the direction and the kinds; its other settings stay.
    void showToolTip(const std::shared_ptr<platform::DisplayObject>& target,
                     const std::string& direction = DIRECTION_UP, double opacity = 1,
                     const std::string& type = TOOLTIP_LIGHT, const std::string& arrowType = TOOLTIP_LIGHT_ARROW);
    void setStaticDataToTarget(const std::shared_ptr<platform::DisplayObject>& target,
                               const BaseToolTip::Content& content);
    /// The size used for placement; without a position an earlier one is cleared.
    void setTargetWidthAndHeightAndPosition(const std::shared_ptr<platform::DisplayObject>& target, double width,
                                            double height, std::optional<platform::Point> position = std::nullopt);
    void setTargetTipEnable(const std::shared_ptr<platform::DisplayObject>& target, bool enable);
    /// Hides the tooltip, whatever it shows; a pending showing still completes.
    void disableToolTip(const std::shared_ptr<platform::DisplayObject>& target);
    /// Hides the tooltip and cancels a pending showing.
    void disVisibleAllTip();
    std::shared_ptr<platform::DisplayObject> getArrow(const std::string& arrowType);
    std::shared_ptr<BaseToolTip> getToolTipContentContainer(const std::string& type);

    const std::shared_ptr<ToolTipDisplayObject>& tooltip() const { return m_tooltip; }
    /// A showing waits for its delay.
    bool pending() const;
    const Record* record(const platform::DisplayObject* target) const;

private:
    ToolTipManager();
    Record& recordOf(const std::shared_ptr<platform::DisplayObject>& target);
    void hide();
    void cancelPending();
    void onShowTipByRollOver(const std::shared_ptr<platform::DisplayObject>& target);
    void onHideToolTipBuRollOut();
    void checkoutShowTip(platform::Point anchor, const std::shared_ptr<platform::DisplayObject>& target);
    void place(const std::string& direction, platform::Point anchor);

    std::shared_ptr<ToolTipDisplayObject> m_tooltip;
    std::map<const platform::DisplayObject*, Record> m_targets;
    std::map<std::string, std::shared_ptr<BaseToolTip>> m_toolTipPool;
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> m_toolTipArrowPool;
    std::shared_ptr<platform::Tween> m_delay;
};

/// The browser HUD's level hot spot: its tooltip tells the experience still
/// needed for the next level and the goal reached there.
class HUDLevelToolTip : public platform::MovieClip, public IToolTip {
public:
    bool canShowTip() override { return true; }
    std::optional<BaseToolTip::Content> getToolTipObject() override;
};

}  // namespace qrx
