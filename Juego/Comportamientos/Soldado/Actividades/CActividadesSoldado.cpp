// The soldier's binding to his creature and the alarm he raises.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"

#include "Juego/Comportamientos/Soldado/Actividades/ArmasInventario.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// Radius of the zone a raised alarm covers: a second alarm inside it is the same alarm.
constexpr float RADIO_ALARMA = 800.0f;
// State bit of a creature that throws grenades.
constexpr uint32_t EST_GRANADERO = 1u << 23;

// The built-in weapon of a soldier whose appearance the table does not know.
constexpr int32_t TIPO_ARMA_SIN_TRAJE = 3;

} // namespace

void CActividadesSoldado::Clear() {
    m_traje = CRegistroTraje();
    m_bTraje = 0;
    m_voz = 0;
    m_armaPrincipal = m_armaPistola = 0;
    std::memset(m_casa, 0, sizeof m_casa);
    m_pSectorCasa = nullptr;
    m_anguloCasa = 0;
    m_estimulo.Clear();
    m_edad = m_cuentaMirar = 0;
    m_bCambioPostura = m_bEsperaArma = 0;
    std::memset(m_punto, 0, sizeof m_punto);
    m_pSectorPunto = nullptr;
    m_cuentaPunto = 0;
    m_cadaver.Clear();
    m_cuentaCadaver = 0;
    m_bMiradoCadaver = m_bLlegadoMasAlla = m_bDescubridor = m_bExaminando = 0;
    m_pasoAtontado = m_cuentaAtontado = m_extraAtontado = 0;
    m_bDespertado = 0;
    m_armaBind = 0;
    m_pasoAtado = m_cuentaAtado = 0;
    m_flagsAtado = 0;
    m_dosisVeneno = m_cuentaVeneno = 0;
    m_tirador.Clear();
    m_bQuemado = m_bPuntoRevivir = m_bMarcaEnfundar = 0;
    std::memset(m_puntoRevivir, 0, sizeof m_puntoRevivir);
    std::memset(m_posMuerte, 0, sizeof m_posMuerte);
    m_pSectorRevivir = m_pSectorMuerte = nullptr;
    m_cuentaRevivir = -1;
    m_inicioRevivir = 0;
    m_listasRevivir = 0;
    m_sospechoso.Clear();
    m_estimuloMirado.Clear();
    m_bEsperaEnfundar = 0;
    m_marcador.Set(nullptr);
    m_bMarcadorDisparado = 0;
    m_marcadorAusencia.Set(nullptr);
    m_bMarcadorAusencia = 0;
    m_cuentaDistraido = m_pasoDistraido = m_peticionDistraido = 0;
    std::memset(m_puntoDistraido, 0, sizeof m_puntoDistraido);
    m_pSectorDistraido = nullptr;
    m_bNovedadDistraido = 0;
    // A load reads the slots back; the counters they raised are the creatures' own, saved with them.
    for (CRefBicho& a : m_atendidos)
        a.Set(nullptr);
    m_enlaceAtencion.Set(nullptr);
    m_cuentaEnlace = 0;
    m_bEnlaceMostrado = 0;
    m_zonaPeligro = -1;
    m_cuentaZonaPeligro = 0;
    m_artillero[0] = m_zonaCanon[0] = m_torturado[0] = m_nodoInvasion[0] = 0;
    m_bInvasion = 0;
    m_torturadoRef.Set(nullptr);
    m_vehiculoInicial.Set(nullptr);
    m_anguloInicial = 0;
    m_listasAusencia = 0;
    m_c.Clear();
    m_ocio.Clear();
}

void CActividadesSoldado::Bind(CBicho* bicho) {
    const int32_t aspecto = GetAspectoPorNombre(m_s.m_aspecto);
    m_bTraje = GetRegistroTraje(&m_traje, m_s.m_nombreAni, aspecto) ? 1 : 0;
    const bool virtual_ = g_pParametrosGlobales && g_pParametrosGlobales->m_bArmaVirtual;
    int32_t tipoArma = 0;
    if (!m_bTraje) {
        // A figure the table does not know keeps the rifle every soldier carried before he had one.
        tipoArma = TIPO_ARMA_SIN_TRAJE;
        plat::Traza("Soldado %s: sin traje para \"%s\" aspecto %d, lleva fusil", bicho->GetNombre(),
                    m_s.m_nombreAni, aspecto);
    } else if (m_traje.tipoArma == 0) {
        m_s.m_flags |= FL_SIN_ARMA;
    } else {
        // The uniform's weapon goes into his inventory, where his weapon list finds it; a virtual weapon,
        // or one that cannot be made, is his built-in one.
        tipoArma = m_traje.tipoArma;
        if (!virtual_) {
            bool tiene = false;
            if (CreateArmaTraje(bicho, m_s.m_nombreAni, aspecto, &tiene) != 0)
                plat::Traza("Soldado %s: el arma de su traje no se crea", bicho->GetNombre());
            else
                tipoArma = 0;
            if (bicho->TieneItemDeTipo(TPB_GRANADA_GRANADERO) && !bicho->TieneItemDeTipo(TPB_PISTOLA))
                CreateArmaInventario(bicho, 2, m_traje.nacion, nullptr);
        }
    }
    m_s.m_disparo.SetPostura(&m_s.m_postura);
    m_s.m_disparo.SetBicho(bicho, tipoArma);
    m_armaBind = m_s.m_disparo.GetTipoArma();
    // Voice: every soldier speaks, unless his uniform is of another nation.
    m_voz = m_bTraje ? (m_traje.nacion == NACION_ALEMANA ? 1 : 0) : 1;
    std::memcpy(m_casa, bicho->GetPosicion(), sizeof m_casa);
    m_pSectorCasa = bicho->GetSector();
    m_anguloCasa = bicho->GetAngulo();
    if (m_voz == 1)
        for (const char* c :
             {"ALAR", "AL01", "AL02", "AL03", "AL04", "AL05", "AL06", "AL07", "AL08", "AL09", "AL10", "AL15"})
            LoadSonido(Codigo4(c));
    m_s.m_timerOcio = 1300 + int32_t(m_s.m_aleatorio.Next() % 401);
    // A soldier given grenades is a grenadier: the senses and the comrades who ask for one know him so.
    if (m_s.m_numGranadas > 0) bicho->Flags(11) |= EST_GRANADERO;
    // Main gun in this order, a later one winning; the pistol apart.
    static const struct {
        int32_t tipoObjeto, arma;
    } armas[] = {
        {TPB_RIFLECORTO, 3}, {TPB_RIFLE_FRANCO, 4}, {TPB_METRALLETA, 1}, {TPB_ARPON, 5}, {TPB_SUBFUSIL, 8}};
    m_armaPrincipal = 0;
    for (const auto& a : armas)
        if (bicho->TieneItemDeTipo(a.tipoObjeto)) m_armaPrincipal = a.arma;
    m_armaPistola = bicho->TieneItemDeTipo(TPB_PISTOLA) ? 2 : 0;
    if (m_s.m_bSinAturdir) {
        // He comes back where he stands now, on the floor under him.
        std::memcpy(m_puntoRevivir, bicho->GetPosicion(), sizeof m_puntoRevivir);
        CMundo* mundo = GetMundo();
        m_pSectorRevivir = mundo ? mundo->GetSectorBajo(bicho->GetEscenario(), m_puntoRevivir) : nullptr;
        m_bPuntoRevivir = m_pSectorRevivir ? 1 : 0;
        if (!m_bPuntoRevivir)
            plat::Traza("Soldado %s: sin suelo bajo su punto de revivir", bicho->GetNombre());
    }
    plat::Traza("Soldado %s: traje %s, arma %d (%s), voz %d", bicho->GetNombre(),
                m_bTraje ? "de la tabla" : "ninguno", tipoArma, m_s.m_disparo.GetNombreArma(), m_voz);
}

void CActividadesSoldado::Habla(uint32_t codigo, float volumen) const {
    CBicho* b = m_s.m_pBicho;
    if (!b || m_voz != 1) return;
    PlaySonidoPos(codigo, b->GetPosicion(), b->GetEscenario(), b->GetNombre(), volumen);
}

bool CActividadesSoldado::DaAlarma(bool /*soloConAlarmas*/) {
    // No mission switches alarms off: the only-when-on form behaves as the plain one.
    CBicho* b = m_s.m_pBicho;
    CMundo* mundo = GetMundo();
    CGestorZonasAlarma* zonas = mundo ? mundo->GetGestorZonasAlarma() : nullptr;
    if (!b || !zonas) return false;
    const float* pos = b->GetPosicion();
    int32_t escenario = b->GetEscenario();
    CSector* sector = b->GetSector();
    // Leaning out of a window he raises it where he leans, in the scenario on that side.
    if (b->m_pVentana && b->m_hayLugarVentana) {
        pos = b->m_lugarVentana.pos;
        escenario = b->m_lugarVentana.sector ? mundo->GetEscenarioSector(b->m_lugarVentana.sector) : -1;
    }
    if (sector) Habla(Codigo4("AL02"), 0.8f);
    if (zonas->IsEnZona(pos, escenario)) {
        plat::Traza("Soldado %s: la alarma ya se dio aqui", b->GetNombre());
        return false;
    }
    zonas->AddZona(pos, escenario, RADIO_ALARMA);
    AddRuido(Codigo4("ALAR"), b->GetPosicion(), sector, b);
    plat::Traza("Soldado %s: da la alarma en (%.0f %.0f %.0f) escenario %d, modo %d actividad %d",
                b->GetNombre(), double(pos[0]), double(pos[1]), double(pos[2]), escenario, m_s.m_modo,
                m_s.m_actividad);
    return true;
}

CBicho* CActividadesSoldado::FindGranaderoCercano(const float* pos, CSector* sector,
                                                  const CBicho* excluido) const {
    CMundo* mundo = GetMundo();
    if (!sector || !pos || !mundo) return nullptr;
    const CLista<CBicho*>& lista = mundo->GetLista(CMundo::CAT_CHOC).GetElementos();
    CBicho* mejor = nullptr;
    float mejorD = 0.0f;
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || b == excluido || !(b->GetFlags(11) & EST_GRANADERO) || (b->GetFlags(11) & (EST_MUERTO | EST_INACTIVO)))
            continue;
        const float* p = b->GetPosicion();
        const float dx = p[0] - pos[0], dy = p[1] - pos[1], dz = p[2] - pos[2];
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!mejor || d < mejorD) {
            mejor = b;
            mejorD = d;
        }
    }
    return mejor;
}

int32_t CActividadesSoldado::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    char etiqueta[4] = {'A', 'C', 'T', 'S'};
    int32_t presente = m_bTraje;
    if (SerializeDatos(flujo, bEscribe, etiqueta, 4) || SerializeI32(bEscribe, &presente, flujo)) return 1;
    m_bTraje = presente ? 1 : 0;
    if (SerializeI32(bEscribe, &m_traje.tipoArma, flujo) ||
        SerializeI32(bEscribe, &m_traje.codigoUniforme, flujo) ||
        SerializeU8(bEscribe, &m_traje.bNieve, flujo) || SerializeI32(bEscribe, &m_traje.nacion, flujo) ||
        SerializeU8(bEscribe, &m_traje.bEspecial, flujo) ||
        SerializeU8(bEscribe, &m_traje.uniformeMuerte, flujo) ||
        SerializeI32(bEscribe, &m_traje.tipoUniforme, flujo) ||
        SerializeU32(bEscribe, &m_traje.tooltip, flujo) || SerializeI32(bEscribe, &m_voz, flujo) ||
        SerializeI32(bEscribe, &m_armaPrincipal, flujo) || SerializeI32(bEscribe, &m_armaPistola, flujo) ||
        SerializeDato12(bEscribe, m_casa, &m_pSectorCasa, flujo) ||
        SerializeU32(bEscribe, &m_anguloCasa, flujo))
        return 1;
    // The voice is a nation's (0 or 1); the guns are those the table above gives, 0 without one.
    if (!bEscribe &&
        (CompruebaRango(m_voz, 0, 1, "voice") || CompruebaRango(m_armaPrincipal, 0, 8, "main gun") ||
         CompruebaRango(m_armaPistola, 0, 2, "pistol gun")))
        return 1;
    if (m_estimulo.Serialize(bEscribe, flujo) || SerializeI32Rango(bEscribe, &m_edad, 0, INT32_MAX, "stimulus age", flujo) ||
        SerializeI32(bEscribe, &m_cuentaMirar, flujo) || SerializeU8(bEscribe, &m_bCambioPostura, flujo) ||
        SerializeU8(bEscribe, &m_bEsperaArma, flujo) ||
        SerializeDato12(bEscribe, m_punto, &m_pSectorPunto, flujo) ||
        SerializeI32(bEscribe, &m_cuentaPunto, flujo))
        return 1;
    if (m_cadaver.Serialize(bEscribe, flujo) || SerializeI32(bEscribe, &m_cuentaCadaver, flujo) ||
        (!bEscribe && CompruebaCuentaCadaver(m_cuentaCadaver) != 0) ||
        SerializeU8(bEscribe, &m_bMiradoCadaver, flujo) || SerializeU8(bEscribe, &m_bLlegadoMasAlla, flujo) ||
        SerializeU8(bEscribe, &m_bDescubridor, flujo) || SerializeU8(bEscribe, &m_bExaminando, flujo))
        return 1;
    if (SerializeI32(bEscribe, &m_pasoAtontado, flujo) || SerializeI32(bEscribe, &m_cuentaAtontado, flujo) ||
        SerializeI32(bEscribe, &m_extraAtontado, flujo) || SerializeU8(bEscribe, &m_bDespertado, flujo) ||
        SerializeI32(bEscribe, &m_armaBind, flujo) || SerializeI32(bEscribe, &m_pasoAtado, flujo) ||
        SerializeI32(bEscribe, &m_cuentaAtado, flujo) || SerializeU32(bEscribe, &m_flagsAtado, flujo))
        return 1;
    if (m_tirador.Serialize(bEscribe, flujo) || SerializeU8(bEscribe, &m_bQuemado, flujo) ||
        SerializeU8(bEscribe, &m_bPuntoRevivir, flujo) || SerializeU8(bEscribe, &m_bMarcaEnfundar, flujo) ||
        SerializeDato12(bEscribe, m_puntoRevivir, &m_pSectorRevivir, flujo) ||
        SerializeDato12(bEscribe, m_posMuerte, &m_pSectorMuerte, flujo) ||
        SerializeI32(bEscribe, &m_cuentaRevivir, flujo) || SerializeI32(bEscribe, &m_inicioRevivir, flujo) ||
        SerializeU32(bEscribe, &m_listasRevivir, flujo))
        return 1;
    if (m_sospechoso.Serialize(bEscribe, flujo) || m_estimuloMirado.Serialize(bEscribe, flujo) ||
        SerializeU8(bEscribe, &m_bEsperaEnfundar, flujo) ||
        SerializeRefBichoReferencia(bEscribe, &m_marcador, flujo) ||
        SerializeU8(bEscribe, &m_bMarcadorDisparado, flujo))
        return 1;
    if (SerializeNombre32(bEscribe, m_artillero, flujo) || SerializeNombre32(bEscribe, m_zonaCanon, flujo) ||
        SerializeNombre32(bEscribe, m_torturado, flujo) ||
        SerializeNombre32(bEscribe, m_nodoInvasion, flujo) || SerializeU8(bEscribe, &m_bInvasion, flujo) ||
        SerializeU8(bEscribe, &m_bDramaticaFranco, flujo) ||
        SerializeRefBichoReferencia(bEscribe, &m_torturadoRef, flujo) ||
        SerializeRefBichoReferencia(bEscribe, &m_vehiculoInicial, flujo) ||
        SerializeU32(bEscribe, &m_anguloInicial, flujo) || SerializeU32(bEscribe, &m_listasAusencia, flujo))
        return 1;
    // The poison's dose count and countdown, last so that older chunks only lack this tail.
    if (SerializeI32(bEscribe, &m_dosisVeneno, flujo) || SerializeI32(bEscribe, &m_cuentaVeneno, flujo))
        return 1;
    // The absence marker and the distracted look, after it.
    if (SerializeRefBichoReferencia(bEscribe, &m_marcadorAusencia, flujo) ||
        SerializeU8(bEscribe, &m_bMarcadorAusencia, flujo) ||
        SerializeI32(bEscribe, &m_cuentaDistraido, flujo) ||
        SerializeI32(bEscribe, &m_pasoDistraido, flujo) ||
        SerializeI32(bEscribe, &m_peticionDistraido, flujo) ||
        SerializeDato12(bEscribe, m_puntoDistraido, &m_pSectorDistraido, flujo) ||
        SerializeU8(bEscribe, &m_bNovedadDistraido, flujo))
        return 1;
    if (SerializeOcio(bEscribe, flujo)) return 1;
    if (!bEscribe &&
        (m_pasoAtontado < 0 || m_pasoAtontado > 7 || m_pasoAtado < 0 || m_pasoAtado > 4 ||
         m_cuentaRevivir < -1 || m_cuentaRevivir > 75 || m_listasRevivir > 0xFFFF || m_dosisVeneno < 0 ||
         m_dosisVeneno > 3 || m_cuentaVeneno < 0 || m_bMarcadorAusencia > 1 || m_cuentaDistraido < 0 ||
         m_pasoDistraido < 0 || m_pasoDistraido > 2 || m_peticionDistraido < PETICION_NINGUNA ||
         m_peticionDistraido > PETICION_IR || m_bNovedadDistraido > 1 || m_bDramaticaFranco > 1))
        return 1;
    // The fighting and searching activities, after the rest.
    if (m_c.Serialize(bEscribe, flujo)) return 1;
    // The creatures whose attention counters he raised, and his attention link.
    for (CRefBicho& a : m_atendidos)
        if (SerializeRefBichoReferencia(bEscribe, &a, flujo)) return 1;
    if (SerializeRefBichoReferencia(bEscribe, &m_enlaceAtencion, flujo) ||
        SerializeI32(bEscribe, &m_cuentaEnlace, flujo) || SerializeU8(bEscribe, &m_bEnlaceMostrado, flujo))
        return 1;
    if (!bEscribe && (m_cuentaEnlace < -1 || m_bEnlaceMostrado > 1)) return 1;
    if (SerializeNombre32(bEscribe, m_focoAsociado, flujo) || SerializeU8(bEscribe, &m_bFoco, flujo) ||
        (!bEscribe && (m_bFoco > 1 || !std::memchr(m_focoAsociado, 0, sizeof m_focoAsociado))))
        return 1;
    // His grenade's danger area: the world's id of it and the ticks it has left.
    if (SerializeI32Rango(bEscribe, &m_zonaPeligro, -1, INT32_MAX, "danger zone id", flujo) ||
        SerializeI32Rango(bEscribe, &m_cuentaZonaPeligro, 0, TICKS_ESPOLETA_GRANADA + 10, "danger zone countdown", flujo))
        return 1;
    return SerializeDatos(flujo, bEscribe, etiqueta, 4) ? 1 : 0;
}
