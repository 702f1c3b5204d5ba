/*
 * Holds the non-template half of the field readers: looking a field up, wording the log lines and
 * collecting the names of absent fields. A lookup gives a null pointer when the caller should use
 * its default, having already logged the reason or noted the field.
 */
#include "Engine/Data/DataFields.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/BoundedJson.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace Engine {

void MissingFields::Note(std::string_view field) {
    // Forty entries that all lack the same field leave one name here.
    if (std::find(_fields.begin(), _fields.end(), field) == _fields.end()) _fields.emplace_back(field);
}

void MissingFields::Report() {
    if (_fields.empty()) return;
    Log::Warning("{0}: left out, so at their defaults: {1}", _file, fmt::join(_fields, ", "));
    // Cleared so that the destructor, which reports again, does not repeat the line.
    _fields.clear();
}

}  // namespace Engine

namespace Engine::DataFieldsDetail {

void WarnNotObject(std::string_view context, std::string_view field) {
    Log::Warning("{0}: expected an object holding \"{1}\"; using the default", context, field);
}

void WarnWrongType(std::string_view context, std::string_view field, std::string_view expected, const nlohmann::json& value) {
    // A whole array would drown the line.
    Log::Warning("{0}: field \"{1}\" should be {2} but is {3}; using the default", context, field, expected, BoundedJson::Excerpt(value));
}

void ErrorUnknownName(std::string_view context, std::string_view field, const std::string& name) {
    Log::Error("{0}: field \"{1}\" names no known member: \"{2}\"; using the default", context, field, name);
}

// The pointer refers into obj and is good only while obj lives unchanged. A field that holds JSON
// null counts as present, so it goes on to the caller's type check and is not noted as missing.
const nlohmann::json* Find(const nlohmann::json& obj, std::string_view field, std::string_view context, MissingFields* missing) {
    if (!obj.is_object()) {
        WarnNotObject(context, field);
        return nullptr;
    }
    auto it = obj.find(field);
    if (it != obj.end()) return &*it;
    if (missing) missing->Note(field);
    return nullptr;
}

}  // namespace Engine::DataFieldsDetail
