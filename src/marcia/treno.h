#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The train the running-time model drives: the figures of the whole train,
// made from a class of published vehicles and the author's own figures.
// Units are the railway's: tonnes, metres, km/h, kN, kW; the model converts.
namespace marcia {

struct treno {
  std::string classe;
  // Cars or wagons behind the locomotive; 0 for a multiple unit, which runs as one.
  std::int32_t vetture = 0;
  double massa = 0;              // t
  double lunghezza = 0;          // m
  double velocita_massima = 0;   // km/h
  double sforzo_avviamento = 0;  // kN: the tractive effort up to where the power takes over
  double potenza = 0;            // kW at the wheel rim
  double masse_rotanti = 1;      // the rotating-mass factor: the mass to accelerate over the mass weighed
  // Running resistance in N/kN (per mille of the weight): r0 + r1 v + r2 v^2,
  // v in hundreds of km/h.
  std::array<double, 3> resistenza{};
  double massa_frenata = 0;  // per cent: the braking, by the conversion model
  // A constant braking deceleration in m/s^2, when the author gives one, in
  // place of the one the braked mass gives.
  std::optional<double> decelerazione;
};

// A class of train, made of published vehicles.
struct classe_treno {
  std::string_view nome;
  std::string_view descrizione;    // in the program's messages' language
  std::int32_t vetture = 0;        // the cars a service that gives none gets, the units of a multiple unit
  std::string_view vetture_dette;  // what its cars are called: "vetture", "carri", "unit\xE0"
};

std::span<const classe_treno> classi_treno();
inline constexpr std::string_view classe_predefinita = "locomotiva";

// The train of class `nome` with `vetture` cars or wagons (below 1: the
// class's own number), braking by `massa_frenata` per cent; none for a class
// that does not exist.
std::optional<treno> treno_di_classe(std::string_view nome, std::int32_t vetture, std::int32_t massa_frenata);

// An entry of BASE_CODICE_documenti.txt that the model reads: "treno" names
// the class, the others change one figure of it or of the timetable's check.
struct voce_marcia {
  std::string_view nome;   // as the file writes it
  std::string_view unita;  // for the handbook and the messages; empty for none
};
std::span<const voce_marcia> voci_marcia();

// One such entry as the author wrote it.
struct dato_treno {
  std::string voce;
  std::string valore;
};

// The train an author asks for: the class (`classe` when given, else the
// file's "treno", else classe_predefinita), its cars from "treno vetture" or
// the service's, then every other figure of `dati` in order. The service's
// cars and braked mass come from the compiled table.
struct treno_scelto {
  treno t;
  double margine_regolare = 5.0;  // per cent of the minimum running time
  // A figure that cannot be read: its index in `dati` and why.
  std::optional<std::size_t> dato_sbagliato;
  std::string errore;
};
treno_scelto scegli_treno(const std::vector<dato_treno>& dati, std::optional<std::string_view> classe,
                          std::int32_t vetture_servizio, std::int32_t massa_frenata_servizio);

inline constexpr double gravita = 9.81;  // m/s^2

// The service brake's deceleration on level track as steps of speed: from
// each speed on (v^2 in m^2/s^2, rising from 0), its deceleration in m/s^2.
// The author's constant, or the conversion model's for the braked mass.
struct gradino_freno {
  double da_v2 = 0;
  double decelerazione = 0;
};
std::vector<gradino_freno> gradini_freno(const treno& t);

// The conversion model of the braked-mass percentage `lambda` (taken within
// 30 to 250) into a deceleration, m/s^2, at `v_kmh`.
double decelerazione_conversione(double lambda, double v_kmh);

}  // namespace marcia
