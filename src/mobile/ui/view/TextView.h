#pragma once
#include <string>

#include "platform/display/TextField.h"

namespace mobile::ui {

/// A text field that shrinks its font one size at a time until the text fits.
class TextView : public platform::TextField {
public:
    /// The smallest size a text is shrunk to; a text that does not fit then is cut by the box.
    static constexpr double MIN_FONT_SIZE = 8;
    /// Sets the text, then shrinks the font until it fits (not below MIN_FONT_SIZE).
    void setText(std::string text);
};

}  // namespace mobile::ui
