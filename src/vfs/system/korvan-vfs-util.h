// Small helpers that all of korvan-vfs shares: errors, file names, sizes and desktop entries.
#pragma once

#include "vfs/paths/korvan-vfs-path.h"

inline constexpr char desktop_entry_group[] = "Desktop Entry";
// A desktop entry is read no further, and a longer file is none. Every translation of every key
// that one needs fits many times over, while a file that another program keeps writing to ends.
inline constexpr size_t desktop_entry_size_limit = size_t{1} << 20;

// These set a file error and are always false, for `return _korvan_vfs_set_error…(…)`.
bool _korvan_vfs_set_error_from_errno(GError** error, int code);
// The formatted text, ": " and the system's text.
bool _korvan_vfs_set_error_with_errno(GError** error, int code, const char* format, ...)
    G_GNUC_PRINTF(3, 4);
bool _korvan_vfs_set_error_not_supported(GError** error);
bool _korvan_vfs_set_error_invalid(GError** error, const char* message);

// Fails as not supported when any of the paths is in the trash.
bool _korvan_vfs_check_only_local(ListView<KorvanVfsPath> paths, GError** error);

// Resolves ".", ".." and runs of '/' without a look at the disk.
std::string korvan_vfs_canonicalize_filename(const char* filename);
// Expands a leading "~" or "~user".
OptionalText korvan_vfs_expand_filename(const char* filename, GError** error);

std::string korvan_vfs_humanize_size(gint64 size);

// Fails on a bad escape, and on one that stands for NUL or for any of `rejected`.
OptionalText _korvan_vfs_uri_unescape(const char* text, gssize length, const char* rejected,
                                      GError** error);

// Sets the key in the user's language where the entry has it, otherwise the plain key.
bool _korvan_vfs_desktop_file_set_string(const char* filename, const char* key, const char* value,
                                         GError** error);
