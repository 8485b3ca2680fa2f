#include "tools/esamina/codifica.h"

#include "platform/testo_un_byte.h"

namespace strumenti {

using piattaforma::punto_codice;

std::string per_xml(std::string_view testo) {
  std::string out;
  out.reserve(testo.size());
  for (const char c : testo) {
    const char32_t p = punto_codice(static_cast<unsigned char>(c));
    switch (p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (p >= 0x80) {
          out += "&#" + std::to_string(static_cast<unsigned long>(p)) + ";";
        } else if (p < 0x20) {
          out += ' ';  // XML 1.0 allows no control characters
        } else {
          out.push_back(static_cast<char>(p));
        }
    }
  }
  return out;
}

std::string per_terminale(std::string_view testo) {
  std::string out;
  out.reserve(testo.size());
  for (const char c : testo) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t p = punto_codice(byte);
    if (p >= 0x20 && (p < 0x7F || p > 0x9F)) {
      out.push_back(c);
      continue;
    }
    out += "\\x";
    out.push_back("0123456789ABCDEF"[byte >> 4]);
    out.push_back("0123456789ABCDEF"[byte & 0xF]);
  }
  return out;
}

}  // namespace strumenti
