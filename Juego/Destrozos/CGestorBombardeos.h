// Bombardments: aircraft pass over a scenario at random intervals once a mission event starts them; a
// whistle sounds when a pass comes over its target and a bomb explodes 25 ticks later, and the view shakes
// when it shows the blast. The targets come from the mission's prepared points through the manager's own
// name-seeded generator, never from what a player sees, so that every machine and every saved game drops
// the same bombs; the shake moves only the local player's view, with a generator of its own.
#pragma once

#include "Juego/Contratos/EscuchasEventos.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <vector>

class CFlujoGrabacion;
class CMundo;
class CNodoEtiqueta;
class CObjetoAnim2D;

class CGestorBombardeos {
public:
    static constexpr int32_t FRAMES_VUELO = 30, TICKS_SILBIDO = 25;
    static constexpr float RADIO_OCUPADO = 70.0f, DISTANCIA_SILBIDO = 100.0f;
    static constexpr int32_t TIPO_EXPLOSION = 7;
    static constexpr int32_t MAX_BOMBARDEOS = 256, MAX_PUNTOS = 4096;
    static constexpr int32_t TICKS_TEMBLOR = 20, CAPA_SOMBRA = 4;
    static constexpr float FUERZA_TEMBLOR = 10.0f, MARGEN_TEMBLOR = 40.0f;
    static constexpr const char* ANIMACION_SOMBRA = "SOMBRAAVIONES.AN2";

    struct CBombardeo {
        int32_t escenario = -1;
        int32_t porcentajeSombras = 100;
        uint32_t evento = 0;
        int32_t tiempoMinimo = 500, tiempoMaximo = 1000;
        int32_t siguientePunto = 0;
        int32_t cuentaPasada = 0;
        int32_t ticksTemblor = 0;
        int32_t idSombra = -1;
        int32_t framesVuelo = 0;
        float amplitudTemblor = 0;
        float objetivo[3] = {};
        uint8_t puntoEncontrado = 0, temblando = 0, volando = 0, silbado = 0;
        float pasoSombra[2] = {};
        float fuerzaTemblor = 0;
        int32_t cuentaExplosion = 0;
        uint8_t explotado = 0, activo = 0;
        float posSombra[3] = {};
        float direccion[2] = {};
        std::vector<float> puntos; // x, y, z per point
        // The shake of the local view: what one screen showed never reaches a saved game, whose shake
        // fields above stay at rest, so a game saved on any machine reads back alike.
        struct CTemblorVista {
            int32_t ticks = 0;
            float amplitud = 0, fuerza = 0;
            uint8_t activo = 0;
        } temblorVista;

        int32_t GetNumPuntos() const { return int32_t(puntos.size() / 3); }
    };

    // The section's bombardments; 0 when at least one has explosion points, 1 (nothing kept) otherwise
    // or for a bad item: an unknown scenario, a point that is not three numbers, times out of order.
    int32_t Init(const CNodoEtiqueta* nodo, CMundo& mundo);
    // Starts (or restarts the pass of) every bombardment of the event code.
    void Activa(uint32_t codigo, CMundo& mundo);
    // The codes that start one.
    void AddEscuchas(CCodigosEscuchados& escuchas) const {
        for (const CBombardeo& b : m_bombardeos)
            escuchas.Add(b.evento);
    }
    void Tick(CMundo& mundo);
    void Free();
    // The loaded flag, the generator and every record with its points. 0, or 1 on a short or bad record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsCargado() const { return m_cargado != 0; }
    const std::vector<CBombardeo>& GetBombardeos() const { return m_bombardeos; }
    std::vector<CBombardeo>& GetBombardeos() { return m_bombardeos; }
    uint32_t GetEstadoAzar() const { return m_azar.GetEstado(); }

    // Whether a unit stands within the occupied square around the point in scenario 0.
    static bool IsPuntoOcupado(const float* punto, CMundo& mundo);
    // The aircraft shadow of a bombardment, found by its number among the world's special objects (so a
    // loaded game finds its own again); null when it has none.
    static CObjetoAnim2D* GetSombra(const CBombardeo& b, CMundo& mundo);

private:
    void IniciaPasada(CBombardeo& b, CMundo& mundo);
    void EligePunto(CBombardeo& b, CMundo& mundo);
    static void CalculaVuelo(CBombardeo& b, CMundo& mundo);
    static void CreaSombra(CBombardeo& b, CMundo& mundo);
    static void MueveSombra(const CBombardeo& b, CMundo& mundo);
    static void MuestraSombra(const CBombardeo& b, CMundo& mundo, bool visible);
    void IniciaTemblor(CBombardeo& b);
    void Temblor(CBombardeo& b);

    uint8_t m_cargado = 0;
    CAleatorio m_azar;
    // The shake's offsets: the local view's only, never saved and never drawn from the bombs' generator.
    CAleatorio m_azarTemblor;
    std::vector<CBombardeo> m_bombardeos;
};
