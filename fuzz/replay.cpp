// Feeds every file of a corpus folder to a fuzz target, where libFuzzer is not linked in.
#include "base/files.h"

#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  g_return_val_if_fail(argc == 2, EXIT_FAILURE);

  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    const std::string text = read_file(entry.path().c_str()).value();
    // A block of the exact size, so that the sanitizer sees a read past the end.
    const std::vector<uint8_t> input(text.begin(), text.end());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++replayed;
  }
  return replayed > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
