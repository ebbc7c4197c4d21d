#include "platform/display/ArtConstruction.h"

#include <vector>

#include "platform/core/ProgrammingError.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {
std::vector<ConstructionRequest*>& pendingStack() {
    static thread_local std::vector<ConstructionRequest*> s;
    return s;
}

struct PendingScope {
    explicit PendingScope(ConstructionRequest* r) { pendingStack().push_back(r); }
    ~PendingScope() { pendingStack().pop_back(); }
    PendingScope(const PendingScope&) = delete;
    PendingScope& operator=(const PendingScope&) = delete;
};
}  // namespace

/// The request of the object whose factory is running, if no display object
/// has taken it yet. The first display object constructed takes it: the
/// object's own DisplayObject base runs before any member it may create.
ConstructionRequest* claimConstructionRequest() {
    auto& s = pendingStack();
    if (s.empty() || s.back()->claimed) return nullptr;
    s.back()->claimed = true;
    return s.back();
}

std::shared_ptr<DisplayObject> constructArtObject(ConstructionRequest request,
                                                  const std::function<std::shared_ptr<DisplayObject>()>& factory,
                                                  int index) {
    std::shared_ptr<DisplayObject> obj;
    {
        PendingScope scope(&request);
        obj = factory();
    }
    if (!obj) throw ProgrammingError("art factory returned nothing for \"" + request.name + "\"");
    obj->m_art = nullptr;
    if (!request.claimed) {
        // The factory handed back an object made elsewhere: apply the placement now.
        if (!request.name.empty()) obj->setName(request.name);
        obj->setTransformMatrix(request.matrix);
        obj->setAlpha(request.alpha);
        obj->setVisible(request.visible);
        if (!request.colorTransform.isIdentity()) obj->setColorTransform(request.colorTransform);
    }
    if (request.parent) {
        DisplayObjectContainer* p = request.parent;
        int n = p->numChildren();
        p->addChildAt(obj, index < 0 || index > n ? n : index);
    }
    return obj;
}

}  // namespace platform
