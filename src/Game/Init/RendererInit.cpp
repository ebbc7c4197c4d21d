/*
 * Holds start-up until the GPU layer's context exists, but completes at once when there is no
 * layer to wait for.
 */
#include "Game/Init/RendererInit.h"

#include "platform/gpu/GpuLayer.h"

namespace qrx {

void RendererInit::execute() {
    auto* layer = platform::gpu::GpuLayer::current();
    if (!layer || layer->contextReady()) {
        complete();
        return;
    }
    m_conn = layer->addEventListener(platform::gpu::GpuLayer::CONTEXT3D_CREATE, [this](platform::Event&) {
        m_conn.disconnect();
        complete();
    });
}

}  // namespace qrx
