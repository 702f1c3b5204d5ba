#pragma once
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Toolkit {

// A rectangular two-dimensional array, stored row by row. Either dimension may be 0.
// (std::vector<bool> packs bits, so a matrix of bool would hand out proxies; it stores chars.)
template <class T>
class Matrix {
    using Stored = std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>;

public:
    Matrix() = default;
    Matrix(std::size_t rows, std::size_t columns, const T& fill = T{})
        : _rows(rows), _columns(columns), _cells(rows * columns, static_cast<Stored>(fill)) {}
    // Rows of equal length; a ragged list is an error.
    Matrix(std::initializer_list<std::initializer_list<T>> rows) : _rows(rows.size()) {
        _columns = _rows == 0 ? 0 : rows.begin()->size();
        for (const auto& row : rows) {
            if (row.size() != _columns) throw std::invalid_argument("Matrix rows must have the same length");
            for (const T& cell : row) _cells.push_back(static_cast<Stored>(cell));
        }
    }

    std::size_t Rows() const { return _rows; }
    std::size_t Columns() const { return _columns; }
    std::size_t Count() const { return _cells.size(); }

    Stored& operator()(std::size_t row, std::size_t column) { return _cells[row * _columns + column]; }
    const Stored& operator()(std::size_t row, std::size_t column) const { return _cells[row * _columns + column]; }
    // The cell at a row-major flat index.
    Stored& Flat(std::size_t index) { return _cells[index]; }
    const Stored& Flat(std::size_t index) const { return _cells[index]; }

    friend bool operator==(const Matrix&, const Matrix&) = default;

private:
    std::size_t _rows = 0;
    std::size_t _columns = 0;
    std::vector<Stored> _cells;
};

}  // namespace Toolkit
