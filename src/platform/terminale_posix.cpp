#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/terminale.h"
#include "platform/testo_un_byte.h"

namespace piattaforma {

esito argomenti_programma(int argc, char** argv, std::vector<std::string>& argomenti) {
  argomenti.clear();
  for (int i = 1; i < argc; ++i) {
    conversione_un_byte convertito = un_byte_da_utf8(argv[i]);
    if (convertito.non_convertibile) {
      return esito::errore("l'argomento " + std::to_string(i) +
                           " non \xE8 testo UTF-8 o ha caratteri che Windows-1252 non ha");
    }
    argomenti.push_back(std::move(convertito.testo));
  }
  return esito::ok();
}

esito percorso_assoluto(const std::string& percorso, std::string& assoluto) {
  std::string intero = percorso;
  if (percorso.empty() || percorso.front() != '/') {
    std::string corrente(256, '\0');
    while (::getcwd(corrente.data(), corrente.size()) == nullptr) {
      if (errno != ERANGE) return esito::errore(percorso, std::strerror(errno));
      corrente.resize(corrente.size() * 2);
    }
    corrente.resize(std::strlen(corrente.c_str()));
    conversione_un_byte convertito = un_byte_da_utf8(corrente);
    if (convertito.non_convertibile) {
      return esito::errore(percorso, "la cartella corrente ha caratteri che Windows-1252 non ha");
    }
    intero = std::move(convertito.testo);
    intero.push_back('/');
    intero.append(percorso);
  }
  // Lexically, as a URI names the file: ".." takes away the name before it.
  std::vector<std::string> parti;
  for (std::size_t inizio = 0; inizio <= intero.size();) {
    std::size_t fine = intero.find('/', inizio);
    if (fine == std::string::npos) fine = intero.size();
    const std::string parte = intero.substr(inizio, fine - inizio);
    if (parte == "..") {
      if (!parti.empty()) parti.pop_back();
    } else if (!parte.empty() && parte != ".") {
      parti.push_back(parte);
    }
    inizio = fine + 1;
  }
  assoluto.clear();
  for (const std::string& parte : parti) {
    assoluto.push_back('/');
    assoluto.append(parte);
  }
  if (assoluto.empty()) assoluto.push_back('/');
  return esito::ok();
}

bool scrivi_standard(flusso_standard flusso, std::string_view testo) {
  const int descrittore = flusso == flusso_standard::uscita ? STDOUT_FILENO : STDERR_FILENO;
  while (!testo.empty()) {
    const ssize_t scritti = ::write(descrittore, testo.data(), testo.size());
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti <= 0) return false;
    testo.remove_prefix(static_cast<std::size_t>(scritti));
  }
  return true;
}

}  // namespace piattaforma
