// Asks a MIME provider everything, and reads each answer to its end.
#pragma once

#include "vfs/mime/korvan-vfs-mime-provider.h"

#include <array>

// The answers are joined only so that each string is read up to its terminating null, where a bad
// pointer would show.
inline void probe(const KorvanVfsMimeProvider& provider, std::string_view data) {
  std::string answers =
      provider.get_stop_characters() + std::to_string(provider.get_max_buffer_extents());
  // Input shorter than 256 bytes is used whole.
  for (const std::string_view sample : {data.substr(0, 256), std::string_view("PK12")})
    answers += or_empty(provider.lookup_data(sample).type);
  for (const char* name : {"a/b", "core", ".gz", ".GZ", "Größe.tar.gz~"}) {
    for (const auto& types : {provider.lookup_literal(name), provider.lookup_suffix(name, false),
                              provider.lookup_suffix(name, true), provider.lookup_glob(name)})
      for (const char* type : types)
        answers += type;
    // A missing alias is null, which could not be appended.
    answers += or_empty(provider.lookup_alias(name));
  }

  // The provider fills at most these four places and returns how many it used; only those are
  // read.
  std::array<const char*, 4> parents{};
  for (const char* parent : std::span(parents).first(provider.get_parents("a/b", parents)))
    answers += parent;
}
