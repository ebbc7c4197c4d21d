#pragma once
#include <string>

namespace QLocalization {

/// Joins the word before a placeholder with the placeholder's text,
/// merging a preposition and a following article where the language says so.
class IConjugator {
public:
    virtual ~IConjugator() = default;
    virtual std::string format(const std::string& antecedent, const std::string& text, bool space) = 0;
};

/// A post-processing step over every lookup result (no locale has one).
class ISubstituter {
public:
    virtual ~ISubstituter() = default;
    virtual std::string format(const std::string& text) = 0;
};

}  // namespace QLocalization
