// The order of file names.
#pragma once

// Of two UTF-8 names, character by character, with runs of digits as numbers of any length.
// Characters beyond ASCII go by the locale's collation, which need not be a strict order.
int compare_names(const char* a, const char* b, bool case_sensitive);
