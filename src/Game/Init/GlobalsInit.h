#pragma once
#include "Engine/Init/InitializationAction.h"

namespace qrx {

/// "GlobalsInit": a fresh player object and the statistics tracking manager
/// in the globals, with the friends and the friends who play of the social
/// layer (none on the phone, whose layer is a stub); completes inside `execute`.
class GlobalsInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "GlobalsInit";
    GlobalsInit();
    void execute() override;
};

}  // namespace qrx
