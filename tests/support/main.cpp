// GLib and the toolkit remember the home, the display and much else for the life of a process, so
// every test gets a process of its own.
#include "support/test.h"

namespace {

// Starts this program again for each selected test, with a filter that names just that one, and
// goes by the exit status. In the outer process main() appends this listener, which exits before
// RUN_ALL_TESTS() gets to a test. In the inner one enter_sandbox() returns true, so the log watch
// is installed instead and the test really runs.
class OneProcessPerTest : public testing::EmptyTestEventListener {
public:
  explicit OneProcessPerTest(const char* program) : program_(program) {}

  void OnTestProgramStart(const testing::UnitTest& all) override {
    Strings failed;
    for (const std::string& name : selected_tests(all))
      if (run_in_new_sandbox({program_, "--gtest_brief", "--gtest_filter=" + name}) != 0)
        failed.push_back(name);

    for (const std::string& name : failed)
      g_print("FAILED: %s\n", name.c_str());
    g_print("%zu of %d failed\n", failed.size(), all.test_to_run_count());
    std::exit(failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
  }

private:
  // The outer command line's filter has been applied by now, so should_run() respects it.
  static Strings selected_tests(const testing::UnitTest& all) {
    Strings names;
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
      const testing::TestSuite& suite = *all.GetTestSuite(i);
      for (int j = 0; j < suite.total_test_count(); ++j)
        if (const testing::TestInfo& test = *suite.GetTestInfo(j); test.should_run())
          names.push_back(format_text("%s.%s", suite.name(), test.name()));
    }
    return names;
  }

  const char* program_;
};

} // namespace

int main(int argc, char** argv) {
  // Has to see the arguments before InitGoogleMock(), which removes the flags it knows from argv.
  forward_internal_command(argc, argv);
  testing::InitGoogleMock(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  if (enter_sandbox())
    ExpectedLog::watch_log();
  else
    listeners.Append(new OneProcessPerTest(argv[0]));
  return RUN_ALL_TESTS();
}
