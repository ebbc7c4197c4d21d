/*
 * Checks which class the Android and browser factories give for a name. A lookup has two steps:
 * the factory's table turns the name into a class name, and ClassRegistry turns that into an
 * object. SetUp fills the registry with small numbered screens, so kind() shows which class was
 * made. The installed factory is shared by the whole process, so each test installs the one it
 * needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "shell/GameClassFactory_Android.h"
#include "shell/GameClassFactory_Web.h"
#include "support/ProcessReset.h"

using qrx::ClassRegistry;
using qrx::GameClassFactory;

namespace {
struct Screen {
    virtual ~Screen() = default;
    virtual std::string kind() const = 0;
};
// The number makes each instance a separate type and comes back in kind(): ScreenN<3> answers
// "screen3".
template <int N>
struct ScreenN : Screen {
    std::string kind() const override { return "screen" + std::to_string(N); }
};
}  // namespace

class ClassFactoryTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    void SetUp() override {
        auto& r = ClassRegistry::instance();
        r.add<ScreenN<1>, Screen>("HomeScreen_iOS_iPhone");
        r.add<ScreenN<2>, Screen>("HomeScreen_iOS_IPhone5");
        r.add<ScreenN<3>, Screen>("ShopDialog_iOS_iPhone");
        r.add<ScreenN<4>, Screen>("SettingsPanel");
        r.add<ScreenN<5>, Screen>("SettingsPanel_IPhone5");
        // UI and UI_iOS_iPhone share number 6, so a result of "screen6" shows that the name was
        // resolved, not which of the two classes it led to.
        r.add<ScreenN<6>, Screen>("UI");
        r.add<ScreenN<6>, Screen>("UI_iOS_iPhone");
        r.add<ScreenN<7>, Screen>("ShopDialog");
    }
};

TEST_F(ClassFactoryTest, FirstInstallWins) {
    EXPECT_TRUE(GameClassFactory::setInstance<qrx::GameClassFactory_Android>());
    EXPECT_FALSE(GameClassFactory::setInstance<qrx::GameClassFactory_Web>());
    // The table size shows that the refused install changed nothing: 44 rows belong to the Android
    // factory, 37 to the browser one.
    EXPECT_EQ(GameClassFactory::getInstance().table().size(), 44u);
    // Without this reset the first factory would stay installed and the browser one would be
    // refused again.
    platform::ProcessState::resetAll();
    EXPECT_TRUE(GameClassFactory::setInstance<qrx::GameClassFactory_Web>());
    EXPECT_FALSE(GameClassFactory::setInstance<qrx::GameClassFactory_Android>());
    EXPECT_EQ(GameClassFactory::getInstance().table().size(), 37u);
}

TEST_F(ClassFactoryTest, EarlyGetInstanceDoesNotLockInEmptyTable) {
    // Before an install the caller gets an empty factory that does not count as installed. The
    // real one can therefore still be set, and has to be fetched again afterwards.
    auto& early = GameClassFactory::getInstance();
    EXPECT_TRUE(early.table().empty());
    EXPECT_THROW(early.createInstanceByName<Screen>("HomeScreen"), platform::ProgrammingError);
    EXPECT_FALSE(GameClassFactory::hasInstance());
    EXPECT_TRUE(GameClassFactory::setInstance<qrx::GameClassFactory_Android>());
    EXPECT_EQ(GameClassFactory::getInstance().createInstanceByName<Screen>("HomeScreen")->kind(), "screen1");
}

TEST_F(ClassFactoryTest, PhoneTableRowsAndTallScreenRule) {
    GameClassFactory::setInstance<qrx::GameClassFactory_Android>();
    auto& f = GameClassFactory::getInstance();
    EXPECT_EQ(f.classNameOf("GameConfigInit"), "GameConfigInit_iOS_iPhone");
    EXPECT_EQ(f.classNameOf("LeaderBoard3"), "LeaderBoard3_iOS_iPhone");
    EXPECT_EQ(f.classNameOf("GemBox"), "GemBox_Mobile");
    EXPECT_EQ(f.classNameOf("PauseGame_IPhone"), "PauseGameDialog_IPhone5");

    struct Case {
        const char* suffix;
        const char* name;
        const char* trueClass;
    };
    // With "-1280x720" HomeScreen leads to the IPhone5 class, with "-800x480" to the iPhone one. A
    // name that already ends in _IPhone gives the tall class even under "-800x480".
    const Case cases[] = {
        {"-1280x720", "HomeScreen", "HomeScreen_iOS_IPhone5"},
        {"-800x480", "HomeScreen", "HomeScreen_iOS_iPhone"},
        {"-800x480", "HomeScreen_IPhone", "HomeScreen_iOS_IPhone5"},
        {"-1280x720", "SettingsPanel", "SettingsPanel_IPhone5"},
        {"-800x480", "SettingsPanel", "SettingsPanel"},
    };
    for (const auto& c : cases) {
        // The suffix is looked up at the time of the call, so one factory serves all the cases.
        qrx::Defines::Display_Suffix = c.suffix;
        EXPECT_EQ(f.getTrueClassNameByName(c.name).name(), c.trueClass) << c.suffix << " " << c.name;
    }
    qrx::Defines::Display_Suffix = "-1280x720";
    // createInstanceByName applies no tall-screen rule.
    EXPECT_EQ(f.createInstanceByName<Screen>("ShopDialog")->kind(), "screen3");
    // For the same name and suffix getTrueClassNameByName gave SettingsPanel_IPhone5, which would
    // be "screen5".
    EXPECT_EQ(f.createInstanceByName<Screen>("SettingsPanel")->kind(), "screen4");
}

TEST_F(ClassFactoryTest, MissingNamesThrow) {
    GameClassFactory::setInstance<qrx::GameClassFactory_Web>();
    auto& f = GameClassFactory::getInstance();
    for (const char* n : {"SettingsPanel", "HomeScreen_IPhone"}) {
        try {
            f.createInstanceByName<Screen>(n);
            // Reached only when nothing was thrown; without it a lookup that succeeds would pass
            // unnoticed.
            ADD_FAILURE() << n;
        } catch (const platform::ProgrammingError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("can't create Class:") + n);
        }
    }
    try {
        // The two lookups fail with different texts, "can't get" here and "can't create" above,
        // and both end with the name that was asked for.
        f.getTrueClassNameByName("HomeScreen");
        ADD_FAILURE();
    } catch (const platform::ProgrammingError& e) {
        EXPECT_EQ(std::string(e.what()), "can't get Class:HomeScreen");
    }
    // The browser rows of pieces it has no class of its own for yet name the phone's.
    EXPECT_EQ(f.createInstanceByName<Screen>("UI")->kind(), "screen6");
    // The browser store is its own.
    EXPECT_EQ(f.createInstanceByName<Screen>("ShopDialog")->kind(), "screen7");
    // A row whose class the build has not registered is a programming error too.
    EXPECT_THROW(f.createInstanceByName<Screen>("Gem"), platform::ProgrammingError);
}
