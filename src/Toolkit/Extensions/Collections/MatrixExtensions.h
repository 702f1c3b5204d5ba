#pragma once
#include "Engine/Core/Random.h"
#include "Toolkit/CustomType/Matrix.h"

#include <cstddef>
#include <utility>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::MatrixExtensions::X.
inline namespace MatrixExtensions {

// Mirrors every row in place (columns in reverse order); a matrix without columns is left as it is.
template <class T>
Matrix<T>& Reverse(Matrix<T>& matrix) {
    const std::size_t columns = matrix.Columns();
    if (columns == 0) return matrix;
    using std::swap;
    for (std::size_t row = 0; row < matrix.Rows(); ++row)
        for (std::size_t j = 0; j <= (columns - 1) / 2; ++j) swap(matrix(row, j), matrix(row, columns - 1 - j));
    return matrix;
}

// Backward Fisher-Yates over the row-major cells: n = cells - 1 down to 1, each drawing over
// [0, n + 1). A matrix of 0 or 1 cells makes no draw.
template <class T>
Matrix<T>& Shuffle(Matrix<T>& matrix) {
    using std::swap;
    for (int n = static_cast<int>(matrix.Count()) - 1; n >= 1; --n) {
        const int a = Engine::Random::Range(0, n + 1);
        swap(matrix.Flat(static_cast<std::size_t>(n)), matrix.Flat(static_cast<std::size_t>(a)));
    }
    return matrix;
}

// A new matrix with rows and columns exchanged.
template <class T>
Matrix<T> Transpose(const Matrix<T>& matrix) {
    Matrix<T> result(matrix.Columns(), matrix.Rows());
    for (std::size_t r = 0; r < matrix.Rows(); ++r)
        for (std::size_t c = 0; c < matrix.Columns(); ++c) result(c, r) = matrix(r, c);
    return result;
}

}  // namespace MatrixExtensions
}  // namespace Toolkit
