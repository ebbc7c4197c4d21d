#pragma once
#include "Engine/Init/InitializationAction.h"
#include "platform/core/Connection.h"

namespace qrx {

/// "RendererInit": completes once the GPU layer has its drawing context (at
/// once when it has it already, as on the phone, which starts its actions
/// only after the first context).
class RendererInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "RendererInit";
    RendererInit() : engine::InitializationAction(ID) {}
    void execute() override;

private:
    platform::ScopedConnection m_conn;
};

}  // namespace qrx
