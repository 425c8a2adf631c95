// The movement-engine base: 238 operations in a fixed slot order, each with the base default, so any
// caller may ask any engine anything; the engines override what they support.
//
// Other subsystems name some slots differently; the names used here and their aliases:
//   106 IrAPuntoIndice             = SetPuntoAscensor
//   107 Teletransporta             = Coloca
//   108 TeletransportaSimple       = ColocaTeletransporte
//   130 SetAnguloGiroGrados        = SetAnguloGrados
//   131 SetAnguloGiro              = SetAngulo
//   154 CancelaMovimientoEspecial  = CancelaEspecial
//   155 EnMovimientoEspecial       = IsEstadoInterrumpible
//   160 GetVelocidadActual         = GetVelocidad in the registry's table (length of the velocity)
//   161 GetVectorVelocidad         = GetVelocidadXY (address of the velocity)
//   162 GetVelocidadFrontal        = GetVectorVelocidad in the registry's table (speed along the heading)
//   163 GetVelocidad               = GetRapidez (scalar speed)
//   168 GetAnguloGiro              = GetAnguloObjetivo
//   173 GetEscalaActual            (ImpideUso asks it: a ladder in use forbids the use)
//   174 GetGanchoActual            (ImpideUso2 asks it)
//   212 Resincroniza               = Resync
//   213 RestauraTrasCarga          = SetPuntosAnimados
//   219 IsEnSombra                 = TestCriatura
// Slots that carry two meanings have one operation per meaning:
// - 43/44 are the route feeder's in slot order (SetOrientacionFinal: the final heading of a route;
//   IrAPuntoRuta: go to a route point); the facade moves of a unit on foot, which share those slots
//   in the walking engine, are MoverFachadaA and MoverFachadaB, after the slot table.
// - 15/16 are the route-leg orders in slot order; the walking engine's dives that share them are
//   DiveToPunto (point, speed) and DiveToBorde (point on a border, border, speed).
// - 158 is the scripted jump in slot order; the wagon-gap jump that shares it is JumpHueco (edge).
// - 131 is the turn angle of each engine (turn step of vehicles, objects and rails; turn per tick on
//   foot). The registry's reading "set the heading" is the same field: its getter 168 reads it back.
//   The pedestrian's heading tolerance of a go-to is SetToleranciaRumbo, after the slot table.
// - 173/174 are getters of the ladder and hook in use; ImpideUso/ImpideUso2 ask them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;

// The walking orders' arguments: a speed travels as the bits of its float in the low word, and the
// order flags' bit 0 asks for running.
constexpr intptr_t ORDEN_RUTA_CORRER = 0x1;
inline intptr_t ArgReal(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return static_cast<intptr_t>(bits);
}
inline float RealDeArg(intptr_t v) {
    const uint32_t bits = static_cast<uint32_t>(static_cast<uintptr_t>(v));
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}
class CSector;
class CCable;
class CForma;
class CPoligonoAristas;
struct CPunto3D;
class CZonasAvisoAtropello;

// The order state every engine reports through GetEstado; only the engines write it.
enum EstadoMotor : int32_t {
    ESTADO_MOTOR_NINGUNO = 0,
    ESTADO_MOTOR_MOVIENDOSE = 1,
    ESTADO_MOTOR_LLEGADO = 2,
    ESTADO_MOTOR_FALLIDO = 3,
};

// Bits of the engine's flag word. Stepping and frozen belong to the engines; the base owns the others.
constexpr uint32_t FLAG_MOTOR_PASO = 0x1;
constexpr uint32_t FLAG_MOTOR_CONGELADO = 0x2;
constexpr uint32_t FLAG_MOTOR_CONTROL_DIRECTO = 0x10;
constexpr uint32_t FLAG_MOTOR_ZONAS_PROPIAS = 0x40;

// Bits of the direct-control word, in pairs (0x1/0x2, 0x4/0x8, 0x10/0x20) and two single bits.
constexpr int32_t CONTROL_AVANZAR = 0x1;
constexpr int32_t CONTROL_RETROCEDER = 0x2;
constexpr int32_t CONTROL_GIRAR_IZQUIERDA = 0x4;
constexpr int32_t CONTROL_GIRAR_DERECHA = 0x8;
constexpr int32_t CONTROL_ACCION_A = 0x10;
constexpr int32_t CONTROL_ACCION_B = 0x20;
constexpr int32_t CONTROL_VELOCIDAD_ALTERNATIVA = 0x40;
constexpr int32_t CONTROL_ACCION_D = 0x80;

// One movement step: heading and turn, the point after the step and its sector, length and velocity.
struct CRegistroMovimiento {
    uint32_t angulo = 0;
    uint32_t giro = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
    float longitud = 0.0f;
    float dx = 0.0f, dy = 0.0f;
};
// 20 bytes, the sector reference, 12 bytes.
int32_t SerializeRegistroMovimiento(int32_t bEscribe, CRegistroMovimiento* registro, CFlujoGrabacion* flujo);

// A collidable object with a collision volume, as the engine lists it.
class CEntradaColisionable {
public:
    ~CEntradaColisionable();
    uint8_t datos[52] = {};
    CBicho* bicho1 = nullptr;
    CBicho* bicho2 = nullptr;
    CForma* forma = nullptr; // owned
};
// The volume record of one entry: 52 bytes, two unit references, the volume's class name and record.
int32_t SerializeVolumenMotor(CEntradaColisionable* entrada, int32_t bEscribe, CFlujoGrabacion* flujo);

// An explosion or blast that reached the unit this tick.
struct CEntradaImpacto {
    uint8_t marcado = 0;
    int32_t palabras[2] = {};
    float punto[3] = {};
    CBicho* autor = nullptr;
};

// Bit of the engine's flag word that lets a crouching unit pass under barbed wire.
constexpr uint32_t FLAG_MOTOR_PASA_ALAMBRADA = 1u << 5;

// A binary angle from degrees (x 2^32 / 360, truncated toward zero), reduced to one turn first so
// that a data angle beyond +-360 degrees converts to the same direction instead of overflowing.
uint32_t GradosAAnguloMotor(float grados);
// |a - b| of two binary angles as a signed 32-bit difference, in unsigned arithmetic so that no sum
// overflows; the half turn (0x80000000) counts as 0x7FFFFFFF.
inline uint32_t AbsDiferenciaAngulos(uint32_t a, uint32_t b) {
    const uint32_t d = a - b;
    const uint32_t absoluto = (d & 0x80000000u) ? 0u - d : d;
    return absoluto == 0x80000000u ? 0x7FFFFFFFu : absoluto;
}
// a - b taken as a signed 32-bit difference is positive.
inline bool IsDiferenciaPositiva(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) > 0;
}
// A binary angle of at most half a turn in degrees, as the engines compare it: in single precision.
inline float GradosDeAngulo(uint32_t absoluto) {
    return static_cast<float>(absoluto) * (180.0f / 2147483648.0f);
}

extern const float g_vectorCeroMotor[2];

class CMotor {
public:
    static constexpr int32_t SELLO_COLISION_INICIAL = 69;

    CMotor() { Clear(); }
    virtual ~CMotor();

    /*   1 */ virtual int32_t Init(CNodoEtiqueta* config, CBicho* bicho);
    /*   2 */ virtual int32_t SetBicho(CBicho* bicho);
    /*   3 */ virtual int32_t Reset();
    /*   4 */ virtual void Update();
    /*   5 */ virtual int32_t GetEstado() { return m_estado; }
    // The kind of the order the engine runs (0 for none): the word after the movement state.
    int32_t GetTipoOrden() const { return m_tipo; }
    /*   6 */ virtual void SetVelocidad(float velocidad);
    /*   7 */ virtual void GoToPunto(intptr_t, intptr_t, intptr_t) {}
    /*   8 */ virtual void GoToPuntoOrientado(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {}
    /*   9 */ virtual void GoToPuntoVelocidad(intptr_t, intptr_t, intptr_t) {}
    /*  10 */ virtual void ReservadaA(intptr_t, intptr_t) {}
    /*  11 */ virtual void GoToPuntoRuta(intptr_t, intptr_t, intptr_t) {}
    /*  12 */ virtual void GoToPuntoRutaOrientado(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                                  intptr_t) {}
    /*  13 */ virtual void GoToDestino(intptr_t) {}
    /*  14 */ virtual void SetObjetivoMina(intptr_t, intptr_t) {}
    /*  15 */ virtual void GoToTramoRuta(intptr_t, intptr_t, intptr_t) {}
    /*  16 */ virtual void GoToTramoRutaOrientado(intptr_t, intptr_t, intptr_t, intptr_t) {}
    /*  17 */ virtual void ColocaEnArista(intptr_t, intptr_t, intptr_t) {}
    /*  18 */ virtual void ColocaEnGrafo(intptr_t, intptr_t, intptr_t) {}
    /*  19 */ virtual void GoToParametroArista(intptr_t, intptr_t, intptr_t) {}
    /*  20 */ virtual void GoToAristaSiguiente(intptr_t, intptr_t, intptr_t) {}
    /*  21 */ virtual void SetVelocidadMax(intptr_t) {}
    /*  22 */ virtual void EsquivaColisionable(intptr_t) {}
    /*  23 */ virtual void EncaraPuerta(intptr_t) {}
    /*  24 */ virtual void Stop() {}
    /*  25 */ virtual void StopSuave() {}
    /*  26 */ virtual void StartEscala(intptr_t, intptr_t, intptr_t) {}
    /*  27 */ virtual void StartEscalaObjeto(intptr_t) {}
    /*  28 */ virtual void StartAccesoEscala(intptr_t, intptr_t) {}
    /*  29 */ virtual void SubirEscala() {}
    /*  30 */ virtual void BajarEscala() {}
    /*  31 */ virtual void StopEscala() {}
    /*  32 */ virtual void SalirEscala() {}
    /*  33 */ virtual void StartGancho(intptr_t, intptr_t) {}
    /*  34 */ virtual void SubirGancho() {}
    /*  35 */ virtual void BajarGancho() {}
    /*  36 */ virtual void StopGancho() {}
    /*  37 */ virtual void UpdateAutomatico() {}
    /*  38 */ virtual void StartEncaramarse(intptr_t, intptr_t, intptr_t) {}
    /*  39 */ virtual void StartFachadaA(intptr_t) {}
    /*  40 */ virtual void StartFachadaB(intptr_t) {}
    /*  41 */ virtual void StartEscalaRuta(intptr_t, intptr_t) {}
    /*  42 */ virtual int32_t SalirFachada() { return 1; }
    /*  43 */ virtual void SetOrientacionFinal(intptr_t) {}
    /*  44 */ virtual void IrAPuntoRuta(intptr_t, intptr_t, intptr_t, intptr_t) {}
    /*  45 */ virtual void SubirFachada() {}
    /*  46 */ virtual void BajarFachada() {}
    /*  47 */ virtual void EntrarVentanaFachada(intptr_t) {}
    /*  48 */ virtual void SaltarFachadaRed(intptr_t) {}
    /*  49 */ virtual void GoToFachadaRed(intptr_t) {}
    /*  50 */ virtual void FinFachadaRed() {}
    /*  51 */ virtual void StartFachadaDesdeArriba(intptr_t) {}
    /*  52 */ virtual void AsomarseVentana(intptr_t) {}
    /*  53 */ virtual void EntrarVentanaCable(intptr_t) {}
    /*  54 */ virtual void StartFachadaDesdeValla(intptr_t) {}
    /*  55 */ virtual void FinPasoFachada() {}
    /*  56 */ virtual void FinSaltoFachada() {}
    /*  57 */ virtual void GetAnchoEspecial() {}
    /*  58 */ virtual void EntrarVentanaConCarga(intptr_t) {}
    /*  59 */ virtual void SalirAgua(intptr_t) {}
    /*  60 */ virtual void SaltarVentanaA(intptr_t) {}
    /*  61 */ virtual void SaltarVentanaImpulso(intptr_t) {}
    /*  62 */ virtual void SaltarVentanaB(intptr_t) {}
    /*  63 */ virtual void MirarVentana(intptr_t) {}
    /*  64 */ virtual void DejarVentana(intptr_t) {}
    /*  65 */ virtual void SaltarVentanaGancho(intptr_t) {}
    /*  66 */ virtual void GoToObjeto(intptr_t, intptr_t) {}
    /*  67 */ virtual void SaltarDesdePoste() {}
    /*  68 */ virtual void StartPosteA(intptr_t) {}
    /*  69 */ virtual void ColarsePorVentana(intptr_t) {}
    /*  70 */ virtual void ReservadaB(intptr_t) {}
    /*  71 */ virtual void StartCableDesdeVentana(intptr_t) {}
    /*  72 */ virtual void ResetCaida() {}
    /*  73 */ virtual void StartCableGancho(intptr_t, intptr_t) {}
    /*  74 */ virtual void FinCableGancho() {}
    /*  75 */ virtual void FinParacaidas() {}
    /*  76 */ virtual void StopParpadeo() {}
    /*  77 */ virtual int32_t ReservadaC() { return 0; }
    /*  78 */ virtual void SaltarValla(intptr_t) {}
    /*  79 */ virtual void SaltarMuro(intptr_t) {}
    /*  80 */ virtual void StartSalto(intptr_t, intptr_t, intptr_t) {}
    /*  81 */ virtual void TirarseAlAgua(intptr_t, intptr_t, intptr_t) {}
    /*  82 */ virtual void StartNadar(intptr_t, intptr_t, intptr_t) {}
    /*  83 */ virtual void SaltarAPunto(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                        intptr_t) {}
    /*  84 */ virtual void StartCable(intptr_t) {}
    /*  85 */ virtual void StartCableDesdeObjeto(intptr_t) {}
    /*  86 */ virtual void StartCableColgado(intptr_t) {}
    /*  87 */ virtual void AvanzarCableA(intptr_t) {}
    /*  88 */ virtual void AvanzarCableB(intptr_t) {}
    /*  89 */ virtual void MoverCable(intptr_t, intptr_t) {}
    /*  90 */ virtual void SoltarCable(intptr_t) {}
    /*  91 */ virtual void EmpujarObjeto(intptr_t, intptr_t) {}
    /*  92 */ virtual void StartPegadoPared(intptr_t) {}
    /*  93 */ virtual void StopPegadoPared() {}
    /*  94 */ virtual void GolpearPared(intptr_t) {}
    /*  95 */ virtual void StartPoste(intptr_t, intptr_t) {}
    /*  96 */ virtual void MoverPoste(intptr_t) {}
    /*  97 */ virtual void SubirPoste() {}
    /*  98 */ virtual void BajarPoste() {}
    /*  99 */ virtual void SoltarPoste() {}
    /* 100 */ virtual void FinPoste() {}
    /* 101 */ virtual void GoToPuntoCorriendo(intptr_t, intptr_t, intptr_t) {}
    /* 102 */ virtual void StartAgacharse(intptr_t) {}
    /* 103 */ virtual void StopAgacharse() {}
    /* 104 */ virtual void CambiarPostura(intptr_t) {}
    /* 105 */ virtual void ReservadaD() {}
    /* 106 */ virtual void IrAPuntoIndice(intptr_t) {}
    /* 107 */ virtual bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo,
                                          int32_t comprueba, int32_t modo);
    /* 108 */ virtual bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                                                int32_t comprueba);
    /* 109 */ virtual void FinTransicion() {}
    /* 110 */ virtual void SetAlerta(intptr_t) {}
    /* 111 */ virtual void ClearAlerta() {}
    /* 112 */ virtual void StartBucear(intptr_t, intptr_t) {}
    /* 113 */ virtual void StopBucear() {}
    /* 114 */ virtual void ColocaEnAgua(intptr_t, intptr_t) {}
    /* 115 */ virtual void SalirDelAgua() {}
    /* 116 */ virtual void ColocaEnSuelo(intptr_t, intptr_t, intptr_t) {}
    /* 117 */ virtual void StopEspecial() {}
    /* 118 */ virtual void StartNadarA(intptr_t, intptr_t) {}
    /* 119 */ virtual void StopNadar() {}
    /* 120 */ virtual void StartNadarB(intptr_t, intptr_t) {}
    /* 121 */ virtual void SoltarCarga(intptr_t) {}
    /* 122 */ virtual void SetEnMarcha(intptr_t) {}
    /* 123 */ virtual bool IsEnMarcha() { return false; }
    /* 124 */ virtual void StartAccionSobre(intptr_t, intptr_t) {}
    /* 125 */ virtual void StartAccionConObjeto(intptr_t, intptr_t) {}
    /* 126 */ virtual void SetModoMovimiento(intptr_t) {}
    /* 127 */ virtual void SetModoMovimientoAnim(intptr_t) {}
    /* 128 */ virtual void SetAutomatico(int32_t activo);
    /* 129 */ virtual void SetBichoObjetivo(intptr_t) {}
    /* 130 */ virtual void SetAnguloGiroGrados(float grados) { SetAnguloGiro(GradosAAnguloMotor(grados)); }
    /* 131 */ virtual void SetAnguloGiro(uint32_t angulo);
    /* 132 */ virtual void Girar(uint32_t /*rumbo*/, intptr_t /*parametro*/) {}
    /* 133 */ virtual void GirarA(uint32_t /*rumbo*/) {}
    /* 134 */ virtual void GirarHaciaPunto(intptr_t, intptr_t) {}
    /* 135 */ virtual void GirarRelativo(intptr_t, intptr_t) {}
    /* 136 */ virtual void Pausa() {}
    /* 137 */ virtual void Reanuda() {}
    /* 138 */ virtual bool StartControlDirecto(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
        return false;
    }
    /* 139 */ virtual bool StartControlDirecto3(intptr_t a, intptr_t b, intptr_t c) {
        return StartControlDirecto(c, a, b, 0, 0);
    }
    /* 140 */ virtual void SetParametrosControl(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {}
    /* 141 */ virtual bool StopControlDirecto() {
        const bool activo = (m_flags & FLAG_MOTOR_CONTROL_DIRECTO) != 0;
        m_flags &= ~FLAG_MOTOR_CONTROL_DIRECTO;
        return activo;
    }
    /* 142 */ virtual void Detener() {}
    /* 143 */ virtual void Congela() {}
    /* 144 */ virtual void CongelaLlegado() {}
    /* 145 */ virtual void EmpujarVehiculo(intptr_t, intptr_t) {}
    /* 146 */ virtual void Empujar(intptr_t, intptr_t) {}
    /* 147 */ virtual void Descongela() {}
    /* 148 */ virtual void ReservadaE() {}
    /* 149 */ virtual void GirarEnSitio(intptr_t, intptr_t, intptr_t) {}
    /* 150 */ virtual void MoverFachadaC(intptr_t, intptr_t) {}
    /* 151 */ virtual void SalirAguaOrilla() {}
    /* 152 */ virtual void StopRotacion() {}
    /* 153 */ virtual void SetFinForzado() {}
    /* 154 */ virtual void CancelaMovimientoEspecial() {}
    /* 155 */ virtual bool EnMovimientoEspecial() { return false; }
    /* 156 */ virtual bool IsEstadoCancelable() { return false; }
    /* 157 */ virtual void StartCaidaPoste() {}
    /* 158 */ virtual void StartSaltoProgramado(intptr_t) {}
    /* 159 */ virtual int32_t GetModoMovimiento() { return 0; }
    /* 160 */ virtual float GetVelocidadActual();
    /* 161 */ virtual const float* GetVectorVelocidad() { return g_vectorCeroMotor; }
    /* 162 */ virtual float* GetVelocidadFrontal(float* salida) {
        salida[0] = salida[1] = 0.0f;
        return salida;
    }
    /* 163 */ virtual float GetVelocidad();
    /* 164 */ virtual float GetVelocidadMax() { return 0.0f; }
    // The sniper's pose on a pole: into the aiming pose at the pole's axis and back to holding it, and
    // letting go of the special hold the unit is in (on a pole it drops off). Engines without poles
    // ignore them.
    virtual void EmpiezaApuntarEnPoste() {}
    virtual void TerminaApuntarEnPoste() {}
    virtual void AbandonaModoEspecial() {}
    // The cable the unit hangs from, or none.
    virtual CCable* GetCableColgado() { return nullptr; }
    /* 165 */ virtual float GetAceleracion() { return 0.0f; }
    /* 166 */ virtual uint32_t* GetRumbo(uint32_t* salida) {
        *salida = 0;
        return salida;
    }
    /* 167 */ virtual uint32_t* GetVelocidadAngular(uint32_t* salida) {
        *salida = 0;
        return salida;
    }
    /* 168 */ virtual uint32_t* GetAnguloGiro(uint32_t* salida) {
        *salida = 0;
        return salida;
    }
    /* 169 */ virtual int32_t GetBichoObjetivo() { return 0; }
    /* 170 */ virtual float GetPosicionPuntos() { return 0.0f; }
    /* 171 */ virtual int32_t GetNumPuntos() { return 0; }
    /* 172 */ virtual void UpdateEvitacion(intptr_t) {}
    /* 173 */ virtual CBicho* GetEscalaActual() { return nullptr; }
    /* 174 */ virtual CBicho* GetGanchoActual() { return nullptr; }
    /* 175 */ virtual bool IsOrientado() { return false; }
    /* 176 */ virtual int32_t GetSectorAgua(intptr_t, intptr_t) { return 0; }
    /* 177 */ virtual bool ReservadaF() { return false; }
    /* 178 */ virtual int32_t GetSectorSuelo(intptr_t, intptr_t) { return 0; }
    /* 179 */ virtual bool IsEnAguaProfunda() { return false; }
    /* 180 */ virtual bool IsEnAguaBaja() { return false; }
    /* 181 */ virtual bool ReservadaG() { return false; }
    /* 182 */ virtual bool IsSectorPermitido(intptr_t) { return false; }
    /* 183 */ virtual bool IsSectorPermitidoPara(intptr_t, intptr_t, intptr_t) { return false; }
    /* 184 */ virtual int32_t GetNombreEstado() { return 0; }
    /* 185 */ virtual int32_t GetEstadoInterno() { return -1; }
    /* 186 */ virtual bool IsFinForzado() { return false; }
    /* 187 */ virtual bool IsEstadoBloqueante() { return false; }
    /* 188 */ virtual bool IsAutomatico() { return false; }
    /* 189 */ virtual bool IsAndandoA() { return false; }
    /* 190 */ virtual bool IsAndandoB() { return false; }
    /* 191 */ virtual bool IsConducido() { return false; }
    /* 192 */ virtual bool GetFlagPeaton() { return false; }
    /* 193 */ virtual bool IsEnVehiculo() { return false; }
    /* 194 */ virtual bool IsEnCaida() { return false; }
    /* 195 */ virtual int32_t GetObjetoAgua() { return 0; }
    /* 196 */ virtual void StartParacaidas(intptr_t, intptr_t, intptr_t, intptr_t) {}
    /* 197 */ virtual bool IsMoviendose() { return false; }
    /* 198 */ virtual bool IsEnCable() { return false; }
    /* 199 */ virtual bool IsEnPoste() { return false; }
    /* 200 */ virtual bool IsPausado() { return false; }
    /* 201 */ virtual bool IsAnimacionLibre() { return false; }
    /* 202 */ virtual bool IsEstadoSinAnimacion() { return false; }
    /* 203 */ virtual int32_t GetCableActual() { return 0; }
    /* 204 */ virtual int32_t GetFlagsPeaton() { return 0; }
    /* 205 */ virtual bool IsEnTransicion() { return false; }
    /* 206 */ virtual uint32_t* GetTickInicio(uint32_t* salida) {
        *salida = 0;
        return salida;
    }
    /* 207 */ virtual void MarcaTickInicio() {}
    /* 208 */ virtual bool IsLibre() { return true; }
    /* 209 */ virtual bool IsParacaidas() { return false; }
    /* 210 */ virtual bool ReservadaH() { return false; }
    /* 211 */ virtual void AplicaImpulso(intptr_t) {}
    /* 212 */ virtual void Resincroniza();
    /* 213 */ virtual void RestauraTrasCarga();
    /* 214 */ virtual void InitSectorPropio() {}
    /* 215 */ virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    /* 216 */ virtual bool TestColisionBicho(CRegistroMovimiento* /*registro*/, CBicho* /*otro*/,
                                             const float* /*pos*/, uint32_t /*angulo*/) {
        return false;
    }
    /* 217 */ virtual bool TestColision(CRegistroMovimiento* registro, CBicho* ignorar);
    /* 218 */ virtual bool TestColisionBichos(CRegistroMovimiento* registro);
    /* 219 */ virtual bool IsEnSombra();
    /* 220 */ virtual void SetTransferPendiente(intptr_t) {}
    /* 221 */ virtual bool TestColisionCon(CRegistroMovimiento* /*registro*/, CBicho* /*otro*/) {
        return false;
    }
    /* 222 */ virtual CRegistroMovimiento* GetRegistroMovimiento() { return nullptr; }
    /* 223 */ virtual void AplicaRumbo(CRegistroMovimiento* /*registro*/) {}
    /* 224 */ virtual void AplicaPosicion(CRegistroMovimiento* /*registro*/) {}
    /* 225 */ virtual bool IsPosicionValida(CRegistroMovimiento* /*registro*/, intptr_t) { return false; }
    /* 226 */ virtual void ResetAcumulado() {}
    /* 227 */ virtual bool IsPosicionLibre(CRegistroMovimiento* /*registro*/) { return false; }
    /* 228 */ virtual void ControlAvanzar() {}
    /* 229 */ virtual void ControlRetroceder() {}
    /* 230 */ virtual void ControlGirarIzquierda() {}
    /* 231 */ virtual void ControlGirarDerecha() {}
    /* 232 */ virtual void ControlAccionA() {}
    /* 233 */ virtual void ControlAccionB() {}
    /* 234 */ virtual void ControlVelocidadAlternativa() {}
    /* 235 */ virtual void ControlAccionD() {}
    /* 236 */ virtual bool IsBordeTransitable(intptr_t) { return false; }
    /* 237 */ virtual bool TestFormaEnSectores(intptr_t, intptr_t, intptr_t, intptr_t) { return false; }

    // Second meanings of shared slots (see the top of this file).
    virtual void MoverFachadaA(intptr_t /*punto*/) {}
    // Takes hold of the facade at its foot from the water a swimmer is in.
    virtual void StartFachadaDesdeAgua(intptr_t /*fachada*/) {}
    virtual void MoverFachadaB(intptr_t, intptr_t, intptr_t, intptr_t) {}
    virtual void DiveToPunto(intptr_t /*punto*/, intptr_t /*velocidad*/) {}
    virtual void DiveToBorde(intptr_t /*punto*/, intptr_t /*borde*/, intptr_t /*velocidad*/) {}
    virtual void JumpHueco(intptr_t /*arista*/) {}
    virtual void SetToleranciaRumbo(uint32_t /*angulo*/) {}
    // How the unit holds its hands while it walks (2: sweeping the mine detector); only a pedestrian keeps one.
    virtual void SetModoManos(int32_t /*modo*/) {}
    virtual int32_t GetModoManos() const { return 0; }
    // What the unit carries in its arms, which its walk shows: 0 a body on the back, 1 a body dragged,
    // 2 an object, 4 a barrel, 5 a body while diving; -1 nothing. Only a pedestrian keeps one.
    virtual void SetTransporte(int32_t /*tipo*/) {}
    virtual int32_t GetTransporte() const { return -1; }

    // Non-virtual part.
    void Clear();
    CBicho* GetBichoMotor() const { return m_pBicho; }
    bool IsEnganchado() const { return m_bEnganchado != 0; }
    uint32_t GetFlags() const { return m_flags; }
    bool ImpideUso() { return GetEscalaActual() != nullptr; }
    bool ImpideUso2() { return GetGanchoActual() != nullptr; }

    // Per-tick lists. A unit joins the contact and overlap lists only when it is as heavy as this
    // engine's unit or heavier (its collision type is not greater).
    void AddBichoContacto(CBicho* bicho);
    int32_t AddBichoSolapado(CBicho* bicho);
    void AddColisionable(CEntradaColisionable* entrada) { Anade(m_colisionables, entrada); }
    CEntradaImpacto* AddImpacto(const CEntradaImpacto& impacto);
    void AddImpactoMarcado(const CEntradaImpacto& impacto);
    const std::vector<CBicho*>& GetContactos() const { return m_contactos; }
    const std::vector<CBicho*>& GetSolapados() const { return m_solapados; }
    const std::vector<CEntradaColisionable*>& GetColisionables() const { return m_colisionables; }
    const std::vector<CEntradaImpacto>& GetImpactos() const { return m_impactos; }
    int32_t SerializeZonasAviso(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Releases the warning zones and empties every list (storage kept).
    void FreeZonasAviso();

    // Direct control: ActivaControles starts it once (false when it already runs); SetControles
    // applies one tick's control word.
    bool ActivaControles();
    void SetControles(int32_t palabra);
    bool IsAvanzarPrevio() const { return SoloBit(m_controlAnterior, CONTROL_AVANZAR, CONTROL_RETROCEDER); }
    bool IsRetrocederPrevio() const {
        return SoloBit(m_controlAnterior, CONTROL_RETROCEDER, CONTROL_AVANZAR);
    }
    bool IsGirarIzquierdaPrevio() const {
        return SoloBit(m_controlAnterior, CONTROL_GIRAR_IZQUIERDA, CONTROL_GIRAR_DERECHA);
    }
    bool IsGirarDerechaPrevio() const {
        return SoloBit(m_controlAnterior, CONTROL_GIRAR_DERECHA, CONTROL_GIRAR_IZQUIERDA);
    }
    bool IsAccionAPrevio() const { return SoloBit(m_controlAnterior, CONTROL_ACCION_A, CONTROL_ACCION_B); }
    bool IsAccionBPrevio() const { return SoloBit(m_controlAnterior, CONTROL_ACCION_B, CONTROL_ACCION_A); }
    bool IsVelocidadAlternativaPrevio() const {
        return (m_controlAnterior & CONTROL_VELOCIDAD_ALTERNATIVA) != 0;
    }
    bool IsAccionDPrevio() const { return (m_controlAnterior & CONTROL_ACCION_D) != 0; }
    bool IsAvanzar() const { return SoloBit(m_controlActual, CONTROL_AVANZAR, CONTROL_RETROCEDER); }
    bool IsRetroceder() const { return SoloBit(m_controlActual, CONTROL_RETROCEDER, CONTROL_AVANZAR); }
    bool IsGirarIzquierda() const {
        return SoloBit(m_controlActual, CONTROL_GIRAR_IZQUIERDA, CONTROL_GIRAR_DERECHA);
    }
    bool IsGirarDerecha() const {
        return SoloBit(m_controlActual, CONTROL_GIRAR_DERECHA, CONTROL_GIRAR_IZQUIERDA);
    }
    bool IsAccionA() const { return SoloBit(m_controlActual, CONTROL_ACCION_A, CONTROL_ACCION_B); }
    bool IsAccionB() const { return SoloBit(m_controlActual, CONTROL_ACCION_B, CONTROL_ACCION_A); }
    bool IsVelocidadAlternativa() const { return (m_controlActual & CONTROL_VELOCIDAD_ALTERNATIVA) != 0; }
    bool IsAccionD() const { return (m_controlActual & CONTROL_ACCION_D) != 0; }
    bool IsGiroTrasRetroceso() const { return m_bGiroTrasRetroceso != 0; }

    // The lists grow by four entries at a time, as the saved games expect of them.
    template <class T> static void Anade(std::vector<T>& v, T x) {
        if (v.size() == v.capacity()) v.reserve(v.capacity() + 4);
        v.push_back(x);
    }
    // The bit of a pair is held and its partner is not.
    static bool SoloBit(int32_t palabra, int32_t bit, int32_t pareja) {
        return (palabra & (bit | pareja)) == bit;
    }

    uint8_t m_bEnganchado;
    int32_t m_estado;
    int32_t m_tipo;
    uint32_t m_flags;
    float m_limiteAltura1, m_limiteAltura2;
    int32_t m_cuentaAtras;
    float m_posAnterior[3];
    float m_pos[3];
    uint8_t m_bDestruible;       // "DESTRUIBLE_POR_COLISION"
    uint8_t m_bDestruye;         // "DESTRUYE_POR_COLISION"
    uint8_t m_bAtropellaSiempre; // "ATROPELLA_SIEMPRE"
    CBicho* m_pBicho;
    bool (*m_filtroSector)(const CSector*);
    int32_t m_selloColision;
    // Run-over warning zones of a vehicle; owned while FLAG_MOTOR_ZONAS_PROPIAS is set.
    CZonasAvisoAtropello* m_pZonasAviso;
    // Control block of the direct driving controls.
    int32_t m_controlAnterior, m_controlActual, m_tickAnterior, m_tickActual;
    uint8_t m_bGiroTrasRetroceso;
    int32_t m_repeticiones;
    // The look-ahead circle the engine-probe debug page draws (distance ahead along the heading, radius).
    // No engine here steers by one, so both stay 0 and are not saved.
    float m_distanciaSonda = 0.0f, m_radioSonda = 0.0f;

    // Footprint tests against the scenario (CMotorPruebasForma.cpp) and collisions with other units
    // (CMotorColision.cpp).
    bool TestMovimientoForma(CRegistroMovimiento* registro);
    bool TestMovimientoPunto(CRegistroMovimiento* registro);
    void AlineaConParedes(CRegistroMovimiento* registro, uint32_t anguloPrevio, uint32_t* angulo);
    // The shared collision pass counter: every engine raises it once per movement step, and pushes run
    // at most once per engine and value.
    static void AvanzaPasadaColision() { s_pasadaColision++; }
    static int32_t GetPasadaColision() { return s_pasadaColision; }
    // How deep the collision test is nested right now (pushes make other engines test their moves).
    static int32_t GetAnidamientoColision() { return s_anidamientoColision; }

protected:
    // Reading the shared record may create collidable entries; the engine keeps them alive.
    std::vector<CEntradaColisionable*> m_colisionablesLeidos;

    // Steps of the footprint and collision tests, and the process-wide counters of the collision test.
    bool Empuja(CRegistroMovimiento* registro, CBicho* otro, int32_t limitePeso);
    void AvisaDestruccion(CRegistroMovimiento* registro, CBicho* otro);
    void Esquiva(const CRegistroMovimiento& registro, CBicho* otro, float limiteGrados);
    bool TestMovimientoPuntoFiltro(CRegistroMovimiento* registro, bool conFiltro);
    bool TestMovimientoCirculo(CRegistroMovimiento* registro);
    bool TestMovimientoPoligono(CRegistroMovimiento* registro);
    bool DeslizaPoligono(CRegistroMovimiento* registro, const CPoligonoAristas& contorno, int32_t esquina,
                         CSector* mas, CPunto3D* punto, uint32_t* angulo, CSector** sector);
    static int32_t s_pasadaColision;
    static int32_t s_anidamientoColision;

private:
    void VaciaListas();

    std::vector<CBicho*> m_contactos;
    std::vector<CBicho*> m_solapados;
    std::vector<CEntradaColisionable*> m_colisionables;
    std::vector<CEntradaImpacto> m_impactos;
};
