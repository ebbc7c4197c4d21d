/*
 * Ends a lazy entry: without its factory, generateItem can make nothing more.
 */
#include "norvo2/rad/lists/ListItem.h"

#include "norvo2/rad/BaseUI.h"

namespace norvo2 {

void ListItem::destroy() {
    factory = nullptr;
    if (auto* b = dynamic_cast<BaseUI*>(item.get())) b->destroy();
}

}  // namespace norvo2
