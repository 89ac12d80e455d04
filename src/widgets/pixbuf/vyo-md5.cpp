/*
 * Computes MD5 digests of strings and converts them between 16 raw bytes and 32 hexadecimal
 * digits. The raw form is parsed from the text form, and the hash and equality functions have the
 * signatures that a GHashTable takes.
 */
#include "widgets/pixbuf/vyo-md5.h"

#include <cstring>

namespace {

constexpr int bits_per_digit = 4;

} // namespace

GType vyo_md5_digest_get_type() {
  static const GType type = g_boxed_type_register_static(
      "VyoMd5Digest", [](gpointer digest) { return g_memdup2(digest, sizeof(VyoMd5Digest)); },
      g_free);
  return type;
}

std::optional<VyoMd5Digest> vyo_str_get_md5_digest(const char* contents) {
  g_return_val_if_fail(contents != nullptr, std::nullopt);
  return vyo_md5_str_to_digest(vyo_str_get_md5_str(contents).c_str());
}

std::string vyo_str_get_md5_str(const char* contents) {
  g_return_val_if_fail(contents != nullptr, "");
  return take_text(g_compute_checksum_for_string(G_CHECKSUM_MD5, contents, -1));
}

std::string vyo_md5_digest_to_str(const VyoMd5Digest* digest) {
  g_return_val_if_fail(digest != nullptr, "");
  std::string text;
  // Leading zeros are kept, 7 giving "07", so the text has the 32 digits that
  // vyo_md5_str_to_digest requires.
  for (const guint8 byte : digest->bytes)
    text += format_text("%02x", byte);
  return text;
}

std::optional<VyoMd5Digest> vyo_md5_str_to_digest(const char* str_digest) {
  g_return_val_if_fail(str_digest != nullptr, std::nullopt);
  g_return_val_if_fail(strlen(str_digest) == 32, std::nullopt);
  VyoMd5Digest digest;
  for (guint8& byte : digest.bytes) {
    // Both cases are read: "a7" gives 10 << 4 | 7 = 167. Other characters give -1.
    const int high = g_ascii_xdigit_value(*str_digest++);
    const int low = g_ascii_xdigit_value(*str_digest++);
    if (high < 0 || low < 0)
      return std::nullopt;
    byte = high << bits_per_digit | low;
  }
  return digest;
}

guint vyo_md5_digest_hash(gconstpointer digest) {
  guint32 first_word = 0;
  // Copied, since the bytes need not be aligned for a guint32. Equal digests start with the same
  // word, as a hash table requires.
  memcpy(&first_word, digest, sizeof first_word);
  return first_word;
}

gboolean vyo_md5_digest_equal(gconstpointer a, gconstpointer b) {
  return a == b ||
         (a && b && *static_cast<const VyoMd5Digest*>(a) == *static_cast<const VyoMd5Digest*>(b));
}
