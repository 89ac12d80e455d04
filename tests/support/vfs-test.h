// The fixture of every test that needs korvan-vfs.
#pragma once

#include "support/test.h"
#include "support/vfs-library.h"

// The library starts before the members of a derived fixture are made, and ends after they are
// gone.
class VfsTest : public testing::Test {
  VfsLibrary library_;
};
