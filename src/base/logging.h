// Gives every library its own log domain. The build names the domain as LOG_DOMAIN rather than
// G_LOG_DOMAIN so that all libraries can share one precompiled header.
#pragma once

#include <glib.h>

#ifdef LOG_DOMAIN
#undef G_LOG_DOMAIN
#define G_LOG_DOMAIN LOG_DOMAIN
#endif
