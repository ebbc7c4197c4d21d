#pragma once

namespace norvo2 {

class QButton;

/// A tooltip that a button drives.
class ITooltip {
public:
    virtual ~ITooltip() = default;
    virtual void init(QButton& button) = 0;
    virtual void onRollOver() = 0;
    virtual void onRollOut() = 0;
    virtual void destroy() = 0;
};

}  // namespace norvo2
