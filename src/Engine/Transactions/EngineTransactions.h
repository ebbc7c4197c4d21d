#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Transactions/Transaction.h"

namespace engine {

/// Starts the session and loads the user's blobs ("CommonService.startSession").
/// The callback gets {"blobs", "crossPromoData", "qsurveyUrl"} once, and only
/// when the reply carries data.
class TStartSession : public Transaction {
public:
    TStartSession(std::vector<std::string> blobs, std::function<void(const Json&)> callback)
        : m_blobs(std::move(blobs)), m_callback(std::move(callback)) {}
    void perform() override { signedCall("CommonService.startSession", m_blobs); }
    bool isInitTransaction() const override { return true; }

protected:
    void onComplete(const Json& data) override;

private:
    std::vector<std::string> m_blobs;
    std::function<void(const Json&)> m_callback;
};

/// Loads another user's world ("WorldService.loadWorld"); the callback runs once.
class TWorldLoad : public Transaction {
public:
    TWorldLoad(std::string userId, std::function<void(const Json&)> onComplete)
        : m_userId(std::move(userId)), m_onComplete(std::move(onComplete)) {}
    void perform() override { signedCall("WorldService.loadWorld", m_userId); }

protected:
    void onComplete(const Json& data) override {
        if (auto cb = std::exchange(m_onComplete, nullptr)) cb(data);
    }

private:
    std::string m_userId;
    std::function<void(const Json&)> m_onComplete;
};

/// Sends one model change ("ModelService.syncModel"). The attributes are
/// copied as plain data when it is made, so later changes do not reach it.
class TSyncModelUpdate : public Transaction {
public:
    TSyncModelUpdate(std::string name, const Json& attributes, Json clientParams = Json());
    void perform() override { signedCall("ModelService.syncModel", m_name, m_attributes, m_clientParams); }

private:
    std::string m_name;
    Json m_attributes;
    Json m_clientParams;
};

/// Sends a neighbour request: the server gets the reference, the social
/// network the request to the ids.
class TSendNeighborRequest : public Transaction {
public:
    static constexpr const char* NEIGHBOR_REQUEST = "409002";
    explicit TSendNeighborRequest(std::vector<std::string> neighborIds, std::string ref = "unknown")
        : m_neighborIds(std::move(neighborIds)), m_ref(std::move(ref)) {}
    void perform() override { signedCall("CommonService.neighborRequest", m_ref); }
    bool isCorvaneWhiteListed() const override { return true; }

protected:
    void onComplete(const Json& data) override;

private:
    std::vector<std::string> m_neighborIds;
    std::string m_ref;
};

/// Loads the neighbour bar ("UserService.getNeighborBarInfo"); listeners wait
/// for "complete" on the transaction and read `result`. One object serves
/// every load.
class TGetNeighborBarInfo : public Transaction {
public:
    void perform() override {
        m_result = Json();
        signedCall("UserService.getNeighborBarInfo");
    }
    const Json& result() const { return m_result; }

protected:
    void onComplete(const Json& data) override;

private:
    Json m_result;
};

}  // namespace engine
