#pragma once

namespace tavlist {

/// Releases listeners, children and references; the object takes no further calls.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void dispose() = 0;
};

}  // namespace tavlist
