#include "Game/Display/HomeParts.h"

#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
HomeParts defaults() {
    HomeParts p;
    p.leaderBoard = [] { return LeaderBoardDialogMobile::getSharedInstance(); };
    return p;
}
}  // namespace

HomeParts& HomeParts::get() {
    static HomeParts p = defaults();
    static const platform::ProcessResetHook hook([] { get() = defaults(); });
    return p;
}

}  // namespace qrx
