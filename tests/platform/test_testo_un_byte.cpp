#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/testo_un_byte.h"

namespace {

// Every byte has one character, and that character converts back to it.
TEST(TestoUnByte, EveryByteRoundTripsThroughUtf8) {
  std::string tutti;
  for (int b = 0; b < 256; ++b) tutti.push_back(static_cast<char>(b));
  const std::string utf8 = piattaforma::utf8_da_un_byte(tutti);
  EXPECT_TRUE(piattaforma::utf8_valido(utf8));
  const piattaforma::conversione_un_byte indietro = piattaforma::un_byte_da_utf8(utf8);
  EXPECT_EQ(indietro.non_convertibile, std::nullopt);
  EXPECT_EQ(indietro.testo, tutti);
}

TEST(TestoUnByte, Windows1252LettersBecomeTheirUnicodeCharacters) {
  EXPECT_EQ(piattaforma::utf8_da_un_byte("velocit\xE0 c'\xE8 gi\xE0 pi\xF9 perch\xE9"),
            "velocit\xC3\xA0 c'\xC3\xA8 gi\xC3\xA0 pi\xC3\xB9 perch\xC3\xA9");
  // 80-9F are Windows-1252's own, not Latin-1's controls; the five it leaves undefined keep their code.
  EXPECT_EQ(piattaforma::utf8_da_un_byte("\x80\x92\x9F\x81"), "\xE2\x82\xAC\xE2\x80\x99\xC5\xB8\xC2\x81");
}

TEST(TestoUnByte, Utf8WithoutASingleByteFormIsRefusedWhereItBegins) {
  const struct {
    const char* nome;
    std::string testo_utf8;
    bool valido;  // as UTF-8
    std::optional<std::size_t> dove;
    std::string testo;
  } casi[] = {
      {"ASCII", "Colle_Alto 101", true, std::nullopt, "Colle_Alto 101"},
      {"accents and the euro sign", "Citt\xC3\xA0 \xE2\x82\xAC", true, std::nullopt, "Citt\xE0 \x80"},
      {"a Greek letter", "ab\xCE\xA9", true, 2, ""},
      {"a character beyond the first plane", "a\xF0\x9F\x9A\x82", true, 1, ""},
      {"a Latin-1 byte, not UTF-8", "Citt\xE0", false, 4, ""},
      {"a sequence cut short", "ab\xC3", false, 2, ""},
      {"an overlong slash", "a\xC0\xAF", false, 1, ""},
      {"a surrogate", "\xED\xA0\x80", false, 0, ""},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    const piattaforma::conversione_un_byte c = piattaforma::un_byte_da_utf8(caso.testo_utf8);
    EXPECT_EQ(c.non_convertibile, caso.dove);
    EXPECT_EQ(c.testo, caso.testo);
    EXPECT_EQ(piattaforma::utf8_valido(caso.testo_utf8), caso.valido);
  }
}

}  // namespace
