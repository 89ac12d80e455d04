// The application that opens a file's type unless another is asked for.
#pragma once

#include "vfs/apps/korvan-vfs-mime-application.h"

struct KorvanFile;

// Makes the file emit "changed", or else shows the error over `parent`.
bool change_default_application(GtkWidget* parent, KorvanFile* file,
                                KorvanVfsMimeApplication* application);
