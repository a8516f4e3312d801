#pragma once

#include "import/TableImport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cq {

// What a page's bytes are known by without the bytes: their size and a hash of them, with the
// time the file had when they were read or written.
struct PageIdentity {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    long long modified = 0; // nanoseconds since the epoch; 0 when not known

    bool operator==(const PageIdentity&) const = default;
    // Whether `bytes` are the bytes this identity was taken of: their size and hash agree. The
    // time is not asked, so a page touched but not changed is the same page.
    bool Names(std::string_view bytes) const;
};

std::uint64_t HashOfBytes(std::string_view bytes);
PageIdentity IdentityOf(std::string_view bytes, long long modified);

// The table's page as far as it is known without its bytes: the page's identity, and where the
// table stands in it and in which encoding (the place), which of the page's tables it is and a
// hash of its element's bytes. A recovery copy records it, so that the restored table finds its
// place again.
struct PageRecord {
    PageIdentity page;
    TablePlace place;
    std::size_t tableIndex = 0; // among the page's tables, counted as ImportPageTable counts them
    std::uint64_t tableHash = 0;

    bool operator==(const PageRecord&) const = default;
};

} // namespace cq
