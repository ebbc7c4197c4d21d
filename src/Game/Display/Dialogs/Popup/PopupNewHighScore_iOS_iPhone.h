/*
 * Declares a share popup whose single piece of data is a score; the sharing, closing and counting
 * come from its base.
 */
#pragma once
#include "Game/Display/Dialogs/Popup/PopupShareDialog.h"

namespace qrx {

/// The week's new best, queued by the round's stop ("NEW_HIGH_SCORE").
class PopupNewHighScore_iOS_iPhone : public PopupShareDialog {
public:
    static constexpr const char* DIALOG_NAME = "NewHighScore";
    PopupNewHighScore_iOS_iPhone();
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    struct Data {
        int score = 0;  ///< the round's total score
    };
    // Unpacks the generic payload and passes it to the typed overload, which does the work.
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    int score() const { return m_score; }

    std::shared_ptr<platform::DisplayObject> scoreContainer;
    std::shared_ptr<platform::TextField> scoreTxt;

protected:
    const char* counter() const override { return "new_high_score_popup"; }
    Feed feed(const std::string& playerName) const override;

private:
    // Stays 0 until setData; feed() reads it, so the data must be set before sharing.
    int m_score = 0;
};

}  // namespace qrx
