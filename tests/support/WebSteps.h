#pragma once
// A browser player's steps on the running game's stage (header only: for
// the browser's window and walk tests): waits for a dialog to come up and
// slide in, presses on it, on the page's own dialog, and takes the landing's
// day bonus.
#include <memory>
#include <string>

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Display/Dialogs/DailyBonus/DailyBonusDailog.h"
#include "Game/Display/UnattendedRun.h"
#include "norvo2/rad/buttons/QButton.h"
#include "platform/display/Sprite.h"
#include "support/WebChain.h"

namespace webwalk {

template <class T>
std::shared_ptr<T> active() {
    auto d = engine::PopupQueueManager::getInstance().getActiveDialog();
    return d ? std::dynamic_pointer_cast<T>(d->getDisplayObject()) : nullptr;
}

/// The dialog of kind T once it is up and has slid in; null when it never comes.
template <class T>
std::shared_ptr<T> whenUp(qrxtest::WebChain& chain, int limit = 900) {
    std::shared_ptr<T> d;
    if (!chain.runUntil([&] { return (d = active<T>()) && d->stage(); }, limit)) return nullptr;
    for (int i = 0; i < 90; ++i) chain.frame();
    return active<T>() == d ? d : nullptr;
}

inline void tap(qrxtest::WebChain& chain, const platform::DisplayObject& o) {
    qrx::UnattendedRun::tap(*chain.stage, o);
    for (int i = 0; i < 5; ++i) chain.frame();
}

/// Presses a button of the page's own dialog ("pageButton0": Send or Post).
inline bool pressOnPage(qrxtest::WebChain& chain, const std::string& button) {
    auto view = std::dynamic_pointer_cast<platform::Sprite>(chain.stage->getChildByName("hostPageDialog"));
    auto b = view ? view->getChildByName(button) : nullptr;
    if (!b) return false;
    tap(chain, *b);
    return true;
}

/// The landing's day bonus, when it comes: its OK, and Post on the page's
/// feed dialog its share opens. False when it would not go.
inline bool takeTheDayBonus(qrxtest::WebChain& chain) {
    auto bonus = whenUp<qrx::DailyBonusDailog>(chain, 300);
    if (!bonus) return true;
    if (!bonus->okBtn) return false;
    tap(chain, *bonus->okBtn);
    if (chain.runUntil([&] { return chain.page().openDialog() == "feed"; }, 300) && !pressOnPage(chain, "pageButton0"))
        return false;
    return chain.runUntil([] { return !active<qrx::DailyBonusDailog>(); }, 600);
}

}  // namespace webwalk
