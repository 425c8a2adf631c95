// The grenades', molotovs' and their fire's reading, throw, flight, messages and saved forms.
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Interacciones/EntradasInteraccion.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {
// Takes a thrown weapon from its description through its flight to its blast or fire. MSG_LANZADO
// stores the thrower, the landing point and the ticks of flight; Tick counts them down, sets off
// the effect and removes the entity. A set m_pLanzador marks a weapon in flight, so it is cleared
// on landing. A molotov builds its fire as a new entity with its own behaviour, which burns for a
// set time and sends an impact to what touches it.
constexpr int32_t MSG_LANZADO = 128, MSG_DEJA_DE_MANEJAR = 187, MSG_TOMA_CARGO = 188, MSG_SUELTA = 189,
                  MSG_EXPLOTA = 190, MSG_GRANADA_CHUSMA = 277, MSG_RECARGA = 279, MSG_TOCA = 38;
// Two list bits in one mask, 1 | 4 = 5, so a single call takes the entity off both.
constexpr uint32_t LISTAS_SELECCION_VISIBLE = 1 | 4;
constexpr int32_t CHUSMA_SINTIPO = 9;
constexpr int32_t CAUSA_MOLOTOV = 9, EXPLOSION_MOLOTOV = 9;

void SacaDeListas(CBicho* b, uint32_t mascara) {
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(b, mascara);
}
void Retira(CBicho* b) {
    if (CMundo* m = GetMundo()) m->RemoveBicho(b);
}
} // namespace

int32_t GetTicksVuelo(const float* desde, const float* hasta) {
    const float dx = hasta[0] - desde[0], dy = hasta[1] - desde[1], dz = hasta[2] - desde[2];
    // The straight distance over 30, cut to whole ticks: 310 units give 10, and anything under 30
    // gives 0.
    return int32_t(std::sqrt(dx * dx + dy * dy + dz * dz) * 0.033333335f);
}

int32_t CComporLanzable::Load(CNodoEtiqueta* nodo) {
    Reset();
    const int32_t cantidad = nodo ? nodo->GetInt("NUMUNIDADES", 1) : 1;
    const int32_t r = CComportamiento::Load(nodo);
    // Written after the base's reading, so that reading cannot overwrite it. The value is taken as
    // it stands; the pile limit waits for OnInsertaEnMundo.
    Cantidad() = cantidad;
    return r;
}

int32_t CComporLanzable::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(m_tipo, GetDatosTipo());
    SetBitsHerramienta(bicho, HERR_ARMA);
    return 0;
}

void CComporLanzable::RecibeMensaje(int32_t codigo, void* datos) {
    // A throw needs its record and a thrower; without them nothing changes.
    if (codigo != MSG_LANZADO || !datos || !m_pBicho) return;
    const auto* r = static_cast<const CRegistroLanzamiento*>(datos);
    if (!r->lanzador) return;
    m_pLanzador = r->lanzador;
    for (int i = 0; i < 3; i++)
        m_aterrizaje.pos[i] = r->pos[i];
    m_aterrizaje.sector = r->sector;
    // A target only sets the length of the flight: its position is measured now and not followed,
    // and the landing point stays r->pos.
    m_vuelo = GetTicksVuelo(m_pLanzador->GetPosicion(), r->objetivo ? r->objetivo->GetPosicion() : r->pos);
    // It leaves these lists but not the world until the flight ends and Retira takes it out.
    SacaDeListas(m_pBicho, LISTAS_SELECCION_VISIBLE);
    plat::Traza("%s: lanzada por %s a (%.1f, %.1f, %.1f), %d ticks de vuelo", m_pBicho->GetNombre(),
                m_pLanzador->GetNombre(), r->pos[0], r->pos[1], r->pos[2], int(m_vuelo));
}

bool CComporLanzable::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorFraccion(texto, tam, Cantidad(), GetMaxFusionables(m_tipo));
}

void ComporGranada::LiberaPropio() {
    m_pLanzador = nullptr;
    m_aterrizaje = CDato12{};
    m_vuelo = 0;
    m_datos = CDatosGranada{};
    m_pManipulador = m_pDuenoChusma = nullptr;
}

void ComporGranada::OnInsertaEnMundo() {
    CorrigePila(&m_datos.cantidad, GetMaxFusionables(TPB_GRANADA));
    // The owner is whoever carries the grenade as it enters the world; a carrier of kind
    // CHUSMA_SINTIPO counts as none.
    m_pDuenoChusma = m_pBicho ? m_pBicho->GetPortador() : nullptr;
    if (m_pDuenoChusma && m_pDuenoChusma->m_tipoChusma == CHUSMA_SINTIPO) m_pDuenoChusma = nullptr;
    if (m_pDuenoChusma) {
        m_pDuenoChusma->RecibeMensaje(MSG_GRANADA_CHUSMA, m_pBicho);
        // An owned grenade holds 2 whatever the pile correction left.
        m_datos.cantidad = 2;
    }
    m_datos.conDuenoChusma = m_pDuenoChusma ? 1 : 0;
}

void ComporGranada::Tick() {
    if (!m_pLanzador || !m_pBicho) return;
    // The test sees the count before it drops: a flight of 2 waits two ticks and blows up on the
    // third. The count is then left at -1.
    if (m_vuelo-- != 0) return;
    const int32_t escenario = GetServiciosMundo()->GetEscenarioSector(m_aterrizaje.sector);
    plat::Traza("%s: explota en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), m_aterrizaje.pos[0],
                m_aterrizaje.pos[1], m_aterrizaje.pos[2]);
    // The thrower's scene is compared with the landing sector's at this moment, not at the throw;
    // when they differ the direct launch is used.
    if (escenario == m_pLanzador->GetEscenario())
        LanzarGranadaAPunto(m_pLanzador, m_aterrizaje.pos, m_pLanzador->m_numeroPersonaje, 0, 1.0f);
    else
        LanzarGranadaDirectaAPunto(m_pLanzador, m_aterrizaje.pos, m_pLanzador->m_numeroPersonaje, 0, 1.0f);
    // The launches above still need the thrower, so it is cleared after them; from then on Tick
    // returns at once.
    m_pLanzador = nullptr;
    Retira(m_pBicho);
}

void ComporGranada::RecibeMensaje(int32_t codigo, void* datos) {
    switch (codigo) {
    case MSG_TOMA_CARGO:
        // The former handler is told before being replaced; a null datos leaves the grenade with
        // none.
        if (m_pManipulador) m_pManipulador->RecibeMensaje(MSG_DEJA_DE_MANEJAR, m_pBicho);
        m_pManipulador = static_cast<CBicho*>(datos);
        break;
    case MSG_SUELTA:
        m_pManipulador = nullptr;
        break;
    case MSG_EXPLOTA:
        if (!m_pBicho) break;
        // Blows up where the entity stands, not at m_aterrizaje. The entity is unlisted and no
        // longer drawn, but is not removed here.
        ExplotarGranadaEnPunto(m_pBicho->GetPosicion(), m_pBicho->GetSector(), 0, 1, 1.0f);
        SacaDeListas(m_pBicho, LISTAS_SELECCION_VISIBLE);
        m_pBicho->SetPintable(0);
        break;
    case MSG_RECARGA:
        if (m_datos.cantidad < 2) m_datos.cantidad++;
        break;
    default:
        CComporLanzable::RecibeMensaje(codigo, datos);
        break;
    }
    // Cases leave by break rather than return so that this flag in the kind data follows the
    // pointer after every message.
    m_datos.conManipulador = m_pManipulador ? 1 : 0;
}

// On reading, the ticks must be 0 or more with a thrower; without one -1 also passes, the value a
// finished flight leaves.
int32_t ComporGranada::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (SerializeRefBicho(w, &m_pLanzador, f) != 0 || SerializeF32s(w, m_aterrizaje.pos, 3, f) != 0 ||
        SerializeRefEnte(w, &m_aterrizaje.sector, f) != 0 || SerializeI32(w, &m_vuelo, f) != 0 ||
        SerializeRefBicho(w, &m_pManipulador, f) != 0 || SerializeRefBicho(w, &m_pDuenoChusma, f) != 0 ||
        SerializeI32(w, &m_datos.cantidad, f) != 0)
        return 1;
    // A grenade in flight counts its ticks down to 0, when it blows up and lets its thrower go.
    if (!w && CompruebaRango(m_vuelo, m_pLanzador ? 0 : -1, INT32_MAX, "grenade flight ticks") != 0) return 1;
    // The two flags are not saved; they are rebuilt from the references just handled.
    m_datos.conManipulador = m_pManipulador ? 1 : 0;
    m_datos.conDuenoChusma = m_pDuenoChusma ? 1 : 0;
    return 0;
}

void ComporMolotov::LiberaPropio() {
    m_pLanzador = nullptr;
    m_aterrizaje = CDato12{};
    m_vuelo = 0;
    m_cantidad = 1;
}

void ComporMolotov::OnInsertaEnMundo() {
    CorrigePila(&m_cantidad, GetMaxFusionables(TPB_MOLOTOV));
}

void ComporMolotov::Tick() {
    // Tested before the count drops, so 0 means fire on this tick. The count also falls while
    // nobody has thrown it, hence the test for a thrower.
    if (m_pLanzador && m_pBicho && m_vuelo == 0) {
        // CreaFuego writes the thrower's name into the fire, so it must run before the pointer is
        // cleared.
        CreaFuego();
        m_pLanzador = nullptr;
        Retira(m_pBicho);
    }
    // Only 0 tells: past it the count rests at the bottom of its range rather than run off it.
    if (m_vuelo > INT32_MIN) m_vuelo--;
}

void ComporMolotov::CreaFuego() {
    CMundo* mundo = GetMundo();
    CServiciosMundo* s = GetServiciosMundo();
    const char* escenario = s->GetNombreEscenario(s->GetEscenarioSector(m_aterrizaje.sector));
    // If anything needed is lacking there is no fire, yet Tick still removes the bottle.
    if (!mundo || !g_pGestorParser || !escenario || !mundo->GetContadorNombres()) return;
    char token[64];
    if (!mundo->GetContadorNombres()->GetNombreUnico("13VOTOLOMNOISOLPXE13", token, sizeof token)) return;
    char texto[1024];
    // The fire is described as text and read like an authored entity. The thrower travels by name,
    // which ComporExplosionMolotov::Load looks up again.
    std::snprintf(texto, sizeof texto,
                  "   [    .TOKEN %s    .POS [ .XYZ ( %f %f %f ) .ESC %s ]    .VOLCOLISION ( Cilindro [ .RADIO %s "
                  ".ALTURA %s ] )    .TIPOCOLISION ATRAVESABLE    .ZONASELECCION ( Cilindro [ .RADIO %s .ALTURA %s "
                  "] )    .COMPORTAMIENTO ( ComporExplosionMolotov [ .LANZADOR %s ] )  ] ",
                  token, double(m_aterrizaje.pos[0]), double(m_aterrizaje.pos[1]), double(m_aterrizaje.pos[2]),
                  escenario, "35", "20", "35", "20", m_pLanzador ? m_pLanzador->GetNombre() : "XOXO");
    CFicheroEtiquetas* doc = g_pGestorParser->ParseTexto(texto, nullptr);
    if (!doc) return;
    auto* fuego = doc->GetRaiz() ? new (std::nothrow) CBicho : nullptr;
    const bool leido = fuego && fuego->Load(doc->GetRaiz(), nullptr) == 0;
    // The document is released whether or not the reading worked, so the root node must not be
    // used past this point.
    g_pGestorParser->Release(doc);
    if (!leido) {
        delete fuego;
        return;
    }
    fuego->InsertaEnMundo();
    // Until the world accepts the fire it belongs to this method, which deletes it on refusal; the
    // lists come only after that.
    if (mundo->AddBicho(fuego) != 0) {
        delete fuego;
        return;
    }
    mundo->AddBichoListas(fuego, 64);
    mundo->AddBichoListas(fuego, 8);
    mundo->AddBichoListas(fuego, 4);
    plat::Traza("%s: arde en %s", m_pBicho->GetNombre(), token);
}

// On reading, the ticks are checked only when there is a thrower: an unthrown molotov counts below
// 0 in Tick, so a negative value is normal there.
int32_t ComporMolotov::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (SerializeRefBicho(w, &m_pLanzador, f) != 0 || SerializeF32s(w, m_aterrizaje.pos, 3, f) != 0 ||
        SerializeRefEnte(w, &m_aterrizaje.sector, f) != 0 || SerializeI32(w, &m_vuelo, f) != 0 ||
        SerializeI32(w, &m_cantidad, f) != 0)
        return 1;
    // A thrown one catches fire at 0 and lets its thrower go.
    return !w && m_pLanzador ? CompruebaRango(m_vuelo, 0, INT32_MAX, "molotov flight ticks") : 0;
}

void ComporExplosionMolotov::LiberaPropio() {
    m_quema = m_animacion = 0;
    m_pLanzador = nullptr;
}

int32_t ComporExplosionMolotov::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    // Both lengths come from the game parameters; if both are 0 the first tick removes the fire.
    m_animacion = GetParametroEntero("TICKS_EXPLOSION_MOLOTOV_ANIMACION", 0);
    m_quema = GetParametroEntero("TICKS_EXPLOSION_MOLOTOV_VOLUMEN", 0);
    char nombre[33] = {};
    if (nodo) nodo->GetCadena("LANZADOR", nombre, sizeof nombre, "");
    m_pLanzador = nombre[0] ? GetServiciosMundo()->BuscaBicho(nombre) : nullptr;
    // Held in a local across the base's reading and put back after it, so the thrower survives
    // whatever that does to the member.
    CBicho* lanzador = m_pLanzador;
    const int32_t r = CComportamiento::Load(nodo);
    m_pLanzador = lanzador;
    return r;
}

int32_t ComporExplosionMolotov::SetBicho(CBicho* bicho) {
    const int32_t r = CComportamiento::SetBicho(bicho);
    // With no entity given, the one already attached marks the place of the flare.
    CBicho* b = bicho ? bicho : m_pBicho;
    if (!b) return r;
    // The fire flares up even when the entity already had a behaviour.
    if (CMundo* m = GetMundo()) m->Explosion(b->GetPosicion(), b->GetSector(), EXPLOSION_MOLOTOV);
    if (r != 0) return r;
    bicho->SetTipoObjeto(TPB_EXPLOSION_MOLOTOV, nullptr);
    // Set by OR to keep the word's other bits; Tick clears this same bit before it removes the
    // fire.
    bicho->Flags(PALABRA_SENUELO) |= SENUELO_FUEGO;
    return 0;
}

void ComporExplosionMolotov::Tick() {
    if (m_animacion > 0) m_animacion--;
    if (m_quema > 0) m_quema--;
    // The longer count decides: with 40 ticks of animation and 25 of burning, touches stop hurting
    // after the 25th and the entity goes on the 40th.
    if (m_animacion == 0 && m_quema == 0 && m_pBicho) {
        m_pBicho->Flags(PALABRA_SENUELO) &= ~SENUELO_FUEGO;
        Retira(m_pBicho);
    }
}

void ComporExplosionMolotov::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_TOCA || m_quema == 0 || !datos || !m_pBicho) return;
    CDatosImpacto impacto;
    // The source is the thrower, not the fire, and may be null; the position is the fire's own.
    impacto.fuente = m_pLanzador;
    impacto.causa.Set(CAUSA_MOLOTOV, -1, m_pLanzador);
    for (int i = 0; i < 3; i++)
        impacto.pos[i] = m_pBicho->GetPosicion()[i];
    impacto.sector = m_pBicho->GetSector();
    static_cast<CBicho*>(datos)->RecibeMensaje(MSG_IMPACTO, &impacto);
}

// The ticks left are saved, not the full lengths, so a restored fire burns only the rest.
int32_t ComporExplosionMolotov::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeI32(w, &m_quema, f) != 0 || SerializeI32(w, &m_animacion, f) != 0 ||
           SerializeRefBicho(w, &m_pLanzador, f) != 0;
}

int32_t ComporGranadaGranadero::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    // Ammunition is made unlimited only after a good reading; a failed one keeps what LiberaPropio
    // left.
    if (r == 0) m_datos.municion = MUNICION_ILIMITADA;
    return r;
}

int32_t ComporGranadaGranadero::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_GRANADA_GRANADERO, &m_datos);
    SetBitsHerramienta(bicho, HERR_ARMA);
    return 0;
}

// Fields are saved one by one, so the struct's padding stays out of the saved form.
int32_t ComporGranadaGranadero::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeI32(w, &m_datos.primera, f) != 0 || SerializeI32(w, &m_datos.municion, f) != 0 ||
           SerializeU8(w, &m_datos.byte, f) != 0;
}

int32_t ComporCajaGranadas::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_CAJA_GRANADAS, nullptr);
    SetBitsHerramienta(bicho, HERR_CAJA_GRANADAS);
    // Reached only once the base has accepted the entity, so a refused box is not highlighted.
    bicho->SetResaltado(true);
    return 0;
}
