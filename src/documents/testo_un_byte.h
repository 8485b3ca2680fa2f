#pragma once

#include <string_view>

#include "platform/testo_un_byte.h"

namespace documenti {

// An author's text made single-byte, as the documents are (Windows-1252).
using piattaforma::conversione_un_byte;

// Text that is valid UTF-8 and holds more than ASCII (what most editors
// write) is converted, its byte order mark dropped; any other text is taken
// to be single-byte already and returned unchanged.
conversione_un_byte in_un_byte(std::string_view testo);

}  // namespace documenti
