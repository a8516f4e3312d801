#pragma once

#include "setup/UiLanguage.h"

#include <filesystem>

namespace cq {

// The program's translation of its interface lies beside it under this name; the Japanese
// texts are the source texts and need none.
inline constexpr char kEnglishTranslation[] = "cellquilt_en.qm";

// Chooses the interface's language for the program `executable` (its `Language` setting, else
// the system's interface languages) and puts the program's and Qt's own translations for it in
// place of those of an earlier choice. Without the program's translation beside it the
// interface stays Japanese. Before any window is made, since each names its texts as it is
// built.
UiLanguage InstallTranslations(const std::filesystem::path& executable);

// The language the last InstallTranslations chose; Japanese before any.
UiLanguage ShownLanguage();

} // namespace cq
