#pragma once

#include "import/TableImport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the window and the table reader say to each other beside the answer (TableTransfer):
// the reader's arguments, its request and its exit codes.

namespace cq {

inline constexpr std::string_view kTableReaderMode = "--cellquilt-table-reader";
inline constexpr std::string_view kReaderProtocolVersion = "3";
// The descriptor a file request gives the file as.
inline constexpr int kReaderFileDescriptor = 3;
// The descriptor of the memory the reader writes its answer into, which the window maps once
// the reader has ended.
inline constexpr int kReaderAnswerDescriptor = 4;
// The most the answer may take: more than the transfer form of the largest table with texts of
// any sensible length.
inline constexpr std::size_t kMaxAnswerBytes = std::size_t{512} << 20;
// Exit codes of the reader beside 0 (the table written): out of memory, a request it does not
// understand.
inline constexpr int kReaderExitOutOfMemory = 3;
inline constexpr int kReaderExitBadRequest = 4;

// What the reader may take: memory (address space) and processor time in the reader itself,
// and the time the window waits for it.
struct ReaderLimits {
    std::size_t memoryBytes = std::size_t{2} << 30;
    int cpuSeconds = 20;
    std::chrono::milliseconds wait{30'000};
    // Tab- and comma-separated files up to this size are read in the window's process instead:
    // their reading is linear in the file, in no parser but the program's own, and its memory is
    // bounded by the largest table and the file, so that none of the limits above has anything
    // to stop, and a process of its own would cost more than the reading.
    std::size_t separatedInProcessBytes = std::size_t{8} << 20;
};

// Whether the reader's memory limit is set: the sanitizers reserve address space by the
// terabyte, so that their builds read without one.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kReaderMemoryLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kReaderMemoryLimited = false;
#else
inline constexpr bool kReaderMemoryLimited = true;
#endif
#else
inline constexpr bool kReaderMemoryLimited = true;
#endif

// A request for the reader: a file's table, the page's table `tableIndex` for HTML
// (ImportTableFile), or the clipboard's (ImportClipboardTable).
std::string FileRequest(const std::filesystem::path& name, const CellReading& reading,
                        const TableDocument& base, std::size_t tableIndex = 0);
std::string ClipboardRequest(std::string_view html, std::string_view text,
                             const CellReading& reading, const TableDocument& base);
// The same request in two steps, so that the clipboard's texts, which may be large, can be added
// where the document is not at hand: what the document and the settings give, then the texts.
std::string ClipboardRequestStart(const CellReading& reading, const TableDocument& base);
void AddClipboardTexts(std::string& request, std::string_view html, std::string_view text);

enum class RequestKind : std::uint8_t { file, clipboard };

// The kind of request that `request` is, nothing when it is no request.
std::optional<RequestKind> KindOfRequest(std::string_view request);

// A request as the reader reads it; `first` is the file's name or the clipboard's HTML,
// `second` the clipboard's text.
struct ReaderRequest {
    RequestKind kind = RequestKind::file;
    CellReading reading;
    TableDocument base;
    std::string_view first;
    std::string_view second;
    std::size_t tableIndex = 0;
};

// The request that `request` holds, nothing when it holds none whole.
std::optional<ReaderRequest> ReadRequest(std::string_view request);

} // namespace cq
