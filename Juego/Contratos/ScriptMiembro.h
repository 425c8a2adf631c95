// What a member of a script group (a soldier, a patrol) needs of the member-script runner: the launch
// request a group hands it (message 93), the status record the group reads (message 92), the end of
// its script (message 96), and the runner that carries out the immediate orders and hands the action
// orders to its owner one at a time. The runner lives with the script groups; owners reach it through
// the factory below.
#pragma once

#include <cstdint>
#include <memory>

class CBicho;
class CSector;
class CFlujoGrabacion;
class CDefinicionScript;
class GrupoScript;
class CDatoScript;

namespace mensajes_script {
constexpr int32_t PIDE_ESTADO = 92;   // data: CEstadoEjecutor** to fill with the owner's copy
constexpr int32_t LANZA_SCRIPT = 93;  // data: CLanzamientoScript*
constexpr int32_t FIN_SCRIPT = 96;    // data: none
} // namespace mensajes_script

// The status record a group reads of a member's runner.
struct CEstadoEjecutor {
    uint8_t propio = 1; // the owner's own byte, never written by the runner
    int32_t indiceTerminado = -1;
    int32_t indiceEnCurso = -1;
    int32_t actitud = -1;
    const CDefinicionScript* definicionEnCurso = nullptr;
    const CDefinicionScript* definicionTerminada = nullptr;
};

// A group's request that a member run one of its scripts.
struct CLanzamientoScript {
    const CDefinicionScript* definicion = nullptr;
    GrupoScript* grupo = nullptr;
    const CDatoScript* const* parametros = nullptr; // may be null
    int32_t numParametros = 0;
    int32_t indiceLanzamiento = -1;
    uint8_t tomado = 0;
    uint8_t mantenerAnterior = 0;
    uint8_t aTodaCosta = 0;
};

// The reaction flags of a script: which perceptions may take its performer away from it.
namespace reactividad_script {
constexpr uint32_t VER_ENEMIGOS = 1;
constexpr uint32_t OIR_SONIDOS = 2;
constexpr uint32_t SALIR_DEL_SITIO = 4;
constexpr uint32_t ATENDER_CADAVERES = 8;
constexpr uint32_t ATENDER_DISTRACCIONES = 16;
} // namespace reactividad_script

// The action orders an owner carries out (ids of the member-script order table).
namespace ordenes_miembro {
constexpr int32_t ESPERAR_TIEMPO = 36;
constexpr int32_t ESPERAR_INFINITO = 37;
constexpr int32_t IRAPOS = 38;
constexpr int32_t IRAPOSP = 39;
constexpr int32_t SET_ANGULO = 42;
constexpr int32_t SET_ESTADO_LOGICO = 44;
constexpr int32_t SET_INSTANTANEO_ESTADO_LOGICO = 45;
constexpr int32_t USA_RUTA = 46;
constexpr int32_t TELEPORT = 56;
} // namespace ordenes_miembro

// The current order of a script: its kind and the arguments its kind reads.
struct COrdenScript {
    int32_t tipo = 0;
    int32_t ticks = 0;
    float punto[3] = {};
    CSector* sector = nullptr;
    char entidad[32] = {}; // the entity to go to, to find, or the vehicle to enter
    uint8_t corre = 0;
    int32_t postura = -1; // -1: the order gives none
    uint8_t booleano = 0;
    char nombre[32] = {}; // a route or an animation
    uint8_t repite = 0;
    uint32_t angulo = 0;
    int32_t modoGrafico = 3;
    // What the orders beyond walks, waits and postures read, each in its argument order: the numbers,
    // the texts, a second angle, the slow walk switch, and the special mode's number (-1 none known).
    int32_t numeros[5] = {};
    int32_t numNumeros = 0;
    char textos[4][32] = {};
    int32_t numTextos = 0;
    uint32_t angulo2 = 0;
    uint8_t lento = 0;
    int32_t modo = -1;
};

class IEjecutorMiembro {
public:
    virtual ~IEjecutorMiembro() = default;
    virtual int32_t Init() = 0;
    virtual void Free() = 0;
    virtual void SetYoBicho(CBicho* bicho) = 0;
    // Starts the request's script (the request is marked taken); the status goes to `estado`.
    virtual void Start(CLanzamientoScript& lanzamiento, CEstadoEjecutor* estado) = 0;
    // The owner finished the current action order.
    virtual void Step() = 0;
    virtual void Stop(CEstadoEjecutor* estado) = 0;
    virtual bool HasScript() const = 0;
    virtual bool IsTerminado() const = 0;
    // The id of the current order, -1 without one; and its script's name.
    virtual int32_t GetOrdenActual() const = 0;
    virtual const char* GetNombreOrdenActual() const = 0;
    virtual const char* GetNombreScript() const = 0;
    // The runner's status record, as the owner keeps its copy.
    virtual void GetEstado(CEstadoEjecutor* estado) const = 0;
    // A perception interrupts the performer: the snapshot is taken and the interruption event sent.
    virtual void SetInterrupcion() = 0;
    // After an interruption, back to the resume label.
    virtual void ResumeEnEtiqueta() = 0;
    // The running script's reaction flags (bits of reactividad_script).
    virtual uint32_t GetFlagsReactividad() const = 0;
    virtual int32_t GetArgEntero(int32_t i) const = 0;
    virtual bool GetArgBool(int32_t i) const = 0;
    // The current order's argument i as text (a name, a label) and as a creature (an entity or a
    // member); empty and null when it gives none.
    virtual const char* GetArgTexto(int32_t /*i*/) const { return ""; }
    virtual CBicho* GetArgBicho(int32_t /*i*/) const { return nullptr; }
    // IRAPOS / IRAPOSP: the point and its sector, the logical state (-1 keep), running, slow. False
    // when the argument gives no place.
    virtual bool GetDestino(float* pos, CSector** sector, int32_t* estado, bool* corre, bool* lento) const = 0;
    // SET_ANGULO: the heading.
    virtual uint32_t GetAngulo() const = 0;
    // The current action order with the arguments its kind reads; false without one.
    virtual bool GetOrden(COrdenScript* orden) const = 0;
    // 0 on success; a load that fails leaves the runner idle.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
};

std::unique_ptr<IEjecutorMiembro> CreaEjecutorMiembro();
