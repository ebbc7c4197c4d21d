#pragma once
#include <string>
#include <vector>

namespace qrx {

/// The tutorial director as the play scene uses it. The base records the
/// triggers it is given and does nothing else; the tutorial derives from it.
class Guide {
public:
    virtual ~Guide() = default;
    virtual void notify(const std::string& trigger) { triggers.push_back(trigger); }
    /// Cleans up and removes the tutorial's dialogs (end of a round).
    virtual void cleanUp() {}
    /// Whether the tutorial opens the tutorial round to taps itself (once the
    /// go image has gone); the base has no script, so the HUD does.
    virtual bool opensTutorialRound() const { return false; }
    std::vector<std::string> triggers;
};

}  // namespace qrx
