#pragma once
#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace norvo2 {

/// A dialog's data for its next show: one value of that dialog's own `Data`
/// struct, held type-erased while it passes through the managers that queue
/// dialogs by class name. Call sites build the named struct, so a wrong or
/// missing field is a compile error; the dialog reads the value back once,
/// and a struct of another dialog is a programming error there.
class DialogData {
public:
    DialogData() = default;
    template <class T, std::enable_if_t<!std::is_same_v<std::decay_t<T>, DialogData> &&
                                            !std::is_same_v<std::decay_t<T>, std::any> &&
                                            !std::is_same_v<std::decay_t<T>, std::vector<std::any>>,
                                        int> = 0>
    // NOLINTNEXTLINE(google-explicit-constructor): a call site passes the struct itself.
    DialogData(T&& value) : m_value(std::forward<T>(value)) {}

    bool empty() const { return !m_value.has_value(); }

    /// The value as T, or null when there is none; a value of another type
    /// throws platform::ProgrammingError naming `dialog` and both types.
    template <class T>
    const T* get(const std::type_info& dialog) const {
        if (!m_value.has_value()) return nullptr;
        if (const auto* v = std::any_cast<T>(&m_value)) return v;
        wrongType(dialog, typeid(T));
    }

private:
    [[noreturn]] void wrongType(const std::type_info& dialog, const std::type_info& expected) const;
    std::any m_value;
};

}  // namespace norvo2
