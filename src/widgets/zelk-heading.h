// ZelkHeading: the banner of a titled dialog.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

// Properties: "icon", which wins over "icon-name", "title" and "subtitle". Each may be null.
struct ZelkHeading : GtkWidget {
  using Class = GtkWidgetClass;
  struct State;
  State* state;
};
DECLARE_TYPE(ZelkHeading, zelk_heading, ZELK, HEADING)

GtkWidget* zelk_heading_new();

GdkPixbuf* zelk_heading_get_icon(ZelkHeading* heading);
void zelk_heading_set_icon(ZelkHeading* heading, GdkPixbuf* icon);
const char* zelk_heading_get_icon_name(ZelkHeading* heading);
void zelk_heading_set_icon_name(ZelkHeading* heading, const char* icon_name);
const char* zelk_heading_get_subtitle(ZelkHeading* heading);
void zelk_heading_set_subtitle(ZelkHeading* heading, const char* subtitle);
const char* zelk_heading_get_title(ZelkHeading* heading);
void zelk_heading_set_title(ZelkHeading* heading, const char* title);
