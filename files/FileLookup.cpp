#include "files/FileLookup.h"

#include "text/TextCodec.h"

#include <algorithm>
#include <fstream>

namespace cq {

std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                  std::string_view name) {
    std::error_code ec;
    const std::filesystem::path exact = folder / std::filesystem::path(std::string(name));
    if (std::filesystem::is_regular_file(exact, ec)) {
        return exact;
    }
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (EqualsIgnoringAsciiCase(it->path().filename().string(), name) &&
            it->is_regular_file(ec)) {
            return it->path();
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadFileHead(const std::filesystem::path& file, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    constexpr std::size_t kChunk = 64 * 1024;
    while (in && bytes.size() < maxBytes) {
        const std::size_t start = bytes.size();
        const std::size_t want = std::min(kChunk, maxBytes - start);
        bytes.resize(start + want);
        in.read(bytes.data() + start, static_cast<std::streamsize>(want));
        bytes.resize(start + static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

} // namespace cq
