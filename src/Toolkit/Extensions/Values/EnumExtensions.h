#pragma once
#include "Engine/Data/EnumTable.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::EnumExtensions::X. C++ cannot list an enumeration's
// members, so both take the enumeration's name table.
inline namespace EnumExtensions {

// Every member of the table, in ascending order of value compared as unsigned numbers.
template <class TEnum>
requires std::is_enum_v<TEnum> std::vector<TEnum> GetValues(const Engine::EnumTable<TEnum>& members) {
    using Bits = std::make_unsigned_t<std::underlying_type_t<TEnum>>;
    std::vector<TEnum> values;
    for (const auto& entry : members.Entries()) values.push_back(entry.Value);
    std::ranges::stable_sort(values, {}, [](TEnum value) { return static_cast<Bits>(value); });
    return values;
}

// The flag members whose bits are all set in combinedValue, in GetValues order, leaving out
// combinedValue itself (a zero member qualifies unless combinedValue is zero).
template <class TEnum>
requires std::is_enum_v<TEnum> std::vector<TEnum> GetEnumValuesFromCombined(const Engine::EnumTable<TEnum>& members, TEnum combinedValue) {
    using Bits = std::make_unsigned_t<std::underlying_type_t<TEnum>>;
    const Bits combined = static_cast<Bits>(combinedValue);
    std::vector<TEnum> parts;
    for (TEnum member : GetValues(members)) {
        const Bits bits = static_cast<Bits>(member);
        if (member != combinedValue && (combined & bits) == bits) parts.push_back(member);
    }
    return parts;
}

}  // namespace EnumExtensions
}  // namespace Toolkit
