#include "Game/Display/ScreenClasses.h"

#include "ClassRegistry.h"
#include "Game/Display/LoadingDataDialog.h"
#include "Game/Display/UIManager_Android.h"
#include "Game/Init/UIDialogsInit.h"
#include "Game/Managers/PopupManager_iOS_iPhone.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

void registerScreenClasses(platform::SymbolRegistry& r) {
    // Registry, preloader and loading overlay.
    r.registerClass<LoadingDataDialog>("LoadingDataDialog");
}

void registerDialogClasses(ClassRegistry& r) {
    using engine::InitializationAction;
    r.add<UIManager, UIManager>("UIManager");
    r.add<UIManager_Android, UIManager, UIManager_mobile, UIManager_iOS_iPhone>("UIManager_Android");
    r.add<UIDialogsInit, InitializationAction>("UIDialogsInit");
    r.add<UIDialogsInit_iOS_iPhone, InitializationAction, UIDialogsInit>("UIDialogsInit_iOS_iPhone");
    r.add<PopupManager, PopupManager>("PopupManager");
    r.add<PopupManager_iOS_iPhone, PopupManager>("PopupManager_iOS_iPhone");
}

}  // namespace qrx
