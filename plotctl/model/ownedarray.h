// A heap array of a fixed number of elements, owned alone, with its elements left uninitialised by
// allocate() so that a buffer about to be overwritten whole costs no extra pass. An array that was never
// allocated (or was released) is absent; an allocated array of 0 elements is present and empty.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace wavomat {

template <typename T>
class OwnedArray {
public:
    // Replaces the contents with count uninitialised elements. Throws std::bad_alloc; the array is absent
    // then.
    std::span<T> allocate(std::size_t count) {
        release();
        data_ = std::make_unique_for_overwrite<T[]>(count);
        size_ = count;
        return span();
    }

    void release() noexcept {
        data_.reset();
        size_ = 0;
    }

    [[nodiscard]] bool present() const noexcept { return data_ != nullptr; }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] std::span<T> span() noexcept { return {data_.get(), size_}; }
    [[nodiscard]] std::span<const T> span() const noexcept { return {data_.get(), size_}; }

private:
    std::unique_ptr<T[]> data_; // new T[0] is a pointer of its own, never null: present and empty
    std::size_t size_ = 0;
};

} // namespace wavomat
