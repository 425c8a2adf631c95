// The patrol-route follower: walks a creature through the step routes of its own route bank, one step
// at a time through the creature's movement manager (go to a point, change posture, wait, turn, go
// through a transfer, dive, emerge, raise an event, switch route, repeat a pose). Stopped in the middle
// of its route it remembers where the creature stood and, on resuming, first walks back there.
#pragma once

#include <cstdint>
#include <memory>

class CBicho;
class CGestorMovimiento;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;
class CBancoRutas;
struct CCursorRuta;

class CSeguidorPatrulla {
public:
    enum : int32_t {
        SIN_RUTA = 0,
        PARADO = 1,
        TERMINADO = 2,
        SALIDO = 3,
        LISTO = 4,
        YENDO = 5,
        ESPERANDO = 6,
        POSTURA = 7,
        GIRANDO = 8,
        TRANSFER = 9,
        BUCEANDO = 10,
        EMERGIENDO = 11,
        TRAS_TRIGGER = 12,
        TRAS_ENLACE = 13,
        POSE = 14,
        VOLVIENDO = 15
    };
    // The states that take no update.
    static constexpr int32_t ESTADO_SIN_UPDATE = TERMINADO;
    static constexpr int32_t ESTADO_SIN_RUTA = SIN_RUTA;

    CSeguidorPatrulla();
    ~CSeguidorPatrulla();
    CSeguidorPatrulla(const CSeguidorPatrulla&) = delete;
    CSeguidorPatrulla& operator=(const CSeguidorPatrulla&) = delete;

    // The "PATRULLAJE" node: its "RECPATRULLA" bank, the cursor on its default route. Always 0; a bank
    // that does not load leaves the follower without a route.
    int32_t Load(const CNodoEtiqueta* nodo);
    void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    void SetGestor(CGestorMovimiento* gestor) { m_pGestor = gestor; }
    // Goes on: walks back to where it was stopped, else takes the next step.
    void Start() { Resume(); }
    void Resume();
    // Stops the manager and remembers where the unit stood (not while walking back).
    void Stop();
    void Update();
    // Put the cursor on a route: of the mission script's list, by index or by code; 0 when it has steps.
    int32_t SetRuta(void* ruta);
    int32_t SetRutaBicho(CBicho* bicho);
    int32_t SetRutaIndice(int32_t indice);
    int32_t SetRutaCodigo(uint32_t codigo);
    bool HayRutas() const;
    void SetParams(int32_t flags, int32_t tipoMovimiento) {
        m_flags = flags;
        m_tipoMovimiento = tipoMovimiento;
    }
    int32_t GetEstado() const { return m_estado; }
    bool IsIniciado() const { return m_bIniciado != 0; }
    const CCursorRuta& GetCursor() const { return *m_cursor; }
    bool HayVuelta() const { return m_vuelta.sector != nullptr; }

    // Presence of the bank, state and tuning, unit, cursor, pose, return point, last walk and retry,
    // the cursor's route by name, between two "PATR" tags. A failed read clears the follower.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    struct CLugarVuelta {
        float pos[3] = {};
        CSector* sector = nullptr;
    };
    void Clear();
    void Avanza();
    // Starts the step under the cursor; whether something was started.
    bool StartPaso();
    void GoToPunto(const float* pos, CSector* sector, float velocidad, int32_t modo);
    void Ir(const float* pos, CSector* sector, bool propio);
    void GoBack();
    void Espera(int32_t ticks);

    uint8_t m_bIniciado = 0;
    std::unique_ptr<CBancoRutas> m_banco;
    int32_t m_estado = SIN_RUTA;
    int32_t m_flags = 75;
    int32_t m_tipoMovimiento = 6;
    CBicho* m_pBicho = nullptr;
    CGestorMovimiento* m_pGestor = nullptr;
    // Its own allocation: the route headers are kept out of the movement manager's.
    std::unique_ptr<CCursorRuta> m_cursor;
    int32_t m_repeticiones = 0;
    int32_t m_frames = 0;
    int32_t m_animacion = 0;
    CLugarVuelta m_vuelta;
    float m_velocidad = 4.0f;
    uint8_t m_correr = 0;
    int32_t m_agachado = 0;
    int32_t m_reintento = 0;
};
