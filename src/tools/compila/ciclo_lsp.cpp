#include "tools/compila/ciclo_lsp.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/file_system_delegato.h"
#include "platform/flussi_standard.h"
#include "platform/stati_uscita.h"
#include "tools/compila/messaggi_lsp.h"
#include "tools/compila/servente_lsp.h"

namespace strumento_compila {
namespace {

constexpr const char* programma = "compila_scenario --lsp";
// Messages read ahead of the server at most: a client that floods waits on its pipe, not on our memory.
constexpr std::size_t massimo_in_coda = 1024;

// The file system as the server sees it: every write refused, so that it
// cannot change an author's file whatever it is asked.
class sola_lettura : public piattaforma::file_system_delegato {
 public:
  using file_system_delegato::file_system_delegato;
  // A file too large is refused unread, as the system's own file system does.
  piattaforma::esito leggi_al_massimo(const std::string& p, std::string& contenuto, std::size_t massimo) override {
    return sotto().leggi_al_massimo(p, contenuto, massimo);
  }
  piattaforma::esito scrivi(const std::string& p, std::string_view) override { return rifiuta(p); }
  piattaforma::esito scrivi_a_pezzi(const std::string& p, piattaforma::pezzi_contenuto&) override { return rifiuta(p); }
  piattaforma::esito rinomina(const std::string& da, const std::string&) override { return rifiuta(da); }
  piattaforma::esito elimina(const std::string& p) override { return rifiuta(p); }
  piattaforma::esito rendi_eseguibile(const std::string& p) override { return rifiuta(p); }
  piattaforma::esito crea_cartella(const std::string& p) override { return rifiuta(p); }
  piattaforma::esito blocca(const std::string& p, std::chrono::milliseconds,
                            std::unique_ptr<piattaforma::blocco_cartella>&) override {
    return rifiuta(p);
  }

 private:
  static piattaforma::esito rifiuta(const std::string& p) {
    return piattaforma::esito::errore(p, "il server dell'editor non scrive file");
  }
};

// What the reading thread hands over: messages, faults, and the end of the input.
struct coda {
  std::mutex m;
  std::condition_variable arrivato;
  std::condition_variable preso;
  std::deque<lettore_messaggi::evento> eventi;
  bool finita = false;
};

void leggi(const std::shared_ptr<coda>& c) {
  lettore_messaggi lettore;
  std::vector<char> pezzo(std::size_t{64} * 1024);
  for (;;) {
    const std::size_t letti = piattaforma::leggi_ingresso(pezzo.data(), pezzo.size());
    if (letti == 0) break;
    lettore.aggiungi(std::string_view(pezzo.data(), letti));
    while (std::optional<lettore_messaggi::evento> e = lettore.prossimo()) {
      const bool guasto = e->cosa == lettore_messaggi::evento::tipo::guasto;
      std::unique_lock blocco(c->m);
      c->preso.wait(blocco, [&] { return c->eventi.size() < massimo_in_coda; });
      c->eventi.push_back(std::move(*e));
      c->arrivato.notify_one();
      if (guasto) break;
    }
  }
  const std::lock_guard blocco(c->m);
  c->finita = true;
  c->arrivato.notify_one();
}

bool invia(std::vector<std::string>& uscita) {
  bool riuscito = true;
  for (const std::string& m : uscita) riuscito = riuscito && piattaforma::scrivi_uscita(incornicia(m));
  uscita.clear();
  return riuscito;
}

}  // namespace

int esegui_lsp(piattaforma::file_system& fs, const std::string& uri_manuale, std::ostream& errori) {
  piattaforma::prepara_flussi_standard();
  sola_lettura protetto(fs);
  servente_lsp servente(protetto, uri_manuale);
  auto c = std::make_shared<coda>();
  // The thread may be waiting on the input when the server ends: it is let go, and ends with the process.
  std::thread(leggi, c).detach();
  std::vector<std::string> uscita;
  for (;;) {
    std::optional<lettore_messaggi::evento> e;
    {
      std::unique_lock blocco(c->m);
      // The changes in hand are compiled when nothing more waits to be read.
      if (c->eventi.empty() && !c->finita && servente.da_pubblicare()) {
        blocco.unlock();
        servente.pubblica(uscita);
        if (!invia(uscita)) break;
        continue;
      }
      c->arrivato.wait(blocco, [&] { return !c->eventi.empty() || c->finita; });
      if (c->eventi.empty()) break;
      e = std::move(c->eventi.front());
      c->eventi.pop_front();
      c->preso.notify_one();
    }
    switch (e->cosa) {
      case lettore_messaggi::evento::tipo::messaggio: servente.ricevi(e->testo, uscita); break;
      case lettore_messaggi::evento::tipo::troppo_grande:
        errori << programma << ": " << e->testo << "\n";
        servente_lsp::errore_di_flusso(e->testo, uscita);
        break;
      case lettore_messaggi::evento::tipo::guasto:
        errori << programma << ": " << e->testo << ": il flusso non si pu\xF2 seguire oltre\n";
        servente_lsp::errore_di_flusso(e->testo, uscita);
        invia(uscita);
        return piattaforma::uscita_errore;
    }
    if (!invia(uscita)) {
      errori << programma << ": il client non legge pi\xF9 le risposte\n";
      return piattaforma::uscita_errore;
    }
    if (servente.fine()) return *servente.fine();
  }
  // The input ended without exit: the client has gone.
  return servente.fine().value_or(piattaforma::uscita_errore);
}

}  // namespace strumento_compila
