// ZelkRcConfig: the back end of ZelkRc that lays the user's file over the system's.
#include "util/zelk-rc-simple.h"
#include "util/zelk-utils.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

bool load_or_complain(ZelkRcSimple& layer) {
  const bool loaded = layer.load();
  if (!loaded)
    g_critical("Failed to parse file %s, ignoring.", layer.filename().c_str());
  return loaded;
}

class ZelkRcConfig final : public ZelkRc {
public:
  ZelkRcConfig(const std::string& user_file, const Strings& files, bool is_readonly)
      : ZelkRc(is_readonly), user_(layers_.emplace_back(user_file, is_readonly)) {
    for (const std::string& file : files)
      if (file == user_file)
        load_or_complain(user_);
      else if (!load_or_complain(layers_.emplace_back(file, true)))
        layers_.pop_back();
  }

  void flush() override {
    const char* file = user_.filename().c_str();
    const std::string folder = take_text(g_path_get_dirname(file));
    if (!zelk_mkdirhier(folder.c_str(), S_IRWXU, nullptr))
      g_critical("Unable to create base directory %s. Saving to file %s is likely to fail.",
                 folder.c_str(), file);
    user_.flush();
  }

  void rollback() override { user_.rollback(); }
  bool is_dirty() const override { return user_.is_dirty(); }

  Strings groups() const override {
    Strings names;
    for (const ZelkRcSimple& layer : layers_)
      names = merged(std::move(names), layer.groups());
    return names;
  }

  std::optional<Strings> entries(const char* group) const override {
    std::optional<Strings> keys;
    for (const ZelkRcSimple& layer : layers_)
      if (const std::optional<Strings> more = layer.entries(group))
        keys = merged(std::move(keys).value_or(Strings()), *more);
    return keys;
  }

  bool has_group(const char* group) const override {
    return std::ranges::any_of(layers_, [&](const auto& layer) { return layer.has_group(group); });
  }

  void set_group(const char* group) override {
    for (ZelkRcSimple& layer : layers_)
      layer.set_group(group);
  }

  const char* read_entry(const char* key, bool translated) const override {
    for (const ZelkRcSimple& layer : layers_)
      if (const char* value = layer.read_entry(key, translated))
        return value;
    return nullptr;
  }

  const char* current_group() const override { return user_.current_group(); }
  void delete_group(const char* group) override { user_.delete_group(group); }
  void write_entry(const char* key, const char* value) override { user_.write_entry(key, value); }
  void delete_entry(const char* key) override { user_.delete_entry(key); }

private:
  // The user's first, then the system's in search order.
  std::list<ZelkRcSimple> layers_;
  ZelkRcSimple& user_;
};

} // namespace

Owned<ZelkRc> zelk_rc_config_open(ZelkResourceType type, const char* resource, bool readonly) {
  g_return_val_if_fail(resource != nullptr, nullptr);
  g_return_val_if_fail(strlen(resource) > 0, nullptr);
  g_return_val_if_fail(resource[strlen(resource) - 1] != '/', nullptr);

  const OptionalText user = zelk_resource_save_location(type, resource, false);
  g_assert(user.has_value());
  return Owned<ZelkRc>(new ZelkRcConfig(*user, zelk_resource_lookup_all(type, resource), readonly));
}
