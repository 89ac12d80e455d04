// Drops that bring no files: a document that its program will save, or a web address.
//
// Each function takes a local folder, and shows its own errors over `parent`.
#pragma once

#include "model-and-views/model/korvan-file.h"

#include <string_view>

constexpr const char* direct_save_target = "XdndDirectSave0";
constexpr const char* url_target = "_NETSCAPE_URL";

// Tells the source where to save its document. False if it has no acceptable name for it.
bool propose_direct_save(GtkWidget* parent, GdkDragContext* context, KorvanFile* folder);
// Whether the source's reply says that it has saved.
bool finish_direct_save(GdkDragContext* context, KorvanFile* folder, std::string_view reply);

// Makes a desktop entry from two lines, the address and its title.
bool create_url_link(GtkWidget* parent, KorvanFile* folder, std::string_view lines);
