#pragma once
#include "Engine/Data/EnumTable.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Field readers shared by the data-asset loaders. A field of the wrong type takes the default and
// logs one warning naming the context (asset and object) and the field. A missing field takes its
// default too; given a MissingFields, it is noted there, so a file is logged once however many of
// its entries leave fields out.

// The fields a data file leaves out, gathered while it is read. Report() (or the destructor) logs
// them as one warning line naming the file, each field once.
class MissingFields {
public:
    explicit MissingFields(std::string file) : _file(std::move(file)) {}
    ~MissingFields() { Report(); }
    MissingFields(const MissingFields&) = delete;
    MissingFields& operator=(const MissingFields&) = delete;

    void Note(std::string_view field);
    const std::vector<std::string>& Fields() const { return _fields; }
    // Logs what was noted since the last report, if anything.
    void Report();

private:
    std::string _file;
    std::vector<std::string> _fields;  // in the order first met
};

namespace DataFieldsDetail {
void WarnNotObject(std::string_view context, std::string_view field);
void WarnWrongType(std::string_view context, std::string_view field, std::string_view expected, const nlohmann::json& value);
void ErrorUnknownName(std::string_view context, std::string_view field, const std::string& name);
const nlohmann::json* Find(const nlohmann::json& obj, std::string_view field, std::string_view context, MissingFields* missing);
}  // namespace DataFieldsDetail

template <class T>
T ReadField(const nlohmann::json& obj, std::string_view field, T defaultValue, std::string_view context, MissingFields* missing = nullptr) {
    using namespace DataFieldsDetail;
    const nlohmann::json* value = Find(obj, field, context, missing);
    if (!value) return defaultValue;

    if constexpr (std::is_same_v<T, bool>) {
        if (value->is_boolean()) return value->get<bool>();
        WarnWrongType(context, field, "a boolean", *value);
    } else if constexpr (std::is_integral_v<T>) {
        if (value->is_number_unsigned()) {
            if (std::in_range<T>(value->get<std::uint64_t>())) return static_cast<T>(value->get<std::uint64_t>());
        } else if (value->is_number_integer()) {
            if (std::in_range<T>(value->get<std::int64_t>())) return static_cast<T>(value->get<std::int64_t>());
        }
        WarnWrongType(context, field, "an integer in range", *value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Read wide, so that a value past the type's range is caught rather than narrowed.
        if (value->is_number()) {
            const double wide = value->get<double>();
            if (std::isfinite(wide) && std::fabs(wide) <= static_cast<double>(std::numeric_limits<T>::max())) return static_cast<T>(wide);
        }
        WarnWrongType(context, field, "a number in range", *value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value->is_string()) return value->get<std::string>();
        WarnWrongType(context, field, "a string", *value);
    } else {
        // Arrays, nested objects and types with their own from_json.
        try {
            return value->get<T>();
        } catch (const nlohmann::json::exception&) {
            WarnWrongType(context, field, "a value of the field's type", *value);
        }
    }
    return defaultValue;
}

// A literal default reads as a string field.
inline std::string ReadField(const nlohmann::json& obj, std::string_view field, const char* defaultValue, std::string_view context,
                             MissingFields* missing = nullptr) {
    return ReadField<std::string>(obj, field, std::string(defaultValue), context, missing);
}

// An enumeration stored by member name. Missing: the default (noted as above); not a string: a
// warning; a name the table does not know: one error line, and the default.
template <class E>
E ReadEnumField(const nlohmann::json& obj, std::string_view field, const EnumTable<E>& table, E defaultValue, std::string_view context,
                MissingFields* missing = nullptr) {
    using namespace DataFieldsDetail;
    const nlohmann::json* value = Find(obj, field, context, missing);
    if (!value) return defaultValue;
    if (!value->is_string()) {
        WarnWrongType(context, field, "a member name", *value);
        return defaultValue;
    }
    const auto& name = value->get_ref<const std::string&>();
    if (auto parsed = table.Parse(name)) return *parsed;
    ErrorUnknownName(context, field, name);
    return defaultValue;
}

}  // namespace Engine
