// KorvanSendtoModel: the handlers of the "Send To" menu.
#pragma once

#include "base/list.h"
#include "base/object.h"

struct KorvanFile;
struct KorvanVfsMimeHandler;

struct KorvanSendtoModel : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanSendtoModel, korvan_sendto_model, KORVAN, SENDTO_MODEL)

Ref<KorvanSendtoModel> korvan_sendto_model_get_default();

// The handlers that accept all of the files, by ascending desktop id.
RefList<KorvanVfsMimeHandler> korvan_sendto_model_get_matching(KorvanSendtoModel* model,
                                                               ListView<KorvanFile> files);
