// A heap array of a fixed number of elements, owned alone, with its elements left uninitialised by
// allocate() so that a buffer about to be overwritten whole costs no extra pass. An array is absent until
// allocated and again after clear() or release(); an allocated array of 0 elements is present and empty.
//
// clear() keeps the storage for the next allocate(): reloading a trace of about the same length then
// writes into memory already in place instead of fresh pages from the system. The storage kept is at
// most twice what the last allocation asked for, or one and a half times while the length grows.
// resize() lengthens a present array in place, moving it only when its storage runs out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>

namespace wavomat {

template <typename T>
class OwnedArray {
public:
    // Makes the array present with count uninitialised elements. Throws std::bad_alloc; the array is
    // absent and holds no storage then.
    std::span<T> allocate(std::size_t count) {
        if (data_ == nullptr || count > capacity_ || count < capacity_ / 2) {
            // Growing by at least half again, so that a length that keeps growing is rarely moved.
            const std::size_t capacity =
                count > capacity_ ? std::max(count, capacity_ + capacity_ / 2) : count;
            release(); // the old storage goes first: the two are never held at once
            data_ = std::make_unique_for_overwrite<T[]>(capacity);
            capacity_ = capacity;
        }
        size_ = count;
        present_ = true;
        return span();
    }

    // Makes a present array count elements long, keeping its first min(size(), count) elements; the
    // elements beyond them are uninitialised. An array that keeps growing is moved rarely: a move leaves
    // room for half as many elements again. Throws std::bad_alloc; the array is then as it was.
    std::span<T> resize(std::size_t count) {
        if (!present_) {
            return allocate(count);
        }
        if (count > capacity_) {
            const std::size_t capacity = count + count / 2;
            auto grown = std::make_unique_for_overwrite<T[]>(capacity);
            std::copy_n(data_.get(), size_, grown.get());
            data_ = std::move(grown);
            capacity_ = capacity;
        }
        size_ = count;
        return span();
    }

    // Absent; the storage stays for the next allocate().
    void clear() noexcept {
        size_ = 0;
        present_ = false;
    }

    // Absent, with the storage freed.
    void release() noexcept {
        clear();
        data_.reset();
        capacity_ = 0;
    }

    // Frees the storage of an absent array.
    void trim() noexcept {
        if (!present_) {
            release();
        }
    }

    [[nodiscard]] bool present() const noexcept { return present_; }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    // Elements the storage has room for, present or not.
    [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }
    [[nodiscard]] std::span<T> span() noexcept { return {data_.get(), size_}; }
    [[nodiscard]] std::span<const T> span() const noexcept { return {data_.get(), size_}; }

private:
    std::unique_ptr<T[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    bool present_ = false;
};

} // namespace wavomat
