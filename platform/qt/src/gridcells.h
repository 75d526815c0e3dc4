// What the grid holds, apart from its window: the cell texts and formats in one flat row-major block, and
// the sizes of the rows and columns in twips. Growing keeps what the overlapping cells held.
#pragma once

#include "platform/qt/colorref.h"

#include <cstdint>
#include <QString>
#include <vector>

namespace platqt::gridimpl {

// A cell's own format; a colour or an alignment it does not have comes from the grid or the column.
struct CellFormat {
    static constexpr std::uint8_t kBack = 1;
    static constexpr std::uint8_t kFore = 2;

    ColorRef back = 0;
    ColorRef fore = 0;
    std::int8_t alignment = -1; // -1: the column's
    std::uint8_t has = 0;       // kBack | kFore
};

class Cells {
public:
    [[nodiscard]] int rows() const noexcept { return rows_; }
    [[nodiscard]] int cols() const noexcept { return cols_; }
    void resize(int rows, int cols);

    [[nodiscard]] const QString& text(int row, int col) const { return texts_[index(row, col)]; }
    [[nodiscard]] QString& text(int row, int col) { return texts_[index(row, col)]; }
    [[nodiscard]] const CellFormat& format(int row, int col) const { return formats_[index(row, col)]; }
    [[nodiscard]] CellFormat& format(int row, int col) { return formats_[index(row, col)]; }

    // Every text and every cell format.
    void clear();

private:
    [[nodiscard]] std::size_t index(int row, int col) const noexcept {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col);
    }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<QString> texts_;
    std::vector<CellFormat> formats_;
};

// The sizes along one axis (row heights or column widths) in twips; an entry below 0 takes the default.
class Axis {
public:
    explicit Axis(int defaultTwips) : defaultTwips_(defaultTwips) {}

    [[nodiscard]] int count() const noexcept { return static_cast<int>(twips_.size()); }
    void resize(int count) { twips_.resize(static_cast<std::size_t>(count), -1); }

    [[nodiscard]] int twips(int i) const noexcept {
        const int t = twips_[static_cast<std::size_t>(i)];
        return t < 0 ? defaultTwips_ : t;
    }
    void setTwips(int i, int twips) noexcept { twips_[static_cast<std::size_t>(i)] = twips < 0 ? -1 : twips; }
    void setDefaultTwips(int twips) noexcept { defaultTwips_ = twips; }

    // Size of entry i in pixels at dpi dots an inch (1,440 twips an inch), rounded.
    [[nodiscard]] int pixels(int i, int dpi) const noexcept { return twipsToPixels(twips(i), dpi); }

    [[nodiscard]] static constexpr int twipsToPixels(int twips, int dpi) noexcept {
        return static_cast<int>((static_cast<long long>(twips) * dpi + kTwipsPerInch / 2) / kTwipsPerInch);
    }
    [[nodiscard]] static constexpr int pixelsToTwips(int pixels, int dpi) noexcept {
        return dpi > 0 ? static_cast<int>((static_cast<long long>(pixels) * kTwipsPerInch + dpi / 2) / dpi)
                       : 0;
    }

    static constexpr int kTwipsPerInch = 1440;

private:
    int defaultTwips_;
    std::vector<int> twips_;
};

} // namespace platqt::gridimpl
