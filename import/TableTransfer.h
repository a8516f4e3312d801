#pragma once

#include "import/TableImport.h"

#include <optional>
#include <string>
#include <string_view>

namespace cq {

// A compact, versioned form of what reading a table gave (a table or why there is none), in
// which the table reader hands it to the window's process. Counts and numbers take 7 bits a
// byte; texts are their length and their bytes; the cells follow as three blocks of fixed-size
// entries and bytes, each copied and checked as a whole.
std::string TableTransferBytes(const ImportedTable& imported);

// What the bytes hold, when they are exactly such a form of a table that holds the model
// invariant within the largest table, with UTF-8 texts, header and footer rows within its rows
// and codes that name items of their lists; nothing for any other bytes.
std::optional<ImportedTable> TableFromTransfer(std::string_view bytes);

// The bytes that TransferWriter and TransferReader share: numbers 7 bits a byte, the low bits
// first, and texts as their length and their bytes.
class TransferWriter {
public:
    explicit TransferWriter(std::string& out) : out_(out) {}
    void Number(std::uint64_t n);
    void Text(std::string_view text);
    // Room for `size` bytes, written as a text of that length, to be filled before anything
    // else is written.
    char* Block(std::size_t size);
    // Makes room for `size` more bytes, so that they are appended without moving the others.
    void Reserve(std::size_t size) { out_.reserve(out_.size() + size); }
    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }

private:
    std::string& out_;
};

// Reads what TransferWriter wrote; once anything is missing or out of its range every further
// read gives nothing and Failed is true.
class TransferReader {
public:
    explicit TransferReader(std::string_view in) : in_(in) {}
    // A number of at most `highest`.
    std::optional<std::uint64_t> Number(std::uint64_t highest);
    std::optional<std::string_view> Text();
    std::optional<std::uint8_t> Byte(std::uint8_t highest);
    // True when every byte was read and none failed.
    bool AtEnd() const { return !failed_ && in_.empty(); }
    bool Failed() const { return failed_; }

private:
    std::nullopt_t Fail() {
        failed_ = true;
        return std::nullopt;
    }

    std::string_view in_;
    bool failed_ = false;
};

} // namespace cq
