#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The system's own text is single-byte Windows-1252: the description files,
// the documents, the names inside the compiled files and the programs'
// messages. Where text meets Unicode (a terminal, a JSON document, a file
// name on Linux, a command line) it is converted here, and only there.
namespace piattaforma {

// The Unicode character of one byte of Windows-1252; the five bytes it leaves
// undefined keep their C1 code point, as Windows itself converts them.
char32_t punto_codice(unsigned char byte);
// The byte of Windows-1252 that stands for `carattere`, if it has one.
std::optional<unsigned char> byte_un_byte(char32_t carattere);

// The text in UTF-8: every byte has a character, so nothing is lost.
std::string utf8_da_un_byte(std::string_view testo);

// Strict UTF-8 (no overlong forms, no surrogates) made single-byte.
struct conversione_un_byte {
  std::string testo;
  // The byte offset of the first character that has no single-byte form, or
  // of the first byte that is not UTF-8; nothing when all was converted.
  std::optional<std::size_t> non_convertibile;
};
conversione_un_byte un_byte_da_utf8(std::string_view testo);

// Whether `testo` is strict UTF-8.
bool utf8_valido(std::string_view testo);

}  // namespace piattaforma
