#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace qrx {

/// The phone build's telemetry: every event becomes one call of the kit's
/// tracking (or install-tracker) facet. Only on a device, and except the
/// install tracker's reports only after `init` has started the tracker;
/// earlier events are dropped (only an install channel waits). A failing
/// facet call loses that one event.
class TrackManager : public platform::Singleton<TrackManager> {
public:
    using Json = nlohmann::json;

    static constexpr int VEKTrackPerfMetricAPI = 0;
    static constexpr int VEKTrackPerfMetricFPS = 1;
    static constexpr int VEKTrackPerfMetricBandwidth = 2;
    static constexpr int VEKTrackPerfMetricMemUsage = 3;
    static constexpr int VEKTrackPerfMetricTransition = 4;
    static constexpr int VEKTrackPerfMetricRequest = 5;
    static constexpr int VEKTrackPerfMetricLoad = 6;
    static constexpr int VEKTrackPerfMetricError = 7;
    static constexpr int VEKTrackPerfMetricTiming = 8;

    static constexpr int VEKTrackPaymentProviderAndroid = 0;
    static constexpr int VEKTrackPaymentProviderATT = 1;
    static constexpr int VEKTrackPaymentProviderFBCredits = 2;
    static constexpr int VEKTrackPaymentProviderGameCard = 3;
    static constexpr int VEKTrackPaymentProviderGlobalCollect = 4;
    static constexpr int VEKTrackPaymentProviderITunes = 5;
    static constexpr int VEKTrackPaymentProviderOfferPal = 6;
    static constexpr int VEKTrackPaymentProviderPaymenTech = 7;
    static constexpr int VEKTrackPaymentProviderPayPal = 8;
    static constexpr int VEKTrackPaymentProviderSprint = 9;
    static constexpr int VEKTrackPaymentProviderTMobile = 10;

    static constexpr int GoodsTypeConsumable = 0;
    static constexpr int GoodsTypeDurable = 1;
    static constexpr int GoodsSubTypePerpetual = 0;
    static constexpr int GoodsSubTypeNull = 1;

    static constexpr const char* Language_ARABIC = "ar";
    static constexpr const char* Language_CHINESE = "zh";
    static constexpr const char* Language_DUTCH = "nl";
    static constexpr const char* Language_ENGLISH = "en";
    static constexpr const char* Language_FRENCH = "fr";
    static constexpr const char* Language_GERMAN = "de";
    static constexpr const char* Language_INDONESIAN = "id";
    static constexpr const char* Language_ITALIAN = "it";
    static constexpr const char* Language_JAPANESE = "ja";
    static constexpr const char* Language_KOREAN = "ko";
    static constexpr const char* Language_MALAYSIAN = "ms";
    static constexpr const char* Language_POLISH = "pl";
    static constexpr const char* Language_PORTUGUESE = "pt";
    static constexpr const char* Language_RUSSIAN = "ru";
    static constexpr const char* Language_SIMCHINESE = "zh";
    static constexpr const char* Language_SIMPLIFIEDCHINESE = "zchn";
    static constexpr const char* Language_SPANISH = "es";
    static constexpr const char* Language_THAI = "th";
    static constexpr const char* Language_TURKISH = "tr";
    static constexpr const char* Language_DANISH = "da";
    static constexpr const char* Language_SWEDISH = "sv";
    static constexpr const char* Language_NORWEGIAN = "nb";
    static constexpr const char* Language_UNKNOWN = "xx";

    /// The 22 values of a goods purchase or use, by position.
    struct Goods {
        std::string goodsName, goodsType, subType, fourth, kingdom, phylum, className;
        Json value1 = 0, value2 = 0, value3 = 0, value4 = 0;
        std::string currency1, currency2, currency3, currency4, currencyFlow;
        Json amount = 0, totalAmount = 0, paidAmount = 0, freeAmount = 0, paidBalance = 0, freeBalance = 0;
    };

    /// Asks for a send key (channel, category, callback with the key): the
    /// message centre's GetSendKeyWithChannelReqeust unless replaced.
    using SendKeyRequest =
        std::function<void(const std::string&, const std::string&, std::function<void(const std::string&)>)>;
    static SendKeyRequest& sendKeyRequest();

    void init(const std::string& networkId);
    void install(const std::string& channel);
    void visit(const std::string& source, const std::string& affiliate, bool isActive);
    /// Throws std::invalid_argument("counterName can't be null.") for an empty
    /// name on a device once started.
    void count(const std::string& counterName, const std::string& kingdom = "", const std::string& phylum = "",
               const std::string& className = "", const std::string& family = "", const std::string& genus = "",
               int64_t value = 1);
    /// The value is cut toward zero; not-a-number and infinities give 0.
    void perf(int type, double value, const std::string& kingdom = "", const std::string& phylum = "",
              const std::string& className = "", const std::string& family = "", const std::string& genus = "");
    void language(const std::string& code, bool isChanged = false);
    void associate(const std::string& key, const std::string& value, const std::string& kingdom = "",
                   const std::string& phylum = "", const std::string& className = "", double value2 = 0,
                   double value3 = 0);
    void milestone(const std::string& name, const std::string& value, const std::string& experiment = "");
    void messageWithNoQid(const std::string& channel, const std::string& category,
                          const std::string& status = "success");
    void messageToQIDList(const std::vector<std::string>& qids, const std::string& channel, const std::string& category,
                          const std::string& subcategory = "", const std::string& creative = "",
                          const std::string& family = "", const std::string& genus = "");
    void messageClick(const std::string& channel, const std::string& category, const std::string& subcategory = "",
                      const std::string& creative = "", const std::string& family = "", const std::string& genus = "");
    void payment(const std::string& currency, int64_t amount, int providerType, const std::string& kingdom = "",
                 const std::string& phylum = "", const std::string& transId = "",
                 const std::string& status = "success");
    void economy(const std::string& currency, int64_t amount, const std::string& currencyFlow = "",
                 const std::string& kingdom = "", const std::string& phylum = "", const std::string& className = "",
                 const std::string& family = "", const std::string& genus = "", int64_t value2 = 0, int64_t value3 = 0);
    void goodsPurchase(const Goods& g);
    void goodsUse(const Goods& g);
    /// The install tracker's tutorial-end report (not guarded).
    void FTUEcompleted(const std::string& networkUserId, const std::string& networkId);
    /// Accepted and sent nowhere.
    void demographic(const std::vector<std::string>& facts) { (void)facts; }

    bool inited() const { return m_inited; }

private:
    bool gated() const;
    /// One call of the tracker facet: the call's own fields, then its
    /// "args" object last (an empty one when none); an error loses the event.
    static void track(const std::string& op, Json fields = Json::object(), Json args = Json::object());
    static Json goodsArgs(const Goods& g, const char* fourthKey);
    void goods(const char* op, const Goods& g, const char* fourthKey);

    bool m_inited = false;
    std::optional<std::string> _installchannel;
    bool _callinstallonce = false;
};

}  // namespace qrx
