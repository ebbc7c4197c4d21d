/*
 * Translates asset URLs into URLs named after a content hash, using an index text parsed once at
 * construction. A lookup strips the asset prefix, finds the hash for the remaining path and puts
 * the hashed prefix, hash and extension together, optionally spreading assets over several
 * numbered domains. One shared instance lives in a slot that create fills and resetInstance
 * empties; create expects that slot to be empty.
 */
#include "Engine/Managers/AssetUrlManager.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "platform/core/Singleton.h"

namespace engine {

namespace {
std::shared_ptr<AssetUrlManager>& slot() {
    static std::shared_ptr<AssetUrlManager> s;
    return s;
}

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Reads up to four leading hex digits and stops at the first other character: "1a2f99" gives
// 0x1a2f, or 6703, and "7g12" gives 7. The result is never negative, so the modulo in lookUpUrl
// gives a valid shard, and the same hash keeps the same domain.
int hexValue4(const std::string& hash) {
    int v = 0;
    for (size_t i = 0; i < hash.size() && i < 4; ++i) {
        const char c = hash[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        v = v * 16 + d;
    }
    return v;
}
}  // namespace

AssetUrlManager::AssetUrlManager(std::string assetPrefix, std::string hashedPrefix,
                                 std::optional<std::string> indexText)
    : m_assetPrefix(std::move(assetPrefix)), m_hashedPrefix(std::move(hashedPrefix)) {
    if (!indexText) return;
    // Created even for an empty text: lookups then return the URL unchanged, while having no index
    // at all is reported as an error.
    m_index.emplace();
    const std::string text = trim(*indexText);
    size_t pos = 0;
    // The last line sets pos to size + 1, which ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        const size_t c1 = line.find(':');
        if (c1 == std::string::npos) continue;
        // Anything after a second colon is ignored: "ab12:img/a.png:9" maps img/a.png to ab12. If
        // a path is repeated, the later line wins.
        const size_t c2 = line.find(':', c1 + 1);
        const std::string hash = line.substr(0, c1);
        const std::string path = line.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
        if (path.empty()) continue;
        (*m_index)[path] = hash;
    }
}

AssetUrlManager& AssetUrlManager::create(std::string assetPrefix, std::string hashedPrefix,
                                         std::optional<std::string> indexText) {
    auto& s = slot();
    // Static, so the hook is set up on the first call only.
    static const platform::ProcessResetHook resetHook([] { slot().reset(); });
    GlobalEngine::assert_(s == nullptr, "Multiple AssetUrlManagers instantiated");
    s = std::make_shared<AssetUrlManager>(std::move(assetPrefix), std::move(hashedPrefix), std::move(indexText));
    return *s;
}

AssetUrlManager* AssetUrlManager::instance() {
    auto& s = slot();
    GlobalEngine::assert_(s != nullptr, "AssetUrlManager not instantiated");
    return s.get();
}

void AssetUrlManager::resetInstance() { slot().reset(); }

// Returns null when there is no instance, where instance() asserts.
AssetUrlManager* AssetUrlManager::current() { return slot().get(); }

bool AssetUrlManager::hasEntry(const std::string& url) const {
    if (!m_index || url.compare(0, m_assetPrefix.size(), m_assetPrefix) != 0) return false;
    auto it = m_index->find(url.substr(m_assetPrefix.size()));
    // An empty hash counts as no entry, the same test lookUpUrl makes.
    return it != m_index->end() && !it->second.empty();
}

void AssetUrlManager::setAssetDomains(int count, std::optional<std::string> rule) {
    m_domains = count;
    // Leaving out the rule keeps the one set before.
    if (rule) m_domainRule = std::move(rule);
}

std::string AssetUrlManager::lookUpUrl(const std::string& url, const std::string& /*callerTag*/) const {
    // Also taken when an index exists but the URL lies outside the asset prefix.
    if (!m_index || url.compare(0, m_assetPrefix.size(), m_assetPrefix) != 0) {
        ErrorManager::addError("AssetUrlManager not initialized when trying to find asset in index for URL: " + url);
        return url;
    }
    auto it = m_index->find(url.substr(m_assetPrefix.size()));
    if (it == m_index->end() || it->second.empty()) return url;
    const std::string& hash = it->second;
    const size_t dot = url.rfind('.');
    const std::string ext = "." + (dot == std::string::npos ? url : url.substr(dot + 1));
    if (m_domains <= 1) return m_hashedPrefix + hash + ext;

    std::string prefix = m_hashedPrefix;
    const int value = hexValue4(hash);
    if (m_domainRule) {
        // Shards count from 1 under a rule and from 0 without one. Hash "ab12" is 43794, so with 4
        // domains it gives 3 here and 2 below.
        const std::string shard = std::to_string(value % m_domains + 1);
        const std::string& rule = *m_domainRule;
        // The marker's position in the rule is used as a position in the prefix, so the two must
        // line up. Rule "xx*" turns prefix "xx0/" into "xx3/" for shard 3.
        if (auto star = rule.find('*'); star != std::string::npos) {
            if (star < prefix.size()) prefix.replace(star, 1, shard);
        } else if (auto hashMark = rule.find('#'); hashMark != std::string::npos) {
            // This inserts instead of replacing, so a position at the very end is allowed and
            // appends.
            if (hashMark <= prefix.size()) prefix.insert(hashMark, shard);
        }
        // A rule with neither marker leaves the prefix as it is.
        return prefix + hash + ext;
    }
    const std::string shard = std::to_string(value % m_domains);
    // Puts "a2." straight after the scheme for shard 2; a prefix without "://" stays as it is.
    if (auto sep = prefix.find("://"); sep != std::string::npos) prefix.insert(sep + 3, "a" + shard + ".");
    return prefix + hash + ext;
}

}  // namespace engine
