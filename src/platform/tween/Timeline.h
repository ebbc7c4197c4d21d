#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Animation.h"

namespace platform {

/// How insertMultiple places a group: all from the offset with their own
/// delays (NORMAL), one after another (SEQUENCE), or all starting at the
/// offset with their delays ignored (START).
enum class TweenAlign { NORMAL, SEQUENCE, START };

/// Tweens, delayed calls and timelines placed at offsets on one time line.
/// A child's own delay counts from its offset. The timeline starts when made
/// (after its delay) and completes when its last child has.
class Timeline : public Animation {
public:
    static std::shared_ptr<Timeline> create(TweenVars vars = {});

    /// Places `a` `offset` seconds after the timeline's start.
    void insert(const std::shared_ptr<Animation>& a, double offset = 0);
    /// Places `a` `offset` seconds after the current end of the timeline.
    void append(const std::shared_ptr<Animation>& a, double offset = 0);
    /// Places a group at `offset`, `stagger` seconds apart.
    void insertMultiple(const std::vector<std::shared_ptr<Animation>>& list, double offset = 0,
                        TweenAlign align = TweenAlign::NORMAL, double stagger = 0);
    void appendMultiple(const std::vector<std::shared_ptr<Animation>>& list, double offset = 0,
                        TweenAlign align = TweenAlign::NORMAL, double stagger = 0);
    size_t childCount() const { return m_children.size(); }

protected:
    void renderLocal(double local, bool atEnd) override;
    void onFinished() override;

private:
    explicit Timeline(TweenVars vars);
    void place(const std::shared_ptr<Animation>& a, double start);
    std::vector<std::shared_ptr<Animation>> m_children;
};

}  // namespace platform
