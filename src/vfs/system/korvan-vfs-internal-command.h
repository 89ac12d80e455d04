// Internal commands: the tools that run in a child process of this same executable.
#pragma once

#include <string>
#include <vector>

struct KorvanVfsInternalCommand {
  // Stored with underscores, and called with hyphens in their place.
  std::string name;
  int (*main)(int argc, char** argv);
};

// The entry point hands the table in, before any thread exists.
void korvan_vfs_internal_commands_init(std::vector<KorvanVfsInternalCommand> commands);

const KorvanVfsInternalCommand* korvan_vfs_internal_command_lookup(const char* name);
bool korvan_vfs_is_internal_command(const char* name);

inline constexpr int unknown_internal_command_status = 1000;

// Runs the tool in this process. `argv` starts at its name.
int korvan_vfs_internal_command_run(const char* name, int argc, char** argv);
