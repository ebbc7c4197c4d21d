#pragma once
#include "Game/GemBox/component/exploder/FriendAiguille.h"

namespace qrx {

/// The phone variant of `FriendAiguille`: reports each finished sweep to achievements.
class FriendAiguille_iOS_iPhone : public FriendAiguille {
protected:
    void endAiguille() override;
};

}  // namespace qrx
