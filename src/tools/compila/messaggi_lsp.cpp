#include "tools/compila/messaggi_lsp.h"

#include <algorithm>
#include <cctype>

namespace strumento_compila {
namespace {

constexpr std::string_view fine_intestazioni = "\r\n\r\n";

bool stesso_nome(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view senza_spazi(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// A decimal length of at most 18 digits, nothing else.
std::optional<std::size_t> lunghezza_di(std::string_view t) {
  if (t.empty() || t.size() > 18) return std::nullopt;
  std::size_t n = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

}  // namespace

void lettore_messaggi::aggiungi(std::string_view byte) {
  if (stato_ == stato::perso) return;
  if (stato_ == stato::scarta) {
    const std::size_t via = std::min(lunghezza_, byte.size());
    lunghezza_ -= via;
    byte.remove_prefix(via);
    if (lunghezza_ > 0) return;
    stato_ = stato::intestazioni;
  }
  // What has been read is dropped once it is most of the buffer: each byte is moved a bounded number of times.
  if (inizio_ > 0 && inizio_ >= dati_.size() / 2) {
    dati_.erase(0, inizio_);
    inizio_ = 0;
  }
  dati_.append(byte);
}

std::optional<lettore_messaggi::evento> lettore_messaggi::leggi_intestazioni() {
  const std::string_view resto = std::string_view(dati_).substr(inizio_);
  const std::size_t fine = resto.find(fine_intestazioni);
  if (fine == std::string_view::npos) {
    if (resto.size() <= massimo_intestazioni) return std::nullopt;
    stato_ = stato::perso;
    return evento{evento::tipo::guasto, "intestazioni del messaggio pi\xF9 lunghe di 8192 byte"};
  }
  if (fine > massimo_intestazioni) {
    stato_ = stato::perso;
    return evento{evento::tipo::guasto, "intestazioni del messaggio pi\xF9 lunghe di 8192 byte"};
  }
  std::optional<std::size_t> lunghezza;
  std::string_view righe = resto.substr(0, fine);
  while (!righe.empty()) {
    const std::size_t a_capo = righe.find("\r\n");
    const std::string_view riga = righe.substr(0, a_capo);
    righe = a_capo == std::string_view::npos ? std::string_view() : righe.substr(a_capo + 2);
    const std::size_t due_punti = riga.find(':');
    if (due_punti == std::string_view::npos) {
      stato_ = stato::perso;
      return evento{evento::tipo::guasto, "riga d'intestazione senza ':'"};
    }
    if (!stesso_nome(senza_spazi(riga.substr(0, due_punti)), "Content-Length")) continue;
    lunghezza = lunghezza_di(senza_spazi(riga.substr(due_punti + 1)));
    if (!lunghezza) {
      stato_ = stato::perso;
      return evento{evento::tipo::guasto, "Content-Length non \xE8 un numero di byte"};
    }
  }
  if (!lunghezza) {
    stato_ = stato::perso;
    return evento{evento::tipo::guasto, "messaggio senza Content-Length"};
  }
  inizio_ += fine + fine_intestazioni.size();
  lunghezza_ = *lunghezza;
  if (lunghezza_ <= massimo_corpo) {
    stato_ = stato::corpo;
    return std::nullopt;
  }
  // Too long to hold: skipped as it comes, and the stream goes on after it.
  const std::size_t qui = std::min(lunghezza_, dati_.size() - inizio_);
  inizio_ += qui;
  lunghezza_ -= qui;
  stato_ = lunghezza_ > 0 ? stato::scarta : stato::intestazioni;
  return evento{evento::tipo::troppo_grande, "messaggio di " + std::to_string(*lunghezza) +
                                                 " byte, oltre il massimo di " + std::to_string(massimo_corpo)};
}

std::optional<lettore_messaggi::evento> lettore_messaggi::prossimo() {
  if (stato_ == stato::intestazioni) {
    std::optional<evento> e = leggi_intestazioni();
    if (e || stato_ != stato::corpo) return e;
  }
  if (stato_ != stato::corpo || dati_.size() - inizio_ < lunghezza_) return std::nullopt;
  evento e{evento::tipo::messaggio, dati_.substr(inizio_, lunghezza_)};
  inizio_ += lunghezza_;
  stato_ = stato::intestazioni;
  return e;
}

std::string incornicia(std::string_view corpo) {
  std::string messaggio = "Content-Length: " + std::to_string(corpo.size()) + "\r\n\r\n";
  messaggio.append(corpo);
  return messaggio;
}

}  // namespace strumento_compila
