#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

/// An expected failure: a code (the documented integer codes where a caller
/// needs one, else -1) and a message for the log.
struct Error {
    int code = -1;
    std::string message;
};

/// A value or an Error. GCC 12 has no std::expected.
template <class T>
class Result {
public:
    Result(T value) : m_v(std::move(value)) {}
    Result(Error e) : m_v(std::move(e)) {}
    static Result fail(std::string message, int code = -1) { return Result(Error{code, std::move(message)}); }

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(m_v); }
    const T& value() const& { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    const Error& error() const { return std::get<1>(m_v); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> m_v;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Error e) : m_err(std::move(e)) {}
    static Result fail(std::string message, int code = -1) { return Result(Error{code, std::move(message)}); }
    bool ok() const { return !m_err.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_err; }

private:
    std::optional<Error> m_err;
};

using Status = Result<void>;

}  // namespace platform
