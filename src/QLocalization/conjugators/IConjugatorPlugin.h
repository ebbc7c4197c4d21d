#pragma once
#include <map>
#include <string>

namespace QLocalization {

/// One table entry: the merged word, or (French) a pair chosen by the next letter.
struct ConjugationEntry {
    std::string word;
    std::string vowel;
    std::string consonant;
    bool isPair() const { return word.empty(); }
};

/// article -> preceding word -> entry; all lower case.
using ConjugationTable = std::map<std::string, std::map<std::string, ConjugationEntry>>;

/// One language's preposition and article table.
class IConjugatorPlugin {
public:
    virtual ~IConjugatorPlugin() = default;
    virtual const ConjugationTable& conjugations() const = 0;
    virtual std::string conjugate(const ConjugationEntry& entry, const std::string& remainder) const = 0;
};

}  // namespace QLocalization
