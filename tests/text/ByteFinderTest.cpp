#include "text/ByteFinder.h"

#include <gtest/gtest.h>

#include <string>

namespace cq {
namespace {

// A chosen byte at every place of texts up to three words long, among bytes that differ from a
// chosen one in a single bit or in the high bit only (which an eight-at-a-time search could
// take for it), found from every start; a text without one gives its size.
TEST(ByteFinder, FindsTheFirstChosenByteFromAnyStart) {
    constexpr ByteFinder<3> finder({'\t', '\r', '\n'});
    using namespace std::string_view_literals;
    constexpr std::string_view kChosen = "\t\r\n";
    constexpr std::string_view kOthers = "\x08\x0c\x0b\x89\x8d\x8a\x00\xff\x01"sv;
    for (std::size_t size = 0; size <= 24; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            std::string text(size, ' ');
            for (std::size_t i = 0; i < size; ++i) {
                text[i] = kOthers[(i + at) % kOthers.size()];
            }
            if (at < size) {
                text[at] = kChosen[at % kChosen.size()];
            }
            for (std::size_t from = 0; from <= size; ++from) {
                EXPECT_EQ(finder.Find(text, from), from <= at ? at : size)
                    << "size " << size << ", chosen byte at " << at << ", from " << from;
            }
        }
    }
}

} // namespace
} // namespace cq
