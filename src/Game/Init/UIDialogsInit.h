#pragma once
#include <memory>

#include "Engine/Init/InitializationAction.h"

namespace qrx {

/// Start-up phase 1 of the dialogs: prepares the toolkit, makes the dialog
/// registry and completes when its first set of packages has arrived.
class UIDialogsInit : public engine::InitializationAction {
public:
    UIDialogsInit();
    void execute() override;

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The phone's form (same completion).
class UIDialogsInit_iOS_iPhone : public UIDialogsInit {};

/// Start-up phase 2 of the dialogs: the phone registry's delayed set.
class UIDialogsInit_delay : public engine::InitializationAction {
public:
    UIDialogsInit_delay();
    void execute() override;

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx
