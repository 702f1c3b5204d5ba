#pragma once
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Toolkit {

// A sequence whose elements are worked out only when it is enumerated, afresh each time (so an
// input changed in between is seen). Each begin() runs the producer once; enumerations of the
// same sequence are independent of each other.
template <class T>
class LazySequence {
public:
    using Producer = std::function<std::vector<T>()>;

    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<const std::vector<T>> items) : _items(std::move(items)) {}

        const T& operator*() const { return (*_items)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        void operator++(int) { ++_index; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return !it._items || it._index >= it._items->size(); }

    private:
        std::shared_ptr<const std::vector<T>> _items;
        std::size_t _index = 0;
    };

    explicit LazySequence(Producer producer) : _producer(std::move(producer)) {}

    Iterator begin() const { return Iterator(std::make_shared<const std::vector<T>>(_producer())); }
    std::default_sentinel_t end() const { return {}; }

    std::vector<T> ToVector() const { return _producer(); }

private:
    Producer _producer;
};

}  // namespace Toolkit
