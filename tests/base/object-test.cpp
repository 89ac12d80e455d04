/*
 * Tests the wrappers around GObject: types with a State, properties, signals, connections, sources
 * and reference lists. The Gauge type exists for these tests and writes construction, renaming and
 * finalization to a journal, so a test can compare the whole life of an object. Other tests read
 * its level or its reference count. The source test needs the main loop, which run_pending drives.
 */
#include "support/test.h"

struct Gauge : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(Gauge, test_gauge, TEST, GAUGE)

struct Gauge::State : StateOf<Gauge> {
  using StateOf::StateOf;
  // Runs at finalization, so the journal shows that the last reference is gone.
  ~State() { journal.emplace_back("finalize"); }

  static void class_init(Class* klass) {
    install_properties<State>(
        klass, {
                   {g_param_spec_int("level", "", "", 0, 9, 3, param_construct), &State::level},
                   {g_param_spec_string("name", "", "", nullptr, param_readwrite), &State::name,
                    &State::renamed},
                   {g_param_spec_object("peer", "", "", G_TYPE_OBJECT, param_readwrite),
                    &State::peer, &State::set_peer},
                   {g_param_spec_boolean("full", "", "", FALSE, param_readable),
                    [](Gauge* gauge) { return gauge->state->level == 9; }, nullptr},
               });
    poked = new_signal(G_TYPE_FROM_CLASS(klass), "poked", G_TYPE_STRING, G_TYPE_BOOLEAN);
    new_action_signal<&State::raise>(G_TYPE_FROM_CLASS(klass), "raise", G_TYPE_INT);
  }

  // The level is a construct property with a default of 3, set before this runs. Hence
  // "constructed at 3", although the member itself starts at 0.
  void constructed() const { journal.push_back(format_text("constructed at %d", level)); }
  // Giving up the peer here is what breaks a cycle of references.
  void dispose() { peer.reset(); }
  void renamed() const { journal.push_back("named " + name.value_or("nothing")); }
  void set_peer(GObject* object) { peer = share(object); }
  // The sum is the new level, and the result tells whether it is exactly 9, the same condition as
  // the "full" property.
  bool raise(int amount) { return (level += amount) == 9; }

  int level = 0;
  OptionalText name;
  Ref<GObject> peer;
  static inline guint poked;
  // Shared by all gauges and not emptied between tests. The lifecycle test compares it as a whole,
  // so gauges made earlier in the same process would show up there.
  static inline Strings journal;
};

GType test_gauge_get_type() {
  // The static runs the registration once, as GObject refuses a second type of the same name.
  static const GType type = register_type<Gauge>("TestGauge", G_TYPE_OBJECT);
  return type;
}

namespace {

Ref<Gauge> new_gauge() {
  return adopt(new_object<Gauge>(test_gauge_get_type()));
}

TEST(Object, StateFollowsTheLifeOfItsObject) {
  Ref<Gauge> gauge = new_gauge();
  // The gauge becomes its own peer and so holds a reference to itself. Without the dispose below,
  // dropping the outer reference would never finalize it.
  g_object_set(gauge, "name", "oil", "peer", gauge.get(), nullptr);
  EXPECT_EQ(get_property<Ref<Gauge>>(gauge, "peer"), gauge);
  EXPECT_EQ(get_property<std::string>(gauge, "name"), "oil");

  gboolean handled = FALSE;
  // Raises 3 by 6 to 9, so the handler returns true and "full" turns true.
  g_signal_emit_by_name(gauge, "raise", 6, &handled);
  EXPECT_EQ(handled, TRUE);
  EXPECT_TRUE(get_property<bool>(gauge, "full"));

  g_object_run_dispose(gauge);
  gauge.reset();
  EXPECT_THAT(Gauge::State::journal, ElementsAre("constructed at 3", "named oil", "finalize"));
}

TEST(Object, SharedInstanceIsMadeAnewAfterItsLastReference) {
  Ref<Gauge> first = shared_instance<Gauge>(test_gauge_get_type());
  // The 7 marks this instance. Finding 3 at the end proves that a new one was made, so
  // shared_instance keeps no reference of its own.
  first->state->level = 7;
  EXPECT_EQ(shared_instance<Gauge>(test_gauge_get_type()), first);
  first.reset();
  EXPECT_EQ(shared_instance<Gauge>(test_gauge_get_type())->state->level, 3);
}

TEST(Connection, EndsWithWhicheverGoesFirst) {
  Ref<Gauge> gauge = new_gauge();
  Strings heard;
  const auto listen = [&](const char* text, bool loud) {
    heard.push_back(text + std::string(loud ? "!" : ""));
  };
  const auto poke = [&](const std::string& text) { emit(gauge, Gauge::State::poked, text, true); };

  Connection connection = connect_signal(gauge, "poked", listen);
  poke("a");
  {
    // The block lasts as long as this object, so only "blocked" goes unheard.
    const auto quiet = connection.blocked();
    poke("blocked");
  }
  // Assigning ends the former connection, so "b" is not added by listen. The new handler
  // disconnects itself while it runs and must still finish: "once" is recorded, and "c" reaches
  // nobody.
  connection = connect_signal(gauge, "poked", [&] {
    connection.disconnect();
    heard.emplace_back("once");
  });
  poke("b");
  poke("c");
  EXPECT_THAT(heard, ElementsAre("a!", "once"));

  connection = connect_signal(gauge, "poked", listen);
  // Here the object goes first, and the connection has to notice.
  gauge.reset();
  EXPECT_FALSE(connection.connected());
}

TEST(Connection, RefusesAHandlerThatWouldReturnGarbage) {
  const ExpectedLog refusal("that fits the handler");
  const Ref<Gauge> gauge = new_gauge();
  // "raise" returns a boolean and this handler returns nothing, so the emitter would read an
  // undefined result. The connection is refused with the logged message expected above.
  EXPECT_FALSE(connect_signal(gauge, "raise", [] {}).connected());
}

TEST(Source, RunsOnceRepeatsOrEndsWithItsOwner) {
  int once = 0;
  int repeated = 0;
  Source first;
  // A source that runs once must already count as inactive inside its own callback. Otherwise 100
  // would be added instead of 1.
  first.start_idle(G_PRIORITY_LOW, [&] { once += first.active() ? 100 : 1; });
  auto second = std::make_unique<Source>();
  // Returning true asks for another run. On the third the callback destroys its own source, which
  // must end it in spite of the true that follows.
  second->start_idle(G_PRIORITY_LOW, [&] {
    if (++repeated == 3)
      second.reset();
    return true;
  });
  // The temporary is destroyed at the end of the statement, before the loop runs, so its callback
  // must never be called.
  Source().start_idle(G_PRIORITY_LOW, [] { FAIL(); });

  run_pending();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
}

TEST(RefList, KeepsOrderAndOneReferencePerElement) {
  const Ref<Gauge> a = new_gauge();
  const Ref<Gauge> b = new_gauge();
  {
    // The list goes from a, b through b, a to b, a, b, and the copy gets a further a. That a is
    // then held twice by the copy and once by the variable, which makes 3, and 1 after the block.
    RefList<Gauge> list{a, b};
    list.reverse();
    list.push_back(b);
    RefList<Gauge> copy = list;
    copy = RefList<Gauge>::adopt(list.release());
    copy.push_back(a);
    EXPECT_EQ(std::vector(copy.begin(), copy.end()), (std::vector<Gauge*>{b, a, b, a}));
    EXPECT_EQ(a->ref_count, 3);
  }
  EXPECT_EQ(a->ref_count, 1);
}

} // namespace
