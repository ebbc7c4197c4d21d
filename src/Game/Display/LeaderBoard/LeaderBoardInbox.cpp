#include "Game/Display/LeaderBoard/LeaderBoardInbox.h"

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::shared_ptr<LeaderBoardInbox>& slot() {
    static std::shared_ptr<LeaderBoardInbox> s;
    static const platform::ProcessResetHook hook([] { slot().reset(); });
    return s;
}
}  // namespace

int LeaderBoardInbox::count() const { return 0; }

void LeaderBoardInbox::show() {
    engine::GlobalEngine::warning("LeaderBoardInbox", "stand-in: no message centre yet, nothing opens");
}

LeaderBoardInbox& LeaderBoardInbox::current() {
    auto& s = slot();
    if (!s) s = std::make_shared<LeaderBoardInbox>();
    return *s;
}

void LeaderBoardInbox::install(std::shared_ptr<LeaderBoardInbox> inbox) { slot() = std::move(inbox); }

}  // namespace qrx
