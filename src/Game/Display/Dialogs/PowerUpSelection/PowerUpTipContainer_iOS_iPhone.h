#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/BaseUI.h"

namespace platform {
class TextField;
}

namespace norvo2 {
class EmptyContainer;
}

namespace qrx {

/// The hint under the slots: the default hint, or the name and tip of a power-up.
class PowerUpTipContainer_iOS_iPhone : public norvo2::BaseUI {
public:
    static constexpr const char* POWERUP_TIP_DEFAULT = "Default";

    PowerUpTipContainer_iOS_iPhone();
    void reset() { fillByType(POWERUP_TIP_DEFAULT); }
    /// Nothing when `type` is already shown.
    void fillByType(const std::string& type);
    const std::string& shownType() const { return mType; }

    std::shared_ptr<norvo2::EmptyContainer> defaultTextContainer, titleTextContainer, detailEmptyContainer;
    std::shared_ptr<platform::TextField> tipDefault, tipTitle, tipDetail;

private:
    std::string mType = "Invalid";
};

}  // namespace qrx
