// KorvanProgressDialog: shows a job's progress, asks its questions and reports its errors.
//
// It responds with GTK_RESPONSE_ACCEPT when the job has finished; destroying it is up to its maker.
#pragma once

#include "vfs/jobs/korvan-vfs-job.h"
#include "widgets/kit/toolkit.h"

struct KorvanProgressDialog : GtkDialog {
  using Class = GtkDialogClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanProgressDialog, korvan_progress_dialog, KORVAN, PROGRESS_DIALOG)

GtkWidget* korvan_progress_dialog_new();
GtkWidget* korvan_progress_dialog_new_with_job(KorvanVfsJob* job);

KorvanVfsJob* korvan_progress_dialog_get_job(KorvanProgressDialog* dialog);
void korvan_progress_dialog_set_job(KorvanProgressDialog* dialog, KorvanVfsJob* job);
