/*
 * Copies bytes into an owned block that Reserve enlarges, keeping its contents.
 */
#include "ranking/byte_buffer.h"

#include <cstring>
#include <utility>

namespace puntwijzer {

ByteBuffer::ByteBuffer(std::string_view bytes) {
    Reserve(bytes.size());
    if (!bytes.empty()) std::memcpy(data_.get(), bytes.data(), bytes.size());
    size_ = bytes.size();
}

void ByteBuffer::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    std::unique_ptr<char[]> room = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(room.get(), data_.get(), size_);
    // Frees the old block, so the copy has to come first; a failed allocation throws before any
    // member changes.
    data_ = std::move(room);
    capacity_ = capacity;
}

}  // namespace puntwijzer
