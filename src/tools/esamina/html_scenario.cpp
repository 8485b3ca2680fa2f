#include "tools/esamina/html_scenario.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/testo_un_byte.h"
#include "tools/esamina/codifica.h"
#include "tools/esamina/dati_pagina.h"
#include "tools/esamina/risorse_pagina.h"

namespace strumenti {
namespace {

// The page's text with an HTML-safe copy of `testo` (UTF-8 already).
std::string per_html(std::string_view testo) {
  std::string out;
  for (const char c : testo) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// A "<" inside a script element can end it ("</script") or change how it is
// parsed ("<!--"); in JSON it stands only in strings, where "\u003c" says the same.
std::string per_script(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (const char c : json) {
    if (c == '<') {
      out += "\\u003c";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string componi_html(const resoconto& r, const formato::tracciato& punti, const std::optional<vista_linea>& vista,
                         const marcia_esaminata* corsa) {
  // The page's template and its parts, joined in one pass: no part is ever
  // searched for a placeholder, and no name is among the parts but inside the
  // data, which the script sets on the page as text.
  const std::pair<std::string_view, std::string> parti[] = {
      {"{{LICENZA}}", per_html(risorse::licenza_uplot)},
      {"{{STILE}}", std::string(risorse::uplot_css) + "\n" + std::string(risorse::pagina_css)},
      {"{{CODICE}}", std::string(risorse::uplot_js) + "\n" + std::string(risorse::pagina_js)},
      {"{{DATI}}", per_script(componi_dati_pagina(r, punti, vista, corsa))},
  };
  std::string pagina;
  std::string_view resto = risorse::pagina_html;
  for (std::size_t dove = resto.find("{{"); dove != std::string_view::npos; dove = resto.find("{{")) {
    pagina.append(resto.substr(0, dove));
    resto.remove_prefix(dove);
    const auto* const parte =
        std::find_if(std::begin(parti), std::end(parti), [&](const auto& p) { return resto.starts_with(p.first); });
    if (parte == std::end(parti)) throw std::logic_error("segnaposto sconosciuto nel modello della pagina");
    pagina.append(parte->second);
    resto.remove_prefix(parte->first.size());
  }
  return pagina.append(resto);
}

}  // namespace strumenti
