#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// The one reading of a launch parameter or option as a flag. Two rules,
/// each named where the parameter is read:
///   countsAsTrue: true, a non-zero number, any non-empty text (the text
///     "0" and "false" included), any list or record; false, 0, "", null
///     and an absent value are not.
///   equalsOne (loosely equal to true): true, the number 1 or the text "1";
///     nothing else (not the text "true", not a list).
class LaunchFlag {
public:
    template <class J>
    static bool countsAsTrue(const J& v) {
        if (v.is_null() || v.is_discarded()) return false;
        if (v.is_boolean()) return v.template get<bool>();
        if (v.is_number()) {
            const double d = v.template get<double>();
            return d != 0.0 && d == d;  // NaN is false
        }
        if (v.is_string()) return !v.template get_ref<const std::string&>().empty();
        return true;
    }
    template <class J>
    static bool equalsOne(const J& v) {
        if (v.is_boolean()) return v.template get<bool>();
        if (v.is_number()) return v.template get<double>() == 1.0;
        if (v.is_string()) return v.template get_ref<const std::string&>() == "1";
        return false;
    }
};

}  // namespace engine
