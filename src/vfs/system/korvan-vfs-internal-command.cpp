/*
 * Holds the table of internal commands and runs them by name. Initialisation turns underscores
 * into hyphens, so "file_copy" is found only as "file-copy".
 */
#include "vfs/system/korvan-vfs-internal-command.h"

#include "base/text.h"

#include <algorithm>

namespace {

std::vector<KorvanVfsInternalCommand> table;

} // namespace

void korvan_vfs_internal_commands_init(std::vector<KorvanVfsInternalCommand> commands) {
  table = std::move(commands);
  for (KorvanVfsInternalCommand& command : table)
    std::ranges::replace(command.name, '_', '-');
}

// The result points into the table, so a new initialisation invalidates it. A null name is looked
// up as an empty one.
const KorvanVfsInternalCommand* korvan_vfs_internal_command_lookup(const char* name) {
  const auto found = std::ranges::find(table, or_empty(name), &KorvanVfsInternalCommand::name);
  return found == table.end() ? nullptr : &*found;
}

bool korvan_vfs_is_internal_command(const char* name) {
  return korvan_vfs_internal_command_lookup(name) != nullptr;
}

int korvan_vfs_internal_command_run(const char* name, int argc, char** argv) {
  const KorvanVfsInternalCommand* command = korvan_vfs_internal_command_lookup(name);
  return command ? command->main(argc, argv) : unknown_internal_command_status;
}
