#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QLocalization/conjugators/IConjugator.h"
#include "QLocalization/conjugators/IConjugatorPlugin.h"

namespace QLocalization {

/// Merges a preposition with a leading article of the text by its plug-in's table.
class Conjugator : public IConjugator {
public:
    explicit Conjugator(std::shared_ptr<IConjugatorPlugin> plugin = nullptr) : m_plugin(std::move(plugin)) {}
    const std::shared_ptr<IConjugatorPlugin>& plugin() const { return m_plugin; }
    /// Replaces the plug-in and discards the article pattern built from the old one.
    void setPlugin(std::shared_ptr<IConjugatorPlugin> p) {
        m_plugin = std::move(p);
        m_patterns.clear();
        m_built = false;
    }
    std::string format(const std::string& antecedent, const std::string& text, bool space) override;

private:
    struct Pattern {
        std::string match;    // article with its space (none after an apostrophe)
        std::string article;  // table key
    };
    std::shared_ptr<IConjugatorPlugin> m_plugin;
    std::vector<Pattern> m_patterns;
    bool m_built = false;
};

}  // namespace QLocalization
