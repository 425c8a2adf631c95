// The running mission behind the network game.
#include "Red/CJuegoRedMision.h"

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Intendencia/Escuadras/EnteEscuadra.h"
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Ordenes/CColaOrdenes.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Plataforma/Traza.h"
#include "Red/ArgumentosOrdenRed.h"
#include "Red/CPropietariosRed.h"
#include "Red/VerbosInterfazRed.h"
#include "utils/CBufferMemoria.h"
#include "utils/CIdNombre.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/LittleEndian.h"

namespace {

CMision* Mision() {
    return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr;
}

// The exchange marks a unit another player's unit is searching or robbing.
constexpr uint32_t COND_EXAMINADO = 0x1000000u;
constexpr int PALABRA_CONDICION = 11;

// How near the exchange window keeps its two units (squared), doubled for the turns an order waits.
constexpr float ALCANCE_INTERCAMBIO_CUADRADO = 4 * kAlcanceIntercambioCuadrado;

// Verbs that move or mark what units carry: every unit they name is a giver, a receiver, an object
// held or the partner of an exchange.
bool IsVerboDeObjetos(int32_t verbo) {
    const CVerboOrden* v = CVerboOrden::Get(verbo);
    const int32_t t = v ? v->tipoArgumento : 0;
    return ComporUsuario::IsVerboInventario(verbo) || t == 13 || t == 14 || t == 15 || t == 18 || t == 19;
}

// Another player's unit stands in an exchange with the ordered one: it is laid open to it and near it,
// or in the same vehicle.
bool IsParejaIntercambio(const CBicho* otro, const CBicho* unidad) {
    if (!(otro->GetFlags(PALABRA_CONDICION) & COND_EXAMINADO) || !unidad) return false;
    if (otro->GetPadre() || unidad->GetPadre()) return otro->GetPadre() == unidad->GetPadre();
    const float* a = otro->GetPosicion();
    const float* b = unidad->GetPosicion();
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return otro->GetEscenario() == unidad->GetEscenario() && dx * dx + dy * dy + dz * dz < ALCANCE_INTERCAMBIO_CUADRADO;
}

// The unit that answers for a named one: whoever carries it, up the chain of holders.
const CBicho* Tenedor(const CBicho* b) {
    for (int i = 0; b && b->GetPortador() && i < 8; ++i)
        b = b->GetPortador();
    return b;
}

// The first unit an order of objects names that belongs to another player and is not the ordered
// unit's exchange partner: the window names another player's unit only as the one being searched or
// robbed.
const CBicho* UnidadAjena(const CBicho* unidad, const COrdenBicho& orden, int32_t jugador, int32_t* propietario) {
    if (!IsVerboDeObjetos(orden.Verbo)) return nullptr;
    const CPropietariosRed& p = GetPropietariosRed();
    const CBicho* unidades[4] = {};
    const int32_t n = CColaOrdenes::GetUnidadesArgumento(orden, unidades);
    for (int32_t i = 0; i < n; ++i) {
        const CBicho* t = Tenedor(unidades[i]);
        const int32_t duenio = t ? p.GetPropietario(t->GetNombre()) : -1;
        if (duenio >= 0 && duenio != jugador && !IsParejaIntercambio(t, unidad)) {
            *propietario = duenio;
            return t;
        }
    }
    return nullptr;
}

// A command entity's lead creature: its first member, or whoever carries him; none for an entity of
// no members.
const CBicho* LiderEnte(Ente* ente) {
    const CBicho* b = nullptr;
    if (const auto* p = dynamic_cast<const EntePatrulla*>(ente))
        b = p->GetMiembro(0);
    else if (const auto* e = dynamic_cast<const EnteEscuadra*>(ente))
        b = e->GetNumMiembros() > 0 ? e->GetMiembro(0) : nullptr;
    return b && b->GetPortador() ? b->GetPortador() : b;
}

void PonRegistro(uint8_t* r, const CBicho* b) {
    const float* p = b->GetPosicion();
    le::StoreF32(r, p[0]);
    le::StoreF32(r + 4, p[1]);
    le::StoreF32(r + 8, p[2]);
    le::Store32(r + 12, b->GetAngulo());
}

} // namespace

uint32_t CalculaCrcMundo() {
    CMundo* mundo = GetMundo();
    if (!mundo) return 0;
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    CLista<Ente*>& entes = mundo->GetEntes();
    std::vector<uint8_t> buf(16 * (size_t(entes.GetNumElementos()) + size_t(bichos.GetNumElementos())), 0);
    // The records follow one another from the start: a command entity that is not plainly active leaves
    // its 16 zero bytes at the end of what the checksum covers, an entity left out shortens it.
    size_t o = 0, fuera = 0;
    for (const CNodoListaBase* n = entes.GetCabeza()->m_sig; n != entes.GetCabeza(); n = n->m_sig) {
        Ente* e = static_cast<const CNodoLista<Ente*>*>(n)->m_item;
        if (!e || e->m_flags != Ente::FLAG_ACTIVO) continue;
        if (const CBicho* lider = LiderEnte(e)) PonRegistro(&buf[o], lider);
        o += 16;
    }
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || (b->GetFlags(11) & 0x10)) {
            ++fuera;
            continue;
        }
        PonRegistro(&buf[o], b);
        o += 16;
    }
    const size_t tam = buf.size() - 16 * fuera;
    return tam ? Crc32(buf.data(), tam) : 0;
}

bool CJuegoRedMision::HayMision() {
    return Mision() != nullptr;
}

int32_t CJuegoRedMision::GetTicks() {
    CMision* m = Mision();
    return m ? m->GetTicks() : -1;
}

void CJuegoRedMision::Tick(bool mundo) {
    CMision* m = Mision();
    if (!m) return;
    if (mundo && antesDeTick) antesDeTick();
    m->Tick(mundo);
    if (mundo && trasTick) trasTick();
}

int32_t CJuegoRedMision::TomaOrdenes(std::vector<uint8_t>* bytes) {
    CMision* m = Mision();
    CColaOrdenes* cola = m ? m->GetColaOrdenes() : nullptr;
    bytes->clear();
    if (!cola || cola->GetNumPendientes() == 0) return 0;
    const int32_t n = cola->GetNumPendientes();
    CBufferMemoria b;
    if (b.Alloc(cola->GetBytesPendientes(), nullptr, CBufferMemoria::MODO_VACIO) != 0 || !cola->FlushOrdenes(&b))
        return 0;
    bytes->assign(b.GetDatos(), b.GetDatos() + b.GetPosicion());
    return n;
}

void CJuegoRedMision::EjecutaOrdenes(const uint8_t* bytes, uint32_t tam, int32_t n, int32_t jugador) {
    CMision* m = Mision();
    CColaOrdenes* cola = m ? m->GetColaOrdenes() : nullptr;
    if (!cola || !bytes || tam == 0) return;
    CBufferMemoria b;
    if (b.Alloc(tam, bytes, CBufferMemoria::MODO_COPIA) != 0) return;
    b.SetPosicion(0);
    const CPropietariosRed& p = GetPropietariosRed();
    for (int32_t i = 0; i < n; ++i) {
        // Each order is read once to learn its unit: a player commands only the units he owns, and
        // every machine refuses the same orders, so the worlds stay equal.
        const uint32_t inicio = b.GetPosicion();
        CBicho* unidad = nullptr;
        COrdenBicho orden;
        if (CColaOrdenes::DecodeOrden(&b, &unidad, &orden) != 0) {
            // A malformed order leaves the position where it was: the rest of the message cannot be read.
            plat::Traza("ORDEN: mensaje de orden cortado o malformado");
            break;
        }
        if (IsVerboSinInterfazRed(orden.Verbo)) {
            plat::Traza("ORDEN %s: rechazada %s: ninguna interfaz de la partida la da", unidad ? unidad->GetNombre() : "?",
                        CVerboOrden::GetNombre(orden.Verbo));
            continue;
        }
        if (const char* motivo = CompruebaEnterosOrdenRed(orden)) {
            plat::Traza("ORDEN %s: rechazada %s: %s", unidad ? unidad->GetNombre() : "?",
                        CVerboOrden::GetNombre(orden.Verbo), motivo);
            continue;
        }
        const int32_t propietario = unidad && p.IsRed() ? p.GetPropietario(unidad->GetNombre()) : jugador;
        if (propietario != jugador) {
            plat::Traza("ORDEN %s: rechazada %s: la unidad es del jugador %d, no del %d", unidad->GetNombre(),
                        CVerboOrden::GetNombre(orden.Verbo), propietario, jugador);
            continue;
        }
        int32_t otro = -1;
        if (const CBicho* ajena = p.IsRed() ? UnidadAjena(unidad, orden, jugador, &otro) : nullptr) {
            plat::Traza("ORDEN %s: rechazada %s: %s es del jugador %d, no del %d", unidad ? unidad->GetNombre() : "?",
                        CVerboOrden::GetNombre(orden.Verbo), ajena->GetNombre(), otro, jugador);
            continue;
        }
        b.SetPosicion(inicio);
        if (cola->RunOrdenRed(&b) != 0) break;
    }
}

uint32_t CJuegoRedMision::GetCrcDatos() {
    return g_pGestorFicheros ? g_pGestorFicheros->crcLectura : 0;
}

uint32_t CJuegoRedMision::GetCrcMundo() {
    return CalculaCrcMundo();
}

uint32_t CJuegoRedMision::GetHashSubsistema(int32_t subsistema) {
    CMundo* mundo = GetMundo();
    if (!mundo) return 0;
    if (subsistema == SUB_UNIDADES) {
        const uint64_t h = mundo->GetHash();
        return uint32_t(h ^ (h >> 32));
    }
    CFlujoMemoriaEscritura f(4096, 4096);
    if (subsistema == SUB_GENERADORES) {
        // The behaviours' saved state carries their generators.
        const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
        for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
            CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
            if (b && b->GetComportamiento()) b->GetComportamiento()->Serialize(1, &f);
        }
    } else if (ISeccionesScript* s = mundo->GetScript()) {
        s->Serialize(1, &f);
    }
    return f.GetTamano() ? Crc32(f.GetDatos(), f.GetTamano()) : 0;
}
