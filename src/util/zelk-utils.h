// Utility basics: folders, the text domain, locales and the environment.
#pragma once

#include "base/text.h"

#include <sys/types.h>

// Creates a folder with `mode`, and its missing parents so that the owner can write to them.
bool zelk_mkdirhier(const char* path, mode_t mode, GError** error);

// Binds the domain and makes it the default one. A null codeset is UTF-8.
void zelk_textdomain(const char* package, const char* localedir, const char* codeset);
// For a library that is about to translate: binds the program's domain unless the program has.
void _zelk_i18n_init();

inline constexpr unsigned ZELK_LOCALE_FULL_MATCH = 50;
inline constexpr unsigned ZELK_LOCALE_NO_MATCH = 0;

// How well a text in `locale2` suits a reader in `locale1`.
unsigned zelk_locale_match(const char* locale1, const char* locale2);

const char* zelk_get_homedir();
// The desktop's own folder in the home, created when it is missing.
const char* zelk_get_userdir();
// The home of any user in the password database.
OptionalText zelk_get_homedir_of(const char* user_name);

// The functions ending in _r return the buffer, or null when the result does not fit.
char* zelk_get_homefile_r(char* buffer, size_t size, const char* format, ...) G_GNUC_PRINTF(3, 4);
char* zelk_get_userfile_r(char* buffer, size_t size, const char* format, ...) G_GNUC_PRINTF(3, 4);

// "NAME.LOCALE" where that exists, otherwise the name itself.
std::string zelk_get_file_localized(const char* name);
std::string zelk_get_dir_localized(const char* name);
char* zelk_get_file_localized_r(char* buffer, size_t size, const char* name);
char* zelk_get_dir_localized_r(char* buffer, size_t size, const char* name);

// The first of the ':'-separated templates that passes the test. In a template %F is the file name,
// %N the program's name, %L the locale, and %l the locale or any of its shorter forms.
char* zelk_get_path_localized(char* dst, size_t size, const char* paths, const char* filename,
                              GFileTest test);

const char* zelk_version_string();

enum ZelkLicenseTextType { ZELK_LICENSE_TEXT_BSD, ZELK_LICENSE_TEXT_GPL, ZELK_LICENSE_TEXT_LGPL };

const char* zelk_get_license_text(ZelkLicenseTextType type);

int zelk_putenv(const char* assignment);
int zelk_setenv(const char* name, const char* value, bool overwrite);
void zelk_unsetenv(const char* name);

std::string zelk_gethostname();

// Expands a leading "~" or "~user", and every $NAME that `envp` or the environment knows.
std::string zelk_expand_variables(const char* command, const char* const* envp);
