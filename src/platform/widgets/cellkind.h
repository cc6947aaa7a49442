#pragma once

namespace lab::widgets {

// How a cell of the editable grid takes input. The numbers are the ones the
// windows set.
enum class CellKind {
    None = 0,    // shown, never edited
    Check = 1,   // a tick box: a click or Space toggles "True"/"False"
    Display = 2, // shown, not typed; the window acts on it (a result sheet)
    Text = 3,    // typed into a text editor
    List = 4,    // chosen from the grid's drop-down list
};

} // namespace lab::widgets
