// The dialogs of the send-to-e-mail tool.
#pragma once

#include "vfs/info/korvan-vfs-info.h"

// The first two are the responses of the question's buttons.
enum class Delivery { compressed, directly, cancelled };

Delivery ask_how_to_send(ListView<KorvanVfsInfo> files);

// The child's wait status, or absent when the user did not want to wait for it.
std::optional<int> show_progress_of(GPid child);

void show_error(const GError* error, const std::string& message);
