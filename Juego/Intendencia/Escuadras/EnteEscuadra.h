// A squad: a bodiless commander that walks a few enemy soldiers along an authored route, sleeps until a
// mission event wakes it, and makes them react together to what they report (attack, surround, look,
// back to the route), writing one order record per member that the member's behaviour carries out.
#pragma once

#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Intendencia/Escuadras/COrdenMiembroEscuadra.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <vector>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CPosicionEstrategica;
class CSector;

class EnteEscuadra : public Ente {
public:
    // States.
    enum : int32_t {
        SIN_RUTA = 0,
        PARADA = 1,
        ESPERANDO = 2,
        ANDANDO = 3,
        ATACANDO = 4,
        RODEANDO_PRIMARIO = 5,
        RODEANDO_SECUNDARIO = 6,
        MIRANDO = 8,
        POSANDO = 10,
        VOLVIENDO = 11
    };
    static constexpr int32_t TICKS_SIN_AVISOS = 25;
    static constexpr float DISTANCIA2_POSICIONES = 12100.0f;

    EnteEscuadra() = default;
    ~EnteEscuadra() override;
    EnteEscuadra(const EnteEscuadra&) = delete;
    EnteEscuadra& operator=(const EnteEscuadra&) = delete;

    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t LoadParams(const CNodoEtiqueta* nodo) override;
    void Start() override;
    void Update() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t Free() override;

    // A member's report; kept only when it comes from a member, is acceptable for its kind and the
    // squad is not deaf after a surround.
    void AddAviso(const CAvisoEscuadra& aviso);
    COrdenMiembroEscuadra* GetOrdenMiembro(const CBicho* bicho);
    CAuxMiembroEscuadra* GetAuxMiembro(const CBicho* bicho);
    bool IsEnMarcha() const { return m_estado != SIN_RUTA && m_estado != PARADA; }
    int32_t GetIndiceMiembro(const CBicho* bicho) const;

    int32_t GetEstado() const { return m_estado; }
    int32_t GetNumMiembros() const { return int32_t(m_miembros.size()); }
    int32_t GetNumVivos() const { return m_numVivos; }
    int32_t GetNumEnFormacion() const { return m_numEnFormacion; }
    CBicho* GetMiembro(int32_t i) const { return m_miembros[size_t(i)].Get(); }
    bool IsEnFormacion(int32_t i) const { return m_enFormacion[size_t(i)] != 0; }
    const COrdenMiembroEscuadra& GetOrden(int32_t i) const { return m_ordenes[size_t(i)]; }
    CAuxMiembroEscuadra& GetAux(int32_t i) { return m_aux[size_t(i)]; }
    CPosicionEstrategica* GetPosicionMiembro(int32_t i) const { return m_posiciones[size_t(i)]; }
    bool IsRodeando() const { return m_rodeando != 0; }
    int32_t GetTicksSinAvisos() const { return m_ticksSinAvisos; }
    int32_t GetNumAvisos() const { return int32_t(m_avisos.size()); }
    const std::vector<CAvisoEscuadra>& GetAvisos() const { return m_avisos; }
    int32_t GetNumObjetivos() const { return int32_t(m_objetivos.size()); }
    uint32_t GetEventoDespertar() const { return m_eventoDespertar; }
    CAleatorio& GetAleatorio() { return m_aleatorio; }

    // The decision of one tick over the reports received (public for the tables that try it).
    void Decide();
    // Strategic positions near a point, best first, one per member slot.
    void AsignaPosiciones(const float* pos, CSector* sector);
    // The surround of a point: one order per slot, the angles shared among those in formation.
    void OrdenaRodeo(const float* pos, CSector* sector, bool primario, CBicho* enemigo);

private:
    struct CObjetivo {
        CRegistroEstimulo estimulo;
        CRefBicho autor;
    };
    struct CEventoEsperado {
        uint32_t codigo = 0;
        uint8_t ocurrido = 0;
    };
    struct CPunto {
        float pos[3] = {};
        CSector* sector = nullptr;
    };
    void Clear();
    int32_t SerializeCuerpo(int32_t bEscribe, CFlujoGrabacion* flujo);
    void ArrancaRuta();
    void SiguientePaso();
    void EjecutaPaso();
    void Mueve();
    bool TodosHechos(bool basta1EnSitio) const;
    void LimpiaVistas(bool soloVivos);
    void OrdenaPosiciones(float velocidad, bool agachado);
    void Suscribe(uint32_t evento);
    bool Presente(int32_t i) const { return m_miembros[size_t(i)].Get() != nullptr; }
    bool Vivo(int32_t i) const;
    bool ConComportamiento(int32_t i) const;
    void AnalizaAvisos(CPunto& p, CPunto& s, CPunto& l, CBicho*& enemigo);
    void Ataca(const CObjetivo& objetivo);
    void Rodea(const CPunto& punto, bool primario, CBicho* enemigo);
    void Traza(const char* que) const;

    int32_t m_estado = PARADA;
    std::vector<CRefBicho> m_miembros;
    std::vector<uint8_t> m_enFormacion;
    std::vector<CPosicionEstrategica*> m_posiciones;
    std::vector<COrdenMiembroEscuadra> m_ordenes;
    std::vector<CAuxMiembroEscuadra> m_aux;
    int32_t m_numVivos = 0;
    int32_t m_numEnFormacion = 0;
    int32_t m_ticksEspera = 0;
    uint32_t m_eventoEspera = 0;
    int32_t m_pendienteArmar = 0;
    uint32_t m_eventoDespertar = 0;
    int32_t m_ticksSinAvisos = 0;
    uint8_t m_volverARuta = 0;
    uint8_t m_cacheIntraFrame = 0;
    uint8_t m_rodeando = 0;
    uint8_t m_alertaMiembro = 0;
    uint8_t m_leyendoAvisos = 0;
    CPunto m_posRuta;
    CAleatorio m_aleatorio;
    CBancoRutas m_rutas;
    CCursorRuta m_cursor;
    CPasoRuta* m_paso = nullptr;
    std::vector<CAvisoEscuadra> m_avisos;
    std::vector<CObjetivo> m_objetivos;
    CPunto m_posUltimoObjetivo;
    std::vector<CEventoEsperado> m_eventosEsperados;
};

// The squad a creature is a member of; null for none.
EnteEscuadra* GetEscuadraDeBicho(const CBicho* bicho);
// A soldier joining his squad: his member record becomes the report he handles, and he never calms
// down again.
void UneMiembroEscuadra(CBicho* soldado);

// The geometry a squad and its members share. The point at (x, y) on the floor of the sector reached
// from the origin's sector (false outside every sector); the straight walk between two points through
// adjacent passable sectors, 25 units up and down.
bool ColocaPuntoEscuadra(const float* origen, CSector* sectorOrigen, float x, float y, float* pos, CSector** sector);
bool CaminoRectoEscuadra(const float* desde, CSector* sector, const float* hasta);
// The height of a standing man's eyes over his floor, where the squad's lines of sight run.
constexpr float ALTURA_OJOS_ESCUADRA = 40.0f;
