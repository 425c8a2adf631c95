// The player units' spoken lines: every speech set of DATA\SONIDOS\ESA\ESA.MSB, one line at a time,
// rotating through the list for the unit's speaker, event, mood and address kind, with a short
// delay on refusals and no repeat of a line still being spoken; and the units' effect sounds
// (coughs, grunts) played in turn at the unit.
//
// The command interface owns one: Load with itself, Update once per frame, PlayVoz with the unit,
// its speaker (GetHablante of its description's "SONIDOS_ESA") and the event's flags, StopVoz when
// a cut-scene starts, Free with itself.
#pragma once

#include <cstdint>

class CBicho;
class CNodoEtiqueta;

struct CListaVoces {
    char* ficheros[2] = {}; // owned: cuenta[x] names of TAM_NOMBRE bytes each
    int32_t siguiente[2] = {};
    int32_t cuenta[2] = {};
};

class CVocesESA {
public:
    static constexpr int NUM_HABLANTES = 17;
    static constexpr int NUM_CONJUNTOS = 7;
    static constexpr int NUM_EVENTOS = 10;
    static constexpr int32_t SIN_EVENTO = 10;
    static constexpr int TAM_NOMBRE = 256;
    static constexpr int32_t CUENTA_LINEA = 200;
    static constexpr int32_t RETARDO_NEGACION = 5;
    enum Evento : int32_t {
        SELECCION,
        MOVIMIENTO,
        EMPEZAR,
        NEGACION,
        ORDEN_CUMPLIDA,
        HERIDO,
        MUERTO,
        MUERTO_BUCEANDO,
        ESFUERZO,
        NO_MAS_PESO
    };

    CVocesESA();
    ~CVocesESA() { Free(); }
    CVocesESA(const CVocesESA&) = delete;
    CVocesESA& operator=(const CVocesESA&) = delete;

    // The speaker index of a speech-set name, without regard to case; -1 for none.
    static int32_t GetHablante(const char* nombre);
    static const char* GetNombreConjunto(int32_t hablante);

    void Clear();
    void Load();
    void Free();
    void Update();
    void PlayVoz(const CBicho* bicho, int32_t hablante, int32_t evento, bool precavido, bool multiple,
                 bool variante);
    // Stops the line being spoken (a cut-scene starts).
    void StopVoz();
    bool IsCallado() const { return m_cuenta == 0; }
    bool PuedeHablar(const CBicho* bicho, int32_t evento, bool flag) const;
    bool IsHablando() const;
    void PlayEfecto(const CBicho* bicho, int32_t clave);

    const CListaVoces& GetLista(int32_t hablante, int32_t evento, int animo, int direccion) const {
        return m_listas[hablante][evento][animo][direccion];
    }
    bool IsHablanteCargado(int32_t hablante) const { return m_cargado[hablante] != 0; }
    uint32_t GetLineaActual() const { return m_lineaActual; }
    int32_t GetCuenta() const { return m_cuenta; }
    bool IsPeticionPendiente() const { return m_bPendiente != 0; }

private:
    void LoadConjunto(int32_t hablante, const CNodoEtiqueta* nodo);
    static bool IsVozPermitida();

    CListaVoces m_listas[NUM_HABLANTES][NUM_EVENTOS][2][2];
    uint8_t m_cargado[NUM_HABLANTES] = {};
    int32_t m_ultimoEvento = SIN_EVENTO;
    const CBicho* m_pUltimo = nullptr;
    uint32_t m_lineaActual = 0;
    int32_t m_cuenta = 0;
    uint8_t m_bPendiente = 0;
    const CBicho* m_pPendiente = nullptr;
    int32_t m_hablantePendiente = -1;
    int32_t m_eventoPendiente = SIN_EVENTO;
    uint8_t m_flagsPendientes[3] = {};

    struct CEfecto {
        int32_t clave;
        int32_t numCodigos;
        int32_t siguiente;
        const char* codigos[5];
    };
    CEfecto m_efectos[11];
};
