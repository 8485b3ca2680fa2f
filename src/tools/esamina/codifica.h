#pragma once

#include <string>
#include <string_view>

namespace strumenti {

// The scenario's texts are single-byte (Windows-1252). JSON wants UTF-8
// (piattaforma::utf8_da_un_byte) and the picture is plain ASCII with
// character references.
// Escapes the XML specials and writes every non-ASCII byte as "&#N;".
std::string per_xml(std::string_view testo);
// The text as it was, single-byte, but for its control characters (C0, DEL
// and C1), written as "\xNN": a compiled file's text must not move the
// cursor or retitle the terminal it is shown on.
std::string per_terminale(std::string_view testo);

}  // namespace strumenti
