// The libraries and the built-in plug-ins, started as the program starts them.
#pragma once

#include "extensions/korvanx-provider-factory.h"
#include "extensions/korvanx-providers.h"
#include "support/model-test.h"

void start_with_plugins();

// A file that exists, as a folder listing would hand it over: nothing about it is read yet.
Ref<KorvanFile> listed_file(std::string_view path);

// `kind` is the middle of its type name: "Case", "Number".
Ref<KorvanxRenamer> builtin_renamer(const char* kind);
