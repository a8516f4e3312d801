#pragma once

#include "app/PlatformServices.h"

#include <QDialog>

#include <optional>
#include <type_traits>

namespace cq {

// Shows the dialog modally with the values it is given; what the user chose on OK, nothing
// otherwise.
template <class Dialog, class... Shown>
auto AskDialog(PlatformServices& services, Dialog& dialog, const Shown&... shown)
    -> std::optional<std::remove_cvref_t<decltype(dialog.Chosen())>> {
    dialog.Present(shown...);
    if (services.ExecDialog(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Chosen();
}

} // namespace cq
