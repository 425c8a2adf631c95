// The posture tables and the posture state's changes and saved form (see the header).
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

namespace {

using CAnims = CEstadoAnimacionUnidad::CAnimsArma;
// Shared "no animation" result: it fills the unused cells of the weapon table and is what the
// wounded, death and still-corpse lookups give when nothing applies.
constexpr int32_t N = ANIMACION_NINGUNA;

// One row per posture. columnaArma selects the column of kArmas, so several postures can share one
// set of weapon animations. flagBaja has three states because some postures must leave the
// low-posture bit as the previous posture had it.
struct CDatosModo {
    const char* nombre;
    float altura;
    int32_t codigoMotor;
    int8_t flagBaja; // -1 cleared, 0 kept, 1 set
    int8_t columnaArma;
};
// Indexed directly by Modo, so the rows must stay in the enum's order. A new posture needs its row
// here and in kHeridos and kMuertes: a forgotten one still compiles, but leaves a null nombre that
// ParseModo would pass to strcmp.
constexpr CDatosModo kModos[CEstadoAnimacionUnidad::NUM_MODOS] = {
    {"NORMAL", 50, 1, -1, 0},
    {"ARRODILLADO", 35, 16, 0, 1},
    {"TUMBADO", 20, 17, 1, 2},
    {"VENTANA_ABAJO", 35, 18, 0, 3},
    {"AGACHADO", 20, 11, 1, 2},
    {"PARAPETADO_ABAJO", 35, 26, 0, 4},
    {"MEDIA_ALTURA", 50, 12, -1, 0},
    {"VIGILANDO_VENTANA", 50, 38, -1, 5},
    {"BUSCANDO_EN_VENTANA", 50, 40, -1, 0},
};

// Weapon animations by weapon kind 1..8 and column: standing, kneeling, lying, below a window,
// low cover, watching from a window. Entries left out (the harpoon away from the standing column,
// kind 7 everywhere) are none.
constexpr int NUM_COLUMNAS = 6;
// Builds a full weapon row by pasting the suffix onto each animation name. The six groups must
// follow the columnaArma numbering, and each group the apuntar, disparo, enfundar order of
// CAnimsArma.
#define FILA_ARMA(S)                                                                                         \
    {                                                                                                        \
        {ANIM_DESENFUNDAR_##S, ANIM_DISPARAR_##S, ANIM_ENFUNDAR_##S},                                        \
            {ANIM_ARROD_APUNTAR_##S, ANIM_ARROD_DISPARAR_##S, ANIM_ARROD_ENFUNDAR_##S},                      \
            {ANIM_TUMBADO_APUNTAR_##S, ANIM_TUMBADO_DISPARAR_##S, ANIM_TUMBADO_ENFUNDAR_##S},                \
            {ANIM_VA_APUNTAR_##S, ANIM_VA_DISPARAR_##S, ANIM_VA_ENFUNDAR_##S},                               \
            {ANIM_PA_APUNTAR_##S, ANIM_PA_DISPARAR_##S, ANIM_PA_ENFUNDAR_##S}, {                             \
            ANIM_VV_APUNTAR_##S, ANIM_VV_DISPARAR_##S, ANIM_VV_ENFUNDAR_##S                                  \
        }                                                                                                    \
    }
// The first index is the weapon kind minus one. Kinds 3 and 4 share the FUSIL row, kind 6 has only
// a firing animation, and kind 8 borrows the FUSIL set except for the standing draw and shot and
// the lying shot. Omitted cells take the -1 defaults of CAnimsArma, not zero.
const CAnims kArmas[CEstadoAnimacionUnidad::NUM_TIPOS_ARMA][NUM_COLUMNAS] = {
    FILA_ARMA(Z),
    FILA_ARMA(PISTOLA),
    FILA_ARMA(FUSIL),
    FILA_ARMA(FUSIL),
    {{ANIM_BUCEANDO_DESENFUNDAR_ARPON, ANIM_BUCEANDO_DISPARAR_ARPON, ANIM_BUCEANDO_ENFUNDAR_ARPON}},
    {{N, ANIM_LANZA_GRANADA, N},
     {N, ANIM_LANZA_GRANADA, N},
     {N, ANIM_LANZA_GRANADA_EN_TIERRA, N},
     {N, ANIM_LANZA_GRANADA, N},
     {N, ANIM_LANZA_GRANADA, N},
     {N, ANIM_LANZA_GRANADA, N}},
    {},
    {{ANIM_DESENFUNDAR_FG42, ANIM_DISPARAR_FG42, ANIM_ENFUNDAR_FUSIL},
     {ANIM_ARROD_APUNTAR_FUSIL, ANIM_ARROD_DISPARAR_FUSIL, ANIM_ARROD_ENFUNDAR_FUSIL},
     {ANIM_TUMBADO_APUNTAR_FUSIL, ANIM_DISPARAR_FG42_EN_TIERRA, ANIM_TUMBADO_ENFUNDAR_FUSIL},
     {ANIM_VA_APUNTAR_FUSIL, ANIM_VA_DISPARAR_FUSIL, ANIM_VA_ENFUNDAR_FUSIL},
     {ANIM_PA_APUNTAR_FUSIL, ANIM_PA_DISPARAR_FUSIL, ANIM_PA_ENFUNDAR_FUSIL},
     {ANIM_VV_APUNTAR_FUSIL, ANIM_VV_DISPARAR_FUSIL, ANIM_VV_ENFUNDAR_FUSIL}},
};
#undef FILA_ARMA

// n is the count of valid entries in anims. It must match the initialiser, since the remaining
// slots are zero-filled and would otherwise be picked as real animations.
struct CLista3 {
    int32_t n;
    int32_t anims[3];
};
constexpr CLista3 kHeridos[CEstadoAnimacionUnidad::NUM_MODOS] = {
    {1, {ANIM_HERIDO}},    {1, {ANIM_ARROD_HERIDO}},   {1, {ANIM_TUMBADO_HERIDO}},
    {1, {ANIM_VA_HERIDO}}, {1, {ANIM_TUMBADO_HERIDO}}, {1, {ANIM_HERIDO}},
    {1, {ANIM_MA_HERIDO}}, {1, {ANIM_HERIDO}},         {1, {ANIM_HERIDO}},
};
constexpr CLista3 kMuertes[CEstadoAnimacionUnidad::NUM_MODOS] = {
    {3, {ANIM_MUERTO, ANIM_MUERTO2, ANIM_MUERTO3}},
    {1, {ANIM_ARROD_MORIR}},
    {1, {ANIM_TUMBADO_MORIR}},
    {1, {ANIM_VA_MUERTO}},
    {1, {ANIM_TUMBADO_MORIR}},
    {1, {ANIM_PA_MUERTO}},
    {1, {ANIM_MA_MUERTO}},
    {1, {ANIM_VV_MUERTO}},
    {3, {ANIM_MUERTO, ANIM_MUERTO2, ANIM_MUERTO3}},
};
// Pairs a death animation with the motionless one that follows it. Every entry of kMuertes has its
// pair here, and a death added there needs one too, or GetAnimacionQuieto finds none. The knife
// and explosion deaths are listed only here.
constexpr int32_t kQuietos[][2] = {
    {ANIM_ARROD_MORIR, ANIM_ARROD_MORIR_QUIETO},
    {ANIM_VA_MUERTO, ANIM_VA_MUERTO_QUIETO},
    {ANIM_TUMBADO_MORIR, ANIM_TUMBADO_MORIR_QUIETO},
    {ANIM_MA_MUERTO, ANIM_MA_MUERTO_QUIETO},
    {ANIM_MUERTO, ANIM_MUERTO_QUIETO},
    {ANIM_MUERTO2, ANIM_MUERTO2_QUIETO},
    {ANIM_MUERTO3, ANIM_MUERTO3_QUIETO},
    {ANIM_MORIR_CUCHILLO_CUELLO, ANIM_MORIR_CUCHILLO_CUELLO_QUIETO},
    {ANIM_EXPLOSION_0, ANIM_EXPLOSION_0_QUIETO},
    {ANIM_EXPLOSION_1, ANIM_EXPLOSION_1_QUIETO},
    {ANIM_EXPLOSION_2, ANIM_EXPLOSION_2_QUIETO},
    {ANIM_EXPLOSION_3, ANIM_EXPLOSION_3_QUIETO},
    {ANIM_PA_MUERTO, ANIM_PA_MUERTO_QUIETO},
    {ANIM_VV_MUERTO, ANIM_VV_MUERTO_QUIETO},
};

// Guards every index into the posture tables, because m_modo may legitimately hold -1.
bool ModoValido(int32_t modo) {
    return modo >= 0 && modo < CEstadoAnimacionUnidad::NUM_MODOS;
}

// The first animation of the list the unit holds, starting from the tick's place in it.
int32_t EligeRotando(const CLista3& lista, const CBicho* bicho) {
    // Unsigned, so the remainder below can never be a negative index.
    const uint32_t t = uint32_t(GetServiciosMundo()->GetTick());
    int32_t anim = N;
    for (int32_t k = lista.n; k >= 1; --k) {
        // Walks the list backwards from the tick's place. With n = 3 and t = 4, k = 3, 2, 1 gives
        // the indices 1, 0, 2, so each entry is tried exactly once.
        anim = lista.anims[(t + uint32_t(k)) % uint32_t(lista.n)];
        if (bicho && bicho->HasAnimacion(anim)) return anim;
    }
    // Reached when the unit holds none of the list or there is no unit. The result is then the
    // last entry tried, which the unit may not be able to play; it is N only for an empty list.
    return anim;
}

} // namespace

// Clear also drops the unit, so SetBicho has to come after this call.
int32_t CEstadoAnimacionUnidad::Init() {
    Clear();
    m_bInicializado = 1;
    return 0;
}

// Leaves m_bInicializado alone: Init, Free and Serialize manage it themselves.
void CEstadoAnimacionUnidad::Clear() {
    m_pBicho = nullptr;
    m_modo = m_modoPendiente = NORMAL;
    m_enlazado.Set(nullptr);
    m_enlazadoPendiente.Set(nullptr);
    m_tipoArma = 0;
    m_bCambiando = 0;
}

// Brings the unit's low-posture bit into line with m_modo and ends any change under way. A
// flagBaja of 0 keeps the bit: kneeling after lying leaves it set, kneeling after standing leaves
// it clear. The change flag drops even without a unit or with an invalid posture.
void CEstadoAnimacionUnidad::AplicaFlagPostura() {
    if (m_pBicho && ModoValido(m_modo)) {
        if (kModos[m_modo].flagBaja < 0) m_pBicho->Flags(1) &= ~FLAG_POSTURA_BAJA;
        if (kModos[m_modo].flagBaja > 0) m_pBicho->Flags(1) |= FLAG_POSTURA_BAJA;
    }
    m_bCambiando = 0;
}

void CEstadoAnimacionUnidad::SetModo(int32_t modo, CBicho* enlazado) {
    SetModoPendiente(modo, enlazado);
    ConfirmaModo();
}

// Touches only the pending pair, so animations, height and window queries keep answering for the
// old posture until ConfirmaModo. The posture is not range-checked here; the lookups cope with an
// invalid one.
void CEstadoAnimacionUnidad::SetModoPendiente(int32_t modo, CBicho* enlazado) {
    m_modoPendiente = modo;
    m_enlazadoPendiente.Set(enlazado);
    m_bCambiando = 1;
}

// The posture must be copied before AplicaFlagPostura, which reads m_modo. The pending pair is
// left equal to the current one, the state that Serialize later reads as no change under way.
void CEstadoAnimacionUnidad::ConfirmaModo() {
    m_modo = m_modoPendiente;
    m_enlazado.Set(m_enlazadoPendiente.Get());
    AplicaFlagPostura();
    plat::Traza("Postura de %s: %s", m_pBicho ? m_pBicho->GetNombre() : "?", GetNombreModo(m_modo));
}

// Copies the current pair back over the pending one, the reverse of ConfirmaModo, so posture and
// link stay as they were.
void CEstadoAnimacionUnidad::AnulaModo() {
    m_modoPendiente = m_modo;
    m_enlazadoPendiente.Set(m_enlazado.Get());
    AplicaFlagPostura();
}

// For example, AGACHADO with kind 2 reads row 1, column 2: the lying PISTOLA set. Kind 0, no
// weapon, and any value out of range give three -1.
CAnims CEstadoAnimacionUnidad::GetAnimsArmaModo(int32_t modo, int32_t tipoArma) {
    if (!ModoValido(modo) || tipoArma < 1 || tipoArma > NUM_TIPOS_ARMA) return {};
    return kArmas[tipoArma - 1][kModos[modo].columnaArma];
}

// Against a wall the animation depends on neither posture nor weapon, so one is returned even with
// weapon kind 0.
int32_t CEstadoAnimacionUnidad::GetAnimApuntar(bool contraPared) const {
    return contraPared ? int32_t(ANIM_ASOMADO_ENGANCHADO_PARED) : GetAnimsArma().apuntar;
}

int32_t CEstadoAnimacionUnidad::GetAnimDisparo(bool contraPared) const {
    return contraPared ? int32_t(ANIM_DISPARA_ENGANCHADO_PARED) : GetAnimsArma().disparo;
}

// Same table as GetAnimsArmaModo, but limited to window postures. BUSCANDO_EN_VENTANA has column
// 0, so it yields the standing set.
CAnims CEstadoAnimacionUnidad::GetAnimsArmaVentana() const {
    if (!IsModoVentana(m_modo) || m_tipoArma < 1 || m_tipoArma > NUM_TIPOS_ARMA) return {};
    return kArmas[m_tipoArma - 1][kModos[m_modo].columnaArma];
}

int32_t CEstadoAnimacionUnidad::GetAnimHerido() const {
    return ModoValido(m_modo) ? EligeRotando(kHeridos[m_modo], m_pBicho) : N;
}

int32_t CEstadoAnimacionUnidad::GetAnimMuerte() const {
    return ModoValido(m_modo) ? EligeRotando(kMuertes[m_modo], m_pBicho) : N;
}

int32_t CEstadoAnimacionUnidad::GetAnimacionQuieto(int32_t muerte) {
    for (const auto& q : kQuietos)
        if (q[0] == muerte) return q[1];
    return N;
}

// The diving test comes first because the logical posture says nothing about a diver's body.
// Without a unit, a valid posture still gives its table height, while an invalid one gives 0.
float CEstadoAnimacionUnidad::GetAltura() const {
    const CForma* forma = m_pBicho ? m_pBicho->GetVolumenColision() : nullptr;
    if (!ModoValido(m_modo) || (m_pBicho && m_pBicho->GetPostura() == POSTURA_BUCEANDO))
        return forma ? forma->altura : 0.0f;
    return kModos[m_modo].altura;
}

void* CEstadoAnimacionUnidad::GetDatoVentana() const {
    if (!IsModoVentana(m_modo) || !m_enlazado.Get()) return nullptr;
    return m_enlazado.Get()->GetDatosTipo();
}

void CEstadoAnimacionUnidad::SetZonaCharco() {
    if (m_pBicho) m_pBicho->SetZonaCharco(20);
}

// One routine for both directions, so the field order is the saved format and cannot change
// without breaking existing recordings.
int32_t CEstadoAnimacionUnidad::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    auto falla = [&] {
        m_bInicializado = 0;
        return 1;
    };
    // Reading starts from an empty state, so the owner comes from the record and any unit set
    // earlier is lost.
    if (!bEscribe) Clear();
    if (SerializeU8(bEscribe, &m_bInicializado, flujo) != 0) return falla();
    // An uninitialised state is saved as its presence mark alone, so reading must stop here too.
    if (!m_bInicializado) return 0;
    // The references pass through locals, and the members receive them only after the whole record
    // has been read and checked.
    CBicho* dueno = m_pBicho;
    CBicho* enlazado = m_enlazado.Get();
    CBicho* pendiente = m_enlazadoPendiente.Get();
    if (SerializeRefBicho(bEscribe, &dueno, flujo) != 0 || SerializeI32(bEscribe, &m_modo, flujo) != 0 ||
        SerializeI32(bEscribe, &m_modoPendiente, flujo) != 0 ||
        SerializeI32(bEscribe, &m_tipoArma, flujo) != 0 ||
        SerializeRefBicho(bEscribe, &enlazado, flujo) != 0 ||
        SerializeRefBicho(bEscribe, &pendiente, flujo) != 0)
        return falla();
    if (bEscribe) return 0;
    // A posture may be unset (-1) after a name that matched none; nothing else outside the tables.
    if (m_modo < -1 || m_modo >= NUM_MODOS || m_modoPendiente < -1 || m_modoPendiente >= NUM_MODOS ||
        m_tipoArma < 0 || m_tipoArma > NUM_TIPOS_ARMA) {
        plat::Traza("Estado de postura: modo %d, pendiente %d o arma %d fuera de rango", int(m_modo),
                    int(m_modoPendiente), int(m_tipoArma));
        // The values just read are already in the members, so they are wiped before failing;
        // otherwise the bad indices would stay in the state.
        Clear();
        return falla();
    }
    m_pBicho = dueno;
    m_enlazado.Set(enlazado);
    m_enlazadoPendiente.Set(pendiente);
    // The record keeps no change flag: a change is under way exactly while the pending posture differs
    // from the current one (asking for the posture already held starts none), so a unit saved mid-crouch
    // still waits for its engine after the load instead of taking the crouch as done.
    m_bCambiando = m_modoPendiente != m_modo || pendiente != enlazado ? 1 : 0;
    return 0;
}

const char* GetNombreModo(int32_t modo) {
    return ModoValido(modo) ? kModos[modo].nombre : "INVALIDO";
}

int32_t ParseModo(const char* texto) {
    if (!texto) return -1;
    for (int32_t m = 0; m < CEstadoAnimacionUnidad::NUM_MODOS; ++m)
        if (std::strcmp(texto, kModos[m].nombre) == 0) return m;
    return -1;
}

// A missing node or missing ESTADO_LOGICO counts as success and leaves *modo untouched, so the
// caller should set its default beforehand. An unknown name does overwrite it, with -1.
int32_t LoadModo(const CNodoEtiqueta* nodo, int32_t* modo, bool nodoEsValor) {
    if (!nodo) return 0;
    const CNodoEtiqueta* valor = nodoEsValor ? nodo : nodo->GetHijo("ESTADO_LOGICO");
    if (!valor) return 0;
    char texto[33] = {};
    valor->ToCadena(texto, sizeof texto);
    *modo = ParseModo(texto);
    return *modo < 0 ? 1 : 0;
}

int32_t GetCodigoPosturaMotor(int32_t modo) {
    return ModoValido(modo) ? kModos[modo].codigoMotor : CEstadoAnimacionUnidad::CODIGO_MOTOR_INVALIDO;
}

int32_t CEstadoAnimacionUnidad::GetPosturaMotor(int32_t modo) {
    return GetCodigoPosturaMotor(modo);
}
