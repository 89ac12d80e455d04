// Finding widgets, and answering modal dialogs.
#pragma once

#include "base/source.h"
#include "base/text.h"
#include "widgets/kit/toolkit.h"

// Everything of the type at or below the root, internal children included, depth first.
std::vector<GtkWidget*> find_widgets(gpointer root, GType type);
// The first of them, or null.
GtkWidget* find_widget(gpointer root, GType type);
// A visible one, or null.
GtkWindow* find_toplevel(std::string_view title);

// The texts of all labels, one per line.
std::string texts_in(gpointer root);

// Chooses a file in the toolkit's file chooser as a person would: only once the chooser has
// finished looking up the file's folder for its bar of path buttons, since those lookups write
// into a chooser that has been closed meanwhile.
void choose_file(GtkDialog* chooser, const std::string& file);

// Deals with the next modal dialog from inside that dialog's main loop. One has to come.
class DialogAnswer {
public:
  explicit DialogAnswer(int response);
  explicit DialogAnswer(std::function<void(GtkDialog*)> answer);
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;
  ~DialogAnswer();

  // What the dialog said.
  const std::string& texts() const { return texts_; }

private:
  Source poll_;
  std::string texts_;
};

// Deals with every modal dialog that comes while it lives, none or many.
class DialogAnswers {
public:
  explicit DialogAnswers(std::function<void(GtkDialog*)> answer);
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;

  // What the dialogs said, each on lines of its own.
  const std::string& texts() const { return texts_; }

private:
  Source poll_;
  std::string texts_;
};
