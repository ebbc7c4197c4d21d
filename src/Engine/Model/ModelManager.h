#pragma once
#include "platform/core/Singleton.h"

namespace engine {

/// The saved-data model manager, as far as the engine root needs it: the
/// frame work and the server-sync switch. The saved-data subsystem installs
/// its own subclass through setInstance before the engine starts.
class ModelManager : public platform::Singleton<ModelManager> {
public:
    virtual ~ModelManager() = default;
    /// Once a frame: the change notification, then the save queue.
    virtual void checkFrameUpdate() {}
    bool syncToServer() const { return m_syncToServer; }
    virtual void setSyncToServer(bool on) { m_syncToServer = on; }

public:
    ModelManager() = default;

private:
    bool m_syncToServer = true;
};

}  // namespace engine
