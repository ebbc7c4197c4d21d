#pragma once
#include "QLocalization/conjugators/IConjugatorPlugin.h"

namespace QLocalization {

/// German, Spanish, Italian and Portuguese: the entry is the merged word.
class TableConjugatorPlugin : public IConjugatorPlugin {
public:
    explicit TableConjugatorPlugin(const ConjugationTable& table) : m_table(table) {}
    const ConjugationTable& conjugations() const override { return m_table; }
    std::string conjugate(const ConjugationEntry& entry, const std::string& remainder) const override;

private:
    const ConjugationTable& m_table;
};

class GermanConjugatorPlugin : public TableConjugatorPlugin {
public:
    GermanConjugatorPlugin();
};
class SpanishConjugatorPlugin : public TableConjugatorPlugin {
public:
    SpanishConjugatorPlugin();
};
class ItalianConjugatorPlugin : public TableConjugatorPlugin {
public:
    ItalianConjugatorPlugin();
};
class PortugueseConjugatorPlugin : public TableConjugatorPlugin {
public:
    PortugueseConjugatorPlugin();
};
/// French: "des" after "de" is "d'" before a vowel and "de" before a consonant.
class FrenchConjugatorPlugin : public TableConjugatorPlugin {
public:
    FrenchConjugatorPlugin();
    std::string conjugate(const ConjugationEntry& entry, const std::string& remainder) const override;
};

}  // namespace QLocalization
