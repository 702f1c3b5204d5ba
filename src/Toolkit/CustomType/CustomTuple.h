#pragma once
#include <utility>

namespace Toolkit {

// A designer-filled pair, typically an enumeration value mapped to a scene object.
template <class T1, class T2>
class CustomTuple {
public:
    CustomTuple() = default;
    CustomTuple(T1 item1, T2 item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}

    T1 Item1{};
    T2 Item2{};
};

}  // namespace Toolkit
