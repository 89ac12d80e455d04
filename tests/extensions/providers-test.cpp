/*
 * Runs the provider factory and the provider interfaces against a built-in plugin that is defined
 * here. The fixture hands the factory three functions, and the first request for providers makes
 * it call initialize(), which registers a renamer type and a provider type. The sample provider
 * implements the menu interface with empty slots and supplies one property page and one renamer.
 * On top of this the tests check sharing, references, the saving of renamer settings, and the
 * layout of a property page.
 */
#include "extensions/korvanx-provider-factory.h"
#include "extensions/korvanx-providers.h"
#include "support/model-test.h"
#include "widgets/kit/scoped-widget.h"

namespace {

// Both types are set by initialize(). Until then list_types() would pass on a zero type, and
// renamers_init's function would have nothing to create.
GType provider_type;
GType renamer_type;
int initializations = 0;

struct SampleRenamer : KorvanxRenamer {
  struct State : StateOf<SampleRenamer> {
    using StateOf::StateOf;

    static void class_init(Class* klass) {
      // One property of each kind that is saved as text: a number, a truth value, a string and an
      // enumeration. ARenamerSavesAndLoadsItsOwnPropertiesOnly goes through all four.
      install_properties<State>(
          klass,
          {{g_param_spec_int("start-offset", nullptr, nullptr, 0, 99, 0, param_readwrite),
            &State::offset},
           {g_param_spec_boolean("case-sensitive", nullptr, nullptr, false, param_readwrite),
            &State::case_sensitive},
           {g_param_spec_string("format", nullptr, nullptr, "", param_readwrite), &State::format},
           {g_param_spec_enum("mode", nullptr, nullptr, korvan_renamer_mode_get_type(), 0,
                              param_readwrite),
            &State::mode}});
    }

    // The starting values agree with the defaults in the property specs above, so a renamer that
    // nobody has set up reads as the specs say.
    int offset = 0;
    bool case_sensitive = false;
    std::string format;
    int mode = 0;
  };
  State* state;
};

struct SampleProvider : GObject {
  using Class = GObjectClass;
  struct State : StateOf<SampleProvider> {
    using StateOf::StateOf;
  };
  State* state;
};

void pages_init(KorvanxPropertyPageProviderIface* iface) {
  // Makes a new page per call. Being a GTK widget it starts with a floating reference, which
  // whoever takes the list has to turn into an ordinary one.
  iface->get_pages = [](KorvanxPropertyPageProvider*, GList*) {
    return g_list_append(nullptr, korvanx_property_page_new("Sample"));
  };
}

void renamers_init(KorvanxRenamerProviderIface* iface) {
  iface->get_renamers = [](KorvanxRenamerProvider*) {
    // A new object per call, so two requests give renamers that do not share their settings.
    return g_list_append(nullptr, new_object<GtkWidget>(renamer_type));
  };
}

void initialize(KorvanxProviderPlugin* plugin) {
  ++initializations;
  renamer_type =
      register_plugin_type<SampleRenamer>(plugin, "SampleRenamer", korvanx_renamer_get_type());
  // The menu interface is given without an init function, so its slots stay empty.
  // EmptySlotsGiveNothingAndAFileIsNoFolder depends on that.
  provider_type =
      register_plugin_type<SampleProvider>(plugin, "SampleProvider", G_TYPE_OBJECT,
                                           {Implements(korvanx_menu_provider_get_type()),
                                            {korvanx_property_page_provider_get_type(), pages_init},
                                            {korvanx_renamer_provider_get_type(), renamers_init}});
}

void list_types(const GType** types, int* count) {
  *types = &provider_type;
  *count = 1;
}

class Providers : public ModelTest {
protected:
  Providers() {
    // Passes the same three functions that a loadable module exports: initialize, shutdown and
    // list_types. This only announces them, and none has been called when the constructor ends.
    korvanx_provider_factory_set_builtins({{initialize, [] {}, list_types}});
  }

  static Ref<KorvanxRenamer> new_renamer() {
    const auto providers =
        list_providers<KorvanxRenamerProvider>(korvanx_renamer_provider_get_type());
    return share(korvanx_renamer_provider_get_renamers(providers.front()).front());
  }

  RefList<KorvanFile> files{file_at(make_file("a.txt")).get()};
};

TEST_F(Providers, AreRegisteredOnFirstRequestAndShared) {
  // Holds as long as no earlier test in the same process has asked for providers, since the
  // counter is not set back.
  EXPECT_EQ(initializations, 0);
  const auto menus = list_providers<GObject>(korvanx_menu_provider_get_type());
  const auto pages = list_providers<GObject>(korvanx_property_page_provider_get_type());
  ASSERT_TRUE(menus.has_one());
  // One object serves both interfaces; a second instance for the pages would fail here.
  EXPECT_EQ(menus.front(), pages.front());
  // SampleProvider does not implement this interface, so it must be left out rather than listed.
  EXPECT_TRUE(list_providers<GObject>(korvanx_preferences_provider_get_type()).empty());
  EXPECT_EQ(initializations, 1);
}

TEST_F(Providers, APageHasOneOrdinaryReferenceAndKeepsItsProviderAlive) {
  // A weak pointer, so that the test itself does not keep the provider alive. The list it is taken
  // from is gone at the end of this statement.
  const Weak<KorvanxPropertyPageProvider> provider =
      list_providers<KorvanxPropertyPageProvider>(korvanx_property_page_provider_get_type())
          .front();
  RefList<KorvanxPropertyPage> pages =
      korvanx_property_page_provider_get_pages(provider, files.get());
  ASSERT_TRUE(pages.has_one());
  EXPECT_FALSE(g_object_is_floating(pages.front()));
  EXPECT_EQ(G_OBJECT(pages.front())->ref_count, 1U);

  // Drops the factory's hold on the provider. From here on the page is what keeps it, and clearing
  // the list lets both go.
  korvanx_provider_factory_release_default();
  EXPECT_TRUE(provider);
  pages.clear();
  EXPECT_FALSE(provider);
}

TEST_F(Providers, EmptySlotsGiveNothingAndAFileIsNoFolder) {
  const auto providers = list_providers<KorvanxMenuProvider>(korvanx_menu_provider_get_type());
  const ScopedWidget window(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  const Ref<KorvanFile> home = file_at(in_home());
  EXPECT_TRUE(korvanx_menu_provider_get_dnd_actions(providers.front(), window.get(),
                                                    KORVANX_FILE_INFO(home), files.get())
                  .empty());

  // Passes a plain file where a folder is required. The call has to be refused with a message that
  // names the failed check.
  const ExpectedLog expected("korvanx_file_info_is_directory");
  korvanx_menu_provider_get_folder_actions(providers.front(), window.get(),
                                           KORVANX_FILE_INFO(files.front()));
}

TEST_F(Providers, ARenamerSavesAndLoadsItsOwnPropertiesOnly) {
  // The table frees its keys and values with g_free, so whatever is stored in it must be allocated
  // text of its own.
  GHashTable* settings = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  const ScopeExit release([=] { g_hash_table_unref(settings); });
  const Ref<KorvanxRenamer> first = new_renamer();
  // help-url is set as well but does not come from SampleRenamer, so it must be missing from the
  // saved settings.
  g_object_set(first, "start-offset", 7, "case-sensitive", TRUE, "format", "%Y", "mode",
               KORVAN_RENAMER_MODE_SUFFIX, "help-url", "help:", nullptr);
  korvanx_renamer_save(first, settings);

  Strings saved;
  // The keys belong to the table, and only the list around them is the caller's. Property names
  // change their form on the way, start-offset to StartOffset for example, and the enumeration is
  // stored by the name of its value. A hash table has no fixed order, hence the unordered
  // comparison.
  for (const char* key : ShallowList<char>(g_hash_table_get_keys(settings)))
    saved.push_back(
        format_text("%s=%s", key, static_cast<char*>(g_hash_table_lookup(settings, key))));
  EXPECT_THAT(saved, UnorderedElementsAre("StartOffset=7", "CaseSensitive=TRUE", "Format=%Y",
                                          "Mode=KORVAN_RENAMER_MODE_SUFFIX"));

  // With this entry gone, loading must leave the format at its default and still take over the
  // other three.
  g_hash_table_remove(settings, "Format");
  const Ref<KorvanxRenamer> second = new_renamer();
  korvanx_renamer_load(second, settings);
  EXPECT_EQ(get_property<int>(second, "start-offset"), 7);
  EXPECT_TRUE(get_property<bool>(second, "case-sensitive"));
  EXPECT_EQ(get_property<int>(second, "mode"), KORVAN_RENAMER_MODE_SUFFIX);
  EXPECT_EQ(get_property<std::string>(second, "format"), "");
}

TEST_F(Providers, ARenamerIsNamedAfterItsTypeAndTakesOnlyValidText) {
  const Ref<KorvanxRenamer> renamer = new_renamer();
  KorvanxFileInfo* file = KORVANX_FILE_INFO(files.front());
  EXPECT_STREQ(korvanx_renamer_get_name(renamer), "SampleRenamer");
  // SampleRenamer does not override the processing, so the text comes back as it was.
  EXPECT_EQ(korvanx_renamer_process(renamer, file, "text", 0), "text");

  // The byte 0xff does not occur in valid UTF-8. The renamer must return no value at all instead
  // of passing it on.
  const ExpectedLog expected("g_utf8_validate");
  EXPECT_EQ(korvanx_renamer_process(renamer, file, "\xff", 0), std::nullopt);
}

TEST_F(Providers, APageSurroundsItsChildAndRefusesALabelThatHasAParent) {
  const ScopedWidget widget(korvanx_property_page_new("Tab"));
  KorvanxPropertyPage* page = KORVANX_PROPERTY_PAGE(widget.get());
  GtkWidget* child = gtk_label_new("child");
  gtk_widget_set_size_request(child, 50, 20);
  gtk_container_add(GTK_CONTAINER(page), child);
  gtk_container_set_border_width(GTK_CONTAINER(page), 5);
  gtk_widget_show_all(widget.get());

  // Both the border and the style's frame lie between the page and its child, on each side. With a
  // thickness of 2 the margin is 7: the page asks for 50 + 14 = 64, and out of 200 the child gets
  // 186, starting at 17.
  const int margin = 5 + gtk_widget_get_style(widget.get())->xthickness;
  GtkRequisition size;
  gtk_widget_size_request(widget.get(), &size);
  EXPECT_EQ(size.width, 50 + 2 * margin);
  GtkAllocation area{10, 10, 200, 100};
  gtk_widget_size_allocate(widget.get(), &area);
  // Reuses area, which now holds the child's place instead of the page's.
  gtk_widget_get_allocation(child, &area);
  EXPECT_EQ(area.x, 10 + margin);
  EXPECT_EQ(area.width, 200 - 2 * margin);

  const ExpectedLog expected("gtk_widget_get_parent");
  // The child already sits in the page, and a GTK widget can have one parent only. The old label
  // has to survive the refused call.
  korvanx_property_page_set_label_widget(page, child);
  EXPECT_STREQ(korvanx_property_page_get_label(page), "Tab");
}

} // namespace
