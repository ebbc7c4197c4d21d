/*
 * Checks how the store turns the service's product list into packs, which event each load ends in,
 * and how often the list is really fetched. The fixture's service is told which list to give, a
 * boot starts the store manager against it, and pumping runs the loop until an event lands in
 * run.events. A load needs boot(), then init(), then loadProducts(). The last test uses no
 * service: it puts packs straight into a manager and checks which one covers a lack.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "support/ProcessReset.h"

using qrx::IAPEvent;
using storetest::json;
using L = qrxtest::StoreTestService::List;

namespace {

// Member order matters: run is built from svc and dir, so it is declared after them and destroyed
// before them.
struct ProductsTest : ::testing::Test {
    qrxtest::TempDir dir;
    qrxtest::StoreTestService svc{qrx::BaseMobileRequest::appConstant()};
    storetest::StoreBoot run{svc, dir.path()};
};

}  // namespace

TEST_F(ProductsTest, TheListBecomesProductsInDocumentOrder) {
    run.boot();
    EXPECT_EQ(run.iap().productListUrl(), svc.url() + "/AndroidiapProducts.xml");
    ASSERT_TRUE(run.start());
    const auto& p = *run.iap().loadedProducts;
    // An ASSERT, since the lines below index up to p[5] and must not run on a shorter list.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].productId, "quarrix.cash.small");
    EXPECT_EQ(p[0].localizedPrice, "$0.99");
    EXPECT_DOUBLE_EQ(p[0].price, 0.99);
    EXPECT_EQ(p[0].quantity, 12);
    EXPECT_EQ(p[0].type, qrx::IAPTYPE_CASH);
    EXPECT_EQ(p[0].title, "12 Cash");
    EXPECT_EQ(p[3].type, qrx::IAPTYPE_COIN);
    EXPECT_EQ(p[5].productId, "quarrix.coin.large");
}

TEST_F(ProductsTest, EachListTheServiceMayGiveEndsInOneEvent) {
    struct Row {
        L list;
        const char* event;
        size_t products;
    };
    // A failed load must leave no products. An id in another case or a bad icon does not fail the
    // load: all 6 packs stay.
    const Row rows[] = {
        {L::Good, IAPEvent::ProductsLoadedCompleted, 6},       {L::NotFound, IAPEvent::ProductsLoadedFailed, 0},
        {L::Malformed, IAPEvent::ProductsLoadedFailed, 0},     {L::NoIds, IAPEvent::ProductsLoadedFailed, 0},
        {L::OtherCase, IAPEvent::ProductsLoadedCompleted, 6},  {L::NoAllProducts, IAPEvent::ProductsLoadedFailed, 0},
        {L::DotDotIcon, IAPEvent::ProductsLoadedCompleted, 6},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.list));
        svc.setList(r.list);
        // Each row relies on boot() leaving run.events empty; otherwise the pump would stop at
        // once on the last row's event.
        run.boot();
        run.iap().init();
        run.iap().loadProducts();
        ASSERT_TRUE(run.pump([&] { return !run.events.empty(); }));
        // Runs on a little after the first event, so that a second one would show up in the count.
        run.settle(5);
        ASSERT_EQ(run.events.size(), 1u);
        EXPECT_EQ(run.events[0].type, r.event);
        // After a failure the list may be absent or empty; both count as 0 here.
        EXPECT_EQ(run.iap().loadedProducts ? run.iap().loadedProducts->size() : 0u, r.products);
    }
    // The ids differ in case only: sold under the lower-cased id.
    svc.setList(L::OtherCase);
    run.boot();
    ASSERT_TRUE(run.start());
    EXPECT_NE(run.iap().getProductById("quarrix.cash.small"), nullptr);
    // An icon that climbs out of the assets or points elsewhere is dropped, the pack stays.
    svc.setList(L::DotDotIcon);
    run.boot();
    ASSERT_TRUE(run.start());
    EXPECT_EQ((*run.iap().loadedProducts)[0].icon, "");
    EXPECT_EQ((*run.iap().loadedProducts)[1].icon, "");
    EXPECT_EQ((*run.iap().loadedProducts)[2].icon, "assets/images/store/cash_3.png");
}

TEST_F(ProductsTest, ARepeatAnswersInsideTheCallAndTwoCallsFetchOnce) {
    run.boot();
    run.iap().init();
    run.iap().loadProducts();
    run.iap().loadProducts();  // during the load: no second fetch, no second event
    ASSERT_TRUE(run.pump([&] { return !run.events.empty(); }));
    run.settle(10);
    EXPECT_EQ(run.events.size(), 1u);
    EXPECT_EQ(svc.listFetches(), 1);
    run.iap().loadProducts();
    ASSERT_EQ(run.events.size(), 2u);  // raised before the call returned
    EXPECT_EQ(run.events[1].type, IAPEvent::ProductsLoadedCompleted);
    // Still one fetch: the third call was answered from the list already held.
    EXPECT_EQ(svc.listFetches(), 1);
}

TEST_F(ProductsTest, AFailedLoadEmptiesTheListAndTheNextCallFetchesAgain) {
    run.boot();
    // Set after boot() yet still in time, because the list is fetched only on loadProducts().
    svc.setList(L::NotFound);
    run.iap().init();
    run.iap().loadProducts();
    ASSERT_TRUE(run.pump([&] { return !run.events.empty(); }));
    EXPECT_EQ(run.events[0].type, IAPEvent::ProductsLoadedFailed);
    svc.setList(L::Good);
    run.iap().loadProducts();
    // The events are not cleared between the loads, so the second answer is the one that makes 2.
    ASSERT_TRUE(run.pump([&] { return run.events.size() == 2; }));
    EXPECT_EQ(run.events[1].type, IAPEvent::ProductsLoadedCompleted);
    EXPECT_EQ(svc.listFetches(), 2);
}

TEST_F(ProductsTest, OffTheDeviceOrWithoutBillingNothingLoads) {
    run.boot({{"supported", false}});
    run.iap().init();
    EXPECT_FALSE(run.iap().supported);
    run.iap().loadProducts();
    // Without billing a purchase is dropped silently too: no event, no request to the service.
    run.iap().buyProduct("quarrix.cash.small");
    run.settle();
    EXPECT_TRUE(run.events.empty());
    EXPECT_EQ(svc.listFetches(), 0);
    EXPECT_TRUE(svc.seen().empty());
}

// A pack must be strictly larger than the lack. With a lack of 10 and packs of 25 and 10, the 10
// does not qualify and 25 is chosen; with 5 and 8 none qualifies, so the largest, 8, is offered.
TEST(SuitablePack, TheSmallestPackAboveTheLackElseTheLargest) {
    qrx::IAPManager m;
    auto pack = [](const char* id, int q, int32_t t) {
        qrx::IAPProduct p;
        p.productId = id;
        p.quantity = q;
        p.type = t;
        return p;
    };
    struct Row {
        std::vector<qrx::IAPProduct> packs;
        int lack;
        int32_t type;
        std::optional<std::string> want;
    };
    const auto C = qrx::IAPTYPE_CASH, G = qrx::IAPTYPE_COIN;
    const std::vector<Row> rows = {
        {{pack("c25", 25, C), pack("c10", 10, C)}, 10, C, "c25"},  // a pack of exactly the lack is passed over
        {{pack("c5", 5, C), pack("c8", 8, C)}, 10, C, "c8"},       // none larger: the largest
        {{pack("g", 2000, G)}, 10, C, std::nullopt},               // none of the type
        {{pack("c8", 8, C), pack("c5", 5, C)}, 0, C, "c5"},        // no lack: the smallest
        {{pack("c8", 8, C), pack("c5", 5, C)}, -3, C, "c5"},
        {{pack("c12", 12, C), pack("g2000", 2000, G)}, 100, G, "g2000"},  // coins never buy cash
        {{}, 10, C, std::nullopt},
    };
    for (const auto& r : rows) {
        m.loadedProducts = r.packs;
        EXPECT_EQ(m.getSuitableProduct(r.lack, r.type), r.want) << r.lack;
    }
    // No list at all, as before a first load, gives the same answer as the empty list in the last
    // row.
    m.loadedProducts.reset();
    EXPECT_EQ(m.getSuitableProduct(1, C), std::nullopt);
}
