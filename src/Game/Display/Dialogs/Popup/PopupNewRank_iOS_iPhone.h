/*
 * Declares a share popup that keeps its current rank and its three medals, so a new rank can swap
 * the medal without loading art again.
 */
#pragma once
#include <array>

#include "Game/Display/Dialogs/Popup/PopupShareDialog.h"

namespace platform {
class DisplayObjectContainer;
}

namespace qrx {

/// A place from 1 to 3 among the friends this week ("SPECIAL_POSITION"),
/// with its medal.
class PopupNewRank_iOS_iPhone : public PopupShareDialog {
public:
    static constexpr const char* DIALOG_NAME = "NewRank";
    PopupNewRank_iOS_iPhone();
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    struct Data {
        int rank = 0;  ///< the new rank, 1 to 3
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    int rank() const { return m_rank; }

    std::shared_ptr<platform::DisplayObjectContainer> rankItem;

protected:
    const char* counter() const override { return "new_rank_popup"; }
    Feed feed(const std::string& playerName) const override;

private:
    // The 0 means that no rank has been set yet, so a first rank of 1 to 3 counts as a change.
    int m_rank = 0;
    // Indexed by rank - 1. Holding the medals here keeps them alive while they are off the
    // display.
    std::array<std::shared_ptr<platform::DisplayObject>, 3> m_badges;
};

}  // namespace qrx
