// The senses of an enemy soldier: what he sees, hears and is told becomes prioritised perceptions;
// the best of each sensing tick is filed into an agenda that his behaviour works through.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CListaPercepciones.h"
#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/UtilesCompor/VistaCompartida/CGestorVistaCompartida.h"

#include <cstdint>
#include <vector>

class CBicho;
class CSector;
class CFlujoGrabacion;
struct CRegistroVisto;
struct CRuido;

// The world's noise-sharing manager is the perception-group list (CRepartoRuidos, whose AddOyente
// is CGruposPercepcion::AddMiembro).
class CGruposPercepcion;
using CRepartoRuidos = CGruposPercepcion;

// Messages the senses take, send and answer.
namespace MensajeSentidos {
constexpr int32_t SENALA_ENEMIGO = 38;
constexpr int32_t QUE_HACES = 81;  // answered in a CRespuestaBicho
constexpr int32_t DONDE_ESTA = 82; // answered in a CRespuestaBicho (its point)
constexpr int32_t VISTO_ESPECIAL = 87;
constexpr int32_t DESCARTADO = 114;
constexpr int32_t INTERES = 116; // data: CDatosInteres
constexpr int32_t TE_VEO = 171;
constexpr int32_t AVISO_206 = 206; // data: CLugarPercibido
constexpr int32_t AVISO_207 = 207;
constexpr int32_t AVISO_208 = 208;
constexpr int32_t AVISO_209 = 209;     // data: two CLugarPercibido
constexpr int32_t SENAL_RUIDO = 233;   // answered in a CRespuestaBicho (its point)
constexpr int32_t LLAMADA = 241;       // data: the creature
constexpr int32_t LLAMADA_VALOR = 242; // data: CDatosLlamada
} // namespace MensajeSentidos

struct CLugarPercibido {
    float pos[3] = {};
    CSector* sector = nullptr;

    static CLugarPercibido En(const float* p, CSector* s) { return {{p[0], p[1], p[2]}, s}; }
};
struct CDatosInteres {
    CBicho* objeto = nullptr;
    CRegistroEstimulo estimulo;
};
struct CDatosLlamada {
    CBicho* bicho = nullptr;
    int32_t valor = 0;
    uint8_t flag = 0;
};
// The answer to messages 81, 82 and 233: a code (1, 3, 5 the creature half; 2, 4, 6 the object
// half) and a point.
struct CRespuestaBicho {
    int32_t codigo = 0;
    CRegistroEstimulo estimulo;
    float punto[3] = {};
    CSector* sectorPunto = nullptr;
};

// The record through which a soldier follows one creature's footprints.
struct CSeguidorPisadas {
    uint8_t enUso = 0;
    CRefBicho autor;
    int32_t valores[2] = {};
    int32_t secuencia = 0;
    uint8_t hayPisada = 0;
    CRefBicho seguido;
    float pos[3] = {};
    CSector* sector = nullptr;
    uint8_t nueva = 0;
    int32_t secuenciaRef = 0;

    void SetRastreado(CBicho* bicho) { seguido.Set(bicho); }
    // A footprint the soldier sees: recorded, and marked new, when it is a newer one of the followed
    // maker (with no trail followed, of any maker) whose suit side the soldier's side counts as an enemy.
    void VerPisada(CBicho* pisada, const CBicho* soldado);
    // The last footprint and its place, and the new mark cleared.
    void TakePisada(CRefBicho* autorPisada, int32_t* valoresPisada, int32_t* secuenciaPisada, float* posPisada,
                    CSector** sectorPisada);
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

class CSentidos {
public:
    static constexpr int32_t MAX_PENDIENTES = 16;
    // Tie rules: the nearer wins, the farther wins, or (any other value) the one already held.
    enum : int32_t { EMPATE_CERCANO = 0, EMPATE_LEJANO = 1 };

    CSentidos() = default;
    ~CSentidos();
    CSentidos(const CSentidos&) = delete;
    CSentidos& operator=(const CSentidos&) = delete;

    void Init();
    void Reset();
    void Free();
    bool IsInicializado() const { return m_bInicializado != 0; }
    // Binding also files the soldier's shared-vision record, and joins the group the unit file named.
    void SetBicho(CBicho* bicho);
    void ClearBicho() { SetBicho(nullptr); }
    CBicho* GetBicho() const { return m_pBicho; }

    // Reaction control.
    void EnableReacciones();
    void DisableReacciones(const int32_t* tipos);
    bool IsReaccionDisponible(int32_t tipo) const;
    void SetTimerReaccion(int32_t tipo, int32_t ticks);
    void SetPrioridadInterrupcion(int32_t prioridad) { m_prioridadInterrupcion = prioridad; }
    void SetIgnorado(CBicho* bicho, bool flag) { m_ignorado.Set(flag ? bicho : nullptr); }
    void AddIgnoradoTemporal(CBicho* bicho, int32_t ticks);
    void MarcaExaminado(CBicho* bicho);
    bool GetEstadoVisto(CBicho* bicho, bool* encontrado) const;
    void SetModoVista(int32_t modo);
    // The trail the soldier follows: only newer footprints of that creature become perceptions; null
    // drops the trail.
    void SetRastroSeguido(CBicho* bicho);
    void StartVistaAzul();
    void StopVistaAzul();
    void DescartaAvisosRuido();

    // The per-tick step and its parts.
    void Update();
    void PurgaCabeza();
    void See(CPercepcion& b);
    void VerBicho(const CRegistroVisto& visto, CPercepcion& b);
    void VerPisada(CPercepcion& b);
    void EsperaVistaAzul(CPercepcion& b);
    void Hear(CPercepcion& b);
    // A live hostile the soldier's smell finds: where he was smelt, that the soldier look around him.
    void Smell(CPercepcion& b);
    // Something is smelt now: worth a sensing tick although nothing is in view or heard.
    bool Huele() const;
    // The second bodies that the soldier's sight lists, each by its categories.
    void VerObjetosVista(CPercepcion& b);
    void VerObjeto(const CRegistroVisto& visto, CPercepcion& b);
    // Shared vision: the group to join (0 none), what the soldier fires and how far he may follow;
    // a hostile he sees is told to the group; what the group gives him to follow is seen like his own.
    void SetGrupoVista(int32_t clave);
    void SetArmaVista(int32_t tipoArma, float alcance);
    void ReportaVisto(CBicho* bicho);
    void VerVistaCompartida(CPercepcion& b);
    void VerObjetosVistaCompartida(CPercepcion& b);
    void DejaVistaCompartida();
    const CMiembroVistaCompartida& GetMiembroVista() const { return m_miembroVista; }
    void RecibeMensaje(int32_t codigo, void* datos);
    void AddPercepcionVista(const CRegistroEstimulo& estimulo);
    void ProcesaPendientes(CPercepcion& b);
    bool CompartirRuido(CPercepcion& p);
    void RecogeAvisosRuido(CPercepcion& b);
    void NormalizaPercepcion(CPercepcion& p) const;

    // Distances from the soldier, squared; the largest float when out of reach.
    float GetDistPercepcion(const CPercepcion& p) const;
    float GetDistBicho(const CBicho* bicho) const;
    float GetDistPunto(const float* pos, const CSector* sector) const;

    static bool IsRuido(const CPercepcion& p) {
        return (p.tipo >= 22 && p.tipo <= 26) || p.tipo == 31 || p.tipo == 44;
    }
    static bool IsVisto(const CPercepcion& p) {
        return p.tipo == 3 || p.tipo == 5 || p.tipo == 6 || (p.tipo >= 16 && p.tipo <= 21);
    }
    static bool IsHallazgoVisto(const CPercepcion& p) { return p.tipo == 27 || p.tipo == 29 || p.tipo == 32; }
    // The perception is about a soldier of the same squad, and the stimulus a report about it names.
    bool IsMismaEscuadra(const CPercepcion& p) const;
    CRegistroEstimulo GetEstimuloAviso(const CPercepcion& p) const;
    // The settled perception, told to a squad on the march; false when the squad's march leaves it alone.
    bool AvisaEscuadra(const CPercepcion& p);

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // What the behaviour reads and steers.
    const CPercepcion& GetActual() const { return m_actual; }
    CListaPercepciones& GetAgenda() { return m_agenda; }
    const std::vector<CPercepcion>& GetPendientes() const { return m_pendientes; }
    uint8_t m_bActivo = 0;
    uint8_t m_bVista = 1, m_bOido = 1, m_bMensajes = 1;
    uint8_t m_bAlertado = 0;
    uint8_t m_bSordo = 0;
    uint8_t m_bTeatro = 0;
    uint8_t m_bCabezaCambiada = 0, m_bCabezaCambiadaTick = 0, m_bRetomarCabeza = 0;
    uint8_t m_bSuscriptor = 1;
    uint32_t m_estadoCompor = 0;
    int32_t m_reglaEmpate = EMPATE_CERCANO;
    int32_t m_modoVista = 0;
    CSeguidorPisadas m_pisadas;

private:
    enum class Empate { ESTRICTO, DISTANCIA, ACTIVIDAD };
    struct CReaccion {
        uint8_t activa = 0;
        int32_t timer = 0;
    };
    struct CListaVistos {
        std::vector<CRefBicho> bichos;
        int32_t capacidad = 4;
        int32_t paso = 2;
    };
    struct CCadaver {
        CRefBicho bicho;
        uint8_t examinado = 0;
    };
    struct CIgnoradoTemporal {
        CRefBicho bicho;
        int32_t ticks = 0;
    };
    struct CHandle {
        int32_t grupo = 0;
        int32_t hueco = 0;
    };

    // The acceptance rule of every candidate; true when it replaces the best record `b`.
    bool Acepta(int32_t tipo, CPercepcion& b, Empate empate, float dNuevo, uint32_t actividad = 0,
                bool disponibilidad = true);
    void CandidatoBicho(int32_t tipo, CBicho* c, CPercepcion& b, Empate empate);
    void CandidatoHostil(const CRegistroVisto& visto, CBicho* c, CPercepcion& b, bool especial);
    void CandidatoRegistro(CBicho* c, CPercepcion& b, int32_t nuevo, int32_t visto);
    void CandidatoMensaje81(CBicho* c, CPercepcion& b);
    void CandidatoVehiculo(CBicho* c, CPercepcion& b);
    void CandidatoDummy(const CRegistroVisto& visto, CBicho* duenio, CPercepcion& b, bool lado, bool alerta);
    void CandidatoRuido(const CRuido& r, int32_t tipo, CPercepcion& b, float d, CBicho* objeto,
                        const CLugarPercibido* lugar);
    void AddPendiente(const CPercepcion& p);
    void ActualizaAgenda();
    bool IsIgnorado(const CBicho* c) const;
    bool EsAmigo(const CBicho* c) const;
    bool EsEnemigo(const CBicho* c) const;
    void Envia(CBicho* destino, int32_t codigo, void* datos) const;
    void Traza(const CPercepcion& p) const;
    static int32_t SerializeListaVistos(int32_t bEscribe, CListaVistos& l, CFlujoGrabacion* flujo);

    uint8_t m_bInicializado = 0;
    CBicho* m_pBicho = nullptr;
    CMiembroVistaCompartida m_miembroVista;
    int32_t m_claveVista = 0;
    // Set while the group's stimulus is proposed: what he is given to follow is not his own sighting.
    uint8_t m_bDesdeGrupo = 0;
    CPercepcion m_actual;
    CPercepcion m_segunda;
    CReaccion m_reacciones[NUM_TIPOS_PERCEPCION];
    uint32_t m_timersActivos = 0;
    CListaVistos m_ventanas, m_pistas, m_escondites;
    std::vector<CCadaver> m_cadaveres;
    std::vector<CIgnoradoTemporal> m_ignoradosTemporales;
    CListaPercepciones m_agenda;
    int32_t m_prioridadInterrupcion = 0;
    uint8_t m_byteSinNombre = 0;
    int32_t m_valores[2] = {-1, 0};
    uint8_t m_byteTrasTeatro = 0;
    std::vector<CPercepcion> m_pendientes;
    CRefBicho m_ignorado;
    uint8_t m_bAzul = 0;
    uint8_t m_colorGuardado[3] = {};
    uint8_t m_bSensoUltimoTick = 1;
    std::vector<CHandle> m_handles;
    CRegistroEstimulo m_objetivoRecordado;
    uint32_t m_contadorAzul = 0;
};
