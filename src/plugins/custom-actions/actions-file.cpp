#include "plugins/custom-actions/actions-file.h"

#include "base/i18n.h"
#include "util/zelk-utils.h"

namespace {

constexpr std::pair<std::string_view, KorvanWoxTypes> type_elements[] = {
    {"directories", KORVAN_WOX_TYPE_DIRECTORIES}, {"audio-files", KORVAN_WOX_TYPE_AUDIO_FILES},
    {"image-files", KORVAN_WOX_TYPE_IMAGE_FILES}, {"other-files", KORVAN_WOX_TYPE_OTHER_FILES},
    {"text-files", KORVAN_WOX_TYPE_TEXT_FILES},   {"video-files", KORVAN_WOX_TYPE_VIDEO_FILES},
};

const char* language_among(const char** names, const char** values) {
  for (; *names; ++names, ++values)
    if (std::string_view(*names) == "xml:lang")
      return *values;
  return nullptr;
}

// GMarkup pairs the tags, so the depth alone tells where the parser stands.
class Parser {
public:
  Parser(const char* locale, std::vector<CustomAction>& actions)
      : locale_(locale), actions_(actions) {}

  bool open(std::string_view element, const char* language) {
    switch (depth_++) {
    case outside: return element == "actions";
    case in_actions: draft_ = {}; return element == "action";
    case in_action: return open_field(element, language);
    default: return false;
    }
  }

  void close() {
    text_ = nullptr;
    if (--depth_ == in_actions) {
      draft_.action.set_patterns(draft_.patterns);
      actions_.push_back(std::move(draft_.action));
    }
  }

  void add_text(std::string_view text) {
    if (text_)
      *text_ += text;
  }

private:
  enum Depth { outside, in_actions, in_action };

  struct Draft {
    CustomAction action;
    std::string patterns;
    unsigned name_score = 0;
    unsigned description_score = 0;
  };

  bool open_field(std::string_view element, const char* language) {
    CustomAction& action = draft_.action;
    if (element == "name")
      open_translation(action.name, draft_.name_score, language);
    else if (element == "description")
      open_translation(action.description, draft_.description_score, language);
    else if (element == "icon")
      text_ = &action.icon;
    else if (element == "command")
      text_ = &action.command;
    else if (element == "patterns")
      text_ = &draft_.patterns;
    else
      return add_type(element);
    return true;
  }

  void open_translation(std::string& text, unsigned& best_score, const char* language) {
    const unsigned score = language ? zelk_locale_match(locale_, language) : 0;
    if (language ? score <= best_score : best_score > 0)
      return;
    best_score = score;
    text.clear();
    text_ = &text;
  }

  bool add_type(std::string_view element) {
    for (const auto& [name, type] : type_elements)
      if (element == name) {
        draft_.action.types |= type;
        return true;
      }
    return false;
  }

  const char* locale_;
  std::vector<CustomAction>& actions_;
  int depth_ = outside;
  Draft draft_;
  // Where the text of the open element goes, if anywhere.
  std::string* text_ = nullptr;
};

constexpr GMarkupParser callbacks{
    [](GMarkupParseContext*, const char* element, const char** names, const char** values,
       gpointer parser, GError** error) {
      if (!static_cast<Parser*>(parser)->open(element, language_among(names, values)))
        g_set_error(error, G_MARKUP_ERROR, G_MARKUP_ERROR_UNKNOWN_ELEMENT,
                    _("Unknown element <%s>"), element);
    },
    [](GMarkupParseContext*, const char*, gpointer parser, GError**) {
      static_cast<Parser*>(parser)->close();
    },
    [](GMarkupParseContext*, const char* text, gsize length, gpointer parser, GError**) {
      static_cast<Parser*>(parser)->add_text({text, length});
    },
    nullptr,
    nullptr,
};

std::string format_action(const CustomAction& action) {
  std::string text = take_text(
      g_markup_printf_escaped("<action><icon>%s</icon><name>%s</name><command>%s</"
                              "command><description>%s</description><patterns>%s</patterns>",
                              action.icon.c_str(), action.name.c_str(), action.command.c_str(),
                              action.description.c_str(), action.pattern_list().c_str()));
  for (const auto& [name, type] : type_elements)
    if (action.types & type)
      text.append("<").append(name).append("/>");
  return text + "</action>";
}

} // namespace

bool parse_actions(std::string_view document, const char* locale,
                   std::vector<CustomAction>& actions, GError** error) {
  Parser parser(locale, actions);
  const Owned<GMarkupParseContext> context =
      own(g_markup_parse_context_new(&callbacks, G_MARKUP_TREAT_CDATA_AS_TEXT, &parser, nullptr));
  return g_markup_parse_context_parse(context.get(), document.data(), std::ssize(document),
                                      error) &&
         g_markup_parse_context_end_parse(context.get(), error);
}

std::string format_actions(const std::vector<CustomAction>& actions) {
  std::string document = "<?xml encoding=\"UTF-8\" version=\"1.0\"?>\n<actions>";
  for (const CustomAction& action : actions)
    document += format_action(action);
  return document + "</actions>\n";
}
