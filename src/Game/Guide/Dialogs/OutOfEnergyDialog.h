#pragma once
#include <memory>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class TextField;
}

namespace qrx {

class QCommonButton;

/// The tutorial's fixed energy offer: 25 energy for 10 cash, taken with its
/// one button. The first Buy or close ends the dialog: later presses during
/// the slide out buy nothing.
class OutOfEnergyDialog : public norvo2::QBaseDialog {
public:
    static constexpr int PRICE = 10;
    static constexpr int ENERGY = 25;
    static constexpr double DEST_X = 100, DEST_Y = 50;

    OutOfEnergyDialog();
    void initDisplay() override;
    std::string getTitleString() override;
    void show() override;
    void close() override;
    /// The price button: buys once when the cash is there, then closes.
    void onBuy();
    bool closed() const { return m_closed; }

    std::shared_ptr<QCommonButton> okBtn;
    std::shared_ptr<platform::TextField> descTxt, energy_num_Txt;
    std::shared_ptr<platform::DisplayObject> headerTitleLayOut, descLayOut, outOfEnergVCenterLayOut,
        outOfEnergyEmptyContainer;

private:
    bool m_closed = false;
};

}  // namespace qrx
