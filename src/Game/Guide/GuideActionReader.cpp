/*
 * Builds the tutorial's sequences from script XML by looking each action's name up in a table of
 * factories. The constructors fill that table, and readActions then walks the section, registering
 * each parsed sequence with the director and filling it with actions in script order. The same
 * table answers which parameter element a type reads, and the static queries ask it through
 * readers that have no director. An unknown or unparsable action is reported to ErrorManager and
 * reading goes on with the next one.
 */
#include "Game/Guide/GuideActionReader.h"

#include "Engine/Managers/ErrorManager.h"
#include "Game/Guide/Actions/GADisplayArrow.h"
#include "Game/Guide/Actions/GADisplayClickHint.h"
#include "Game/Guide/Actions/GADisplayDialog.h"
#include "Game/Guide/Actions/GAFlow.h"
#include "Game/Guide/Actions/GATutorialEnd.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideSequence.h"

namespace qrx {

namespace {
template <class T>
GuideActionReader::ActionType type(const char* parameter) {
    // The factory makes a new object on each call, so two script steps of the same type keep
    // separate state. The cast gives every entry the one return type the table stores.
    return {parameter, [] { return std::static_pointer_cast<GuideAction>(std::make_shared<T>()); }};
}
}  // namespace

GuideActionReader::GuideActionReader(Guide* guide) : m_guide(guide) {
    m_table = {
        {"TutorialEnd", type<GATutorialEnd>("")},
        {"TeachPurchaseEnergy", type<GATeachPurchaseEnergy>("")},
        {"WaitForPredicate", type<GAWaitForPredicate>("function")},
        {"SetGameAttribute", type<GASetGameAttribute>("attribute")},
        {"Function", type<GAFunc>("function")},
        {"Notify", type<GANotify>("notify")},
        {"RemoveElements", type<GARemoveElements>("remove")},
        {"Lock", type<GALock>("lock")},
        {"WaitForEventDispatched", type<GAWaitForEventDispatched>("event")},
        {"WaitForSomeTime", type<GAWaitForSomeTime>("attribute")},
        {"DisplayClickHint", type<GADisplayClickHint>("hint")},
        {"DisplayDialog", type<GADisplayDialog>("dialog")},
        {"DisplayArrow", type<GADisplayArrow>("arrow")},
    };
}

// The base constructor has already filled the table, so these assignments replace its entries, and
// only TutorialSkip is a new key. Types not named here keep the base class's action.
GuideActionReader_iOS_iPhone::GuideActionReader_iOS_iPhone(Guide* guide) : GuideActionReader(guide) {
    m_table["DisplayDialog"] = type<GADisplayDialog_iOS_iPhone>("dialog");
    m_table["TutorialSkip"] = type<GATutorialSkip>("");
    m_table["DisplayClickHint"] = type<GADisplayClickHint_iOS_iPhone>("hint");
    m_table["TutorialEnd"] = type<GATutorialEnd_iOS_iPhone>("");
    m_table["DisplayArrow"] = type<GADisplayArrow_iOS_iPhone>("arrow");
}

std::optional<std::string> GuideActionReader::parameterOf(const std::string& type) const {
    auto it = m_table.find(type);
    if (it == m_table.end()) return std::nullopt;
    return it->second.parameter;
}

std::optional<std::string> GuideActionReader::phoneParameterOf(const std::string& type) {
    // Built on the first call and kept. A null director is enough here, because the constructor
    // only stores the pointer and parameterOf reads nothing but the table.
    static const GuideActionReader_iOS_iPhone reader(nullptr);
    return reader.parameterOf(type);
}

std::optional<std::string> GuideActionReader::baseParameterOf(const std::string& type) {
    static const GuideActionReader reader(nullptr);
    return reader.parameterOf(type);
}

void GuideActionReader::readActions(pugi::xml_node section) {
    if (!section) {
        engine::ErrorManager::addError("Missing game settings!");
        return;
    }
    for (pugi::xml_node property : section.children("Property")) {
        auto sequence = std::make_shared<GuideSequence>(m_guide);
        if (!sequence->createFromXml(property)) continue;
        // Registration comes before the actions are read, so a sequence whose actions all fail is
        // still registered, just without steps.
        if (m_guide) m_guide->registerSequence(sequence);
        for (pugi::xml_node action : property.children("action")) {
            const std::string name = action.attribute("name").as_string();
            auto it = m_table.find(name);
            if (it == m_table.end()) {
                engine::ErrorManager::addError("Unknown tutorial action: " + name);
                continue;
            }
            auto a = it->second.make();
            // The action learns its director and its sequence before createFromXml runs, so
            // parsing can already rely on both.
            a->setGuide(m_guide, sequence.get());
            if (a->createFromXml(action))
                sequence->addAction(a);
            else
                engine::ErrorManager::addError("Failed to parse tutorial step for " + name);
        }
    }
}

}  // namespace qrx
