#pragma once
#include "Game/GemBox/component/exploder/FriendAiguille.h"

namespace qrx {

/// The phone variant of `FriendAiguille`.
class FriendAiguille_iOS_iPhone : public FriendAiguille {};

}  // namespace qrx
