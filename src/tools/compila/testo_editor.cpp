#include "tools/compila/testo_editor.h"

#include <algorithm>

#include "platform/testo_un_byte.h"
#include "scenario_text/caratteri.h"

namespace strumento_compila {
namespace {

// The character at `p`, and the place after it; a byte that begins no
// character of UTF-8 stands for itself.
char32_t leggi_carattere(std::string_view t, std::size_t& p) {
  const auto b = static_cast<unsigned char>(t[p]);
  const std::size_t n = lunghezza_utf8(b);
  if (n == 1 || p + n > t.size()) {
    ++p;
    return b;
  }
  char32_t c = b & (0xFF >> (n + 1));
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(t[p + k]) & 0x3F);
  p += n;
  return c;
}

std::int64_t unita(char32_t c, std::size_t byte, unita_posizione u) {
  switch (u) {
    case unita_posizione::utf8: return static_cast<std::int64_t>(byte);
    case unita_posizione::utf16: return c >= 0x10000 ? 2 : 1;
    case unita_posizione::utf32: return 1;
  }
  return 1;
}

}  // namespace

std::size_t lunghezza_utf8(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 1;
}

void aggiungi_utf8(std::string& testo, char32_t c) {
  if (c < 0x80) {
    testo.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    testo.push_back(static_cast<char>(0xC0 | (c >> 6)));
    testo.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    testo.push_back(static_cast<char>(0xE0 | (c >> 12)));
    testo.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    testo.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    testo.push_back(static_cast<char>(0xF0 | (c >> 18)));
    testo.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    testo.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    testo.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string messaggio_utf8(std::string_view un_byte) { return piattaforma::utf8_da_un_byte(un_byte); }

testo_editor::testo_editor(std::string utf8) : testo_(std::move(utf8)) { indicizza(); }

testo_editor testo_editor::da_un_byte(std::string_view byte) { return testo_editor(messaggio_utf8(byte)); }

void testo_editor::indicizza() {
  inizi_.assign(1, 0);
  for (std::size_t i = 0; i < testo_.size();) {
    const std::size_t fine = testo_scenario::lunghezza_fine_riga(testo_, i);
    if (fine == 0) {
      ++i;
      continue;
    }
    i += fine;
    inizi_.push_back(i);
  }
}

std::string_view testo_editor::riga(std::size_t riga) const {
  if (riga >= inizi_.size()) return {};
  const std::size_t inizio = inizi_[riga];
  std::size_t fine = riga + 1 < inizi_.size() ? inizi_[riga + 1] : testo_.size();
  while (fine > inizio && testo_scenario::fine_riga(testo_[fine - 1])) --fine;
  return std::string_view(testo_).substr(inizio, fine - inizio);
}

std::size_t testo_editor::scostamento(posizione_editor p, unita_posizione u) const {
  if (p.riga < 0) return 0;
  if (static_cast<std::size_t>(p.riga) >= inizi_.size()) return testo_.size();
  const std::string_view r = riga(static_cast<std::size_t>(p.riga));
  std::size_t i = 0;
  std::int64_t contati = 0;
  while (i < r.size() && contati < p.carattere) {
    const std::size_t prima = i;
    const char32_t c = leggi_carattere(r, i);
    contati += unita(c, i - prima, u);
  }
  return inizi_[static_cast<std::size_t>(p.riga)] + i;
}

posizione_editor testo_editor::posizione(std::int32_t riga_file, std::int32_t colonna, unita_posizione u) const {
  const std::int64_t r = std::max<std::int64_t>(riga_file - 1, 0);
  const std::string_view testo_riga = riga(static_cast<std::size_t>(r));
  std::size_t i = 0;
  std::int64_t contati = 0;
  for (std::int32_t k = 1; k < colonna && i < testo_riga.size(); ++k) {
    const std::size_t prima = i;
    const char32_t c = leggi_carattere(testo_riga, i);
    contati += unita(c, i - prima, u);
  }
  return {r, contati};
}

std::int32_t testo_editor::colonna(posizione_editor p, unita_posizione u) const {
  const std::string_view r = riga(static_cast<std::size_t>(std::max<std::int64_t>(p.riga, 0)));
  std::size_t i = 0;
  std::int64_t contati = 0;
  std::int32_t caratteri = 0;
  while (i < r.size() && contati < p.carattere) {
    const std::size_t prima = i;
    const char32_t c = leggi_carattere(r, i);
    contati += unita(c, i - prima, u);
    ++caratteri;
  }
  return caratteri + 1;
}

void testo_editor::sostituisci(std::size_t da, std::size_t a, std::string_view nuovo) {
  da = std::min(da, testo_.size());
  a = std::clamp(a, da, testo_.size());
  testo_.replace(da, a - da, nuovo);
  indicizza();
}

testo_editor::in_un_byte testo_editor::byte_file() const {
  in_un_byte r;
  r.byte.reserve(testo_.size());
  std::size_t riga_qui = 0;
  std::int64_t colonna_qui = 0;
  for (std::size_t i = 0; i < testo_.size();) {
    while (riga_qui + 1 < inizi_.size() && inizi_[riga_qui + 1] <= i) {
      ++riga_qui;
      colonna_qui = 0;
    }
    const std::size_t prima = i;
    const char32_t c = leggi_carattere(testo_, i);
    const auto b = piattaforma::byte_un_byte(c);
    if (b) {
      r.byte.push_back(static_cast<char>(*b));
    } else {
      if (r.mancanti == 0) r.primo_mancante = {static_cast<std::int64_t>(riga_qui), colonna_qui};
      ++r.mancanti;
      r.byte.push_back('?');
    }
    colonna_qui += unita(c, i - prima, unita_posizione::utf16);
  }
  return r;
}

}  // namespace strumento_compila
