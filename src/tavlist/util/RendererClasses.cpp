#include "tavlist/util/RendererClasses.h"

#include <map>

#include "platform/core/ProgrammingError.h"
#include "platform/core/Singleton.h"
#include "tavlist/controls/list/renderer/DefaultScrollListItemRenderer.h"

namespace tavlist {

namespace {
std::map<std::string, RendererClasses::Factory>& table() {
    static std::map<std::string, RendererClasses::Factory> t;
    static const platform::ProcessResetHook hook([] { table().clear(); });
    return t;
}
}  // namespace

void RendererClasses::registerClass(const std::string& name, Factory f) { table()[name] = std::move(f); }

bool RendererClasses::has(const std::string& name) { return name == DEFAULT || table().count(name) > 0; }

std::shared_ptr<IScrollListItemRenderer> RendererClasses::create(const std::string& name) {
    if (name == DEFAULT) return TavlistComponent::create<DefaultScrollListItemRenderer>();
    auto it = table().find(name);
    if (it == table().end()) throw platform::ProgrammingError("no row class named \"" + name + "\"");
    return it->second();
}

}  // namespace tavlist
