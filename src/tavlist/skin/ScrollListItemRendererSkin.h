#pragma once
#include <memory>

#include "platform/display/Graphics.h"
#include "platform/display/TextBlock.h"
#include "tavlist/skin/Skin.h"

namespace tavlist {

class Label;
class DefaultScrollListItemRenderer;

/// A row's background (0xDDDDDD when selected, else white) and its label's
/// format and place.
class ScrollListItemRendererSkin : public Skin {
public:
    void initializeDisplay(int32_t width, int32_t height) override;
    void updateDisplay(int32_t width, int32_t height) override;
    const platform::ElementFormat& getDefaultFormat();

protected:
    virtual void updateBackground(platform::Graphics& g, int32_t width, int32_t height);
    virtual void updateLabel(Label& label, int32_t width, int32_t height);
    virtual void updateLayout(int32_t width, int32_t height);
    DefaultScrollListItemRenderer* row() const;

private:
    void redraw(int32_t width, int32_t height);
    std::unique_ptr<platform::ElementFormat> m_format;
};

}  // namespace tavlist
