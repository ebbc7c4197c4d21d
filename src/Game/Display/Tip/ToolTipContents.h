#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "norvo2/rad/containers/QContainer.h"

namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform
namespace norvo2 {
class HTextContainer;
}

namespace qrx {

/// The body of a tooltip, built from the art symbol of its class: it turns a
/// content record ({desc, title, isRed, icon, value}, any key may be
/// missing) into its texts and lays itself out. One per kind, reused.
class BaseToolTip : public norvo2::QContainer {
public:
    using Content = nlohmann::ordered_json;
    BaseToolTip();
    virtual void setData(const Content& /*content*/) {}
    /// The art's arrow (the manager brings its own).
    std::shared_ptr<platform::DisplayObject> arrow;

protected:
    /// Binds the art's named parts to the declared members.
    void bind();
};

/// One text.
class ToolTipLight : public BaseToolTip {
public:
    static constexpr const char* KIND = "tooltip_light";
    ToolTipLight();
    /// Without a `desc` the previous text stays and nothing is laid out.
    void setData(const Content& content) override;
    std::shared_ptr<platform::TextField> tipTxt;
};

/// A title over an instruction; `isRed` shows the instruction in red.
class TitleToolTipTextContainer : public BaseToolTip {
public:
    static constexpr const char* KIND = "tooltip_title";
    static constexpr uint32_t RED = 0xFF0000;
    TitleToolTipTextContainer();
    void setData(const Content& content) override;
    std::shared_ptr<platform::TextField> tipInstruction, tipTitle;

private:
    uint32_t m_instructionColour = 0;
};

/// A title, an instruction, a loaded icon and a value. The icon shown stays
/// until the latest load completes; a value of 0 keeps the one shown.
class ToolTipWeight : public BaseToolTip {
public:
    static constexpr const char* KIND = "tooltip_weight";
    ToolTipWeight();
    void setData(const Content& content) override;
    std::shared_ptr<platform::TextField> tipTitle, tipInstruction, valueTxt;
    std::shared_ptr<platform::DisplayObjectContainer> iconContainer;
    std::shared_ptr<norvo2::HTextContainer> valueTxtContainerLayOut;
    /// The icon load started last, and the loader shown in iconContainer.
    const std::shared_ptr<platform::DisplayObject>& loader() const { return m_loader; }
    const std::shared_ptr<platform::DisplayObject>& shownLoader() const { return m_oldLoader; }

private:
    void loadComplete();
    std::shared_ptr<platform::DisplayObject> m_loader, m_oldLoader;
};

}  // namespace qrx
