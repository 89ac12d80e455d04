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

// The handlers that accept all of the files, by ascending desktop id. The caller says whether any
// of them is in the trash, which it has had to find out already: in a large selection each pass
// over the files costs as much as the rest of the work.
RefList<KorvanVfsMimeHandler> korvan_sendto_model_get_matching(KorvanSendtoModel* model,
                                                               ListView<KorvanFile> files,
                                                               bool any_in_trash);
