/*
 * Ties the names of the tutorial's dialogs to the code that builds them, in two separate tables.
 * registerGuideDialogArt() tells the symbol registry which class stands behind each art symbol,
 * while makers() maps the same dialog names to factories. registerGuideDialogClasses() and
 * makeGuideDialog() both read makers(), so a dialog added there is known to both, but its art
 * class still needs its own line in registerGuideDialogArt().
 */
#include "Game/Guide/Dialogs/GuideDialogClasses.h"

#include <functional>
#include <map>

#include "Game/Guide/Dialogs/FtueInvite.h"
#include "Game/Guide/Dialogs/FtueLoginFaceBookDialog.h"
#include "Game/Guide/Dialogs/FtueShare.h"
#include "Game/Guide/Dialogs/OutOfEnergyDialog.h"
#include "Game/Guide/Dialogs/TipForTile.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/Dialogs/TutorialTipDialog.h"
#include "config/ClassRegistry.h"
#include "norvo2/rad/RadClasses.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/SymbolRegistry.h"

namespace qrx {

namespace {
using Maker = std::function<std::shared_ptr<norvo2::QBaseDialog>()>;

// Returns a factory and builds nothing yet: the art is looked up at each call, so a dialog asked
// for before its art is there comes out bare, and a later call can still get the drawn one. The
// lambda keeps the bare pointer, so the symbol must outlive it, as a string literal does.
template <class T>
Maker fromArt(const char* symbol) {
    return [symbol]() -> std::shared_ptr<norvo2::QBaseDialog> {
        if (auto d = platform::ArtLibrary::getInstance().createAs<T>(symbol)) return d;
        return norvo2::QBaseDialog::create<T>();
    };
}

// Built on the first call and then shared. Callers get a reference to the one map, which is why
// find() and end() in makeGuideDialog() can be compared.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> m = {
        {"TutorialTipDialog", fromArt<TutorialTipDialog>("TutorialTipDialog")},
        {"WelcomeDialog", fromArt<WelcomeDialog>("WelcomeDialog")},
        {"ClearDirtToDigDownDialog", fromArt<ClearDirtToDigDownDialog>("ClearDirtToDigDownDialog")},
        {"CollectKalithDialog", fromArt<CollectKalithDialog>("CollectKalithDialog")},
        {"UnlockPowerUpDialog", fromArt<UnlockPowerUpDialog>("UnlockPowerUpDialog")},
        {"TipForTile", fromArt<TipForTile>("TipForTile")},
        {"FtueInvite", fromArt<FtueInvite>("FtueInvite")},
        {"FtueShare", fromArt<FtueShare>("FtueShare")},
        {"FtueLoginFaceBookDialog", fromArt<FtueLoginFaceBookDialog>("FtueLoginFaceBookDialog")},
        {"OutOfEnergyDialog", fromArt<OutOfEnergyDialog>("OutOfEnergyDialog")},
    };
    return m;
}
}  // namespace

void registerGuideDialogArt(platform::SymbolRegistry& r) {
    norvo2::registerDialogClass<TutorialTipDialog>(r, "TutorialTipDialog");
    norvo2::registerDialogClass<WelcomeDialog>(r, "WelcomeDialog");
    norvo2::registerDialogClass<ClearDirtToDigDownDialog>(r, "ClearDirtToDigDownDialog");
    norvo2::registerDialogClass<CollectKalithDialog>(r, "CollectKalithDialog");
    norvo2::registerDialogClass<UnlockPowerUpDialog>(r, "UnlockPowerUpDialog");
    norvo2::registerDialogClass<TipForTile>(r, "TipForTile");
    // The text containers are parts inside a dialog and no dialogs themselves, so they are
    // registered as plain classes and have no entry in makers().
    r.registerClass<TipForTileHCenterTextContainer>("TipForTileHCenterTextContainer");
    r.registerClass<TipForTileVTextContainer>("TipForTileVTextContainer");
    norvo2::registerDialogClass<FtueInvite>(r, "FtueInvite");
    r.registerClass<FTUEMFSFriendItemContainer>("FTUEMFSFriendItemContainer");
    norvo2::registerDialogClass<FtueShare>(r, "FtueShare");
    norvo2::registerDialogClass<FtueLoginFaceBookDialog>(r, "FtueLoginFaceBookDialog");
    norvo2::registerDialogClass<OutOfEnergyDialog>(r, "OutOfEnergyDialog");
}

void registerGuideDialogClasses(ClassRegistry& r) {
    // A name the table already has keeps its factory, so a repeated call changes nothing.
    for (const auto& [name, make] : makers())
        if (!r.has(name)) r.addFactory<norvo2::QBaseDialog>(name, make);
}

std::shared_ptr<norvo2::QBaseDialog> makeGuideDialog(const std::string& className) {
    auto it = makers().find(className);
    return it == makers().end() ? nullptr : it->second();
}

}  // namespace qrx
