#pragma once
#include "Game/GemBox/GemBox.h"

namespace qrx {

/// The phone board: the bought drill and the free-drill tip on top.
class GemBox_Mobile : public GemBox {
public:
    BoardSignal<> onUseFreeDrill;
    void dispose() override;

protected:
    void addComponents() override;
};

}  // namespace qrx
