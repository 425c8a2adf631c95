// A scenario description's saved form: every setting the reader produced and the run-time counters,
// field by field at their widths. Sections this description does not keep (water records, key lists,
// the mini-map's record) are written as empty counts or zero slots of their width, and a saved game that
// holds some is refused rather than half read.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGraficosEscenario.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

// More zones than any scenario has zones.
constexpr int32_t kMaxZonas = 65536;

int32_t Bool(int32_t e, bool* v, CFlujoGrabacion* f) {
    return SerializeBool(e, v, f);
}
int32_t Hueco(int32_t e, CFlujoGrabacion* f, int32_t n) {
    return SerializeHueco(e, n, f);
}
// A 64-bit mask as it lies in memory: its low word first.
int32_t SerializeMascara(int32_t e, uint64_t* mascara, CFlujoGrabacion* f) {
    uint32_t baja = uint32_t(*mascara), alta = uint32_t(*mascara >> 32);
    if ((SerializeU32(e, &baja, f) | SerializeU32(e, &alta, f)) != 0) return 1;
    if (!e) *mascara = uint64_t(alta) << 32 | baja;
    return 0;
}
// A count (and, for the sections that have one, the array's presence word) of a section this
// description does not keep.
int32_t Vacia(int32_t e, CFlujoGrabacion* f, const char* que, bool conPresencia) {
    if (SerializeNinguno(e, que, f) != 0) return 1;
    return conPresencia ? SerializeNinguno(e, que, f) : 0;
}

// A count read back: never negative, never past the limit.
int32_t Cuenta(int32_t e, int32_t* n, CFlujoGrabacion* f) {
    if (SerializeI32(e, n, f) != 0) return 1;
    return !e && (*n < 0 || *n > kMaxZonas) ? 1 : 0;
}
// The presence word of an array of n items; reading refuses items without their array.
int32_t Presencia(int32_t e, int32_t n, CFlujoGrabacion* f) {
    uint32_t presente = n > 0 ? 1 : 0;
    if (SerializeU32(e, &presente, f) != 0) return 1;
    return !e && n > 0 && !presente ? 1 : 0;
}

// A current's speed x 16, truncated toward zero, in its low 8 bits (a speed of 16 or more wraps).
uint8_t VelocidadEnByte(float velocidad) {
    const double v = double(velocidad) * 16.0;
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return uint8_t(uint32_t(int32_t(v)));
}

} // namespace

int32_t CDescripcionEscenario::Serialize(int32_t e, CFlujoGrabacion* f, CEscenario* escenario) {
    if (!e) {
        if (m_bNombrado) FreeDatos();
        Reset();
    }
    bool nombrado = m_bNombrado;
    if (Bool(e, &nombrado, f) != 0) return 1;
    if (!nombrado) {
        if (!e) m_bNombrado = false;
        return 0;
    }
    if (SerializeCampos(e, f, escenario) == 0 && SerializeListas(e, f) == 0 &&
        SerializeCola(e, f, escenario) == 0) {
        if (!e) m_bNombrado = m_nombre != nullptr;
        return e || m_bNombrado ? 0 : 1;
    }
    if (!e) {
        plat::Traza("Escenario %s: su descripcion guardada no se puede leer", GetNombre());
        FreeDatos();
        m_bNombrado = false;
    }
    return 1;
}

// Items 2 to 10: the plain settings, colours, camera and water values and the six texts.
int32_t CDescripcionEscenario::SerializeCampos(int32_t e, CFlujoGrabacion* f, CEscenario* /*escenario*/) {
    int32_t r = Bool(e, &m_bFaseTren, f) | SerializeF32(e, &m_zoomBase, f) |
                SerializeI32(e, &m_zoomOutMax, f) | SerializeI32(e, &m_indice, f) |
                SerializeI32(e, &m_escenarioPadre, f) | SerializeI32(e, &m_modoVisual, f);
    r |= Bool(e, &m_bParedesFinalMundo, f) | Bool(e, &m_bParedesGolpeables, f) | Bool(e, &m_bFrio, f) |
         Bool(e, &m_bPermiteVaho, f) | SerializeF32(e, &m_nevando, f) | SerializeF32(e, &m_niebla, f) |
         SerializeF32(e, &m_lloviendo, f) | SerializeI32(e, &m_primerTickLluvia, f) |
         Bool(e, &m_bMeteorologiaBriefing, f);
    // The scenario's night, sepia and tint switches: what a loaded game draws and lights by (a parachute's
    // shadow takes its lit form at night) must be what the game never saved had.
    r |= Bool(e, &m_bNocturno, f) | Bool(e, &m_bSepia, f) | Bool(e, &m_bColorize, f);
    if (r) return 1;
    // The enemy's three sight-cone colours and their flags, the background, the water's switch, then
    // the ally's three.
    for (int lado = 0; lado < 2; ++lado) {
        const int base = lado == 0 ? ALEMAN_CERCA : ALIADO_CERCA;
        for (int i = 0; i < 3; ++i)
            r |= SerializeU32(e, &m_coloresVista[base + i], f);
        for (int i = 0; i < 3; ++i)
            r |= Bool(e, &m_bColorVista[base + i], f);
        if (lado == 0) r |= SerializeU32(e, &m_colorFondo, f) | Bool(e, &m_bDeformableAgua, f);
    }
    r |= SerializeI32(e, &m_limite3D, f) | SerializeI32(e, &m_modoAgua, f) |
         SerializeF32(e, &m_zSuperficie, f) | SerializeI32(e, &m_tipo, f) |
         SerializeI32(e, &m_camaraDefecto, f) | Bool(e, &m_bSonidoPasosAmplio, f);
    // The four reals after the sight heights are not kept.
    r |= SerializeF32s(e, m_alturasVision, 4, f) | Hueco(e, f, 16) | SerializeF32s(e, m_xyzDefecto, 3, f) |
         SerializeF32s(e, m_posGiro, 3, f);
    r |= SerializeI32(e, &m_destinoBuceo, f) | SerializeAdicionales(e, f) |
         SerializeI32(e, &m_destinoSalidaBuceo, f);
    if (r) return 1;
    if (!e && (m_tipo != TIPO_2D && m_tipo != TIPO_3D)) return 1;
    for (char** texto :
         {&m_nombre, &m_rutaAgua, &m_paletaNocheAgua, &m_rutaSuperBitmaps, &m_carpeta, &m_ficheroImagen})
        if (SerializeCadenaContada(e, texto, f) != 0) return 1;
    return e || m_nombre ? 0 : 1;
}

// Items 11 to 20: key lists, the counts of the structured sections and the sections themselves.
int32_t CDescripcionEscenario::SerializeListas(int32_t e, CFlujoGrabacion* f) {
    if (Vacia(e, f, "llaves de ventana", false) != 0 || Vacia(e, f, "llaves de puerta", false) != 0) return 1;
    int32_t buceo = m_zonasBuceo.GetNum(), camara = m_zonasCamara.GetNum();
    if (m_secciones.SerializeNumCamaras(e, f) != 0 || Cuenta(e, &buceo, f) != 0 || Cuenta(e, &camara, f) != 0 ||
        Vacia(e, f, "registros de agua", true) != 0)
        return 1;
    if (m_lineasRoce.Serialize(e, f) != 0) return 1;
    if (m_secciones.SerializeContornos(e, f) != 0 || m_secciones.SerializeCamaras(e, f) != 0) return 1;
    if (Presencia(e, buceo, f) != 0) return 1;
    for (int32_t i = 0; i < buceo; ++i) {
        CZonaBuceo z = e ? *m_zonasBuceo.Get(i) : CZonaBuceo{};
        if ((SerializeI32(e, &z.escenario, f) | SerializeI32(e, &z.destino, f) |
             SerializeI32(e, &z.zona, f)) != 0)
            return 1;
        if (!e) m_zonasBuceo.Add(z);
    }
    if (Presencia(e, camara, f) != 0) return 1;
    for (int32_t i = 0; i < camara; ++i) {
        CZonaCamaraAutomatica z = e ? *m_zonasCamara.Get(i) : CZonaCamaraAutomatica{};
        if ((SerializeI32(e, &z.zona, f) | SerializeI32(e, &z.escenario, f) |
             SerializeI32(e, &z.travelling, f) | SerializeF32(e, &z.giro, f) |
             SerializeF32(e, &z.inclinacion, f) | SerializeF32(e, &z.zoom, f) |
             SerializeF32s(e, z.pos, 3, f) | SerializeF32(e, &z.peso, f)) != 0)
            return 1;
        if (!e) m_zonasCamara.Add(z);
    }
    // The bubble colour (6 bytes), the fog colour, the two shadow colours (not kept), a padding byte,
    // the fog's intensity and the shadow's angle and length.
    int32_t r = Hueco(e, f, 6);
    for (uint8_t& c : m_colorNiebla)
        r |= SerializeU8(e, &c, f);
    r |= Hueco(e, f, 7) | SerializeF32(e, &m_intensidadNiebla, f) | SerializeF32(e, &m_anguloSombra, f) |
         SerializeF32(e, &m_elongSombra, f);
    r |= SerializeI32(e, &m_zonasSombra.num, f) | SerializeI32(e, &m_zonasSombra.zonas[0], f) |
         SerializeI32(e, &m_zonasSombra.zonas[1], f);
    if (r) return 1;
    if (!e && (m_zonasSombra.num < 0 || m_zonasSombra.num > CZonasSombraAlternativa::MAX_ZONAS)) return 1;
    return 0;
}

// Items 21 to 39: destruction states, the per-description draw state, music, the camera-limit
// controller and the slots after it, then the graphic state.
int32_t CDescripcionEscenario::SerializeCola(int32_t e, CFlujoGrabacion* f, CEscenario* escenario) {
    if (Vacia(e, f, "estados de destruccion", false) != 0) return 1;
    // Whether a view shows the scenario is the local player's alone: the slot keeps what a game nobody
    // draws holds, so a game saved while drawn is the same game headless, and a load leaves the flag to
    // the next frame's views.
    bool mostrado = false;
    int32_t r = SerializeI32(e, &m_cuentaDescarga, f) | SerializeI32(e, &m_usos, f) |
                Bool(e, &m_bGraficosCargados, f) | Bool(e, &m_bDescargable, f) | Bool(e, &m_bEnVisibles, f) |
                Bool(e, &mostrado, f) | Hueco(e, f, 4) | Bool(e, &m_bPrismaticos, f) |
                Bool(e, &m_bCurvaAmbienteAgua, f);
    r |= SerializeResonantes(e, f) | m_secciones.SerializeNumLineasRio(e, f) |
         SerializeDatos(f, e, m_musica, int32_t(sizeof(m_musica)));
    // The music position's third word is unused.
    r |= Bool(e, &m_bPosMusica, f) | SerializeF32s(e, m_posMusica, 2, f) | Hueco(e, f, 4) |
         Bool(e, &m_bMusicaVolumenFxs, f) | m_secciones.SerializeLineasRio(e, f);
    if (r) return 1;
    if (!e) {
        m_musica[sizeof(m_musica) - 1] = 0;
        m_posMusica[2] = 0.0f;
    }
    uint32_t hayControlador = m_controlador ? 1 : 0;
    if (SerializeU32(e, &hayControlador, f) != 0) return 1;
    if (hayControlador) {
        if (!e) m_controlador.reset(new (std::nothrow) CControladorLimites3D);
        if (!m_controlador || m_controlador->Serialize(e, f) != 0) return 1;
    }
    // Block masks (the shown blocks, those drawn without depth buffer), points of interest (a count), the
    // correspondence (kind and four points); the camera flag word; unaffected-water ids (count and presence), applied changes (count and 32 bytes),
    // scroll lines (64) and the z-buffer records (208).
    r = SerializeMascara(e, &m_mascaraBloques, f) | SerializeMascara(e, &m_mascaraSinZBuffer, f) |
        SerializePuntosInteres(e, f) | m_secciones.SerializeCorrespondencia(e, f) |
        SerializeU32(e, &m_flagsCamara, f) | Vacia(e, f, "cambios que no afectan al agua", true) |
        SerializeCambiosYUV(e, f) | Hueco(e, f, 64 + 208);
    // The camera's reach, the four words after it, the rattle, the word after it, the reflection's
    // height; the mini-map record and its picture's name.
    char grlMiniMapa[kTamNombre] = {};
    r |= SerializeF32(e, &m_maxDesplazamientoCamara, f) | Hueco(e, f, 16) | Bool(e, &m_bTraqueteo, f) |
         Hueco(e, f, 4) | SerializeI32(e, &m_alturaReflejo, f) | Hueco(e, f, 32) |
         SerializeCadena(e, grlMiniMapa, kTamNombre, f);
    r |= SerializeTexturasMoviles(e, f) | SerializeRefraccion(e, f) | Bool(e, &m_bAnimacionesTambaleo, f);
    if (r) return 1;
    return SerializeEstado(e, f, escenario);
}

// A count, the array's presence word, then per region its scenario, its presence word and the region.
int32_t CDescripcionEscenario::SerializeAdicionales(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_adicionales.size());
    if (SerializeI32(e, &n, f) != 0 || (!e && (n < 0 || n > MAX_ADICIONALES)) || Presencia(e, n, f) != 0)
        return 1;
    if (!e) {
        m_adicionales.clear();
        m_adicionales.resize(size_t(n));
    }
    for (CRegionAdicional& a : m_adicionales) {
        uint32_t presente = a.region ? 1 : 0;
        bool bien = SerializeI32(e, &a.escenario, f) == 0 && (e || (a.escenario >= -1 && a.escenario <= kMaxZonas)) &&
                    SerializeU32(e, &presente, f) == 0;
        if (bien && presente) {
            if (!e) a.region.reset(new (std::nothrow) CRegionVisible);
            bien = a.region && a.region->Serialize(e, f) == 0;
        }
        if (!bien) {
            if (!e) m_adicionales.clear();
            return 1;
        }
    }
    return 0;
}

int32_t CDescripcionEscenario::SerializePuntosInteres(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_puntosInteres.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e) {
        // The saved list stands for the one the mission gave: read, it replaces it, so that a game
        // saved again after loading holds the same points.
        m_puntosInteres.clear();
        if (n < 0 || n > MAX_PUNTOS_INTERES) return 1;
        m_puntosInteres.resize(size_t(n));
    }
    for (CPuntoInteres& p : m_puntosInteres)
        if (SerializeF32s(e, p.pos, 3, f) != 0 || SerializeRefEnte(e, &p.sector, f) != 0) {
            if (!e) m_puntosInteres.clear();
            return 1;
        }
    return 0;
}

int32_t CDescripcionEscenario::SerializeEstado(int32_t e, CFlujoGrabacion* f, CEscenario* escenario) {
    // The block names waiting to be switched on and off (those without depth buffer come again from
    // the description), and the ground decals.
    for (std::vector<std::string>* lista : {&m_bloquesPorEncender, &m_bloquesPorApagar}) {
        int32_t n = int32_t(lista->size());
        if (SerializeI32(e, &n, f) != 0 || (!e && (n < 0 || n > MAX_BLOQUES_PENDIENTES))) return 1;
        if (!e) lista->assign(size_t(n), std::string());
        for (std::string& nombre : *lista) {
            char texto[32] = {};
            if (e) std::memcpy(texto, nombre.c_str(), std::min<size_t>(nombre.size(), 31));
            if (SerializeNombre32(e, texto, f) != 0) return 1;
            texto[31] = 0;
            if (!e) nombre = texto;
        }
    }
    if (m_huellas.Serialize(e, f) != 0) return 1;
    // Each sector's current in two bytes, in the order of the scenario's sectors: direction in 1/256
    // turns and speed x 16. A sector whose current already gives the saved bytes keeps its exact speed.
    const uint32_t n = escenario ? escenario->GetNumSectores() : 0;
    for (uint32_t i = 0; i < n; ++i) {
        CSector* s = escenario->GetSectorPorNumero(i);
        uint8_t dir = s ? s->direccionCorriente : 0;
        const uint8_t vel16 = s ? VelocidadEnByte(s->velocidadCorriente) : 0;
        uint8_t vel = vel16;
        if ((SerializeU8(e, &dir, f) | SerializeU8(e, &vel, f)) != 0) return 1;
        if (e || !s) continue;
        s->direccionCorriente = dir;
        if (vel != vel16) s->velocidadCorriente = float(vel) / 16.0f;
    }
    // The weather clock behind its presence word; lights: none is made by these descriptions.
    uint32_t hayMeteo = m_meteo ? 1 : 0;
    if (SerializeU32(e, &hayMeteo, f) != 0) return 1;
    if (!e) m_meteo.reset(hayMeteo ? new (std::nothrow) CMeteo : nullptr);
    if (hayMeteo && (!m_meteo || m_meteo->Serialize(e, f) != 0)) {
        if (!e) m_meteo.reset();
        return 1;
    }
    if (Vacia(e, f, "luces", false) != 0) return 1;
    // The applied destruction states: without them a restored scenario would show its scenery whole.
    int32_t numDestrucciones = int32_t(m_destrucciones.size());
    if (SerializeI32(e, &numDestrucciones, f) != 0) return 1;
    if (!e && (numDestrucciones < 0 || numDestrucciones > MAX_DESTRUCCIONES)) return 1;
    if (!e) m_destrucciones.assign(size_t(numDestrucciones), -1);
    for (int32_t& d : m_destrucciones)
        if (SerializeI32(e, &d, f) != 0 || d < 0) return 1;
    return 0;
}

// The resonant scenarios by number: a count and its array's presence word (the names are not kept).
int32_t CDescripcionEscenario::SerializeResonantes(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_resonantes.size());
    if (Cuenta(e, &n, f) != 0 || Presencia(e, n, f) != 0) return 1;
    if (!e) {
        m_resonantes.assign(size_t(n), -1);
        m_nombresResonantes.clear();
    }
    for (int32_t& r : m_resonantes) {
        if (SerializeI32(e, &r, f) != 0) return 1;
        if (!e && (r < -1 || r > kMaxZonas)) return 1;
    }
    return 0;
}

int32_t CDescripcionEscenario::SerializeCambiosYUV(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_cambiosYUV.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e && (n < 0 || n > MAX_CAMBIOS_YUV)) {
        plat::Traza("Escenario %s: la partida anuncia %d cambios de fondo", GetNombre(), int(n));
        return 1;
    }
    int32_t ids[MAX_CAMBIOS_YUV] = {};
    for (int32_t i = 0; e && i < n; ++i)
        ids[i] = m_cambiosYUV[size_t(i)];
    for (int32_t& id : ids)
        if (SerializeI32(e, &id, f) != 0) return 1;
    if (!e) m_cambiosYUV.assign(ids, ids + n);
    return 0;
}

void CDescripcionEscenario::TomaGraficos(CDescripcionEscenario& anterior) {
    // The running game's decals leave the graphic scenario before it changes hands; the read ones are
    // drawn at the next tick.
    anterior.m_huellas.Free();
    std::swap(m_pGraficos, anterior.m_pGraficos);
    // The graphics show the states of the running game: bring them to the read ones, background changes
    // included (the running game's own taken back, last first, then the read game's applied).
    if (m_pGraficos) {
        auto Tiene = [](const std::vector<int32_t>& v, int32_t id) {
            return std::find(v.begin(), v.end(), id) != v.end();
        };
        for (auto it = anterior.m_cambiosYUV.rbegin(); it != anterior.m_cambiosYUV.rend(); ++it)
            if (!Tiene(m_cambiosYUV, *it)) m_pGraficos->QuitaCambioYUV(*it);
        for (int32_t id : m_cambiosYUV)
            if (!Tiene(anterior.m_cambiosYUV, id)) m_pGraficos->AplicaCambioYUV(id);
    }
    if (m_pGraficos) {
        for (int32_t d : anterior.m_destrucciones)
            if (std::find(m_destrucciones.begin(), m_destrucciones.end(), d) == m_destrucciones.end())
                m_pGraficos->SetDestruccion(d, false);
        for (int32_t d : m_destrucciones)
            if (std::find(anterior.m_destrucciones.begin(), anterior.m_destrucciones.end(), d) ==
                anterior.m_destrucciones.end())
                m_pGraficos->SetDestruccion(d, true);
    }
    // A 3D scene is loaded or not as the graphics taken over hold it; a loaded one shows the read
    // blocks at once.
    if (m_tipo == TIPO_3D && m_pGraficos) {
        m_bGraficosCargados = anterior.m_bGraficosCargados;
        AplicaBloquesPendientes();
        // The background pointed at the running game's entries and record, which go with it.
        EntregaTexturasMoviles();
        LoadRefraccion();
    }
    std::swap(m_lineasRoce, anterior.m_lineasRoce);
    // The graphics step the read clock from now on (the running game's goes with its description).
    PreparaMeteo(false);
}
