#pragma once
#include <functional>
#include <string>

namespace telvik {

/// The developer trace output of the performance tracker: one line a call.
/// Standard error unless a sink is installed (tests capture it).
std::function<void(const std::string&)>& traceOutput();
void trace(const std::string& line);

}  // namespace telvik
