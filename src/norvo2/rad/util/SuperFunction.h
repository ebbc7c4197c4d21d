#pragma once
#include <any>
#include <functional>
#include <vector>

namespace norvo2 {

/// Makes callables that append bound values to the call's own arguments.
class SuperFunction {
public:
    using Args = std::vector<std::any>;
    using Function = std::function<std::any(const Args&)>;
    /// Null when `fn` is null; otherwise calling the result with a1..an calls
    /// `fn` with a1..an followed by `extra`, and returns its result. The
    /// receiver of the original is whatever `fn` captured.
    static Function create(Function fn, Args extra) {
        if (!fn) return nullptr;
        return [fn = std::move(fn), extra = std::move(extra)](const Args& args) {
            Args all = args;
            all.insert(all.end(), extra.begin(), extra.end());
            return fn(all);
        };
    }
};

}  // namespace norvo2
