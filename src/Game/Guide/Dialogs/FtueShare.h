#pragma once
#include <memory>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace qrx {

class QCommonButton;

/// The offer at the end of the tutorial to post it to the player's feed.
/// Share closes it first, then posts once; logged out, the post starts the
/// login instead and nothing is posted.
class FtueShare : public norvo2::QBaseDialog {
public:
    static constexpr double DEST_X = 150, DEST_Y = 78;

    FtueShare();
    void initDisplay() override;
    void show() override;
    void close() override;
    void onShare();

    std::shared_ptr<QCommonButton> shareBtn;
    std::shared_ptr<platform::TextField> descTxt;
    std::shared_ptr<platform::DisplayObject> descTxtContainer, headerLayout;

private:
    bool m_closed = false, m_shared = false;
};

}  // namespace qrx
