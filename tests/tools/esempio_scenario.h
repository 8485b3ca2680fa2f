#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "compiler/modello.h"
#include "platform/piattaforma.h"

// A small compiled scenario built by hand, as the compiler would leave it:
// a 3000 m line with three stations, two kilometre boards, a signal, a
// slowdown with its warning cells, a speed board, two "abbattimento" points,
// mountain markers and a geometry with one curve.
namespace esempio {

compilatore::modello modello_esempio();

// Writes the three binary files of the model into `cartella` under the
// scenario's names.
void scrivi_esempio(const std::string& cartella, const compilatore::modello& m);

// An expected text written with '/' after the folders `cartelle` (each a
// word of its own), with the platform's own separator there instead, as a
// program joins its paths.
inline std::string con_separatore(std::string testo, std::initializer_list<std::string_view> cartelle) {
  for (const std::string_view cartella : cartelle) {
    const std::string scritto = std::string(cartella) + "/";
    const std::string nativo = piattaforma::unisci_percorso(std::string(cartella), "");
    for (std::size_t dove = testo.find(scritto); dove != std::string::npos; dove = testo.find(scritto, dove + 1)) {
      const bool inizio_parola = dove == 0 || testo[dove - 1] == ' ' || testo[dove - 1] == '\n';
      if (inizio_parola) testo.replace(dove, scritto.size(), nativo);
    }
  }
  return testo;
}

}  // namespace esempio
