#pragma once
#include "platform/display/Graphics.h"
#include "tavlist/skin/Skin.h"

namespace tavlist {

/// The list's grey background over its whole rectangle, padding included.
class ScrollListSkin : public Skin {
public:
    void initializeDisplay(int32_t width, int32_t height) override;
    void updateDisplay(int32_t width, int32_t height) override;

protected:
    virtual void updateBackground(platform::Graphics& g, int32_t width, int32_t height);
    void clearDisplay() override;
    platform::Graphics* surface() const;
};

}  // namespace tavlist
