#pragma once

namespace norvo2 {

/// The first layout pass: lay out the children, then size and place this object.
class ILayout {
public:
    virtual ~ILayout() = default;
    virtual void doLayout() = 0;
};

/// The second pass: place this object against its container's final backing.
class IPostLayout {
public:
    virtual ~IPostLayout() = default;
    virtual void doPostLayout() = 0;
};

}  // namespace norvo2
