#include "import/ParseArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace cq {
namespace {

struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char fill;
};

void Fill(Block& block, unsigned char fill) {
    block.fill = fill;
    std::memset(block.bytes, fill, block.size);
}

bool Holds(const Block& block) {
    for (std::size_t i = 0; i < block.size; ++i) {
        if (block.bytes[i] != block.fill) {
            return false;
        }
    }
    return true;
}

// Blocks of every size class and larger ones, some freed and taken again, are aligned as
// malloc's and never overlap: each keeps what was written into it.
TEST(ParseArena, BlocksKeepTheirBytesAcrossFreesAndReuse) {
    ParseArena arena;
    std::vector<Block> blocks;
    unsigned char fill = 1;
    const auto take = [&](std::size_t size) {
        Block block{static_cast<unsigned char*>(arena.Allocate(size)), size, 0};
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block.bytes) % 16, 0u) << size;
        Fill(block, fill);
        fill = fill == 255 ? 1 : fill + 1;
        blocks.push_back(block);
    };
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size = 0; size <= 300; ++size) {
            take(size);
        }
        for (std::size_t size = 512; size <= (std::size_t{1} << 20); size *= 2) {
            take(size - 1);
            take(size);
            take(size + 1);
        }
        // Every other block goes back, the even ones and the odd ones by turns.
        for (std::size_t i = round % 2; i < blocks.size(); i += 2) {
            arena.Free(blocks[i].bytes);
            blocks[i].bytes = nullptr;
        }
        std::erase_if(blocks, [](const Block& block) { return block.bytes == nullptr; });
    }
    for (const Block& block : blocks) {
        EXPECT_TRUE(Holds(block)) << block.size;
    }
    arena.Free(nullptr);
}

} // namespace
} // namespace cq
