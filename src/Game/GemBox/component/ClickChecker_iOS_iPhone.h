#pragma once
#include "Game/GemBox/component/ClickChecker.h"

namespace qrx {

/// The phone tap checker: an accepted tap is also reported to achievements.
class ClickChecker_iOS_iPhone : public ClickChecker {
protected:
    void afterAccepted(const std::shared_ptr<Gem>& gem, const TileListPtr& group) override;
};

}  // namespace qrx
