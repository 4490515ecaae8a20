// A fixed-size array of trivially copyable values that starts out all zero
// bytes, for tables that are cleared when made and then filled at random
// (the string table's slots). Its memory comes from allocateZeroed: a large
// array is not cleared twice (by the kernel, then by a fill), and its pages
// are touched only as values go in.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "model/huge_page_allocator.h"

namespace gm::model {

template <typename T>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T>, "the all-zero bytes must be a valid T");

 public:
  ZeroedArray() = default;
  explicit ZeroedArray(size_t size)
      : data_(size ? static_cast<T*>(allocateZeroed(size * sizeof(T))) : nullptr), size_(size) {}
  ZeroedArray(const ZeroedArray& other) : ZeroedArray(other.size_) {
    if (size_) std::memcpy(static_cast<void*>(data_), other.data_, size_ * sizeof(T));
  }
  ZeroedArray(ZeroedArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ZeroedArray& operator=(ZeroedArray other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~ZeroedArray() { freeZeroed(data_, size_ * sizeof(T)); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  T* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace gm::model
