// FileDrop: the receiving end of a drag of files, which arrive as "text/uri-list".
//
// The widget's four drag handlers each make one call:
//
//   motion         with has_data(), answer with judge(file).suggested; else request() and answer 0
//   drop           return drop()
//   data-received  if receive(), call finish() with the verdict for the drop point
//   leave          reset()
#pragma once

#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-file.h"

constexpr const char* uri_list_target = "text/uri-list";
constexpr GdkDragAction file_drag_actions =
    GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK | GDK_ACTION_ASK;

// Empty unless the source has sent bytes.
std::string dropped_text(GtkSelectionData* data);

// What a file would do with the dragged paths. All of it is empty when it would do nothing.
struct DropVerdict {
  Ref<KorvanFile> file;
  GdkDragAction accepted{};
  GdkDragAction suggested{};
};

class FileDrop {
public:
  // Whether "text/uri-list" is the target that the widget would take from this drag.
  static bool is_offered(GtkWidget* widget, GdkDragContext* context);
  // Asks for the paths while the pointer is still moving. False if the drag does not offer them.
  bool request(GtkWidget* widget, GdkDragContext* context, guint time);

  // The source has answered, though perhaps with nothing of use.
  bool has_data() const { return has_data_; }
  ListView<KorvanVfsPath> paths() const { return paths_; }

  // The button was released: asks for the paths again. False if the drag does not offer them.
  bool drop(GtkWidget* widget, GdkDragContext* context, guint time);
  // The same for any other target, whose data the caller then reads itself.
  void drop_as(GdkAtom target, GtkWidget* widget, GdkDragContext* context, guint time);

  // Keeps the paths from the source's first answer. True when the answer belongs to a drop, which
  // the caller now has to finish.
  bool receive(GtkSelectionData* data);

  // The file may be null.
  DropVerdict judge(KorvanFile* file, GdkDragContext* context) const;

  // Carries the suggested action out, asking the user if that is "ask", ends the drag and resets.
  // It may run a nested main loop.
  bool finish(GtkWidget* widget, GdkDragContext* context, guint time, const DropVerdict& verdict,
              NewFilesHandler new_files = {});

  // Forgets the paths. The toolkit also sends "drag-leave" right before a drop.
  void reset();

private:
  RefList<KorvanVfsPath> paths_;
  bool requested_ = false;
  bool has_data_ = false;
  bool dropped_ = false;
};
