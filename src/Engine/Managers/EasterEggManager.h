#pragma once
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"

namespace engine {

/// The typed-code hidden features; fed every stage key press.
class EasterEggManager : public platform::Singleton<EasterEggManager> {
public:
    virtual ~EasterEggManager() = default;
    static EasterEggManager& instance() { return getInstance(); }
    virtual void processKeyStroke(const platform::Event& /*keyEvent*/) { ++m_strokes; }
    int strokes() const { return m_strokes; }

private:
    int m_strokes = 0;
};

}  // namespace engine
