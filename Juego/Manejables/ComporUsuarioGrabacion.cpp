// The player unit's saved record: no tags and no version, so the reader follows the writer field by
// field: the behaviour's own words, its interface record, its name id, bombs and decoy, then its
// components, queued order and actions, then its parameters at their stored widths, the aggressive
// mode with its deferred order, and the senses' words. Counts, types and references are checked on
// reading; a corrupt record fails the load and leaves the behaviour empty.
#include "Juego/AccionesUsuario/AUDispararArma.h"
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/AccionesUsuario/TiposAccion.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/DuenoScriptUsuario.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Ordenes/GrabacionOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <new>

namespace {

using Flujo = CFlujoGrabacion;

// More actions than a unit can list is a corrupt record, not a request for memory.
constexpr int32_t kMaxAcciones = 2 * NUM_TIPOS_ACCION;
// More armed bombs than this is a corrupt count.
constexpr int32_t kMaxBombas = 1000;

// The words of the interface record's plain block where the behaviour publishes the order under way
// (its verb and ticks) and its posture, so that a reloaded unit ends that order's trace line alike.
constexpr int kPalabraVerbo = 0, kPalabraTicks = 1, kPalabraPostura = 2;

int32_t Relleno(int32_t e, Flujo* f, int n) {
    uint8_t cero[4] = {};
    return SerializeDatos(f, e, cero, n) != 0;
}

int32_t Bichos(int32_t e, Flujo* f, CBicho** b, int n) {
    for (int i = 0; i < n; ++i)
        if (SerializeRefBicho(e, &b[i], f) != 0) return 1;
    return 0;
}

// An owned part this program does not build yet: written absent; a saved one cannot be read back.
int32_t Ausente(int32_t e, Flujo* f, const char* que) {
    int32_t presente = 0;
    if (SerializeI32(e, &presente, f) != 0) return 1;
    if (presente != 0) {
        plat::Traza("ComporUsuario: %s en la partida, que este programa no guarda", que);
        return 1;
    }
    return 0;
}

int32_t Orden(int32_t e, Flujo* f, COrdenBicho* o) {
    if (!e) *o = COrdenBicho();
    int32_t verbo = o->Verbo;
    if (SerializeI32(e, &verbo, f) != 0) return 1;
    if (verbo < 0 || verbo > 327) return verbo == 0 ? 0 : 1;
    if (!e) o->Verbo = verbo;
    return SerializeArgsOrden(e, f, o);
}

int32_t Palabras(int32_t e, Flujo* f, uint32_t* p, int n) {
    for (int i = 0; i < n; ++i)
        if (SerializeU32(e, &p[i], f) != 0) return 1;
    return 0;
}

} // namespace

int32_t ComporUsuario::SerializeInfo(int32_t e, Flujo* f) {
    InfoManejable& i = m_info;
    CBicho* entes1[5] = {i.bichoSeguido, i.objetoMirado, i.bichoLlevado, i.objetoEscondite, i.bichoEnlazado};
    int32_t indice = i.elementoIndice;
    int32_t hayNombrado = i.objetoNombrado ? 1 : 0;
    if (Bichos(e, f, entes1, 5) || SerializeRefBicho(e, &i.elementoDueno, f) || SerializeI32(e, &indice, f) ||
        SerializeRefBicho(e, &i.objetivoApuntado, f) || SerializeI32(e, &hayNombrado, f) ||
        (hayNombrado && SerializeRefBicho(e, &i.objetoNombrado, f)) ||
        SerializeRefBicho(e, &i.objetoSecundario, f))
        return 1;
    if (!e) {
        i.bichoSeguido = entes1[0], i.objetoMirado = entes1[1], i.bichoLlevado = entes1[2];
        i.objetoEscondite = entes1[3], i.bichoEnlazado = entes1[4], i.elementoIndice = indice;
        if (!hayNombrado) i.objetoNombrado = nullptr;
    }
    // The point at 88, with its sector; the block's own word where that sector stands is kept.
    if (SerializeDato12(e, i.bloque.puntoMirado, &i.sectorMirado, f)) return 1;
    static_assert(sizeof(InfoManejable::CBloque) % 4 == 0, "the block is whole words");
    auto* palabras = reinterpret_cast<uint32_t*>(&i.bloque);
    if (Palabras(e, f, palabras, int(sizeof(InfoManejable::CBloque) / 4))) return 1;
    if (SerializeDato12(e, i.puntoB, &i.sectorB, f) || SerializeListaBichos(e, i.objetivosRegistrados, f) ||
        SerializeListaBichos(e, i.bichosLista2, f) || SerializeDato12(e, i.puntoC, &i.sectorC, f) ||
        Palabras(e, f, i.palabrasFinales, 4) || SerializeRefBicho(e, &i.bichoFinal, f) ||
        Palabras(e, f, i.palabrasCierre, 2))
        return 1;
    return 0;
}

int32_t ComporUsuario::SerializeAcciones(int32_t e, Flujo* f) {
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
            // The hand firearms' types are one class loaded with its weapon kind.
            a = AUDispararArma::CreaPorTipoAccion(tipo);
            if (!a) a = tipo > 0 && nombre[0] ? CreateAU(nombre) : nullptr;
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

// Death component, movement manager, animation player, weapon in hand, script runner and vision
// component, each behind its presence word; then the queued order and the actions.
int32_t ComporUsuario::SerializeComponentes(int32_t e, Flujo* f) {
    int32_t hayMuerte = m_pMuerte ? 1 : 0;
    if (SerializeI32(e, &hayMuerte, f) != 0 || uint32_t(hayMuerte) > 1) return 1;
    if (hayMuerte) {
        if (!e && !(m_pMuerte = new (std::nothrow) CComponenteMuerte)) return 1;
        if (m_pMuerte->Serialize(e, f) != 0) return 1;
    }
    int32_t hayGestor = m_pGestor ? 1 : 0;
    if (SerializeI32(e, &hayGestor, f) != 0) return 1;
    if (hayGestor) {
        if (!e && !(m_pGestor = new (std::nothrow) CGestorMovimiento)) return 1;
        if (m_pGestor->Serialize(e, f) != 0) return 1;
    }
    if (!e && !hayMuerte) {
        // A record from before units had a death component: the unit gets a fresh one that keeps the
        // life the entity's own record brought back.
        m_pMuerte = new (std::nothrow) CComponenteMuerte;
        if (!m_pMuerte || m_pMuerte->Init(1) != 0) return 1;
        if (m_pBicho) {
            const int32_t vida = m_pBicho->GetVida();
            m_pMuerte->SetBicho(m_pBicho);
            m_pBicho->SetVida(vida);
        }
    }
    if (!e && m_pMuerte) {
        m_pMuerte->SetGestorMovimiento(m_pGestor);
        m_pMuerte->SetPostura(&m_postura);
    }
    if (Ausente(e, f, "reproductor de animaciones")) return 1;
    int32_t hayArma = m_pArma ? 1 : 0;
    if (SerializeI32(e, &hayArma, f) != 0 || uint32_t(hayArma) > 1) return 1;
    if (hayArma) {
        if (!e && !(m_pArma = new (std::nothrow) CArmaEnMano)) return 1;
        if (m_pArma->Serialize(e, f) != 0) return 1;
        if (!e) m_pArma->SetOwnerCarga(this);
    }
    int32_t hayScript = m_pScript ? 1 : 0;
    if (SerializeI32(e, &hayScript, f) != 0 || uint32_t(hayScript) > 1) return 1;
    if (hayScript) {
        if (!e && !(m_pScript = new (std::nothrow) CScriptManejable)) return 1;
        if (m_pScript->Serialize(e, f) != 0) return 1;
        if (!e && !m_pDuenoScript && !(m_pDuenoScript = new (std::nothrow) CDuenoScriptUsuario(this))) return 1;
        if (m_pDuenoScript->SerializeRuta(e, f) != 0) return 1;
        if (!e) {
            AtaScript();
            m_pScript->GetEstado(&m_estadoScript);
        }
    }
    if (Ausente(e, f, "componente de vista")) return 1;
    if (Orden(e, f, &m_ordenEnCola)) return 1;
    return SerializeAcciones(e, f);
}

// The parachute behind a presence word; a parachute record cut short or out of range fails the load.
int32_t ComporUsuario::SerializeParacaidas(int32_t e, Flujo* f) {
    int32_t hay = m_pParacaidas ? 1 : 0;
    if (SerializeI32(e, &hay, f) != 0 || uint32_t(hay) > 1) return 1;
    if (!e) {
        delete m_pParacaidas;
        m_pParacaidas = hay ? new (std::nothrow) CParacaidas : nullptr;
        if (hay && !m_pParacaidas) return 1;
    }
    return hay ? m_pParacaidas->Serialize(e, f) : 0;
}

// Steps 9 to 25 of the record: the parameters at their stored widths, padding written as zeros.
namespace {

// The posture with the one it is changing to and their objects, the weapon kind and the change flag.
int32_t SerializePostura(int32_t e, Flujo* f, CEstadoAnimacionUnidad& p, CBicho* bicho) {
    int32_t modo = p.GetModo(), pendiente = p.GetModoPendiente(), arma = p.GetTipoArma();
    CBicho* enlazados[2] = {p.GetEnlazado(), p.GetEnlazadoPendiente()};
    uint8_t cambiando = p.IsCambiandoModo() ? 1 : 0;
    const int32_t r = SerializeI32(e, &modo, f) | SerializeI32(e, &pendiente, f) | SerializeI32(e, &arma, f) |
                      Bichos(e, f, enlazados, 2) | SerializeU8(e, &cambiando, f);
    if (e || r) return r;
    const auto valido = [](int32_t m) { return m >= -1 && m < CEstadoAnimacionUnidad::NUM_MODOS; };
    if (!valido(modo) || !valido(pendiente) || arma < 0 || arma > CEstadoAnimacionUnidad::NUM_TIPOS_ARMA ||
        cambiando > 1 || (!cambiando && (modo != 0 || pendiente != 0 || enlazados[0] || enlazados[1]))) {
        plat::Traza("ComporUsuario: postura %d, pendiente %d o arma %d imposibles en la partida", int(modo),
                    int(pendiente), int(arma));
        return 1;
    }
    // A posture never set stays as it was made; one set is entered again with the change it had under way.
    p.Clear();
    p.SetBicho(bicho);
    p.SetTipoArma(arma);
    if (cambiando) {
        p.SetModo(modo, enlazados[0]);
        p.SetModoPendiente(pendiente, enlazados[1]);
    } else {
        // Entering a posture says so on the trace; one never set is said alike.
        plat::Traza("Postura de %s: %s", bicho ? bicho->GetNombre() : "?", GetNombreModo(p.GetModo()));
    }
    return 0;
}

} // namespace

// Every count the ticks step on, read back, lies where the ticks leave it, so that none runs past its type.
int32_t ComporUsuario::CompruebaCuentas() const {
    const CDatosGuardados& g = m_guardados;
    if (CompruebaRango(m_umbralOcio, 0, INT32_MAX - 1, "idle threshold") != 0 ||
        CompruebaRango(m_cuentaOcio, 0, m_umbralOcio + 1, "idle count") != 0)
        return 1;
    int32_t r = CompruebaRango(g.cuentaAhogo, 0, INT32_MAX, "drowning count") |
                CompruebaRango(g.cuenta214, 0, INT32_MAX, "knock-out message count") |
                CompruebaCuentaAtras(m_cuentaAtontado, kMaxTicksAtontado, "stun count") |
                CompruebaCuentaAtras(m_cuentaOculto, kTicksOculto, "hidden count") |
                CompruebaCuentaAtras(g.cuentaRuido, kTicksRuido, "noise count") |
                CompruebaCuentaAtras(g.vistaCuenta, kTicksVistaLarga, "dramatic view count") |
                CompruebaCuentaAtras(g.parpadeoCuenta, kTicksParpadeo, "flicker count") |
                CompruebaCuentaAtras(g.parpadeoFases, kFasesParpadeo, "flicker phases") |
                CompruebaRango(g.cuentaAgresivo, -1, INT32_MAX, "aggressive count");
    for (int i = 0; i < 3; ++i)
        r |= CompruebaRango(g.retenciones[i], 0, kRetencion[i] - 1, "hold count");
    return r;
}

int32_t ComporUsuario::SerializeCampos(int32_t e, Flujo* f) {
    CDatosGuardados& g = m_guardados;
    int32_t r = SerializeI32(e, &m_umbralOcio, f) | SerializeI32(e, &m_cuentaOcio, f) |
                SerializeU8(e, &m_bAnimacion, f) | Relleno(e, f, 3) |
                SerializeU32(e, &m_eventoInteraccion, f) | SerializeU32(e, &m_eventoManejable, f) |
                SerializeI32(e, &g.parpadeoCuenta, f) | SerializeI32(e, &g.parpadeoFases, f) |
                SerializeU8(e, &g.parpadeoActivo, f) | Relleno(e, f, 3) |
                SerializeI32(e, &g.parpadeoAspecto, f) | SerializeU8(e, &m_bSaltaVallas, f) |
                SerializeU8(e, &m_bSaltaAcantilados, f) | SerializeU8(e, &m_bUsaSectoresSalto, f) |
                SerializeU8(e, &m_bOcupado, f) | SerializeU8(e, &m_bOcioso, f) |
                SerializeU8(e, &m_bEmpiezaTorturado, f) | SerializeU8(e, &m_bEmpiezaAtado, f) |
                SerializeU8(e, &m_bEmpiezaNoSeleccionado, f) | SerializeU8(e, &m_bEmpiezaInteractuable, f) |
                Relleno(e, f, 3) | SerializeF32(e, &m_oxigeno, f);
    if (r) return 1;
    CBicho* entes[4] = {m_pTransportado, g.traje, g.enlazado, g.enlazado2};
    r = SerializeF32(e, &m_esfuerzo, f) | SerializeF32(e, &m_esfuerzoMax, f) | SerializeF32(e, &m_frio, f) |
        SerializeF32(e, &m_frioMax, f) | Bichos(e, f, entes, 4);
    if (r) return 1;
    m_pTransportado = entes[0], g.traje = entes[1], g.enlazado = entes[2], g.enlazado2 = entes[3];
    r = SerializeI32(e, &m_estado, f) | SerializeI32(e, &m_pesoLlevado, f) | SerializeI32(e, &g.zonaMapa, f) |
        SerializeU8(e, &m_bVestidoAlInicio, f) | SerializeU8(e, &m_bTumbadoAlInicio, f) |
        SerializeU8(e, &g.vistaAbierta, f) | SerializeI32(e, &g.vistaCuenta, f) |
        SerializeI32(e, &g.vistaNumero, f);
    if (r || SerializeParacaidas(e, f)) return 1;
    r = SerializeU8(e, &g.paracaidasActivo, f) | SerializeI32(e, &g.aspectoNieve, f) |
        SerializeU8(e, &g.golpeadoTick, f) | SerializeI32(e, &m_tipoUltimaAccion, f) |
        SerializeI32(e, &g.cuentaAhogo, f) | SerializeF32s(e, m_velocidades, NUM_VELOCIDADES, f);
    if (r) return 1;
    // General information: 76 bytes.
    r = SerializeU32(e, &m_codigoTexto, f) | SerializeI32(e, &m_vida, f) | SerializeF32(e, &m_oxigenoMax, f) |
        SerializeF32(e, &m_esfuerzoInicial, f) | SerializeF32(e, &m_capacidadFrio, f) |
        SerializeF32(e, &m_pesoHundirse, f) | SerializeI32(e, &m_ticksAtontado, f) |
        SerializeF32(e, &m_alturaMinimaImpacto, f) | SerializeU8(e, &m_bSigiloso, f) |
        SerializeU8(e, &m_bModoAgresivo, f) | SerializeU8(e, &m_bExpertoDisfraces, f) |
        SerializeU8(e, &m_bDistraccionRango, f) | SerializeU8(e, &m_bDistraccionSeduccion, f) |
        SerializeU8(e, &m_bCanijo, f) | SerializeU8(e, &m_bGastoBalas, f);
    if (r) return 1;
    if (!e && (m_ticksAtontado < 0 || m_ticksAtontado > kMaxTicksAtontado)) {
        plat::Traza("ComporUsuario: tiempo de atontar %d fuera de rango en la partida", int(m_ticksAtontado));
        return 1;
    }
    m_elemInterfaz[31] = 0;
    r = SerializeDatos(f, e, m_elemInterfaz, 31) != 0 ? 1 : 0;
    r = r | Relleno(e, f, 2) | SerializeI32(e, &m_teclaRapida, f) | SerializeI32(e, &m_cuadricula.ancho, f) |
        SerializeI32(e, &m_cuadricula.alto, f) | SerializeI32(e, &m_cuadricula.tipo, f) |
        Palabras(e, f, m_sonidosPaso, NUM_SONIDOS_PASO) | SerializeU8(e, &m_bUsaVallasEspeciales, f) |
        SerializeU8(e, &m_bFlasheaMinas, f) | SerializeNombre32(e, m_graficoCara, f);
    m_elemInterfaz[31] = 0;
    if (r) return 1;
    // Aggressive mode: 20 plain bytes, its weapon, target and target dummy, the sweep, the deferred order.
    CBicho* agresivos[2] = {g.armaObjeto, g.objetivoAgresivo};
    uint8_t barridoValido = m_rafaga.IsValida() ? 1 : 0;
    if (!e) m_rafaga.Stop();
    r = SerializeDatos(f, e, g.agresivo, 4) | SerializeU32(e, &g.anguloMirada, f) |
        SerializeI32(e, &g.armaModo, f) | SerializeI32(e, &g.cuentaAgresivo, f) |
        SerializeI32(e, &g.subEstadoAgresivo, f) | Bichos(e, f, agresivos, 2) |
        Ausente(e, f, "dummy objetivo") | SerializeU8(e, &barridoValido, f);
    if (r || barridoValido > 1) return 1;
    if (barridoValido) {
        // Read over a fresh sweep, so that it is valid once its record is in; a bad record stops it.
        if (!e) m_rafaga.Start(nullptr, 0, 0, 0);
        if (m_rafaga.Serialize(e, f) != 0) return 1;
    }
    g.armaObjeto = agresivos[0], g.objetivoAgresivo = agresivos[1];
    if (Orden(e, f, &g.ordenDiferida)) return 1;
    r = SerializeU8(e, &g.agresivoPedido, f) | SerializeI32(e, &g.cuenta214, f) |
        SerializeI32(e, &m_cuentaAtontado, f) | SerializeI32(e, &m_cuentaOculto, f) |
        SerializeI32(e, &g.listaRecordada, f) | SerializeU8(e, &m_bDisparaDesdeVehiculo, f) |
        SerializeU8(e, &m_bDetenido, f) | SerializeRefBicho(e, &g.oidoMirado, f) |
        SerializeU32(e, &g.reservadoOido, f) | SerializeU8(e, &m_bSoyChusma, f) |
        Palabras(e, f, g.conoVision, 11) | SerializeI32(e, &g.cuentaRuido, f) |
        SerializeI32(e, &g.retenciones[0], f) | SerializeI32(e, &g.retenciones[1], f) |
        SerializeI32(e, &g.retenciones[2], f);
    if (r || m_bDetenido > 1 || (!e && CompruebaCuentas() != 0)) return 1;
    for (CRefBicho& ref : g.refs)
        if (SerializeRefBichoReferencia(e, &ref, f) != 0) return 1;
    // The animation the behaviour plays itself (a throw, a posture's end) and the frames it has left:
    // an action waiting on it goes on where it was.
    r = SerializeI32(e, &m_animacion, f) | SerializeI32(e, &m_estadoAnimacion, f) |
        SerializeI32(e, &m_framesAnimacion, f);
    // The posture with the one it is changing to: a crouch under way ends in the posture it set out for.
    if (r || SerializePostura(e, f, m_postura, m_pBicho) != 0) return 1;
    if (!e && (m_animacion < -1 || m_estadoAnimacion < 0 || m_estadoAnimacion > 3 || m_framesAnimacion < 0)) {
        plat::Traza("ComporUsuario: animacion %d en estado %d imposible en la partida", int(m_animacion),
                    int(m_estadoAnimacion));
        return 1;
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
            OnBichoNoResuelto();
            CComportamiento::Reset();
        }
        return 1;
    }
    if (!IsCargado()) return 0;
    if (e) {
        uint32_t* r = m_info.bloque.reservado;
        r[kPalabraVerbo] = uint32_t(m_verboEnCurso);
        r[kPalabraTicks] = uint32_t(m_ticksEnCurso);
        r[kPalabraPostura] = uint32_t(m_postura.GetModo());
    }
    CDatosGuardados& g = m_guardados;
    uint8_t idValido = g.idNombre.IsValido() ? 1 : 0;
    uint32_t id = g.idNombre.GetId();
    int32_t numBombas = int32_t(g.bombas.size());
    int32_t r =
        SerializeU32(e, &m_flags, f) | SerializeI32(e, &m_estadoImpacto, f) | SerializeF32(e, &m_radio, f);
    r = r ? r : SerializeInfo(e, f);
    r = r ? r : SerializeU8(e, &idValido, f);
    if (!r && idValido) r = SerializeU32(e, &id, f) | SerializeU32(e, &g.reservadoId, f);
    // The id is the unit's name's: one that does not match is another unit's record.
    if (!r && !e && idValido) {
        g.idNombre.Set(m_pBicho ? m_pBicho->GetNombre() : nullptr);
        if (g.idNombre.GetId() != id) r = 1;
    }
    r = r ? r : SerializeI32(e, &numBombas, f);
    if (!r && !e && (numBombas < 0 || numBombas > kMaxBombas)) r = 1;
    if (!r && !e) g.bombas.assign(size_t(numBombas), nullptr);
    for (int32_t i = 0; !r && i < numBombas; ++i)
        r = SerializeRefBicho(e, &g.bombas[size_t(i)], f);
    r = r ? r : SerializeRefBicho(e, &g.senuelo, f);
    r = r ? r : SerializeComponentes(e, f);
    r = r ? r : SerializeCampos(e, f);
    const uint32_t* pub = m_info.bloque.reservado;
    if (r == 0 && !e &&
        (m_estado < ESTADO_INICIAL || m_estado > ESTADO_SCRIPT || m_estadoImpacto < 0 ||
         m_estadoImpacto > 2 || pub[kPalabraPostura] > 8 || !IsVerboValido(int32_t(pub[kPalabraVerbo])))) {
        plat::Traza("ComporUsuario: estado %d, impacto %d o postura %u imposibles en la partida", m_estado,
                    m_estadoImpacto, pub[kPalabraPostura]);
        r = 1;
    }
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
        m_verboEnCurso = int32_t(pub[kPalabraVerbo]);
        m_ticksEnCurso = int32_t(pub[kPalabraTicks]);
        m_postura.SetBicho(m_pBicho);
        if (m_postura.GetModo() != int32_t(pub[kPalabraPostura])) {
            plat::Traza("ComporUsuario: la postura %d no es la publicada %u", m_postura.GetModo(),
                        pub[kPalabraPostura]);
            Free();
            CComportamiento::Reset();
            ResetBicho();
            return 1;
        }
        if (m_pGestor) m_pGestor->SetEstadoPostura(&m_postura);
        // A record without the weapon in hand (one written before it was kept): the unit takes it up
        // afresh.
        if (!m_pArma && CreaArma() == 0) AtaArma();
    }
    return 0;
}
