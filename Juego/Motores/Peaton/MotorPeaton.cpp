// The walking engine's object: construction, configuration from the unit description, reset, entry
// into the world and the one-line accessors.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Motores/Peaton/CRutaCable.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The capability bits and the animations each one needs.
struct CCapacidad {
    uint32_t bit;
    AnimPeaton animaciones[4];
    // How many of the four slots are used. The others are zero-filled and must not be tested, so
    // this number has to match the list.
    int32_t num;
};
const CCapacidad g_capacidades[] = {
    {0x1, {AP_SUBIR_ESCALERAS}, 1},
    {0x2, {AP_BAJAR_ESCALERAS}, 1},
    {0x4, {AP_CORRER_SUBIR_ESCALERAS}, 1},
    {0x8, {AP_CORRER_BAJAR_ESCALERAS}, 1},
    {0x20,
     {AP_COMIENZA_ANDAR_GIRO_180_IZQ, AP_COMIENZA_ANDAR_GIRO_90_IZQ, AP_COMIENZA_ANDAR_GIRO_180_DRH,
      AP_COMIENZA_ANDAR_GIRO_90_DRH},
     4},
    {0x40, {AP_QUIETO_GIRO_180_IZQ, AP_QUIETO_GIRO_90_IZQ, AP_QUIETO_GIRO_180_DRH, AP_QUIETO_GIRO_90_DRH}, 4},
    {0x80, {AP_CORRER_GIRO_IZQ, AP_CORRER_GIRO_DRH}, 2},
    {0x100, {AP_SUBIR_ESCALA, AP_BAJAR_ESCALA}, 2},
    {0x200, {AP_CORRER_FRENADA}, 1},
    {0x400,
     {AP_ARRASTRARSE_GIRO_180_IZQ, AP_ARRASTRARSE_GIRO_90_IZQ, AP_ARRASTRARSE_GIRO_180_DRH,
      AP_ARRASTRARSE_GIRO_90_DRH},
     4},
    {0x800, {AP_FACHADA_ENCARAMARSE_A_VALLA}, 1},
    {0x2000, {AP_FACHADA_PEGAR_POR_VALLA}, 1},
    {0x4000, {AP_FACHADA_SALIR_POR_ARRIBA}, 1},
};

bool Tiene(const CBicho* bicho, AnimPeaton a) {
    return bicho->HasAnimacion(IdAnimPeaton(a));
}

// A capability needs its whole set: a unit with three of the four turning animations does not get
// the bit.
bool TieneTodas(const CBicho* bicho, const CCapacidad& c) {
    for (int32_t i = 0; i < c.num; i++)
        if (!Tiene(bicho, c.animaciones[i])) return false;
    return true;
}

// The sounds every walking creature may make, loaded before the first one is heard.
constexpr uint32_t g_sonidos[] = {CodigoSonido("ZAMB"), CodigoSonido("SAHI"), CodigoSonido("NDR4"),
                                  CodigoSonido("BUZ1"), CodigoSonido("BUZ3")};

} // namespace

// Gives a repeatable number below `divisor` from a place and a name. Position (10, 20, 5) gives 95
// + 260 + 30 = 385; the name "ABC" adds 65 * 3 = 195; 580 modulo 76 is 48.
uint32_t FaseDesdeNombre(const float* pos, const char* nombre, uint32_t divisor) {
    // floor(19 z + 13 y + 3 x + 0.5), in single precision as the position is stored; a value beyond
    // int32 (only a position far out of any map) saturates instead of being undefined.
    const float f = std::floor(19.0f * pos[2] + 13.0f * pos[1] + 3.0f * pos[0] + 0.5f);
    int32_t entero = 0;
    // The upper limit is the largest float below 2^31. A NaN fails all three tests and leaves 0.
    if (f >= 2147483520.0f)
        entero = INT32_MAX;
    else if (f <= -2147483648.0f)
        entero = INT32_MIN;
    else if (f == f)
        entero = static_cast<int32_t>(f);
    // The sum goes on in unsigned arithmetic, where a negative start or a large product wraps
    // instead of overflowing.
    uint32_t h = static_cast<uint32_t>(entero);
    const size_t n = nombre ? std::strlen(nombre) : 0;
    if (n > 0) {
        // The cast makes bytes from 0x80 up negative whether the platform's char is signed or not,
        // so the result is the same everywhere. The factor n(n - 1)/2 is 0 for a one-letter name,
        // which then adds nothing.
        const int32_t c = static_cast<int8_t>(nombre[0]);
        const uint32_t suma = static_cast<uint32_t>(n) * static_cast<uint32_t>(n - 1) / 2u;
        h += static_cast<uint32_t>(c) * suma;
    }
    return divisor ? h % divisor : 0;
}

MotorPeaton::MotorPeaton() {
    m_capacidades = 0;
    m_obstaculoDesvio = CRefColisionable();
    m_obstaculoPendiente = false;
}

MotorPeaton::~MotorPeaton() {
    // An attached engine gives up its lists before the base is reset, the same order as in Reset.
    // The release below also covers an engine that is not attached, so ReleaseListas has to accept
    // lists that are already empty.
    if (m_bEnganchado) {
        ReleaseListas();
        CMotor::Reset();
    }
    ReleaseListas();
    m_peticion.Clear();
}

float MotorPeaton::FloatDeArg(intptr_t v) {
    return RealDeArg(v);
}

intptr_t MotorPeaton::ArgDeFloat(float f) {
    return ArgReal(f);
}

int32_t MotorPeaton::Reset() {
    if (!m_bEnganchado) return 0;
    ReleaseListas();
    return CMotor::Reset();
}

// Returns 0 on success and non-zero on failure. Any earlier binding is dropped and the fields are
// cleared before the base attaches the unit; the configuration comes after that, since values read
// earlier would be lost.
int32_t MotorPeaton::Init(CNodoEtiqueta* config, CBicho* bicho) {
    Reset();
    ClearCampos();
    if (CMotor::Init(config, bicho) != 0) {
        ReleaseListas();
        CMotor::Reset();
        return 1;
    }
    // The base's binding clears its two height limits; the walking line tests use 15 and 15.
    m_limiteAltura1 = m_limiteAltura2 = 15.0f;
    // Absent keys (or no node at all) take their defaults.
    auto real = [config](const char* clave, float def) {
        return config ? config->GetFloat(clave, def) : def;
    };
    auto entero = [config](const char* clave, int32_t def) {
        return config ? config->GetInt(clave, def) : def;
    };
    // Turn speeds are written in degrees and kept as binary angles, the unit of the headings they
    // are compared with and added to.
    m_velAngularMax = AngulosPeaton::Grados(real("VELANGULARMAX", 15.0f));
    m_acelAngular = AngulosPeaton::Grados(real("ACELANGULAR", 5.0f));
    m_velMax = real("VELMAX", 5.0f);
    m_acel = real("ACEL", 0.1f);
    m_comienzaAgachado = entero("COMIENZAAGACHADO", 0) == 1 ? 1 : 0;
    // The condition groups as (no node, or key true) ? 1 : 0, so a unit without a configuration
    // node also gets 1.
    m_encaraEscalas = !config || config->GetBool("ENCARAESCALAS", true) ? 1 : 0;
    if (entero("ATRAVIESAALAMBRADAS", 0) == 1) m_flags |= FLAG_MOTOR_PASA_ALAMBRADA;
    // The node is optional, but once present it must load: a type that LoadAnimalesTorsionables
    // does not know makes the whole Init fail.
    if (CNodoEtiqueta* torsion = config ? config->GetHijo("ANIMALES_TORSIONABLES") : nullptr) {
        const int32_t r = LoadAnimalesTorsionables(torsion);
        if (r != 0) {
            m_bEnganchado = 0;
            return r;
        }
    }
    const int32_t r = m_peticion.Init(bicho);
    if (r != 0) {
        m_bEnganchado = 0;
        return r;
    }
    m_velocidadPedida = 0.0f;
    m_estadoPeaton = EP_LIBRE;
    m_flags &= ~FLAG_MOTOR_PASO;
    EnterLibre();
    m_tipo = 0;
    for (uint32_t codigo : g_sonidos)
        if (s_cargaSonido(codigo) != 0) {
            // A unit that cannot make its sounds is not half made: everything goes and the engine is free.
            plat::Traza("MotorPeaton %s: sonido %c%c%c%c sin cargar", bicho->GetNombre(), char(codigo >> 24),
                        char(codigo >> 16), char(codigo >> 8), char(codigo));
            ReleaseListas();
            CMotor::Reset();
            return 1;
        }
    return 0;
}

int32_t MotorPeaton::CargaSonidoMundo(uint32_t codigo) {
    // Without a sound system (a world not running, or none at all) there is nothing to load.
    CMundo* mundo = GetMundo();
    CGestorSonidosFisicos* sonidos = mundo ? mundo->GetGestorSonidos() : nullptr;
    // Reports success, because Init treats any other value as a failed load and would refuse the
    // unit.
    if (!sonidos || !sonidos->IsInicializado()) return 0;
    return LoadSonido(codigo);
}

// Init loads its sounds through this pointer, so another loader can be put in its place. It is
// called without a null test and must always point to a function.
int32_t (*MotorPeaton::s_cargaSonido)(uint32_t) = &MotorPeaton::CargaSonidoMundo;

int32_t MotorPeaton::LoadTorsion(CNodoEtiqueta* nodo) {
    // Read in this order; stored by joint position.
    static const struct {
        const char* nombre;
        int32_t indice;
    } articulaciones[] = {{"RAIZ", TORSION_RAIZ},   {"CUELLO", TORSION_CUELLO}, {"PECHO", TORSION_PECHO},
                          {"COLA1", TORSION_COLA1}, {"COLA2", TORSION_COLA2},   {"COLA3", TORSION_COLA3},
                          {"COLA4", TORSION_COLA4}};
    // Torsion limits are kept in radians, unlike the engine's headings: 90 in the file becomes
    // about 1.571.
    constexpr float GRADOS_A_RADIANES = 3.14159265358979f / 180.0f;
    char clave[64];
    // The three keys of a joint are put together from its name, such as MAX_TORSION_CUELLO. A
    // missing key gives 0. The longest key has 26 characters, well within the buffer.
    for (const auto& a : articulaciones) {
        std::snprintf(clave, sizeof(clave), "ACEL_TORSION_%s", a.nombre);
        m_acelTorsion[a.indice] = nodo->GetFloat(clave, 0.0f) * GRADOS_A_RADIANES;
        std::snprintf(clave, sizeof(clave), "MAX_TORSION_%s", a.nombre);
        m_maxTorsion[a.indice] = nodo->GetFloat(clave, 0.0f) * GRADOS_A_RADIANES;
        std::snprintf(clave, sizeof(clave), "MAX_VEL_ANG_TORSION_%s", a.nombre);
        m_maxVelAngTorsion[a.indice] = nodo->GetFloat(clave, 0.0f) * GRADOS_A_RADIANES;
    }
    return 0;
}

void MotorPeaton::SetAcompanante(CBicho* bicho) {
    m_acompanante.Set(bicho);
}

int32_t MotorPeaton::LoadAnimalesTorsionables(CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    char tipo[128];
    nodo->GetCadena("TIPO", tipo, sizeof(tipo), "");
    // The comparison is exact, capitals included, and m_modoTorsion is set only after it succeeds.
    if (std::strcmp(tipo, "COCODRILO") != 0) return 1;
    m_modoTorsion = 1;
    return LoadTorsion(nodo);
}

// Takes the starting state from the unit itself, so it needs an Init that succeeded and a unit
// that already has its position, heading and sector. Without an attached unit it does nothing.
void MotorPeaton::InsertaEnMundo() {
    if (!m_bEnganchado || !m_pBicho) return;
    CBicho* b = m_pBicho;
    m_paso.angulo = b->GetAngulo();
    m_paso.giro = 0;
    m_deltaGiro = 0;
    m_paso.dx = m_paso.dy = 0.0f;
    m_paso.sector = b->GetSector();
    for (int i = 0; i < 3; i++)
        m_paso.pos[i] = b->GetPosicion()[i];
    for (const CCapacidad& c : g_capacidades) {
        if (c.bit == 0x200) m_byteTrasVariacion = 0;
        // Bits are only added here; a missing animation does not clear one that is already set.
        if (TieneTodas(b, c)) m_capacidades |= c.bit;
    }
    m_tieneAndarSigilo = Tiene(b, AP_ANDAR_SIGILO);
    m_tieneQuietoNadar = Tiene(b, AP_QUIETO_NADAR) && Tiene(b, AP_NADAR_A_QUIETO_NADAR);
    m_tieneNadarLento = Tiene(b, AP_NADAR_LENTO);
    m_tieneCorrerGiro = Tiene(b, AP_CORRER_GIRO_IZQ) && Tiene(b, AP_CORRER_GIRO_DRH);
    static const AnimPeaton explosiones[4] = {AP_EXPLOSION_0, AP_EXPLOSION_1, AP_EXPLOSION_2, AP_EXPLOSION_3};
    // Searches from the highest level down and stops at the first animation found. With none of
    // the four, m_nivelExplosion keeps its value.
    for (int32_t nivel = 3; nivel >= 0; nivel--)
        if (Tiene(b, explosiones[nivel])) {
            m_nivelExplosion = nivel;
            break;
        }
    // Depends on the loop above having set the bit. For units that start walking with a turning
    // animation, the configured turn is capped: the defaults of 15 and 5 degrees become 7 and 1,
    // while smaller values stay.
    if (m_capacidades & 0x20) {
        if (m_velAngularMax > AngulosPeaton::Grados(7.0f)) m_velAngularMax = AngulosPeaton::Grados(7.0f);
        if (m_acelAngular > AngulosPeaton::Grados(1.0f)) m_acelAngular = AngulosPeaton::Grados(1.0f);
    }
    m_peticion.Clear();
    m_peticion.SetAvance(0);
    m_alturaManos = b->GetVolumenColision() ? b->GetVolumenColision()->altura : 0.0f;
    float contorno = 0.0f;
    // The value goes through a local so that a unit without a contour leaves m_valorContorno
    // untouched.
    if (b->GetValorContorno(&contorno)) m_valorContorno = contorno;
    m_modoBuceo = 0;
    AplicaPosturaInicial();
    m_enVehiculo = b->GetPadre() != nullptr;
    // Read after AplicaPosturaInicial, so it is the posture the unit has once its starting one is
    // applied that decides.
    if (b->GetPostura() == 39) m_tipoEstado = TEP_VEHICULO;
    // A start between 0 and 75 taken from place and name: units can begin their counts apart, yet
    // the same unit in the same place begins alike each time.
    m_ticksBurbujas = static_cast<int32_t>(FaseDesdeNombre(b->GetPosicion(), b->GetNombre(), 76));
}

void MotorPeaton::SetFormaPostura(float altura, float alturaContorno, float valorContorno, bool plano) {
    if (!m_pBicho) return;
    // The collision volume may be missing; the contour and the zone are set all the same.
    if (CForma* forma = m_pBicho->GetVolumenColision()) forma->altura = altura;
    m_pBicho->SetAlturaContorno(alturaContorno);
    m_pBicho->SetValorContorno(valorContorno);
    // A flat posture gets a puddle zone of fixed size 30, whatever height and contour were passed;
    // any other gets a cylinder made from those two.
    if (plano)
        m_pBicho->SetZonaCharco(30);
    else
        m_pBicho->SetZonaCilindro(valorContorno, altura);
}

// Speed over the ground: just the x and y components count.
float MotorPeaton::GetVelocidadActual() {
    return std::sqrt(m_velocidad[0] * m_velocidad[0] + m_velocidad[1] * m_velocidad[1]);
}

bool MotorPeaton::IsOrientado() {
    if (!m_pBicho) return false;
    // Within 30 degrees to either side of the target heading; exactly 30 no longer counts.
    return AbsDiferenciaAngulos(m_pBicho->GetAngulo(), m_anguloObjetivo) < AngulosPeaton::Grados(30.0f);
}

bool MotorPeaton::IsAndandoA() {
    // Differs from IsAndandoB only in m_modoMarcha, 2 here and 1 there, so the two are never true
    // together. Both need the free state and an engine that is moving.
    return m_corriendo && m_tipoEstado == TEP_LIBRE && m_modoMarcha == 2 &&
           m_estado == ESTADO_MOTOR_MOVIENDOSE;
}

bool MotorPeaton::IsAndandoB() {
    return m_corriendo && m_tipoEstado == TEP_LIBRE && m_modoMarcha == 1 &&
           m_estado == ESTADO_MOTOR_MOVIENDOSE;
}
