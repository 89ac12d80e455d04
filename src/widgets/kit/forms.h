// Forms: the pieces that dialogs are laid out from. Every widget comes back floating and shown.
#pragma once

#include "widgets/kit/toolkit.h"

#include <functional>
#include <initializer_list>

constexpr float align_start = 0.0F;
constexpr float align_centre = 0.5F;
constexpr float align_end = 1.0F;

// The widget itself, shown: shown(gtk_entry_new()).
GtkWidget* shown(gpointer widget);
GtkWidget* with_tooltip(GtkWidget* widget, const char* tooltip);
GtkWidget* with_border(GtkWidget* container, guint border);
// For a label or an image.
GtkWidget* aligned(GtkWidget* misc, float xalign, float yalign = align_centre);

GtkWidget* aligned_label(const char* text, float xalign = align_start);
GtkWidget* bold_label(const char* text, float xalign = align_start);
GtkWidget* styled_label(const char* text, PangoAttrList* attributes);
// Shows a fact that the user may want to copy.
GtkWidget* selectable_label(PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE);
// Names `target` for the keyboard and for assistive technology.
GtkWidget* mnemonic_label(const char* text, GtkWidget* target, float xalign = align_start);
void set_label_for(GtkWidget* label, GtkWidget* target);

GtkWidget* stock_image(const char* stock_id, GtkIconSize size);
GtkWidget* image_button(const char* stock_id, GtkIconSize size, const char* tooltip,
                        std::function<void()> clicked);
GtkWidget* check_button(const char* mnemonic, const char* tooltip = nullptr);
// An entry in which Return activates the dialog's default button.
GtkWidget* dialog_entry(const char* tooltip = nullptr);
// The translated nicks of an enumeration, in the order of registration.
GtkWidget* enum_combo_box(GType enum_type);
GtkWidget* spacer(int height);

// A child of a box: a plain widget keeps its natural size.
struct Packed {
  Packed(GtkWidget* child) : widget(child) {}

  GtkWidget* widget;
  bool expand = false;
  bool at_end = false;
};

Packed expanding(Packed child);
Packed at_end(Packed child);
void pack(gpointer box, std::initializer_list<Packed> children);
GtkWidget* hbox(int spacing, std::initializer_list<Packed> children = {});
GtkWidget* vbox(int spacing, std::initializer_list<Packed> children = {});

// Puts the child into the container, and returns the container, shown.
GtkWidget* containing(GtkWidget* container, GtkWidget* child);
GtkWidget* indented(GtkWidget* child, guint pixels);
// Scroll bars appear as needed.
GtkWidget* scrolled(GtkWidget* child, GtkShadowType shadow);
// A frame without lines under a bold title.
GtkWidget* titled_frame(const char* title, GtkWidget* child);

// Fills a table from the top down, titles on the left and values on the right. It borrows the
// table, so it is only needed while laying out.
class FormTable {
public:
  static constexpr guint column_spacing = 12;

  // `padding` goes above and below every cell.
  explicit FormTable(guint row_spacing, guint padding = 0);

  GtkWidget* widget() const { return table_; }

  // The first cell keeps its width and the second takes the rest. A null cell stays empty.
  void add_row(std::initializer_list<GtkWidget*> cells);
  // The title is a left-aligned mnemonic label for `target`, or else for the value.
  void add_field(const char* title, GtkWidget* value, GtkWidget* target = nullptr);
  // The title, which is returned, is bold, right-aligned and only visible while the value is.
  GtkWidget* add_fact(const char* title, GtkWidget* value);
  // Across the title and the value column.
  void add_wide(GtkWidget* child);
  // Sets the space below the row that was added last.
  void space_rows(guint pixels);

private:
  void attach(GtkWidget* child, guint column, guint span, bool expand);

  GtkWidget* table_;
  guint padding_;
  guint rows_ = 0;
};
