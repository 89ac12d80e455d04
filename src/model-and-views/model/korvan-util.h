// Small helpers for texts, times and values that the views, the window and the dialogs share.
#pragma once

#include "base/text.h"
#include "model-and-views/model/korvan-enum-types.h"

#include <ctime>

// Lets GValue turn texts into booleans, integers and enumerations, as the settings files need.
void korvan_g_initialize_transformations();

bool korvan_util_looks_like_an_uri(const char* text);

std::string korvan_util_humanize_file_time(time_t time, KorvanDateStyle style);
// Of a local time such as "2024-02-29T13:05:00"; 0 when the text is none.
time_t korvan_util_time_from_rfc3339(const char* text);

// For every handler of the instance with that function and data.
void korvan_g_signal_handlers_disconnect_by_func(gpointer instance, GCallback function,
                                                 gpointer data);
void korvan_g_signal_handlers_block_by_func(gpointer instance, GCallback function, gpointer data);
void korvan_g_signal_handlers_unblock_by_func(gpointer instance, GCallback function, gpointer data);
