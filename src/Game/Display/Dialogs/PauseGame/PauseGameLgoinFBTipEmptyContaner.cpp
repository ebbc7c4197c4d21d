/*
 * Declares its text field by name first, so that setNamedInstances can then bind it from the art.
 */
#include "Game/Display/Dialogs/PauseGame/PauseGameLgoinFBTipEmptyContaner.h"

#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/TextField.h"

namespace qrx {

PauseGameLgoinFBTipEmptyContaner::PauseGameLgoinFBTipEmptyContaner() {
    declareMember("loginFBTip", loginFBTip);
    norvo2::QuiUtil::setNamedInstances(*this);
}

}  // namespace qrx
