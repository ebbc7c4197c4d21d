#pragma once
#include <functional>
#include <memory>
#include <string>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class TextField;
}

namespace qrx {

class QCommonButton;

/// A message with two choices, each with its callback, called before the
/// dialog closes; the selection's reminder to play with power-ups. The
/// first choice ends it: later presses do nothing.
class CustomMessageDialog : public norvo2::QBaseDialog {
public:
    using Callback = std::function<void()>;

    CustomMessageDialog();
    void initDisplay() override;
    std::string getTitleString() override { return ""; }
    struct Data {
        Callback without;  ///< the first choice
        Callback with;     ///< the second choice
        std::string message;
        std::string withoutLabel;
        std::string withLabel;
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void show() override;
    void close() override;
    void onPlayWithout();
    void onPlayWith();
    bool closed() const { return m_closed; }
    /// "play_round_1" for a returning player who has not played a round yet, else "".
    static std::string genus();

    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<platform::DisplayObject> descEmptyContainer;
    std::shared_ptr<QCommonButton> playWithOutBtn, playWithBtn;

private:
    void count(const std::string& family) const;

    Callback m_callBack, m_powerUpCallBack;
    bool m_closed = false;
};

}  // namespace qrx
