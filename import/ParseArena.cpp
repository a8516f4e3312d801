#include "import/ParseArena.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace cq {

namespace {

// Every block is aligned as malloc aligns, behind a header of that size whose last word holds
// its size class.
constexpr std::size_t kAlignment = 16;
constexpr std::size_t kHeaderBytes = 16;
// Classes of 16 to 256 bytes by 16, then by powers of two to 64 KiB; above it a large block.
constexpr std::size_t kFineLimit = 256;
constexpr std::size_t kClassLimit = std::size_t{64} << 10;
constexpr std::size_t kLargeClass = ~std::size_t{0};
// The first piece suits the fragment of one cell; pieces double up to the last size.
constexpr std::size_t kFirstPiece = std::size_t{16} << 10;
constexpr std::size_t kLastPiece = std::size_t{16} << 20;

constexpr std::size_t ClassOf(std::size_t size) {
    if (size <= kFineLimit) {
        return size == 0 ? 0 : (size - 1) / 16;
    }
    return kFineLimit / 16 + static_cast<std::size_t>(std::bit_width(size - 1)) -
           static_cast<std::size_t>(std::bit_width(kFineLimit));
}

constexpr std::size_t ClassBytes(std::size_t sizeClass) {
    if (sizeClass < kFineLimit / 16) {
        return (sizeClass + 1) * 16;
    }
    return kFineLimit << (sizeClass - kFineLimit / 16 + 1);
}

// Memory from `get`, the new-handler called while there is none; without a handler the end.
template <typename Get> void* Obtain(Get get) {
    for (;;) {
        if (void* memory = get()) {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            std::abort();
        }
        handler();
    }
}

void SetClass(void* block, std::size_t sizeClass) {
    std::memcpy(static_cast<char*>(block) - sizeof sizeClass, &sizeClass, sizeof sizeClass);
}

std::size_t ClassAt(const void* block) {
    std::size_t sizeClass;
    std::memcpy(&sizeClass, static_cast<const char*>(block) - sizeof sizeClass, sizeof sizeClass);
    return sizeClass;
}

} // namespace

// A large block on the arena's list of them, in front of its header.
struct ParseArena::LargeBlock {
    LargeBlock* before;
    LargeBlock* after;
};

static_assert(ClassOf(kClassLimit) + 1 == ParseArena::kClasses &&
              ClassBytes(ClassOf(kClassLimit)) == kClassLimit);

ParseArena::~ParseArena() {
    for (LargeBlock* block = large_; block != nullptr;) {
        LargeBlock* const after = block->after;
        std::free(block);
        block = after;
    }
    for (const Piece& piece : pieces_) {
        std::free(piece.memory);
    }
}

void ParseArena::NewPiece(std::size_t atLeast) {
    std::size_t size =
        pieces_.empty() ? kFirstPiece : std::min(pieces_.back().size * 2, kLastPiece);
    while (size < atLeast) {
        size *= 2;
    }
    pieces_.reserve(pieces_.size() + 1);
    const Piece piece{Obtain([&] { return std::malloc(size); }), size};
    pieces_.push_back(piece);
    next_ = static_cast<char*>(piece.memory);
    end_ = next_ + size;
}

void* ParseArena::Allocate(std::size_t size) {
    if (size > kClassLimit) {
        constexpr std::size_t kLargeHeader = sizeof(LargeBlock) + kHeaderBytes;
        static_assert(kLargeHeader % kAlignment == 0);
        auto* large =
            static_cast<LargeBlock*>(Obtain([&] { return std::malloc(kLargeHeader + size); }));
        large->before = nullptr;
        large->after = large_;
        if (large_ != nullptr) {
            large_->before = large;
        }
        large_ = large;
        void* const block = reinterpret_cast<char*>(large) + kLargeHeader;
        SetClass(block, kLargeClass);
        return block;
    }
    const std::size_t sizeClass = ClassOf(size);
    if (void* const block = freeBlocks_[sizeClass]) {
        std::memcpy(&freeBlocks_[sizeClass], block, sizeof(void*));
        return block;
    }
    const std::size_t bytes = kHeaderBytes + ClassBytes(sizeClass);
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        NewPiece(bytes);
    }
    void* const block = next_ + kHeaderBytes;
    next_ += bytes;
    SetClass(block, sizeClass);
    return block;
}

void ParseArena::Free(void* block) {
    if (block == nullptr) {
        return;
    }
    const std::size_t sizeClass = ClassAt(block);
    if (sizeClass == kLargeClass) {
        auto* large = reinterpret_cast<LargeBlock*>(static_cast<char*>(block) - kHeaderBytes -
                                                    sizeof(LargeBlock));
        (large->before != nullptr ? large->before->after : large_) = large->after;
        if (large->after != nullptr) {
            large->after->before = large->before;
        }
        std::free(large);
        return;
    }
    std::memcpy(block, &freeBlocks_[sizeClass], sizeof(void*));
    freeBlocks_[sizeClass] = block;
}

} // namespace cq
