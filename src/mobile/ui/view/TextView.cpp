/*
 * Fits text to the box width by lowering the font size, then sets the height from the resulting
 * text.
 */
#include "mobile/ui/view/TextView.h"

namespace mobile::ui {

void TextView::setText(std::string text) {
    platform::TextField::setText(std::move(text));
    platform::TextFormat format = getTextFormat();
    double size = format.size.value_or(12);
    while (textWidth() + 4 > boxWidth() && size > MIN_FONT_SIZE) {
        // The last step may be smaller than one: 9.5 goes to 8.5, then to 8.
        size = std::max(MIN_FONT_SIZE, size - 1);
        format.size = size;
        setTextFormat(format);
    }
    setHeight(textHeight() + 3);
}

}  // namespace mobile::ui
