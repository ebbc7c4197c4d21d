#pragma once
#include <map>
#include <string>

#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

/// Rings power-up gems of a kind until one of that kind has been used once
/// in the application's run.
class PowerupHint : public BaseComponent {
public:
    /// Power-up kinds already used; kept for the whole run.
    static std::map<std::string, bool>& shown();

protected:
    void doActive() override;
    void doDeactive() override;

private:
    void hideAll();
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
