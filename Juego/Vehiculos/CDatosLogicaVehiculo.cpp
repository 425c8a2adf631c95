/*
 * Fills a vehicle's pose settings from a description block or from a saved stream, and refuses
 * unknown kinds, unknown modes and negative tick counts on both routes. Load starts from a Reset,
 * so the groups it reads only for some vehicles, skid and boat sway, hold their defaults for the
 * others. Serialize handles saving and loading with one list of fields and examines the values
 * only after reading. A return of 1 can leave the fields partly changed.
 */
#include "Juego/Vehiculos/CDatosLogicaVehiculo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

struct NombreTipo {
    const char* nombre;
    int32_t tipo;
};
// The kind numbers have gaps: 7 and 14 are valid, 6 and 15 are not. IsTipoValido therefore
// searches this table instead of testing a range, and a kind without a row here is refused by both
// Load and Serialize.
constexpr NombreTipo TIPOS[] = {
    {"WILLIS", LV_WILLIS},           {"KUBEL", LV_KUBEL},
    {"SCOUT", LV_SCOUT},             {"CAMION", LV_CAMION},
    {"CAMION_JAPO", LV_CAMION_JAPO}, {"CAMION_ROTO", LV_CAMION_ROTO},
    {"ZODIAC", LV_ZODIAC},           {"LANCHA_MOTORA", LV_LANCHA_MOTORA},
    {"CANON_ARRASTRABLE", LV_CANON_ARRASTRABLE}, {"SIDECAR", LV_SIDECAR},
    {"SDK_DESCUBIERTO", LV_SDK_DESCUBIERTO},     {"VEHICULO_QUITAMINAS", LV_QUITAMINAS},
};

// Degrees per tick to binary angles, truncated.
uint32_t Binario(float grados) {
    // Going through int64_t lets negative and full-turn values wrap: -90 gives -1073741824 and so
    // 3221225472, the same angle as 270, while 360 gives 2^32 and so 0. NaN and infinity give 0.
    const double b = double(grados) * 4294967296.0 / 360.0;
    return std::isfinite(b) ? uint32_t(int64_t(b)) : 0;
}

// One NaN or infinity is enough to fail the whole list.
bool Finitos(std::initializer_list<float> valores) {
    for (float v : valores)
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

bool CDatosLogicaVehiculo::IsTipoValido(int32_t tipo) {
    for (const NombreTipo& t : TIPOS)
        if (t.tipo == tipo) return true;
    return false;
}

void CDatosLogicaVehiculo::Reset() {
    // Kept aside because assigning a default object would set both to -1. A block without a known
    // TIPO or MODO thus leaves the earlier values, and those are what Load checks at the end.
    const int32_t t = tipo, m = modo;
    *this = CDatosLogicaVehiculo{};
    tipo = t;
    modo = m;
}

// The reset comes before the null test, so even a null block wipes the settings while keeping kind
// and mode.
int32_t CDatosLogicaVehiculo::Load(CNodoEtiqueta* n) {
    Reset();
    if (!n) return 1;
    char texto[50];
    n->GetCadena("TIPO", texto, sizeof(texto), "DESCONOCIDO");
    // The names in the table differ from each other, so at most one row matches; the fallback text
    // matches none and leaves tipo alone.
    for (const NombreTipo& t : TIPOS)
        if (std::strcmp(texto, t.nombre) == 0) tipo = t.tipo;
    n->GetCadena("MODO", texto, sizeof(texto), "DESCONOCIDO");
    if (std::strcmp(texto, "RAILES") == 0) modo = MODO_LV_RAILES;
    if (std::strcmp(texto, "LIBRE") == 0) modo = MODO_LV_LIBRE;
    cambiarAni = n->GetBool("CAMBIAR_ANI", false) ? 1 : 0;
    if (CNodoEtiqueta* ani = n->GetHijo("ANI_EXPLOTANDO"))
        ani->GetCadena("NOMBRE_ANI", nombreAni, sizeof(nombreAni), "");
    n->GetCadena("SEC_EXPLOTANDO", texto, sizeof(texto), "");
    // An empty text gives -1, no sequence, which Serialize accepts as the lowest valid index.
    secExplotando = texto[0] ? IndexOfAnimacion(texto) : -1;
    // Tick counts are stored as read; a negative one makes the load fail below instead of being
    // clamped.
    retardoCambioAni = n->GetInt("RETARDO_CAMBIO_ANI", 0);
    ruedasRadio = n->GetFloat("RUEDAS_RADIO", 0);
    ruedasMaxVelMin = n->GetFloat("RUEDAS_MAX_ANGULO_A_VEL_MIN", 0);
    ruedasMaxVelMax = n->GetFloat("RUEDAS_MAX_ANGULO_A_VEL_MAX", 0);
    ruedasTraserasRadio = n->GetFloat("RUEDAS_TRASERAS_RADIO", 0);
    avanceLineal = n->GetFloat("RUEDAS_AVANCE_FACTOR_LINEAL", 0);
    avanceAngular = n->GetFloat("RUEDAS_AVANCE_FACTOR_ANGULAR", 0);
    volanteVelMin = n->GetFloat("VOLANTE_ANGULO_A_VEL_MIN", 0);
    volanteVelMax = n->GetFloat("VOLANTE_ANGULO_A_VEL_MAX", 0);
    volanteAceleracion = n->GetFloat("VOLANTE_ACELERACION", 0);
    velAngRefVolante = n->GetFloat("VEL_ANG_REF_PORCENTAGE_GIRO_VOLANTE", 0);
    maxLongitudinal = n->GetFloat("MAX_ANGULO_LONGITUDINAL", 0);
    acelLongitudinal = n->GetFloat("ACELERACION_LONGITUDINAL", 0);
    factorLongitudinal = n->GetFloat("FACTOR_LONGITUDINAL", 0);
    maxTransversal = n->GetFloat("MAX_ANGULO_TRANSVERSAL", 0);
    acelTransversal = n->GetFloat("ACELERACION_TRANSVERSAL", 0);
    factorTransversal = n->GetFloat("FACTOR_TRANSVERSAL", 0);
    anguloLongitudinal = n->GetFloat("ANGULO_LONGITUDINAL_DEFECTO", 0);
    anguloTransversal = n->GetFloat("ANGULO_TRANSVERSAL_DEFECTO", 0);
    numBrazosExplosion = n->GetInt("NUM_BRAZOS_EXPLOSION_VEHICULO", 0);
    maxPuerta = n->GetFloat("MAX_PUERTA_ABIERTA", 0);
    ticksPuerta = n->GetInt("TICKS_PARA_ABRIR_PUERTA", 0);
    n->GetVector3("POS_HUMILLO", posHumillo, 0, 0, 0);
    alturaExplosion = n->GetFloat("ALTURA_VOLUMEN_RENDER_DURANTE_EXPLOSION", 0);
    derrape = n->GetBool("DERRAPE", false) ? 1 : 0;
    // Without the skid flag these fields keep their Reset values, which for factorNormal and
    // factorRapida is 1. With the flag set, a factor missing from the block is read as 0 instead.
    if (derrape) {
        n->GetVector3("EJE_GIRO_IZQUIERDA", ejeIzquierda, 0, 0, 0);
        n->GetVector3("EJE_GIRO_DERECHA", ejeDerecha, 0, 0, 0);
        umbralPrederrape = n->GetInt("UMBRAL_TICKS_PREDERRAPE", 0);
        maxDerrape = n->GetFloat("MAX_ANGULO_DERRAPE", 0);
        velDerrape = n->GetFloat("VEL_DERRAPE", 0);
        ticksParoDerrape = n->GetInt("TICKS_ESPERA_PARO_DERRAPE", 0);
        factorNormal = n->GetFloat("FACTOR_RELACION_AVANCE_CORRECION_ALFA_A_VEL_NORMAL", 0);
        factorRapida = n->GetFloat("FACTOR_RELACION_AVANCE_CORRECION_ALFA_A_VEL_RAPIDA", 0);
    }
    // This depends on tipo, so it must stay after the kind is read. For land vehicles the sway
    // lengths, heights and speeds remain 0.
    if (IsBarca()) {
        longAlfa = n->GetFloat("LONG_MAMBOLEO_ALFA", 134.0f);
        longBeta = n->GetFloat("LONG_MAMBOLEO_BETA", 45.0f);
        alturaAlfa = n->GetFloat("ALTURA_MAXIMA_MAMBOLEO_ALFA", 3.05f);
        alturaBeta = n->GetFloat("ALTURA_MAXIMA_MAMBOLEO_BETA", 2.28f);
        alturaPlataforma = n->GetFloat("ALTURA_MAXIMA_PLATAFORMA_MAMBOLEO", 2.28f);
        velAlfa = Binario(n->GetFloat("VEL_MAMBOLEO_ALFA", 11.05f));
        velBeta = Binario(n->GetFloat("VEL_MAMBOLEO_BETA", 8.59f));
        velVertical = Binario(n->GetFloat("VEL_MAMBOLEO_VERTICAL", 11.48f));
    }
    // A vehicle of no known kind or mode would pose nothing sensible; counts of ticks below zero would
    // never run out.
    if (!IsTipoValido(tipo) || (modo != MODO_LV_RAILES && modo != MODO_LV_LIBRE)) {
        plat::Traza("CLogicaVehiculo: GESTOR_ANIMACIONES sin TIPO o MODO conocido");
        return 1;
    }
    // For a vehicle that does not skid, the two skid counts are 0 from the reset and pass.
    if (retardoCambioAni < 0 || ticksPuerta < 0 || umbralPrederrape < 0 || ticksParoDerrape < 0) {
        plat::Traza("CLogicaVehiculo: GESTOR_ANIMACIONES con ticks negativos");
        return 1;
    }
    return 0;
}

// A nonzero e writes and zero reads. Results are joined with |, which does not stop at the first
// failure, so every call in an expression runs and an error shows only when r is tested.
int32_t CDatosLogicaVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeI32(e, &tipo, f) | SerializeI32(e, &modo, f) | SerializeU8(e, &cambiarAni, f) |
                SerializeTextoFijo(e, nombreAni, sizeof(nombreAni), f) | SerializeI32(e, &secExplotando, f) |
                SerializeI32(e, &retardoCambioAni, f);
    // The order of this list is the order of these floats in the stream, so moving or inserting an
    // entry changes how existing saves are read. The list also drives the finite check below,
    // which covers a new entry automatically.
    float* reales[] = {&ruedasRadio,        &ruedasMaxVelMin,    &ruedasMaxVelMax,    &ruedasTraserasRadio,
                       &avanceLineal,       &avanceAngular,      &volanteVelMin,      &volanteVelMax,
                       &volanteAceleracion, &velAngRefVolante,   &maxLongitudinal,    &acelLongitudinal,
                       &factorLongitudinal, &maxTransversal,     &acelTransversal,    &factorTransversal,
                       &anguloLongitudinal, &anguloTransversal,  &maxPuerta,          &alturaExplosion,
                       &maxDerrape,         &velDerrape,         &factorNormal,       &factorRapida,
                       &longAlfa,           &longBeta,           &alturaAlfa,         &alturaBeta,
                       &alturaPlataforma};
    for (float* v : reales)
        r |= SerializeF32(e, v, f);
    r |= SerializeI32(e, &numBrazosExplosion, f) | SerializeI32(e, &ticksPuerta, f) |
         SerializeF32s(e, posHumillo, 3, f) | SerializeU8(e, &derrape, f) | SerializeF32s(e, ejeIzquierda, 3, f) |
         SerializeF32s(e, ejeDerecha, 3, f) | SerializeI32(e, &umbralPrederrape, f) |
         SerializeI32(e, &ticksParoDerrape, f) | SerializeU32(e, &velAlfa, f) | SerializeU32(e, &velBeta, f) |
         SerializeU32(e, &velVertical, f);
    // Stream errors are handled before the values are looked at, as a failed read may leave fields
    // that mean nothing.
    if (r) return 1;
    // Writing ends here; the checks below judge only data that was just read.
    if (e) return 0;
    for (float* v : reales)
        if (!std::isfinite(*v)) return 1;
    // The three vectors are not in the list of floats above, so they need their own check.
    if (!Finitos({posHumillo[0], posHumillo[1], posHumillo[2], ejeIzquierda[0], ejeIzquierda[1], ejeIzquierda[2],
                  ejeDerecha[0], ejeDerecha[1], ejeDerecha[2]}))
        return 1;
    // The sequence must be -1 or a valid index below NUM_ANIMACIONES, and the flags 0 or 1. The
    // sway speeds need no test, because every 32-bit value is a valid wrapping angle.
    const bool bien = IsTipoValido(tipo) && (modo == MODO_LV_RAILES || modo == MODO_LV_LIBRE) && cambiarAni <= 1 &&
                      derrape <= 1 && secExplotando >= -1 && secExplotando < NUM_ANIMACIONES &&
                      retardoCambioAni >= 0 && ticksPuerta >= 0 && umbralPrederrape >= 0 && ticksParoDerrape >= 0;
    return bien ? 0 : 1;
}
