#pragma once
#include <string>

namespace engine {

/// A user of the social network as the game keeps it: the id friends are
/// found by, the first name a new player's profile takes, and the address of
/// the user's picture.
struct SocialNetworkUser {
    std::string uid;
    std::string firstName;
    std::string picture;
};

}  // namespace engine
