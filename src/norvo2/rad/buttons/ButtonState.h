#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "norvo2/BaseObject.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/containers/layouts/SpacingData.h"
#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace norvo2 {

/// Lays out one state clip of a button: moves the editor stretch into the
/// state's backing, keeps the children in a row with their editor gaps and
/// lets the caption ("label") absorb the change of width; fits every text.
class ButtonState : public BaseObject, public ILayout {
public:
    /// `state` may be null (the assertion fails); `button` names the failure.
    ButtonState(std::shared_ptr<platform::DisplayObjectContainer> state, double originalScaleX,
                const platform::DisplayObject& button);

    void setIsFixed(bool v);
    bool isFixed() const { return m_isFixed; }
    void setFieldToScale(const std::string& name);
    /// Puts the caption into the state's "label" field, then lays out.
    void setText(const std::string& text);
    /// Sets a named text field of the state; no layout.
    void setTextByName(const std::string& name, const std::string& text);
    void doLayout() override;
    void destroy();

    double maxWidth() const { return m_maxWidth; }
    double maxFieldWidth() const { return m_maxFieldWidth; }
    const std::shared_ptr<platform::DisplayObjectContainer>& state() const { return m_state; }

private:
    struct TextData {
        double size = 12, y = 0, height = 0;
    };
    std::shared_ptr<platform::TextField> textChild(const std::string& name) const;

    std::shared_ptr<platform::DisplayObjectContainer> m_state;
    std::shared_ptr<platform::DisplayObject> m_backing;
    double m_maxWidth = 0;
    std::vector<std::shared_ptr<SpacingData>> m_sortedChildren;
    std::map<const platform::DisplayObject*, std::shared_ptr<SpacingData>> m_objectToSpacingMap;
    std::map<std::string, TextData> m_originalTextData;
    struct {
        double left = 0, right = 0;
    } m_spacing;
    std::string m_fieldToScale = "label";
    double m_maxFieldWidth = 0;
    bool m_isFixed = true;
};

}  // namespace norvo2
