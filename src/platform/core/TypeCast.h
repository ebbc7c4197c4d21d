#pragma once
#include <climits>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

/// dynamic_cast<To*>(p) for casts asked again and again of objects of a few
/// types (the toolkit's casts of display objects to its interfaces while it
/// builds dialogs). The answer depends only on p's dynamic type, so it is
/// worked out once per type, as the offset of the To part from the whole
/// object, and looked up after. Needs no virtual bases (none are used).
template <class To, class From>
To* typeCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    using Whole = std::conditional_t<std::is_const_v<From>, const void, void>;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    if (!p) return nullptr;
    // Type identities are unique in one program: comparing their addresses suffices.
    thread_local std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> seen;
    const std::type_info* type = &typeid(*p);
    Byte* whole = static_cast<Byte*>(dynamic_cast<Whole*>(p));
    for (const auto& [t, offset] : seen)
        if (t == type) return offset == kNone ? nullptr : reinterpret_cast<To*>(whole + offset);
    To* cast = dynamic_cast<To*>(p);
    seen.emplace_back(type, cast ? reinterpret_cast<const char*>(cast) - whole : kNone);
    return cast;
}

/// The same for a shared pointer (std::dynamic_pointer_cast).
template <class To, class From>
std::shared_ptr<To> typePointerCast(const std::shared_ptr<From>& p) {
    To* cast = typeCast<To>(p.get());
    return cast ? std::shared_ptr<To>(p, cast) : nullptr;
}

}  // namespace platform
