#include "tavlist/model/ScrollMark.h"

#include <map>
#include <vector>

#include "platform/core/Singleton.h"

namespace tavlist {

namespace {

struct Store {
    std::map<uint32_t, std::vector<std::shared_ptr<ScrollMark>>> spares;
    uint32_t nextKey = 0;
};

std::unique_ptr<Store>& store() {
    static std::unique_ptr<Store> s;
    static const platform::ProcessResetHook hook([] { store().reset(); });
    return s;
}

Store& made() {
    auto& s = store();
    if (!s) s = std::make_unique<Store>();
    return *s;
}

}  // namespace

uint32_t ScrollMark::generateKey() { return made().nextKey++; }

std::shared_ptr<ScrollMark> ScrollMark::getScrollMark(uint32_t key, double x, double y, double time) {
    auto& list = made().spares[key];
    std::shared_ptr<ScrollMark> m;
    if (list.empty()) {
        m = std::make_shared<ScrollMark>();
    } else {
        m = std::move(list.front());
        list.erase(list.begin());
    }
    m->x = x;
    m->y = y;
    m->time = time;
    return m;
}

void ScrollMark::returnScrollMark(uint32_t key, std::shared_ptr<ScrollMark> mark) {
    if (!mark) return;
    mark->x = mark->y = mark->time = 0;
    made().spares[key].push_back(std::move(mark));
}

void ScrollMark::flush(uint32_t key) {
    auto& s = store();
    if (!s) return;
    s->spares.erase(key);
}

size_t ScrollMark::spareCount(uint32_t key) {
    auto& s = store();
    if (!s) return 0;
    auto it = s->spares.find(key);
    return it == s->spares.end() ? 0 : it->second.size();
}

}  // namespace tavlist
