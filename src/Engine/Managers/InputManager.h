#pragma once
#include "platform/core/Singleton.h"

namespace engine {

/// The input router's lock count, as far as the engine root needs it.
class InputManager : public platform::Singleton<InputManager> {
public:
    void disableInput() { ++m_lock; }
    /// Never below 0.
    void enableInput() {
        if (m_lock > 0) --m_lock;
    }
    int lockCount() const { return m_lock; }
    bool inputEnabled() const { return m_lock == 0; }

private:
    int m_lock = 0;
};

}  // namespace engine
