#pragma once
#include <vector>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/containers/IPropertiesBubbler.h"
#include "platform/display/Point.h"

namespace norvo2 {

class QContainer;

/// An invisible group that pins its content to its QContainer's backing in
/// the second pass. Anchors never count toward the container's content
/// (unless the chain's top-level anchor is a DoNotIgnoreAnchor).
///
/// C++ constructs the art's children inside the container's base
/// constructor, before the container is a QContainer, so the container
/// connects its anchors from its own constructor (connect), which is where
/// an anchor takes its container, top-level anchor, editor position and
/// distances. Flow layouts and empty or unbounded containers fail the
/// anchor's assertion for an anchor among their children.
class BaseAnchor : public BaseUI, public ILayout, public IPropertiesBubbler, public IPostLayout {
public:
    BaseAnchor();

    void destroy() override;
    void doPostLayout() override;
    /// Moves the top-level anchor back to its editor position, then lays out children.
    void doLayout() override;
    void getNamedInstances(NamedInstances& map) override;
    platform::Rectangle layoutBoundsThrough(const platform::Matrix& toTarget) const override;
    /// The union of the children's bounds, whatever the anchor rules.
    platform::Rectangle getTopLevelAnchorBounds(const platform::Matrix& toTarget) const;

    /// Called by the container (see the class comment): `topLevel` is the
    /// outermost anchor of the chain, `groupLimit` the number of the
    /// top-level anchor's children the group measured while this one was built.
    void connect(QContainer* container, BaseAnchor* topLevel, int groupLimit);
    /// Connects every anchor child of `container` and the anchors nested in them.
    static void connectAnchors(QContainer& container);
    /// Fails the anchor assertion for an anchor among `parent`'s children.
    static void rejectAnchorChildren(const platform::DisplayObjectContainer& parent);
    bool connected() const { return m_parentContainer != nullptr; }

protected:
    /// Called at the end of connect, with the group measured as at construction.
    virtual void onConnected(double groupWidth, double groupHeight) {
        (void)groupWidth;
        (void)groupHeight;
    }
    /// The group's current size.
    platform::Rectangle groupBounds() const;
    /// The container's backing, in the container's space.
    const platform::DisplayObject& backingClip() const;
    bool isDoNotIgnore() const;

    QContainer* m_parentContainer = nullptr;
    BaseAnchor* m_topLevelAnchor = nullptr;
    platform::Point m_originalPosition;
    std::vector<IPostLayout*> m_postLayouts;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_postLayoutChildren;
};

/// Keeps the editor distance from the group's bottom to the backing's bottom.
class BottomAnchor : public BaseAnchor {
public:
    void doPostLayout() override;

protected:
    void onConnected(double w, double h) override;

private:
    double distance = 0;
};

/// Keeps the editor distance from the group's right to the backing's right.
class RightAnchor : public BaseAnchor {
public:
    void doPostLayout() override;
    double distance = 0;

protected:
    void onConnected(double w, double h) override;
};

/// Centres the group vertically on the backing.
class VCenterAnchor : public BaseAnchor {
public:
    void doPostLayout() override;
};

/// Centres the group horizontally on the backing.
class HCenterAnchor : public BaseAnchor {
public:
    void doPostLayout() override;
};

/// Keeps the editor distance from the group's top to the backing's top.
class TopAnchor : public BaseAnchor {
public:
    void doPostLayout() override;

protected:
    void onConnected(double w, double h) override;

private:
    double distance = 0;
};

/// Keeps the editor distance from the group's left to the backing's left.
class LeftAnchor : public BaseAnchor {
public:
    void doPostLayout() override;

protected:
    void onConnected(double w, double h) override;

private:
    double distance = 0;
};

/// An anchor whose group counts toward its container's content; no rule of its own.
class DoNotIgnoreAnchor : public BaseAnchor {};

}  // namespace norvo2
