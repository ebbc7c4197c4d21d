/*
 * Lets a label switch between ways of drawing its text without knowing which one is in use.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/TextBlock.h"
#include "tavlist/model/IDisposable.h"

namespace tavlist {

/// Draws a label's element as lines into the label.
class ILabelRenderer : public IDisposable {
public:
    // The element is passed by mutable reference: implementations change its break setting and may
    // shorten its text.
    virtual void render(platform::TextElement& element, int32_t width, int32_t height) = 0;
    virtual std::optional<std::string> truncationText() const = 0;
    virtual void setTruncationText(std::optional<std::string> t) = 0;
    virtual const std::string& textAlign() const = 0;
    virtual void setTextAlign(std::string a) = 0;
};

}  // namespace tavlist
