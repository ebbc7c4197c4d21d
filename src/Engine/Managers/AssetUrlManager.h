#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// Maps asset paths to content-addressed URLs through the asset index
/// (lines of "hash:path"): the hashed prefix, the hash and the extension,
/// optionally on one of several numbered asset hosts.
class AssetUrlManager {
public:
    /// Makes the single instance (a second one is asserted, logged, and
    /// replaces the first). `indexText` null: no index.
    static AssetUrlManager& create(std::string assetPrefix, std::string hashedPrefix,
                                   std::optional<std::string> indexText);
    /// The single instance, or null (asserted) before create().
    static AssetUrlManager* instance();
    static void resetInstance();
    /// The single instance, or null before create() (not asserted).
    static AssetUrlManager* current();

    void setAssetDomains(int count, std::optional<std::string> rule = std::nullopt);
    /// The URL to load for `url`; unchanged (and reported) without an index
    /// or outside the asset prefix; unchanged without an entry.
    std::string lookUpUrl(const std::string& url, const std::string& callerTag = "") const;

    bool hasIndex() const { return m_index.has_value(); }
    /// Whether the index lists `url` (a path under the asset prefix).
    bool hasEntry(const std::string& url) const;
    const std::string& assetPrefix() const { return m_assetPrefix; }
    const std::string& hashedPrefix() const { return m_hashedPrefix; }
    int domains() const { return m_domains; }

    AssetUrlManager(std::string assetPrefix, std::string hashedPrefix, std::optional<std::string> indexText);

private:
    std::string m_assetPrefix;
    std::string m_hashedPrefix;
    std::optional<std::map<std::string, std::string>> m_index;
    int m_domains = 1;
    std::optional<std::string> m_domainRule;
};

}  // namespace engine
