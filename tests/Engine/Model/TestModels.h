/*
 * Supplies model classes for tests: Root holds Item singly, in a list and in a map next to plain
 * JSON and scalar fields, while Empty declares no properties of its own. A class names itself
 * through modelClass() and exposes its fields through properties(). That table is a function-local
 * static of member pointers, built on the first call and shared by the instances, so it must not
 * depend on one object's state.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Model/BaseModel.h"

// Small model types that exercise each property kind.
namespace modeltest {

class Item : public engine::BaseModel {
public:
    Item(const std::string& u, const std::string& b) : BaseModel(u, b) {}
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<Item>("Test.Models::Item"); }
    const Properties& properties() const override {
        static const Properties t = {engine::Prop::text<Item>("id", &Item::id),
                                     engine::Prop::integer<Item>("count", &Item::count)};
        return t;
    }
    std::optional<std::string> id;
    int32_t count = 1;
};

class Root : public engine::BaseModel {
public:
    // `kept` exists from construction and takes the owner's own two strings, whereas `item` stays
    // null until something sets it.
    Root(const std::string& u, const std::string& b) : BaseModel(u, b), kept(std::make_shared<Item>(u, b)) {}
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<Root>("Test.Models::Root"); }
    const Properties& properties() const override {
        using namespace engine;
        static const Properties t = {
            Prop::flag<Root>("is_new", &Root::is_new),
            Prop::model<Root, Item>("item", &Root::item),
            Prop::model<Root, Item>("kept", &Root::kept, true),
            Prop::modelList<Root, Item>("items", &Root::items),
            Prop::modelHash<Root, Item>("byName", &Root::byName),
            Prop::plainHash<Root>("options", &Root::options),
            Prop::plainList<Root>("referredUsers", &Root::referredUsers),
            Prop::plain<Root>("flags", &Root::flags),
            Prop::integer<Root>("level", &Root::level),
            Prop::real<Root>("xp", &Root::xp),
            Prop::text<Root>("name", &Root::name),
        };
        return t;
    }
    // Goes through assign() with the field's label; writing `level` directly would bypass that.
    void setLevel(int32_t v) { assign(level, v, "Root.level"); }

    bool is_new = true;
    std::shared_ptr<Item> item;
    std::shared_ptr<Item> kept;
    std::vector<std::shared_ptr<Item>> items;
    std::map<std::string, std::shared_ptr<Item>> byName;
    Json options = Json::object();
    Json referredUsers = Json::array();
    Json flags;
    int32_t level = 0;
    // NaN compares unequal even to itself, so a check for the untouched default needs std::isnan,
    // not ==.
    double xp = std::nan("");
    std::optional<std::string> name;
};

class Empty : public engine::BaseModel {
public:
    Empty(const std::string& u, const std::string& b) : BaseModel(u, b) {}
    static const engine::ModelClass& modelClass() { return engine::modelClassOf<Empty>("Test.Models::Empty"); }
};

}  // namespace modeltest
