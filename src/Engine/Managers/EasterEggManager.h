#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Managers/IEasterEgg.h"
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"

namespace engine {

class StrokeTextField;

/// The typed-code prompt: the backquote key opens it, Enter runs the
/// feature registered under the typed word. Fed every stage key-down.
class EasterEggManager : public platform::Singleton<EasterEggManager> {
public:
    static constexpr uint32_t KEY_OPEN = 192;
    static constexpr size_t MAX_KEYS = 50;

    EasterEggManager();
    virtual ~EasterEggManager();
    static EasterEggManager& instance() { return getInstance(); }

    /// Never consumes or stops the event.
    virtual void processKeyStroke(const platform::Event& keyEvent);

    bool easterEggMode() const { return m_easterEggMode; }
    const std::shared_ptr<StrokeTextField>& promptText() const { return m_easterEggText; }

protected:
    void addEasterEgg(std::shared_ptr<IEasterEgg> egg);
    void removeEasterEgg(const std::string& code);
    /// Runs the first feature whose code equals `typed` exactly.
    void easterEgg(const std::string& typed);
    void enterEasterEggMode();
    void exitEasterEggMode();
    void updateText();

    bool m_easterEggMode = false;
    std::shared_ptr<StrokeTextField> m_easterEggText;
    std::vector<std::shared_ptr<IEasterEgg>> m_enabledEasterEggs;
    std::vector<std::string> m_keysEntered;
};

}  // namespace engine
