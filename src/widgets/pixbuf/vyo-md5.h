// MD5 digests of strings, which name the files of the thumbnail cache.
#pragma once

#include "base/text.h"

#include <glib-object.h>

#include <array>

struct VyoMd5Digest {
  std::array<guint8, 16> bytes{};

  bool operator==(const VyoMd5Digest&) const = default;
};

GType vyo_md5_digest_get_type();

std::optional<VyoMd5Digest> vyo_str_get_md5_digest(const char* contents);
// 32 lower-case hexadecimal digits.
std::string vyo_str_get_md5_str(const char* contents);

std::string vyo_md5_digest_to_str(const VyoMd5Digest* digest);
std::optional<VyoMd5Digest> vyo_md5_str_to_digest(const char* str_digest);

guint vyo_md5_digest_hash(gconstpointer digest);
gboolean vyo_md5_digest_equal(gconstpointer a, gconstpointer b);
