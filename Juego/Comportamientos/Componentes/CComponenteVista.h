// The look component a behaviour embeds: where the creature's head and sight cone point. Behaviours
// ask for a look (a point, a followed stimulus, a sweep, a glance, a scan, looking ahead); the
// component runs it tick by tick, turning the head itself and the body through the movement manager,
// and sets the kind, amplitude and length of the sight cone.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"

#include <cstdint>

class CBicho;
class CDummy;
class CGestorMovimiento;
class CEstadoAnimacionUnidad;
class CFlujoGrabacion;
class CNodoEtiqueta;
class CSector;
class VistaTriangular;

class CComponenteVista {
public:
    enum Estado : int32_t {
        SIGUIENDO = 1,
        GIRANDO_A_PUNTO = 3,
        GIRANDO_A_PUNTO_B = 4,
        VISTAZO = 5,
        ESCANEO = 6,
        BARRIDO = 7,
        CABEZA_A_PUNTO = 8,
        MIRANDO = 11,
        MIRANDO_PUNTO = 13,
        TRAS_GIRO_B = 14,
        ESCANEO_ACABADO = 15,
        VISTAZO_ACABADO = 16,
        AL_FRENTE = 17,
        PERDIDO = 20,
        INALCANZABLE = 21,
        INALCANZABLE_B = 23
    };
    // The parameter block: cone kinds, amplitudes, sweep half width and step, lengths (44 bytes).
    struct CParams {
        int32_t tipoCono[3] = {};
        uint32_t amplitud[3] = {};
        uint32_t barridoMitad = 0;
        uint32_t pasoBarrido = 0;
        float longitud[3] = {};
    };
    // Cone request flags.
    static constexpr uint32_t PIDE_TIPO_B = 0x2, PIDE_TIPO_C = 0x4, PIDE_LARGA = 0x10, PIDE_CORTA = 0x20,
                              PIDE_AMPLIA = 0x80, PIDE_ESTRECHA = 0x100;

    CComponenteVista() = default;
    CComponenteVista(const CComponenteVista&) = delete;
    CComponenteVista& operator=(const CComponenteVista&) = delete;

    int32_t LoadParams(const CNodoEtiqueta* nodo);
    void Reset();
    void Free() {}
    // No look at all, as before its parameters were read.
    void Desactiva() {
        Reset();
        m_bActivo = 0;
    }
    bool IsActivo() const { return m_bActivo != 0; }
    int32_t SetBicho(CBicho* bicho);
    void ClearBicho() { m_pBicho = nullptr; }
    int32_t SetGestorMovimiento(CGestorMovimiento* gestor) {
        m_pGestor = gestor;
        return 0;
    }
    void ClearGestorMovimiento() { m_pGestor = nullptr; }
    void SetPostura(const CEstadoAnimacionUnidad* postura) { m_pPostura = postura; }
    void Update(int32_t ticks);

    // Look requests.
    void LookAtPos(const CLugarPercibido& punto, uint32_t pedido);
    void LookAtPosEnEscenario(const CLugarPercibido& punto, uint32_t pedido);
    void LookAtPosSinFallo(const CLugarPercibido& punto);
    void FollowEstimulo(const CRegistroEstimulo* estimulo, uint32_t pedido);
    void FollowEstimuloEnEscenario(const CRegistroEstimulo* estimulo, uint32_t pedido);
    void MirarPunto(const CLugarPercibido& punto, uint32_t pedido);
    void StartBarrido();
    void SetBarrido(uint32_t limite1, uint32_t limite2, uint32_t velocidad);
    void StartEscaneo();
    void StartVistazo(int32_t veces);
    void ResetVista();
    void EndMirada() { SetEstado(AL_FRENTE); }
    void StopMirar(bool pararMovimiento);
    void Pause() {
        m_bPausado = 1;
        m_cabeza = 0;
    }
    void Resume() { m_bPausado = 0; }

    // The cone.
    void SetCono(int32_t tipo, uint32_t amplitud, float longitud);
    void SetConoCorto();
    void SetConoNormal();
    void SetConoLargo();
    void ApplyConoPedido();
    void GetParams(CParams* salida) const { *salida = m_params; }
    void SetParams(const CParams& params);
    void InvalidateCono();

    // Queries.
    bool IsMirandoA(const CRegistroEstimulo* estimulo) const;
    int32_t GetTipoEstado() const;
    bool IsLibre() const { return m_estado < 1 || m_estado > 8; }
    bool IsMirandoFijo() const { return m_estado >= 11 && m_estado <= 17; }
    bool IsFallida() const { return m_estado >= 20 && m_estado <= 23; }
    bool IsEnMiEscenario(const CLugarPercibido& punto) const;
    int32_t GetEstado() const { return m_estado; }
    uint32_t GetCabeza() const { return m_cabeza; }
    uint32_t GetObjetivo() const { return m_objetivo; }
    int32_t GetVelocidadCabeza() const { return int32_t(m_velocidadCabeza); }
    int32_t GetRepeticiones() const { return m_repeticiones; }
    int32_t GetAjusteCono() const { return m_ajusteCono; }
    uint32_t GetPedidoCono() const { return m_pedidoCono; }
    int32_t GetSondeoEscaneo() const { return m_sondeo; }
    const CRegistroEstimulo& GetEstimulo() const { return m_estimulo; }

    // The head step: true once the head has reached its target.
    bool StepCabeza();
    // The scan's probe of the four diagonal directions; a test may set it instead.
    void ProbeEscaneo();
    void SetSondeoEscaneo(int32_t bits) { m_sondeo = bits; }

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    VistaTriangular* Cono() const;
    void SalirEstado();
    void SetEstado(int32_t estado);
    bool IsAlcanzable(const float* pos, CSector* sector) const;
    // At a window, the scenario he looks into through it.
    bool IsEnEscenarioVentana(int32_t escenario) const;
    // His second body when it leans out of a window.
    const CDummy* GetDummyAsomado() const;
    bool IsEstimuloSeguible(const CRegistroEstimulo* estimulo) const;
    void CalcAnguloObjetivo(const float* pos, CSector* sector, bool mantener);
    void SnapCabeza(const float* pos);
    void GiraCuerpo();
    void UpdateCabeza();
    void PasoVistazo();
    void PasoBarrido(int32_t ticks);
    void UpdateSeguir();
    void UpdateMirando();
    void UpdateMirarPunto();
    void UpdateEscaneo();
    void AplicaConoNormal();

    uint8_t m_bActivo = 0;
    CBicho* m_pBicho = nullptr;
    CGestorMovimiento* m_pGestor = nullptr;
    const CEstadoAnimacionUnidad* m_pPostura = nullptr;
    CRegistroEstimulo m_estimulo;
    float m_punto[3] = {};
    CSector* m_sectorPunto = nullptr;
    CParams m_params;
    // The state block, saved as one run.
    int32_t m_estado = AL_FRENTE;
    int32_t m_contador = 0;
    int32_t m_repeticiones = 0;
    uint32_t m_cabeza = 0;
    uint32_t m_objetivo = 0;
    uint32_t m_velocidadCabeza = 0;
    uint32_t m_limite1 = 0, m_limite2 = 0;
    uint32_t m_pasoEscaneo = 0;
    int32_t m_sondeo = 0;
    uint32_t m_pedidoCono = 0;
    uint8_t m_bPausado = 0;
    uint8_t m_bGiroBajoVentana = 0;
    int32_t m_ajusteCono = 3;
};
