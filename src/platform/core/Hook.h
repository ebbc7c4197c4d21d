#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qrx {
class WiringPass;
}
namespace qrxtest {
struct TestWiring;
}

namespace platform {

/// The right to fill a slot. Only the wiring pass (`qrx::WiringPass`, in
/// src/shell/WireGame.cpp) can make one and hands copies to the wiring files
/// it calls; tests get theirs from tests/support/TestWiring.h. A slot filled
/// anywhere else does not compile: the constructor is private and the type
/// is no aggregate.
class WiringKey {
public:
    WiringKey(const WiringKey&) = default;
    WiringKey& operator=(const WiringKey&) = default;

private:
    WiringKey() = default;
    friend class qrx::WiringPass;
    friend struct qrxtest::TestWiring;
};

/// Every slot alive (hooks and seams), by name: those still on their
/// stand-in are listed.
class HookRegistry {
public:
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual const char* hookName() const = 0;
        virtual bool installed() const = 0;
    };
    struct Slot {
        std::string name;
        bool installed = false;
        bool operator==(const Slot&) const = default;
    };
    static void add(const Entry* e);
    static void remove(const Entry* e);
    /// Names of the slots that run on their stand-in, sorted, each once.
    static std::vector<std::string> standIns();
    /// Every slot alive, sorted by name, each once (installed if every copy is).
    static std::vector<Slot> all();
};

/// A call a lower layer makes into one above it. The wiring pass installs
/// the real call with its key; until it does, the stand-in given with the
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
    Hook& install(const WiringKey&, Function real) {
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
