#include "model-and-views/views/renderers/korvan-meta-renderer.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-thumbnail-generator.h"

namespace {

constexpr int queue_limit = 2048;

} // namespace

struct KorvanMetaRenderer::State : StateOf<KorvanMetaRenderer> {
  using StateOf::StateOf;

  Ref<KorvanThumbnailGenerator> generator = korvan_thumbnail_generator_new(nullptr);
  Ref<KorvanFile> file;
  KorvanMetaMode mode = KorvanMetaMode::name;

  static void class_init(Class* klass) {
    klass->render = method<&State::render>;
    install_properties<State>(
        klass,
        {
            {g_param_spec_object("file", nullptr, nullptr, korvan_file_get_type(), param_readwrite),
             &State::file, &State::update_text},
        });
  }

  void update_text() const {
    if (file && mode == KorvanMetaMode::meta)
      korvan_text_renderer_set_text(self, korvan_file_get_meta_string(file).c_str());
    else if (file)
      korvan_text_renderer_set_text(self, korvan_file_get_display_name(file));
  }

  // Only what is painted is read from the disk. The file emits "changed" when more is known.
  void render(GdkWindow* window, GtkWidget* widget, GdkRectangle* background, GdkRectangle* cell,
              GdkRectangle* exposed, GtkCellRendererState flags) const {
    if (file && !korvan_file_has_image_metadata(file) &&
        (mode == KorvanMetaMode::meta || korvan_file_needs_full_info(file)))
      korvan_thumbnail_generator_enqueue(generator, file, queue_limit);
    parent_class<Class>()->render(self, window, widget, background, cell, exposed, flags);
  }
};

GType korvan_meta_renderer_get_type() {
  static const GType type =
      register_type<KorvanMetaRenderer>("KorvanMetaRenderer", korvan_text_renderer_get_type());
  return type;
}

GtkCellRenderer* korvan_meta_renderer_new(KorvanMetaMode mode) {
  auto* renderer = new_object<KorvanMetaRenderer>(korvan_meta_renderer_get_type());
  renderer->state->mode = mode;
  return renderer;
}
