/*
 * Shows an icon beside a large bold title, with a plain subtitle below the title, in a GDK window
 * of its own. The public setters store a value in State and then call changed(), which queues a
 * new size request and notifies the property. Neither the themed icon nor the text layout is
 * cached: size_request() and expose() both build them through shown_icon() and shown_text(), so
 * the space asked for and the drawing follow the same rules.
 */
#include "widgets/zelk-heading.h"

#include "base/kit.h"
#include "widgets/kit/child-window.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"
#include "widgets/vyo-compat.h"

#include <algorithm>

namespace {

constexpr int border = 6;
constexpr int icon_spacing = 12;
constexpr int icon_size = 48;

GParamSpec* text_property(const char* name) {
  return g_param_spec_string(name, name, name, nullptr, param_readwrite);
}

PixelSize size_of_text(PangoLayout* layout) {
  PixelSize size;
  pango_layout_get_pixel_size(layout, &size.width, &size.height);
  return size;
}

} // namespace

struct ZelkHeading::State : StateOf<ZelkHeading> {
  using StateOf::StateOf;

  // A pixbuf here hides icon_name, which stays stored and shows again once the icon is set to
  // null.
  Ref<GdkPixbuf> icon;
  OptionalText icon_name;
  OptionalText subtitle;
  OptionalText title;

  static void class_init(Class* klass) {
    klass->realize = method<&State::realize>;
    klass->style_set = method<&State::style_set>;
    klass->expose_event = method<&State::expose>;
    klass->get_accessible = method<&State::accessible>;
    vyo_compat_widget_class_set_size_request(klass, method<&State::size_request>);

    install_properties<State>(
        klass, {
                   {g_param_spec_object("icon", "icon", "icon", GDK_TYPE_PIXBUF, param_readwrite),
                    &State::icon, zelk_heading_set_icon},
                   {text_property("icon-name"), &State::icon_name, zelk_heading_set_icon_name},
                   {text_property("subtitle"), &State::subtitle, zelk_heading_set_subtitle},
                   {text_property("title"), &State::title, zelk_heading_set_title},
               });
  }

  void changed(const char* property) const {
    // A new icon or text can alter the width and the height, so a mere redraw would not do.
    gtk_widget_queue_resize(self);
    notify(property);
  }

  Ref<GdkPixbuf> shown_icon() const {
    // With neither an icon nor a name this returns null, which the callers take as no picture: no
    // width and no spacing after it.
    if (icon || !icon_name)
      return icon;
    GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(self));
    // A failed load gives null and its error is dropped, so a name that the theme lacks leaves the
    // text alone. The theme may also return another size than the one asked for, which is why
    // callers measure the pixbuf.
    return adopt(gtk_icon_theme_load_icon(theme, icon_name->c_str(), icon_size,
                                          GTK_ICON_LOOKUP_USE_BUILTIN, nullptr));
  }

  Ref<PangoLayout> shown_text() const {
    std::string text = title.value_or("");
    const Ref<PangoAttrList> attributes = adopt(pango_attr_list_new());
    for (PangoAttribute* attribute :
         {pango_attr_scale_new(PANGO_SCALE_LARGE), pango_attr_weight_new(PANGO_WEIGHT_BOLD)}) {
      // Pango counts attribute ranges in bytes, and the text holds just the title at this point.
      // For the title "Copy" the range is 0 to 4, so a subtitle appended later stays plain.
      attribute->end_index = text.size();
      // The list takes ownership of the attribute, so it is not freed here.
      pango_attr_list_insert(attributes, attribute);
    }
    // The line break is added only if a title is set; a subtitle alone starts on the first line.
    if (subtitle && !subtitle->empty())
      text += (title ? "\n" : "") + *subtitle;

    Ref<PangoLayout> layout = adopt(gtk_widget_create_pango_layout(self, text.c_str()));
    pango_layout_set_attributes(layout, attributes);
    return layout;
  }

  void size_request(GtkRequisition* request) const {
    const PixelSize text = size_of_text(shown_text().get());
    const Ref<GdkPixbuf> picture = shown_icon();
    const PixelSize image = picture ? size_of(picture) : PixelSize();
    // A 48 by 48 icon and a text of 200 by 40 ask for 48 + 12 + 200 + 12 = 272 by 48 + 12 = 60.
    // Without a picture the width falls to 212, but the height stays 60 because icon_size is its
    // lower bound.
    request->width = image.width + (picture ? icon_spacing : 0) + text.width + 2 * border;
    request->height = std::max({text.height, image.height, icon_size}) + 2 * border;
  }

  // Vertically centred, at a distance from the edge where reading starts.
  GdkPoint place(PixelSize size, int distance) const {
    // The result is relative to the heading's own window, so the x and y of the allocation are
    // left out. In an area 400 wide, an icon 48 wide at distance 6 lands at x = 6, or at 400 - 6 -
    // 48 = 346 when mirrored.
    const GtkAllocation area = vyo_compat_widget_get_allocation(self);
    const bool mirrored = gtk_widget_get_direction(self) == GTK_TEXT_DIR_RTL;
    return {mirrored ? area.width - distance - size.width : distance,
            (area.height - size.height) / 2};
  }

  bool expose(GdkEventExpose* event) const {
    int distance = border;
    if (const Ref<GdkPixbuf> picture = shown_icon()) {
      const PixelSize size = size_of(picture);
      const GdkPoint at = place(size, distance);
      vyo_compat_draw_pixbuf(event->window, nullptr, picture, 0, 0, at.x, at.y, size.width,
                             size.height);
      // The text is measured from the same edge as the icon: after one 48 wide it starts at 6 + 48
      // + 12 = 66. Without a picture it starts at the border.
      distance += size.width + icon_spacing;
    }

    const Ref<PangoLayout> text = shown_text();
    const GdkPoint at = place(size_of_text(text), distance);
    gtk_paint_layout(vyo_compat_widget_get_style(self), event->window,
                     vyo_compat_widget_get_state(self), true, &event->area, self, "heading", at.x,
                     at.y, text);
    // False lets further handlers of the event run.
    return false;
  }

  void realize() const {
    GdkWindow* window = new_child_window(self, gtk_widget_get_parent_window(self),
                                         vyo_compat_widget_get_allocation(self),
                                         gtk_widget_get_events(self) | GDK_EXPOSURE_MASK);
    // The order matters: attaching the style needs both the window and the realized flag, and
    // style_set() does nothing until the flag is set.
    vyo_compat_widget_set_window(self, window);
    vyo_compat_widget_set_realized(self, true);
    gtk_widget_style_attach(self);
    style_set(nullptr);
  }

  void style_set(GtkStyle*) const {
    // A style can be set before there is a window to colour; realize() calls this again once there
    // is one.
    if (vyo_compat_widget_get_realized(self))
      gdk_window_set_background(vyo_compat_widget_get_window(self),
                                &vyo_compat_widget_get_style(self)->base[GTK_STATE_NORMAL]);
  }

  AtkObject* accessible() const {
    AtkObject* object = parent_class<GtkWidgetClass>()->get_accessible(self);
    atk_object_set_role(object, ATK_ROLE_HEADER);
    return object;
  }
};

GType zelk_heading_get_type() {
  static const GType type = register_type<ZelkHeading>("ZelkHeading", GTK_TYPE_WIDGET);
  return type;
}

GtkWidget* zelk_heading_new() {
  return new_object<GtkWidget>(zelk_heading_get_type());
}

GdkPixbuf* zelk_heading_get_icon(ZelkHeading* heading) {
  g_return_val_if_fail(ZELK_IS_HEADING(heading), nullptr);
  return heading->state->icon;
}

void zelk_heading_set_icon(ZelkHeading* heading, GdkPixbuf* icon) {
  g_return_if_fail(ZELK_IS_HEADING(heading));
  g_return_if_fail(icon == NULL || GDK_IS_PIXBUF(icon));
  // Setting the same pixbuf again causes no resize and no notification. The text setters make no
  // such comparison.
  if (heading->state->icon == icon)
    return;
  heading->state->icon = share(icon);
  heading->state->changed("icon");
}

const char* zelk_heading_get_icon_name(ZelkHeading* heading) {
  g_return_val_if_fail(ZELK_IS_HEADING(heading), nullptr);
  // The text still belongs to the heading, so a caller that needs it after the next set has to
  // copy it.
  return c_str(heading->state->icon_name);
}

void zelk_heading_set_icon_name(ZelkHeading* heading, const char* icon_name) {
  g_return_if_fail(ZELK_IS_HEADING(heading));
  heading->state->icon_name = optional_text(icon_name);
  heading->state->changed("icon-name");
}

const char* zelk_heading_get_subtitle(ZelkHeading* heading) {
  g_return_val_if_fail(ZELK_IS_HEADING(heading), nullptr);
  return c_str(heading->state->subtitle);
}

void zelk_heading_set_subtitle(ZelkHeading* heading, const char* subtitle) {
  g_return_if_fail(ZELK_IS_HEADING(heading));
  // Pango needs valid UTF-8. Invalid text is refused with a logged message and the old subtitle
  // stays, while null is let through.
  g_return_if_fail(subtitle == NULL || g_utf8_validate(subtitle, -1, NULL));
  heading->state->subtitle = optional_text(subtitle);
  heading->state->changed("subtitle");
}

const char* zelk_heading_get_title(ZelkHeading* heading) {
  g_return_val_if_fail(ZELK_IS_HEADING(heading), nullptr);
  return c_str(heading->state->title);
}

void zelk_heading_set_title(ZelkHeading* heading, const char* title) {
  g_return_if_fail(ZELK_IS_HEADING(heading));
  g_return_if_fail(title == NULL || g_utf8_validate(title, -1, NULL));
  heading->state->title = optional_text(title);
  heading->state->changed("title");
}
