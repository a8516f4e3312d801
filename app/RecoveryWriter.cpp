/*
 * Keeps a recovery copy in step with the editor through one single-shot timer. The editor's
 * notifications reach Schedule, which starts the timer, and its timeout runs WriteNow, which opens
 * the store on first need, composes the copy into buffers reused between writes and hands it over.
 * A change back to unmodified stops the timer and removes the copy.
 */
#include "app/RecoveryWriter.h"

#include "app/Messages.h"

namespace cq {

RecoveryWriter::RecoveryWriter(TableEditor& editor,
                               std::optional<std::filesystem::path> stateFolder,
                               std::function<RecoveryHeader()> header,
                               std::function<void(const QString&)> unsaved)
    : editor_(editor), folder_(std::move(stateFolder)), header_(std::move(header)),
      unsaved_(std::move(unsaved)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { WriteNow(); });
    editor_.AddListener(*this);
}

RecoveryWriter::~RecoveryWriter() {
    editor_.RemoveListener(*this);
}

// The markup of 200 x 1000 cells is built in well under a millisecond and written in a few, so
// the copy is written here on the event loop (see the RecoveryCopy benchmark).
bool RecoveryWriter::WriteNow() {
    timer_.stop();
    if (!editor_.Modified() || !folder_) {
        return false;
    }
    // A failed open leaves the store empty, so the next write tries to open it again.
    if (!store_) {
        int error = 0;
        std::optional<RecoveryStore> opened = RecoveryStore::Open(*folder_, &error);
        if (!opened) {
            return Unsaved({ReplaceFailure::system, error});
        }
        store_.emplace(std::move(*opened));
    }
    ComposeRecoveryCopy(editor_.Document(), header_(), buffer_, copy_);
    const ReplaceResult written = store_->Write(copy_);
    return written.Replaced() || Unsaved(written);
}

bool RecoveryWriter::Unsaved(const ReplaceResult& result) {
    if (!unsavedTold_) {
        unsavedTold_ = true;
        unsaved_(RecoveryUnsavedText(result));
    }
    return false;
}

void RecoveryWriter::Keep() {
    timer_.stop();
    if (store_) {
        store_->Keep();
    }
}

void RecoveryWriter::Schedule() {
    // A running timer isn't restarted, so steady editing can't put the write off for ever: after
    // commands at 0 s and 1.5 s the copy is written at 2 s with both.
    if (editor_.Modified() && !timer_.isActive()) {
        timer_.start();
    }
}

void RecoveryWriter::UnitEnded() {
    Schedule();
}

void RecoveryWriter::ModifiedChanged(bool modified) {
    if (modified) {
        Schedule();
        return;
    }
    timer_.stop();
    if (store_) {
        store_->Remove();
    }
}

} // namespace cq
