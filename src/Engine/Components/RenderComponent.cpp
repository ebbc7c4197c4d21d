/*
 * Ties a render component to its owner and turns broadcasts into drawing hooks. onAdd makes it the
 * owner's render component, crosslink finds its siblings and the state-tag providers, and onRemove
 * undoes the registration. A state change then has the providers asked for tags, and the image
 * hook runs if one reports a change.
 */
#include "Engine/Components/RenderComponent.h"

#include "Engine/Components/EngineObject.h"
#include "Engine/Components/PositionComponent.h"
#include "Engine/Components/RotateComponent.h"

namespace engine {

void RenderComponent::onAdd() {
    EngineObjectComponent::onAdd();
    if (m_owner) m_owner->_internalSetRenderComp(this);
}

void RenderComponent::onRemove() {
    EngineObjectComponent::onRemove();
    m_mousePickOverrideFunctions.reset();
    // Another render component may have taken the place since; only this one's own registration is
    // cleared.
    if (m_owner && m_owner->renderComp() == this) m_owner->_internalSetRenderComp(nullptr);
}

void RenderComponent::crosslink() {
    if (!m_owner) return;
    m_posComp = m_owner->lookup<PositionComponent>(PositionComponent::NAME);
    m_rotComp = m_owner->lookup<RotateComponent>(RotateComponent::NAME);
    for (const auto& c : m_owner->components()) {
        auto* p = dynamic_cast<IStateTagProvider*>(c.get());
        if (!p) continue;
        // One plain provider and one rotate provider fit the two single slots. A second plain one
        // moves everything into the list: with A, the rotate provider R and then B, the list
        // becomes A, R, B and both slots are emptied. Later providers of either kind are appended.
        if (m_multiStateProviders) {
            m_multiStateProviders->push_back(p);
        } else if (p->stateTagProviderId() == ROTATION_STATE_PROVIDER_ID) {
            m_rotateStateProvider = p;
        } else if (!m_primaryStateProvider) {
            m_primaryStateProvider = p;
        } else {
            m_multiStateProviders = std::make_unique<std::vector<IStateTagProvider*>>();
            m_multiStateProviders->push_back(m_primaryStateProvider);
            if (m_rotateStateProvider) m_multiStateProviders->push_back(m_rotateStateProvider);
            m_multiStateProviders->push_back(p);
            m_primaryStateProvider = nullptr;
            m_rotateStateProvider = nullptr;
        }
    }
}

// Returns a copy, so a caller's loop is not affected if the slots or the list change meanwhile.
std::vector<IStateTagProvider*> RenderComponent::stateProviders() const {
    if (m_multiStateProviders) return *m_multiStateProviders;
    std::vector<IStateTagProvider*> out;
    if (m_primaryStateProvider) out.push_back(m_primaryStateProvider);
    if (m_rotateStateProvider) out.push_back(m_rotateStateProvider);
    return out;
}

void RenderComponent::refreshImageState(bool force) {
    Json fresh = Json::object();
    bool changed = false;
    // Every provider is asked, also after one has answered a change.
    for (auto* p : stateProviders())
        if (p->provideStateTags(m_stateTags, fresh, NAME)) changed = true;
    // The fresh tags replace the old ones whole and are in place before the hook runs, so a
    // subclass reads the new state there. With `force` and no change, the hook runs on the old
    // tags.
    if (changed) m_stateTags = std::move(fresh);
    if (changed || force) onImageStateChanged();
}

void RenderComponent::handleBroadcastMsg(EngineObjectComponent* /*sender*/, const std::string& message,
                                         const std::any& /*data*/) {
    if (message == ComponentMsg::STATE_CHANGED)
        refreshImageState();
    else if (message == "Position_Changed")
        onMove();
    else if (message == "Size_Changed")
        onSize();
}

// The list is created on the first call, so most of the time a null pointer means no overrides;
// onRemove drops them all.
void RenderComponent::addMousePickOverride(std::function<bool(double, double)> fn) {
    if (!m_mousePickOverrideFunctions)
        m_mousePickOverrideFunctions = std::make_unique<std::vector<std::function<bool(double, double)>>>();
    m_mousePickOverrideFunctions->push_back(std::move(fn));
}

}  // namespace engine
