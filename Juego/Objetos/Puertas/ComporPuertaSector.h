// The interior door: a leaf (or two) that fills a small doorway sector between two rooms. It opens and
// closes on the units' messages and on mission events, and while it is shut the doorway sector is
// closed to walking and to sight, so that path search and the senses know when the passage is free.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Objetos/Animados/CModeloAnimado.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/CVolumenHoja.h"
#include "Juego/Objetos/Vallas/CChispasDescarga.h"

#include <vector>

#include <cstdint>

class CSector;

// The messages an interior door answers.
enum : int32_t {
    MSG_PUERTA_SECTOR_ABRIR = 140,
    MSG_PUERTA_SECTOR_CERRAR = 141,
    MSG_PUERTA_SECTOR_CERRAR_A_TODOS = 142,
    MSG_PUERTA_SECTOR_ABRIR_A_TODOS = 143,
};

// The record the door publishes as its entity's kind data. The interface part of its base is what the
// player units' tests read: bloqueada and forzable as read, atrancada the shut-to-all byte and cerrada
// the key lock; the door keeps them in step.
struct CDatosPuertaSector : CDatosPuertaSectorMapa {
    enum : int32_t { FASE_ABRIENDO = 0, FASE_CERRANDO = 1, FASE_ABIERTA = 2, FASE_CERRADA = 3 };
    uint8_t abierta = 0;
    uint8_t electrificable = 0;
    uint8_t electrificada = 0;
    uint8_t cerrojoForzable = 0; // "CERRADA_CON_LLAVE"
    int32_t fase = FASE_CERRADA;
    int32_t tipoPuerta = 0;
    CLugar ladoA, ladoB;
    float base[3] = {};
    float medio[3] = {};
    CLugar cruce, aproximacion;
    uint32_t anguloHoja = 0; // leaf 0's angle from its closed angle
    CBicho* propia = nullptr;
    CVolumenHoja* volumen = nullptr; // leaf 0's footprint, kept by the door

    // Where a unit stands to open the door from its own side: side A, or the unit's own place when it
    // already stands nearer to the door than side A (same for the crossing point with side B, which
    // an open leaf on the unit's side moves out past the leaf's free end).
    const CLugar& GetPuntoAproximacion(const CBicho* unidad);
    const CLugar& GetPuntoCruce(const CBicho* unidad);
    // The side the unit stands on first, then the other one: the two access points of the door.
    void GetAccesos(const CBicho* unidad, CLugar* primero, CLugar* segundo) const;
};

class ComporPuertaSector : public CComportamiento {
public:
    enum : int32_t { ESTADO_ABRIENDO = 0, ESTADO_CERRANDO = 1, ESTADO_ABIERTA = 2, ESTADO_CERRADA = 3,
                     ESTADO_FORZADA = 4 };
    static constexpr int32_t PASOS = 12;

    ComporPuertaSector();
    ~ComporPuertaSector() override;
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CDatosPuertaSector& GetDatos() const { return m_datos; }
    CDatosPuertaSector& GetDatos() { return m_datos; }
    int32_t GetEstado() const { return m_estado; }
    int32_t GetPasos() const { return m_pasos; }
    const CModeloAnimado& GetHoja(int i) const { return m_hojas[i & 1]; }
    const CVolumenHoja& GetVolumenHoja(int i) const { return m_volumenes[i & 1]; }
    bool HayChispas() const { return m_chispas.IsActiva(); }

private:
    void Limpia();
    void Abre();
    void Cierra();
    void EntraAbierta();
    void EntraCerrada();
    void Fuerza();
    void Gira(int32_t pasosHoja);
    void ColocaHojas();
    void PreparaVolumenes();
    void PonVolumenes();
    void QuitaVolumenes();
    bool Descarga(CBicho* unidad);
    void StartChispas(const CBicho* unidad);
    void UpdateChispas();
    void FreeChispas();
    void SectorAbierto();
    void SectorCerrado();
    void CalculaAlturas();
    void CalculaLados();
    void ConstruyeHojas();
    void EntraEjec(bool entra);
    void Suena(uint32_t codigo, float volumen) const;
    void Traza(const char* que) const;
    void SincronizaInterfaz();

    CDatosPuertaSector m_datos;
    CModeloAnimado m_hojas[2];
    CVolumenHoja m_volumenes[2];
    int32_t m_estado = ESTADO_CERRADA;
    uint8_t m_empiezaAbierta = 0;
    char m_modelo[32] = {};
    char m_modelo2[32] = {};
    float m_alto = 0, m_largoHoja = 0, m_grosor = 0;
    int32_t m_pasos = PASOS;
    float m_p0[3] = {}, m_p1[3] = {};
    int32_t m_paso = 0;
    uint32_t m_anguloCerrada[2] = {};
    uint8_t m_cambiaOclusor = 1;
    float m_alturaPropia = 0, m_alturaMaxima = 0, m_alturaActual = 0;
    uint32_t m_eventos[4] = {}; // open, close, shut to all, let pass
    uint8_t m_doble = 0;
    // The shock's spark burst: shown only, never saved.
    CChispasDescarga m_chispas;
};
