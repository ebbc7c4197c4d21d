/*
 * Turns a string package into an ordered JSON object and back, and offers the same conversion as
 * JSON text. toObject() and fromObject() do the work; the two serializer classes differ in whether
 * they put dump() or a parse around them. Reading fails on unparsable text or a root that is no
 * object, but passes over sections of the wrong kind. Scalars become text on the way in.
 */
#include "QLocalization/serializers/StringJSONSerializer.h"
#include "platform/codec/Json.h"

#include <algorithm>

#include "QLocalization/LocValue.h"

namespace QLocalization {

using nlohmann::ordered_json;

namespace {
// Numbers pass through a double, so integers beyond 2^53 can lose their last digits:
// 9007199254740993 is read as 9007199254740992. Null, arrays and objects come out as their JSON
// text, null as "null".
std::string scalarText(const ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number()) return numberText(v.get<double>());
    return v.dump();
}

// ordered_json keeps members in the order they were added, so adding them by sorted key makes that
// order independent of how the map iterates.
template <class M>
std::vector<std::string> sortedKeys(const M& m) {
    std::vector<std::string> k;
    for (const auto& e : m) k.push_back(e.first);
    std::sort(k.begin(), k.end());
    return k;
}

// Gives a reference into o, or to a static empty object, so callers can loop without checking
// first. It must not return a copy: items() only refers to its object, and a temporary could be
// destroyed before the loop body ran.
const ordered_json& member(const ordered_json& o, const char* name) {
    static const ordered_json empty = ordered_json::object();
    auto it = o.find(name);
    return it != o.end() && it->is_object() ? *it : empty;
}
}  // namespace

ordered_json StringObjectSerializer::toObject(const StringPackage& package) {
    ordered_json out = ordered_json::object();
    out["locale"] = package.locale->code();
    ordered_json bundles = ordered_json::object();
    for (const auto& b : package.bundles) {
        ordered_json jb = ordered_json::object();
        ordered_json strings = ordered_json::object();
        for (const auto& k : sortedKeys(b->strings)) strings[k] = b->strings.at(k);
        ordered_json variations = ordered_json::object();
        for (const auto& k : sortedKeys(b->variations)) {
            ordered_json v = ordered_json::object();
            const auto& m = b->variations.at(k);
            for (const auto& c : sortedKeys(m)) v[c] = m.at(c);
            variations[k] = std::move(v);
        }
        ordered_json attributes = ordered_json::object();
        for (const auto& k : sortedKeys(b->defaultAttributes)) {
            const AttributeMap& am = b->defaultAttributes.at(k);
            ordered_json a = ordered_json::object();
            for (const auto& [n, v] : am.own) {
                // scalarText() turns true back into "true" on reading, so the flag survives the
                // round trip.
                if (n == "object" && v == "true")
                    a[n] = true;
                else
                    a[n] = v;
            }
            // Own attributes are strings or true, placeholders are objects; fromObject() tells the
            // two apart by that alone.
            for (const auto& [n, m] : am.placeholders) a[n] = m;
            attributes[k] = std::move(a);
        }
        ordered_json cases = ordered_json::object();
        // Nested by string key, placeholder name and variation code, with the case word innermost.
        for (const auto& k : sortedKeys(b->cases)) cases[k] = b->cases.at(k);
        jb["strings"] = std::move(strings);
        jb["variations"] = std::move(variations);
        jb["attributes"] = std::move(attributes);
        jb["cases"] = std::move(cases);
        bundles[b->name] = std::move(jb);
    }
    out["bundles"] = std::move(bundles);
    return out;
}

PackageResult StringObjectSerializer::fromObject(const ordered_json& o) {
    if (!o.is_object()) return PackageResult::fail("locale package: expected an object");
    auto package = std::make_shared<StringPackage>();
    auto loc = o.find("locale");
    package->locale->setCode(loc != o.end() && loc->is_string() ? loc->get<std::string>() : "");
    for (const auto& [name, jb] : member(o, "bundles").items()) {
        // A bundle that is no object adds nothing, not even an empty bundle of its name.
        if (!jb.is_object()) continue;
        StringMap strings;
        for (const auto& [k, v] : member(jb, "strings").items()) strings[k] = scalarText(v);
        VariationMap variations;
        for (const auto& [k, v] : member(jb, "variations").items()) {
            if (!v.is_object()) continue;
            auto& m = variations[k];
            for (const auto& [c, t] : v.items()) m[c] = scalarText(t);
        }
        AttributesMap attributes;
        for (const auto& [k, v] : member(jb, "attributes").items()) {
            if (!v.is_object()) continue;
            AttributeMap& am = attributes[k];
            for (const auto& [n, a] : v.items()) {
                if (a.is_object()) {
                    auto& m = am.placeholders[n];
                    for (const auto& [f, fv] : a.items()) m[f] = scalarText(fv);
                } else {
                    am.own[n] = scalarText(a);
                }
            }
        }
        CasesMap cases;
        for (const auto& [k, v] : member(jb, "cases").items()) {
            if (!v.is_object()) continue;
            auto& perKey = cases[k];
            for (const auto& [n, table] : v.items()) {
                if (!table.is_object()) continue;
                auto& m = perKey[n];
                for (const auto& [c, w] : table.items()) m[c] = scalarText(w);
            }
        }
        package->addBundle(
            StringBundle(name, std::move(strings), std::move(variations), std::move(attributes), std::move(cases)));
    }
    return package;
}

SerializedData StringObjectSerializer::serialize(const StringPackage& package) const { return toObject(package); }

PackageResult StringObjectSerializer::deserialize(const SerializedData& data) const {
    if (const auto* o = std::get_if<ordered_json>(&data)) return fromObject(*o);
    return PackageResult::fail("locale package: expected an object");
}

SerializedData StringJSONSerializer::serialize(const StringPackage& package) const {
    // The package must hold valid UTF-8, because nlohmann's dump() throws on other bytes by
    // default.
    return StringObjectSerializer::toObject(package).dump();
}

PackageResult StringJSONSerializer::deserialize(const SerializedData& data) const {
    if (const auto* o = std::get_if<ordered_json>(&data)) return StringObjectSerializer::fromObject(*o);
    const auto& text = std::get<std::string>(data);
    ordered_json o = platform::Json::parseOrDiscarded<ordered_json>(text);
    // Valid JSON of another kind, such as an array, passes here and is refused by fromObject().
    if (o.is_discarded()) return PackageResult::fail("locale JSON is not valid JSON");
    return StringObjectSerializer::fromObject(o);
}

}  // namespace QLocalization
