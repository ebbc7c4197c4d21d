#pragma once
#include <memory>
#include <vector>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/containers/IPropertiesBubbler.h"

namespace norvo2 {

/// A container whose backing grows and shrinks around its children, keeping
/// the editor margins and the "minHeight"/"minWidth" markers.
class QContainer : public BaseUI, public ILayout, public IPropertiesBubbler {
public:
    struct Spacing {
        double left = 0, right = 0, top = 0, bottom = 0;
    };

    /// Sets up from the children the art has attached (see the toolkit notes).
    QContainer();

    std::shared_ptr<platform::DisplayObject> backing;
    bool scaleHorizontally = true;
    bool scaleVertically = true;

    void destroy() override;
    /// The container walk: a name found here replaces an earlier entry;
    /// "backing", "minHeight" and automatic names are skipped.
    void getNamedInstances(NamedInstances& map) override;
    /// Lays out the children, resizes the backing, then runs the second pass.
    void doLayout() override;
    platform::Rectangle layoutBoundsThrough(const platform::Matrix& toTarget) const override;

    const Spacing& spacing() const { return m_spacing; }
    double minHeight() const { return m_minHeight; }
    double minWidth() const { return m_minWidth; }

protected:
    virtual void doPostLayout();
    /// The content rectangle: every child but the backing, in this space.
    platform::Rectangle childContentBounds() const;

    Spacing m_spacing;
    double m_minHeight = 0;
    double m_minWidth = 0;
    platform::Rectangle m_backingOriginalBounds;
    std::vector<ILayout*> m_layouts;
    std::vector<IPostLayout*> m_postLayouts;

private:
    /// Keeps the pass lists' children alive while the lists point at them.
    std::vector<std::shared_ptr<platform::DisplayObject>> m_passChildren;
};

}  // namespace norvo2
