#pragma once
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class TextField;
}

namespace engine {

class StrokeTextField;

/// A sprite that grows a little under the pointer and shows a tooltip that
/// follows it.
class GameSprite : public platform::Sprite {
public:
    GameSprite();
    ~GameSprite() override;

    void setToolTip(const std::string& text);
    void setNormalScale(double s) { m_normalScale = s; }
    void setRollOverScale(double s) { m_rollOverScale = s; }
    bool isToolTipVisible() const;
    /// The tooltip while shown (tests and placement).
    const std::shared_ptr<platform::Sprite>& toolTipObject() const { return m_toolTipObj; }

protected:
    virtual void onRollOver();
    virtual void onRollOut();
    virtual void onMouseMove();
    virtual void drawBG(platform::Sprite& target);
    virtual void updateToolTipPosition();

    std::string m_toolTip;
    std::shared_ptr<platform::Sprite> m_toolTipObj;
    std::shared_ptr<platform::TextField> m_toolTipText;
    double m_normalScale = -1;
    double m_rollOverScale = 1.1;
    std::shared_ptr<StrokeTextField> m_strokeField;

private:
    platform::ConnectionBag m_conns;
};

}  // namespace engine
