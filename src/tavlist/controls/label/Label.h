#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/TextBlock.h"
#include "tavlist/controls/core/TavlistComponent.h"
#include "tavlist/controls/label/renderer/MultilineLabelRenderer.h"
#include "tavlist/controls/label/renderer/TruncationLabelRenderer.h"

namespace tavlist {

/// One string drawn with the line-layout text engine: one line cut to the
/// width with "...", or wrapped lines; measures what it drew. Any number of
/// changes in a frame give one text display at the next frame.
class Label : public TavlistComponent {
public:
    Label();
    ~Label() override;

    const std::optional<std::string>& text() const { return m_text; }
    void setText(std::optional<std::string> t);
    const platform::ElementFormat& format() const { return m_format; }
    void setFormat(const platform::ElementFormat& f);
    const std::string& truncationText() const { return m_truncationText; }
    void setTruncationText(std::string t);
    bool truncate() const { return m_truncate; }
    /// False on a single-line label: the whole line is drawn, clipped by the label.
    void setTruncate(bool v);
    bool autosize() const { return m_autosize; }
    void setAutosize(bool v);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool v);
    const std::string& textAlign() const { return m_textAlign; }
    void setTextAlign(std::string a);
    int32_t measuredWidth() const { return m_measuredWidth; }
    int32_t measuredHeight() const { return m_measuredHeight; }
    /// The measured size while autosize is on, else the set size.
    double width() const override;
    double height() const override;
    /// Text displays run so far (one per frame however many changes).
    int textDisplays() const { return m_textDisplays; }
    void dispose() override;

protected:
    void initialize() override;
    void invalidateSize() override;
    void invalidateTextDisplayRequest();
    void invalidateTextDisplay();

private:
    bool singleLineUncut() const { return !m_multiline && !m_truncate; }

    std::optional<std::string> m_text;
    platform::TextElement m_textElement;
    platform::ElementFormat m_format;
    bool m_truncate = true;
    std::string m_truncationText = "...";
    bool m_autosize = false;
    bool m_multiline = false;
    std::string m_textAlign = "left";
    std::unique_ptr<TruncationLabelRenderer> m_truncationRenderer;
    std::unique_ptr<MultilineLabelRenderer> m_multilineRenderer;
    ILabelRenderer* m_renderer = nullptr;
    int32_t m_rendererWidth = 0, m_rendererHeight = 0;
    int32_t m_measuredWidth = 0, m_measuredHeight = 0;
    bool m_hasRequestForInvalidationOnDisplay = false;
    int m_textDisplays = 0;
};

}  // namespace tavlist
