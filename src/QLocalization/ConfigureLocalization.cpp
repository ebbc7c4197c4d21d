/*
 * Turns a locale file's URL, or data handed in with it, into a ready localizer. Each execute()
 * goes through run(), which either configures at once or asks the loader and configures in its
 * callback. configure() then reads the package, lays the overrides over it, builds the localizer
 * and passes the outcome to the completion callback.
 */
#include "QLocalization/ConfigureLocalization.h"

#include "platform/core/ErrorSink.h"

namespace QLocalization {

namespace {
const char* kNoUrl = "Could not configure localization strings, no url or data provided";
}

ConfigureLocalization::ConfigureLocalization(Complete complete, std::shared_ptr<ILocaleFileLoader> loader)
    : m_completeCallback(std::move(complete)),
      m_loader(loader ? std::move(loader) : std::make_shared<PackageFileLoader>(".")),
      m_alive(std::make_shared<bool>(true)) {}

// Load callbacks still pending find the flag false or gone, and return before touching this
// object.
ConfigureLocalization::~ConfigureLocalization() { *m_alive = false; }

// Overrides of an earlier call stay in force here; only the map form replaces them, or clears them
// when it holds none.
platform::Status ConfigureLocalization::execute(const std::string& url) {
    m_stringUrl = url;
    return run(std::nullopt);
}

platform::Status ConfigureLocalization::execute(const LocalizationArgs& args) {
    // An absent url clears the stored one, so run() fails even when data is given.
    m_stringUrl = args.url;
    m_overrides = args.overrides;
    return run(args.data);
}

platform::Status ConfigureLocalization::execute() { return run(std::nullopt); }

platform::Status ConfigureLocalization::run(std::optional<SerializedData> data) {
    m_lastError.clear();
    // The completion callback is not called here; later failures are told through it, with an ok
    // status returned.
    if (!m_stringUrl) return platform::Status::fail(kNoUrl);
    const std::string url = *m_stringUrl;
    if (data) {
        configure(url, data);
        return {};
    }
    auto format = SerializerFactory::getFormat(url);
    if (!format || (*format != "xml" && *format != "json")) {
        // Compiled content packages are not loaded: they may carry code.
        m_lastError = "no reader for the locale file " + url;
        // m_lastError is set first, because configure() puts in its own wording only when it is
        // empty.
        configure(url, std::nullopt);
        return {};
    }
    std::weak_ptr<bool> alive = m_alive;
    m_loader->load(url, [this, alive, url](platform::Result<std::string> body) {
        auto a = alive.lock();
        if (!a || !*a) return;
        if (!body.ok()) {
            m_lastError = "could not load the locale file " + url + ": " + body.error().message;
            configure(url, std::nullopt);
            return;
        }
        configure(url, SerializedData(std::move(body.value())));
    });
    return {};
}

void ConfigureLocalization::configure(const std::string& url, const std::optional<SerializedData>& data) {
    std::shared_ptr<FastLocalizer> result;
    auto reader = m_serializers.newSerializer(url);
    // Only text can count as empty; any other kind of data goes to the reader.
    bool empty = !data || (std::holds_alternative<std::string>(*data) && std::get<std::string>(*data).empty());
    if (!reader) {
        if (m_lastError.empty()) m_lastError = "no reader for the locale file " + url;
    } else if (empty) {
        if (m_lastError.empty()) m_lastError = "the locale file " + url + " is empty";
    } else {
        PackageResult package = reader->deserialize(*data);
        if (!package.ok()) {
            m_lastError = "could not read the locale file " + url + ": " + package.error().message;
        } else {
            auto& pkg = *package.value();
            if (m_overrides) {
                for (const auto& [bundleName, texts] : *m_overrides) {
                    StringBundle* b = pkg.get(bundleName);
                    // Overrides for an unknown bundle are dropped, while new keys in a known
                    // bundle are added.
                    if (!b) continue;
                    for (const auto& [key, text] : texts) b->strings[key] = text;
                }
            }
            result = std::make_shared<FastLocalizer>(package.value());
            result->setConjugator(m_conjugators.newConjugator(*pkg.locale));
            result->setSubstituter(m_substitutors.newSubstitutor(*pkg.locale));
            m_lastError.clear();
        }
    }
    if (!result) platform::ErrorSink::report("ConfigureLocalization", m_lastError);
    if (m_completeCallback) m_completeCallback(result);
}

}  // namespace QLocalization
