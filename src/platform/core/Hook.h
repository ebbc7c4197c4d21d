#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// Every hook alive, by name: those still on their stand-in are listed.
class HookRegistry {
public:
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual const char* hookName() const = 0;
        virtual bool installed() const = 0;
    };
    static void add(const Entry* e);
    static void remove(const Entry* e);
    /// Names of the hooks that run on their stand-in, sorted, each once.
    static std::vector<std::string> standIns();
};

/// A call a lower layer makes into one above it. The composition root
/// installs the real call; until it does, the stand-in given with the
/// hook's declaration answers and the hook is listed as a stand-in, so a
/// silent default cannot hide.
///
///   platform::Hook<bool()> userIsNew{"Shell.userIsNew", [] { return true; }};
template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> final : public HookRegistry::Entry {
public:
    using Function = std::function<R(A...)>;
    Hook(const char* name, Function standIn) : m_name(name), m_standIn(std::move(standIn)) { HookRegistry::add(this); }
    Hook(const Hook& o) : m_name(o.m_name), m_standIn(o.m_standIn), m_real(o.m_real) { HookRegistry::add(this); }
    /// Takes the other's installed call; the name and stand-in stay.
    Hook& operator=(const Hook& o) {
        if (this != &o) m_real = o.m_real;
        return *this;
    }
    ~Hook() override { HookRegistry::remove(this); }

    /// Installs the real call (an empty function puts the stand-in back).
    Hook& operator=(Function real) {
        m_real = std::move(real);
        return *this;
    }
    R operator()(A... a) const { return m_real ? m_real(std::forward<A>(a)...) : m_standIn(std::forward<A>(a)...); }
    const char* hookName() const override { return m_name; }
    bool installed() const override { return static_cast<bool>(m_real); }

private:
    const char* m_name;
    Function m_standIn;
    Function m_real;
};

}  // namespace platform
