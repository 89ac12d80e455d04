// The custom actions file: whatever is read from it can be written and read again.

#include "plugins/custom-actions/actions-file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<CustomAction> actions;
  parse_actions(std::string(data, data + size), "de_DE.UTF-8", actions, nullptr);

  std::vector<CustomAction> again;
  if (!parse_actions(format_actions(actions), "C", again, nullptr) ||
      again.size() != actions.size())
    abort();
  return 0;
}
