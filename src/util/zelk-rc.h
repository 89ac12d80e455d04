// ZelkRc: an ini-style file, such as the settings or a desktop entry.
//
// Entries are those of the current group; a null group is the unnamed one at the top of the file.
// Texts that are read stay valid until the rc is closed. An rc belongs to one thread.
#pragma once

#include "base/text.h"
#include "util/zelk-resource.h"

#include <limits>

struct ZelkRc;

// Flushes first.
void zelk_rc_close(ZelkRc* rc);

template <> struct Deleter<ZelkRc> : FreedBy<zelk_rc_close> {};

// Null when the file cannot be read, or holds more than `size_limit` bytes. A writable rc may be
// opened on a file that is not there yet.
Owned<ZelkRc> zelk_rc_simple_open(const char* filename, bool readonly,
                                  size_t size_limit = std::numeric_limits<size_t>::max());
// The user's file, which takes all changes, over the system's files of the same resource name.
Owned<ZelkRc> zelk_rc_config_open(ZelkResourceType type, const char* resource, bool readonly);

// A failure is logged, and leaves the old file in place and the rc dirty.
void zelk_rc_flush(ZelkRc* rc);
// Pending changes stay in memory but are not written.
void zelk_rc_rollback(ZelkRc* rc);
bool zelk_rc_is_dirty(const ZelkRc* rc);
bool zelk_rc_is_readonly(const ZelkRc* rc);
const char* zelk_rc_get_locale(const ZelkRc* rc);

// The unnamed group comes first, as "[NULL]".
Strings zelk_rc_get_groups(const ZelkRc* rc);
std::optional<Strings> zelk_rc_get_entries(const ZelkRc* rc, const char* group);
const char* zelk_rc_get_group(const ZelkRc* rc);
bool zelk_rc_has_group(const ZelkRc* rc, const char* group);
void zelk_rc_set_group(ZelkRc* rc, const char* group);
void zelk_rc_delete_group(ZelkRc* rc, const char* group, bool global = false);

bool zelk_rc_has_entry(const ZelkRc* rc, const char* key);
void zelk_rc_delete_entry(ZelkRc* rc, const char* key, bool global = false);

const char* zelk_rc_read_entry(const ZelkRc* rc, const char* key, const char* fallback);
const char* zelk_rc_read_entry_untranslated(const ZelkRc* rc, const char* key,
                                            const char* fallback);
bool zelk_rc_read_bool_entry(const ZelkRc* rc, const char* key, bool fallback);
int zelk_rc_read_int_entry(const ZelkRc* rc, const char* key, int fallback);
// A null delimiter is a comma.
std::optional<Strings> zelk_rc_read_list_entry(const ZelkRc* rc, const char* key,
                                               const char* delimiter);

void zelk_rc_write_entry(ZelkRc* rc, const char* key, const char* value);
void zelk_rc_write_bool_entry(ZelkRc* rc, const char* key, bool value);
void zelk_rc_write_int_entry(ZelkRc* rc, const char* key, int value);
void zelk_rc_write_list_entry(ZelkRc* rc, const char* key, const Strings& value,
                              const char* delimiter);
