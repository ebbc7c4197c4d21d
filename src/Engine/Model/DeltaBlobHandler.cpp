/*
 * Hands each group of delta models to the processor registered under its type name, so
 * registration has to come before processBlobs.
 */
#include "Engine/Model/DeltaBlobHandler.h"

#include "platform/core/ProgrammingError.h"

namespace engine {

void DeltaBlobHandler::registerProcessorFuncFor(const ModelClass& type, Processor fn) {
    // Registering a type name again replaces its earlier processor.
    m_processors[type.name] = std::move(fn);
}

const DeltaBlobHandler::Processor* DeltaBlobHandler::getProcessorFuncFor(const std::string& typeName) const {
    auto it = m_processors.find(typeName);
    return it == m_processors.end() ? nullptr : &it->second;
}

void DeltaBlobHandler::processBlobs(const DeltaGroups& groups) {
    for (const auto& [name, group] : groups)
        if (!getProcessorFuncFor(name))
            throw platform::ProgrammingError("Don't know how to handle delta blob with class name: `" + name + "`");
    // The pointer needs no null test here, because the loop above threw for unknown names.
    for (const auto& [name, group] : groups) (*getProcessorFuncFor(name))(group);
}

}  // namespace engine
