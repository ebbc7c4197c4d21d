#pragma once
#include "Game/GemBox/component/exploder/Shuffler.h"

namespace qrx {

/// The phone variant of `Shuffler`: reports each shuffle to achievements.
class Shuffler_iOS_iPhone : public Shuffler {
protected:
    void afterShuffle() override;
};

}  // namespace qrx
