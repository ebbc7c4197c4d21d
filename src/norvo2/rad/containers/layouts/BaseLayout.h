#pragma once
#include <map>
#include <memory>
#include <vector>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/containers/IMutable.h"
#include "norvo2/rad/containers/IPropertiesBubbler.h"
#include "norvo2/rad/containers/layouts/SpacingData.h"

namespace norvo2 {

/// The flow layouts' shared records: one per child present at construction,
/// in layout order; children can be taken out and put back.
class BaseLayout : public BaseUI, public ILayout, public IPropertiesBubbler, public IMutable {
public:
    /// Makes a record for each child, in child order (subclasses sort them).
    BaseLayout();

    void destroy() override;
    void getNamedInstances(NamedInstances& map) override;
    void removeItem(const std::shared_ptr<platform::DisplayObject>& child) override;
    void addItem(const std::shared_ptr<platform::DisplayObject>& child) override;
    /// The base raises "BaseLayout.doLayout must be implemented in subclasses".
    void doLayout() override;
    platform::Rectangle layoutBoundsThrough(const platform::Matrix& toTarget) const override;

    const std::vector<std::shared_ptr<SpacingData>>& sortedChildren() const { return m_sortedChildren; }
    bool isTakenOut(const platform::DisplayObject* child) const { return m_removedObjectsToDataMap.count(child) > 0; }

protected:
    /// Negative, 0 or positive; the base raises "Must override sortingFunction in BaseLayout".
    virtual int sortingFunction(const SpacingData& a, const SpacingData& b) const;
    /// Sorts the records with sortingFunction (called by each layout kind's constructor).
    void sortRecords();
    /// Bounds width/height of a child in this layout's space.
    double childWidth(const platform::DisplayObject& c) const;
    double childHeight(const platform::DisplayObject& c) const;

    /// One direction of a row or column: where a child is, how long it is,
    /// and which record field keeps the editor gap before it.
    struct Axis {
        double (platform::DisplayObject::*position)() const;
        void (platform::DisplayObject::*setPosition)(double);
        double (BaseLayout::*extent)(const platform::DisplayObject&) const;
        double SpacingData::*gap;
    };
    static const Axis HORIZONTAL;
    static const Axis VERTICAL;
    /// Sorts by `axis` and records each child's editor gap to the one before.
    void recordGaps(const Axis& axis);
    /// Lays the children present out one after another along `axis`, each
    /// after its recorded gap (the first at its editor position).
    void stack(const Axis& axis);

    std::vector<std::shared_ptr<SpacingData>> m_sortedChildren;
    std::map<const platform::DisplayObject*, std::shared_ptr<SpacingData>> m_objectToDataMap;
    std::map<const platform::DisplayObject*, std::shared_ptr<SpacingData>> m_removedObjectsToDataMap;
};

/// Left to right by editor x, keeping the editor gap before each child.
class HLayout : public BaseLayout {
public:
    HLayout();
    void doLayout() override;

protected:
    int sortingFunction(const SpacingData& a, const SpacingData& b) const override;
};

/// HLayout that keeps its horizontal centre where the editor put it.
class HCenterLayout : public HLayout {
public:
    HCenterLayout();
    void doLayout() override;

protected:
    double m_center = 0;
};

/// Top to bottom by editor y, keeping the editor gap above each child.
class VLayout : public BaseLayout {
public:
    VLayout();
    void doLayout() override;

protected:
    int sortingFunction(const SpacingData& a, const SpacingData& b) const override;
};

/// VLayout that keeps its vertical centre where the editor put it.
class VCenterLayout : public VLayout {
public:
    VCenterLayout();
    void doLayout() override;

protected:
    double m_center = 0;
};

/// VLayout whose leftmost child stays at the editor's leftmost x.
class VLeftLayout : public VLayout {
public:
    VLeftLayout();
    void doLayout() override;

protected:
    double m_originalMinX = 0;
};

}  // namespace norvo2
