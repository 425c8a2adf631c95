/*
 * Reads a tank's description block into plain fields and then forces the values that later
 * arithmetic depends on into range. Load stores the raw numbers first and corrects them at the
 * end, once related values such as the stage ends are all present. The kind has to be known early,
 * because the amphibious flag is decided from it. Kind and mode can survive from an earlier load,
 * while the other fields are set again on each successful call.
 */
#include "Juego/Vehiculos/CDatosLogicaTanque.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct NombreTipo {
    const char* nombre;
    int32_t tipo;
};
// Compared in this order.
constexpr NombreTipo TIPOS[] = {
    {"TANQUE_PANZER", TQ_PANZER},   {"TANQUE_TIGER", TQ_TIGER},     {"TANQUE_T18", TQ_T18},
    {"TANQUE_SDK", TQ_SDK},         {"TANQUE_97", TQ_97},           {"TANQUE_ANFIBIO", TQ_ANFIBIO},
    {"VEHICULO_QUITAMINAS", TQ_QUITAMINAS}, {"TANQUE_DESCUBIERTO", TQ_DESCUBIERTO},
};

// A phase step in degrees per tick to binary angles: trunc(value x 2^31 / 180) of the float value.
uint32_t Fase(float grados) {
    // 90 degrees gives 2^30 = 1073741824, and -90 gives -1073741824, which wraps to 3221225472.
    // The step through int32_t is what makes negative steps wrap, since converting a negative
    // double straight to unsigned is undefined. The bound keeps that cast in range, so 180
    // degrees, exactly 2^31, yields 0, as do infinities and NaN.
    const double b = double(float(grados)) * 2147483648.0 / 180.0;
    return std::isfinite(b) && std::fabs(b) < 2147483648.0 ? uint32_t(int32_t(b)) : 0u;
}

// NaN and infinity become 0 instead of the nearest limit, so a range passed here should contain 0,
// as those in Load do.
float Acotado(float v, float minimo, float maximo) {
    return std::isfinite(v) ? std::fmin(maximo, std::fmax(minimo, v)) : 0.0f;
}

} // namespace

// The match is exact, case included, and the name must not be null. The -1 for an unknown name
// lets Load tell it from kind 0, TQ_PANZER.
int32_t CDatosLogicaTanque::TipoPorNombre(const char* nombre) {
    for (const NombreTipo& t : TIPOS)
        if (std::strcmp(nombre, t.nombre) == 0) return t.tipo;
    return -1;
}

// False for TQ_ANFIBIO, TQ_QUITAMINAS and TQ_DESCUBIERTO, and also for the unknown kind -1. A new
// kind with a turret has to be added here by hand.
bool CDatosLogicaTanque::HasTorreta() const {
    return tipo == TQ_PANZER || tipo == TQ_T18 || tipo == TQ_SDK || tipo == TQ_97 || tipo == TQ_TIGER;
}

// Returns 1 only for a null block, leaving all fields as they were. An unrecognised kind or mode
// still returns 0, so success does not prove the kind usable; IsTipoValido tells that.
int32_t CDatosLogicaTanque::Load(CNodoEtiqueta* n) {
    if (!n) return 1;
    char texto[50];
    n->GetCadena("TIPO", texto, sizeof(texto), "DESCONOCIDO");
    if (const int32_t t = TipoPorNombre(texto); t >= 0) tipo = t;
    n->GetCadena("MODO", texto, sizeof(texto), "DESCONOCIDO");
    if (std::strcmp(texto, "RAILES") == 0) modo = MODO_TQ_RAILES;
    if (std::strcmp(texto, "LIBRE") == 0) modo = MODO_TQ_LIBRE;
    cambiarAni = n->GetBool("CAMBIAR_ANI", false) ? 1 : 0;
    // Cleared first because the name is read only when the child block exists; otherwise a second
    // load would keep the previous animation's name.
    nombreAni[0] = 0;
    if (CNodoEtiqueta* ani = n->GetHijo("ANI_EXPLOTANDO"))
        ani->GetCadena("NOMBRE_ANI", nombreAni, sizeof(nombreAni), "");
    n->GetCadena("SEC_EXPLOTANDO", texto, sizeof(texto), "");
    // -1 stands for no explosion sequence, so an empty text is never looked up.
    secExplotando = texto[0] ? IndexOfAnimacion(texto) : -1;
    frameInicio = std::max(0, n->GetInt("FRAME_INICIO", 0));
    volanteVelMin = n->GetFloat("VOLANTE_ANGULO_A_VEL_MIN", 0);
    volanteVelMax = n->GetFloat("VOLANTE_ANGULO_A_VEL_MAX", 0);
    volanteAceleracion = n->GetFloat("VOLANTE_ACELERACION", 0);
    velAngRefVolante = n->GetFloat("VEL_ANG_REF_PORCENTAGE_GIRO_VOLANTE", 0);
    ruedasRadio = n->GetFloat("RUEDAS_RADIO", 0);
    avanceLineal = n->GetFloat("RUEDAS_AVANCE_FACTOR_LINEAL", 0);
    avanceAngular = n->GetFloat("RUEDAS_AVANCE_FACTOR_ANGULAR", 0);
    ruedasMaxVelMin = n->GetFloat("RUEDAS_MAX_ANGULO_A_VEL_MIN", 0);
    ruedasMaxVelMax = n->GetFloat("RUEDAS_MAX_ANGULO_A_VEL_MAX", 0);
    maxLong = n->GetFloat("MAX_ANGULO_LONGITUDINAL", 0);
    acelLong = n->GetFloat("ACELERACION_LONGITUDINAL", 0);
    factorLong = n->GetFloat("FACTOR_LONGITUDINAL", 0);
    maxLongAgua = n->GetFloat("MAX_ANGULO_LONGITUDINAL_AGUA", 0);
    acelLongAgua = n->GetFloat("ACELERACION_LONGITUDINAL_AGUA", 0);
    factorLongAgua = n->GetFloat("FACTOR_LONGITUDINAL_AGUA", 0);
    maxTran = n->GetFloat("MAX_ANGULO_TRANSVERSAL", 0);
    acelTran = n->GetFloat("ACELERACION_TRANSVERSAL", 0);
    factorTran = n->GetFloat("FACTOR_TRANSVERSAL", 0);
    maxTranAgua = n->GetFloat("MAX_ANGULO_TRANSVERSAL_AGUA", 0);
    acelTranAgua = n->GetFloat("ACELERACION_TRANSVERSAL_AGUA", 0);
    factorTranAgua = n->GetFloat("FACTOR_TRANSVERSAL_AGUA", 0);
    anchuraIz = n->GetFloat("VEHICULO_ANCHURA_IZ", 0);
    anchuraDer = n->GetFloat("VEHICULO_ANCHURA_DER", 0);
    larguraDetras = n->GetFloat("VEHICULO_LARGURA_DETRAS", 0);
    larguraDelante = n->GetFloat("VEHICULO_LARGURA_DELANTE", 0);
    anguloLongDefecto = n->GetFloat("ANGULO_LONGITUDINAL_DEFECTO", 0);
    anguloTranDefecto = n->GetFloat("ANGULO_TRANSVERSAL_DEFECTO", 0);
    // The stage ends are taken raw here; their order and limits are enforced after all the reads.
    etapa[0] = n->GetInt("T_ETAPA0_DISPARO", 0);
    etapa[1] = n->GetInt("T_ETAPA1_DISPARO", 0);
    etapa[2] = n->GetInt("T_ETAPA2_DISPARO", 0);
    maxAngLongDisparo = n->GetFloat("MAX_ANG_LONG_DISPARO", 0);
    maxAngTranDisparo = n->GetFloat("MAX_ANG_TRAN_DISPARO", 0);
    ampIniLong = n->GetFloat("T_ETAPA2_AMP_INI_LONG", 0);
    ampIniTran = n->GetFloat("T_ETAPA2_AMP_INI_TRAN", 0);
    ampFinLong = n->GetFloat("T_ETAPA2_AMP_FIN_LONG", 0);
    ampFinTran = n->GetFloat("T_ETAPA2_AMP_FIN_TRAN", 0);
    t2Ang = n->GetFloat("T_2_ANG", 0);
    tantoMaxLong = n->GetFloat("TANTO_X_UNO_MAX_LONG", 0);
    tantoMaxTran = n->GetFloat("TANTO_X_UNO_MAX_TRAN", 0);
    holguraRuedas = n->GetFloat("HOLGURA_RUEDAS_DISPARO", 0);
    maxDifAlturaRuedas = n->GetFloat("MAX_DIF_ALTURA_RUEDAS", 0);
    const char* planos[] = {"PLANO0_FACTOR", "PLANO1_FACTOR", "PLANO2_FACTOR"};
    const char* planosAgua[] = {"PLANO0_FACTOR_AGUA", "PLANO1_FACTOR_AGUA", "PLANO2_FACTOR_AGUA"};
    // The same index pairs a plane's land factor with its water factor, so both name lists must
    // stay in step.
    for (int i = 0; i < 3; i++) {
        plano[i] = n->GetFloat(planos[i], 0);
        planoAgua[i] = n->GetFloat(planosAgua[i], 0);
    }
    retroceso[0] = n->GetInt("T_ETAPA0_RETROCESO_CANION", 0);
    retroceso[1] = n->GetInt("T_ETAPA1_RETROCESO_CANION", 0);
    maxRetroceso = n->GetFloat("MAX_RETROCESO", 0);
    tantoRetroceso = n->GetFloat("RETROCESO_TANTO_X_UNO_MAX", 0);
    numBrazosExplosion = n->GetInt("NUM_BRAZOS_EXPLOSION_TNK", 0);
    velBala = n->GetFloat("EXPL_VEL_BALA", 0);
    hacerExplosion = n->GetBool("HACER_EXPLOSION", false) ? 1 : 0;
    maxTapa = n->GetFloat("MAXTAPA", 0);
    // Both conditions must hold: a TQ_TIGER whose block sets ANFIBIO still stores 0. This relies
    // on tipo having been settled above.
    anfibio = n->GetBool("ANFIBIO", false) && tipo == TQ_ANFIBIO ? 1 : 0;
    // Unlike most values, the sway settings have defaults other than 0, the lengths and heights
    // matching the initialisers in the header.
    longAlfa = n->GetFloat("LONG_MAMBOLEO_ALFA", 134.0f);
    longBeta = n->GetFloat("LONG_MAMBOLEO_BETA", 45.0f);
    alturaAlfa = n->GetFloat("ALTURA_MAXIMA_MAMBOLEO_ALFA", 3.05f);
    alturaBeta = n->GetFloat("ALTURA_MAXIMA_MAMBOLEO_BETA", 2.28f);
    alturaPlataforma = n->GetFloat("ALTURA_MAXIMA_PLATAFORMA_MAMBOLEO", 2.28f);
    // Index 0 is alfa, 1 is beta and 2 is vertical; the block gives degrees per tick.
    velMamboleo[0] = Fase(n->GetFloat("VEL_MAMBOLEO_ALFA", 11.05f));
    velMamboleo[1] = Fase(n->GetFloat("VEL_MAMBOLEO_BETA", 8.59f));
    velMamboleo[2] = Fase(n->GetFloat("VEL_MAMBOLEO_VERTICAL", 11.48f));
    noCambiarVisual = n->GetBool("NO_CAMBIAR_VISUAL_DINAMICO_AL_MORIR", false) ? 1 : 0;
    // Zeroed first so that a missing child, or one without exactly three items, gives the origin
    // and not the position of an earlier load.
    for (float& v : posHumillo)
        v = 0.0f;
    if (CNodoEtiqueta* h = n->GetHijo("POS_HUMILLO"); h && h->GetNumItems() == 3)
        for (int i = 0; i < 3; i++)
            posHumillo[i] = h->GetItem(i) ? h->GetItem(i)->ToFloat() : 0.0f;
    alturaExplosion = n->GetFloat("ALTURA_VOLUMEN_RENDER_DURANTE_EXPLOSION", 0);

    // What data may not do: stage ends out of order or negative, fractions of 1 or more (the stage
    // constants take the logarithm of 1 / (1 - fraction)), a shell that never arrives, a recoil or a
    // shake beyond what a hull can show.
    for (int i = 0; i < 3; i++)
        etapa[i] = std::max(i ? etapa[i - 1] : 0, std::min(etapa[i], 100000));
    // The recoil ends follow the same rule as the stages above: 30 and 10 become 30 and 30, a
    // second stage of no length, so the difference between them cannot be negative.
    retroceso[0] = std::max(0, std::min(retroceso[0], 100000));
    retroceso[1] = std::max(retroceso[0], std::min(retroceso[1], 100000));
    // At the cap of 0.999, 1 / (1 - fraction) is about 1000 and its logarithm about 6.9; at 1 the
    // division would be by zero.
    tantoMaxLong = Acotado(tantoMaxLong, 0.0f, 0.999f);
    tantoMaxTran = Acotado(tantoMaxTran, 0.0f, 0.999f);
    tantoRetroceso = Acotado(tantoRetroceso, 0.0f, 0.999f);
    // Both signs are allowed here and for the firing angles below, so a description can choose the
    // direction.
    maxRetroceso = Acotado(maxRetroceso, -200.0f, 200.0f);
    maxAngLongDisparo = Acotado(maxAngLongDisparo, -45.0f, 45.0f);
    maxAngTranDisparo = Acotado(maxAngTranDisparo, -45.0f, 45.0f);
    for (float* v : {&ampIniLong, &ampIniTran, &ampFinLong, &ampFinTran})
        *v = Acotado(*v, -45.0f, 45.0f);
    // These limits are magnitudes, so a negative one becomes 0, which allows no tilt, instead of
    // turning the range inside out.
    for (float* v : {&maxLong, &maxTran, &maxLongAgua, &maxTranAgua})
        *v = Acotado(*v, 0.0f, 45.0f);
    velBala = Acotado(velBala, 0.0f, 1e6f);
    ruedasRadio = Acotado(ruedasRadio, 0.0f, 1e4f);
    volanteAceleracion = Acotado(volanteAceleracion, 0.0f, 1.0f);
    return 0;
}
