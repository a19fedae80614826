#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace solver {

// A fixed-size array asked to live on 2 MiB pages when it spans some. The
// search reads and writes its scores at scattered places, and with small
// pages nearly every such access would also miss the address translation
// cache.
template <typename T>
class HugePageArray {
public:
    HugePageArray(std::size_t size, T value) {
        constexpr std::size_t kHugePage = std::size_t{2} << 20;
        const std::size_t bytes = std::max<std::size_t>(size * sizeof(T), 1);
        if (bytes < kHugePage) {
            data_ = static_cast<T*>(std::malloc(bytes));
        } else {
            const std::size_t pages = (bytes + kHugePage - 1) / kHugePage;
            data_ = static_cast<T*>(std::aligned_alloc(kHugePage, pages * kHugePage));
            // Only a hint: without large pages the array works all the same.
            if (data_ != nullptr) madvise(data_, pages * kHugePage, MADV_HUGEPAGE);
        }
        if (data_ == nullptr) throw std::bad_alloc();
        std::fill(data_, data_ + size, value);
    }
    ~HugePageArray() { std::free(data_); }
    HugePageArray(const HugePageArray&) = delete;
    HugePageArray& operator=(const HugePageArray&) = delete;

    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }

private:
    T* data_ = nullptr;
};

}  // namespace solver
