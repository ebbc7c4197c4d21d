/*
 * Declares the renderer for wrapped text, which keeps one text block between displays and adds its
 * lines to a target it does not own.
 */
#pragma once
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "tavlist/controls/label/renderer/ILabelRenderer.h"

namespace tavlist {

/// Wrapped lines at the width, up to the height when one is given.
class MultilineLabelRenderer : public ILabelRenderer {
public:
    explicit MultilineLabelRenderer(platform::DisplayObjectContainer* target) : m_target(target) {}
    void render(platform::TextElement& element, int32_t width, int32_t height) override;
    void dispose() override;
    std::optional<std::string> truncationText() const override { return std::nullopt; }
    // Wrapped text is never marked as cut, so the value is dropped.
    void setTruncationText(std::optional<std::string>) override {}
    const std::string& textAlign() const override { return m_textAlign; }
    void setTextAlign(std::string a) override { m_textAlign = std::move(a); }

private:
    // Null after dispose(), which makes render() draw nothing.
    platform::DisplayObjectContainer* m_target;
    std::unique_ptr<platform::TextBlock> m_block;
    // Starts empty, which render() treats as left.
    std::string m_textAlign;
};

}  // namespace tavlist
