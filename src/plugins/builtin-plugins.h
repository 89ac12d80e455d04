// The plug-ins that are compiled into the program.
#pragma once

// Names them to the provider factory, which loads them when it is first asked for providers.
void register_builtin_plugins();
