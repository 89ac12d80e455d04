// A browser window of the measuring process itself, for work that is timed from within.
#pragma once

#include "model-and-views/application/korvan-application.h"
#include "model-and-views/views/korvan-standard-view.h"
#include "widgets/kit/scoped-widget.h"

#include <string>

// Starts up as the program does. The windows need the application for as long as they live.
Ref<KorvanApplication> start_browsing();

class BrowserWindow {
public:
  // Shown, and done with what it does at once, though not with what it measures in idle time.
  explicit BrowserWindow(const std::string& folder);

  KorvanStandardView* view() const;

private:
  ScopedWidget window_;
};
