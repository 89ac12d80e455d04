// The standard licence notices.
#include "base/i18n.h"
#include "util/zelk-utils.h"

namespace {

constexpr const char* bsd_notice =
    N_("Redistribution and use in source and binary forms, with or without\n"
       "modification, are permitted provided that the following conditions\n"
       "are met:\n"
       "\n"
       "1. Redistributions of source code must retain the above copyright\n"
       "   notice, this list of conditions and the following disclaimer.\n"
       "2. Redistributions in binary form must reproduce the above copyright\n"
       "   notice, this list of conditions and the following disclaimer in the\n"
       "   documentation and/or other materials provided with the distribution.\n"
       "\n"
       "THIS SOFTWARE IS PROVIDED BY THE AUTHOR \"AS IS\" AND ANY EXPRESS OR\n"
       "IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES\n"
       "OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED.\n"
       "IN NO EVENT SHALL THE AUTHOR BE LIABLE FOR ANY DIRECT, INDIRECT,\n"
       "INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT\n"
       "NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE,\n"
       "DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY\n"
       "THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT\n"
       "(INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF\n"
       "THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.\n");

// The wording grants version 2 or any later one, and speaks of "this program", where the LGPL text
// speaks of "this library". The lines are already broken and the text ends with a newline, so it
// can be printed as it is.
constexpr const char* gpl_notice =
    N_("This program is free software; you can redistribute it and/or modify it\n"
       "under the terms of the GNU General Public License as published by the Free\n"
       "Software Foundation; either version 2 of the License, or (at your option)\n"
       "any later version.\n"
       "\n"
       "This program is distributed in the hope that it will be useful, but WITHOUT\n"
       "ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or\n"
       "FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for\n"
       "more details.\n"
       "\n"
       "You should have received a copy of the GNU General Public License along with\n"
       "this program. If not, see <https://www.gnu.org/licenses/>.\n");

// Also the text for any type that has no case of its own below.
constexpr const char* lgpl_notice =
    N_("This library is free software; you can redistribute it and/or modify it\n"
       "under the terms of the GNU Lesser General Public License as published by the\n"
       "Free Software Foundation; either version 2 of the License, or (at your\n"
       "option) any later version.\n"
       "\n"
       "This library is distributed in the hope that it will be useful, but WITHOUT\n"
       "ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or\n"
       "FITNESS FOR A PARTICULAR PURPOSE. See the GNU Lesser General Public License\n"
       "for more details.\n"
       "\n"
       "You should have received a copy of the GNU Lesser General Public License\n"
       "along with this library. If not, see <https://www.gnu.org/licenses/>.\n");

} // namespace

// The result is either the translation or the constant above. It belongs to neither the caller nor
// the heap, so it must not be freed.
const char* zelk_get_license_text(ZelkLicenseTextType type) {
  // Comes before the lookups, which need the message catalogue to be set up. It is called each
  // time, so callers have nothing to prepare.
  _zelk_i18n_init();
  switch (type) {
  case ZELK_LICENSE_TEXT_BSD: return _(bsd_notice);
  case ZELK_LICENSE_TEXT_GPL: return _(gpl_notice);
  // Takes the LGPL and every unknown value, so the result is never null. A licence type added
  // without a case would silently get this text.
  default: return _(lgpl_notice);
  }
}
