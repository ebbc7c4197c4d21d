/*
 * Keeps the HUD's home page as its child and finds the current HUD through Global::ui.
 */
#include "Game/Display/ui/UI.h"

#include "config/Global.h"

namespace qrx {

void UI::showHomePage() {
    if (m_homePage) m_homePage->show();
}

void UI::setHomePage(std::shared_ptr<McHome> page) {
    // A page that has since moved to another parent is left there.
    if (m_homePage && m_homePage->parent() == this) removeChild(m_homePage.get());
    m_homePage = std::move(page);
    if (m_homePage) addChild(m_homePage);
}

UI* UI::current() { return dynamic_cast<UI*>(Global::ui.get()); }

}  // namespace qrx
