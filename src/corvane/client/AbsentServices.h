/*
 * Declares abstract interfaces for back-end services, with no state and no behaviour of their own.
 * Each has an init() that reports success as a bool, and the larger ones exchange structured data
 * as ordered JSON, which keeps object keys in insertion order. Results come back as plain return
 * values rather than through callbacks, so a caller waits until the call has its answer. Every
 * method except the destructors is pure virtual, so a concrete class must implement the whole
 * interface before it can be created.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace corvane {

// Facets of the back end that this client does not offer: declared only,
// and answered with none by the client root.

class IAsset {
public:
    // Virtual so that an implementation can be deleted through a pointer to the interface.
    virtual ~IAsset() = default;
    virtual bool init() = 0;
};

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual bool init() = 0;
};

// Variants are plain integers while the lists are JSON. The signatures reserve no value for an
// unknown name, so an implementation has to choose one and its callers have to know it.
class IExperiment {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IExperiment() = default;
    virtual bool init() = 0;
    virtual Json getExperimentArray() = 0;
    virtual int getExperimentVariant(const std::string& name) = 0;
    virtual int getNumVariants(const std::string& name) = 0;
    virtual Json getListOfExperiments() = 0;
};

class IPayment {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IPayment() = default;
    virtual bool init() = 0;
    // Returns nothing, so an implementation can signal a rejected item only by throwing or through
    // some state of its own.
    virtual void addToCart(const Json& item) = 0;
};

/// The data service's synchronous queries (names and types only).
class IDataService {
public:
    using Json = nlohmann::ordered_json;
    virtual ~IDataService() = default;
    virtual bool init() = 0;
    // JSON results are returned by value, so the caller owns what it gets and may change it
    // freely.
    virtual Json getCharacteristic(const Json&) = 0;
    virtual Json getUser(const std::string&, const std::string&) = 0;
    // The first argument is JSON where getUser takes a string. A string converts to JSON
    // implicitly, so a single id passed here still compiles and arrives as a JSON string, not as a
    // list.
    virtual Json getMultiUser(const Json&, const std::string&) = 0;
    virtual Json getMultiUidbyEmail(const Json&) = 0;
    // Neighbouring string parameters have no names here and the compiler cannot tell them apart,
    // so swapped arguments go unnoticed. The same holds for the other string runs in this
    // interface.
    virtual Json getUserAttrbyIdx(const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getKeyValuebyIdx(const std::string&, const std::string&) = 0;
    virtual Json getGameListbyIdx(const std::string&) = 0;
    // Answers with plain text, unlike getUserAttrbyIdx, which answers with JSON; code moved from
    // one to the other must change how it reads the result.
    virtual std::string getUserAttrbyUid(const std::string&, const std::string&, const std::string&,
                                         const std::string&) = 0;
    virtual Json getKeyValuebyUid(const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getGameListbyUid(const std::string&, const std::string&) = 0;
    virtual std::string getUidbyIdx(const std::string&) = 0;
    virtual std::string getSnid() = 0;
    virtual std::string getUidbyEmail(const std::string&) = 0;
    virtual Json rank(const Json&, const std::string&, const std::string&, const Json&, const std::string&, int) = 0;
    virtual Json getFriendbyGame(const Json&, const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getFriendAttrbyGame(const Json&, const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getFriendMultiAttrybyGame(const Json&, const Json&, const std::string&, const std::string&) = 0;
    // Gives one integer for the whole JSON argument, not one per entry, whereas getMultiUser can
    // return a structure.
    virtual int getMultiUserSGASN(const Json&, const std::string&) = 0;
    virtual int getUserSGASN(const std::string&, const std::string&) = 0;
    virtual Json getASN7Day(const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getNonASNClickers7Day(const std::string&, const std::string&, const std::string&) = 0;
    // This query and getASNSize7Day take the same three strings as the two 7Day queries above but
    // return a bare integer instead of JSON.
    virtual int getASNActivity7Day(const std::string&, const std::string&, const std::string&) = 0;
    virtual int getASNSize7Day(const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getASNPrior(const std::string&, const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getNonASNClickersPrior(const std::string&, const Json&, const std::string&, const std::string&,
                                        const std::string&, int) = 0;
    virtual Json getNonASNSendersPrior(const std::string&, const std::string&, const std::string&,
                                       const std::string&) = 0;
    virtual Json getOptimalGiftRecipList(const std::string&, const Json&, const std::string&, const std::string&,
                                         const std::string&, int) = 0;
    virtual Json getOptimalInviteRecipList(const std::string&, const Json&, const Json&, const std::string&,
                                           const std::string&, const std::string&, const std::string&, int,
                                           const Json&) = 0;
    // The fourth parameter is a bool, and a string literal put there by mistake converts to true
    // without an error.
    virtual Json getFriendOfFriends(const std::string&, const Json&, const Json&, bool, const std::string&) = 0;
    virtual Json getRecommendedFriendsByEngagement(const std::string&, int, const std::string&, const std::string&) = 0;
    // Two integers are followed by four bools. Integers and bools convert into each other, so an
    // argument shifted by one place still compiles; count the positions when calling or
    // overriding.
    virtual Json getActiveFriendsOfFriends(const std::string&, int, int, bool, bool, bool, bool, const std::string&,
                                           const std::string&) = 0;
    virtual Json getActiveFriends(const std::string&, bool, const std::string&, const std::string&) = 0;
    virtual Json recommendRandomFriendsByEngagement(const std::string&, int, int, int, bool, bool, bool, bool,
                                                    const std::string&, const std::string&) = 0;
    // Differs in shape from the ByEngagement query above by one string between the integers and
    // the bools, so the argument lists are not interchangeable.
    virtual Json recommendRandomFriendsByLevel(const std::string&, int, int, int, const std::string&, bool, bool, bool,
                                               bool, const std::string&, const std::string&) = 0;
    virtual Json getMutualFriends(const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getMutualNeighbors(const std::string&, const std::string&, const std::string&, const std::string&) = 0;
    virtual bool storeFriendList(const std::string&, const Json&, const std::string&) = 0;
    // Takes a bool that storeFriendList does not have, placed before the last string; the
    // neighbour pair further down differs in the same way.
    virtual bool updateFriendList(const std::string&, const Json&, bool, const std::string&) = 0;
    virtual Json getFriendList(const std::string&, const std::string&) = 0;
    // The datestamp is text, so its format is a matter between the implementation and its callers;
    // the type promises nothing about order or comparison.
    virtual std::string getFriendListDatestamp(const std::string&, const std::string&) = 0;
    virtual bool storeNeighbourList(const std::string&, const Json&, const std::string&, const std::string&) = 0;
    virtual bool updateNeighborList(const std::string&, const Json&, bool, const std::string&, const std::string&) = 0;
    virtual Json getNeighborList(const std::string&, const std::string&, const std::string&) = 0;
    virtual std::string getNeighborListDatestamp(const std::string&, const std::string&, const std::string&) = 0;
    virtual bool storeGameObject(const std::string&, const Json&, const std::string&, const std::string&,
                                 const std::string&) = 0;
    // Has exactly the same parameter types as storeGameObject, so only the method name separates
    // the two and a mix-up compiles.
    virtual bool storeGameObjectWithCookie(const std::string&, const Json&, const std::string&, const std::string&,
                                           const std::string&) = 0;
    virtual Json getGameObject(const std::string&, const std::string&, const std::string&, const std::string&) = 0;
    // Needs one string more than getGameObject, although the two store methods above take equally
    // many arguments.
    virtual Json getGameObjectWithCookie(const std::string&, const std::string&, const std::string&, const std::string&,
                                         const std::string&) = 0;
    virtual bool setLevel(const std::string&, int, const std::string&, const std::string&) = 0;
    virtual int getLevel(const std::string&, const std::string&, const std::string&) = 0;
    virtual bool setVisit(const std::string&, const std::string&, const std::string&, const std::string&) = 0;
    virtual Json getVisit(const std::string&, const std::string&, const std::string&) = 0;
    virtual bool setInstall(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) = 0;
    virtual Json getIntall(const std::string&, const std::string&, const std::string&) = 0;
    virtual bool setAchievement(const std::string&, const std::string&, int, const std::string&,
                                const std::string&) = 0;
    virtual Json getAchievement(const std::string&, const std::string&, const std::string&) = 0;
    // Answers with text where setAchievement answers with a bool, and takes an extra bool after
    // the integer.
    virtual std::string updateAchievement(const std::string&, const std::string&, int, bool, const std::string&,
                                          const std::string&) = 0;
    // These three take no arguments and are not const, so they cannot be called through a const
    // reference to the service.
    virtual Json getNetwork() = 0;
    virtual Json getClient() = 0;
    virtual Json getGame() = 0;
    // Shares its parameter types with the ByLevel and ByCountry queries; the fifth argument is a
    // string in all three, so passing a value to the wrong query is not caught at compile time.
    virtual Json recommendRandomFriendsByLanguage(const std::string&, int, int, int, const std::string&, bool, bool,
                                                  bool, bool, const std::string&, const std::string&) = 0;
    virtual Json recommendRandomFriendsByCountry(const std::string&, int, int, int, const std::string&, bool, bool,
                                                 bool, bool, const std::string&, const std::string&) = 0;
};

}  // namespace corvane
