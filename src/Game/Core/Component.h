#pragma once

namespace qrx {

class Entity;

/// Base of every entity component: an activation life cycle with hooks.
class Component {
public:
    virtual ~Component() = default;
    /// Activates with `entity` (no-op when already active or disposed).
    void active(Entity* entity);
    void deactive();
    /// Only the first call acts: deactivates, then `doDispose`.
    void dispose();
    bool actived() const { return _actived; }
    bool disposed() const { return _disposed; }
    /// The owning entity while active; null otherwise.
    Entity* entity() const { return _entity; }

protected:
    virtual void doActive() {}
    virtual void doDeactive() {}
    virtual void doDispose() {}

private:
    bool _actived = false;
    bool _disposed = false;
    Entity* _entity = nullptr;
};

}  // namespace qrx
