/*
 * Forwards lookups and token making to a localizer with the bundle name filled in, where get()
 * alone dresses its key in prefix and suffix and the token makers pass theirs on unchanged.
 */
#include "QLocalization/LocalizerContext.h"

namespace QLocalization {

LocalizerContext::LocalizerContext(ILocalizer& localizer, std::string bundle)
    : m_localizer(localizer), m_bundle(std::move(bundle)) {}

std::string LocalizerContext::get(const std::string& key, LocMap* map) {
    std::string k;
    k.reserve(m_prefix.size() + m_suffix.size() + key.size() + 2 * m_separator.size());
    // With prefix "shop", suffix "long" and separator "_", the key "title" becomes
    // "shop_title_long"; an empty part brings no separator.
    if (!m_prefix.empty()) k.append(m_prefix).append(m_separator);
    k.append(key);
    if (!m_suffix.empty()) k.append(m_separator).append(m_suffix);
    return m_localizer.translate(m_bundle, k, map);
}
TokenPtr LocalizerContext::token(const std::string& key, const std::string& attributes, int32_t count) {
    return m_localizer.createToken(m_bundle, key, attributes, count);
}
TokenPtr LocalizerContext::pluralize(const std::string& key, int32_t count) {
    return m_localizer.createToken(m_bundle, key, "", count);
}
TokenPtr LocalizerContext::name(const std::string& text, const std::string& gender) {
    return m_localizer.createName(text, gender);
}
void LocalizerContext::reset() {
    m_prefix.clear();
    m_suffix.clear();
    // Must match the initial value of m_separator, so that a reset context acts like a new one.
    m_separator.assign(1, '_');
}

}  // namespace QLocalization
