/*
 * Loads real shared objects as provider modules and follows them through use, release and renewed
 * use. The fixture links the modules into an install folder inside the sandbox, where they are
 * then looked up by bare file name. The tests cover a working module, one that is absent, one that
 * lacks a function, and the resident property of built-in and loadable modules. The greeter module
 * reports its shutdown through an environment variable.
 */
#include "extensions/korvanx-provider-module.h"
#include "extensions/korvanx-providers.h"
#include "support/model-test.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "widgets/kit/scoped-widget.h"

namespace {

// The module folder is moved into the sandbox, where the test may write.
class Modules : public testing::Test {
protected:
  // The prefix has to be set before the install folder is asked for below, or the links would go
  // elsewhere.
  Modules() {
    make_link(in_sandbox("installed/share"), in_build_tree("share"));
    g_setenv("SORBANEL_PREFIX", in_sandbox("installed").c_str(), TRUE);
    start_model();
    for (const std::string name : {"greeter-module.so", "incomplete-module.so"})
      make_link(join_path(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_KORVANXDIR), name),
                in_build_tree("tests/" + name));
  }
};

TEST_F(Modules, ASharedObjectIsShutDownWhenUnusedAndLoadedAgainForItsProvider) {
  // The type system holds on to a module that has registered a type.
  static KorvanxProviderModule* const module =
      korvanx_provider_module_new("greeter-module.so").release();
  // The first use loads the module and lets it register its type. The single unuse further down
  // brings the count back to zero.
  ASSERT_TRUE(g_type_module_use(module));
  const GType* types = nullptr;
  int count = 0;
  korvanx_provider_module_list_types(module, &types, &count);
  ASSERT_EQ(count, 1);
  // Copied while the module is in use, because types points to a variable inside the module.
  const GType provider_type = types[0];

  EXPECT_FALSE(g_getenv("GREETER_SHUT_DOWN"));
  g_type_module_unuse(module);
  EXPECT_TRUE(g_getenv("GREETER_SHUT_DOWN"));

  // Creating an object needs the class, so the type system uses the module again and loads it
  // anew.
  const auto provider = adopt(new_object<KorvanxMenuProvider>(provider_type));
  const ScopedWidget window(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  const RefList<KorvanFile> files{file_at(make_file("letter.txt")).get()};
  const RefList<GtkAction> actions =
      korvanx_menu_provider_get_file_actions(provider, window.get(), files.get());
  ASSERT_TRUE(actions.has_one());
  EXPECT_STREQ(gtk_action_get_name(actions.front()), "letter.txt");
}

TEST_F(Modules, AMissingOrIncompleteModuleIsRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"absent.so", "Failed to load plugin `absent.so': "},
      {"incomplete-module.so", "Plugin `incomplete-module.so' lacks required symbols."},
  };
  for (const auto& [name, warning] : cases) {
    // Lives for one turn of the loop, so each case has to produce its own warning.
    const ExpectedLog expected(warning);
    EXPECT_FALSE(g_type_module_use(korvanx_provider_module_new(name).get()));
  }
}

TEST_F(Modules, OnlyALoadableModuleCanStopBeingResident) {
  const Ref<KorvanxProviderModule> builtin = korvanx_provider_module_new_builtin({});
  const Ref<KorvanxProviderModule> loadable = korvanx_provider_module_new("greeter-module.so");
  const SignalCount builtin_notified(builtin, "notify::resident");
  const SignalCount loadable_notified(loadable, "notify::resident");

  // For the loadable module, the first true and the final false are changes and the second true is
  // none, which makes 2 notifications. The built-in one stays resident throughout, so it sends
  // none, even when told false.
  for (KorvanxProviderModule* module : {builtin.get(), loadable.get()})
    for (const bool resident : {true, true, false})
      korvanx_provider_plugin_set_resident(KORVANX_PROVIDER_PLUGIN(module), resident);
  EXPECT_TRUE(get_property<bool>(builtin, "resident"));
  EXPECT_FALSE(get_property<bool>(loadable, "resident"));
  EXPECT_EQ(builtin_notified(), 0);
  EXPECT_EQ(loadable_notified(), 2);
}

} // namespace
