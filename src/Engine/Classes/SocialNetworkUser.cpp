/*
 * Turns a user's numbers into the text key, without a network part when that is zero.
 */
#include "Engine/Classes/SocialNetworkUser.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string SocialNetworkUser::digits(double v) {
    char buf[64];
    // "%.0f" alone would round; trunc first makes 2.7 give "2".
    std::snprintf(buf, sizeof buf, "%.0f", std::trunc(v));
    return buf;
}

SocialNetworkUser::SocialNetworkUser(double snuid_, double snid_)
    : snuid(snuid_), snid(snid_), m_uid(snid_ == 0 ? digits(snuid_) : digits(snid_) + ":" + digits(snuid_)) {}

}  // namespace engine
