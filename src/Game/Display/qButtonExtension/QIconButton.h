#pragma once
#include "norvo2/rad/buttons/QButton.h"

namespace qrx {

/// A toolkit button whose state clips each hold an `icon` holder for a picture given in code.
class QIconButton : public norvo2::QButton {
public:
    QIconButton();
    /// Controllers for up, over, down, disabled, stopping at the first state without an `icon`.
    void wrapStates() override;
    /// Puts the icons into the holders of up, over, down and disabled, then wraps the states again.
    void setIcon(const std::shared_ptr<platform::DisplayObject>& upIcon,
                 const std::shared_ptr<platform::DisplayObject>& overIcon,
                 const std::shared_ptr<platform::DisplayObject>& downIcon,
                 const std::shared_ptr<platform::DisplayObject>& disabledIcon);
};

}  // namespace qrx
