#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlist {

/// A row object of a list: its fields read as text by name.
class IListItem {
public:
    virtual ~IListItem() = default;
    virtual std::optional<std::string> fieldText(const std::string& name) const = 0;
};

/// A row object that is a plain table of fields.
class ListItem : public IListItem {
public:
    ListItem() = default;
    explicit ListItem(std::map<std::string, std::string> fields) : m_fields(std::move(fields)) {}
    static std::shared_ptr<ListItem> withLabel(std::string label) {
        return std::make_shared<ListItem>(std::map<std::string, std::string>{{"label", std::move(label)}});
    }
    std::optional<std::string> fieldText(const std::string& name) const override {
        auto it = m_fields.find(name);
        if (it == m_fields.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string>& fields() { return m_fields; }

private:
    std::map<std::string, std::string> m_fields;
};

/// A list's rows; a new data provider is a new array object.
using DataArray = std::vector<std::shared_ptr<IListItem>>;
using DataProvider = std::shared_ptr<DataArray>;

}  // namespace tavlist
