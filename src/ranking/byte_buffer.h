// Bytes in memory that reads write into directly: room is made for them
// without filling it with anything first, so each byte of a file is
// written once, by the read itself.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace puntwijzer {

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::string_view bytes);

    char* data() noexcept { return data_.get(); }
    const char* data() const noexcept { return data_.get(); }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }

    // Room for `capacity` bytes in all, the bytes held kept.
    void Reserve(std::size_t capacity);
    // Takes the bytes written into the room after the ones held (or drops
    // bytes from the end): `size` is at most the capacity.
    void Resize(std::size_t size) noexcept { size_ = size; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace puntwijzer
