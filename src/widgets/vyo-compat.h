// The compatibility layer: toolkit state is reached through these functions, never through fields.
#pragma once

#include "widgets/compat/cells.h"
#include "widgets/compat/drawing.h"
#include "widgets/compat/gdk.h"
#include "widgets/compat/widgets.h"
