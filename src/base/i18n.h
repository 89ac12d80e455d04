// Translation: _(), N_() and C_() in the program's text domain, and the plural-aware lookup.
#pragma once

#define GETTEXT_PACKAGE "Sorbanel"
#include <glib/gi18n-lib.h>

[[gnu::format_arg(1), gnu::format_arg(2)]] inline const char*
plural(const char* one, const char* many, unsigned long count) {
  return g_dngettext(GETTEXT_PACKAGE, one, many, count);
}
