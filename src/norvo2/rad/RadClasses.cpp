/*
 * Fills the symbol registry it is given with the toolkit's buttons, containers, layouts, anchors,
 * lists and scroll bar, so that art can ask for them by name. Plain kinds go in directly by type,
 * while the dialog goes in through a factory that builds it in steps. Nothing is kept here between
 * calls.
 */
#include "norvo2/rad/RadClasses.h"

#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "norvo2/rad/buttons/QToggleButton.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/containers/anchors/BaseAnchor.h"
#include "norvo2/rad/containers/layouts/BaseLayout.h"
#include "norvo2/rad/containers/text/HTextContainer.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/lists/QComboBox.h"
#include "norvo2/rad/lists/StackList.h"
#include "norvo2/rad/scrollbars/BaseScrollBar.h"

namespace norvo2 {

void registerClasses(platform::SymbolRegistry& r) {
    // The string is the key that art uses, separate from the C++ type name: if a type is renamed,
    // its string must stay, or art that names it no longer finds the class.
    r.registerClass<QButton>("QButton");
    r.registerClass<QSelectableButton>("QSelectableButton");
    r.registerClass<QToggleButton>("QToggleButton");
    r.registerClass<QTabButton>("QTabButton");
    r.registerClass<QContainer>("QContainer");
    r.registerClass<EmptyContainer>("EmptyContainer");
    r.registerClass<UnboundedContainer>("UnboundedContainer");
    r.registerClass<HLayout>("HLayout");
    r.registerClass<HCenterLayout>("HCenterLayout");
    r.registerClass<VLayout>("VLayout");
    r.registerClass<VCenterLayout>("VCenterLayout");
    r.registerClass<VLeftLayout>("VLeftLayout");
    r.registerClass<HTextContainer>("HTextContainer");
    r.registerClass<HCenterTextContainer>("HCenterTextContainer");
    r.registerClass<VTextContainer>("VTextContainer");
    r.registerClass<HVTextContainer>("HVTextContainer");
    r.registerClass<BottomAnchor>("BottomAnchor");
    r.registerClass<TopAnchor>("TopAnchor");
    r.registerClass<LeftAnchor>("LeftAnchor");
    r.registerClass<RightAnchor>("RightAnchor");
    r.registerClass<VCenterAnchor>("VCenterAnchor");
    r.registerClass<HCenterAnchor>("HCenterAnchor");
    r.registerClass<DoNotIgnoreAnchor>("DoNotIgnoreAnchor");
    r.registerClass<GridSkipList>("GridSkipList");
    r.registerClass<QComboBox>("QComboBox");
    r.registerClass<VStackList>("VStackList");
    r.registerClass<HStackList>("HStackList");
    r.registerClass<VScrollBar>("VScrollBar");
    // Virtual calls made inside a base constructor do not reach the derived class, so a dialog
    // needs the factory's two-step creation instead of registerClass.
    registerDialogClass<QBaseDialog>(r, "QBaseDialog");
}

}  // namespace norvo2
