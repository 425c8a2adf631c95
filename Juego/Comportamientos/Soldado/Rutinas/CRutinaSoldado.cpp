// The routines' own words and their sub-record of the saved soldier.
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"

#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CEsquemaHuida.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

// The pointer is dereferenced here, so it must not be null, and the soldier must outlive this
// object because only a reference is kept.
CRutinaSoldado::CRutinaSoldado(ComporAlemanScript* soldado) : m_s(*soldado) {}

// Defined here and not in the header because the header merely declares CEsquemaHuida, and the
// unique_ptr that holds it needs the complete type to destroy it.
CRutinaSoldado::~CRutinaSoldado() = default;

// Puts every member back to its initial value from the header, so a member added there needs a
// line here as well. Serialize relies on this before it loads and after it refuses a record. The
// words of m_s are left as they are.
void CRutinaSoldado::Clear() {
    m_pEsquema.reset();
    m_bHuidaActiva = 0;
    m_zonaAliado = -1;
    m_zonaHuida = 0;
    m_bReelegir = 0;
    m_posHuida = nullptr;
    m_cuentaAlternar = 0;
    m_bAndandoHuida = 0;
    m_zonaPendiente = 0;
    m_transporte.Set(nullptr);
    m_ordenPasajero = COrdenPasajero();
    m_destinoPasajero[0] = m_destinoPasajero[1] = m_destinoPasajero[2] = 0;
    m_sectorPasajero = nullptr;
    m_esperaPasajero = m_retrasoPasajero = -1;
    m_cuentaVigilar = 0;
    m_bBajando = m_bAndandoPasajero = 0;
    m_bVolviendo = m_bSoloGirarPendiente = m_bPausaPatrulla = 0;
    m_pRecorrido.reset();
    m_paso = CPasoRecorrido();
    m_subRuta = 0;
    m_bVaACortar = m_bReintentar = 0;
    m_cuentaCorte = m_cuentaEspera = 0;
    // The pause rests at -1, the lowest value the loading check admits, and not at 0.
    m_cuentaPausa = -1;
}

// One chain of calls serves both saving and loading, so the order of the calls is the record's
// layout and a new field must take the same place in both. A nonzero answer from any call stops
// the chain, and the method returns 1.
int32_t CRutinaSoldado::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Clear();
    char etiqueta[4] = {'R', 'U', 'T', 'I'};
    // When loading, the stream's bytes replace the tag before the comparison, so a stream that is
    // out of step is refused at once. The tag has no closing zero, hence memcmp over 4 bytes.
    if (SerializeDatos(flujo, bEscribe, etiqueta, 4) || std::memcmp(etiqueta, "RUTI", 4) != 0 ||
        SerializeU8(bEscribe, &m_bVolviendo, flujo) || SerializeU8(bEscribe, &m_bSoloGirarPendiente, flujo) ||
        SerializeU8(bEscribe, &m_bPausaPatrulla, flujo))
        return 1;
    // The route: a presence word, the walker, then the point being walked: its kind, place, object,
    // strategic position (by name) and the name of the route it leads along.
    int32_t presente = m_pRecorrido ? 1 : 0;
    // When saving, the word comes from the pointer; when loading, the stream overwrites it and any
    // nonzero value counts as present.
    if (SerializeI32(bEscribe, &presente, flujo)) return 1;
    if (presente) {
        // Clear dropped the old walker, so a new one must exist before it can read its own record.
        // If the factory gives none, the load fails.
        if (!bEscribe) m_pRecorrido = CreaRecorridoRuta();
        if (!m_pRecorrido || m_pRecorrido->Serialize(bEscribe, flujo)) return 1;
    }
    // The point is stored whether or not there is a walker, so this stretch of the record does not
    // depend on the presence word.
    if (SerializeI32(bEscribe, &m_paso.tipo, flujo) ||
        SerializeDato12(bEscribe, m_paso.pos, &m_paso.sector, flujo) ||
        SerializeRefBichoReferencia(bEscribe, &m_paso.objeto, flujo) ||
        SerializePosicionNombre(bEscribe, &m_paso.posicion, flujo) ||
        SerializeNombre32(bEscribe, m_paso.nombre, flujo))
        return 1;
    // The flee scheme: its presence word and its record, then where the soldier stands in it.
    presente = m_pEsquema ? 1 : 0;
    if (SerializeI32(bEscribe, &presente, flujo)) return 1;
    if (presente) {
        // The fresh scheme is filled by its own Serialize on the next line.
        if (!bEscribe) m_pEsquema = std::make_unique<CEsquemaHuida>();
        if (m_pEsquema->Serialize(bEscribe, flujo)) return 1;
    }
    if (SerializeU8(bEscribe, &m_bHuidaActiva, flujo) || SerializeI32(bEscribe, &m_zonaAliado, flujo) ||
        SerializeI32(bEscribe, &m_zonaHuida, flujo) || SerializeU8(bEscribe, &m_bReelegir, flujo) ||
        SerializePosicionNombre(bEscribe, &m_posHuida, flujo) ||
        SerializeI32(bEscribe, &m_cuentaAlternar, flujo) || SerializeU8(bEscribe, &m_bAndandoHuida, flujo) ||
        SerializeI32(bEscribe, &m_zonaPendiente, flujo))
        return 1;
    // The transport and its driver's command, then his own passenger words.
    if (SerializeRefBichoReferencia(bEscribe, &m_transporte, flujo) ||
        SerializeI32(bEscribe, &m_ordenPasajero.comando, flujo) ||
        SerializeDato12(bEscribe, m_ordenPasajero.pos, &m_ordenPasajero.sector, flujo) ||
        SerializeI32(bEscribe, &m_ordenPasajero.espera, flujo) ||
        SerializeI32(bEscribe, &m_ordenPasajero.prioridad, flujo) ||
        SerializeDato12(bEscribe, m_destinoPasajero, &m_sectorPasajero, flujo) ||
        SerializeI32(bEscribe, &m_esperaPasajero, flujo) ||
        SerializeI32(bEscribe, &m_retrasoPasajero, flujo) ||
        SerializeI32(bEscribe, &m_cuentaVigilar, flujo) || SerializeU8(bEscribe, &m_bBajando, flujo) ||
        SerializeU8(bEscribe, &m_bAndandoPasajero, flujo))
        return 1;
    // The first two words belong to the soldier, though they travel in this sub-record.
    if (SerializeU8(bEscribe, &m_s.m_bScriptInterrumpido, flujo) ||
        SerializeI32(bEscribe, &m_s.m_estadoEspecialGuardado, flujo) ||
        SerializeI32(bEscribe, &m_subRuta, flujo) || SerializeU8(bEscribe, &m_bVaACortar, flujo) ||
        SerializeU8(bEscribe, &m_bReintentar, flujo) || SerializeI32(bEscribe, &m_cuentaCorte, flujo) ||
        SerializeI32(bEscribe, &m_cuentaEspera, flujo) || SerializeI32(bEscribe, &m_cuentaPausa, flujo))
        return 1;
    // The buffer still holds the tag, which now closes the record. On loading, a match here shows
    // that the fields between were read in the size they were written.
    if (SerializeDatos(flujo, bEscribe, etiqueta, 4) || std::memcmp(etiqueta, "RUTI", 4) != 0) return 1;
    // The values are checked only when loading, once the whole record is in. For example,
    // m_cuentaPausa may be -1 to 375, so 376 is refused, and an active flee without a scheme is
    // refused too.
    if (!bEscribe &&
        (m_bVolviendo > 1 || m_bSoloGirarPendiente > 1 || m_bPausaPatrulla > 1 || m_paso.tipo < 0 ||
         m_paso.tipo > 5 || m_subRuta < 0 || m_subRuta > SUBRUTA_LEVANTARSE || m_bVaACortar > 1 ||
         m_bReintentar > 1 || m_s.m_bScriptInterrumpido > 1 || m_s.m_estadoEspecialGuardado < 0 ||
         m_s.m_estadoEspecialGuardado > 3 || m_cuentaPausa < -1 || m_cuentaPausa > TICKS_PAUSA_RUTA ||
         m_bHuidaActiva > 1 || m_bReelegir > 1 || m_bAndandoHuida > 1 || (m_bHuidaActiva && !m_pEsquema) ||
         m_ordenPasajero.comando < 0 || m_ordenPasajero.comando > 2 || m_bBajando > 1 ||
         m_bAndandoPasajero > 1)) {
        // The routines go back to their initial values, so no word that is out of range stays
        // behind in them.
        Clear();
        return 1;
    }
    return 0;
}
