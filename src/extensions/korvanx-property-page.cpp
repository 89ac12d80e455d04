#include "extensions/korvanx-property-page.h"

#include "base/kit.h"
#include "widgets/vyo-compat.h"

#include <algorithm>

struct KorvanxPropertyPage::State : StateOf<KorvanxPropertyPage> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    GTK_OBJECT_CLASS(klass)->destroy = method<&State::destroy>;
    GTK_WIDGET_CLASS(klass)->size_request = method<&State::size_request>;
    GTK_WIDGET_CLASS(klass)->size_allocate = method<&State::size_allocate>;
    install_properties<State>(
        klass, {
                   {g_param_spec_string("label", _("Label"), _("Text of the page's label"), nullptr,
                                        param_readwrite),
                    korvanx_property_page_get_label, korvanx_property_page_set_label},
                   {g_param_spec_object("label-widget", _("Label widget"),
                                        _("A widget to display in place of the usual page label"),
                                        GTK_TYPE_WIDGET, param_readwrite),
                    &State::label_widget, korvanx_property_page_set_label_widget},
               });
  }

  void destroy() {
    if (const Ref<GtkWidget> label = std::move(label_widget))
      gtk_widget_destroy(label);
    parent_class<GtkObjectClass>()->destroy(as<GtkObject>());
  }

  GtkWidget* visible_child() const {
    GtkWidget* child = gtk_bin_get_child(self);
    return child && vyo_compat_widget_get_visible(child) ? child : nullptr;
  }

  // The room on each side of the child.
  GtkRequisition margin() const {
    const int border = int(gtk_container_get_border_width(as<GtkContainer>()));
    const GtkStyle* style = vyo_compat_widget_get_style(as<GtkWidget>());
    return {border + style->xthickness, border + style->ythickness};
  }

  void size_request(GtkRequisition* requisition) const {
    *requisition = {};
    if (GtkWidget* child = visible_child())
      gtk_widget_size_request(child, requisition);
    requisition->width += 2 * margin().width;
    requisition->height += 2 * margin().height;
  }

  void size_allocate(GtkAllocation* allocation) const {
    gtk_widget_set_allocation(as<GtkWidget>(), allocation);
    if (GtkWidget* child = visible_child()) {
      const auto [x, y] = margin();
      GtkAllocation inner{allocation->x + x, allocation->y + y,
                          std::max(1, allocation->width - 2 * x),
                          std::max(1, allocation->height - 2 * y)};
      gtk_widget_size_allocate(child, &inner);
    }
  }

  void set_label_widget(GtkWidget* widget) {
    if (label_widget == widget)
      return;
    label_widget = sink(widget);
    g_object_freeze_notify(as<GObject>());
    notify("label");
    notify("label-widget");
    g_object_thaw_notify(as<GObject>());
  }

  Ref<GtkWidget> label_widget;
};

GType korvanx_property_page_get_type() {
  static const GType type = register_type<KorvanxPropertyPage>("KorvanxPropertyPage", GTK_TYPE_BIN);
  return type;
}

GtkWidget* korvanx_property_page_new(const char* label) {
  return new_object<GtkWidget>(korvanx_property_page_get_type(), "label", label);
}

GtkWidget* korvanx_property_page_new_with_label_widget(GtkWidget* label_widget) {
  return new_object<GtkWidget>(korvanx_property_page_get_type(), "label-widget", label_widget);
}

const char* korvanx_property_page_get_label(KorvanxPropertyPage* page) {
  g_return_val_if_fail(KORVANX_IS_PROPERTY_PAGE(page), nullptr);
  GtkWidget* widget = page->state->label_widget;
  return GTK_IS_LABEL(widget) ? gtk_label_get_text(GTK_LABEL(widget)) : nullptr;
}

void korvanx_property_page_set_label(KorvanxPropertyPage* page, const char* label) {
  g_return_if_fail(KORVANX_IS_PROPERTY_PAGE(page));
  GtkWidget* widget = label ? gtk_label_new(label) : nullptr;
  if (widget)
    gtk_widget_show(widget);
  page->state->set_label_widget(widget);
}

GtkWidget* korvanx_property_page_get_label_widget(KorvanxPropertyPage* page) {
  g_return_val_if_fail(KORVANX_IS_PROPERTY_PAGE(page), nullptr);
  return page->state->label_widget;
}

void korvanx_property_page_set_label_widget(KorvanxPropertyPage* page, GtkWidget* label_widget) {
  g_return_if_fail(KORVANX_IS_PROPERTY_PAGE(page));
  g_return_if_fail(label_widget == nullptr ||
                   (GTK_IS_WIDGET(label_widget) && gtk_widget_get_parent(label_widget) == nullptr));
  page->state->set_label_widget(label_widget);
}
