// The hinged door of the map: its record, standing points and passage into the scenario beyond, the
// state machine that opens it for the units that use it and closes it behind them, and its saved form.
#pragma once

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Objetos/Animados/CModeloAnimado.h"
#include "Juego/Objetos/Puertas/CVolumenHoja.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CSector;
struct CRuido;

// Door states.
enum : int32_t {
    PUERTA_CERRADA = 0,
    PUERTA_ABIERTA = 1,
    PUERTA_MOVIENDOSE = 2,
    PUERTA_FORZADA = 3,
    PUERTA_DESTROZADA = 4,
};

// The messages a door answers beyond the entity's own.
enum : int32_t {
    MSG_PUERTA_HERMANA = 77,
    MSG_PUERTA_CORTADA = 78,
    MSG_PUERTA_GOLPE_DERRIBO = 79,
    MSG_PUERTA_FORZAR = 129,
    MSG_PUERTA_DESBLOQUEAR = 221,
};

// The door record its entity publishes. The interface part of its base is what the player units'
// tests read; the door keeps it in step with its own fields.
struct CDatosPuerta : CDatosPuertaMapa {
    uint8_t salidaDada = 0;
    uint16_t flags = 0; // bit 0: "INVERTIR_ANGULO_APERTURA"
    CSector* sectorSalida = nullptr;
    float puntoSalida[3] = {};
    int32_t escenarioSalida = -1;
    uint32_t anguloSalida = 0;
    uint8_t bloqueada = 0;
    uint8_t soldada = 0;
    uint8_t candado = 0;
    uint8_t cerrada = 1;
    uint8_t cerraduraForzable = 0;
    uint8_t forzableDesc = 0;
    uint8_t soloAgachado = 0;
    uint8_t soloCanijosDesc = 0;
    uint8_t inutilizada = 1;
    int32_t modoEntrada = 0;
    int32_t tipo = 0;
    int32_t animAntes = 2;
    int32_t animDespues = 1;
    uint8_t mejorAnguloDado = 0;
    uint8_t transparente = 0;
    uint8_t rota = 0;
    uint8_t derribable = 1;
    uint8_t ocultaBuscador = 0;
    uint8_t alarmaAlForzar = 0;
    uint8_t mejorAnguloForzado = 0;
    uint32_t mejorAngulo = 0;
    CBicho* hermana = nullptr;
    CBicho* propia = nullptr;
    std::vector<CBicho*> bichos;
    CLugar puntoExterior;
    CLugar puntoFrente;
    float marco[4][3] = {};
    CBicho* reservado = nullptr;
};

class ComporPuerta : public CComportamiento {
public:
    static constexpr int32_t TICKS_MOVIMIENTO = 12, TICKS_MOVIMIENTO_FORZADA = 10, TICKS_ESPERA = 30;
    static constexpr int32_t TICKS_VISITANTE = 50;
    static constexpr float RADIO_PRESENCIA = 30.0f;
    // A visitor list longer than this in a saved game is refused.
    static constexpr int32_t MAX_LISTA = 1024;

    ComporPuerta();
    ~ComporPuerta() override;
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CDatosPuerta& GetDatos() const { return m_datos; }
    int32_t GetEstado() const { return m_estado; }
    uint32_t GetAnguloHoja(int i) const { return m_anguloHoja[i & 1]; }
    uint32_t GetAnguloCerrada() const { return m_anguloCruce - 0x40000000u; }
    bool IsAbriendo() const { return m_abriendo != 0; }
    bool IsAlarmaSonando() const { return m_alarmaSonando != 0; }
    int32_t GetTicksAlarma() const { return m_ticksAlarma; }
    const CRuido* GetRuidoAlarma() const { return m_pRuidoAlarma; }
    int32_t GetNumVisitantes() const { return int32_t(m_visitantes.size()); }
    int32_t GetUsuarios() const { return m_usuarios; }
    const CPuertaCamino& GetPaso() const { return m_paso; }
    // The block a destruction sets on the way through (the door table's "BLOQUEADA"), on this door and
    // its partner: a blocked door is no passage and cannot be picked.
    bool IsPasoBloqueado() const { return m_datos.bloqueada != 0; }
    void SetPasoBloqueado(bool bloqueado);
    // The animated model of leaf 0 or 1 (closed when the leaf has none).
    const CModeloAnimado& GetHoja(int i) const { return m_hojas[i & 1]; }
    // The footprint of leaf 0 or 1, listed as an obstacle while the door stands open.
    const CVolumenHoja& GetVolumenHoja(int i) const { return m_volumenes[i & 1]; }
    bool HojasCargadas() const;
    // The units in the presence zone, in the world's order.
    void GetPresentes(std::vector<CBicho*>& salida) const;

private:
    struct CVisitante {
        int32_t cuenta = 0;
        CRefBicho bicho;
    };

    void Limpia();
    void Arranca(bool abrir);
    void PasoEspera();
    void PasoMovimiento();
    void PasoForzada();
    void Fuerza();
    void EmpiezaAlarma();
    void ParaAlarma();
    void Rompe();
    void Desbloqueo();
    void Visitante(CBicho* bicho);
    void EnvejeceVisitantes();
    void GiraHojas(uint32_t delta);
    void Suena(uint32_t codigo, float volumen) const;
    void EntraEjec();
    void ReposaSiPuede();
    void SincronizaInterfaz();
    void ActualizaPaso();
    void QuitaPaso();
    CBicho* PrimerUsuario(int32_t* valor) const;
    ComporPuerta* Hermana() const;
    void Traza(const char* que) const;
    void ConstruyeHojas();
    void ColocaHojas();
    void ModoHojas();
    void PreparaVolumenes();
    void PonVolumenes();
    void QuitaVolumenes();
    void CreaZonaSeleccion();
    void LeeTablaPuertas();

    uint8_t m_tieneMarco = 0;
    uint8_t m_derriboEsperando = 0;
    uint8_t m_derriboRecibido = 0;
    uint8_t m_animar = 1;
    int32_t m_radioCharco = 0;
    float m_posCharco[3] = {};
    int32_t m_estado = PUERTA_CERRADA;
    int32_t m_claveZona = 0;
    int32_t m_ticksMovimiento = 0;
    uint8_t m_interior = 0;
    char m_modelo[70] = {};
    char m_modeloDoble[70] = {};
    char m_cambioMapa[60] = {};
    int32_t m_indiceCambioMapa = -1;
    uint32_t m_anguloHoja[2] = {};
    uint32_t m_anguloCruce = 0;
    int32_t m_ancho = 0, m_alto = 0, m_grosor = 0;
    float m_posModelo[3] = {};
    float m_posModeloDoble[3] = {};
    uint8_t m_doble = 0;
    uint8_t m_forzadaUnaVez = 0;
    uint8_t m_abriendo = 1;
    uint8_t m_alarmaSonando = 0;
    uint32_t m_codigoAlarma = 0;
    int32_t m_ticksAlarma = 0;
    int32_t m_sonidoAlarma = 0;
    float m_alturaZona = 0.0f;
    int32_t m_ticksEspera = 0;
    int32_t m_numHojas = 0;
    CDatosPuerta m_datos;
    std::vector<CVisitante> m_visitantes;
    std::vector<CBicho*> m_listaReservada;
    CBicho* m_reservado = nullptr;
    // The alarm's noise as the world's noise list numbers it in a saved game, and the live noise.
    int32_t m_ruidoAlarma = -1;
    CRuido* m_pRuidoAlarma = nullptr;
    int32_t m_usuarios = 0;
    int32_t m_tipoZona = 2;
    int32_t m_anchoRect = 0, m_largoRect = 0, m_anguloZona = 0, m_anchoCirculo = 0;

    CModeloAnimado m_hojas[2];
    CVolumenHoja m_volumenes[2];

    // The passage the path search takes through the door, entered while the door is in the world.
    CPuertaCamino m_paso;
    bool m_pasoRegistrado = false;
};
