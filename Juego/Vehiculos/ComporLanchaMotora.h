// The motor boat a player unit drives: it takes the driving action's orders (to a point, by keyboard,
// stop), keeps the engine's state and sound in step with the driving, slows down one gear at a time,
// is slowed by buoys, sinks when destroyed and lights up when it has rested a while.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/CGestorPasajerosVehiculo.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/CPasajerosVehiculo.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMotor;
class CSistemaParticulas;

// Messages of the driving action, the route follower and the seats that a driven vehicle hears.
enum EMensajeConduccion : int32_t {
    MSG_CONDUCE_A_PUNTO = 7,
    MSG_DEJA_DE_CONDUCIR = 9,
    MSG_EMPIEZA_TECLADO = 16,
    MSG_CONDUCE_TECLADO = 17,
    MSG_TERMINA_TECLADO = 18,
    MSG_ORDEN_RUTA = 19,
    MSG_CONDUCTOR_SENTADO = 20,
    MSG_ASIENTO_LIBERADO = 21,
    MSG_REPARA = 30,
    MSG_COLISION = 38,
};

// What message 7 carries: the point and the gear (0 normal, 1 fast, 2 very fast).
struct MensajeConduceAPunto {
    float punto[3];
    int32_t marcha;
};

// Vehicle type code a motor boat publishes in its kind data.
constexpr int32_t CODIGO_LANCHA_MOTORA = 14;

class ComporLanchaMotora : public CComporObjeto {
public:
    ComporLanchaMotora();
    ~ComporLanchaMotora() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    const CMotorVehiculo& GetEstadoMotor() const { return m_motor; }
    CMotorVehiculo& GetEstadoMotor() { return m_motor; }
    const CDatosVehiculo& GetDatos() const { return m_datos; }
    CDatosVehiculo& GetDatos() { return m_datos; }
    const CLogicaVehiculo& GetLogica() const { return m_logica; }
    CLogicaVehiculo& GetLogica() { return m_logica; }
    const CPasajerosVehiculo& GetPasajeros() const { return m_pasajeros; }
    // The passenger handling of a vehicle whose "GESTOR_PASAJEROS" names its kind ("TIPO"): it holds
    // riders through their seats' sequences; without a kind the plain handling above serves.
    const CGestorPasajerosVehiculo& GetGestorPasajeros() const { return m_gestorPasajeros; }
    // A rider held for his seat's exit sequence is put at its exit point now, out of his seat.
    void TerminaSalidaPasajero(CBicho* unidad) { m_gestorPasajeros.TerminaSalida(unidad); }
    int32_t GetMarcha() const { return m_marcha; }
    bool IsActiva() const { return m_bActiva != 0; }
    bool IsHundiendose() const { return m_bHundiendo != 0; }
    bool IsEstropeada() const { return m_bEstropeada != 0; }
    bool IsMarchaAtras() const { return m_bAtras != 0; }
    bool IsBajadaPendiente() const { return m_bBajada != 0; }
    bool IsResaltada() const { return m_bResaltado != 0; }
    int32_t GetNumEstela(bool derecha) const { return derecha ? m_numDer : m_numIzq; }
    // The wake's particles, while they run (never where no scenario is drawn).
    const CSistemaParticulas* GetEstela() const { return m_estela.get(); }
    bool IsEstelaAtras() const { return m_bEstelaAtras != 0; }

protected:
    int32_t GetTipoDeclarado() const override { return 21; } // TPB_VEHICULO
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CMotor* Motor() const;
    void ConduceAPunto(const MensajeConduceAPunto& m);
    void DejaDeConducir();
    void ConduceTeclado(const uint8_t* teclas);
    void OrdenRuta(int32_t orden);
    void ChoqueBoya(CBicho* boya);
    void TestHundimiento();
    void ArrancaConductor(CBicho* unidad);
    void EnganchaLogica();
    void EnlazaPasajeros();
    void SetEstado(int32_t estado);
    void TickConducida();
    void TickReposo();
    void Mamboleo();
    void TickEstela();
    void StartEstela();
    bool IsPasajerosEnMovimiento() const;
    int32_t LoadEstela(CNodoEtiqueta* nodo, const char* avanzar, const char* retroceder,
                       std::vector<float>* pos, int32_t* num);

    float m_velocidades[3] = {};
    uint32_t m_giro = 0;
    uint8_t m_bTeclado = 0;
    int32_t m_marcha = 0;
    uint8_t m_bAtras = 0;
    float m_posUltima[3] = {};
    uint32_t m_anguloUltimo = 0;
    CMotorVehiculo m_motor;
    // How the model shows the driving; without its block the vehicle drives unposed.
    CLogicaVehiculo m_logica;
    CPasajerosVehiculo m_pasajeros;
    CGestorPasajerosVehiculo m_gestorPasajeros;
    int32_t m_cuentaBajada = 0;
    int32_t m_ticksBajada = 0;
    uint8_t m_bBajada = 0;
    uint8_t m_destinoBajada = 0;
    uint8_t m_bActiva = 0;
    uint8_t m_bHundiendo = 0;
    int32_t m_estadoPausa = 0;
    uint8_t m_bAtrasPausa = 0;
    uint8_t m_bRailes = 0;
    CDatosVehiculo m_datos;
    uint8_t m_bArrancada = 0;
    uint8_t m_bRetardo = 0;
    int32_t m_cuentaRetardo = 0;
    uint8_t m_bResaltado = 0;
    uint8_t m_bEstropeada = 0;
    // The wake's emitter points (x, y, z each): the forward half, then the reverse half.
    uint8_t m_bEstelaAtras = 0;
    int32_t m_numIzq = 0;
    int32_t m_numDer = 0;
    std::vector<float> m_posIzq;
    std::vector<float> m_posDer;
    // Drawn only: not saved, started again by the next tick under way.
    std::unique_ptr<CSistemaParticulas> m_estela;
    int32_t m_escenarioEstela = -1;
};
