// The limit of open files. A job holds descriptors at each level of the tree that it walks, so
// the library takes as many as it may when it starts, up to the hard limit.
#pragma once

#include <glib.h>

// Raises the soft limit to the hard one, and remembers the soft limit that this process started
// with.
void _korvan_vfs_raise_file_limit();

// For g_spawn_*(): a launched program gets back the soft limit that this one started with, since
// some still use select(), which watches no descriptor above FD_SETSIZE. Runs in the child between
// fork and exec, and so makes no call but getrlimit() and setrlimit().
void _korvan_vfs_give_back_file_limit(gpointer unused);
