#pragma once
#include <memory>

#include "norvo2/rad/containers/EmptyContainer.h"

namespace platform {
class TextField;
}

namespace qrx {

/// A text box of the pause panel's strip (the tip, or the login encouragement).
class PauseGameLgoinFBTipEmptyContaner : public norvo2::EmptyContainer {
public:
    PauseGameLgoinFBTipEmptyContaner();
    std::shared_ptr<platform::TextField> loginFBTip;
};

}  // namespace qrx
