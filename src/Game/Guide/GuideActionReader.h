#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pugixml.hpp"

namespace qrx {

class Guide;
class GuideAction;

/// Reads the script's sequences into the director. Its action-type table
/// (type name, the parameter element the type needs, the class) is the one
/// the configuration check holds the shipped script to.
class GuideActionReader {
public:
    struct ActionType {
        std::string parameter;  ///< the child element the type reads, "" for none
        std::function<std::shared_ptr<GuideAction>()> make;
    };
    explicit GuideActionReader(Guide* guide);
    virtual ~GuideActionReader() = default;
    /// Reads every `Property` of the section into sequences of the director.
    void readActions(pugi::xml_node section);
    const std::map<std::string, ActionType>& table() const { return m_table; }
    /// The phone reader's table, as the configuration check asks it: the
    /// parameter element of a type ("" for none), nothing for an unknown type.
    static std::optional<std::string> phoneParameterOf(const std::string& type);
    /// The same for the base reader, which reads the browser's script.
    static std::optional<std::string> baseParameterOf(const std::string& type);
    /// The parameter element of a type in this reader's table, nothing when unknown.
    std::optional<std::string> parameterOf(const std::string& type) const;

protected:
    Guide* m_guide;
    std::map<std::string, ActionType> m_table;
};

/// The phone reader: four phone steps in place of the base ones, and TutorialSkip.
class GuideActionReader_iOS_iPhone : public GuideActionReader {
public:
    explicit GuideActionReader_iOS_iPhone(Guide* guide);
};

}  // namespace qrx
