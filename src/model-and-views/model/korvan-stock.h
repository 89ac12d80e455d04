// The program's stock icons.
#pragma once

#include "vfs/system/korvan-icon-theme.h"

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

// Registers those of the stock icons that the icon theme has.
void korvan_stock_init();
