// The tools' and medical items' reading, attaching, world entry, messages and saved forms.
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>

namespace {
// Gives each tool entity its kind and tool-class bit when it is attached, and keeps the count or
// state the tool carries. Load fills that state from the description, SetBicho passes it to the
// entity, and for some tools OnInsertaEnMundo then corrects the count. Tools with kind data hand
// the entity a pointer to their own member, so the count lives in the behaviour. The trap differs:
// its state comes from messages, which arm it, spring it and show or hide it.
constexpr int32_t MSG_DOSIS_USADA = 109, MSG_BOTIQUIN_CHUSMA = 276, MSG_RECARGA = 279;
} // namespace

// A refusal by the base returns 1 before the kind or the bits are touched, so the entity keeps
// what it had.
int32_t CComporHerramientaSimple::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(m_tipo, nullptr);
    SetBitsHerramienta(bicho, m_bit);
    return 0;
}

ComporCuchillo::ComporCuchillo() : CComporHerramientaSimple(TPB_CUCHILLO, HERR_ARMA) {}

ComporCuerda::ComporCuerda() : CComporHerramientaSimple(TPB_CUERDA, HERR_UTIL) {}

int32_t ComporCuerda::GetTipoDeclarado() const {
    return TPB_CUERDA;
}

// The owner is only referred to, so the pointer is dropped and nothing is deleted.
void ComporBotiquin::LiberaPropio() {
    m_usos = 0;
    m_pCriatura = nullptr;
    std::memset(m_nombreDueno, 0, sizeof m_nombreDueno);
}

int32_t ComporBotiquin::Load(CNodoEtiqueta* nodo) {
    const int32_t r = CComportamiento::Load(nodo);
    // Clearing comes after the base's reading, so a failed read leaves the kit blank, with 0 doses
    // and no owner.
    LiberaPropio();
    if (r != 0) return r;
    m_usos = nodo ? nodo->GetInt("CANT_DE_DOSIS", 0) : 0;
    // A written 0 counts like a missing tag: both give one dose.
    if (m_usos == 0) m_usos = 1;
    // Only the name is kept here; OnInsertaEnMundo looks up the unit itself.
    if (nodo) nodo->GetCadena("CHUSMA_PROPIETARIO", m_nombreDueno, sizeof m_nombreDueno, "");
    return 0;
}

int32_t ComporBotiquin::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_BOTIQUIN, &m_usos);
    SetBitsHerramienta(bicho, HERR_BOTIQUIN);
    return 0;
}

void ComporBotiquin::ClearBicho() {
    if (m_pBicho) {
        // SetBicho handed out the address of m_usos, so the entity takes the null kind and loses
        // the bit while m_pBicho is still at hand, before the base detaches it.
        m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        ClearBitsHerramienta(m_pBicho, HERR_BOTIQUIN);
    }
    CComportamiento::ClearBicho();
}

void ComporBotiquin::OnInsertaEnMundo() {
    CorrigePila(&m_usos, GetMaxFusionables(TPB_BOTIQUIN));
    // An empty name skips the search and leaves m_pCriatura as it was.
    if (m_nombreDueno[0]) m_pCriatura = GetServiciosMundo()->BuscaBicho(m_nombreDueno);
    if (m_pCriatura) {
        // An owned kit enters with 2 doses whatever was read: a description's 1 becomes 2,
        // overriding the pile correction above.
        m_usos = 2;
        m_pCriatura->RecibeMensaje(MSG_BOTIQUIN_CHUSMA, m_pBicho);
    }
}

void ComporBotiquin::RecibeMensaje(int32_t codigo, void* /*datos*/) {
    // The count stays within reach of both messages: a used dose stops at 0, a refill stops at 2.
    if (codigo == MSG_DOSIS_USADA && m_usos > 0) m_usos--;
    if (codigo == MSG_RECARGA && m_usos < 2) m_usos++;
}

bool ComporBotiquin::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorFraccion(texto, tam, m_usos, GetMaxFusionables(TPB_BOTIQUIN));
}

// The owner is saved as a reference, not by m_nombreDueno. The order of the fields is the saved
// layout, and the first failure ends it with 1.
int32_t ComporBotiquin::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeI32(w, &m_usos, f) != 0 || SerializeRefBicho(w, &m_pCriatura, f) != 0;
}

ComporGanzua::ComporGanzua() : CComporHerramientaSimple(TPB_GANZUA, HERR_UTIL) {}
ComporLlave::ComporLlave() : CComporHerramientaSimple(TPB_LLAVE, HERR_UTIL) {}
ComporPrismaticos::ComporPrismaticos() : CComporHerramientaSimple(TPB_PRISMATICOS, HERR_PRISMATICOS) {}

template <int N> int32_t CComporHerramientaDatos<N>::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(m_tipo, m_datos);
    SetBitsHerramienta(bicho, m_bit);
    return 0;
}

// Words go in index order, so a vial saves its units before its doses.
template <int N> int32_t CComporHerramientaDatos<N>::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    for (int32_t& v : m_datos)
        if (SerializeI32(w, &v, f) != 0) return 1;
    return 0;
}

// The template's bodies live in this .cpp, so only the sizes instantiated here link from
// elsewhere; a tool with three words needs its own line.
template class CComporHerramientaDatos<1>;
template class CComporHerramientaDatos<2>;

namespace {
constexpr float kRadioDetector = 100.0f;
// Reading starts from the default radius squared.
int32_t Radio2Defecto() {
    // 100 * 100 gives 10000.0f, whose bits are copied into the integer word unconverted; GetRadio2
    // copies them back the same way.
    const float r2 = kRadioDetector * kRadioDetector;
    int32_t bits;
    std::memcpy(&bits, &r2, sizeof bits);
    return bits;
}
} // namespace

ComporDetector::ComporDetector() : CComporHerramientaDatos<1>(TPB_DETECTOR, HERR_DETECTOR) {
    // Within the constructor this runs the detector's own version, so a detector holds the default
    // radius even before Load.
    LiberaPropio();
}

void ComporDetector::LiberaPropio() {
    m_datos[0] = Radio2Defecto();
}

float ComporDetector::GetRadio2() const {
    float r2;
    std::memcpy(&r2, &m_datos[0], sizeof r2);
    return r2;
}

int32_t ComporDetector::Load(CNodoEtiqueta* nodo) {
    Reset();
    // The radius comes from the game parameters, not from the node, with 100 as the fallback; it
    // is squared once here.
    const float r = GetParametroFloat("RADIO_DETECTOR_MINAS", kRadioDetector);
    const float r2 = r * r;
    std::memcpy(&m_datos[0], &r2, sizeof r2);
    return CComportamiento::Load(nodo);
}

ComporPala::ComporPala() : CComporHerramientaDatos<1>(TPB_PALA, HERR_UTIL) {}

int32_t ComporPala::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    // Set after the base's reading and whatever its result; no node and no tag both give 3 uses.
    m_datos[0] = nodo ? nodo->GetInt("NUMDEUSOS", 3) : 3;
    return r;
}

bool ComporPala::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorValor(texto, tam, m_datos[0]);
}

ComporJeringuilla::ComporJeringuilla() : CComporHerramientaDatos<1>(TPB_JERINGUILLA, HERR_UTIL) {}

int32_t ComporJeringuilla::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    m_datos[0] = nodo ? nodo->GetInt("NUMDOSIS", 3) : 3;
    return r;
}

void ComporJeringuilla::OnInsertaEnMundo() {
    // Load takes the count as written, so the pile limit is applied only on entering the world.
    CorrigePila(&m_datos[0], GetMaxFusionables(TPB_JERINGUILLA));
}

bool ComporJeringuilla::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorFraccion(texto, tam, m_datos[0], GetMaxFusionables(TPB_JERINGUILLA));
}

char* ComporJeringuilla::GetNombre(char* nombre) {
    // The caller's buffer needs at least 8 bytes, seven letters and the terminator; a null comes
    // back as null.
    if (nombre) std::strcpy(nombre, "CJering");
    return nombre;
}

ComporAmpolla::ComporAmpolla() : CComporHerramientaDatos<2>(TPB_AMPOLLA, HERR_UTIL) {
    // A new vial thus starts with 0 units and 3 doses, not with the zeros of the field's
    // initialiser.
    LiberaPropio();
}

int32_t ComporAmpolla::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    // Each ampoule fills three doses: a count a description cannot mean is held where the doses still fit.
    m_datos[0] = std::clamp(nodo ? nodo->GetInt("NUMUNIDADES", 1) : 1, 0, INT32_MAX / 3);
    // 5 units give 15 doses; the highest count let through, 715827882, gives 2147483646, which
    // still fits.
    m_datos[1] = 3 * m_datos[0];
    return r;
}

void ComporAmpolla::OnInsertaEnMundo() {
    const int32_t maximo = GetMaxFusionables(TPB_AMPOLLA);
    // Doses are rewritten only when the units change: with a maximum of 4, 9 units become 4 and 12
    // doses, and 0 becomes 1 and 3. A count in range keeps its doses, so a partly used vial is not
    // refilled.
    if (m_datos[0] > maximo) {
        m_datos[0] = maximo;
        m_datos[1] = 3 * maximo;
    } else if (m_datos[0] == 0) {
        m_datos[0] = 1;
        m_datos[1] = 3;
    }
}

bool ComporAmpolla::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorFraccion(texto, tam, m_datos[0], GetMaxFusionables(TPB_AMPOLLA));
}

// Rags have no tool class: 0 is the bit mask they pass on.
ComporTrapo::ComporTrapo() : CComporHerramientaDatos<2>(TPB_TRAPOS, 0) {}

int32_t ComporTrapo::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    m_datos[0] = nodo ? nodo->GetInt("NUMRETALES", 1000) : 1000;
    char rango[201] = {};
    if (nodo) nodo->GetCadena("TIPO_TRAPOS", rango, sizeof rango, "");
    static const char* const kRangos[] = {"RANGO_NINGUNO", "RANGO_SOLDADO", "RANGO_CABO", "RANGO_OFICIAL"};
    // The place in the table is the rank, matched without regard to case: "rango_cabo" gives 2. An
    // unknown or empty text matches nothing and leaves m_datos[1] alone.
    for (int32_t i = 0; i < 4; i++)
        if (strcasecmp(rango, kRangos[i]) == 0) m_datos[1] = i;
    return r;
}

namespace {
constexpr int32_t MSG_TOCA = 38, MSG_SALE_INV = 42, MSG_ENTRA_INV = 43, MSG_CEPO_PUESTO = 184;

// Every side sees the entity, or none does, in both per-side arrays.
void VisibleATodos(CBicho* b, bool visible) {
    for (int32_t i = 0; i < 5; i++) {
        if (visible) {
            b->SetVisibleBandosEnemigos(i);
            b->SetVisibleBandos(i);
            b->SetFlagsBandoA(i);
            b->SetFlagsBandoAEnemigos(i);
        } else {
            b->ClearVisibleBandos(i);
            b->ClearVisibleBandosAmigos(i);
            b->ClearFlagsBandoA(i);
            b->ClearFlagsBandoAAmigos(i);
        }
        b->UpdateVisible();
    }
}
} // namespace

int32_t ComporCepo::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    // Loaded at reading under the same code that MSG_TOCA later plays.
    LoadSonido(CodigoDeTexto("CEPO"));
    return r;
}

int32_t ComporCepo::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_CEPO, nullptr);
    SetBitsHerramienta(bicho, HERR_UTIL);
    return 0;
}

void ComporCepo::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    // For the setting and touching messages datos must be a unit's entity; the inventory ones
    // ignore it.
    auto* unidad = static_cast<CBicho*>(datos);
    switch (codigo) {
    case MSG_CEPO_PUESTO:
        if (!unidad) break;
        m_armado = 1;
        if (CAnimador2d* a = m_pBicho->GetAnimador2d()) a->SetSecuencia("ABIERTO", 0.0f);
        // The side is copied when the trap is set, so a later change of the placer's side does not
        // alter whom it catches.
        m_bando = unidad->GetBandoActual();
        m_pBicho->SetVisibleBandos(m_bando);
        m_pBicho->ClearVisibleBandos(m_bando);
        m_pBicho->SetFlagsBandoA(m_bando);
        m_pBicho->ClearFlagsBandoA(m_bando);
        m_pBicho->UpdateVisible();
        plat::Traza("%s: puesto por %s, abierto", m_pBicho->GetNombre(), unidad->GetNombre());
        break;
    case MSG_TOCA: {
        // The armed test comes first, so a trap that was never set does not put its side of -1 to
        // IsBandoEnemigo.
        if (!m_armado || !unidad || !GetServiciosMundo()->IsBandoEnemigo(m_bando, unidad->GetBandoActual()))
            break;
        const int32_t tipo = unidad->GetTipoObjeto();
        // An enemy of another kind passes over and leaves the trap armed.
        if (tipo != TPB_SOLDADO && tipo != TPB_PATRULLERO && tipo != TPB_MANEJABLE) break;
        // Disarmed before the impact is sent: one setting catches one unit, and a touch raised
        // meanwhile finds it closed.
        m_armado = 0;
        if (CAnimador2d* a = m_pBicho->GetAnimador2d()) a->SetSecuencia("CERRADO", 0.0f);
        plat::Traza("%s: atrapa a %s, cerrado", m_pBicho->GetNombre(), unidad->GetNombre());
        unidad->SetVisibleBandos(m_bando);
        unidad->SetFlagsBandoA(m_bando);
        // Lives on the stack, so it is valid only while the unit handles the message.
        CDatosImpacto impacto;
        impacto.fuente = m_pBicho;
        impacto.causa.Set(CAUSA_IMPACTO_SALVAJE, -1, m_pBicho);
        unidad->RecibeMensaje(MSG_IMPACTO, &impacto);
        PlaySonidoPos(CodigoDeTexto("CEPO"), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(),
                      m_pBicho->GetNombre(), 0.75f);
        break;
    }
    // These two messages change only who sees the trap; m_armado and m_bando stay.
    case MSG_SALE_INV:
        VisibleATodos(m_pBicho, true);
        break;
    case MSG_ENTRA_INV:
        VisibleATodos(m_pBicho, false);
        break;
    default:
        break;
    }
}

// The armed byte goes first, then the side; the same order serves writing and reading.
int32_t ComporCepo::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeU8(w, &m_armado, f) != 0 || SerializeI32(w, &m_bando, f) != 0;
}
