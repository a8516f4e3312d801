#pragma once

#include "model/TableDocument.h"
#include "session/RecoveryCopy.h"
#include "session/RecoveryStore.h"

#include <filesystem>
#include <optional>

namespace cq {

class PlatformServices;
class TableReaderClient;

// A table restored from a copy that a run no longer alive left, with what the copy records of
// the table's file; the copy stays until this run has written its own.
struct RestoredCopy {
    TableDocument table;
    RecoveryHeader header;
    AbandonedCopy copy;
};

// Offers the copies left in the state folder `folder`, newest first, each to be restored,
// discarded or kept for a later start; the first one restored is read and returned. A copy is
// read by the table reader as a paste of its markup onto `base` is, with its limits: whatever
// the copy holds, the reader alone ends on it. A copy that gives no table says why and is offered
// to be kept or discarded.
std::optional<RestoredCopy> RestoreAbandonedCopy(const std::filesystem::path& folder,
                                                 PlatformServices& services,
                                                 TableReaderClient& reader,
                                                 const TableDocument& base);

} // namespace cq
