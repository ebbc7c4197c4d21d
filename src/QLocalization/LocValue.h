#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "QLocalization/ILocalizerToken.h"

namespace QLocalization {

using TokenPtr = std::shared_ptr<ILocalizerToken>;

/// One placeholder value of a lookup: none, a text, a number or a token.
class LocValue {
public:
    LocValue() = default;
    LocValue(std::string s) : m_v(std::move(s)) {}
    LocValue(const char* s) : m_v(std::string(s ? s : "")) {}
    LocValue(double d) : m_v(d) {}
    LocValue(int i) : m_v(static_cast<double>(i)) {}
    LocValue(int64_t i) : m_v(static_cast<double>(i)) {}
    LocValue(unsigned i) : m_v(static_cast<double>(i)) {}
    LocValue(TokenPtr t) : m_v(std::move(t)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<ILocalizerToken, T>>>
    LocValue(std::shared_ptr<T> t) : m_v(TokenPtr(std::move(t))) {}

    bool isNone() const { return m_v.index() == 0 || (isToken() && !token()); }
    bool isText() const { return m_v.index() == 1; }
    bool isNumber() const { return m_v.index() == 2; }
    bool isToken() const { return m_v.index() == 3; }
    const std::string& text() const { return std::get<1>(m_v); }
    double number() const { return std::get<2>(m_v); }
    const TokenPtr& token() const { return std::get<3>(m_v); }

private:
    std::variant<std::monostate, std::string, double, TokenPtr> m_v;
};

/// Placeholder name -> value. Tokens in it are changed by the lookup.
using LocMap = std::unordered_map<std::string, LocValue>;

/// The shortest decimal text that reads back as the same number ("5", "2.5").
std::string numberText(double d);

}  // namespace QLocalization
