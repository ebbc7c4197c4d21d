#pragma once

namespace qrxtest {

class SocialTestService;

/// The store's routes: our product list at "app_url" + "/AndroidiapProducts.xml",
/// "AndroidIap" (risk check, purchase processing through a StoreLedger) and "Iap".
void installStoreRoutes(SocialTestService& service);

}  // namespace qrxtest
