#pragma once

#include "html/MarkupBuffer.h"
#include "model/TableEditor.h"
#include "model/TableListener.h"
#include "session/RecoveryCopy.h"
#include "session/RecoveryStore.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace cq {

// Keeps this run's recovery copy of the table while it is modified: written a short while after
// a command that left it modified (the writes of a quick run of commands made one), removed as
// soon as it is unmodified again (saved, opened, or undone back to its saved state) and when the
// writer goes, unless it is kept for a run after this one. Nothing is made in the state folder
// before the first copy is written. The first copy that cannot be written (its folder cannot be
// made or written, the disk is full) is told once in the run, with the reason.
class RecoveryWriter final : public QObject, public TableListener {
public:
    // The delay between a command that left the table modified and the copy's write.
    static constexpr int kDelayMs = 2000;

    // `header` gives what the copy holds beside the table as it is when written; `unsaved` is
    // given the text that says why a copy was not written.
    RecoveryWriter(TableEditor& editor, std::optional<std::filesystem::path> stateFolder,
                   std::function<RecoveryHeader()> header,
                   std::function<void(const QString&)> unsaved);
    ~RecoveryWriter() override;
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Writes the copy at once when the table is modified; whether it is written.
    bool WriteNow();
    // The copy stays when the writer goes (the program ends on a signal).
    void Keep();

    void UnitEnded() override;
    void ModifiedChanged(bool modified) override;

private:
    void Schedule();
    // Tells the reason, the first time only; returns false.
    bool Unsaved(const ReplaceResult& result);

    TableEditor& editor_;
    std::optional<std::filesystem::path> folder_;
    std::function<RecoveryHeader()> header_;
    std::function<void(const QString&)> unsaved_;
    bool unsavedTold_ = false;
    std::optional<RecoveryStore> store_;
    QTimer timer_;
    MarkupBuffer buffer_;
    std::string copy_;
};

} // namespace cq
