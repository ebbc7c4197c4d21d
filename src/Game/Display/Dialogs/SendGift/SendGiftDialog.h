#pragma once
#include <memory>
#include <string>
#include <vector>

#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace platform {
class TextField;
}

namespace qrx {

class QCommonButton;

/// One free gift of the picker: "+ amount name", its icon and Send, which
/// closes every popup and opens the gift selector for that item.
class SendGiftItem : public norvo2::EmptyContainer {
public:
    SendGiftItem();
    /// Binds the art's parts (the art places them after construction).
    void bind();
    void setData(const std::string& name, const std::string& source);
    const std::string& itemName() const { return m_name; }

    std::shared_ptr<platform::TextField> nameTxt, limitTxt;
    std::shared_ptr<QCommonButton> sendBtn;
    std::shared_ptr<platform::DisplayObjectContainer> itemImage;
    std::shared_ptr<platform::DisplayObject> priceEmptyContainer, limitEmptyContainer;

    /// The counter's button word of an item name.
    static std::string buttonOf(const std::string& name);

private:
    void onSend();
    /// The item's picture into itemImage, as loaded; a late one for an
    /// earlier item is dropped.
    void loadIcon(const std::string& address);
    std::string m_name, m_source, m_iconAddress;
    bool m_bound = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The free-gift picker: up to four gifts from the list it is given.
class SendGiftDialog : public norvo2::QBaseDialog {
public:
    static constexpr int SLOTS = 4;
    SendGiftDialog();
    void initDisplay() override;
    std::string getTitleString() override;
    /// Only the first four names the game-item table knows are shown; the
    /// rest are reported.
    struct Data {
        std::vector<std::string> items;
        std::string source;
    };
    /// Without data: the configured free gifts, no source.
    void setData(const norvo2::DialogData& data) override;
    void setData(const Data& data);
    void show() override;
    void close() override;
    static bool isShown();
    /// For tests: a new run.
    static void resetShown();

    std::shared_ptr<platform::TextField> titleTxt1, titleTxt2, descTxt;
    std::shared_ptr<platform::DisplayObject> headerLayOut1, headerLayOut2, descLayOut;
    std::shared_ptr<SendGiftItem> gift1, gift2, gift3, gift4;
    std::vector<SendGiftItem*> slots() const { return {gift1.get(), gift2.get(), gift3.get(), gift4.get()}; }
    const std::string& source() const { return m_source; }

private:
    std::string m_source;
    bool m_closePressed = false, m_closed = false;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
