/*
 * Implements the gift buttons beside the panel's rows and the six-slot columns that hold them. An
 * LB3SendKind record carries all that differs between the two kinds, so one press handler and one
 * column template serve both. LeaderBoard3::refreshDisplay gives each slot its row through
 * setData, which stores the friend id that a later press sends to. The press then goes straight to
 * MFSManager or opens the friend dialog, depending on the configured request mode.
 */
#include "Game/Display/LeaderBoard3/LB3SendButtons.h"

#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/Display/LeaderBoard3/LeaderBoard3.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
constexpr double CAPTION_MARGIN = 3;
}

// The last field is a pointer to member: setData reads that flag from the row to decide whether
// the button shows.
const LB3SendKind LeaderBoard3BtnSendEnergy::KIND{
    "LeaderBoard3BtnSendEnergy",          "UI_Dialog_Home_SendEnergy", GameConfig::GAME_ITEM_ENERGY_3_NAME,
    MFSManager::TIME_LIMIT_FLAG_PREFIX_0, DialogCount::B_GIFT_1,       &LB3FriendData::canSendEnergy};
const LB3SendKind LeaderBoard3BtnSendMyst::KIND{"LeaderBoard3BtnSendMyst",
                                                "UI_Dialog_Home_SendGift",
                                                GameConfig::GAME_ITEM_MYSTERY_GIFT_NAME,
                                                MFSManager::TIME_LIMIT_FLAG_PREFIX_1,
                                                DialogCount::B_GIFT_2,
                                                &LB3FriendData::canSendMystGift};

namespace {
/// Condenses each caption wider than the room between its left edge and the
/// button's right edge (short buttons, long words in some languages).
void fitCaptions(platform::DisplayObjectContainer& c, const platform::DisplayObject& button, double right) {
    // Walks the whole subtree, since a caption may sit inside a nested container.
    for (int i = 0; i < c.numChildren(); ++i) {
        auto k = c.getChildAt(i);
        if (auto* t = dynamic_cast<platform::TextField*>(k.get()); t && !t->text().empty()) {
            // The caption's left edge is converted to the button's coordinates, so nested captions
            // are measured against the same right edge. With the edge at 100 and a caption
            // starting at 30, room is 100 - 30 - 3 = 67, and a caption 134 wide has its horizontal
            // scale halved.
            const double room = right - button.globalToLocal(t->localToGlobal({0, 0})).x - CAPTION_MARGIN;
            const double w = t->textWidth();
            // A caption that starts at or beyond the right edge has no positive room and is left
            // alone, as the ratio would collapse or mirror it.
            if (room > 0 && w > room) t->setScaleX(t->scaleX() * room / w);
        }
        if (auto* kc = dynamic_cast<platform::DisplayObjectContainer*>(k.get())) fitCaptions(*kc, button, right);
    }
}
}  // namespace

LeaderBoard3BtnSend::LeaderBoard3BtnSend(const LB3SendKind& kind) : m_kind(kind) {
    setText(QLocalization::QLoc::t("Dialogs", kind.captionKey));
    // Runs after setText, because the fit depends on the width of the translated caption.
    fitCaptions(*this, *this, getBounds(this).x + getBounds(this).width);
    m_conns += addEventListener(norvo2::QButtonEvent::PRESS, [this](platform::Event&) { onPress(); });
}

void LeaderBoard3BtnSend::onPress() {
    // The round's score dialog is up: the panel underneath takes no press.
    if (ScoreDialog::blocking()) return;
    if (auto* panel = LeaderBoard3::getInstance()) {
        // Stays null in a mode other than these two, and the press is then sent without being
        // counted.
        const char* phylum = nullptr;
        if (panel->mode() == LeaderBoard3::WEEKLY_HIGH_SCORE) phylum = DialogCount::T_LEADER_BOARD_SCORE;
        if (panel->mode() == LeaderBoard3::TOTAL_KALITH_COLLECT) phylum = DialogCount::T_LEADER_BOARD_KALITH;
        if (phylum)
            DialogCount::count(DialogCount::C_UI, DialogCount::K_LEADER_BOARD, phylum, m_kind.telemetryClass,
                               DialogCount::A_CLICK);
    }
    // Copies the id the slot holds now; the same button serves another friend once the panel
    // scrolls.
    const std::vector<std::string> ids{m_qid};
    switch (GameConfig::LEADER_BOARD_REQUEST_MODE) {
        case GameConfig::LEADER_BOARD_REQUEST_MODE_ONE_TO_ONE:
            // Only this direct route passes the kind's cooldown prefix along with the request.
            MFSManager::getInstance().sendRequest(
                std::make_shared<GiftRequest>(m_kind.item, DialogCount::S_LEADBOARD, ""), ids,
                std::string(m_kind.cooldownPrefix));
            break;
        case GameConfig::LEADER_BOARD_REQUEST_MODE_MFS_WITH_HIGHLIGHT:
            if (Global::ui)
                Global::ui->showFriendDialog(GiftRequest::GIFT_REQUEST, std::string(m_kind.item),
                                             DialogCount::S_LEADBOARD, {}, ids);
            break;
        default:
            if (Global::ui)
                Global::ui->showFriendDialog(GiftRequest::GIFT_REQUEST, std::string(m_kind.item),
                                             DialogCount::S_LEADBOARD, ids);
            break;
    }
}

template <class Button>
LB3BtnBoard<Button>::LB3BtnBoard() {
    auto& lib = platform::ArtLibrary::getInstance();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        std::shared_ptr<Button> b;
        if (lib.hasDefinition(Button::KIND.symbol)) b = lib.createAs<Button>(Button::KIND.symbol);
        if (!b) b = std::make_shared<Button>();
        b->setX(0);
        // The gap is -1, so the rows stand 59 - 1 = 58 apart: slot 0 at 0, slot 1 at 58, slot 5 at
        // 290.
        b->setY(static_cast<double>(i) * (HEIGHT_SLOTS + HEIGHT_SLOTS_GAP));
        // Hidden until setData brings a row, because the starting id "0" names no friend.
        b->setVisible(false);
        addChild(b);
        m_buttons[i] = std::move(b);
    }
}

template <class Button>
void LB3BtnBoard<Button>::setData(int slot, const LB3FriendData& row) {
    Button* b = button(slot);
    // A slot outside 0 to 5 gives null and is ignored.
    if (!b) return;
    b->setQid(row.qid);
    b->setVisible(row.*(Button::KIND.visibleWhen));
}

template <class Button>
void LB3BtnBoard<Button>::hideSlot(int slot) {
    if (Button* b = button(slot)) b->setVisible(false);
}

// The template's bodies live in this .cpp, so other files can link only against the kinds
// instantiated here; a new kind needs its own line.
template class LB3BtnBoard<LeaderBoard3BtnSendEnergy>;
template class LB3BtnBoard<LeaderBoard3BtnSendMyst>;

}  // namespace qrx
