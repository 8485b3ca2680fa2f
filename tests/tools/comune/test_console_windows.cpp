#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <span>
#include <string>

#include "platform/stati_uscita.h"
#include "tools/comune/esecutore.h"

namespace {

// What a console shows is characters, not bytes: a program's single-byte
// words must reach it as the letters they are, whatever its code page.
TEST(ConsoleWindows, AConsoleReceivesTheProgramsWordsAsLetters) {
  // A console of this test's own when it has none, and a screen of it in
  // place of the standard output for the length of one run.
  const bool propria = ::AllocConsole() != 0;
  const HANDLE schermo = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                     nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(schermo, INVALID_HANDLE_VALUE) << ::GetLastError();
  // A code page that has none of these letters where Windows-1252 has them.
  const UINT pagina = ::GetConsoleOutputCP();
  ::SetConsoleOutputCP(437);
  const HANDLE prima = ::GetStdHandle(STD_OUTPUT_HANDLE);
  ::SetStdHandle(STD_OUTPUT_HANDLE, schermo);
  const int stato = comune::esegui_processo("prova", 0, nullptr,
                                            [](std::span<const std::string>, std::ostream& uscita, std::ostream&) {
                                              uscita << "velocit\xE0 c'\xE8 gi\xE0 \x80";
                                              comune::scrivi_utf8(uscita, " {\"nome\": \"CITT\xC3\x80\"}");
                                              return piattaforma::uscita_riuscita;
                                            });
  ::SetStdHandle(STD_OUTPUT_HANDLE, prima);
  ::SetConsoleOutputCP(pagina);
  EXPECT_EQ(stato, piattaforma::uscita_riuscita);

  const std::wstring atteso = L"velocit\u00E0 c'\u00E8 gi\u00E0 \u20AC {\"nome\": \"CITT\u00C0\"}";
  std::wstring letto(atteso.size() + 8, L'\0');
  DWORD quanti = 0;
  ASSERT_TRUE(
      ::ReadConsoleOutputCharacterW(schermo, letto.data(), static_cast<DWORD>(letto.size()), COORD{0, 0}, &quanti));
  letto.resize(quanti);
  EXPECT_EQ(letto.substr(0, atteso.size()), atteso);
  EXPECT_EQ(letto.find_first_not_of(L' ', atteso.size()), std::wstring::npos);
  ::CloseHandle(schermo);
  if (propria) ::FreeConsole();
}

}  // namespace
