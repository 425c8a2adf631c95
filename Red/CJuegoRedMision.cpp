// The running mission behind the network game.
#include "Red/CJuegoRedMision.h"

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Ordenes/CColaOrdenes.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/CBufferMemoria.h"
#include "utils/CIdNombre.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/LittleEndian.h"

namespace {

CMision* Mision() {
    return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr;
}

// Verbs no player's interface gives in a network game: the teleport comes only from a debug key, and a
// network game has none. Coming from the wire they are a forged order.
bool IsVerboSinInterfaz(int32_t verbo) {
    return verbo == V_TELETRANSPORTATE_A_PUNTO;
}

} // namespace

uint32_t CalculaCrcMundo() {
    CMundo* mundo = GetMundo();
    if (!mundo) return 0;
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    const size_t entes = mundo->GetEntes().GetNumElementos();
    std::vector<uint8_t> buf(16 * (entes + bichos.GetNumElementos()), 0);
    // The command entities keep no lead creature the checksum can read yet: their records stay zero.
    size_t o = 16 * entes, fuera = 0;
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || (b->GetFlags(11) & 0x10)) {
            ++fuera;
            continue;
        }
        const float* p = b->GetPosicion();
        le::StoreF32(&buf[o], p[0]);
        le::StoreF32(&buf[o + 4], p[1]);
        le::StoreF32(&buf[o + 8], p[2]);
        le::Store32(&buf[o + 12], b->GetAngulo());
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
        if (IsVerboSinInterfaz(orden.Verbo)) {
            plat::Traza("ORDEN %s: rechazada %s: ninguna interfaz de la partida la da", unidad ? unidad->GetNombre() : "?",
                        CVerboOrden::GetNombre(orden.Verbo));
            continue;
        }
        const int32_t propietario = unidad && p.IsRed() ? p.GetPropietario(unidad->GetNombre()) : jugador;
        if (propietario != jugador) {
            plat::Traza("ORDEN %s: rechazada %s: la unidad es del jugador %d, no del %d", unidad->GetNombre(),
                        CVerboOrden::GetNombre(orden.Verbo), propietario, jugador);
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
