#pragma once
#include "Engine/Init/InitializationAction.h"

namespace qrx {

/// "ExperimentsInit": the constructor makes the experiment manager from the
/// engine option and installs it (variant 0 for every experiment until
/// `init`); `execute` runs its `init` and completes.
class ExperimentsInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "ExperimentsInit";
    ExperimentsInit();
    void execute() override;
};

}  // namespace qrx
