// The motor vehicle's engine: its sound model, the state table with its sounds and frequency ramps,
// the per-tick step and the extra states.
#include "Juego/Vehiculos/CMotorVehiculo.h"

#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/EnlacesMundoSonido.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Selects the key table that Load reads for a vehicle type. TABLA_NINGUNA makes Load fail, while
// TABLA_VACIA is an accepted type with no codes to read, so the two must stay apart.
enum ETabla {
    TABLA_NINGUNA,
    TABLA_CARRETERA,
    TABLA_MOTOR,
    TABLA_BLINDADO,
    TABLA_HINCHABLE,
    TABLA_CANON,
    TABLA_VACIA
};

// Ties the TIPO text of the data to a sound type number and its key table. The numbers have gaps:
// 4 and 5, for example, have no row, so TablaDe answers TABLA_NINGUNA for them.
const struct {
    const char* nombre;
    int32_t tipo;
    ETabla tabla;
} kTipos[] = {
    {"WILLIS", 0, TABLA_CARRETERA},         {"KUBEL", 1, TABLA_CARRETERA},
    {"SCOUT", 2, TABLA_CARRETERA},          {"CAMION", 3, TABLA_MOTOR},
    {"TANQUE", 6, TABLA_BLINDADO},          {"ZODIAC", 7, TABLA_HINCHABLE},
    {"CANION_ESTATICO", 8, TABLA_CANON},    {"PATRULLERA", 12, TABLA_BLINDADO},
    {"BARCAZA", 13, TABLA_BLINDADO},        {"LANCHA_MOTORA", 14, TABLA_MOTOR},
    {"CANON_ARRASTRABLE", 16, TABLA_VACIA}, {"SIDECAR", 17, TABLA_CARRETERA},
};

ETabla TablaDe(int32_t tipo) {
    for (const auto& t : kTipos)
        if (t.tipo == tipo) return t.tabla;
    return TABLA_NINGUNA;
}

// One code to read: the name of the child node and the index in m_codigos where Load puts the
// packed value.
struct CClave {
    const char* clave;
    int32_t codigo;
};
using M = CMotorVehiculo;
// The skid row must stay last, because TABLA_MOTOR reads just the first 7 rows of this table. Load
// sets the row counts by hand, so a row added here also needs a new n there.
const CClave kCarretera[] = {{"FLI_LOGICO", M::COD_LOGICO},
                             {"FLI_ST_ARRANCAR", M::COD_ARRANCAR},
                             {"FLI_ST_RALENTI", M::COD_RALENTI},
                             {"FLI_ST_MOVIENDOSE", M::COD_MOVIENDOSE},
                             {"FLI_ST_MOVIENDOSERAPIDO", M::COD_RAPIDO},
                             {"FLI_ST_MOVIENDOSESRAPIDO", M::COD_SRAPIDO},
                             {"FLI_ST_APAGANDO", M::COD_APAGANDO},
                             {"FLI_ST_DERRAPE", M::COD_DERRAPE}};
// With no COD_SRAPIDO row that code stays 0, so in the super fast state PlayBucle marks a loop as
// sounding but starts none.
const CClave kBlindado[] = {{"FLI_LOGICO", M::COD_LOGICO},
                            {"FLI_ST_ARRANCAR", M::COD_ARRANCAR},
                            {"FLI_ST_RALENTI", M::COD_RALENTI},
                            {"FLI_ST_MOVIENDOSE", M::COD_MOVIENDOSE},
                            {"FLI_ST_MOVIENDOSERAPIDO", M::COD_RAPIDO},
                            {"FLI_ST_APAGANDO", M::COD_APAGANDO},
                            {"FLI_ST_EXTRA_GIRATORRETA", M::COD_TORRETA},
                            {"FLI_ST_EXTRA_INCLINACANION", M::COD_CANION}};
const CClave kHinchable[] = {{"FLI_LOGICO", M::COD_LOGICO},
                             {"FLI_ST_INFLAR", M::COD_INFLAR},
                             {"FLI_ST_DESINFLAR", M::COD_DESINFLAR},
                             {"FLI_ST_PINCHAR", M::COD_PINCHAR}};
const CClave kCanon[] = {{"FLI_LOGICO", M::COD_LOGICO},
                         {"FLI_ST_EXTRA_GIRATORRETA", M::COD_TORRETA},
                         {"FLI_ST_EXTRA_INCLINACANION", M::COD_CANION}};

// Load stores the value named at position i in m_valores[i] and SetEstado reads it through the
// enum, so this order must be the enum's. Too few names would leave null pointers at the end of
// the array.
const char* const kValores[M::NUM_VALORES] = {
    "FREQ_MOV",
    "FREQ_MOV_RAP",
    "FREQ_MOV_SRAP",
    "FREQ_FINAL_RAL_A_MOV",
    "FREQ_FINAL_RAL_A_MOV_RAP",
    "FREQ_FINAL_RAL_A_MOV_SRAP",
    "VEL_RAL_A_MOV",
    "VEL_RAL_A_MOV_RAP",
    "VEL_RAL_A_MOV_SRAP",
    "FREQ_FINAL_MOV_A_RAL",
    "VEL_MOV_A_RAL",
    "FREQ_FINAL_MOV_A_APAGANDO",
    "VEL_MOV_A_APAGANDO",
    "FREQ_FINAL_MOV_RAP_A_RAL",
    "VEL_MOV_RAP_A_RAL",
    "FREQ_FINAL_MOV_RAP_A_APAGANDO",
    "VEL_MOV_RAP_A_APAGANDO",
    "FREQ_FINAL_MOV_SRAP_A_RAL",
    "VEL_MOV_SRAP_A_RAL",
    "FREQ_FINAL_MOV_SRAP_A_APAGANDO",
    "VEL_MOV_SRAP_A_APAGANDO",
    "VEL_MOV_RAP_MOV",
    "VEL_MOV_SRAP_MOV",
    "VEL_MOV_SRAP_MOV_RAP",
    "VEL_VOL_SLIDE",
};

// The world's sound manager, through the sound system's view of the world, which tells its time too.
CGestorSonidosFisicos* GestorSonidos() {
    return GetMundoSonido().GetGestorSonidos();
}

// Engine sounds start only as the state changes, so each start is worth a line.
void TrazaSonido(const CBicho* bicho, uint32_t codigo, const char* como) {
    // Unpacks the code from the top byte down, the reverse of CodigoCuatroMotor. The zero bytes of
    // a code with fewer than four letters end the text early.
    const char c[5] = {char(codigo >> 24), char(codigo >> 16), char(codigo >> 8), char(codigo), 0};
    plat::Traza("CMotorVehiculo: %s suena %s %s", bicho->GetNombre(), c, como);
}

} // namespace

// Packs the first four characters with the first in the top byte: "ABCD" gives 0x41424344. Shorter
// text is filled with zero bytes, so "AB" gives 0x41420000; longer text is cut, and null gives 0,
// which the play methods take as no sound.
uint32_t CodigoCuatroMotor(const char* texto) {
    uint32_t c = 0;
    for (int i = 0; i < 4; i++) {
        const uint8_t b = texto && std::strlen(texto) > size_t(i) ? uint8_t(texto[i]) : 0;
        c = (c << 8) | b;
    }
    return c;
}

// Forgets the handles and the noise without stopping them. When the engine may be sounding, Free
// has to run first, or nothing is left here to stop those sounds with.
void CMotorVehiculo::Clear() {
    m_bCargado = 0;
    m_estado = ST_INACTIVO;
    m_origen = 0;
    m_extra = 0;
    m_bBucle = m_bSonando = m_bSonandoTorreta = m_bSonandoDerrape = m_bSonandoCanion = 0;
    m_handle = m_handleTorreta = m_handleDerrape = m_handleCanion = 0;
    m_codigoSonando = 0;
    m_finUnaVez = 0;
    m_inicioUnaVez = SIN_UNA_VEZ;
    m_pRuido = nullptr;
    for (uint32_t& c : m_codigos)
        c = 0;
    for (float& v : m_valores)
        v = 0.0f;
    m_factor = 1.0f;
    m_objetivo = m_velocidad = 0.0f;
    m_bRampa = 0;
    m_factorDinamico = 1.0f;
    m_profundidadDinamica = 1.0f;
    for (int32_t& h : m_historia)
        h = 0;
    // The history begins with one entry, the zero at index 0, so the next state is written at
    // index 1.
    m_indiceHistoria = m_numHistoria = 1;
    m_bSonidoInit = m_bSonido = m_bControlDinamico = 0;
}

// Silences the state's sound, the three extras and the noise, but leaves m_estado and the loaded
// values as they are; Clear resets those.
void CMotorVehiculo::Free() {
    StopEstado();
    ClearEstadoExtra(STX_GIRATORRETA | STX_INCLINACANION | STX_DERRAPANDO);
    TerminaRuido();
}

// Returns 0 when loaded and 1 on failure. A failure leaves m_bCargado at 0 but keeps what was read
// up to that point, and a null node leaves a cleared engine. Owner, type and m_bRed are carried
// over the reset.
int32_t CMotorVehiculo::Load(CNodoEtiqueta* nodo) {
    Free();
    CBicho* bicho = m_pBicho;
    const int32_t tipo = m_tipoSonido;
    const uint8_t red = m_bRed;
    Clear();
    m_pBicho = bicho;
    m_tipoSonido = tipo;
    m_bRed = red;
    if (!nodo) return 1;
    char texto[100];
    // The fallback text matches no name in kTipos, so without a known TIPO the type set before the
    // call stays and picks the table.
    nodo->GetCadena("TIPO", texto, sizeof(texto), "INDEFINIDO");
    for (const auto& t : kTipos)
        if (std::strcmp(texto, t.nombre) == 0) m_tipoSonido = t.tipo;
    for (int i = 0; i < NUM_VALORES; i++)
        m_valores[i] = nodo->GetFloat(kValores[i], 0.0f);
    m_bControlDinamico = nodo->GetBool("CONTROL_DINAMICO_FRECUENCIA", false) ? 1 : 0;
    m_profundidadDinamica = nodo->GetFloat("FACTOR_FRECUENCIA_DINAMICA", 1.0f);
    // SONIDO_INIT alone lets one-shots be heard. SONIDO also lets the loops and the turret, cannon
    // and skid sounds start.
    if (CNodoEtiqueta* flags = nodo->GetHijo("FLAGS"))
        for (int i = 0; i < flags->GetNumItems(); i++) {
            flags->GetItem(i)->ToCadena(texto, sizeof(texto));
            if (std::strcmp(texto, "SONIDO_INIT") == 0) m_bSonidoInit = 1;
            if (std::strcmp(texto, "SONIDO") == 0) m_bSonido = 1;
        }
    const CClave* claves = nullptr;
    int n = 0;
    switch (TablaDe(m_tipoSonido)) {
    case TABLA_NINGUNA:
        return 1;
    // Leaves claves null with n at 0, so the loop below never reads it and the type loads without
    // codes.
    case TABLA_VACIA:
        break;
    case TABLA_CARRETERA:
        claves = kCarretera;
        n = 8;
        break;
    case TABLA_MOTOR:
        claves = kCarretera;
        n = 7; // the road table without the skid
        break;
    case TABLA_BLINDADO:
        claves = kBlindado;
        n = 8;
        break;
    case TABLA_HINCHABLE:
        claves = kHinchable;
        n = 4;
        break;
    case TABLA_CANON:
        claves = kCanon;
        n = 3;
        break;
    }
    CGestorSonidosFisicos* sonidos = GestorSonidos();
    for (int i = 0; i < n; i++) {
        const CNodoEtiqueta* k = nodo->GetHijo(claves[i].clave);
        // Every key of the chosen table is required, so one missing node fails the whole load.
        if (!k) return 1;
        char codigo[10];
        k->ToCadena(codigo, sizeof(codigo));
        m_codigos[claves[i].codigo] = CodigoCuatroMotor(codigo);
        // The logical noise is no sound; every sound must be in the world's table.
        if (claves[i].codigo != COD_LOGICO && (!sonidos || !sonidos->FindSonido(m_codigos[claves[i].codigo])))
            return 1;
    }
    // A null manager gets this far only with the empty table, since the other tables have sound
    // keys that fail above without one. Codes left at 0 by the table are skipped.
    if (sonidos) {
        for (int32_t c : {COD_ARRANCAR, COD_RALENTI, COD_MOVIENDOSE, COD_RAPIDO, COD_SRAPIDO, COD_APAGANDO,
                          COD_INFLAR, COD_DESINFLAR, COD_PINCHAR, COD_DERRAPE})
            if (m_codigos[c] && sonidos->CargaSonido(m_codigos[c]) != 0) return 1;
        // Type 6 is TANQUE. Types 8, 12 and 13 also have turret and cannon codes, but for them
        // this method goes no further than the FindSonido check above.
        if (m_tipoSonido == 6)
            for (int32_t c : {COD_TORRETA, COD_CANION})
                if (m_codigos[c] && sonidos->CargaSonido(m_codigos[c]) != 0) return 1;
    }
    m_bCargado = 1;
    return 0;
}

// The state's sound and the turret and cannon extras share one noise, so a second call while it
// exists does nothing. Without an owner or a logical code there is no noise at all.
void CMotorVehiculo::LevantaRuido() {
    if (m_pRuido || !m_pBicho || !m_codigos[COD_LOGICO]) return;
    m_pRuido = CreateRuido(m_codigos[COD_LOGICO], m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho);
}

void CMotorVehiculo::TerminaRuido() {
    if (m_pRuido) EndRuidosFuente(m_pRuido);
    // LevantaRuido creates a noise only when this pointer is null, so it must be reset here for a
    // later sound to raise one again.
    m_pRuido = nullptr;
}

// Loops and one-shots are stopped differently: a loop by its handle, a one-shot by channel, code
// and start time together. SIN_UNA_VEZ means that no start time was recorded, so there is no
// channel to stop. The state, the ramp and the extras are not touched.
void CMotorVehiculo::StopEstado() {
    TerminaRuido();
    if (m_bSonando) {
        if (m_bBucle)
            StopSonido(m_handle);
        else if (m_inicioUnaVez != SIN_UNA_VEZ)
            StopCanalSonido(uint32_t(m_handle), m_codigoSonando, m_inicioUnaVez);
    }
    m_bSonando = 0;
    m_handle = 0;
    m_finUnaVez = 0;
    m_inicioUnaVez = SIN_UNA_VEZ;
}

// Replaces the state's sound with one that plays once. m_bSonando becomes 1 even if nothing can be
// heard; m_finUnaVez then stays 0, so EsperaUnaVez does not hold the state back.
void CMotorVehiculo::PlayUnaVez(int32_t codigo) {
    StopEstado();
    m_codigoSonando = m_codigos[codigo];
    LevantaRuido();
    m_bBucle = 0;
    m_bSonando = 1;
    if (m_codigoSonando && m_pBicho && (m_bSonido || m_bSonidoInit)) {
        if (CGestorSonidosFisicos* s = GestorSonidos()) {
            // Added in 64 bits and then capped, because a wrapped end would lie in the past and
            // finish the wait at once. At 10000 ms a sound of 2500 ms ends at 12500; at 4294967000
            // one of 1000 ms would pass the 32-bit limit and is held at 4294967295.
            const uint64_t fin = uint64_t(CGestorSonidosFisicos::GetMilisegundosMundo()) +
                                 s->GetDuracionSonido(m_codigoSonando);
            m_finUnaVez = uint32_t(std::min<uint64_t>(fin, UINT32_MAX));
            m_inicioUnaVez = CGestorSonidosFisicos::GetMilisegundosMundo();
        }
        TrazaSonido(m_pBicho, m_codigoSonando, "una vez");
        m_handle = int32_t(PlaySonidoPos(m_codigoSonando, m_pBicho->GetPosicion(), m_pBicho->GetEscenario(),
                                         m_pBicho->GetNombre(), 0.75f));
    }
}

// Replaces the state's sound with a loop, which needs SONIDO; SONIDO_INIT is not enough. A silent
// loop still has m_bSonando at 1 but keeps handle 0, which is why AplicaFactor and Update test the
// handle as well.
void CMotorVehiculo::PlayBucle(int32_t codigo) {
    StopEstado();
    m_codigoSonando = m_codigos[codigo];
    LevantaRuido();
    m_bBucle = 1;
    m_bSonando = 1;
    if (m_codigoSonando && m_pBicho && m_bSonido) {
        TrazaSonido(m_pBicho, m_codigoSonando, "en bucle");
        m_handle = StartSonidoPos(m_codigoSonando, m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), 0.75f);
    }
}

// An end of 0 means that no one-shot is being timed, so the answer is false and the state may go
// on.
bool CMotorVehiculo::EsperaUnaVez() const {
    return m_finUnaVez && CGestorSonidosFisicos::GetMilisegundosMundo() < m_finUnaVez;
}

// Acts on a loop that has a handle. A one-shot keeps a mixer channel in m_handle, which must not
// be passed to the manager as a sound handle.
void CMotorVehiculo::AplicaFactor(float factor) {
    if (!m_bSonando || !m_bBucle || !m_handle) return;
    if (CGestorSonidosFisicos* s = GestorSonidos()) s->SetFrecuenciaSonido(m_handle, factor);
}

// Records each real change of state in a ring of 10. After index 9 comes 0, which overwrites the
// oldest entry, and the count stops at 10. Entering the current state again adds nothing.
void CMotorVehiculo::Entra(int32_t estado) {
    if (estado == m_estado) return;
    m_estado = estado;
    m_historia[m_indiceHistoria] = estado;
    m_indiceHistoria = (m_indiceHistoria + 1) % 10;
    if (m_numHistoria < 10) m_numHistoria++;
}

// Starts or replaces a ramp from the present m_factor. velocidad is signed and is added at each
// step. origen tells which loop is being bent: 2 for idle, 3 for moving, 4 for the two fast
// states; SetEstado reads it when a new request arrives in mid-ramp.
void CMotorVehiculo::Rampa(float objetivo, float velocidad, int32_t origen) {
    m_objetivo = objetivo;
    m_velocidad = velocidad;
    m_origen = origen;
    m_bRampa = 1;
}

float CMotorVehiculo::ConSigno(float objetivo, float velocidad) const {
    const float v = std::fabs(velocidad);
    return objetivo >= m_factor ? v : -v;
}

// Takes a requested state and chooses sound and ramp from the pair of old and new state. Between
// idle and the moving states it usually just aims a ramp on the loop already playing; Update
// changes the loop when the ramp ends. Values outside the enum and the current state are ignored,
// except ST_INACTIVO, which is handled first.
void CMotorVehiculo::SetEstado(int32_t nuevo) {
    if (nuevo < 0 || nuevo >= NUM_ESTADOS_MOTOR_VEHICULO) return;
    const float* k = m_valores;
    // Comes before the test for an equal state, so asking for ST_INACTIVO again still stops
    // whatever is sounding.
    if (nuevo == ST_INACTIVO) {
        StopEstado();
        ClearEstadoExtra(STX_GIRATORRETA | STX_INCLINACANION);
        Entra(ST_INACTIVO);
        return;
    }
    if (nuevo == m_estado) return;
    // A start is accepted only from ST_INACTIVO; in another state the request is dropped.
    if (nuevo == ST_ARRANCANDO && m_estado != ST_INACTIVO) return;
    const auto finTorreta = [this] { ClearEstadoExtra(STX_GIRATORRETA | STX_INCLINACANION); };
    // With dynamic control the loop is heard at m_factorDinamico, not at m_factor. Copying it
    // first makes the new ramp begin at the frequency now sounding instead of jumping.
    const auto dyn = [this] {
        if (m_bControlDinamico) m_factor = m_factorDinamico;
    };
    switch (m_estado) {
    case ST_INACTIVO:
        if (m_tipoSonido == SONIDO_MOTOR_ZODIAC) {
            m_origen = 0;
        } else {
            PlayUnaVez(COD_ARRANCAR);
            // Puts the start into the history even when another state was asked for; the Entra at
            // the end then sets the requested one. If the request was ST_ARRANCANDO, that last
            // call changes nothing.
            Entra(ST_ARRANCANDO);
            m_factor = 1.0f;
            m_bRampa = 0;
        }
        break;
    case ST_ARRANCANDO:
        if (nuevo >= ST_MOVIENDOSE && nuevo <= ST_MOVIENDOSE_SUPER_RAPIDO) {
            // Cuts the starting sound short and bends the idle loop up, so the origin is 2 as if
            // the ramp had begun in idle.
            PlayBucle(COD_RALENTI);
            if (nuevo != ST_MOVIENDOSE) m_factor = 1.0f;
            static const int32_t fin[] = {FREQ_FINAL_RAL_A_MOV, FREQ_FINAL_RAL_A_MOV_RAP,
                                          FREQ_FINAL_RAL_A_MOV_SRAP};
            static const int32_t vel[] = {VEL_RAL_A_MOV, VEL_RAL_A_MOV_RAP, VEL_RAL_A_MOV_SRAP};
            // nuevo - 3 needs ST_MOVIENDOSE to be 3 with the fast and super fast states right
            // after it; the three-entry tables here and in Update rest on the same numbering.
            Rampa(k[fin[nuevo - 3]], k[vel[nuevo - 3]], 2);
        } else if (nuevo == ST_APAGANDO) {
            PlayUnaVez(COD_APAGANDO);
            finTorreta();
            m_bRampa = 0;
        } else {
            StopEstado();
        }
        break;
    case ST_RALENTI:
        if (nuevo >= ST_MOVIENDOSE && nuevo <= ST_MOVIENDOSE_SUPER_RAPIDO) {
            if (Gated()) {
                static const int32_t tmov[] = {FREQ_MOV, FREQ_MOV_RAP, FREQ_MOV_SRAP};
                static const int32_t vmov[] = {VEL_MOV_RAP_MOV, VEL_MOV_RAP_MOV, VEL_MOV_SRAP_MOV};
                static const int32_t fin[] = {FREQ_FINAL_RAL_A_MOV, FREQ_FINAL_RAL_A_MOV_RAP,
                                              FREQ_FINAL_RAL_A_MOV_SRAP};
                static const int32_t vel[] = {VEL_RAL_A_MOV, VEL_RAL_A_MOV_RAP, VEL_RAL_A_MOV_SRAP};
                const int i = nuevo - 3;
                // A ramp still running in idle is one that was coming down from a moving state or
                // going back to 1.0. It is turned towards the frequency of the requested state,
                // and as m_factor may be on either side of it, ConSigno sets the direction.
                if (m_bRampa) {
                    m_objetivo = k[tmov[i]];
                    m_velocidad = ConSigno(m_objetivo, k[vmov[i]]);
                } else {
                    Rampa(k[fin[i]], k[vel[i]], 2);
                }
                m_origen = 2;
            }
        } else if (nuevo == ST_APAGANDO) {
            // From idle the stopping sound plays at once. From the moving states the loop first
            // ramps down, and Update plays this sound when the ramp is over.
            PlayUnaVez(COD_APAGANDO);
            finTorreta();
            m_bRampa = 0;
            m_origen = 2;
        } else if (nuevo == ST_DESINFLANDO || nuevo == ST_PINCHADO) {
            PlayUnaVez(nuevo == ST_DESINFLANDO ? COD_DESINFLAR : COD_PINCHAR);
            m_origen = 2;
        } else if (nuevo == ST_INFLANDO) {
            m_origen = 2;
        }
        break;
    case ST_MOVIENDOSE:
        if (nuevo == ST_RALENTI) {
            if (Gated()) {
                // With no ramp under way the moving loop is what sounds, so it is slid down to its
                // final frequency before Update changes to the idle loop.
                if (!m_bRampa)
                    Rampa(k[FREQ_FINAL_MOV_A_RAL], -k[VEL_MOV_A_RAL], 3);
                else if (m_origen == 2) {
                    // Origin 2 means that the idle loop is still being bent upwards, so it just
                    // returns to its normal factor. From 1.25 at -0.125 a step it goes 1.125, 1.0,
                    // and the third step passes the target and is set back to 1.0.
                    m_objetivo = 1.0f;
                    m_velocidad = -k[VEL_RAL_A_MOV];
                } else if (m_origen == 4)
                    Rampa(k[FREQ_FINAL_MOV_RAP_A_RAL], -k[VEL_MOV_RAP_A_RAL], 4);
            }
        } else if (nuevo == ST_MOVIENDOSE_RAPIDO || nuevo == ST_MOVIENDOSE_SUPER_RAPIDO) {
            const bool rap = nuevo == ST_MOVIENDOSE_RAPIDO;
            if (Gated()) {
                if (!m_bRampa) {
                    dyn();
                    Rampa(k[rap ? FREQ_MOV_RAP : FREQ_MOV_SRAP], k[rap ? VEL_MOV_RAP_MOV : VEL_MOV_SRAP_MOV],
                          3);
                } else if (m_origen == 2) {
                    // The idle loop is still the one sounding, so the target comes from the idle
                    // ramp values and not from FREQ_MOV_RAP or FREQ_MOV_SRAP. The factor may
                    // already be above it, hence ConSigno.
                    const float t = k[rap ? FREQ_FINAL_RAL_A_MOV_RAP : FREQ_FINAL_RAL_A_MOV_SRAP];
                    Rampa(t, ConSigno(t, k[rap ? VEL_RAL_A_MOV_RAP : VEL_RAL_A_MOV_SRAP]), 2);
                }
            }
        } else if (nuevo == ST_APAGANDO) {
            finTorreta();
            // Sets only the target and speed, without Gated(), so a ramp in progress is turned
            // downwards from wherever m_factor is.
            m_objetivo = k[FREQ_FINAL_MOV_A_APAGANDO];
            m_velocidad = -k[VEL_MOV_A_APAGANDO];
            m_bRampa = 1;
        } else if (nuevo == ST_DESINFLANDO || nuevo == ST_PINCHADO) {
            StopEstado();
            PlayUnaVez(nuevo == ST_DESINFLANDO ? COD_DESINFLAR : COD_PINCHAR);
        }
        break;
    case ST_MOVIENDOSE_RAPIDO:
    case ST_MOVIENDOSE_SUPER_RAPIDO: {
        // Both fast states share this case, and srap picks the set of values that belongs to the
        // state being left.
        const bool srap = m_estado == ST_MOVIENDOSE_SUPER_RAPIDO;
        if (nuevo == ST_RALENTI) {
            if (Gated()) {
                const float tr = k[srap ? FREQ_FINAL_MOV_SRAP_A_RAL : FREQ_FINAL_MOV_RAP_A_RAL];
                const float vr = k[srap ? VEL_MOV_SRAP_A_RAL : VEL_MOV_RAP_A_RAL];
                if (!m_bRampa) {
                    dyn();
                    Rampa(tr, -vr, 4);
                } else if (m_origen == 2) {
                    // As when leaving plain moving: the idle loop is still sounding, so it goes
                    // back to 1.0.
                    m_objetivo = 1.0f;
                    m_velocidad = -k[srap ? VEL_RAL_A_MOV_SRAP : VEL_RAL_A_MOV_RAP];
                } else if (m_origen == 3) {
                    if (srap)
                        Rampa(tr, -vr, 3);
                    else
                        Rampa(k[FREQ_FINAL_MOV_A_RAL], -k[VEL_MOV_A_RAL], 3);
                }
            }
        } else if (nuevo >= ST_MOVIENDOSE && nuevo <= ST_MOVIENDOSE_SUPER_RAPIDO) {
            if (Gated()) {
                static const int32_t tmov[] = {FREQ_MOV, FREQ_MOV_RAP, FREQ_MOV_SRAP};
                static const int32_t fin[] = {FREQ_FINAL_RAL_A_MOV, FREQ_FINAL_RAL_A_MOV_RAP,
                                              FREQ_FINAL_RAL_A_MOV_SRAP};
                // A ramp begun in idle keeps the idle ramp's speed of the faster of the two states it
                // runs between when it goes up, and of the state it leaves when it drops to moving.
                const int32_t velIdle = nuevo == ST_MOVIENDOSE_RAPIDO         ? VEL_RAL_A_MOV_RAP
                                        : nuevo == ST_MOVIENDOSE_SUPER_RAPIDO ? VEL_RAL_A_MOV_SRAP
                                        : srap                                ? VEL_RAL_A_MOV_SRAP
                                                                              : VEL_RAL_A_MOV_RAP;
                // The sign follows from the pair of states: fast to super fast is the one rise,
                // the other three changes go down. An equal state returned earlier, so the last
                // choice of each branch can only be the other fast state.
                float v = 0.0f;
                if (!srap)
                    v = nuevo == ST_MOVIENDOSE ? -k[VEL_MOV_RAP_MOV] : k[VEL_MOV_SRAP_MOV_RAP];
                else
                    v = nuevo == ST_MOVIENDOSE ? -k[VEL_MOV_SRAP_MOV] : -k[VEL_MOV_SRAP_MOV_RAP];
                const int i = nuevo - 3;
                if (!m_bRampa) {
                    dyn();
                    Rampa(k[tmov[i]], v, 4);
                } else if (m_origen == 2) {
                    const float t = k[fin[i]];
                    Rampa(t, ConSigno(t, k[velIdle]), 2);
                }
            }
        } else if (nuevo == ST_APAGANDO) {
            finTorreta();
            // Takes the audible frequency as the starting point, so the slowdown does not begin
            // with a jump.
            dyn();
            m_objetivo = k[srap ? FREQ_FINAL_MOV_SRAP_A_APAGANDO : FREQ_FINAL_MOV_RAP_A_APAGANDO];
            m_velocidad = -k[srap ? VEL_MOV_SRAP_A_APAGANDO : VEL_MOV_RAP_A_APAGANDO];
            m_bRampa = 1;
        } else if (nuevo == ST_DESINFLANDO || nuevo == ST_PINCHADO) {
            PlayUnaVez(nuevo == ST_DESINFLANDO ? COD_DESINFLAR : COD_PINCHAR);
        }
        break;
    }
    case ST_APAGANDO:
        if (nuevo == ST_ARRANCANDO) {
            PlayUnaVez(COD_ARRANCAR);
            m_factor = 1.0f;
            m_bRampa = 0;
        }
        break;
    case ST_INFLANDO:
        if (nuevo == ST_DESINFLANDO)
            PlayUnaVez(COD_DESINFLAR);
        else if (nuevo == ST_PINCHADO)
            PlayUnaVez(COD_PINCHAR);
        else
            StopEstado();
        break;
    // States without a case change no sound here; the request alters only the state.
    default:
        break;
    }
    // Has to come after the switch, which chooses by the old state. It also runs when Gated() was
    // false, so the state can change while the ramp is left as it was.
    Entra(nuevo);
}

bool CMotorVehiculo::PasoRampa() {
    m_factor += m_velocidad;
    if ((m_velocidad > 0 && m_factor > m_objetivo) || (m_velocidad < 0 && m_factor < m_objetivo)) {
        m_factor = m_objetivo;
        m_bRampa = 0;
        return true;
    }
    return false;
}

// Lowers the loop's frequency as the motor falls behind its maximum speed. At speed 6 of 8 with
// depth 0.5 and m_factor 1.0, r is 0.75 and the result 0.875; at speed 2 of 8 with depth 1 it
// would be 0.25 but is held at 0.75.
void CMotorVehiculo::Dinamico() {
    if (!m_bControlDinamico || !m_pBicho || !m_pBicho->GetMotor()) return;
    CMotor* motor = m_pBicho->GetMotor();
    const float mandada = std::fabs(motor->GetVelocidadMax());
    // A maximum speed of 0 gives a ratio of 0 instead of a division by zero.
    float r = mandada > 0.0f ? std::fabs(motor->GetVelocidadActual()) / mandada : 0.0f;
    if (r > 1.0f) r = 1.0f;
    float d = (1.0f - (1.0f - r) * m_profundidadDinamica) * m_factor;
    if (d < 0.75f * m_factor) d = 0.75f * m_factor;
    // Kept apart from m_factor, which stays the base for the next step; writing it back would
    // lower the frequency further on each call.
    m_factorDinamico = d;
    AplicaFactor(d);
}

// Runs one step: first the state, which may change the loop or go on to another state, then the
// positions of whatever sounds after that. Without an owner the state still advances and only the
// positions are skipped.
void CMotorVehiculo::Update() {
    switch (m_estado) {
    case ST_ARRANCANDO:
        // With m_bRed set the engine does not wait for the one-shot to end and goes on at the
        // first step.
        if (!m_bRed && EsperaUnaVez()) break;
        StopEstado();
        PlayBucle(COD_RALENTI);
        Entra(ST_RALENTI);
        m_factor = 1.0f;
        m_bRampa = 0;
        break;
    case ST_RALENTI:
        if (m_bRampa) {
            // The loop heard until now may belong to the state that was left. Only here is it
            // replaced by the idle loop, and the factor goes back to 1.0 before it is applied to
            // the new handle.
            if (PasoRampa()) {
                PlayBucle(COD_RALENTI);
                m_factor = 1.0f;
            }
            AplicaFactor(m_factor);
        }
        break;
    case ST_MOVIENDOSE:
    case ST_MOVIENDOSE_RAPIDO:
    case ST_MOVIENDOSE_SUPER_RAPIDO:
        if (m_bRampa) {
            // When the ramp ends, the bent loop gives way to the loop of the current state. The
            // factor must change with it, because the ramp's final value belongs to the old loop
            // and the new one starts from its own frequency.
            if (PasoRampa()) {
                static const int32_t cod[] = {COD_MOVIENDOSE, COD_RAPIDO, COD_SRAPIDO};
                static const int32_t frec[] = {FREQ_MOV, FREQ_MOV_RAP, FREQ_MOV_SRAP};
                PlayBucle(cod[m_estado - 3]);
                m_factor = m_valores[frec[m_estado - 3]];
            }
            AplicaFactor(m_factor);
        } else {
            Dinamico();
        }
        break;
    case ST_APAGANDO:
        // Stopping has two phases. The ramp lowers the loop, and its last step plays the stopping
        // sound and clears m_bRampa, so later steps take the other branch and wait for that sound
        // before going inactive.
        if (m_bRampa) {
            if (PasoRampa()) {
                PlayUnaVez(COD_APAGANDO);
                m_factor = 1.0f;
            }
            AplicaFactor(m_factor);
        } else if (m_bRed || !EsperaUnaVez()) {
            StopEstado();
            Entra(ST_INACTIVO);
        }
        break;
    case ST_INFLANDO:
    case ST_DESINFLANDO:
    case ST_PINCHADO:
        if (!m_bRed && EsperaUnaVez()) break;
        StopEstado();
        // Inflating leads to idle and deflating to inactive. A puncture first goes through
        // deflating with its sound, so it too ends inactive, one stage later.
        if (m_estado == ST_INFLANDO) {
            Entra(ST_RALENTI);
        } else if (m_estado == ST_DESINFLANDO) {
            Entra(ST_INACTIVO);
        } else {
            PlayUnaVez(COD_DESINFLAR);
            Entra(ST_DESINFLANDO);
        }
        break;
    default:
        break;
    }
    if (!m_pBicho) return;
    const float* pos = m_pBicho->GetPosicion();
    const int32_t esc = m_pBicho->GetEscenario();
    // Only loops are moved, since the handle of a one-shot is a mixer channel. Each call repeats
    // the last number that its StartSonidoPos was given.
    if (m_bSonando && m_bBucle && m_handle) MoveSonidoPos(m_handle, pos, esc, 0.75f);
    if (m_bSonandoTorreta) MoveSonidoPos(m_handleTorreta, pos, esc, 0.375f);
    if (m_bSonandoCanion) MoveSonidoPos(m_handleCanion, pos, esc, 0.375f);
    if (m_bSonandoDerrape) MoveSonidoPos(m_handleDerrape, pos, esc, 0.75f);
    // The noise holds its own copy of the position and sector, so it would stay where it was
    // raised if it were not updated here.
    if (m_pRuido) {
        for (int i = 0; i < 3; i++)
            m_pRuido->pos[i] = pos[i];
        m_pRuido->sector = m_pBicho->GetSector();
    }
}

// Switches on the requested extras without touching the others. A bit already set does not start
// its turret or cannon sound again, so repeating the call is harmless. The bits are kept in
// m_extra even when SONIDO is off. The skid raises no noise.
void CMotorVehiculo::SetEstadoExtra(uint32_t extra) {
    const float* pos = m_pBicho ? m_pBicho->GetPosicion() : nullptr;
    const int32_t esc = m_pBicho ? m_pBicho->GetEscenario() : -1;
    if ((extra & STX_GIRATORRETA) && !(m_extra & STX_GIRATORRETA)) {
        m_extra |= STX_GIRATORRETA;
        if (m_bSonido) {
            LevantaRuido();
            if (pos && m_codigos[COD_TORRETA])
                m_handleTorreta = StartSonidoPos(m_codigos[COD_TORRETA], pos, esc, 0.375f);
            // Set even if no sound could start; the handle is then 0, and ClearEstadoExtra checks
            // it before stopping anything.
            m_bSonandoTorreta = 1;
        }
    }
    if ((extra & STX_INCLINACANION) && !(m_extra & STX_INCLINACANION)) {
        m_extra |= STX_INCLINACANION;
        if (m_bSonido) {
            LevantaRuido();
            if (pos && m_codigos[COD_CANION])
                m_handleCanion = StartSonidoPos(m_codigos[COD_CANION], pos, esc, 0.375f);
            m_bSonandoCanion = 1;
        }
    }
    if (extra & STX_DERRAPANDO) {
        m_extra |= STX_DERRAPANDO;
        if (m_bSonido && !m_bSonandoDerrape) {
            if (pos && m_codigos[COD_DERRAPE])
                m_handleDerrape = StartSonidoPos(m_codigos[COD_DERRAPE], pos, esc, 0.75f);
            m_bSonandoDerrape = 1;
        }
    }
}

// Ends the shared noise only when neither the state's sound nor the other extra needs it. Clearing
// turret and cannon together with the engine silent, the first block keeps the noise for the
// cannon and the second, with the turret flag already 0, ends it.
void CMotorVehiculo::ClearEstadoExtra(uint32_t extra) {
    if ((extra & STX_GIRATORRETA) && (m_extra & STX_GIRATORRETA)) {
        m_extra &= ~STX_GIRATORRETA;
        if (!m_bSonando && !m_bSonandoCanion) TerminaRuido();
        if (m_bSonandoTorreta && m_handleTorreta) StopSonido(m_handleTorreta);
        m_bSonandoTorreta = 0;
        m_handleTorreta = 0;
    }
    if ((extra & STX_INCLINACANION) && (m_extra & STX_INCLINACANION)) {
        m_extra &= ~STX_INCLINACANION;
        if (!m_bSonando && !m_bSonandoTorreta) TerminaRuido();
        if (m_bSonandoCanion && m_handleCanion) StopSonido(m_handleCanion);
        m_bSonandoCanion = 0;
        m_handleCanion = 0;
    }
    if (extra & STX_DERRAPANDO) {
        m_extra &= ~STX_DERRAPANDO;
        if (m_bSonandoDerrape && m_handleDerrape) StopSonido(m_handleDerrape);
        m_bSonandoDerrape = 0;
        m_handleDerrape = 0;
    }
}

// A kept sound's handle the engine holds: the world's sound manager, read before the units, brought it back
// under the same handle, so that the loaded engine moves and stops the very sound it started.
int32_t CMotorVehiculo::SerializeSonido(int32_t e, uint8_t* sonando, int32_t* handle, CFlujoGrabacion* f) {
    if (SerializeU8(e, sonando, f) != 0 || SerializeI32(e, handle, f) != 0) return 1;
    // When saving, or with no handle, there is nothing to look up, and only a flag above 1 counts
    // as an error.
    if (e || *handle == 0) return *sonando > 1;
    CGestorSonidosFisicos* s = GestorSonidos();
    if (*sonando > 1 || !s || !s->FindPersistente(*handle)) {
        plat::Traza("CMotorVehiculo: sonido %d inexistente en la partida", *handle);
        return 1;
    }
    return 0;
}

int32_t CMotorVehiculo::Serialize(int32_t e, CFlujoGrabacion* f) {
    // The state's sound, its extra sounds and its noise are saved with the handles and the id they have in
    // the world's managers. A one-shot's channel is the saving machine's mixer's: a loaded engine holds
    // none, and stops the one-shot in the world by its code and start. The end of the state's one-shot
    // is saved too, as the state waits on it.
    if (!e) {
        // Stops what the engine is playing now, while the handles are still known; Clear and the
        // values read would overwrite them.
        Free();
        CBicho* b = m_pBicho;
        Clear();
        m_pBicho = b;
    }
    int32_t r = SerializeU8(e, &m_bCargado, f) | SerializeI32(e, &m_estado, f) |
                SerializeI32(e, &m_origen, f) | SerializeU32(e, &m_extra, f) |
                SerializeI32(e, &m_tipoSonido, f);
    for (uint32_t& c : m_codigos)
        r |= SerializeU32(e, &c, f);
    r |= SerializeF32s(e, m_valores, NUM_VALORES, f);
    r |= SerializeF32(e, &m_factor, f) | SerializeF32(e, &m_objetivo, f) | SerializeF32(e, &m_velocidad, f) |
         SerializeU8(e, &m_bRampa, f) | SerializeF32(e, &m_factorDinamico, f) |
         SerializeF32(e, &m_profundidadDinamica, f);
    for (int32_t& h : m_historia)
        r |= SerializeI32(e, &h, f);
    r |= SerializeI32(e, &m_indiceHistoria, f) | SerializeI32(e, &m_numHistoria, f) |
         SerializeU8(e, &m_bSonidoInit, f) | SerializeU8(e, &m_bSonido, f) |
         SerializeU8(e, &m_bControlDinamico, f) | SerializeU32(e, &m_finUnaVez, f);
    // The loop's handle is the world's; a one-shot's channel is not.
    int32_t bucle = m_bBucle ? m_handle : 0;
    // After an error the remaining values are not read, so handles and the noise reference are not
    // looked up from a record that has already failed.
    r = r ? r
          : SerializeU8(e, &m_bBucle, f) | SerializeU32(e, &m_codigoSonando, f) |
                SerializeU32(e, &m_inicioUnaVez, f) | SerializeSonido(e, &m_bSonando, &bucle, f) |
                SerializeSonido(e, &m_bSonandoTorreta, &m_handleTorreta, f) |
                SerializeSonido(e, &m_bSonandoDerrape, &m_handleDerrape, f) |
                SerializeSonido(e, &m_bSonandoCanion, &m_handleCanion, f);
    r = r ? r : SerializeRefRuido(e, &m_pRuido, "CMotorVehiculo", f);
    // These ranges protect later indexing: m_indiceHistoria is written through in Entra, and
    // Update derives table indexes from m_estado. The index must be below 10, while the count may
    // be 10 when the ring is full.
    bool ok = r == 0 && m_estado >= 0 && m_estado < NUM_ESTADOS_MOTOR_VEHICULO && m_indiceHistoria >= 0 &&
              m_indiceHistoria < 10 && m_numHistoria >= 0 && m_numHistoria <= 10 && m_bCargado <= 1 &&
              m_bBucle <= 1 && (m_extra & ~(STX_GIRATORRETA | STX_INCLINACANION | STX_DERRAPANDO)) == 0;
    if (ok)
        for (int32_t h : m_historia)
            ok &= h >= 0 && h < NUM_ESTADOS_MOTOR_VEHICULO;
    if (ok && !e) m_handle = m_bBucle ? bucle : 0;
    if (!ok && !e) {
        CBicho* b = m_pBicho;
        // Nothing of the world is stopped for a record that did not load: Clear forgets the handles only.
        Clear();
        m_pBicho = b;
    }
    return ok ? 0 : 1;
}
