// Surviving windows that vanish while the toolkit asks about them.
#pragma once

// When a drag starts, GTK+ 2 asks about every window on the screen, and ends the process if one has
// been closed since it listed them. This makes those two questions merely fail. Call it after the
// toolkit has started; a second call changes nothing.
void tolerate_vanished_windows();
