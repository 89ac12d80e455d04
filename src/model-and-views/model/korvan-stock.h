// The program's stock icons.
#pragma once

constexpr const char* KORVAN_STOCK_DOWNLOADS = "korvan-downloads";
constexpr const char* KORVAN_STOCK_DOCUMENTS = "korvan-documents";
constexpr const char* KORVAN_STOCK_PICTURES = "korvan-pictures";
constexpr const char* KORVAN_STOCK_PUBLIC = "korvan-public";
constexpr const char* KORVAN_STOCK_DESKTOP = "korvan-desktop";
constexpr const char* KORVAN_STOCK_HOME = "korvan-home";
constexpr const char* KORVAN_STOCK_SHORTCUTS = "korvan-shortcuts";
constexpr const char* KORVAN_STOCK_TEMPLATES = "korvan-templates";
constexpr const char* KORVAN_STOCK_TRASH_EMPTY = "korvan-trash-empty";
constexpr const char* KORVAN_STOCK_TRASH_FULL = "korvan-trash-full";
constexpr const char* KORVAN_STOCK_MUSIC = "korvan-music";
constexpr const char* KORVAN_STOCK_VIDEOS = "korvan-videos";

// Makes icons resolve on a bare desktop: names the fallback theme and adds the program's own icons.
// Call it right after the toolkit starts and the install prefix is known, since the toolkit reads
// the fallback only when the icon theme is first used.
void korvan_icon_theme_init();

// Registers those of the stock icons that the icon theme has.
void korvan_stock_init();
