#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tavlist {

class IScrollListItemRenderer;

/// Row classes by qualified name, for a list's `itemRenderer`. The library's
/// default row is always there; others register before a list names them.
/// A name missing from the table throws ProgrammingError.
struct RendererClasses {
    using Factory = std::function<std::shared_ptr<IScrollListItemRenderer>()>;
    static constexpr const char* DEFAULT = "tavlist.controls.list.renderer.DefaultScrollListItemRenderer";
    static void registerClass(const std::string& name, Factory f);
    static bool has(const std::string& name);
    static std::shared_ptr<IScrollListItemRenderer> create(const std::string& name);
};

}  // namespace tavlist
