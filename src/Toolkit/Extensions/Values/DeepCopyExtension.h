#pragma once
#include <nlohmann/json.hpp>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::DeepCopyExtension::X.
inline namespace DeepCopyExtension {

// An independent copy made by writing the object to JSON and reading a new one back, so it copies
// what the type serialises (to_json / from_json) and nothing it keeps by reference. Serializer
// errors reach the caller.
template <class T>
T DeepCopy(const T& obj) {
    const nlohmann::json written = obj;
    return written.get<T>();
}

}  // namespace DeepCopyExtension
}  // namespace Toolkit
