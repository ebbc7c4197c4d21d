/*
 * Shakes an element with a chain of one-shot timers. shake records the starting position, and each
 * tick schedules the next one until the last restores the element and calls back. The pending
 * timer owns the shared state, while the element is held only weakly.
 */
#include "Game/Utils/AlertUtil.h"

#include "config/MathX.h"
#include "platform/display/DisplayObject.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
struct Shake {
    std::weak_ptr<platform::DisplayObject> element;
    double x = 0;
    double y = 0;
    int ticks = 0;
    std::function<void()> onComplete;
};

void tick(const std::shared_ptr<Shake>& s) {
    auto e = s->element.lock();
    // The element is gone: nothing is rescheduled, so the chain ends and its state is freed.
    if (!e) return;
    e->setX(e->x() + MathX::RandRangeNum(-1, 1));
    e->setY(e->y() + MathX::RandRangeNum(-1, 1));
    const double scale = MathX::RandRangeNum(9, 11) / 10;
    e->setScaleX(scale);
    e->setScaleY(scale);
    // Ticks 1 to 3 schedule another. The fourth falls through and overwrites its own random move
    // at once, nominally 4 x 50 = 200 ms after the call.
    if (++s->ticks < AlertUtil::SHAKE_TICKS) {
        platform::Scheduler::current().setTimeout([s] { tick(s); }, AlertUtil::SHAKE_INTERVAL_MS);
        return;
    }
    e->setX(s->x);
    e->setY(s->y);
    // The earlier scale is not recorded, so an element that had another scale ends at 1.
    e->setScaleX(1);
    e->setScaleY(1);
    if (s->onComplete) s->onComplete();
}
}  // namespace

void AlertUtil::shake(const std::shared_ptr<platform::DisplayObject>& element, std::function<void()> onComplete) {
    if (!element) return;
    auto s = std::make_shared<Shake>();
    s->element = element;
    s->x = element->x();
    s->y = element->y();
    s->onComplete = std::move(onComplete);
    platform::Scheduler::current().setTimeout([s] { tick(s); }, SHAKE_INTERVAL_MS);
}

}  // namespace qrx
