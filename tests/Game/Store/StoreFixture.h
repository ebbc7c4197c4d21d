#pragma once
// The purchase flow on the simulated phone's billing and the loopback store
// service, with a fresh manager per boot() on the same device folder.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/BaseMobileRequest.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/LoadingViewManager.h"
#include "Game/Managers/QIDManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/StoreTestService.h"
#include "support/TempDir.h"
#include "vek/BillingExtension.h"
#include "vek/SimulatedDeviceSide.h"
#include "vek/VekOperations.h"

namespace storetest {

using nlohmann::json;

struct Seen {
    std::string type, productId, transactionId, receipt, orderId;
    bool current = true;
};

class StoreBoot {
public:
    StoreBoot(qrxtest::StoreTestService& svc, std::filesystem::path dir) : StoreBoot(svc.url(), std::move(dir)) {}
    /// A service elsewhere (another process's), by its "app_url".
    StoreBoot(std::string appUrl, std::filesystem::path dir) : m_url(std::move(appUrl)), m_dir(std::move(dir)) {}

    /// A fresh process on the same device folder: a new phone whose billing
    /// has `billing` as settings (the store's key unless replaced).
    void boot(json billing = json::object()) {
        m_conns.clear();
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual();
        platform::File::setStorageRoot(m_dir);
        engine::GlobalEngine::resetAll();
        qrx::Defines::resetAll();
        engine::GlobalEngine::parseFlashVars(json{{"app_url", m_url}});
        attach(std::move(billing));
    }
    /// Into a process already set up (its launch parameters naming the
    /// service): the phone, answering the billing, the native alerts and
    /// the network check, and the listeners.
    void attach(json billing = json::object(), json phone = json::object()) {
        m_conns.clear();
        qrx::Defines::IsRunOnDevice = true;
        qrx::QIDManager::setStringIntoKeyChain("userkey", "uk-1");
        json b{{"keyFile", qrxtest::billingPrivateKeyFile()}, {"outcome", "succeed"}, {"delayMs", 5}};
        if (billing.is_object()) b.merge_patch(billing);
        if (!phone.is_object()) phone = json::object();
        phone["billing"] = b;
        side = std::make_shared<vek::SimulatedDeviceSide>(phone);
        auto& reg = platform::ExtensionRegistry::getInstance();
        for (const char* id :
             {vek::BillingExtension::EXTENSION_ID, vek::NATIVE_DIALOG_EXTENSION_ID, vek::NETWORK_INFO_EXTENSION_ID})
            reg.install(id, side);
        if (!stage) {
            stage = std::make_shared<platform::Stage>(480, 800);
            auto top = std::make_shared<platform::Sprite>();
            top->setName(qrx::UI::TOP_LAYER_NAME);
            stage->addChild(top);
        }
        qrx::Global::stage = stage.get();
        events.clear();
        auto& m = qrx::IAPManager::getInstance();
        for (const char* t : {qrx::IAPEvent::ProductsLoadedCompleted, qrx::IAPEvent::ProductsLoadedFailed,
                              qrx::IAPEvent::ProductPurchaseCompleted, qrx::IAPEvent::ProductPurchaseFailed,
                              qrx::IAPEvent::ProductPurchaseCancelled})
            m_conns.push_back(m.addEventListener(t, [this](platform::Event& e) {
                if (auto* i = e.as<qrx::IAPEvent>())
                    events.push_back({i->type(), i->productId, i->transactionId, i->receipt, i->orderId, i->current});
            }));
    }
    ~StoreBoot() {
        m_conns.clear();
        if (qrx::Global::stage == stage.get()) qrx::Global::stage = nullptr;
        platform::ProcessState::resetAll();
    }

    qrx::IAPManager& iap() { return qrx::IAPManager::getInstance(); }

    /// Runs the loop (virtual clock in 5 ms steps, network polled) until `cond`.
    template <class F>
    bool pump(F cond, int steps = 400) {
        for (int i = 0; i < steps; ++i) {
            platform::Scheduler::current().drainLater();
            if (cond()) return true;
            platform::Scheduler::current().advance(5);
            platform::NetworkPump::getInstance().poll(5);
        }
        return cond();
    }
    /// Runs the loop for a while with nothing awaited.
    void settle(int steps = 40) {
        pump([] { return false; }, steps);
    }
    /// init, then the products; true when they loaded. A purchase the store
    /// delivers at start may be answered before or after the listing.
    bool start() {
        iap().init();
        iap().loadProducts();
        pump([&] {
            return countOf(qrx::IAPEvent::ProductsLoadedCompleted) + countOf(qrx::IAPEvent::ProductsLoadedFailed) > 0;
        });
        return countOf(qrx::IAPEvent::ProductsLoadedCompleted) > 0;
    }
    size_t countOf(const std::string& type) const {
        size_t n = 0;
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    bool viewUp() const { return qrx::LoadingViewManager::getInstance().showing(); }

    std::shared_ptr<vek::SimulatedDeviceSide> side;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::VirtualClock> clock;
    std::vector<Seen> events;

private:
    std::string m_url;
    std::filesystem::path m_dir;
    std::vector<platform::ScopedConnection> m_conns;
};

}  // namespace storetest
