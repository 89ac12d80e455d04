/*
 * Fails the running test on a GLib warning or critical that no living ExpectedLog claims. Objects
 * register themselves when built; the log writer passes warnings to claim(), which counts them on
 * the objects that match, and the destructor checks that count. One mutex guards the list and the
 * counts, since GLib calls the writer on whichever thread logs.
 */
#include "support/expected-log.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <mutex>
#include <span>

namespace {

std::mutex mutex;
std::vector<ExpectedLog*> expectations;

std::string_view message_of(std::span<const GLogField> fields) {
  for (const GLogField& field : fields)
    if (std::string_view(field.key) == "MESSAGE")
      return static_cast<const char*>(field.value);
  return {};
}

} // namespace

ExpectedLog::ExpectedLog(std::string text) : text_(std::move(text)) {
  const std::scoped_lock lock(mutex);
  expectations.push_back(this);
}

ExpectedLog::~ExpectedLog() {
  // count() locks the mutex itself, so it has to run before the lock below: the mutex is not
  // recursive.
  EXPECT_GT(count(), 0) << "Nothing was logged with: " << text_;
  const std::scoped_lock lock(mutex);
  std::erase(expectations, this);
}

int ExpectedLog::count() const {
  const std::scoped_lock lock(mutex);
  return count_;
}

bool ExpectedLog::claim(std::string_view message) {
  const std::scoped_lock lock(mutex);
  bool claimed = false;
  for (ExpectedLog* expected : expectations) {
    // A message counts for all expectations it matches, so the loop does not stop at the first.
    if (message.find(expected->text_) != message.npos) {
      ++expected->count_;
      claimed = true;
    }
  }
  return claimed;
}

void ExpectedLog::watch_log() {
  const auto write = [](GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
    if (!(level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)))
      return g_log_writer_default(level, fields, count, nullptr);
    if (const std::string_view message = message_of({fields, count}); !claim(message))
      ADD_FAILURE() << "Unexpected log message: " << message;
    return G_LOG_WRITER_HANDLED;
  };
  g_log_set_writer_func(write, nullptr, nullptr);
}
