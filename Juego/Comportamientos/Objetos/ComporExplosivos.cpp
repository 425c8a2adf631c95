// The explosive record's saved form, the armed explosives and the mine.
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"

#include "Juego/Caminos/NombresBando.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {
// The message codes the mine answers to. RecibeMensaje reads the data pointer as a unit for each
// code except the impact, so a new code with other data needs its own cast there.
constexpr int32_t MSG_TOCA = 38, MSG_SALE_INV = 42, MSG_ENTRA_INV = 43, MSG_ARMA = 123, MSG_DESARMA = 124,
                  MSG_EXCLUYE = 125, MSG_INCLUYE = 126, MSG_REVELA = 127, MSG_TOMA_CARGO = 188,
                  MSG_DETONA = 190, MSG_ACTIVADO = 191, MSG_ZAPADOR_CERCA = 238, MSG_ZAPADOR_LEJOS = 239;
constexpr uint32_t LISTA_EJECUCION = 64;
constexpr int32_t EXPLOSION_MINA = 0;
constexpr float kOcultoNino = 100.0f;

// Plain pointers with no ownership: an entity has to be taken out before it is destroyed, or the
// readers of the list are left with a dangling pointer.
std::vector<CBicho*> g_armados;

} // namespace

bool CausaExplosiva(int32_t codigo) {
    switch (codigo) {
    case 1:  // PISTOLA
    case 4:  // RIFLE
    case 5:  // RIFLECORTO
    case 6:  // METRALLETA
    case 8:  // CANION
    case 10: // LANZALLAMAS
    case 11: // EXPLOSION
        return true;
    default:
        return false;
    }
}

namespace {
// The required keys read in order; the first missing one stops the chain with 1.
struct LectorObligatorio {
    const CNodoEtiqueta* nodo;
    // Stays at 1 after the first missing key, which turns the later calls into no-ops. If ALTURA
    // is missing, RADIOINI and RADIOFIN are already stored while VELEXPANSION and the rest keep
    // their reset values.
    int32_t r = 0;
    void F(const char* clave, float* destino) {
        if (r != 0) return;
        if (!nodo || !nodo->GetHijo(clave)) {
            r = 1;
            return;
        }
        *destino = nodo->GetFloat(clave, 0.0f);
    }
    void I(const char* clave, int32_t* destino) {
        if (r != 0) return;
        if (!nodo || !nodo->GetHijo(clave)) {
            r = 1;
            return;
        }
        *destino = nodo->GetInt(clave, 0);
    }
};
} // namespace

// This is the live list, not a copy: arming or disarming a mine while looping over it can
// invalidate the loop's iterators.
const std::vector<CBicho*>& GetExplosivosArmados() {
    return g_armados;
}

void AddArmado(CBicho* b) {
    if (b && std::find(g_armados.begin(), g_armados.end(), b) == g_armados.end()) g_armados.push_back(b);
}
void RemoveArmado(CBicho* b) {
    // Removing an entity that is not listed, or null, changes nothing, so callers need not check
    // first.
    g_armados.erase(std::remove(g_armados.begin(), g_armados.end(), b), g_armados.end());
}

bool SinNinoEnRadio(const CBicho* bicho, float radio) {
    const float* p = bicho->GetPosicion();
    for (const CBicho* n : GetListaNinos()) {
        if (!n) continue;
        const float* q = n->GetPosicion();
        const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
        // Squared distances are compared, which spares the square root; a child exactly at the
        // radius counts as inside. The entity itself must not be null, which ImpactoHaceExplotar
        // checks before calling.
        if (dx * dx + dy * dy + dz * dz <= radio * radio) return false;
    }
    return true;
}

bool ImpactoHaceExplotar(const CBicho* bicho, float radio, const CDatosImpacto* impacto) {
    // The null tests must stay ahead of the cause and the child search, which dereference both
    // pointers. With a radius of 150, a child at 250 or nearer stops the explosion.
    return bicho && impacto && CausaExplosiva(impacto->causa.codigo) &&
           SinNinoEnRadio(bicho, radio + kOcultoNino);
}

int32_t CDatosExplosivo::Serialize(int32_t w, CFlujoGrabacion* f) {
    // Field order is the saved format: six 4-byte values make 24, then 5 + 1 + 1 bytes give 31.
    // The trailing padding byte of the struct is not written.
    if (SerializeI32(w, &flags, f) != 0 || SerializeI32(w, &reservado, f) != 0 ||
        SerializeI32(w, &cantidad, f) != 0 || SerializeF32(w, &radio, f) != 0 ||
        SerializeF32(w, &reservadoF, f) != 0 || SerializeI32(w, &bandoDueno, f) != 0 ||
        SerializeDatos(f, w, conocidoPorBando, 5) != 0 || SerializeU8(w, &deArcos, f) != 0 ||
        SerializeU8(w, &contracarro, f) != 0)
        return 1;
    return SerializeRefBicho(w, &manipulador, f) != 0 || SerializeRefBicho(w, &armador, f) != 0;
}

ComporMina::~ComporMina() {
    // Goes by m_listada and not m_pBicho, so the list lets the entity go even if the behaviour's
    // own pointer has changed.
    Deslista();
    LiberaPropio();
}

void ComporMina::LiberaPropio() {
    // Resets the record and the working fields but leaves m_listada alone, since forgetting it
    // here would strand the entity in the armed list. The owner becomes 2 in place of the struct's
    // default of -1.
    m_datos = CDatosExplosivo{};
    m_datos.bandoDueno = 2;
    m_pExcluido = nullptr;
    m_disparada = m_detonar = m_eventoEnviado = 0;
    m_radioIni = m_altura = m_velExpansion = 0.0f;
    std::memset(m_trozos, 0, sizeof m_trozos);
    m_duracion = m_numBrazos = m_numTrozos = 0;
    m_primerTick = 1;
}

int32_t ComporMina::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    Reset();
    // A base failure is kept in r but does not stop the reading. The chain's result counts only if
    // the base succeeded, and the optional keys are read even when the load will return 1.
    int32_t r = CComportamiento::Load(nodo);
    LectorObligatorio l{nodo};
    l.F("RADIOINI", &m_radioIni);
    l.F("RADIOFIN", &m_datos.radio);
    l.F("ALTURA", &m_altura);
    l.F("VELEXPANSION", &m_velExpansion);
    l.I("DURACION", &m_duracion);
    l.I("NUM_BRAZOS", &m_numBrazos);
    l.I("NUM_TROZOS", &m_numTrozos);
    // Read only when the whole chain succeeded; a missing TROZOS leaves an empty text and is no
    // error.
    if (l.r == 0 && nodo) nodo->GetCadena("TROZOS", m_trozos, sizeof m_trozos, "");
    if (r == 0) r = l.r;
    if (nodo) {
        m_datos.cantidad = nodo->GetInt("NUMUNIDADES", 1);
        char bando[64];
        nodo->GetCadena("BANDOINICIAL", bando, sizeof bando, "");
        // A side name that is not known gives the Germans.
        const int32_t b = ParseBando(bando);
        m_datos.bandoDueno = b < 0 ? 2 : b;
        m_datos.contracarro = nodo->GetBool("CONTRACARRO", false) ? 1 : 0;
    }
    if (r != 0) plat::Traza("Mina: falta una clave obligatoria de la descripcion");
    return r;
}

void ComporMina::Lista() {
    // Drops whatever entity was listed before, so one mine has at most one entry, even after its
    // entity changed.
    Deslista();
    AddArmado(m_pBicho);
    m_listada = m_pBicho;
}

void ComporMina::Deslista() {
    if (m_listada) RemoveArmado(m_listada);
    m_listada = nullptr;
}

void ComporMina::Arma() {
    // Being armed means three things kept in step: the list entry, the OBJ_DISPARABLE bit and the
    // ARMADO flag. Desarma undoes all three. The entity must be attached.
    Lista();
    m_pBicho->Flags(PALABRA_OBJETO) |= OBJ_DISPARABLE;
    m_datos.flags |= CDatosExplosivo::ARMADO;
}

void ComporMina::Desarma() {
    // Returns without touching the list when the flag is already clear, which is why ClearBicho
    // and Restaura call Deslista themselves.
    if (!(m_datos.flags & CDatosExplosivo::ARMADO)) return;
    if (m_pBicho) m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_DISPARABLE;
    Deslista();
    m_datos.flags &= ~CDatosExplosivo::ARMADO;
}

int32_t ComporMina::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    // The kind is chosen from contracarro, so Load has to run before this. The entity is given the
    // address of m_datos, which later changes keep using.
    bicho->SetTipoObjeto(m_datos.contracarro ? TPB_MINACONTRACARRO : TPB_MINA, &m_datos);
    bicho->Flags(PALABRA_OBJETO) |= OBJ_MINA;
    // A mine whose record already says armed is not armed or listed again here; Restaura puts such
    // a mine back on the list after a load.
    if (!(m_datos.flags & CDatosExplosivo::ARMADO)) {
        Arma();
        bicho->SetFlagsBandoA(m_datos.bandoDueno);
        bicho->UpdateVisible();
    }
    m_disparada = 0;
    return 0;
}

void ComporMina::ClearBicho() {
    // Disarming needs m_pBicho to clear the entity's bit, so it precedes the base call. Deslista
    // then covers a listed entity whose ARMADO flag was already clear.
    Desarma();
    Deslista();
    m_disparada = 0;
    CComportamiento::ClearBicho();
}

void ComporMina::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    CorrigePila(&m_datos.cantidad, GetMaxFusionables(TPB_MINA));
    // A mine with a carrier goes back to owner 2 and is inert until MSG_ARMA gives it a new owner
    // and arms it.
    if (m_pBicho->GetPortador()) {
        m_datos.bandoDueno = 2;
        Desarma();
        m_disparada = 0;
    } else {
        m_pBicho->ClearVisibleBandos(m_datos.bandoDueno);
        m_pBicho->UpdateVisible();
    }
}

void ComporMina::Restaura() {
    // The list of armed explosives is not saved: the mines that were armed join it again. Attaching
    // the behaviour on the load armed it afresh, so a mine already spent is disarmed again here.
    if (m_pBicho && (m_datos.flags & CDatosExplosivo::ARMADO)) {
        Lista();
        m_pBicho->Flags(PALABRA_OBJETO) |= OBJ_DISPARABLE;
    } else if (m_pBicho) {
        Deslista();
        m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_DISPARABLE;
    }
    // What each side sees of the mine was saved; the local side is known again only now.
    if (m_pBicho) m_pBicho->UpdateVisible();
}

void ComporMina::SetBandoConocedor(int32_t t) {
    // A negative side means nobody, as when MSG_ENTRA_INV finds no carrier, and leaves all
    // knowledge as it was.
    if (t < 0 || !m_pBicho) return;
    CServiciosMundo* s = GetServiciosMundo();
    for (int32_t i = 0; i < 5; i++) {
        // Friends of the side learn of the mine and its enemies forget it. A side that is neither
        // keeps its earlier value.
        if (s->IsBandoAmigo(t, i))
            m_datos.conocidoPorBando[i] = 1;
        else if (s->IsBandoEnemigo(t, i))
            m_datos.conocidoPorBando[i] = 0;
    }
    m_pBicho->SetVisibleBandos(t);
    m_pBicho->ClearVisibleBandos(t);
    m_pBicho->SetFlagsBandoA(t);
    m_pBicho->ClearFlagsBandoA(t);
    m_pBicho->UpdateVisible();
}

void ComporMina::AvisaFin() {
    if (m_eventoEnviado) return;
    // Explosion and disarming share this one notice. The mark is set before sending, so a message
    // coming back during the event cannot send it twice. It is also spent when there is no world
    // or script, and laying the mine again does not renew it.
    m_eventoEnviado = 1;
    if (CMundo* m = GetMundo())
        if (ISeccionesScript* g = m->GetScript()) g->SendEvento(CodigoDeTexto("FDMT"));
}

void ComporMina::Dispara() {
    // Only marks the mine; the blast waits for Tick, for which the entity joins the execution
    // list. The handler is told now, before the explosion.
    m_disparada = 1;
    if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, LISTA_EJECUCION);
    if (m_datos.manipulador) m_datos.manipulador->RecibeMensaje(MSG_ACTIVADO, nullptr);
}

void ComporMina::Tick() {
    if (!m_pBicho) return;
    // Done once, and the flag is saved, so a restored mine does not overwrite what the sides have
    // learnt since.
    if (m_primerTick) {
        SetBandoConocedor(m_datos.bandoDueno);
        m_primerTick = 0;
    }
    const bool armada = (m_datos.flags & CDatosExplosivo::ARMADO) != 0;
    // A step or hit needs the mine armed and unspent, while m_detonar works on a disarmed one too.
    // Explota still refuses a mine that has already exploded.
    if ((m_disparada && armada && !(m_datos.flags & CDatosExplosivo::EXPLOTADO)) || m_detonar) Explota();
}

void ComporMina::Explota() {
    if (m_datos.flags & CDatosExplosivo::EXPLOTADO) return;
    const float* p = m_pBicho->GetPosicion();
    plat::Traza("%s: explota en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), p[0], p[1], p[2]);
    CMundo* mundo = GetMundo();
    if (mundo) {
        // The blast comes before the entity leaves its world lists, and the entity is passed along
        // with it. An impact message arriving meanwhile can only set m_disparada, which is cleared
        // below.
        mundo->GetRadioGranada(p, m_pBicho->GetSector(), EXPLOSION_MINA, m_pBicho);
        mundo->Explosion(p, m_pBicho->GetSector(), 1);
        mundo->RemoveBichoListas(m_pBicho, m_pBicho->m_categoriasMundo);
    }
    PlaySonidoPos(CodigoDeTexto("EXB1"), p, m_pBicho->GetEscenario(), m_pBicho->GetNombre(), 0.75f);
    if (mundo && mundo->GetGestorRuidos())
        mundo->GetGestorRuidos()->AddRuido(CodigoDeTexto("EXPL"), p, m_pBicho->GetSector(), m_pBicho);
    m_pBicho->SetPintable(0);
    // EXPLOTADO goes on before the event is sent, so a detonation asked for in reply returns at
    // once from Explota.
    m_datos.flags |= CDatosExplosivo::EXPLOTADO;
    Desarma();
    m_disparada = m_detonar = 0;
    AvisaFin();
}

void ComporMina::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    // Every code but the impact carries a unit, or nothing.
    auto* unidad = codigo != MSG_IMPACTO ? static_cast<CBicho*>(datos) : nullptr;
    // With no unit the side is -1, which the range tests in the cases below turn away.
    const int32_t s = unidad ? unidad->GetBandoActual() : -1;
    const bool armada = (m_datos.flags & CDatosExplosivo::ARMADO) != 0;
    switch (codigo) {
    case MSG_IMPACTO:
        // An unarmed mine can be marked by a hit too, but Tick does not explode it for that, and
        // arming it clears the mark. Once marked, further hits skip the cause and child tests.
        if (m_disparada || ImpactoHaceExplotar(m_pBicho, m_datos.radio, static_cast<CDatosImpacto*>(datos)))
            Dispara();
        break;
    case MSG_TOCA: {
        if (!armada || m_disparada || !unidad) break;
        CServiciosMundo* w = GetServiciosMundo();
        bool activa;
        // An anti-vehicle mine reacts only to enemy vehicles and ignores the exclusion and the
        // handler, which matter just for the ordinary mine.
        if (m_datos.contracarro) {
            activa = unidad->GetTipoObjeto() == TPB_VEHICULO &&
                     w->IsBandoEnemigo(unidad->GetBandoActual(), m_datos.bandoDueno);
        } else {
            // Vehicles are judged by their current side, and other units by GetBando, so a unit
            // whose two sides differ is not judged by the current one.
            const int32_t bando =
                unidad->GetTipoObjeto() == TPB_VEHICULO ? unidad->GetBandoActual() : unidad->GetBando();
            activa = unidad != m_pExcluido && unidad != m_datos.manipulador && m_datos.bandoDueno != -1 &&
                     w->IsBandoEnemigo(bando, m_datos.bandoDueno);
        }
        if (activa) {
            plat::Traza("%s: la pisa %s", m_pBicho->GetNombre(), unidad->GetNombre());
            Dispara();
        }
        break;
    }
    case MSG_SALE_INV:
        for (int32_t i = 0; i < 5; i++)
            m_pBicho->SetVisibleBandos(i);
        m_pBicho->UpdateVisible();
        break;
    case MSG_ENTRA_INV:
        SetBandoConocedor(m_pBicho->GetPortador() ? m_pBicho->GetPortador()->GetBandoActual() : -1);
        break;
    case MSG_ARMA:
        // Without a unit there is no side to own the mine, so the order is dropped.
        if (!unidad) break;
        m_datos.bandoDueno = s;
        m_datos.armador = unidad;
        m_pBicho->SetVisibleBandos(s);
        m_pBicho->ClearVisibleBandos(s);
        m_pBicho->SetFlagsBandoA(s);
        m_pBicho->ClearFlagsBandoA(s);
        m_pBicho->UpdateVisible();
        // A mine already armed only changes owner and armer; its list entry and flags stand.
        if (!armada) {
            Arma();
            m_pBicho->UpdateVisible();
            m_pBicho->SetFlagsBandoA(s);
        }
        // Forgets a trigger left from before, which would otherwise explode the mine at its next
        // tick now that it is armed.
        m_disparada = 0;
        break;
    case MSG_DESARMA:
        // Sent even if the mine was not armed, as AvisaFin looks only at its own mark.
        AvisaFin();
        Desarma();
        m_disparada = 0;
        break;
    case MSG_EXCLUYE:
        m_pExcluido = unidad;
        break;
    case MSG_INCLUYE:
        m_pExcluido = nullptr;
        break;
    case MSG_REVELA:
        // The range test must precede the array read, which has five entries. A side that already
        // knows the mine needs no second reveal.
        if (s < 0 || s >= 5 || m_datos.conocidoPorBando[s]) break;
        m_pBicho->SetVisibleBandos(s);
        m_pBicho->UpdateVisible();
        m_pBicho->SetFlagsBandoA(s);
        // Makes the knowledge lasting and spreads it to friendly sides, so sapper messages from
        // them no longer change what is seen.
        SetBandoConocedor(s);
        break;
    case MSG_TOMA_CARGO:
        m_datos.manipulador = unidad;
        break;
    case MSG_DETONA:
        // Skips the armed test in Tick, unlike Dispara, and does not notify the handler.
        m_detonar = 1;
        if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, LISTA_EJECUCION);
        break;
    case MSG_ZAPADOR_CERCA:
        if (s < 0 || s >= 5 || m_datos.conocidoPorBando[s]) break;
        // Shows the mine without marking it in conocidoPorBando, so MSG_ZAPADOR_LEJOS can hide it
        // again when the sapper goes away.
        m_pBicho->SetVisibleBandos(s);
        m_pBicho->UpdateVisible();
        break;
    case MSG_ZAPADOR_LEJOS:
        // A side that learnt of the mine in the meantime keeps seeing it.
        if (s < 0 || s >= 5 || m_datos.conocidoPorBando[s]) break;
        m_pBicho->ClearVisibleBandosAmigos(s);
        m_pBicho->UpdateVisible();
        break;
    default:
        break;
    }
}

bool ComporMina::GetTextoContador(char* texto, int32_t tam) {
    // The limit is asked for TPB_MINA even when the mine is the anti-vehicle kind, as in
    // OnInsertaEnMundo.
    return TextoContadorFraccion(texto, tam, m_datos.cantidad, GetMaxFusionables(TPB_MINA));
}

int32_t ComporMina::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (m_datos.Serialize(w, f) != 0 || SerializeRefBicho(w, &m_pExcluido, f) != 0) return 1;
    // Filler that keeps the saved layout in multiples of four: 3 flags + 1, 70 characters + 2, and
    // the first-tick flag + 3. Reading takes these bytes in and discards them, so the order and
    // sizes must match on both sides.
    uint8_t relleno[3] = {};
    return SerializeU8(w, &m_disparada, f) != 0 || SerializeU8(w, &m_detonar, f) != 0 ||
           SerializeU8(w, &m_eventoEnviado, f) != 0 || SerializeDatos(f, w, relleno, 1) != 0 ||
           SerializeF32(w, &m_radioIni, f) != 0 || SerializeF32(w, &m_altura, f) != 0 ||
           SerializeF32(w, &m_velExpansion, f) != 0 || SerializeDatos(f, w, m_trozos, 70) != 0 ||
           SerializeDatos(f, w, relleno, 2) != 0 || SerializeI32(w, &m_duracion, f) != 0 ||
           SerializeI32(w, &m_numBrazos, f) != 0 || SerializeU8(w, &m_primerTick, f) != 0 ||
           SerializeDatos(f, w, relleno, 3) != 0 || SerializeI32(w, &m_numTrozos, f) != 0;
}
