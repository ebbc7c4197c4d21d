#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "QLocalization/FastLocalizer.h"
#include "QLocalization/ILocaleFileLoader.h"
#include "QLocalization/conjugators/ConjugatorFactory.h"
#include "QLocalization/serializers/SerializerFactory.h"
#include "platform/core/Result.h"

namespace QLocalization {

/// bundle name -> key -> text, written over the loaded base texts.
using Overrides = std::map<std::string, std::map<std::string, std::string>>;

/// The argument of execute() as a map: any of url, data and overrides.
struct LocalizationArgs {
    std::optional<std::string> url;
    std::optional<SerializedData> data;
    std::optional<Overrides> overrides;
};

/// Loads one locale file, applies overrides and builds the localizer with
/// its conjugator and substituter; hands it (or none, when the file could
/// not be obtained or read) to the completion callback, exactly once per load.
class ConfigureLocalization {
public:
    using Complete = std::function<void(std::shared_ptr<FastLocalizer>)>;
    /// `loader` fetches URLs; without one, files are read from the current folder.
    explicit ConfigureLocalization(Complete complete, std::shared_ptr<ILocaleFileLoader> loader = nullptr);
    ~ConfigureLocalization();

    /// Loads from a URL.
    platform::Status execute(const std::string& url);
    /// URL with data configures at once (the callback runs before this returns).
    platform::Status execute(const LocalizationArgs& args);
    /// Runs again with the URL and overrides of the earlier call.
    platform::Status execute();

    /// Why the last load gave no localizer ("" when it gave one).
    const std::string& lastError() const { return m_lastError; }

private:
    platform::Status run(std::optional<SerializedData> data);
    void configure(const std::string& url, const std::optional<SerializedData>& data);

    ConjugatorFactory m_conjugators;
    SerializerFactory m_serializers;
    SubstituterFactory m_substitutors;
    Complete m_completeCallback;
    std::optional<Overrides> m_overrides;
    std::optional<std::string> m_stringUrl;
    std::shared_ptr<ILocaleFileLoader> m_loader;
    std::shared_ptr<bool> m_alive;
    std::string m_lastError;
};

}  // namespace QLocalization
