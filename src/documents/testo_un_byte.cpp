#include "documents/testo_un_byte.h"

#include <algorithm>
#include <string>
#include <utility>

namespace documenti {

conversione_un_byte in_un_byte(std::string_view testo) {
  const bool solo_ascii = std::all_of(testo.begin(), testo.end(), [](char c) { return (c & 0x80) == 0; });
  if (solo_ascii || !piattaforma::utf8_valido(testo)) return {std::string(testo), std::nullopt};
  constexpr std::string_view segno_ordine = "\xEF\xBB\xBF";
  const std::size_t inizio = testo.starts_with(segno_ordine) ? segno_ordine.size() : 0;
  conversione_un_byte convertito = piattaforma::un_byte_da_utf8(testo.substr(inizio));
  if (convertito.non_convertibile) return {{}, *convertito.non_convertibile + inizio};
  return convertito;
}

}  // namespace documenti
