// A sliding gate or door: one leaf, or two that part or slide together, moving in a straight line over
// a fixed number of ticks when a switch asks. It refuses to move while a unit stands where its leaves
// would go, moves its associated sliding doors with it, closes or frees the floor under its leaves,
// marks the facades it covers and shuts an associated interior door while it is open; an electrified
// one does not move at all.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Objetos/Animados/CModeloAnimado.h"
#include "Juego/Objetos/Puertas/CVolumenHoja.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <string>
#include <vector>

class CSector;

// The record the door publishes as its entity's kind data.
struct CDatosPuertaCorrediza {
    uint8_t electrificable = 0;
    uint8_t electrificada = 0;
};

class ComporPuertaCorrediza : public CComportamiento {
public:
    enum : int32_t { FASE_QUIETA = 0, FASE_ABRIENDO = 1, FASE_CERRANDO = 2 };
    enum : int32_t { MSG_SIN_CORRIENTE = 156, MSG_CON_CORRIENTE = 157, MSG_CIERRA = 225, MSG_ABRE = 226 };
    static constexpr int32_t MAX_ASOCIADAS = 5;
    static constexpr int32_t TAM_NOMBRE = 40;

    ~ComporPuertaCorrediza() override;
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Restaura() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // Asks the door to open (true) or close; false when it refuses.
    bool PideMovimiento(bool abrir);

    int32_t GetFase() const { return m_fase; }
    bool IsAbierta() const { return m_abierta != 0; }
    int32_t GetTicksRestantes() const { return m_ticksRestantes; }
    const CDatosPuertaCorrediza& GetDatos() const { return m_datos; }
    const float* GetPuntoHoja(int i) const { return m_posHoja[i & 1]; }
    const float* GetPasoHoja(int i) const { return i & 1 ? m_pasoB : m_pasoA; }
    const CModeloAnimado& GetHoja(int i) const { return m_hojas[i & 1]; }
    const CVolumenHoja& GetVolumen(int i) const { return m_volumenes[i & 1]; }
    uint32_t GetFlagsVolumen(int i) const { return m_flagsVolumen[i & 1]; }
    const std::vector<CSector*>& GetSectoresDebajo(bool abierta) const { return abierta ? m_debajoAbierta : m_debajo; }
    size_t GetNumAsociadas() const { return m_asociadas.size(); }

private:
    void Limpia();
    void Publica();
    void Traza(const char* que) const;
    // A target sector of this door has units to dodge in it.
    bool Ocupada() const;
    // The accepted move, without the checks (also what an associated door is told).
    void Mueve(bool abrir);
    void MueveHoja(int i, const float* v);
    void ColocaHoja(int i);
    // The leaves become obstacles the wall-run builder cuts (a move starts) or stop being so (it ends).
    void EsquivaHojas(bool esquivar);
    void EstadoSectores();
    void FlagsVolumenes();
    void Fachadas();
    void PuertaAsociada();
    void MarcaMovimiento(const std::vector<CSector*>& sectores, bool poner);
    void Termina();
    void ConstruyeHojas();

    int32_t m_fase = FASE_QUIETA;
    uint8_t m_colision = 1;
    float m_puntoA[3] = {}, m_puntoB[3] = {};
    float m_pasoA[3] = {}, m_pasoB[3] = {};
    char m_modeloA[TAM_NOMBRE] = {}, m_modeloB[TAM_NOMBRE] = {}, m_nombreAsociada[TAM_NOMBRE] = {};
    uint8_t m_zBuffer = 0;
    int32_t m_ticks = 0, m_ticksRestantes = 0;
    float m_distancia = 0, m_altura = 0, m_grosor = 0, m_despZ = 0;
    uint8_t m_abierta = 0, m_doble = 0, m_enganchadas = 0, m_haciaB = 0, m_empiezaAbierta = 0, m_oclusoras = 0;
    CDatosPuertaCorrediza m_datos;
    // The leaves: their models, their footprints and where each stands now.
    CModeloAnimado m_hojas[2];
    CVolumenHoja m_volumenes[2];
    uint8_t m_hayVolumen[2] = {};
    uint32_t m_flagsVolumen[2] = {};
    float m_posHoja[2][3] = {};
    CSector* m_sectorHoja[2] = {};
    uint32_t m_anguloHoja[2] = {};
    float m_largoHoja = 0;
    std::vector<CSector*> m_debajo, m_escape, m_debajoAbierta, m_escapeAbierta;
    std::vector<int32_t> m_fachadas;
    std::vector<std::string> m_nombresAsociadas;
    std::vector<CRefBicho> m_asociadas;
};
