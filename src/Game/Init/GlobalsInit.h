#pragma once
#include "Engine/Init/InitializationAction.h"

namespace qrx {

/// "GlobalsInit": a fresh player object and the statistics tracking manager
/// in the globals; completes inside `execute`. The phone build installs no
/// social-network layer, so no friends are handed over.
class GlobalsInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "GlobalsInit";
    GlobalsInit();
    void execute() override;
};

}  // namespace qrx
