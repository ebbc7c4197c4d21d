#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/BitmapFilter.h"
#include "platform/display/TextField.h"

namespace engine {

/// A text field drawn with an outer glow, so that it reads on any background.
class StrokeTextField : public platform::TextField {
public:
    static constexpr int STROKE_BLUR = 3;
    static constexpr int STROKE_STRENGTH = 200;

    explicit StrokeTextField(uint32_t strokeColor = 0x000000, double strokeAlpha = 0.8);

    /// Sets the HTML text; an empty text keeps what the field shows.
    void setToolTipText(const std::string& html);

    std::shared_ptr<platform::GlowFilter> strokeFilter;
};

}  // namespace engine
