// A mission's statistics: its time, times its units were seen, saved games loaded, scenarios visited,
// knife blows, hits and damage, kills and points per player, and, in a single-player game, the alarms
// raised and the shots fired; the grades and the score the end windows show. Counters saturate instead
// of overflowing; a saved block that does not read whole, or holds values out of range, is refused.
#pragma once

#include "Juego/Contratos/EstadisticasMision.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CFlujoGrabacion;

class CEstadisticasMision : public IEstadisticasMision {
public:
    static constexpr int32_t kJugadores = 12;
    static constexpr int32_t kBandos = 5;
    // The fixed part of the saved form, then the visit bytes, then the single-player counters.
    static constexpr size_t kTamFijo = 1506;
    static constexpr int32_t kMaxEscenarios = 1024;
    static constexpr int32_t kCriterios = 8;
    // In a single-player game every player's unit counts for this player slot.
    static constexpr int32_t kJugadorLocal = 0;

    // Resets and makes one unvisited byte per scenario (0 to kMaxEscenarios). Always 0.
    int32_t Load(int32_t numEscenarios);
    void Reset();
    void Free();
    bool IsCargada() const { return m_cargada; }

    // The counted events.
    void AddVisto();
    void AddCargaPartida();
    void SetEscenarioVisitado(int32_t escenario);
    void AddDano(int32_t jugador, int32_t bandoAutor, int32_t bandoHerido, int32_t codigoCausa,
                 int32_t valor);
    // A kill by the player: counted by the dead unit's side and, when that side is an enemy, with its points.
    void AddBaja(int32_t jugador, int32_t bandoMuerto, bool enemigo, int32_t puntos);
    void AddAlarma();
    void AddDisparo(int32_t jugador);

    // IEstadisticasMision: only the player's units (object kind 100) count as authors and shooters.
    void OnImpacto(CBicho* herido, CBicho* autor, int32_t codigoCausa, int32_t valor, bool muerto) override;
    void OnDisparo(CBicho* tirador) override;
    void OnAlarma() override { AddAlarma(); }
    void OnVisto() override { AddVisto(); }

    // Elapsed time of so many ticks (25 a second).
    static void GetTiempo(uint32_t ticks, int32_t* horas, int32_t* minutos, int32_t* segundos);
    int32_t GetVisto() const { return m_visto; }
    // The saved games loaded into this mission while the program runs: kept out of the saved form, so a
    // game loaded and saved again is the same bytes; the saved form's own count is added.
    int32_t GetCargasPartida() const;
    int32_t GetCuchilladas(int32_t jugador) const { return Valido(jugador) ? m_cuchilladas[jugador] : 0; }
    int32_t GetPuntosJugador(int32_t jugador) const { return Valido(jugador) ? m_puntos[jugador] : 0; }
    int32_t GetBajas(int32_t jugador, int32_t bando) const;
    // Every kill of the player, of enemies or not.
    int32_t GetBajasTotales(int32_t jugador) const;
    int32_t GetAlarmas() const { return m_alarmas; }
    int32_t GetDisparos(int32_t jugador) const { return Valido(jugador) ? m_disparos[jugador] : 0; }
    int32_t GetNumEscenarios() const { return int32_t(m_visitas.size()); }
    int32_t GetEscenariosVisitados() const;
    bool IsCriteriosIncompletos() const { return m_criteriosIncompletos; }

    // Grading. Each criterion has two limits: the value that earns 5 medals and the one that earns 1
    // (the better one may be the lower or the higher); a criterion whose limits are equal is switched off
    // and grades 0. The criteria of a single-player game: 1 the time, 2 the kills, 3 the alarms raised,
    // 4 the shots fired; 5 to 8 are switched off.
    enum Criterio : int32_t { C_TIEMPO = 1, C_BAJAS, C_ALARMAS, C_DISPAROS, NUM_CRITERIOS_CONTADOS = 4 };
    void SetLimites(int32_t criterio, int32_t mejor, int32_t peor);
    // The grade of a value between two limits: 5 at or past the better one, 1 at or past the worse one,
    // in between falling evenly; 0 when the limits are equal.
    static uint8_t Califica(int64_t valor, int32_t mejor, int32_t peor);
    // criterio 1..8 of the player slot after so many ticks; 0 outside.
    uint8_t GetNota(int32_t criterio, int32_t jugador, uint32_t ticks) const;
    // The mean of the switched-on grades, rounded (0 when none is on); 255 in a network game or with
    // criteria incomplete.
    uint8_t GetPuntuacion(int32_t jugador, uint32_t ticks, bool red = false) const;
    // A decoration (1) when the score is full.
    uint8_t GetCondecoracion(int32_t jugador, uint32_t ticks) const;

    // The saved form; Read refuses (non-zero, the object unchanged) a block that is short, names more
    // scenarios than it holds or than kMaxEscenarios, or holds a negative counter or a bad visit byte.
    void Write(std::vector<uint8_t>& salida) const;
    int32_t Read(const uint8_t* datos, size_t tam, size_t* leidos = nullptr);
    // The saved form through a saved game's stream: written whole, or read a piece at a time (the
    // scenario count is checked before the visits are read) and then as Read takes it.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool operator==(const CEstadisticasMision& o) const;

private:
    static bool Valido(int32_t jugador) { return jugador >= 0 && jugador < kJugadores; }
    static bool ValidoBando(int32_t bando) { return bando >= 0 && bando < kBandos; }

    bool m_cargada = false;
    bool m_contando = true;
    int32_t m_visto = 0;
    int32_t m_cargas = 0;
    int32_t m_cuchilladas[kJugadores] = {};
    int32_t m_amordazados[kJugadores] = {};
    int32_t m_banderas[kJugadores] = {};
    int32_t m_puntos[kJugadores] = {};
    int32_t m_ticksFueraBando[kBandos] = {};
    int32_t m_sumasBando[kBandos] = {};
    bool m_avisoFueraMostrado = false;
    int32_t m_bajas[kJugadores][kBandos] = {};
    int32_t m_impactosPorHerido[kJugadores][kBandos] = {};
    int32_t m_impactosPorAutor[kJugadores][kBandos] = {};
    int32_t m_danoPorHerido[kJugadores][kBandos] = {};
    int32_t m_danoPorAutor[kJugadores][kBandos] = {};
    int32_t m_limites[6][2] = {};
    bool m_criteriosIncompletos = false;
    std::vector<uint8_t> m_visitas;
    int32_t m_alarmas = 0;
    int32_t m_disparos[kJugadores] = {};
    int32_t m_cargasSesion = 0;
};

// The running mission's statistics, null when none runs.
extern CEstadisticasMision* g_pEstadisticasMision;
