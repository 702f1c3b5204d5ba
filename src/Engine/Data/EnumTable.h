#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Names of an enumeration's members, written out once per enumeration (C++ has no reflection):
//   const EnumTable<SaveKey> SaveKeyNames{{SaveKey::CountCoin, "CountCoin"}, {SaveKey::CountRevive, "CountRevive"}};
// Entries keep the order given, which is the member order callers iterate in.
template <class E>
class EnumTable {
public:
    struct Entry {
        E Value;
        std::string Name;
    };

    EnumTable(std::initializer_list<Entry> entries) : _entries(entries) {}

    // The member's name; empty for a value the table does not list.
    std::string_view Name(E value) const {
        for (const auto& entry : _entries) {
            if (entry.Value == value) return entry.Name;
        }
        return {};
    }

    // The member with exactly this name (case matters).
    std::optional<E> Parse(std::string_view name) const {
        for (const auto& entry : _entries) {
            if (entry.Name == name) return entry.Value;
        }
        return std::nullopt;
    }

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace Engine
