#pragma once

namespace engine {

/// An optional engine component, initialised once at engine start.
class IEngineComponent {
public:
    virtual ~IEngineComponent() = default;
    virtual void initialize() = 0;
};

}  // namespace engine
