// KorvanYilAbstractPage: a property page that follows one file.
#pragma once

#include "base/text.h"
#include "extensions/korvanx-file-info.h"
#include "extensions/korvanx-property-page.h"
#include "extensions/korvanx-provider-plugin.h"

struct KorvanYilAbstractPage;

struct KorvanYilAbstractPageClass : KorvanxPropertyPage::Class {
  void (*file_changed)(KorvanYilAbstractPage* page, KorvanxFileInfo* file);
};

// Property: "file". Signal: "file-changed" (KorvanxFileInfo*), also when the file is set.
struct KorvanYilAbstractPage : KorvanxPropertyPage {
  using Class = KorvanYilAbstractPageClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanYilAbstractPage, korvan_yil_abstract_page, KORVAN_YIL, ABSTRACT_PAGE)

void korvan_yil_abstract_page_register_type(KorvanxProviderPlugin* plugin);

KorvanxFileInfo* korvan_yil_abstract_page_get_file(KorvanYilAbstractPage* page);
void korvan_yil_abstract_page_set_file(KorvanYilAbstractPage* page, KorvanxFileInfo* file);

// Empty when the page has no file, or the file no local name.
std::string korvan_yil_abstract_page_get_filename(KorvanYilAbstractPage* page);
