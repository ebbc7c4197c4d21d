#pragma once
#include <tuple>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/signals/Signal.h"

namespace qrxtest {

/// Records every dispatch of a signal, for assertions on order and payload.
template <class... Args>
class SignalRecorder {
public:
    explicit SignalRecorder(platform::Signal<Args...>& s)
        : m_conn(s.add([this](Args... a) { calls.emplace_back(a...); })) {}
    size_t count() const { return calls.size(); }
    std::vector<std::tuple<std::decay_t<Args>...>> calls;

private:
    platform::ScopedConnection m_conn;
};

}  // namespace qrxtest
