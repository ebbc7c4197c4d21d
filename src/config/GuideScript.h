#pragma once
#include <string_view>

namespace qrx {

/// What the tutorial's script reader accepts in the "Guide" section of the
/// gameplay configuration: the action types (with the parameter element each
/// one needs) and the trigger names the game sends itself. The configuration
/// reader holds the shipped script to them when it reads the document.
struct GuideScript {
    struct ActionType {
        const char* type;
        const char* parameter;  ///< the child element it reads, or nullptr
    };
    static constexpr ActionType ACTION_TYPES[] = {
        {"TutorialEnd", nullptr},
        {"TeachPurchaseEnergy", nullptr},
        {"WaitForPredicate", "function"},
        {"SetGameAttribute", "attribute"},
        {"Function", "function"},
        {"Notify", "notify"},
        {"RemoveElements", "remove"},
        {"Lock", "lock"},
        {"WaitForEventDispatched", "event"},
        {"WaitForSomeTime", "attribute"},
        {"DisplayClickHint", "hint"},
        {"DisplayDialog", "dialog"},
        {"DisplayArrow", "arrow"},
        {"TutorialSkip", nullptr},  // the phone reader's own type
    };
    /// Triggers sent by code (a tile's `guide` is one more, named by the content).
    static constexpr const char* CODE_TRIGGERS[] = {"TutorialStart", "MobileTutorialStart",
                                                    "MobileTutorialStartForSkipHomeScreen", "IntroFreeDrill"};

    /// The action type of that exact name (case matters), or nullptr.
    static constexpr const ActionType* findActionType(std::string_view type) {
        for (const auto& a : ACTION_TYPES)
            if (type == a.type) return &a;
        return nullptr;
    }
};

}  // namespace qrx
