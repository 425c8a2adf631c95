// The enemy driver a mission seats in a vehicle: he drives it along its rail patrol over the road
// graph, watches with his own senses, commands up to four soldiers riding with him (out to where he saw
// a foe, gathered, back in), waits for his passengers, and obeys the mission events that wake, stop,
// blind him or free his soldiers.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"
#include "utils/CAleatorio.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSentidos;
class CSector;
struct CDatosVehiculo;

class ComporConductorAleman : public CComportamiento {
public:
    // Numbering starts at 1, so a zeroed state matches no value here; a new driver holds
    // NO_EMPEZADO.
    enum Estado : int32_t {
        NO_EMPEZADO = 1,
        FALLIDO = 2,
        OCULTO = 3,
        CONDUCIENDO = 4,
        APUNTANDO = 5,
        ENCARANDO = 6,
        PARADO = 7,
        MUERTO = 8,
        DISPARANDO = 9,
        INMOVIL = 10,
        ESPERANDO_PASAJEROS = 11,
    };
    // Crew states: none, ordered out, fighting, getting back in, a soldier lost.
    enum Tropa : int32_t { TROPA_NADA = 0, TROPA_FUERA = 1, TROPA_LUCHA = 2, TROPA_VUELVE = 3, TROPA_PERDIDA = 4 };
    // Sizes m_puestos and bounds GetPuesto, so valid seat indices run from 0 to 3.
    static constexpr int32_t NUM_PUESTOS = 4;
    static constexpr int32_t MAX_EVENTOS = 64;
    static constexpr int32_t PRIORIDAD_TROPA = 2020;

    ComporConductorAleman();
    ~ComporConductorAleman() override;
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetEstado() const { return m_estado; }
    int32_t GetEstadoTropa() const { return m_estadoTropa; }
    CBicho* GetVehiculo() const { return m_vehiculo.Get(); }
    // An index outside 0 to 3 gives null instead of reading past the array, so callers can pass -1
    // or 4. A valid index can still give null when that reference is empty, so the result has to
    // be tested either way.
    CBicho* GetPuesto(int32_t i) const { return i >= 0 && i < NUM_PUESTOS ? m_puestos[i].Get() : nullptr; }
    // The driver keeps ownership: the pointer is null while he has no patrol and dangles once
    // m_pPatrulla is reset or replaced, so it should be fetched anew rather than stored.
    const CPatrullaRail* GetPatrulla() const { return m_pPatrulla.get(); }
    bool IsDetenido() const { return m_bParado != 0; }
    bool IsSoldadosLiberados() const { return m_bLiberados != 0; }

private:
    void Libera();
    void Arranca();
    void Reanuda();
    void Termina();
    void SetEstado(int32_t estado);
    void Evento(uint32_t codigo);
    void Reacciona();
    void Muere();
    void VistaActiva(bool si);
    bool HayAsientoLibre() const;
    const CDatosVehiculo* GetDatos() const;
    bool ConTropas() const;
    void EnlazaVehiculo(CBicho* vehiculo);
    void Subscribe(uint32_t codigo);
    void Lanza(uint32_t codigo);

    // The crew (TropaConductor.cpp).
    void LlenaPuestos();
    void OrdenaTropa(const float* lugar, CSector* sector, int32_t prioridad);
    void OrdenaSubir();
    void UpdateTropa();
    void SueltaTropa();
    void RecuperaTropa();
    bool IsActivo(int32_t i) const;
    bool IsSentado(int32_t i) const;
    bool IsListo(int32_t i) const;

    int32_t m_estado = NO_EMPEZADO;
    int32_t m_subestado = 0;
    CRefBicho m_vehiculo;
    uint8_t m_bFantasmaInicial = 0;
    uint32_t m_eventoAutismo = 0;
    int32_t m_estadoRecordado = 0;
    uint8_t m_bEsperandoAutismo = 0;
    uint32_t m_eventoReaccion = 0;
    uint32_t m_eventoParada = 0;
    uint32_t m_mascaraConductor = 0;
    uint32_t m_mascaraVehiculo = 0;
    uint32_t m_eventoQuitaSentidos = 0;
    uint32_t m_eventoRecuperaSentidos = 0;
    uint32_t m_eventoLibera = 0;
    uint32_t m_eventoRecupera = 0;
    CRegistroEstimulo m_objetivo;
    int32_t m_espera = 0;
    // The driver owns both the patrol and the route request. Members die in reverse order of
    // declaration, so if both are still held at destruction the request goes first; moving these
    // two lines changes that order.
    std::unique_ptr<CPatrullaRail> m_pPatrulla;
    std::unique_ptr<CPeticionRuta> m_pPeticion;
    // A plain pointer, unlike the two owners above: destroying or overwriting it releases nothing
    // by itself.
    CSentidos* m_pSentidos = nullptr;
    CAleatorio m_aleatorio;
    uint8_t m_bHayAleatorio = 0;
    uint8_t m_bSinVista = 0;
    std::vector<uint32_t> m_eventosRuta;
    uint8_t m_bParado = 0;
    uint8_t m_bNoTorreta = 0;
    uint8_t m_bArmaLista = 0;
    int32_t m_estadoTropa = TROPA_NADA;
    // One reference per seat, up to NUM_PUESTOS. An entry can be empty, so a loop over the crew
    // has to test each one.
    CRefBicho m_puestos[NUM_PUESTOS];
    int32_t m_cuentaCalma = 0;
    float m_lugarTropa[3] = {};
    CSector* m_sectorTropa = nullptr;
    uint8_t m_bEsperaPasajeros = 0;
    int32_t m_estadoEspera = 0;
    uint8_t m_bSinVistaEsperando = 0;
    // Room for 30 characters plus the terminating zero; a longer name has to be cut or refused
    // before it is copied here.
    char m_secuenciaArranque[31] = {};
    uint8_t m_bLiberados = 0;
    // The one flag here that starts at 1: it is already raised on a newly built driver, while the
    // other byte flags start at 0.
    uint8_t m_bPrimerTick = 1;
    uint32_t m_eventoMeParan = 0;
};
