#pragma once
#include "Game/Core/Component.h"

namespace qrx {

class GemBox;
class Countdown;
class Schedule;
class DirtRegenerator;

/// Base of the board's rule components; its accessors look their target up
/// anew on every call (no caching).
class BaseComponent : public Component {
public:
    GemBox* gemBox() const;
    Countdown* countdown() const;
    Schedule* schedule() const;
    DirtRegenerator* dirtRegenerator() const;

protected:
    /// True while this component's board is the one the model serves.
    bool isCurrentBoard() const;
};

}  // namespace qrx
