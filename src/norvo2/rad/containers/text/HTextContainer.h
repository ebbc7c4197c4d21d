#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/containers/IPropertiesBubbler.h"
#include "platform/display/TextField.h"

namespace norvo2 {

/// The text containers' shared part: the managed field (the first text
/// field child) and its binding; only the field bubbles up.
class BaseTextContainer : public BaseUI, public ILayout, public IPropertiesBubbler {
public:
    void getNamedInstances(NamedInstances& map) override;
    void destroy() override;
    const std::shared_ptr<platform::TextField>& textField() const { return m_textField; }

protected:
    /// Takes the field; fails the assertion as "<kind> [object X] must contain a text field".
    explicit BaseTextContainer(const std::string& kind);
    std::shared_ptr<platform::TextField> m_textField;
};

/// Fits the field's width: hugs a short text, shrinks the font of a long one.
class HTextContainer : public BaseTextContainer {
public:
    HTextContainer();
    void doLayout() override;

protected:
    double m_originalWidth = 0;
};

/// HTextContainer that narrows around its editor centre.
class HCenterTextContainer : public HTextContainer {
public:
    HCenterTextContainer();
    void doLayout() override;

protected:
    double m_center = 0;
};

/// Fits the field's height.
class VTextContainer : public BaseTextContainer {
public:
    VTextContainer();
    void doLayout() override;

protected:
    double m_originalHeight = 0;
};

/// One line when the text fits, otherwise wrapped within the editor box.
class HVTextContainer : public BaseTextContainer {
public:
    HVTextContainer();
    void doLayout() override;

protected:
    double m_originalHeight = 0;
    double m_originalWidth = 0;
};

}  // namespace norvo2
