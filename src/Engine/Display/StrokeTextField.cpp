/*
 * Sets up the glow filter and the display settings of a label: it sizes itself to its text, cannot
 * be selected and takes no mouse input.
 */
#include "Engine/Display/StrokeTextField.h"

namespace engine {

StrokeTextField::StrokeTextField(uint32_t strokeColor, double strokeAlpha)
    : strokeFilter(std::make_shared<platform::GlowFilter>(strokeColor, strokeAlpha, STROKE_BLUR, STROKE_BLUR,
                                                          STROKE_STRENGTH, 1, false, false)) {
    setFilters({strokeFilter});
    setSelectable(false);
    setBlendMode("layer");
    setCacheAsBitmap(true);
    setAutoSize(platform::TextFieldAutoSize::LEFT);
    setMouseEnabled(false);
}

void StrokeTextField::setToolTipText(const std::string& html) {
    if (!html.empty()) setHtmlText(html);
}

}  // namespace engine
