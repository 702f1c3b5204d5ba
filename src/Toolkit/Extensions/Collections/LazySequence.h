#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Toolkit {

// A sequence whose elements are worked out only when it is enumerated, afresh each time (so an
// input changed in between is seen). Each begin() runs the producer once.
template <class T>
class LazySequence {
public:
    using Producer = std::function<std::vector<T>()>;
    explicit LazySequence(Producer producer) : _producer(std::move(producer)) {}

    auto begin() const {
        _items = std::make_shared<std::vector<T>>(_producer());
        return _items->cbegin();
    }
    // Valid after begin(), for the enumeration that begin() started.
    auto end() const { return _items ? _items->cend() : typename std::vector<T>::const_iterator{}; }

    std::vector<T> ToVector() const { return _producer(); }

private:
    Producer _producer;
    mutable std::shared_ptr<std::vector<T>> _items;
};

}  // namespace Toolkit
