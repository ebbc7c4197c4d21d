#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "corvane/client/Storage.h"
#include "platform/events/Event.h"

namespace engine {

/// An outcome of a data-client operation; the operation text is also the
/// type of its success event, "cvError" the type of every failure.
class CorvaneEvent : public platform::Event {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* ERROR = "cvError";
    static constexpr const char* GET_USER_DELTAS = "user.blob.queryDeltas";
    static constexpr const char* REMOVE_USER_DELTAS = "user.blob.deleteDeltas";
    static constexpr const char* ADD_FRIEND_DELTA = "friend.blob.addDelta";
    static constexpr const char* ADD_USER_TO_GRAPH = "graph.user.add";
    static constexpr const char* REMOVE_USER_FROM_GRAPH = "graph.user.remove";

    CorvaneEvent(std::string type, std::string operation_, Json status_, Json result_ = Json(),
                 std::vector<corvane::Delta> deltas_ = {})
        : platform::Event(std::move(type)),
          operation(std::move(operation_)),
          status(std::move(status_)),
          result(std::move(result_)),
          deltas(std::move(deltas_)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<CorvaneEvent>(*this); }

    const std::string operation;
    /// {"error": code, "errorMessage"/"message": text}; null when the reply had none.
    const Json status;
    const Json result;
    /// The fetched deltas of a GET_USER_DELTAS event (their bytes do not fit JSON).
    const std::vector<corvane::Delta> deltas;
};

}  // namespace engine
