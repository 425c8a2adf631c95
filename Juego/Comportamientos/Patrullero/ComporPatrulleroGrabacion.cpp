// The patrol soldier's saved chunk "CPAT": his working words, his links, his current order, the
// components and the creatures he told where his uniform went. His patrol binds him again on loading.
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"

#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// Upper limit for the list length read from a save, checked before the list is resized so that a
// bad count fails the load instead of driving a huge allocation.
constexpr int32_t MAX_INFORMADOS_GRABADOS = 1024;

// Carries a reference through a plain pointer, the form SerializeRefBicho takes. On loading the
// pointer it delivers is stored in the reference; on saving the same one is put back. A failure
// returns 1 and leaves the reference as it was.
int32_t SerializeRef(int32_t bEscribe, CRefBicho* ref, CFlujoGrabacion* flujo) {
    CBicho* b = ref->Get();
    if (SerializeRefBicho(bEscribe, &b, flujo)) return 1;
    ref->Set(b);
    return 0;
}

} // namespace

// Saves when bEscribe is nonzero and loads otherwise, returning 0 on success and 1 on failure.
// Both directions run the same calls, so the order of the calls is the layout of the save: a field
// added, removed or moved here changes what older saves mean.
int32_t ComporPatrullero::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Reset();
        Clear();
        m_pBicho = nullptr;
    }
    if (SerializeU8(bEscribe, &m_bCargado, flujo)) {
        m_bCargado = 0;
        return 1;
    }
    // For a soldier that is not loaded, this one byte is the whole record; neither the creature
    // nor the chunk follows it.
    if (!m_bCargado) return 0;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo)) {
        OnBichoNoResuelto();
        m_bCargado = 0;
        return 1;
    }
    char etiqueta[4] = {'C', 'P', 'A', 'T'};
    int32_t r = SerializeDatos(flujo, bEscribe, etiqueta, 4);
    // Runs a step only while nothing has failed, so the first failure sticks, later steps leave
    // the stream alone, and cleaning up is done in one place below.
    auto paso = [&](auto&& f) {
        if (!r) r = f() ? 1 : 0;
    };
    paso([&] {
        // The || chain reads from left to right and stops at the first failure. The range test
        // comes last because it needs the values just loaded: an m_faseAtado of 5, for example,
        // fails the load. Raising the number of states or phases means raising these limits too.
        return SerializeI32(bEscribe, &m_estado, flujo) || SerializeU32(bEscribe, &m_flags, flujo) ||
               SerializeI32(bEscribe, &m_faseAtontado, flujo) || SerializeI32(bEscribe, &m_cuentaAtontado, flujo) ||
               SerializeI32(bEscribe, &m_cuentaVeneno, flujo) || SerializeU8(bEscribe, &m_bEmpujado, flujo) ||
               SerializeI32(bEscribe, &m_tiempoAtontado, flujo) || SerializeI32(bEscribe, &m_tiempoEmpujado, flujo) ||
               SerializeU8(bEscribe, &m_bCaidaAtendida, flujo) || SerializeI32(bEscribe, &m_faseAtado, flujo) ||
               SerializeU32(bEscribe, &m_flagsAtado, flujo) || SerializeI32(bEscribe, &m_cuentaAtado, flujo) ||
               SerializeI32(bEscribe, &m_faseVeneno, flujo) || SerializeI32(bEscribe, &m_faseOcio, flujo) ||
               SerializeU8(bEscribe, &m_bEnColumna, flujo) || SerializeU8(bEscribe, &m_bFlasheo, flujo) ||
               SerializeI32(bEscribe, &m_fundidoTotal, flujo) || SerializeI32(bEscribe, &m_fundidoRestante, flujo) ||
               SerializeI32(bEscribe, &m_graciaImpacto, flujo) || SerializeI32(bEscribe, &m_dosisVeneno, flujo) ||
               SerializeI32(bEscribe, &m_armaPresente, flujo) || SerializeI32(bEscribe, &m_armaValor, flujo) ||
               SerializeDatos(flujo, bEscribe, m_ruidos, int32_t(sizeof m_ruidos)) ||
               SerializeI32(bEscribe, &m_pasoOrdenado, flujo) || SerializeI32(bEscribe, &m_pasoAplicado, flujo) ||
               SerializeU8(bEscribe, &m_bAlPaso, flujo) || SerializeU32(bEscribe, &m_listasGuardadas, flujo) ||
               SerializeI32(bEscribe, &m_voz, flujo) || SerializeU8(bEscribe, &m_bDesnudo, flujo) ||
               SerializeU8(bEscribe, &m_bDesarmado, flujo) ||
               (!bEscribe && (m_estado < 0 || m_estado > E_ENVENENADO || m_faseAtontado < 0 || m_faseAtontado > 7 ||
                              m_faseAtado < 0 || m_faseAtado > 4 || m_faseOcio < 0 || m_faseOcio > 3 ||
                              m_dosisVeneno < 0 || m_dosisVeneno > 2));
    });
    paso([&] {
        return SerializeRef(bEscribe, &m_portadorCuchillo, flujo) || SerializeRef(bEscribe, &m_objetivo, flujo) ||
               SerializeRef(bEscribe, &m_visto, flujo) || SerializeRef(bEscribe, &m_objetoCoger, flujo) ||
               m_orden.Serialize(bEscribe, flujo) || m_fuenteImpacto.Serialize(bEscribe, flujo);
    });
    paso([&] {
        // The movement manager is optional, so a byte says whether its data follows. On loading
        // the byte read replaces the initial value and decides whether a manager is created.
        uint8_t activo = m_pGestor ? 1 : 0;
        if (SerializeU8(bEscribe, &activo, flujo)) return true;
        if (activo) {
            // With nothrow a failed allocation gives null, which becomes an ordinary failed load
            // rather than an exception.
            if (!bEscribe && !(m_pGestor = new (std::nothrow) CGestorMovimiento)) return true;
            if (m_pGestor->Serialize(bEscribe, flujo)) return true;
        }
        return m_disparo.Serialize(bEscribe, flujo) || m_muerte.Serialize(bEscribe, flujo) ||
               m_reproductor.Serialize(bEscribe, flujo) || m_vista.Serialize(bEscribe, flujo) ||
               m_postura.Serialize(bEscribe, flujo);
    });
    paso([&] {
        // The generator's state is saved so that the random sequence goes on after loading from
        // where it was. It passes through a local because it is reached only by GetEstado and
        // SetEstado here.
        uint32_t semilla = m_aleatorio.GetEstado();
        if (SerializeI32(bEscribe, &m_indicador.ticks, flujo) || SerializeU8(bEscribe, &m_indicador.mostrado, flujo) ||
            (!bEscribe && (m_indicador.ticks < -1 || m_indicador.ticks > CIndicadorSoldado::MAX_TICKS || m_indicador.mostrado > 1)) ||
            SerializeU32(bEscribe, &semilla, flujo) || SerializeRef(bEscribe, &m_seguimiento.fuente, flujo) ||
            SerializeDato12(bEscribe, m_seguimiento.ultima, &m_seguimiento.sectorUltima, flujo) ||
            SerializeDato12(bEscribe, m_seguimiento.anterior, &m_seguimiento.sectorAnterior, flujo) ||
            SerializeI32(bEscribe, &m_seguimiento.tick, flujo))
            return true;
        m_aleatorio.SetEstado(semilla);
        int32_t n = int32_t(m_informados.size());
        if (SerializeI32(bEscribe, &n, flujo) || (!bEscribe && (n < 0 || n > MAX_INFORMADOS_GRABADOS))) return true;
        // Loading makes n blank references first, and the loop below then fills each one in place.
        if (!bEscribe) m_informados.resize(size_t(n));
        for (CRefBicho& ref : m_informados)
            if (SerializeRef(bEscribe, &ref, flujo)) return true;
        // The count is saved apart from the list because the two can differ: Liberar adds the
        // rescuer without counting him, so one rescuer and one creature that asked give a size of
        // 2 and a count of 1.
        return SerializeDato12(bEscribe, m_posDesnudo, &m_sectorDesnudo, flujo) ||
               SerializeI32(bEscribe, &m_numInformados, flujo);
    });
    char cierre[4] = {'C', 'P', 'A', 'T'};
    if (!r && SerializeDatos(flujo, bEscribe, cierre, 4)) r = 1;
    // A failed step ends with the components freed and m_bCargado at 0, so a half-read soldier is
    // never left marked as loaded.
    if (r) {
        FreeComponentes();
        m_informados.clear();
        m_bCargado = 0;
        return 1;
    }
    if (!bEscribe) {
        if (m_pBicho) {
            // The interaction mask is not saved with the creature: his state gives it again.
            const bool caido = (m_estado == E_ATONTADO && m_faseAtontado < 5) || m_estado == E_CAYENDO ||
                               m_estado == E_ATADO || m_estado == E_ENVENENADO;
            // The two values differ only in bit 0x10, set for a man who is down. Stunned in phase
            // 4 gives 0x18016; stunned in phase 5 or later gives 0x18006, like a man on his feet.
            GetMascarasBicho(m_pBicho).mascaras[0] = caido ? 0x18016u : 0x18006u;
        }
        // The components hold links to the creature, to each other and to the manager, which are
        // joined again here once all of them have been read. The manager's links are made only if
        // the save had one.
        m_postura.SetBicho(m_pBicho);
        m_disparo.SetPostura(&m_postura);
        m_muerte.SetPostura(&m_postura);
        m_muerte.SetVoz(&m_voz);
        m_vista.SetPostura(&m_postura);
        if (m_pGestor) {
            m_vista.SetGestorMovimiento(m_pGestor);
            m_pGestor->SetComponenteDisparo(&m_disparo);
            m_pGestor->SetEstadoPostura(&m_postura);
            m_muerte.SetGestorMovimiento(m_pGestor);
        }
    }
    return 0;
}
