#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

#include "platform/file_system_posix.h"
#include "platform/piattaforma.h"
#include "platform/terminale.h"
#include "platform/testo_un_byte.h"

namespace piattaforma {
namespace {

// The terminal stands in for the window and the message box.
class sistema_posix : public sistema {
 public:
  esito cartella_programma(std::string& cartella) override {
    std::string eseguibile;
    esito trovato = percorso_programma(eseguibile);
    if (!trovato.riuscito()) return trovato;
    // For an executable in "/" this is the empty text, so that joining gives "/name".
    cartella = eseguibile.substr(0, eseguibile.rfind('/'));
    return esito::ok();
  }

  esito percorso_programma(std::string& percorso) override {
    char letto[PATH_MAX];
    const ssize_t lunghezza = ::readlink("/proc/self/exe", letto, sizeof letto - 1);
    if (lunghezza <= 0) return esito::errore("/proc/self/exe", std::strerror(errno));
    conversione_un_byte convertito = un_byte_da_utf8(std::string_view(letto, static_cast<std::size_t>(lunghezza)));
    if (convertito.non_convertibile) {
      return esito::errore("/proc/self/exe", "il percorso del programma ha caratteri che Windows-1252 non ha");
    }
    percorso = std::move(convertito.testo);
    return esito::ok();
  }

  file_system& file() override { return file_; }

  // The terminal shows the text as the box would: the same text, in the terminal's UTF-8.
  void mostra_attesa(std::string_view testo) override {
    static_cast<void>(scrivi_standard(flusso_standard::errori, utf8_da_un_byte(std::string(testo) + "\n")));
  }

  void chiudi_attesa() override {}

  void messaggio(std::string_view titolo, std::string_view testo) override {
    const std::string riga = std::string(titolo) + ": " + std::string(testo) + "\n";
    static_cast<void>(scrivi_standard(flusso_standard::errori, utf8_da_un_byte(riga)));
  }

 private:
  file_system_posix file_;
};

}  // namespace

sistema& sistema_reale() {
  static sistema_posix sistema;
  return sistema;
}

}  // namespace piattaforma
