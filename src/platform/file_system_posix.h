#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/testo_un_byte.h"

namespace piattaforma {

// A path of this system (single-byte text) as Linux names files: in UTF-8.
inline std::string nativo(const std::string& percorso) { return utf8_da_un_byte(percorso); }

class file_system_posix : public file_system {
 public:
  bool esiste(const std::string& percorso) override;
  esito leggi(const std::string& percorso, std::string& contenuto) override;
  esito leggi_al_massimo(const std::string& percorso, std::string& contenuto, std::size_t massimo) override;
  esito scrivi(const std::string& percorso, std::string_view contenuto) override;
  esito scrivi_a_pezzi(const std::string& percorso, pezzi_contenuto& pezzi) override;
  esito rinomina(const std::string& da, const std::string& a) override;
  esito elimina(const std::string& percorso) override;
  esito rendi_eseguibile(const std::string& percorso) override;
  genere_file genere(const std::string& percorso) override;
  esito elenca(const std::string& cartella, std::vector<std::string>& nomi) override;
  bool stesso_file(const std::string& a, const std::string& b) override;
  esito percorso_reale(const std::string& percorso, std::string& reale) override;
  // flock on the folder itself: the system lets it go when the process ends, however it ends.
  esito blocca(const std::string& cartella, std::chrono::milliseconds attesa,
               std::unique_ptr<blocco_cartella>& blocco) override;
  esito crea_cartella(const std::string& percorso) override;
  esito cartella_scrivibile(const std::string& percorso) override;
};

}  // namespace piattaforma
