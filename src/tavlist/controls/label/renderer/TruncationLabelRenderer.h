#pragma once
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "tavlist/controls/label/renderer/ILabelRenderer.h"

namespace tavlist {

/// One line, cut to the width with the truncation text; or, with cutting
/// off, the whole line (the label clips it).
class TruncationLabelRenderer : public ILabelRenderer {
public:
    explicit TruncationLabelRenderer(platform::DisplayObjectContainer* target, std::string truncationText = "...")
        : m_target(target), m_truncationText(std::move(truncationText)) {}
    void render(platform::TextElement& element, int32_t width, int32_t height) override;
    void dispose() override;
    std::optional<std::string> truncationText() const override { return m_truncationText; }
    void setTruncationText(std::optional<std::string> t) override { m_truncationText = t.value_or(""); }
    const std::string& textAlign() const override { return m_textAlign; }
    void setTextAlign(std::string a) override { m_textAlign = std::move(a); }
    /// False: the line is not cut.
    void setCut(bool v) { m_cut = v; }

private:
    platform::DisplayObjectContainer* m_target;
    std::unique_ptr<platform::TextBlock> m_block;
    std::string m_truncationText;
    std::string m_textAlign = "left";
    bool m_cut = true;
};

}  // namespace tavlist
