#include "platform/testo_un_byte.h"

#include <array>
#include <utility>

namespace piattaforma {
namespace {

// Bytes 0x80 to 0x9F of Windows-1252.
constexpr std::array<char32_t, 32> da_80_a_9f = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void aggiungi_utf8(std::string& out, char32_t p) {
  if (p < 0x80) {
    out.push_back(static_cast<char>(p));
  } else if (p < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (p >> 6)));
    out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (p >> 12)));
    out.push_back(static_cast<char>(0x80 | ((p >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
  }
}

// The character of strict UTF-8 at `i` and how many bytes it takes, or
// nothing when no character begins there.
std::optional<std::pair<char32_t, std::size_t>> carattere_a(std::string_view testo, std::size_t i) {
  const auto b = static_cast<unsigned char>(testo[i]);
  std::size_t seguenti = 0;
  char32_t valore = 0;
  char32_t minimo = 0;
  if (b < 0x80) return std::pair{char32_t{b}, std::size_t{1}};
  if ((b & 0xE0) == 0xC0) {
    seguenti = 1, valore = b & 0x1F, minimo = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    seguenti = 2, valore = b & 0x0F, minimo = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    seguenti = 3, valore = b & 0x07, minimo = 0x10000;
  } else {
    return std::nullopt;
  }
  if (testo.size() - i <= seguenti) return std::nullopt;
  for (std::size_t k = 1; k <= seguenti; ++k) {
    const auto s = static_cast<unsigned char>(testo[i + k]);
    if ((s & 0xC0) != 0x80) return std::nullopt;
    valore = (valore << 6) | (s & 0x3F);
  }
  const bool surrogato = valore >= 0xD800 && valore <= 0xDFFF;
  if (valore < minimo || surrogato || valore > 0x10FFFF) return std::nullopt;
  return std::pair{valore, seguenti + 1};
}

}  // namespace

char32_t punto_codice(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return da_80_a_9f[byte - 0x80u];
  return byte;
}

std::optional<unsigned char> byte_un_byte(char32_t carattere) {
  if (carattere < 0x80 || (carattere >= 0xA0 && carattere <= 0xFF)) return static_cast<unsigned char>(carattere);
  for (std::size_t i = 0; i < da_80_a_9f.size(); ++i) {
    if (da_80_a_9f[i] == carattere) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string utf8_da_un_byte(std::string_view testo) {
  std::string out;
  out.reserve(testo.size());
  for (const char c : testo) aggiungi_utf8(out, punto_codice(static_cast<unsigned char>(c)));
  return out;
}

conversione_un_byte un_byte_da_utf8(std::string_view testo) {
  conversione_un_byte risultato;
  risultato.testo.reserve(testo.size());
  for (std::size_t i = 0; i < testo.size();) {
    const auto carattere = carattere_a(testo, i);
    const auto byte = carattere ? byte_un_byte(carattere->first) : std::nullopt;
    if (!byte) return {{}, i};
    risultato.testo.push_back(static_cast<char>(*byte));
    i += carattere->second;
  }
  return risultato;
}

bool utf8_valido(std::string_view testo) {
  for (std::size_t i = 0; i < testo.size();) {
    const auto carattere = carattere_a(testo, i);
    if (!carattere) return false;
    i += carattere->second;
  }
  return true;
}

}  // namespace piattaforma
