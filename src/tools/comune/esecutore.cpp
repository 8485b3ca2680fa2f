#include "tools/comune/esecutore.h"

#include <array>
#include <exception>
#include <streambuf>
#include <vector>

#include "platform/terminale.h"
#include "platform/testo_un_byte.h"

namespace comune {
namespace {

// A standard stream that takes the program's single-byte text and hands it
// on converted, a buffer at a time: a character is never split between two
// writes.
class flusso_terminale : public std::streambuf {
 public:
  explicit flusso_terminale(piattaforma::flusso_standard flusso) : flusso_(flusso) { ricomincia(); }

  // Text that is UTF-8 already, after whatever was written before it.
  bool scrivi_utf8(std::string_view testo) { return sync() == 0 && piattaforma::scrivi_standard(flusso_, testo); }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    const std::string_view in_attesa(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const bool scritto =
        in_attesa.empty() || piattaforma::scrivi_standard(flusso_, piattaforma::utf8_da_un_byte(in_attesa));
    ricomincia();
    return scritto ? 0 : -1;
  }

 private:
  void ricomincia() { setp(spazio_.data(), spazio_.data() + spazio_.size()); }

  piattaforma::flusso_standard flusso_;
  std::array<char, 4096> spazio_{};
};

}  // namespace

int esegui_programma(std::string_view programma, std::ostream& uscita, std::ostream& errori,
                     const std::function<int()>& corpo) {
  int stato = piattaforma::uscita_errore_interno;
  try {
    stato = corpo();
  } catch (const std::exception& e) {
    // A fault of the program, not of the author's files or the platform:
    // whatever the program was doing stops here, nothing is undone for it.
    errori << programma << ": " << piattaforma::inizio_errore_interno << e.what() << "\n";
  }
  uscita.flush();
  if (!uscita) {
    errori << programma << ": scrittura sullo standard output non riuscita\n";
    if (stato == piattaforma::uscita_riuscita) stato = piattaforma::uscita_errore;
  }
  return stato;
}

int esegui_processo(std::string_view programma, int argc, char** argv, const corpo_programma& corpo) {
  flusso_terminale per_uscita(piattaforma::flusso_standard::uscita);
  flusso_terminale per_errori(piattaforma::flusso_standard::errori);
  std::ostream uscita(&per_uscita);
  std::ostream errori(&per_errori);
  // As the standard error always is: unbuffered, and what the program wrote
  // on its output before an error is out before the error.
  errori.tie(&uscita);
  errori.setf(std::ios::unitbuf);
  std::vector<std::string> argomenti;
  const piattaforma::esito letti = piattaforma::argomenti_programma(argc, argv, argomenti);
  if (!letti.riuscito()) {
    errori << programma << ": " << letti.messaggio() << "\n";
    return piattaforma::uscita_uso;
  }
  const int stato = corpo(argomenti, uscita, errori);
  uscita.flush();
  return stato;
}

void scrivi_utf8(std::ostream& flusso, std::string_view testo) {
  auto* terminale = dynamic_cast<flusso_terminale*>(flusso.rdbuf());
  if (terminale == nullptr) {
    flusso << testo;
  } else if (!terminale->scrivi_utf8(testo)) {
    flusso.setstate(std::ios::badbit);
  }
}

int errore_uso(std::ostream& errori, std::string_view programma, std::string_view motivo, std::string_view uso) {
  errori << programma << ": " << motivo << "\n" << uso << "\n";
  return piattaforma::uscita_uso;
}

int fallisci(std::ostream& errori, std::string_view programma, std::string_view motivo) {
  errori << programma << ": " << motivo << "\n";
  return piattaforma::uscita_errore;
}

}  // namespace comune
