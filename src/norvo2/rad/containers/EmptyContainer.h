#pragma once
#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/containers/IPropertiesBubbler.h"

namespace norvo2 {

/// An invisible grouping container that passes both passes to its children.
/// Not open: a derived class declares the members its art names.
class EmptyContainer : public BaseUI, public ILayout, public IPostLayout, public IPropertiesBubbler {
public:
    EmptyContainer();
    bool isOpen() const override { return false; }
    void getNamedInstances(NamedInstances& map) override;
    void doLayout() override;
    void doPostLayout() override;
    platform::Rectangle layoutBoundsThrough(const platform::Matrix& toTarget) const override;
    /// Destroys its toolkit children but leaves them attached.
    void destroy() override;
};

/// A grouping container whose content never counts toward its container's size.
class UnboundedContainer : public BaseUI, public ILayout, public IPropertiesBubbler {
public:
    UnboundedContainer();
    void getNamedInstances(NamedInstances& map) override;
    void doLayout() override;
    /// Always empty.
    platform::Rectangle layoutBoundsThrough(const platform::Matrix& toTarget) const override;
    void destroy() override;
};

/// Calls destroy on each current child that is a toolkit object.
void destroyToolkitChildren(platform::DisplayObjectContainer& c);

}  // namespace norvo2
