// A child of the mission: it keeps near its missionary and plays, keeps clear of armed explosives,
// crouches at gunfire, runs from bodies and home on alarm, and runs to tell an enemy soldier when it
// sees one of the player's units.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Comportamientos/Componentes/CComponenteVista.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "utils/CAleatorio.h"
#include "utils/Referencias/CReferencia.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The child's record, published as its kind data. Saved field by field: the first byte, then the 236
// bytes from the state to the run speed with their padding zeroed.
struct CDatosNino {
    enum Cuenta : int32_t {
        C_OCIO = 0,
        C_JUEGO_CERCA,
        C_JUEGO_LEJOS,
        C_ESPERA_EXPLOSIVO,
        C_HUIDA_EXPLOSIVO,
        C_QUIETO,
        C_AGACHADO,
        C_TRAS_VUELTA,
        C_HUIDA_CADAVER,
        C_AVISO,
        C_MISIONERO,
        C_VISTA,
        C_REINTENTO_AVISO,
        C_EXPLOSIVOS,
        NUM_CUENTAS
    };
    uint8_t conMisionero = 0;
    uint8_t relleno0[3] = {};
    int32_t estado = 0;
    int32_t companero = -1; // -1 none, 0 itself, 1 the missionary, 2 the playmate
    char misionero[32] = {};
    char companeroJuego[32] = {};
    uint8_t reservado[2] = {};
    uint8_t quieto = 0;
    uint8_t relleno1 = 0;
    int32_t zonaHuida = -1;
    uint8_t enZonaHuida = 0;
    char nombreZonaHuida[32] = {};
    uint8_t relleno2[3] = {};
    int32_t zonaEncierro = -1;
    uint8_t enZonaEncierro = 0;
    char nombreZonaEncierro[32] = {};
    uint8_t cadaverVisto = 0;
    uint8_t enemigoVisto = 0;
    uint8_t reservado2 = 0;
    uint8_t corriendo = 0;
    uint8_t sentidoCirculo = 0;
    uint8_t ocioso = 0;
    uint8_t relleno3 = 0;
    int32_t reservado3 = 0;
    int32_t escenarioCasa = -1;
    int32_t cuentas[NUM_CUENTAS] = {};
    float radioCirculo = 0.0f;
    float velAndar = 2.0f;
    float velCorrer = 5.5f;

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};
static_assert(offsetof(CDatosNino, estado) == 4 && offsetof(CDatosNino, quieto) == 78 &&
              offsetof(CDatosNino, zonaHuida) == 80 && offsetof(CDatosNino, zonaEncierro) == 120 &&
              offsetof(CDatosNino, cadaverVisto) == 157 && offsetof(CDatosNino, reservado3) == 164 &&
              offsetof(CDatosNino, cuentas) == 172 && offsetof(CDatosNino, velCorrer) == 236 &&
              sizeof(CDatosNino) == 240);

struct CDatosInteres;

// What the child keeps to tell a soldier: itself, the player's unit it saw and where. It is told as a
// soldier reads message 116, an interest whose stimulus is that unit.
struct CAvisoNino {
    CBicho* nino = nullptr;
    CRefBicho visto;
    float pos[3] = {};
    CSector* sector = nullptr;
};

class ComporNino : public CComportamiento {
public:
    enum Estado : int32_t {
        OCIO = 0,
        JUEGA_CERCA,
        JUEGA_LEJOS,
        VA_A_MISIONERO,
        CORRE_A_CASA,
        ESPERA_EXPLOSIVO,
        HUYE_EXPLOSIVO,
        SE_AGACHA,
        AGACHADO,
        SE_LEVANTA,
        VUELVE_A_MISIONERO,
        TRAS_VUELTA,
        HUYE_CADAVER,
        BUSCA_SOLDADO,
        AVISA,
        RETENIDO,
        SE_QUEDA,
        CRUZA
    };
    static constexpr int32_t MSG_AVISO = 116;
    static constexpr uint32_t EST_CRIO = 0x80, EST_INADVERTIDO = 0x100;
    static constexpr uint32_t FLAGS_VISTA_NINO = 0x600002;
    // The categories of unit its sight takes note of: all of them.
    static constexpr uint64_t MASCARA_VISTA_NINO = (uint64_t(1) << 42) - 1;

    ComporNino();
    ~ComporNino() override;
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    // Its walk and run speeds for the walk and run gaits.
    float GetVelocidad(int32_t paso) override;

    int32_t GetEstado() const { return m_datos.estado; }
    CGestorMovimiento& GetGestor() { return m_gestor; }

    CDatosNino m_datos;
    // Its look, when its description gives one ("VIGILADOR"); without, it sees through its own cone.
    CComponenteVista m_vista;
    CGestorMovimiento m_gestor;
    CAleatorio m_azar;
    float m_objetivoJuego[3] = {};
    uint32_t m_anguloCirculo = 0, m_pasoCirculo = 0;
    CAvisoNino m_aviso;
    float m_casa[3] = {};
    CSector* m_sectorCasa = nullptr;
    float m_posSoldado[3] = {};
    CSector* m_sectorSoldado = nullptr;
    float m_posExplosivo[3] = {};
    CSector* m_sectorExplosivo = nullptr;
    float m_destino[3] = {};
    CSector* m_sectorDestino = nullptr;
    CRefBicho m_misionero, m_soldado, m_cadaver, m_companero;
    std::vector<CRefBicho> m_cruces;
    uint8_t m_primerTick = 1;

private:
    void Libera();
    void EnlazaVista();
    uint32_t Azar(uint32_t n) { return m_azar.Next() % n; }
    float AzarEntre(float a, float b) { return a + (b - a) * float(m_azar.Next()) / 32767.0f; }
    void SetInadvertido(bool inadvertido);
    void SetAutomatico(bool automatico);
    void Entra(int32_t estado);
    void EligeJuego();
    void Paso();
    bool MovimientoAcabado() const;
    bool Ir(const float* pos, CSector* sector, int32_t tipo);
    void Para();
    void CorreACasa();
    void IrCercaMisionero(float minimo, float maximo);
    void Huye(const float* desde, float minimo, float maximo);
    void NuevoCirculo();
    void Circula();
    bool BuscaSoldado();
    void OlvidaAviso();
    void DatosAviso(CDatosInteres& datos) const;
    bool CompruebaExplosivos();
    void CompruebaVista();
    void CompruebaZonas();
    CSector* SectorEn(int32_t escenario, const float* pos) const;
    // Whether a straight move of that kind passes (kept inside the confinement zone when asked); the
    // point where it stops, when wanted.
    bool PasaRecto(const float* desde, CSector* sector, const float* hasta, int32_t tipo, bool enZona,
                   float* parada) const;
    void PasaAcompanante();
};
