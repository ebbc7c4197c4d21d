/*
 * Plays a group of animations on one shared time, rendering each child at that time less its
 * offset. Every insertion goes through place(), which first takes the child from its former parent
 * or the engine, so that one owner drives it. Ended children stay in the list, where renderAt
 * ignores them.
 */
#include "platform/tween/Timeline.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"

namespace platform {

Timeline::Timeline(TweenVars vars) : Animation(std::move(vars), 0) {}

std::shared_ptr<Timeline> Timeline::create(TweenVars vars) {
    std::shared_ptr<Timeline> tl(new Timeline(std::move(vars)));
    TweenEngine::getInstance().add(tl);
    return tl;
}

void Timeline::place(const std::shared_ptr<Animation>& a, double start) {
    if (!a || a.get() == this) return;
    if (a->m_parent) {
        // The former parent keeps its duration, even if this child had set it.
        std::erase(a->m_parent->m_children, a);
    } else {
        TweenEngine::getInstance().detach(*a);
    }
    a->m_parent = this;
    a->m_offset = start;
    m_children.push_back(a);
    // Read once: a child timeline that grows after being placed does not extend this one.
    m_duration = std::max(m_duration, start + a->totalDuration());
}

void Timeline::insert(const std::shared_ptr<Animation>& a, double offset) { place(a, offset); }

void Timeline::append(const std::shared_ptr<Animation>& a, double offset) { place(a, m_duration + offset); }

void Timeline::insertMultiple(const std::vector<std::shared_ptr<Animation>>& list, double offset, TweenAlign align,
                              double stagger) {
    double at = offset;
    for (const auto& a : list) {
        if (!a) continue;
        switch (align) {
            case TweenAlign::NORMAL:
                place(a, at);
                at += stagger;
                break;
            case TweenAlign::SEQUENCE:
                place(a, at);
                // From 1 with stagger 0.5, a first child lasting 2 puts the next at 3.5.
                at += a->totalDuration() + stagger;
                break;
            case TweenAlign::START:
                // At 1 with a delay of 0.4, the child is placed at 0.6 and so starts moving at 1.
                place(a, at - a->delay());
                at += stagger;
                break;
        }
    }
}

void Timeline::appendMultiple(const std::vector<std::shared_ptr<Animation>>& list, double offset, TweenAlign align,
                              double stagger) {
    insertMultiple(list, m_duration + offset, align, stagger);
}

void Timeline::renderLocal(double local, bool atEnd) {
    // Children added by a callback are not rendered in this pass; the second bound covers a list
    // that shrank.
    const size_t n = m_children.size();
    for (size_t i = 0; i < n && i < m_children.size(); ++i) {
        auto c = m_children[i];
        double t = local - c->m_offset;
        // Takes each child to its own end, so one that a long frame jumped over still completes.
        if (atEnd) t = std::max(t, c->totalDuration());
        c->renderAt(t);
        if (isKilled()) return;
    }
}

void Timeline::onFinished() {
    auto children = m_children;
    for (auto& c : children) c->kill();
}

}  // namespace platform
