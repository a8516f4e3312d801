/*
 * Forwards selection calls to the window, whose full type is needed here.
 */
#include "app/CommandGroup.h"

#include "app/MainWindow.h"

namespace cq {

GridRect CommandGroup::Selection() const {
    return window_.Selection();
}

void CommandGroup::SetSelection(const GridRect& rect) {
    window_.SetSelection(rect);
}

} // namespace cq
