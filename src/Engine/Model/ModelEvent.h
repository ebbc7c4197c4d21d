#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace engine {

/// The model manager's change notice: the locations recorded per user
/// during one frame, in recording order, duplicates kept.
class ModelEvent : public platform::Event {
public:
    static constexpr const char* SINGLE_UPDATE = "single_update";
    static constexpr const char* FRAME_UPDATE = "frame_update";
    static constexpr const char* MODEL_FLUSH = "model_flush";

    using Changes = std::map<std::string, std::vector<std::string>>;

    explicit ModelEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<ModelEvent>(*this); }

    void addChange(const std::string& userId, const std::string& location) { m_changes[userId].push_back(location); }
    const Changes& changes() const { return m_changes; }
    /// True when a location of the user matches `pattern` (a regular
    /// expression searched anywhere in the text); an invalid pattern matches nothing.
    bool contains(const std::string& userId, const std::string& pattern) const;

private:
    Changes m_changes;
};

/// "model_save": the outcome of one blob's save.
class ModelSaveEvent : public ModelEvent {
public:
    static constexpr const char* MODEL_SAVE = "model_save";
    ModelSaveEvent(std::string type, bool success_, std::string msg_, int code_ = 0, bool bubbles = false,
                   bool cancelable = false)
        : ModelEvent(std::move(type), bubbles, cancelable), success(success_), msg(std::move(msg_)), code(code_) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<ModelSaveEvent>(*this); }
    bool success;
    std::string msg;  ///< on success the new compare-and-swap token as text
    int code;         ///< 0 on success, else the data client's error code
};

}  // namespace engine
