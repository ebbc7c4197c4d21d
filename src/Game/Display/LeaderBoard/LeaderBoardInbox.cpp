/*
 * Passes the inbox's count and opening on to InboxManager and keeps one replaceable shared
 * instance, built on first use.
 */
#include "Game/Display/LeaderBoard/LeaderBoardInbox.h"

#include "Game/Managers/InboxManager.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::shared_ptr<LeaderBoardInbox>& slot() {
    static std::shared_ptr<LeaderBoardInbox> s;
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return s;
}
}  // namespace

int LeaderBoardInbox::count() const { return InboxManager::getInstance().count; }

void LeaderBoardInbox::show() { InboxManager::getInstance().show(); }

LeaderBoardInbox& LeaderBoardInbox::current() {
    auto& s = slot();
    // An empty slot, at first use or after install(nullptr), gets the default inbox here, so the
    // dereference below has an object.
    if (!s) s = std::make_shared<LeaderBoardInbox>();
    return *s;
}

void LeaderBoardInbox::install(std::shared_ptr<LeaderBoardInbox> inbox) { slot() = std::move(inbox); }

}  // namespace qrx
