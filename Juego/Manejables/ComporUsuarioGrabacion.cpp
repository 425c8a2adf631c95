// The player unit's saved record: its own fields in a fixed order, the orders it holds, the movement
// manager behind a presence word, and its actions by type with the current one. Counts, types and
// references are checked on reading; a corrupt record fails the load and leaves the behaviour empty.
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/AccionesUsuario/TiposAccion.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/GrabacionOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <new>

namespace {

// More actions than a unit can list is a corrupt record, not a request for memory.
constexpr int32_t kMaxAcciones = 2 * NUM_TIPOS_ACCION;

} // namespace

int32_t ComporUsuario::SerializeAcciones(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_acciones.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e && (n < 0 || n > kMaxAcciones)) {
        plat::Traza("ComporUsuario: %d acciones en la partida", n);
        return 1;
    }
    for (int32_t i = 0; i < n; ++i) {
        int32_t tipo = e ? m_acciones[size_t(i)]->GetTipo() : 0;
        if (SerializeI32(e, &tipo, f) != 0) return 1;
        CAccionUsuario* a = e ? m_acciones[size_t(i)] : nullptr;
        if (!e) {
            const char* nombre = GetNombreTipoAccion(tipo);
            a = tipo > 0 && nombre[0] ? CreateAU(nombre) : nullptr;
            if (!a || a->GetTipo() != tipo) {
                plat::Traza("ComporUsuario: accion de tipo %d que no se puede crear", tipo);
                delete a;
                return 1;
            }
            m_acciones.push_back(a);
        }
        if (a->SerializeEnCompor(e, f, this) != 0) return 1;
    }
    int32_t hayActual = m_pAccionActual ? 1 : 0;
    int32_t tipoActual = m_pAccionActual ? m_pAccionActual->GetTipo() : 0;
    if (SerializeI32(e, &hayActual, f) != 0) return 1;
    if (hayActual && SerializeI32(e, &tipoActual, f) != 0) return 1;
    if (!e && hayActual) {
        m_pAccionActual = FindAccionTipo(tipoActual);
        if (!m_pAccionActual) return 1;
    }
    return 0;
}

int32_t ComporUsuario::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    const int32_t e = bEscribe;
    CFlujoGrabacion* f = flujo;
    if (!e) {
        Reset();
        Defaults();
        ResetBicho();
    }
    if (CComportamiento::Serialize(e, f) != 0) {
        if (!e) {
            CComportamiento::Reset();
            ResetBicho();
        }
        return 1;
    }
    if (!IsCargado()) return 0;
    int32_t estadoPostura = m_postura.GetModo();
    int32_t r =
        SerializeU32(e, &m_flags, f) | SerializeI32(e, &m_estadoImpacto, f) | SerializeI32(e, &m_estado, f) |
        SerializeF32(e, &m_radio, f) | SerializeI32(e, &m_umbralOcio, f) | SerializeI32(e, &m_cuentaOcio, f) |
        SerializeU8(e, &m_bAnimacion, f) | SerializeU32(e, &m_eventoInteraccion, f) |
        SerializeU32(e, &m_eventoManejable, f) | SerializeU8(e, &m_bSaltaVallas, f) |
        SerializeU8(e, &m_bSaltaAcantilados, f) | SerializeU8(e, &m_bUsaSectoresSalto, f) |
        SerializeU8(e, &m_bOcupado, f) | SerializeU8(e, &m_bOcioso, f) |
        SerializeU8(e, &m_bEmpiezaTorturado, f) | SerializeU8(e, &m_bEmpiezaAtado, f) |
        SerializeU8(e, &m_bEmpiezaNoSeleccionado, f) | SerializeU8(e, &m_bEmpiezaInteractuable, f) |
        SerializeF32(e, &m_oxigeno, f) | SerializeF32(e, &m_esfuerzo, f) |
        SerializeF32(e, &m_esfuerzoMax, f) | SerializeF32(e, &m_frio, f) | SerializeF32(e, &m_frioMax, f) |
        SerializeI32(e, &m_pesoLlevado, f) | SerializeU8(e, &m_bVestidoAlInicio, f) |
        SerializeU8(e, &m_bTumbadoAlInicio, f) | SerializeI32(e, &m_tipoUltimaAccion, f) |
        SerializeF32s(e, m_velocidades, NUM_VELOCIDADES, f) | SerializeU32(e, &m_codigoTexto, f) |
        SerializeI32(e, &m_vida, f) | SerializeF32(e, &m_oxigenoMax, f) |
        SerializeF32(e, &m_esfuerzoInicial, f) | SerializeF32(e, &m_capacidadFrio, f) |
        SerializeF32(e, &m_pesoHundirse, f) | SerializeI32(e, &m_ticksAtontado, f) |
        SerializeF32(e, &m_alturaMinimaImpacto, f) | SerializeU8(e, &m_bSigiloso, f) |
        SerializeU8(e, &m_bModoAgresivo, f) | SerializeU8(e, &m_bExpertoDisfraces, f) |
        SerializeU8(e, &m_bDistraccionRango, f) | SerializeU8(e, &m_bDistraccionSeduccion, f) |
        SerializeU8(e, &m_bCanijo, f) | SerializeU8(e, &m_bGastoBalas, f) |
        SerializeNombre32(e, m_elemInterfaz, f) | SerializeI32(e, &m_teclaRapida, f) |
        SerializeI32(e, &m_cuadricula.ancho, f) | SerializeI32(e, &m_cuadricula.alto, f) |
        SerializeI32(e, &m_cuadricula.tipo, f);
    for (uint32_t& s : m_sonidosPaso)
        r = r ? r : SerializeU32(e, &s, f);
    r = r ? r
          : SerializeU8(e, &m_bUsaVallasEspeciales, f) | SerializeU8(e, &m_bFlasheaMinas, f) |
                SerializeU8(e, &m_bPuedeReclutar, f) | SerializeNombre32(e, m_graficoCara, f) |
                SerializeU8(e, &m_bDetenido, f) | SerializeU8(e, &m_bDisparaDesdeVehiculo, f) |
                SerializeU8(e, &m_bSoyChusma, f) | SerializeI32(e, &m_cuentaAtontado, f) |
                SerializeI32(e, &m_cuentaOculto, f) | SerializeI32(e, &estadoPostura, f) |
                SerializeI32(e, &m_verboEnCurso, f) | SerializeI32(e, &m_ticksEnCurso, f);
    r = r ? r : SerializeOrden(e, f, &m_ordenEnCola);
    r = r ? r : SerializeOrden(e, f, &m_ultimaOrden);
    if (r == 0 && !e &&
        (m_estado < ESTADO_INICIAL || m_estado > ESTADO_SCRIPT || m_estadoImpacto < 0 ||
         m_estadoImpacto > 2 || estadoPostura < 0 || estadoPostura > 8 || !IsVerboValido(m_verboEnCurso))) {
        plat::Traza("ComporUsuario: estado %d, impacto %d o postura %d imposibles en la partida", m_estado,
                    m_estadoImpacto, estadoPostura);
        r = 1;
    }
    if (r == 0) {
        int32_t hayGestor = m_pGestor ? 1 : 0;
        r = SerializeI32(e, &hayGestor, f);
        if (r == 0 && hayGestor) {
            if (!e && !(m_pGestor = new (std::nothrow) CGestorMovimiento)) r = 1;
            r = r ? r : m_pGestor->Serialize(e, f);
        }
    }
    r = r ? r : SerializeAcciones(e, f);
    if (r != 0) {
        if (!e) {
            plat::Traza("ComporUsuario: registro corrupto en la partida");
            Free();
            CComportamiento::Reset();
            ResetBicho();
        }
        return 1;
    }
    if (!e) {
        m_postura.SetModo(estadoPostura, nullptr);
        if (m_pGestor) m_pGestor->SetEstadoPostura(&m_postura);
    }
    return 0;
}
