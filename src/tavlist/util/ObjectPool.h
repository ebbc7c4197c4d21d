#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "tavlist/model/IDisposable.h"

namespace tavlist {

/// The library's own small pool: idle instances of one class, made on
/// demand. `properties` (when given) is applied to the instance handed out.
template <class T>
class ObjectPool : public IDisposable {
public:
    explicit ObjectPool(size_t size = 0) {
        for (size_t i = 0; i < size; ++i) m_idle.push_back(std::make_shared<T>());
    }
    std::shared_ptr<T> getInstance(const std::function<void(T&)>& properties = nullptr) {
        if (m_idle.empty()) m_idle.push_back(std::make_shared<T>());
        auto o = std::move(m_idle.back());
        m_idle.pop_back();
        if (properties) {
            try {
                properties(*o);
            } catch (...) {
                // A property that cannot be copied leaves the instance as it is.
            }
        }
        return o;
    }
    void returnInstance(std::shared_ptr<T> o) {
        if (o) m_idle.push_back(std::move(o));
    }
    size_t length() const { return m_idle.size(); }
    void flush() { m_idle.clear(); }
    void dispose() override {
        flush();
        m_idle.shrink_to_fit();
    }

private:
    std::vector<std::shared_ptr<T>> m_idle;
};

}  // namespace tavlist
