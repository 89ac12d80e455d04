// The estimate in a progress bar.
#pragma once

#include <string>

// Such as "(2 minutes remaining)". A blank, which keeps the bar's height, while nothing is known.
std::string remaining_time_text(double elapsed_seconds, double percent);
