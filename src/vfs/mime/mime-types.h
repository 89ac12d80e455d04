// MimeTypes: the half of the MIME database that interns and detects types. Any thread may use it.
#pragma once

#include "vfs/mime/korvan-vfs-mime-info.h"
#include "vfs/mime/korvan-vfs-mime-provider.h"

#include <mutex>

// The records in the answers are borrowed: they stay for as long as this object does.
class MimeTypes {
public:
  // Reads the "mime" folder of each data folder. An earlier one has the last word.
  explicit MimeTypes(const Strings& data_folders);

  KorvanVfsMimeInfo* named(const char* type);
  KorvanVfsMimeInfo* for_name(const char* name);
  KorvanVfsMimeInfo* for_data(std::string_view data);
  // Trusts the last extension, and touches no file.
  KorvanVfsMimeInfo* quickly_for_name(const char* name);
  KorvanVfsMimeInfo* for_file(const char* path, const char* name);

  // The type itself and everything that it can be opened as, the most specific first.
  std::vector<KorvanVfsMimeInfo*> lineage(KorvanVfsMimeInfo* info);

  void forget_icon_names();

private:
  using Types = KorvanVfsMimeProvider::Types;

  // The providers never change, so only the two tables need the lock.
  const char* first_answer(const auto& question) const;
  Types first_types(const auto& question) const;
  Types types_of_name(const char* name) const;
  Types types_of_suffix(const char* name) const;
  const char* type_of_data(std::string_view data) const;
  OptionalText type_of_content(const char* path) const;
  OptionalText head_of(int file) const;

  const char* type_among(const Types& types, const char* path) const;
  const char* canonical(const char* type) const;
  bool is_a(const char* type, const char* ancestor) const;

  KorvanVfsMimeInfo* for_extension(const char* suffix);
  KorvanVfsMimeInfo* named_or_unknown(const char* type) { return type ? named(type) : unknown_; }

  std::vector<std::unique_ptr<KorvanVfsMimeProvider>> providers_;
  std::string stop_characters_;
  size_t bytes_to_sniff_;
  KorvanVfsMimeInfo* unknown_ = nullptr;

  std::mutex mutex_;
  TextMap<Ref<KorvanVfsMimeInfo>> infos_;
  TextMap<KorvanVfsMimeInfo*> by_extension_;
};
