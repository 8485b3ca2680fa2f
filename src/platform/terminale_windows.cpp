#include <windows.h>
// CommandLineToArgvW; in a file of its own, so that only the programs that
// read a command line import shell32.dll.
#include <shellapi.h>

#include <memory>
#include <string>

#include "platform/terminale.h"
#include "platform/testo_windows.h"

namespace piattaforma {
namespace {

struct libera_locale {
  void operator()(wchar_t** p) const { ::LocalFree(p); }
};

// The console's own characters for UTF-8 text that ends between two characters.
std::wstring largo_da_utf8(std::string_view testo) {
  if (testo.empty()) return {};
  const int lunghezza = static_cast<int>(testo.size());
  const int larghi = ::MultiByteToWideChar(CP_UTF8, 0, testo.data(), lunghezza, nullptr, 0);
  std::wstring risultato(static_cast<std::size_t>(larghi), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, testo.data(), lunghezza, risultato.data(), larghi);
  return risultato;
}

}  // namespace

esito argomenti_programma(int /*argc*/, char** /*argv*/, std::vector<std::string>& argomenti) {
  argomenti.clear();
  int quanti = 0;
  const std::unique_ptr<wchar_t*, libera_locale> larghi(::CommandLineToArgvW(::GetCommandLineW(), &quanti));
  if (!larghi) return esito::errore("GetCommandLineW", ragione_di_sistema(::GetLastError()));
  for (int i = 1; i < quanti; ++i) {
    std::string argomento;
    const esito convertito = da_largo(larghi.get()[i], argomento);
    if (!convertito.riuscito()) {
      return esito::errore("l'argomento " + std::to_string(i) +
                           " ha caratteri che la codifica di Windows (la pagina di codice ANSI) non ha");
    }
    argomenti.push_back(std::move(argomento));
  }
  return esito::ok();
}

esito percorso_assoluto(const std::string& percorso, std::string& assoluto) {
  const std::wstring largo = in_largo(percorso);
  std::wstring intero(MAX_PATH, L'\0');
  for (;;) {
    const DWORD lunghezza =
        ::GetFullPathNameW(largo.c_str(), static_cast<DWORD>(intero.size()), intero.data(), nullptr);
    if (lunghezza == 0) return esito::errore(percorso, ragione_di_sistema(::GetLastError()));
    if (lunghezza < intero.size()) {
      intero.resize(lunghezza);
      break;
    }
    intero.resize(lunghezza);
  }
  return da_largo(intero, assoluto);
}

bool scrivi_standard(flusso_standard flusso, std::string_view testo) {
  HANDLE uscita = ::GetStdHandle(flusso == flusso_standard::uscita ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (uscita == nullptr || uscita == INVALID_HANDLE_VALUE) return false;
  DWORD modo = 0;
  if (::GetConsoleMode(uscita, &modo)) {
    // A console shows characters, not bytes: whatever its code page, it is given UTF-16.
    std::wstring largo = largo_da_utf8(testo);
    std::wstring_view resto = largo;
    while (!resto.empty()) {
      DWORD scritti = 0;
      if (!::WriteConsoleW(uscita, resto.data(), static_cast<DWORD>(resto.size()), &scritti, nullptr) || scritti == 0) {
        return false;
      }
      resto.remove_prefix(scritti);
    }
    return true;
  }
  while (!testo.empty()) {
    DWORD scritti = 0;
    if (!::WriteFile(uscita, testo.data(), static_cast<DWORD>(testo.size()), &scritti, nullptr) || scritti == 0) {
      return false;
    }
    testo.remove_prefix(scritti);
  }
  return true;
}

}  // namespace piattaforma
