#include "Engine/Managers/EasterEggManager.h"

#include "Engine/Display/StrokeTextField.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/TextRollEasterEgg.h"
#include "platform/core/Utf8.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"

namespace engine {

namespace {
std::string utf8Of(uint32_t cp) {
    std::string s;
    platform::appendUtf8(s, cp);
    return s;
}
}  // namespace

EasterEggManager::EasterEggManager() { addEasterEgg(std::make_shared<TextRollEasterEgg>()); }

EasterEggManager::~EasterEggManager() {
    if (m_easterEggText && m_easterEggText->parent()) m_easterEggText->parent()->removeChild(m_easterEggText.get());
}

void EasterEggManager::processKeyStroke(const platform::Event& keyEvent) {
    const auto* key = dynamic_cast<const platform::KeyboardEvent*>(&keyEvent);
    if (!key) return;
    if (key->keyCode == KEY_OPEN && !m_easterEggMode) {
        enterEasterEggMode();
    } else if (key->keyCode == platform::Keyboard::BACKSPACE && m_easterEggMode) {
        if (!m_keysEntered.empty()) m_keysEntered.pop_back();
        updateText();
    } else if (key->keyCode == platform::Keyboard::ENTER && m_easterEggMode) {
        if (!m_keysEntered.empty()) {
            std::string typed;
            for (const auto& k : m_keysEntered) typed += k;
            easterEgg(typed);
        }
        exitEasterEggMode();
    } else if (m_keysEntered.size() > MAX_KEYS) {
        exitEasterEggMode();
    } else if (m_easterEggMode) {
        // A key without a character still takes a place (code 0).
        m_keysEntered.push_back(utf8Of(key->charCode));
        updateText();
    }
}

void EasterEggManager::addEasterEgg(std::shared_ptr<IEasterEgg> egg) {
    if (egg) m_enabledEasterEggs.push_back(std::move(egg));
}

void EasterEggManager::removeEasterEgg(const std::string& code) {
    for (auto it = m_enabledEasterEggs.begin(); it != m_enabledEasterEggs.end(); ++it)
        if ((*it)->code() == code) {
            m_enabledEasterEggs.erase(it);
            return;
        }
}

void EasterEggManager::easterEgg(const std::string& typed) {
    for (const auto& egg : m_enabledEasterEggs)
        if (egg->code() == typed) {
            egg->execute();
            return;
        }
}

void EasterEggManager::enterEasterEggMode() {
    m_keysEntered.clear();
    m_easterEggMode = true;
    m_easterEggText = std::make_shared<StrokeTextField>(0x000000, 0.8);
    platform::TextFormat f;
    f.size = 12;
    f.color = 0xFFFFFF;
    f.bold = true;
    m_easterEggText->setDefaultTextFormat(f);
    // White on white: the text reads by its black outline.
    m_easterEggText->setBackground(true);
    m_easterEggText->setBackgroundColor(0xFFFFFF);
    m_easterEggText->setX(10);
    m_easterEggText->setY(10);
    updateText();
    if (auto* st = GlobalEngine::stage) st->addChild(m_easterEggText);
}

void EasterEggManager::exitEasterEggMode() {
    m_keysEntered.clear();
    m_easterEggMode = false;
    if (m_easterEggText && m_easterEggText->parent()) m_easterEggText->parent()->removeChild(m_easterEggText.get());
    m_easterEggText = nullptr;
}

void EasterEggManager::updateText() {
    if (!m_easterEggText) return;
    std::string typed;
    for (const auto& k : m_keysEntered) typed += k;
    m_easterEggText->setText("Code: " + typed);
}

}  // namespace engine
