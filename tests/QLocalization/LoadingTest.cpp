/*
 * Follows a locale file from its name to a usable localizer. ConfigureLocalization picks a reader
 * by extension, loads through the PackageFileLoader and hands a localizer, or null on failure, to
 * a completion callback; LocalizationStartup builds on this and publishes the result through QLoc.
 * File loads complete on the scheduler's loop, so tests must drain it before looking at results,
 * while supplied data and unsupported formats complete inside execute. The fixture records
 * callbacks, the last localizer and reported errors.
 */
#include "LocFixture.h"
#include "QLocalization/ConfigureLocalization.h"
#include "QLocalization/LocalizationStartup.h"
#include "QLocalization/serializers/StringJSONSerializer.h"
#include "platform/core/ErrorSink.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

using namespace QLocalization;
using loctest::doc;

namespace {

// Serves both as the content of a file on disk and as data passed in directly, so the two routes
// can be compared on the same string.
const std::string kEnRaw =
    doc("en_US", R"(<pkg name="Dialogs"><string key="OkButton"><original>OK</original></string></pkg>)");

class Loading : public loctest::LocTest {
protected:
    Loading() {
        // The handler captures this and writes to errors, so it must not outlive the fixture; the
        // destructor takes it out under the same key.
        platform::ErrorSink::handler().install(
            qrxtest::wiringKey(), [this](const std::string&, const std::string& m) { errors.push_back(m); });
        dir.write("en_RAW.xml", kEnRaw);
        // Cut off in mid-element, so that the file loads but can't be parsed.
        dir.write("broken.xml", "<strings locale=\"en_US\"><pkg>");
        loader = std::make_shared<PackageFileLoader>(dir.path().string());
    }
    ~Loading() override { platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr); }
    void drain() { platform::Scheduler::current().drainLater(); }

    qrxtest::TempDir dir;
    std::shared_ptr<PackageFileLoader> loader;
    std::vector<std::string> errors;
    // Counted apart from got, because a failure also calls back, with a null localizer; got alone
    // couldn't tell that from no call.
    int calls = 0;
    std::shared_ptr<FastLocalizer> got;
    ConfigureLocalization::Complete cb() {
        return [this](std::shared_ptr<FastLocalizer> l) {
            ++calls;
            got = std::move(l);
        };
    }
};

TEST_F(Loading, LoadsByUrlAsynchronouslyWithTheDocumentsLocale) {
    // The file name en_RAW holds no locale, so the en_US checked below can come from nowhere but
    // the document's own attribute.
    ConfigureLocalization c(cb(), loader);
    ASSERT_TRUE(c.execute("en_RAW.xml").ok());
    EXPECT_EQ(calls, 0);  // the completion comes on the loop
    drain();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->localeCode(), "en_US");
    EXPECT_EQ(got->t("Dialogs", "OkButton"), "OK");
}

TEST_F(Loading, DataWithUrlConfiguresAtOnceWithOverrides) {
    ConfigureLocalization c(cb(), loader);
    LocalizationArgs a;
    // No x.xml exists in the directory: with data given, the url serves to choose the reader by
    // its extension, and nothing is loaded.
    a.url = "x.xml";
    a.data = SerializedData(kEnRaw);
    // Three cases: an existing key is replaced, a new key joins an existing package with its {nl}
    // token kept as written in the original string, and a package the document lacks is not
    // created.
    a.overrides = Overrides{{"Dialogs", {{"OkButton", "Fine"}, {"New", "{nl}raw"}}}, {"Nope", {{"k", "v"}}}};
    ASSERT_TRUE(c.execute(a).ok());
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got->t("Dialogs", "OkButton"), "Fine");
    EXPECT_EQ(got->getOriginalString("Dialogs", "New"), "{nl}raw");
    EXPECT_EQ(got->strings()->get("Nope"), nullptr);
    // Conjugator by language, no substituter.
    LocalizationArgs fr{std::string("fr.xml"), SerializedData(doc("fr_FR", "")), std::nullopt};
    // The same object can be executed again; the second completion replaces got.
    ASSERT_TRUE(c.execute(fr).ok());
    EXPECT_TRUE(got->conjugator());
    EXPECT_FALSE(got->substituter());
}

TEST_F(Loading, FailuresGiveNoLocalizerAndAClearError) {
    ConfigureLocalization c(cb(), loader);
    // Without a url there is no extension to choose a reader by. This is refused by execute
    // itself, with an error status and no callback, unlike the cases below, where execute returns
    // ok and the failure arrives as a null localizer and lastError().
    LocalizationArgs onlyData;
    onlyData.data = SerializedData(kEnRaw);
    auto s = c.execute(onlyData);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "Could not configure localization strings, no url or data provided");
    EXPECT_EQ(calls, 0);

    struct Case {
        const char* url;
        // Whether the failure waits for the loop. A missing, malformed or outside file fails in
        // the load and needs a drain; an extension without a reader is turned down within execute.
        bool async;
        const char* error;
    } cases[] = {{"missing.xml", true, "could not load the locale file missing.xml"},
                 {"broken.xml", true, "could not read the locale file broken.xml: locale XML is not well-formed"},
                 {"strings.txt", false, "no reader for the locale file strings.txt"},
                 {"../outside.xml", true, "not a file of the application package"},
                 {"strings.swf", false, "no reader"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.url);
        calls = 0;
        // Starts non-null so that the nullptr check below proves the callback delivered null,
        // rather than finding a leftover.
        got = std::make_shared<FastLocalizer>(nullptr);
        errors.clear();
        ASSERT_TRUE(c.execute(k.url).ok());
        EXPECT_EQ(calls, k.async ? 0 : 1);
        drain();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, nullptr);
        EXPECT_NE(c.lastError().find(k.error), std::string::npos) << c.lastError();
        // One failure makes one report to the error sink, however it came about.
        ASSERT_EQ(errors.size(), 1u);
    }
    // Empty data with a reader.
    calls = 0;
    // Data that is present but empty still takes the direct route: the completion comes before
    // execute returns, with null.
    ASSERT_TRUE(c.execute(LocalizationArgs{std::string("a.xml"), SerializedData(std::string()), std::nullopt}).ok());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
}

TEST_F(Loading, FormatsByExtension) {
    struct {
        const char* url;
        std::optional<std::string> format;
    } rows[] = {{"en_US.xml", "xml"}, {"en_US.XML", "xml"}, {"en_US.xml?v=2", "xml"}, {"strings.json", "json"},
                {"a.JSON", "json"},   {"a.txt", "txt"},     {"noext", std::nullopt},  {"", std::nullopt}};
    // The extension is lower-cased and a query is cut off first, so "en_US.xml?v=2" gives xml. A
    // name without a dot gives no format at all, which differs from txt, a format that no
    // serializer handles.
    for (const auto& r : rows) EXPECT_EQ(SerializerFactory::getFormat(r.url), r.format) << r.url;
    SerializerFactory f;
    EXPECT_TRUE(f.hasSerializer("a.JSON"));
    EXPECT_FALSE(f.hasSerializer("a.txt"));
    EXPECT_EQ(f.newSerializer("a.txt"), nullptr);
}

TEST_F(Loading, JsonFileLoadsLikeTheXml) {
    auto pkg = StringXMLSerializer().deserialize(kEnRaw);
    // The JSON is made from the XML document, so this checks that the JSON writer and reader agree
    // and that the string survives the conversion.
    dir.write("s.json", std::get<std::string>(StringJSONSerializer().serialize(*pkg.value())));
    ConfigureLocalization c(cb(), loader);
    c.execute("s.json");
    drain();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->t("Dialogs", "OkButton"), "OK");
}

TEST_F(Loading, DestroyedBeforeTheLoadCompletesCallsNothing) {
    {
        // The scope ends with the load still pending. The later drain must not reach the callback
        // through the destroyed object.
        ConfigureLocalization c(cb(), loader);
        c.execute("en_RAW.xml");
    }
    drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(Loading, StartupPublishesToFacadeThenRegistriesThenCompletes) {
    std::vector<std::string> order;
    std::shared_ptr<ILocalizer> published;
    LocalizationStartup::Hooks hooks;
    // Compares QLoc's instance with the localizer at the moment of the call, recording whether the
    // facade was already set. Code run from this hook can therefore use QLoc.
    hooks.publish = [&](const std::shared_ptr<ILocalizer>& l) {
        order.push_back(QLoc::instance() == l ? "publish after QLoc" : "publish before QLoc");
        published = l;
    };
    hooks.complete = [&] { order.push_back("complete"); };
    LocalizationStartup s("en_RAW.xml", hooks, loader);
    s.execute();
    drain();
    EXPECT_EQ(order, (std::vector<std::string>{"publish after QLoc", "complete"}));
    ASSERT_TRUE(published);
    EXPECT_EQ(QLoc::instance(), published);
    EXPECT_EQ(QLoc::t("Dialogs", "OkButton"), "OK");

    EXPECT_FALSE(s.failed());

    // A failed file: nothing left null. Keys are shown, contexts work, and
    // the failure is still reported.
    order.clear();
    // The hooks are the same, so published is overwritten with the new result. No en_US.xml has
    // been written yet: the fallback fails as well, which is why lastError() names both files.
    LocalizationStartup bad("missing.xml", hooks, loader);
    bad.execute();
    drain();
    EXPECT_EQ(order, (std::vector<std::string>{"publish after QLoc", "complete"}));
    ASSERT_TRUE(published);
    EXPECT_EQ(QLoc::instance(), published);
    EXPECT_TRUE(bad.failed());
    EXPECT_NE(bad.lastError().find("missing.xml"), std::string::npos) << bad.lastError();
    EXPECT_NE(bad.lastError().find("en_US.xml"), std::string::npos) << bad.lastError();
    // The localizer published after a double failure is a real object without strings, so lookups
    // give the key back and callers need no null check.
    EXPECT_EQ(QLoc::t("Dialogs", "OkButton"), "OkButton");
    EXPECT_EQ(published->t("Dialogs", "OkButton"), "OkButton");
    auto ctx = QLoc::context("Dialogs");
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->get("OkButton"), "OkButton");

    // With en_US at hand, the player gets English rather than keys.
    dir.write("en_US.xml",
              doc("en_US", R"(<pkg name="Dialogs"><string key="OkButton"><original>Okay</original></string></pkg>)"));
    order.clear();
    // de_DE.xml doesn't exist, but en_US.xml now does. failed() stays true although a working
    // localizer is published: it tells of the requested file, not of whether any text is
    // available.
    LocalizationStartup fallback("de_DE.xml", hooks, loader);
    fallback.execute();
    drain();
    EXPECT_EQ(order, (std::vector<std::string>{"publish after QLoc", "complete"}));
    EXPECT_TRUE(fallback.failed());
    ASSERT_TRUE(published);
    EXPECT_EQ(published->localeCode(), "en_US");
    EXPECT_EQ(QLoc::t("Dialogs", "OkButton"), "Okay");
}

TEST_F(Loading, FacadeWithoutALocalizerShowsKeys) {
    // Here QLoc has no instance at all, unlike after a failed startup. t() gives the key and
    // context() still returns a usable object, but tk() returns null, so its callers must check.
    QLoc::setInstance(nullptr);
    EXPECT_EQ(QLoc::t("Dialogs", "OkButton"), "OkButton");
    EXPECT_EQ(QLoc::tk("Items", "Gem"), nullptr);
    auto ctx = QLoc::context("Dialogs");
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->get("OkButton"), "OkButton");
}

}  // namespace
