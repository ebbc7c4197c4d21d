#pragma once
#include <functional>
#include <memory>
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace qrx {

class QCommonButton;

/// The browser's offer when coins or a treasure for a power-up fall short:
/// ask friends for the item, or buy (cash for a treasure, the coin store
/// for coins) through the caller's callback, which runs once the dialog has
/// closed. The first press closes it; later presses do nothing.
class AskForHelpDialog : public norvo2::QBaseDialog {
public:
    using BuyCallback = std::function<void(const std::string& type, int amount)>;
    static constexpr double DEST_X = 200, DEST_Y = 78;
    static constexpr const char* PICTURE = "assets/rad_kalith_dialog/postcard_ui_01.png";

    AskForHelpDialog();
    void initDisplay() override;
    std::string getTitleString() override;
    struct Data {
        std::string type;  ///< the power-up
        std::string item;
        std::string tip;
        int amount = 0;  ///< the missing treasure's cash price, or -1 for coins
        BuyCallback buy;
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void setDisplayByData(const std::string& type, const std::string& item, const std::string& tip, int amount);
    void setBuyTreasureCallBack(BuyCallback callback) { m_buyItemSuccesslyCallBack = std::move(callback); }
    void show() override;
    void close() override;
    void onAsk();
    void onBuy();
    bool closed() const { return m_closed; }

    std::shared_ptr<QCommonButton> askBtn, buyBtn, btnBuyCoin;
    std::shared_ptr<platform::TextField> tip_txt;
    std::shared_ptr<platform::DisplayObjectContainer> pictureContainer, iconContainer;
    std::shared_ptr<platform::DisplayObject> headerCenterLayOut, headerTitleLayOut;

private:
    std::string m_type, m_askItemName;
    int m_cash = 0;
    BuyCallback m_buyItemSuccesslyCallBack;
    bool m_closed = false;
};

}  // namespace qrx
