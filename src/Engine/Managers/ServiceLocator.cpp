#include "Engine/Managers/ServiceLocator.h"

#include "Engine/Managers/ErrorManager.h"

namespace engine {

void ServiceLocator::reportWrongType() {
    ErrorManager::addError("Attempting to add an instance of a class that is not the interface", 0);
}

std::vector<std::string> ServiceLocator::getServiceList() const {
    std::vector<std::string> out;
    for (const auto& [k, e] : m_services) out.push_back(e.name + ":" + "instance");
    return out;
}

}  // namespace engine
