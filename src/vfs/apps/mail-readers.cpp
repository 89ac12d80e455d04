#include "vfs/apps/mail-readers.h"

namespace {

constexpr auto npos = std::string_view::npos;

// In the arguments, %s is the address, %a an attachment's URI and %l its file name.
struct MailReader {
  std::string_view name;
  std::string_view arguments;
  // For a code within a word: what separates several attachments, and what encloses them. Without
  // a separator, the code is a word of its own and is repeated along with the option before it.
  std::string_view separator = {};
  const char* quote = "";
};

constexpr MailReader mail_readers[] = {
    {"claws-mail", "--compose %s?attach=%a", "&attach="},
    {"sylpheed", "--attach %l --compose %s"},
    {"balsa", "--attach %l --compose %s"},
    {"thunderbird", "-compose to=%s,attachment=%a", ",", "'"},
    {"kmail", "--attach %a --composer %s"},
    {"seamonkey", "-compose to=%s,attachment=%a", ",", "'"},
    {"mozilla", "-compose to=%s,attachment=%a", ",", "'"},
    {"mutt", "-a %l %s"},
};

struct Message {
  std::string address;
  // One empty text when there are none.
  Strings attachments;
};

Message parse_mailto(std::string_view text) {
  constexpr std::string_view key = "attach=";
  const size_t query = text.find('?');
  Message message{std::string(text.substr(0, query)), {}};
  for (const std::string_view item : split(query == npos ? "" : text.substr(query + 1), '&'))
    if (item.starts_with(key))
      message.attachments.emplace_back(item.substr(key.size()));
  if (message.attachments.empty())
    message.attachments.emplace_back();
  return message;
}

std::string local_name(const std::string& attachment) {
  constexpr std::string_view authority = "file://";
  if (!attachment.starts_with("file:///"))
    return attachment;
  const char* path = attachment.c_str() + authority.size();
  return take_optional_text(g_uri_unescape_string(path, nullptr)).value_or(path);
}

std::string fill_in(std::string_view word, const std::string& address,
                    const std::string& attachment) {
  std::string filled;
  for (size_t code = word.find('%'); code != npos; code = word.find('%')) {
    const char letter = word[code + 1];
    filled += word.substr(0, code);
    filled += letter == 's' ? address : letter == 'l' ? local_name(attachment) : attachment;
    word.remove_prefix(code + 2);
  }
  return filled.append(word);
}

Strings arguments_for(const MailReader& reader, Message message) {
  if (message.attachments.size() > 1 && !reader.separator.empty())
    message.attachments = {reader.quote + join(message.attachments, reader.separator) +
                           reader.quote};

  Strings arguments;
  for (const std::string_view word : split(reader.arguments, ' ')) {
    const size_t count = word == "%a" || word == "%l" ? message.attachments.size() : 1;
    const std::string option = arguments.empty() ? "" : arguments.back();
    for (size_t i = 0; i < count; ++i) {
      if (i > 0)
        arguments.push_back(option);
      arguments.push_back(fill_in(word, message.address, message.attachments[i]));
    }
  }
  return arguments;
}

} // namespace

Strings known_mail_readers() {
  Strings names;
  for (const MailReader& reader : mail_readers)
    names.emplace_back(reader.name);
  return names;
}

std::optional<Strings> compose_arguments(std::string_view reader, std::string_view uri) {
  constexpr std::string_view scheme = "mailto:";
  for (const MailReader& known : mail_readers)
    if (known.name == reader && uri.starts_with(scheme))
      return arguments_for(known, parse_mailto(uri.substr(scheme.size())));
  return std::nullopt;
}
