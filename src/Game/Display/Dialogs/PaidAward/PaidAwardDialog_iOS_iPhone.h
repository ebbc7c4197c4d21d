#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/BaseUI.h"

namespace platform {
class TextField;
}

namespace qrx {

class QCommonButton;

/// The paid edition's welcome award: 1000 coins and 50 emeralds, at most
/// once per device and installation. Not a queued dialog: it sends no
/// close event.
class PaidAwardDialog_iOS_iPhone : public norvo2::BaseUI {
public:
    static constexpr int AWARD_COIN_NUMBER = 1000;
    static constexpr int AWARD_EMERALD_NUMBER = 50;
    static constexpr const char* PAIDAWARD_SLOT = "paid_award_slot";

    PaidAwardDialog_iOS_iPhone();

    /// The encrypted local store entry: bundle id, ".", PAIDAWARD_SLOT.
    static std::string storeKey();
    /// True when the award counts as given (always, off the screen class
    /// whose Offset_Ratio is 2).
    static bool isShowOnce();
    /// Records the showing; false when the store refused the write.
    static bool hadShowOnce();

    /// Grants and displays the award, once: the flag is written before the
    /// grant, and nothing is granted when it cannot be written.
    void show();
    void close();

    std::shared_ptr<platform::TextField> txtTitle, txtDesc, txtCoins, txtEmeralds;
    std::shared_ptr<platform::DisplayObjectContainer> goldIcon, treasure1Icon;
    std::shared_ptr<QCommonButton> btnContinue;
};

}  // namespace qrx
