#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace qrx {

class QCommonButton;

/// The browser's offer when the energy for a round is missing: ask friends
/// for energy, or open the store on its energy tab. Counts its showing and
/// how it was left ("close" by its close button, "closed_logic" otherwise).
class AskForEnergyDialog : public norvo2::QBaseDialog {
public:
    AskForEnergyDialog();
    void initDisplay() override;
    std::string getTitleString() override;
    struct Data {
        std::string source;  ///< where it was opened from, for the counters; "" keeps the earlier one
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void show() override;
    void close() override;
    void onAsk();
    void onBuy();
    bool closed() const { return m_closed; }
    bool closeButtonUsed() const { return m_btn_close_clicked; }

    std::shared_ptr<QCommonButton> askBtn, buyBtn;
    std::shared_ptr<platform::TextField> tip_txt;
    std::shared_ptr<platform::DisplayObjectContainer> pictureContainer;
    std::shared_ptr<platform::DisplayObject> headerTitleLayOut, headerCenterLayOut;

private:
    void count(const std::string& action) const;

    std::string m_source = "unknown";
    bool m_btn_close_clicked = false;
    bool m_closed = false;
    platform::ScopedConnection m_closeDown, m_closeClick;
};

}  // namespace qrx
