/*
 * Picks one comment out of a type's XML file. GMarkup calls back for tags and pieces of text, and
 * the callbacks pass them to a CommentReader. That keeps the text of the best comment met so far,
 * judged by language.
 */
#include "vfs/mime/korvan-vfs-mime-parser.h"

#include "base/kit.h"
#include "util/zelk-utils.h"

#include <clocale>

namespace {

// GMarkup has already refused closing tags that do not match, so counting the depth is enough.
class CommentReader {
public:
  void start_element(std::string_view element, const char* language, GError** error) {
    ++depth_;
    // The root has to be mime-type. Once the error is set, GMarkup gives up and the parse call
    // fails.
    if (depth_ == type_depth && element != "mime-type")
      g_set_error(error, G_MARKUP_ERROR, G_MARKUP_ERROR_UNKNOWN_ELEMENT, _("Unknown element <%s>"),
                  element.data());
    if (depth_ != comment_depth)
      return;
    collecting_ = element == "comment" && beats_best(language);
    if (collecting_)
      comment.clear();
  }

  void end_element() { --depth_; }

  void add_text(std::string_view text) {
    // Text is appended because one comment can arrive in pieces. The depth keeps out the text of
    // elements nested in it.
    if (collecting_ && depth_ == comment_depth)
      comment += text;
  }

  std::string comment;

private:
  static constexpr int type_depth = 1;
  static constexpr int comment_depth = 2;

  // A comment without a language is taken until a score above zero turns up. One with a language
  // has to beat the best score: of 0, 3, 3 and 5 in turn, the second and fourth are taken. The
  // exchange stores the new best and compares with the old one.
  bool beats_best(const char* language) {
    if (!language)
      return best_score_ == 0;
    const guint score = zelk_locale_match(locale_.c_str(), language);
    return score > std::exchange(best_score_, std::max(score, best_score_));
  }

  // Given null, setlocale() reports the current locale and changes nothing.
  const std::string locale_ = or_empty(setlocale(LC_MESSAGES, nullptr));
  int depth_ = 0;
  guint best_score_ = 0;
  bool collecting_ = false;
};

const char* language_attribute(const char** names, const char** values) {
  // The two arrays run in parallel, and a null ends the names.
  for (; *names; ++names, ++values)
    if (g_str_equal(*names, "xml:lang"))
      return *values;
  return nullptr;
}

constexpr GMarkupParser callbacks = {
    [](GMarkupParseContext*, const char* element, const char** names, const char** values,
       gpointer reader, GError** error) {
      static_cast<CommentReader*>(reader)->start_element(element, language_attribute(names, values),
                                                         error);
    },
    [](GMarkupParseContext*, const char*, gpointer reader, GError**) {
      static_cast<CommentReader*>(reader)->end_element();
    },
    [](GMarkupParseContext*, const char* text, gsize length, gpointer reader, GError**) {
      static_cast<CommentReader*>(reader)->add_text({text, length});
    },
    nullptr,
    nullptr,
};

} // namespace

OptionalText korvan_vfs_mime_parser_get_comment(const char* filename, GError** error) {
  const OptionalText content = read_file(filename, error);
  if (!content)
    return std::nullopt;

  CommentReader reader;
  const auto context =
      own(g_markup_parse_context_new(&callbacks, GMarkupParseFlags(0), &reader, nullptr));
  // The first call accepts a text that breaks off early; end_parse() is what reports elements
  // still open.
  if (!g_markup_parse_context_parse(context.get(), content->data(), std::ssize(*content), error) ||
      !g_markup_parse_context_end_parse(context.get(), error))
    return std::nullopt;
  return reader.comment;
}
