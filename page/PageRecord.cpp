/*
 * Identifies a page by the size and hash of its bytes.
 */
#include "page/PageRecord.h"

namespace cq {

// FNV-1a over 64 bits.
std::uint64_t HashOfBytes(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : bytes) {
        // Without the cast, a signed char from 0x80 up would extend its sign into the upper bits
        // and change the hash.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    }
    return hash;
}

PageIdentity IdentityOf(std::string_view bytes, long long modified) {
    return PageIdentity{bytes.size(), HashOfBytes(bytes), modified};
}

bool PageIdentity::Names(std::string_view bytes) const {
    return bytes.size() == size && HashOfBytes(bytes) == hash;
}

} // namespace cq
