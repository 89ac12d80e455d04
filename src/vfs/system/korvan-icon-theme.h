// Where the file manager and its tools find their icons.
#pragma once

// Makes icons resolve on a bare desktop: names the fallback theme and adds the program's own icons.
// Call it right after the toolkit starts and the install prefix is known, since the toolkit reads
// the fallback only when the icon theme is first used.
void korvan_icon_theme_init();
