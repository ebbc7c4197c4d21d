#pragma once
#include <array>
#include <memory>
#include <string>

#include "Game/Display/LeaderBoard3/LB3FriendData.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace qrx {

/// What tells the two kinds of send button apart.
struct LB3SendKind {
    const char* symbol;
    const char* captionKey;
    const char* item;
    const char* cooldownPrefix;
    const char* telemetryClass;
    bool LB3FriendData::*visibleWhen;
};

/// A send button beside a friend's row: a gift to that friend, straight away
/// or through the friend selector, by the configured request mode.
class LeaderBoard3BtnSend : public QCommonButton {
public:
    explicit LeaderBoard3BtnSend(const LB3SendKind& kind);
    void setQid(const std::string& id) { m_qid = id; }
    const std::string& qid() const { return m_qid; }

private:
    void onPress();
    const LB3SendKind& m_kind;
    std::string m_qid = "0";
    platform::ConnectionBag m_conns;
};

class LeaderBoard3BtnSendEnergy : public LeaderBoard3BtnSend {
public:
    static const LB3SendKind KIND;
    LeaderBoard3BtnSendEnergy() : LeaderBoard3BtnSend(KIND) {}
};

class LeaderBoard3BtnSendMyst : public LeaderBoard3BtnSend {
public:
    static const LB3SendKind KIND;
    LeaderBoard3BtnSendMyst() : LeaderBoard3BtnSend(KIND) {}
};

/// A column of six send buttons, one per row of the panel.
template <class Button>
class LB3BtnBoard : public platform::Sprite {
public:
    static constexpr int SLOT_NUM = 6;
    static constexpr int HEIGHT_SLOTS = 59;
    static constexpr int HEIGHT_SLOTS_GAP = -1;
    LB3BtnBoard();
    /// The slot's button takes the row's friend and shows when it may send.
    void setData(int slot, const LB3FriendData& row);
    void hideSlot(int slot);
    Button* button(int slot) const {
        return slot >= 0 && slot < SLOT_NUM ? m_buttons[static_cast<size_t>(slot)].get() : nullptr;
    }

private:
    std::array<std::shared_ptr<Button>, SLOT_NUM> m_buttons;
};

using LB3BtnBoardEnergy = LB3BtnBoard<LeaderBoard3BtnSendEnergy>;
using LB3BtnBoardMyst = LB3BtnBoard<LeaderBoard3BtnSendMyst>;

}  // namespace qrx
