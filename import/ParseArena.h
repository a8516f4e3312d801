#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace cq {

// The memory of one parse. Blocks come in a few sizes, cut from pieces that grow as the parse
// goes on, and a block freed goes on a list of its size for the next of that size; larger
// blocks come from the heap. Everything goes back at once with the arena, so a tree built in
// it is not walked to be freed. Memory that cannot be had ends the process through the
// new-handler when one is set, as the parser does not check what it gets.
class ParseArena {
public:
    ParseArena() = default;
    ~ParseArena();
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    void* Allocate(std::size_t size);
    void Free(void* block);

    // Blocks of up to 64 KiB come in this many sizes.
    static constexpr std::size_t kClasses = 24;

private:
    struct Piece {
        void* memory;
        std::size_t size;
    };
    struct LargeBlock;

    void NewPiece(std::size_t atLeast);

    std::array<void*, kClasses> freeBlocks_{};
    std::vector<Piece> pieces_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    LargeBlock* large_ = nullptr;
};

} // namespace cq
