// The phone store panel opened as the bottom bar opens it, with the product
// list held: both pack grids built, then the cash and the energy tab shown.
#include <benchmark/benchmark.h>

#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Dialogs/Shop/ShopDialog_iOS_iPhone.h"
#include "Game/Managers/IAPManager.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "norvo2/rad/RadStage.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/Stage.h"
#include "support/FileText.h"
#include "support/PlayerConfig.h"

namespace {

void BM_StoreOpenPanelWithBothGrids(benchmark::State& state) {
    platform::Stage stage(480, 800);
    // A static pointer to a local stage: the dialogs reach the stage through it, so it is set
    // before any art or panel is made.
    norvo2::RadStage::stage = &stage;
    qrx::DialogArtSetup::registerClasses();
    for (const char* name : {"ShareButton", "ShopDialog"}) {
        // The package is built from its JSON description and encoded in memory, then loaded under
        // the .qxa name, so no packed art file has to exist on disk.
        auto p = platform::ArtPackage::fromDescription(
            qrxtest::readFile(std::string(QRX_ASSETS_DIR) + "/rad_kalith_dialog/src/" + name + ".json"));
        if (!p.ok()) {
            state.SkipWithError("store art not readable");
            return;
        }
        platform::ArtLibrary::getInstance().load(std::string("assets/rad_kalith_dialog/") + name + ".qxa",
                                                 p->write(true));
    }
    // Four energy entries give the energy tab its goods. They come from the game config, unlike
    // the cash and coin packs, which are put into the purchase manager below.
    std::string items = "<BasicConfig name=\"buyItemConfigs\"><Property name=\"buyEnergyConfigs\">";
    for (int i = 0; i < 4; ++i)
        items += "<Property type=\"energy\" value=\"5\" cost=\"1\" icon=\"images/store/energy_1.png\"/>";
    items += "</Property></BasicConfig>";
    qrx::GameConfig().loadConfigWithText(qrxtest::playerConfig(items));
    qrx::Defines::IsRunOnDevice = true;
    qrx::Defines::Offset_Ratio = 1.5;
    auto& iap = qrx::IAPManager::getInstance();
    // The panel starts the billing once; with no billing on this stand-in
    // that turns purchases off, so the list is marked sold here after it.
    iap.init();
    iap.supported = true;
    std::vector<qrx::IAPProduct> packs;
    // Packs 0 to 2 are cash with quantities 10, 20 and 30; packs 3 to 5 are coins with 40, 50 and
    // 60. Both kinds are needed, because each pack grid must have something to show.
    for (int i = 0; i < 6; ++i) {
        qrx::IAPProduct p;
        p.productId = "quarrix.pack." + std::to_string(i);
        p.title = std::to_string(10 * (i + 1)) + " Cash";
        p.localizedPrice = "$0.99";
        p.quantity = 10 * (i + 1);
        p.type = i < 3 ? qrx::IAPTYPE_CASH : qrx::IAPTYPE_COIN;
        packs.push_back(p);
    }
    iap.loadedProducts = packs;
    for (auto _ : state) {
        // A new panel is created on each pass, so the time covers its construction from the art as
        // well as the filling of its grids.
        auto panel = platform::ArtLibrary::getInstance().createAs<qrx::ShopDialog_iOS_iPhone>("ShopDialog_iOS_iPhone");
        if (!panel) {
            state.SkipWithError("no store panel");
            break;
        }
        panel->setVisible(true);
        panel->show();
        panel->displayPannel(qrx::ShopDialog_iOS_iPhone::BUY_CASH, "manual");
        panel->displayPannel(qrx::ShopDialog_iOS_iPhone::BUY_ENERGY, "manual");
        // The loop asks for the cash and energy tabs but not for gold, so finding the gold grid
        // shows that opening the panel built it too.
        if (!panel->grid(qrx::ShopDialog_iOS_iPhone::BUY_GOLD)) state.SkipWithError("pack grids not built");
        benchmark::DoNotOptimize(panel);
    }
    // Cleared before the local stage is destroyed, so the static does not outlive what it points
    // to.
    norvo2::RadStage::stage = nullptr;
    qrx::Defines::IsRunOnDevice = false;
}
BENCHMARK(BM_StoreOpenPanelWithBothGrids)->Unit(benchmark::kMicrosecond);

}  // namespace
