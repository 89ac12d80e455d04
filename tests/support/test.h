// What nearly every test uses.
#pragma once

#include "base/kit.h"
#include "support/expected-log.h"
#include "support/main-loop.h"
#include "support/process.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;
