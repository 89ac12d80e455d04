#include "plugins/property-pages/korvan-yil-abstract-page.h"

#include "base/kit.h"

namespace {

constexpr int border = 12;

GType type;
guint file_changed_signal;

} // namespace

struct KorvanYilAbstractPage::State : StateOf<KorvanYilAbstractPage> {
  explicit State(KorvanYilAbstractPage* page) : StateOf(page) {
    gtk_container_set_border_width(as<GtkContainer>(), border);
  }

  static void class_init(Class* klass) {
    install_properties<State>(klass,
                              {{g_param_spec_object("file", "file", "file",
                                                    korvanx_file_info_get_type(), param_readwrite),
                                &State::file, &State::set_file}});
    file_changed_signal =
        new_class_signal(klass, "file-changed", &Class::file_changed, korvanx_file_info_get_type());
  }

  void dispose() { set_file(nullptr); }

  void set_file(KorvanxFileInfo* wanted) {
    if (file == wanted)
      return;
    on_changed.disconnect();
    file = share(wanted);
    if (file) {
      on_changed =
          connect_signal(file, "changed", [this] { emit(self, file_changed_signal, file); });
      emit(self, file_changed_signal, file);
    }
    notify("file");
  }

  Ref<KorvanxFileInfo> file;
  Connection on_changed;
};

GType korvan_yil_abstract_page_get_type() {
  return type;
}

void korvan_yil_abstract_page_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanYilAbstractPage>(
      plugin, "KorvanYilAbstractPage", korvanx_property_page_get_type(), {}, G_TYPE_FLAG_ABSTRACT);
}

KorvanxFileInfo* korvan_yil_abstract_page_get_file(KorvanYilAbstractPage* page) {
  g_return_val_if_fail(KORVAN_YIL_IS_ABSTRACT_PAGE(page), nullptr);
  return page->state->file;
}

void korvan_yil_abstract_page_set_file(KorvanYilAbstractPage* page, KorvanxFileInfo* file) {
  g_return_if_fail(KORVAN_YIL_IS_ABSTRACT_PAGE(page));
  g_return_if_fail(file == nullptr || KORVANX_IS_FILE_INFO(file));
  page->state->set_file(file);
}

std::string korvan_yil_abstract_page_get_filename(KorvanYilAbstractPage* page) {
  KorvanxFileInfo* file = korvan_yil_abstract_page_get_file(page);
  return file ? take_text(
                    g_filename_from_uri(korvanx_file_info_get_uri(file).c_str(), nullptr, nullptr))
              : "";
}
