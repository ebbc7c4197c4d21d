/*
 * Passes static calls on to whichever localizer the slot holds at that moment. setInstance() fills
 * or empties the slot, and the lookups test it first, so calls made before start-up or after a
 * reset still return. Then t() falls back to the key, getOriginalString() to an empty text, the
 * yes-or-no questions to false and the token makers to null, while context() borrows the keys-only
 * localizer.
 */
#include "QLocalization/QLoc.h"

#include "QLocalization/FastLocalizer.h"
#include "platform/core/Singleton.h"

namespace QLocalization {

namespace {
// A function-local static is built at first use, so static initializers elsewhere can reach it in
// any order.
std::shared_ptr<ILocalizer>& slot() {
    static std::shared_ptr<ILocalizer> s;
    return s;
}
}  // namespace

// The reference is to the slot itself and shows later changes; copy the pointer to keep one
// localizer alive.
const std::shared_ptr<ILocalizer>& QLoc::instance() { return slot(); }

void QLoc::setInstance(std::shared_ptr<ILocalizer> l) {
    // Being static, the hook is made once, at the first call, however often the localizer is
    // replaced.
    static const platform::ProcessResetHook resetHook([] { slot().reset(); });
    slot() = std::move(l);
}

// Callers expect a live localizer; without one the lookups degrade to what a
// missing text gives (the key) rather than crashing the frame.
std::string QLoc::t(const std::string& bundle, const std::string& key, LocMap* map) {
    return slot() ? slot()->translate(bundle, key, map) : key;
}
TokenPtr QLoc::tk(const std::string& bundle, const std::string& key, const std::string& attributes, int32_t count) {
    return slot() ? slot()->createToken(bundle, key, attributes, count) : nullptr;
}
TokenPtr QLoc::tn(const std::string& text, const std::string& gender) {
    return slot() ? slot()->createName(text, gender) : nullptr;
}
TokenPtr QLoc::ts(const std::string& gender) { return slot() ? slot()->createSilent(gender) : nullptr; }
bool QLoc::exists(const std::string& bundle, const std::string& key) { return slot() && slot()->exists(bundle, key); }
std::string QLoc::getOriginalString(const std::string& bundle, const std::string& key) {
    return slot() ? slot()->getOriginalString(bundle, key) : "";
}
const AttributeMap* QLoc::getStringAttributes(const std::string& bundle, const std::string& key) {
    return slot() ? slot()->getStringAttributes(bundle, key) : nullptr;
}
bool QLoc::isObject(const std::string& bundle, const std::string& key) {
    return slot() && slot()->isObject(bundle, key);
}
std::unique_ptr<ILocalizerContext> QLoc::context(const std::string& bundle) {
    return slot() ? slot()->context(bundle) : keysOnly()->context(bundle);
}

const std::shared_ptr<FastLocalizer>& QLoc::keysOnly() {
    static const std::shared_ptr<FastLocalizer> empty = std::make_shared<FastLocalizer>(nullptr);
    return empty;
}

}  // namespace QLocalization
