#pragma once
#include <string>

namespace engine {

/// A user of the social network as the game keeps it. Its key `uid()` is
/// worked out once, at construction: the user's number alone when no network
/// number is given, otherwise "<network>:<user>" (1 and 123456 give
/// "1:123456"); changing the numbers later leaves the key as it was.
class SocialNetworkUser {
public:
    explicit SocialNetworkUser(double snuid = 0, double snid = 0);

    double snuid = 0;
    double snid = 0;
    std::string name;
    std::string firstName;
    std::string picture;
    std::string gender;  ///< the network's sex letter ("F" for female)
    std::string locale;

    const std::string& uid() const { return m_uid; }
    /// The gender selector of localised texts: "fem" only for "F".
    std::string getLocGender() const { return gender == "F" ? "fem" : "masc"; }
    /// A whole number as plain digits (no fraction, no exponent).
    static std::string digits(double v);

private:
    std::string m_uid;
};

}  // namespace engine
