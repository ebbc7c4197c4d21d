#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/TypeCast.h"

using platform::typeCast;
using platform::typePointerCast;

namespace {

struct Base {
    virtual ~Base() = default;
    double padding = 0;
};
struct Layout {
    virtual ~Layout() = default;
    virtual std::string who() const = 0;
};
struct Plain : Base {};
/// The interface is a second base: its part sits away from the object's start.
struct Laid : Base, Layout {
    std::string who() const override { return "laid"; }
};
struct MoreLaid : Laid {
    int more = 0;
    std::string who() const override { return "more"; }
};
/// Two Base parts: a cast from the whole to Base would be ambiguous.
struct Twice : Plain, Laid {};

std::vector<std::string>& seenWhileBuilt() {
    static std::vector<std::string> v;
    return v;
}
/// Casts itself while it is being built, before the class derived from it is.
struct SelfCasting : Base, Layout {
    SelfCasting() {
        Base* b = this;
        const bool same = typeCast<Layout>(b) == dynamic_cast<Layout*>(b);
        seenWhileBuilt().push_back(same ? typeCast<Layout>(b)->who() : "differs");
    }
    std::string who() const override { return "self"; }
};
struct Builds : SelfCasting {
    std::string who() const override { return "builds"; }
};

}  // namespace

// The kept answers must be dynamic_cast's for every type, every object of a
// type and in either order of first use.
TEST(TypeCast, AnswersAsDynamicCastForEachTypeAndObject) {
    std::vector<std::unique_ptr<Base>> objects;
    for (int round = 0; round < 2; ++round) {
        objects.push_back(std::make_unique<MoreLaid>());
        objects.push_back(std::make_unique<Plain>());
        objects.push_back(std::make_unique<Laid>());
        objects.push_back(std::make_unique<Builds>());
        objects.push_back(std::make_unique<Base>());
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& o : objects) {
            Base* b = o.get();
            EXPECT_EQ(typeCast<Layout>(b), dynamic_cast<Layout*>(b)) << typeid(*b).name();
            EXPECT_EQ(typeCast<Laid>(b), dynamic_cast<Laid*>(b)) << typeid(*b).name();
            const Base* cb = b;
            EXPECT_EQ(typeCast<const Layout>(cb), dynamic_cast<const Layout*>(cb)) << typeid(*b).name();
            if (auto* l = typeCast<Layout>(b)) {
                EXPECT_EQ(l->who(), dynamic_cast<Layout*>(b)->who());
            }
        }
    }
    EXPECT_EQ(typeCast<Layout>(static_cast<Base*>(nullptr)), nullptr);

    // A half-built object is cast as what it is so far; built, as what it is.
    EXPECT_EQ(seenWhileBuilt(), (std::vector<std::string>{"self", "self"}));
    EXPECT_EQ(typeCast<Layout>(objects[3].get())->who(), "builds");

    // Ambiguous and absent parts give null, as dynamic_cast does.
    Twice twice;
    Layout* asLayout = &twice;
    EXPECT_EQ(typeCast<Base>(asLayout), dynamic_cast<Base*>(asLayout));
    EXPECT_EQ(typeCast<Base>(asLayout), nullptr);
    EXPECT_EQ(typeCast<Plain>(asLayout), static_cast<Plain*>(&twice));

    // The shared form shares ownership.
    std::shared_ptr<Base> shared = std::make_shared<MoreLaid>();
    auto layout = typePointerCast<Layout>(shared);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout.use_count(), 2);
    EXPECT_EQ(layout->who(), "more");
    EXPECT_EQ(typePointerCast<Layout>(std::shared_ptr<Base>(std::make_shared<Plain>())), nullptr);
}
