/*
 * Reshapes and empties the flat row-major cell block. It keeps texts_ and formats_ at rows_ *
 * cols_ entries each, so one index() serves both.
 */
#include "gridcells.h"

#include <algorithm>
#include <utility>

namespace platqt::gridimpl {

void Cells::resize(int rows, int cols) {
    if (rows == rows_ && cols == cols_) {
        return;
    }
    const auto size = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // With the column count unchanged, a kept cell keeps its flat index, so rows are added or
    // dropped at the end without moving the others.
    if (cols == cols_) {
        texts_.resize(size);
        formats_.resize(size);
        rows_ = rows;
        return;
    }
    std::vector<QString> texts(size);
    std::vector<CellFormat> formats(size);
    const int keptRows = std::min(rows, rows_);
    const int keptCols = std::min(cols, cols_);
    for (int r = 0; r < keptRows; ++r) {
        for (int c = 0; c < keptCols; ++c) {
            const std::size_t to =
                static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
            // index() still counts with the old cols_, so the members change only after this loop.
            // Going from 3 to 5 columns, cell (1, 2) moves from 1 * 3 + 2 = 5 to 1 * 5 + 2 = 7.
            texts[to] = std::move(texts_[index(r, c)]);
            formats[to] = formats_[index(r, c)];
        }
    }
    texts_ = std::move(texts);
    formats_ = std::move(formats);
    rows_ = rows;
    cols_ = cols;
}

void Cells::clear() {
    std::fill(texts_.begin(), texts_.end(), QString());
    std::fill(formats_.begin(), formats_.end(), CellFormat{});
}

} // namespace platqt::gridimpl
