// The whole kit, for source files. Headers include only the pieces that they name.
#pragma once

#include "base/error.h"
#include "base/files.h"
#include "base/flags.h"
#include "base/i18n.h"
#include "base/list.h"
#include "base/object.h"
#include "base/owned.h"
#include "base/properties.h"
#include "base/ref.h"
#include "base/signal.h"
#include "base/source.h"
#include "base/text.h"
#include "base/value.h"
#include "base/weak.h"
