#pragma once

namespace qrx {

/// What the dialog action asks of a tutorial tip beyond being a dialog:
/// it shows itself after a delay. A tip without it is shown by the action
/// once the delay has passed.
class IDelayedShow {
public:
    virtual ~IDelayedShow() = default;
    virtual void delayShow(double seconds) = 0;
};

}  // namespace qrx
