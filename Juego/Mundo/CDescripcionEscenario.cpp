// Reading a scenario description: the plain keys, the type, the picture and water files and the
// graphic scenario; the structured sections (zones, cameras, regions) belong to their own readers.
#include "Juego/Mundo/CDescripcionEscenario.h"

#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/Corrientes.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CGraficosEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>
#include <utility>

namespace {
// The default factory. It gives null when memory runs out, which LoadGraficos reports as an error
// of the scenario.
CGraficosEscenario* CreaGraficosProvisionales() {
    return new (std::nothrow) CGraficosEscenario;
}
FabricaGraficosEscenario g_fabricaGraficos = &CreaGraficosProvisionales;

// The copy includes the terminator and belongs to the caller, who releases it with Libera. The
// text must not be null; null comes back when there is no memory.
char* Duplica(const char* texto) {
    const size_t n = std::strlen(texto) + 1;
    char* copia = new (std::nothrow) char[n];
    if (copia) std::memcpy(copia, texto, n);
    return copia;
}
char* Concatena(const char* a, const char* b) {
    const size_t na = std::strlen(a), nb = std::strlen(b);
    char* r = new (std::nothrow) char[na + nb + 1];
    if (!r) return nullptr;
    std::memcpy(r, a, na);
    // One byte more than b's length brings its terminator along: "ab" and "cde" take 2 + 3 + 1 = 6
    // bytes.
    std::memcpy(r + na, b, nb + 1);
    return r;
}
// Setting the pointer to null lets the same field be released twice, as Load and FreeDatos may do,
// since delete[] on null does nothing.
void Libera(char*& p) {
    delete[] p;
    p = nullptr;
}
// Three integers R, G, B as an opaque ARGB colour; false when the key is absent.
bool LeeColor(const CNodoEtiqueta* nodo, const char* clave, uint32_t* argb) {
    const CNodoEtiqueta* n = nodo ? nodo->GetHijo(clave) : nullptr;
    // The caller's colour stays as it was when the key is absent, so a default set beforehand
    // survives.
    if (!n) return false;
    // Components that are missing count as 0 and the others keep their low byte: 217, 218, 238
    // gives 0xFFD9DAEE, and a 256 would give 0.
    uint32_t c[3] = {};
    for (int i = 0; i < 3 && i < n->GetNumItems(); ++i)
        if (const CNodoEtiqueta* item = n->GetItem(i)) c[i] = uint32_t(item->ToInt()) & 0xFFu;
    *argb = 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2];
    return true;
}
float Limita(float v, float minimo, float maximo) {
    return v < minimo ? minimo : v > maximo ? maximo : v;
}
} // namespace

CGraficosEscenario* CreateGraficosEscenario() {
    return g_fabricaGraficos ? g_fabricaGraficos() : nullptr;
}
void SetFabricaGraficosEscenario(FabricaGraficosEscenario fabrica) {
    // Null puts the default factory back, so the pointer is not left empty.
    g_fabricaGraficos = fabrica ? fabrica : &CreaGraficosProvisionales;
}

const char* const CDescripcionEscenario::CLAVES_COLOR_VISTA[NUM_COLORES_VISTA] = {
    "COLORVISTAALEMANCERCA", "COLORVISTAALEMANLEJOS", "COLORVISTAALEMANRANGOFOCO",
    "COLORVISTAALIADOCERCA", "COLORVISTAALIADOLEJOS", "COLORVISTAALIADORANGOFOCO"};

// Starts a description afresh under a new name. It must come before Load, which refuses an unnamed
// description. A null name is stored as an empty one and still counts as named; the return is 0
// even if the copy fails, and m_bNombrado tells the difference.
int32_t CDescripcionEscenario::SetNombre(const char* nombre) {
    if (m_bNombrado) FreeDatos();
    Reset();
    Libera(m_nombre);
    m_nombre = Duplica(nombre ? nombre : "");
    m_bNombrado = m_nombre != nullptr;
    return 0;
}

// Puts the plain fields back to their defaults. The strings, the graphics, the weather and the
// lists are not released here, which is why SetNombre calls FreeDatos first.
void CDescripcionEscenario::Reset() {
    m_bError = false;
    m_indice = -1;
    m_escenarioPadre = -1;
    m_tipo = TIPO_2D;
    m_musica[0] = 0;
    m_bPosMusica = m_bMusicaVolumenFxs = m_bSonidoPasosAmplio = false;
    for (float& p : m_posMusica)
        p = 0.0f;
    m_zoomBase = 1.0f;
    m_zoomOutMax = -1;
    m_maxDesplazamientoCamara = 0.0f;
    m_camaraDefecto = 1;
    for (int i = 0; i < 3; ++i) {
        m_xyzDefecto[i] = 0.0f;
        // FLT_MAX stands for a turning point not given: Load passes these values as the defaults
        // when it reads POSGIRO.
        m_posGiro[i] = FLT_MAX;
    }
    m_limite3D = 1;
    m_flagsCamara = 0;
    m_bPrismaticos = false;
    // These heights are also the fallback in LoadClavesPlanas, which passes the current value as
    // the default of each ALTURA_VISION_DUMMYS key.
    const float alturas[4] = {5000.0f, 6000.0f, 7000.0f, 8000.0f};
    std::memcpy(m_alturasVision, alturas, sizeof(alturas));
    m_modoVisual = 0;
    m_bNocturno = m_bSepia = m_bColorize = m_bFrio = m_bPermiteVaho = m_bFaseTren = false;
    m_bTraqueteo = m_bAnimacionesTambaleo = m_bMeteorologiaBriefing = false;
    m_nevando = m_lloviendo = m_niebla = 0.0f;
    m_primerTickLluvia = -1;
    m_colorNiebla[0] = 217;
    m_colorNiebla[1] = 218;
    m_colorNiebla[2] = 238;
    m_intensidadNiebla = 0.69f;
    m_colorFondo = 0xFF000000u;
    m_anguloSombra = 160.0f;
    m_elongSombra = 0.5f;
    for (int i = 0; i < NUM_COLORES_VISTA; ++i) {
        m_coloresVista[i] = 0;
        m_bColorVista[i] = false;
    }
    m_bParedesFinalMundo = m_bParedesGolpeables = false;
    m_zSuperficie = 0.0f;
    m_modoAgua = 1;
    m_bDeformableAgua = false;
    m_bCurvaAmbienteAgua = false;
    m_alturaReflejo = 268435455;
    m_destinoBuceo = m_destinoSalidaBuceo = -1;
    m_zonasSombra.Reset();
    m_bGraficosCargados = m_bDescargable = m_bEnVisibles = m_bMostrado = false;
    m_cuentaDescarga = m_usos = 0;
    // All 64 bits set means that no block is switched off; the depth buffer mask starts empty, so
    // no block is exempt from it.
    m_mascaraBloques = ~uint64_t(0);
    m_mascaraSinZBuffer = 0;
}

// Records the failure without stopping anything: Load looks at m_bError at chosen points and
// decides there whether to go on.
int32_t CDescripcionEscenario::Error(const char* motivo) {
    plat::Traza("Escenario %s: %s", GetNombre(), motivo);
    m_bError = true;
    return 1;
}

// Reads the keys that need neither the type nor other scenarios. Of these, NOCTURNO alone comes
// from e, the special node, which is the same as n when Load was given none.
void CDescripcionEscenario::LoadClavesPlanas(const CNodoEtiqueta* n, const CNodoEtiqueta* e) {
    if (const CNodoEtiqueta* p = n->GetHijo("POS_MUSICA")) {
        p->ToPunto(m_posMusica);
        m_posMusica[2] = 0.0f;
        m_bPosMusica = true;
    }
    m_bMusicaVolumenFxs = n->GetBool("MUSICA_USA_VOLUMEN_FXS", false);
    // Zoom is held between 0.5 and 1.75: a saved 3.0 becomes 1.75 and 0.2 becomes 0.5.
    m_zoomBase = Limita(n->GetFloat("ZOOM_BASE", 1.0f), 0.5f, 1.75f);
    // Cleared before reading, so a description without INFO_MINI_MAPA doesn't keep values of an
    // earlier load.
    m_miniMapa = CInfoMiniMapa{};
    if (const CNodoEtiqueta* m = n->GetHijo("INFO_MINI_MAPA")) {
        char grl[32];
        m->GetCadena("GRL", grl, sizeof(grl), "");
        m_miniMapa.grl = grl;
        m_miniMapa.x = m->GetInt("X", 0);
        m_miniMapa.y = m->GetInt("Y", 0);
        m_miniMapa.piso = m->GetInt("PISO", -1);
        const float grados = m->GetFloat("ANGULO", 0.0f);
        // A full turn is 2^32 units: 90 degrees gives 1073741824. Going through a signed 64-bit
        // integer makes negative angles wrap as they should, -90 giving 3221225472, where a direct
        // conversion to unsigned would be undefined. A value that IsGradosDato refuses becomes 0.
        m_miniMapa.angulo =
            IsGradosDato(grados) ? uint32_t(int64_t(double(grados) * 4294967296.0 / 360.0)) : 0u;
        for (auto [clave, destino] :
             {std::pair{"COORDS_ORIG", m_miniMapa.origen}, std::pair{"COORDS_DEST", m_miniMapa.destino}})
            if (const CNodoEtiqueta* c = m->GetHijo(clave); c && c->GetNumItems() >= 2)
                for (int i = 0; i < 2; ++i) {
                    // A coordinate that is infinite or not a number becomes 0 on its own, without
                    // spoiling the other one. A list of fewer than two items is passed over whole.
                    const float v = c->GetItem(i)->ToFloat();
                    destino[i] = std::isfinite(v) ? v : 0.0f;
                }
    }
    m_zoomOutMax = n->GetInt("ZOOM_OUT_MAX", -1);
    for (int i = 0; i < 4; ++i) {
        char clave[32];
        std::snprintf(clave, sizeof(clave), "ALTURA_VISION_DUMMYS_%d", i);
        m_alturasVision[i] = n->GetFloat(clave, m_alturasVision[i]);
    }
    m_bNocturno = e->GetBool("NOCTURNO", false);
    m_bSepia = n->GetBool("VIRADO_SEPIA", false);
    m_bColorize = n->GetBool("COLORIZE", false);
    m_bFrio = n->GetBool("FRIO", false);
    m_bPermiteVaho = n->GetBool("PERMITE_VAHO", false);
    m_bFaseTren = n->GetBool("FASE_TREN", false);
    m_nevando = n->GetFloat("NEVANDO", 0.0f);
    m_niebla = n->GetFloat("NIEBLA", 0.0f);
    m_lloviendo = n->GetFloat("LLOVIENDO", 0.0f);
    m_bDeformableAgua = n->GetBool("DEFORMABLE_AGUA", false);
    m_bPrismaticos = n->GetBool("SEPUEDEMIRARCONPRISMATICOS", false);
    m_bParedesFinalMundo = n->GetBool("PAREDESSOLIDAS_FINALMUNDO", false);
    m_bParedesGolpeables = n->GetBool("PAREDESSOLIDAS_GOLPEABLES", false);
    m_bCurvaAmbienteAgua = n->GetBool("APLICAR_CURVA_AMBIENTE_AGUA", true);
    m_bMeteorologiaBriefing = n->GetBool("METEOROLOGIA_EN_BRIEFING", false);
    // -1 means that no first tick was given; PreparaMeteo then leaves the weather clock's own
    // start alone.
    m_primerTickLluvia = n->GetInt("PRIMER_TICK_LLUVIA", -1);
    m_bAnimacionesTambaleo = n->GetBool("ANIMACIONES_TAMBALEO", false);
    m_maxDesplazamientoCamara = n->GetFloat("MAXIMO_DESPLAZAMIENTO_CAMARA", 0.0f);
    m_anguloSombra = n->GetFloat("ANGULO_SOMBRA", 160.0f);
    m_intensidadNiebla = n->GetFloat("INTENSIDAD_NIEBLA", 0.69f);
    m_bTraqueteo = n->GetBool("TRAQUETEO", false);
    m_alturaReflejo = n->GetInt("ALTURA_REFLEJO", 268435455);
}

// Fills a named description from its node. It returns 1 only when there is no name; later failures
// are kept in m_bError and the return is still 0, so callers must look at the flag. Other
// scenarios are looked up through the manager, and PostLoad must follow once they all have names.
int32_t CDescripcionEscenario::Load(CGestorDescEscenarios* gestor, const CNodoEtiqueta* nodo,
                                    const char* carpeta, int32_t indice, const CNodoEtiqueta* especial) {
    if (!m_bNombrado) return 1;
    m_indice = indice;
    // Without a special node the plain one serves for both, so the reads below need no check of
    // their own.
    if (!especial) especial = nodo;
    // With no node the description keeps its defaults and its number, and no graphics are made.
    if (!nodo) return 0;
    CEscenario* escenario = gestor ? gestor->GetEscenario(indice) : nullptr;
    LoadClavesPlanas(nodo, especial);
    LoadTexturasMoviles(nodo->GetHijo("TEXTURAS_MOVILES"));
    LoadRegistroRefraccion(nodo->GetHijo("REFRACCION_AGUA"));

    char texto[260];
    nodo->GetCadena("ESCENARIO_PADRE_VISUALIZABLE", texto, 32, "");
    if (texto[0] && gestor) m_escenarioPadre = gestor->FindEscenario(texto);

    const int32_t modoMision = gestor ? gestor->GetModoVisual() : 0;
    // A visual mode needs both the mission to ask for it and the scenario to allow it. Mission
    // mode 2 on a scenario with VIRADO_SEPIA gives 2; without that key m_modoVisual keeps the 0
    // set by Reset.
    if (m_bNocturno && modoMision == 1)
        m_modoVisual = 1;
    else if (m_bSepia && modoMision == 2)
        m_modoVisual = 2;
    else if (m_bColorize && modoMision == 3)
        m_modoVisual = 3;

    // Water surface: a constant height, a height above the sector's floor, else the scenario's top.
    if (nodo->GetHijo("ZSUPERFICIE")) {
        m_zSuperficie = nodo->GetFloat("ZSUPERFICIE", 0.0f);
        m_modoAgua = 1;
    } else if (nodo->GetHijo("ZSUPERFICIESOBRESECTOR")) {
        m_zSuperficie = nodo->GetFloat("ZSUPERFICIESOBRESECTOR", 0.0f);
        m_modoAgua = 2;
    } else {
        m_zSuperficie = gestor ? gestor->GetAlturaMaxima(indice) : 0.0f;
        m_modoAgua = 1;
    }

    Libera(m_carpeta);
    m_carpeta = Duplica(carpeta ? carpeta : "");

    nodo->GetCadena("TIPO", texto, 256, "");
    if (std::strcmp(texto, "2D") == 0) {
        m_tipo = TIPO_2D;
    } else if (std::strcmp(texto, "3D") == 0) {
        m_tipo = TIPO_3D;
        // Bit 0 is set for a 3D scenario unless NO_MIRAR_CON_CAMARA_SUBJETIVA takes it away; a 2D
        // one leaves the flags as Reset put them.
        m_flagsCamara |= 1u;
        if (nodo->GetBool("NO_MIRAR_CON_CAMARA_SUBJETIVA", false)) m_flagsCamara &= ~1u;
    } else {
        // Without a usable type there is no way to choose the graphics, so the load ends before
        // LoadGraficos. LoadFinal still runs.
        Error(texto[0] ? "TIPO desconocido (se espera 2D o 3D)" : "falta TIPO");
        LoadFinal(nodo, escenario);
        return 0;
    }
    const char* base = carpeta ? carpeta : "";
    // The buffer still holds TIPO. Without this line a daytime scenario, which skips the next
    // read, would take "2D" for the name of its picture.
    texto[0] = 0;
    if (m_bNocturno) nodo->GetCadena("FICHERO_NOCHE", texto, 260, "");
    // The daytime file is the fallback when the night one is absent or empty.
    if (!texto[0]) nodo->GetCadena("FICHERO", texto, 260, "");
    Libera(m_ficheroImagen);
    // Kept without its folder, which is joined when the picture or scene is loaded. The water and
    // SUPERBITMAPS paths below are stored with the folder already in front.
    m_ficheroImagen = Duplica(texto);
    texto[0] = 0;
    // The night background depends on m_modoVisual, so the mission must be in mode 1 too, whereas
    // the night picture above needs the scenario's NOCTURNO alone.
    if (m_modoVisual == 1) nodo->GetCadena("CARGADINAMICA_NOCHE", texto, 260, "");
    if (!texto[0]) nodo->GetCadena("CARGADINAMICA", texto, 260, "");
    Libera(m_ficheroFondo);
    m_ficheroFondo = Duplica(texto);
    // Water gets its own buffer because texto is used for the night palette before the daytime
    // fallback is decided.
    char agua[260] = "";
    if (m_bNocturno) {
        nodo->GetCadena("AGUA_NOCHE", agua, 260, "");
        nodo->GetCadena("PALETA_NOCHE_AGUA", texto, 260, "");
        Libera(m_paletaNocheAgua);
        m_paletaNocheAgua = Duplica(texto);
    }
    if (!agua[0]) nodo->GetCadena("AGUA", agua, 260, "");
    Libera(m_rutaAgua);
    // With no water named the path stays null after Libera, and LoadGraficos hands that null to
    // Load2D.
    if (agua[0]) m_rutaAgua = Concatena(base, agua);
    especial->GetCadena("SUPERBITMAPS", texto, 260, "");
    Libera(m_rutaSuperBitmaps);
    if (texto[0]) m_rutaSuperBitmaps = Concatena(base, texto);
    nodo->GetVector3("POSGIRO", m_posGiro, m_posGiro[0], m_posGiro[1], m_posGiro[2]);
    nodo->GetVector3("XYZDEFECTO", m_xyzDefecto, 0.0f, 0.0f, 0.0f);
    m_camaraDefecto = nodo->GetInt("CAMARADEFECTO", 1);
    m_bSonidoPasosAmplio = nodo->GetBool("SONIDOPASOSAMPLIO", false);
    // This must come after the type, the picture, the background and the water path, all of which
    // LoadGraficos takes from the fields.
    LoadGraficos(gestor, base);
    if (m_pGraficos) m_pGraficos->SetDescripcion(nodo, base);
    // The graphics may exist even though loading them failed, so m_pGraficos alone does not show
    // success. The remaining sections are skipped.
    if (m_bError) {
        LoadFinal(nodo, escenario);
        return 0;
    }

    LeeColor(nodo, "COLOR_FONDO", &m_colorFondo);
    if (!nodo->GetHijo("COLOR_FONDO")) m_colorFondo = 0xFF000000u;
    // The flags remember which colours the special node really gave, so that GetColorVista can
    // refuse the others instead of returning a transparent black.
    for (int i = 0; i < NUM_COLORES_VISTA; ++i)
        m_bColorVista[i] = LeeColor(especial, CLAVES_COLOR_VISTA[i], &m_coloresVista[i]);
    nodo->GetCadena("LIMITE3D", texto, 256, "CASA");
    // NINGUNO, in upper or lower case, is the one value that removes the limit; other text, or no
    // key, leaves the 1 from Reset.
    if (strcasecmp(texto, "NINGUNO") == 0) m_limite3D = 0;

    m_zonasBuceo.Load(nodo->GetHijo("ZONASBUCEO"), escenario, indice,
                      [gestor](const char* n) { return gestor ? gestor->FindEscenario(n) : -1; });
    if (m_zonasSombra.Load(nodo->GetHijo("ZONAS_SOMBRA_ALTERNATIVA"), escenario) != 0)
        Error("ZONAS_SOMBRA_ALTERNATIVA nombra una zona que el escenario no tiene");
    m_zonasCamara.Load(nodo->GetHijo("ZONAS_CAMARA_AUTOMATICA"), escenario, indice);
    if (m_bError) {
        LoadFinal(nodo, escenario);
        return 0;
    }

    // From here on an error no longer ends the load: the flag is set and the following sections
    // are still read. LoadAdicionales has emptied its list by the time it fails.
    if (LoadAdicionales(gestor, nodo->GetHijo("ADICIONALES")) != 0)
        Error("ADICIONALES tiene una entrada que no se lee; la lista se deja vacia");
    for (const char* clave : {"DESTINOBUCEO", "DESTINOSALIDABUCEO"}) {
        nodo->GetCadena(clave, texto, 260, "");
        // An empty name or a missing manager gives -1, the same as Reset's value for no
        // destination.
        const int32_t destino = texto[0] && gestor ? gestor->FindEscenario(texto) : -1;
        (std::strcmp(clave, "DESTINOBUCEO") == 0 ? m_destinoBuceo : m_destinoSalidaBuceo) = destino;
    }
    // Read after LoadClavesPlanas, so ANGULOSOMBRA wins over ANGULO_SOMBRA when both are present;
    // with neither, the angle is 160.
    if (const CNodoEtiqueta* s = nodo->GetHijo("ANGULOSOMBRA")) m_anguloSombra = s->ToFloat();
    m_elongSombra = especial->GetFloat("ELONGSOMBRA", 0.5f);
    // Resonant scenarios are named here and numbered once every description has its name.
    if (const CNodoEtiqueta* r = nodo->GetHijo("ESCENARIOS_RESONANTES"))
        for (int32_t i = 0; i < r->GetNumItems(); ++i)
            if (const CNodoEtiqueta* item = r->GetItem(i)) {
                char nombre[260];
                item->ToCadena(nombre, sizeof nombre);
                // Both lists grow together, so that PostLoad can put the number of name i into
                // place i. Until then the number is -1.
                m_nombresResonantes.emplace_back(nombre);
                m_resonantes.push_back(-1);
            }
    nodo->GetCadena("MUSICA", m_musica, sizeof(m_musica), "");
    // A malformed or oversized section is left out with a trace line: the mission plays on without it.
    if (!m_secciones.LoadCamaras(nodo))
        plat::Traza("Escenario %s: la lista de camaras no se lee y se deja vacia", m_nombre ? m_nombre : "?");
    if (!m_secciones.LoadLineasRio(nodo->GetHijo("RIVER_LINES")))
        plat::Traza("Escenario %s: RIVER_LINES no se lee y se deja vacia", m_nombre ? m_nombre : "?");
    LoadPuntosInteres(gestor, nodo->GetHijo("PUNTOS_INTERESANTES"));
    m_secciones.LoadCorrespondencia(nodo->GetHijo("CORRESPONDENCIA"));
    // The two failures weigh differently: 1 marks the whole scenario as wrong, while 2 leaves a
    // trace line only.
    if (const int32_t r = m_secciones.LoadContornos(nodo->GetHijo("CONTORNOS")); r == 1)
        Error("CONTORNOS tiene una entrada sin VISTA");
    else if (r == 2)
        plat::Traza("Escenario %s: CONTORNOS no se lee y se deja vacia", m_nombre ? m_nombre : "?");
    AplicaCorrientes(nodo->GetHijo("CORRIENTES"), escenario);
    LoadInfoAgua(nodo->GetHijo("INFO_AGUA"));
    // Handed over here because the colour is read after LoadGraficos has made the graphics.
    if (m_pGraficos) m_pGraficos->SetColorFondo(m_colorFondo);
    if (m_tipo == TIPO_3D) {
        // Only 3D scenarios have this controller. A missing CONTROLADOR_LIMITES_3D takes the
        // default limits, but one that is present and cannot be read is an error.
        m_controlador.reset(new (std::nothrow) CControladorLimites3D);
        if (!m_controlador)
            Error("sin memoria para el controlador de limites 3D");
        else if (const CNodoEtiqueta* c = nodo->GetHijo("CONTROLADOR_LIMITES_3D"); !c)
            m_controlador->SetDefecto();
        else if (m_controlador->Load(c) != 0)
            Error("CONTROLADOR_LIMITES_3D sin PIVOTADO3D o sin CAJA_LIMITE_3D");
        // The scene's blocks switched off, or drawn without depth buffer, from the start.
        for (auto [clave, pon] :
             {std::pair{"DESACTIVA_BLOQUES", &CDescripcionEscenario::DesactivaBloque},
              std::pair{"BLOQUES_SIN_ZBUFFER", &CDescripcionEscenario::SetBloqueSinZBuffer}})
            if (const CNodoEtiqueta* l = m_bError ? nullptr : nodo->GetHijo(clave))
                for (int k = 0; k < l->GetNumItems(); ++k) {
                    // Room for 31 characters and the terminator, the same length that NombreBloque
                    // keeps. If the blocks are not loaded yet, the calls below queue the name for
                    // AplicaBloquesPendientes.
                    char nombre[32] = {};
                    l->GetItem(k)->ToCadena(nombre, sizeof nombre);
                    (this->*pon)(nombre);
                }
    }
    LoadFinal(nodo, escenario);
    return 0;
}

// Shared by the exits of Load that follow the reading of TIPO, so LINEAS_DE_ROCE is read even for
// a scenario marked with an error. The node must not be null.
void CDescripcionEscenario::LoadFinal(const CNodoEtiqueta* nodo, CEscenario* escenario) {
    m_lineasRoce.Load(nodo->GetHijo("LINEAS_DE_ROCE"), m_indice, escenario);
}

// Copies out the camera zone that holds a sector. Null may be passed for values not wanted, and
// when no zone is found the function returns false and leaves the outputs untouched.
bool CDescripcionEscenario::FindCamaraAutomatica(const CSector* sector, int32_t* zona, int32_t* travelling,
                                                 float* giro, float* inclinacion, float* zoom, float* pos,
                                                 float* peso) const {
    const CZonaCamaraAutomatica* z = m_zonasCamara.Find(sector);
    if (!z) return false;
    if (zona) *zona = z->zona;
    if (travelling) *travelling = z->travelling;
    if (giro) *giro = z->giro;
    if (inclinacion) *inclinacion = z->inclinacion;
    if (zoom) *zoom = z->zoom;
    if (pos)
        for (int i = 0; i < 3; ++i)
            pos[i] = z->pos[i];
    if (peso) *peso = z->peso;
    return true;
}

// Sends the water settings straight to the graphics, so LoadGraficos must have run. Reading stops
// at the first entry without MALLA or VISTA; the entries before it remain applied.
void CDescripcionEscenario::LoadInfoAgua(const CNodoEtiqueta* lista) {
    for (int32_t i = 0; lista && i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item || !item->GetHijo("MALLA") || !item->GetHijo("VISTA")) {
            Error("INFO_AGUA tiene una entrada sin MALLA o sin VISTA");
            return;
        }
        char malla[260];
        item->GetCadena("MALLA", malla, sizeof malla, "");
        const int32_t vista = item->GetInt("VISTA", 0);
        float velocidad[2];
        item->GetPunto("SPEED", velocidad, 0.0f, 0.0f);
        // One bad component stops the movement altogether, rather than leaving it to run along the
        // other axis.
        if (!std::isfinite(velocidad[0]) || !std::isfinite(velocidad[1])) velocidad[0] = velocidad[1] = 0.0f;
        // The three settings are bytes: the texture factor's alpha, the vertices' alpha bias and the
        // alpha reference.
        const auto Byte = [item](const char* clave) { return uint8_t(item->GetInt(clave, 0)); };
        // The meshes ripple over a picture only.
        if (m_tipo == TIPO_2D && m_pGraficos && vista >= 0)
            m_pGraficos->SetItemAgua(uint32_t(vista), malla, velocidad, Byte("ALTURA"), Byte("BASE"),
                                     Byte("CORTE"));
    }
}

// A 2D scenario loads its picture at once and keeps it. A 3D one is only prepared here and marked
// as unloadable; its scene arrives later through LoadGraficosSiNo.
void CDescripcionEscenario::LoadGraficos(CGestorDescEscenarios* gestor, const char* carpeta) {
    // The pointer is simply overwritten, so earlier graphics must be gone by now, as they are
    // after SetNombre.
    m_pGraficos = CreateGraficosEscenario();
    if (!m_pGraficos) {
        Error("sin memoria para el escenario grafico");
        return;
    }
    if (m_tipo == TIPO_3D) {
        if (m_pGraficos->Init3D(m_indice, 5) != 0) Error("el escenario 3D no se prepara");
        m_bDescargable = true;
        return;
    }
    char* ruta = Concatena(carpeta, GetFicheroImagen());
    char* fondo = m_ficheroFondo && m_ficheroFondo[0] ? Concatena(carpeta, m_ficheroFondo) : nullptr;
    // A path that could not be built counts as a failed load, so both cases end in the same error
    // once the temporary paths are freed.
    const int32_t r = ruta ? m_pGraficos->Load2D(ruta, fondo, m_indice, m_rutaAgua, gestor) : 1;
    delete[] ruta;
    delete[] fondo;
    if (r != 0) {
        Error("la imagen del escenario 2D no se carga");
        return;
    }
    m_bGraficosCargados = true;
    m_bDescargable = false;
}

// Second step of loading, for when every description has its name. A resonant scenario that isn't
// found keeps its place with -1, and ResuenaRuido passes over it.
void CDescripcionEscenario::PostLoad(const CGestorDescEscenarios* gestor) {
    for (size_t i = 0; i < m_nombresResonantes.size() && i < m_resonantes.size(); ++i) {
        m_resonantes[i] = gestor ? gestor->FindEscenario(m_nombresResonantes[i].c_str()) : -1;
        if (m_resonantes[i] < 0)
            plat::Traza("Escenario %s: el escenario resonante %s no existe", GetNombre(),
                        m_nombresResonantes[i].c_str());
    }
    // The names have served their purpose; with the list empty, a second call does not look them
    // up again.
    m_nombresResonantes.clear();
    if (m_pGraficos) PreparaMeteo(true);
}

// One kind of weather is chosen, rain before snow and snow before fog. LLOVIENDO 1.5 gives heavy
// rain, 1.0 gives plain rain, and 0.5 together with snow is still rain. -1 means no weather.
int32_t CDescripcionEscenario::GetTipoMeteo() const {
    if (m_lloviendo > 1.0f) return CMeteo::LLUVIA_FUERTE;
    if (m_lloviendo > 0.0f) return CMeteo::LLUVIA;
    if (m_nevando > 0.0f) return CMeteo::NIEVE;
    return m_niebla != 0.0f ? CMeteo::NIEBLA : -1;
}

// With crear the weather is built anew from the loaded keys; without it, the existing one is only
// switched on or off to match the configuration.
void CDescripcionEscenario::PreparaMeteo(bool crear) {
    if (crear) {
        m_meteo.reset();
        const int32_t tipo = GetTipoMeteo();
        if (tipo >= 0) {
            m_meteo.reset(new (std::nothrow) CMeteo);
            if (m_meteo) {
                m_meteo->Init(m_indice, m_bMeteorologiaBriefing);
                m_meteo->SetModo(tipo);
                if (m_lloviendo > 0.0f && m_primerTickLluvia != -1) m_meteo->SetPrimerTickLluvia(m_primerTickLluvia);
                plat::Traza("Escenario %s: meteorologia de tipo %d", GetNombre(), int(tipo));
            }
        }
    }
    // With the weather detail off the clock stands still in its reduced form.
    if (m_meteo) {
        if (g_pConfiguracionJuego && !g_pConfiguracionJuego->m_bEfectosAtmosfericos)
            m_meteo->Desactiva();
        else if (!crear)
            m_meteo->Activa();
    }
    // Comes last because the graphics must not keep the pointer to a weather object that the reset
    // above has deleted. They get null when the scenario has no weather.
    if (m_pGraficos) m_pGraficos->SetMeteo(m_meteo.get(), m_meteo ? m_meteo->GetTipo() : 0);
}

void CDescripcionEscenario::LoadPuntosInteres(CGestorDescEscenarios* gestor, const CNodoEtiqueta* lista) {
    m_puntosInteres.clear();
    if (!lista) return;
    for (int32_t i = 0; i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item) continue;
        CPuntoInteres p;
        item->GetVector3("XYZ", p.pos, 0.0f, 0.0f, 0.0f);
        char nombre[32];
        item->GetCadena("ESC", nombre, sizeof nombre, "");
        // An unknown scenario leaves the sector null, so the point falls out by the same test as
        // one lying over no sector. A found number also implies that gestor is not null, which the
        // next line relies on.
        const int32_t e = gestor ? gestor->FindEscenario(nombre) : -1;
        const CEscenario* escenario = e >= 0 ? gestor->GetEscenario(e) : nullptr;
        p.sector = escenario ? escenario->GetSectorBajo(p.pos[0], p.pos[1], p.pos[2]) : nullptr;
        // A point over no sector of its scenario could not be walked to.
        if (!p.sector || int32_t(m_puntosInteres.size()) >= MAX_PUNTOS_INTERES) {
            plat::Traza("Escenario %s: el punto interesante %d (%.0f %.0f %.0f en %s) se deja fuera",
                        m_nombre ? m_nombre : "?", i, double(p.pos[0]), double(p.pos[1]), double(p.pos[2]), nombre);
            continue;
        }
        m_puntosInteres.push_back(p);
    }
}

// Repeats a noise in the resonant scenarios, at the middle of sector 0 and at that sector's
// height: limits of 100 and 300 in x put it at 200. The result counts the scenarios listed,
// including those skipped, not the echoes made.
int32_t CDescripcionEscenario::ResuenaRuido(const CRuido& ruido, IGestorRuidos& ruidos) const {
    CMundo* mundo = GetMundo();
    for (const int32_t e : m_resonantes) {
        CEscenario* escenario = e >= 0 && mundo ? mundo->GetEscenario(e) : nullptr;
        CSector* primero = escenario ? escenario->GetSectorPorIndice(0) : nullptr;
        if (!primero) continue;
        const float x = (primero->minX + primero->maxX) * 0.5f, y = (primero->minY + primero->maxY) * 0.5f;
        const float centro[3] = {x, y, primero->GetAltura(x, y)};
        ruidos.AddEco(ruido, centro, primero);
    }
    return int32_t(m_resonantes.size());
}

bool CDescripcionEscenario::GetColorVista(int color, uint32_t* argb) const {
    if (color < 0 || color >= NUM_COLORES_VISTA || !m_bColorVista[color]) return false;
    *argb = m_coloresVista[color];
    return true;
}

// In mode 1 the stored value is the height itself; in mode 2 it is added to the sector's floor, so
// 50 over a floor at 120 gives 170. Mode 2 without a sector gives SIN_AGUA.
float CDescripcionEscenario::GetZSuperficie(const CSector* sector, float x, float y) const {
    if (m_modoAgua == 1) return m_zSuperficie;
    if (m_modoAgua == 2 && sector) return m_zSuperficie + sector->GetAltura(x, y);
    return SIN_AGUA;
}

int32_t CDescripcionEscenario::FindDestruccion(const char* nombre) const {
    return m_pGraficos ? m_pGraficos->FindDestruccion(nombre) : -1;
}

// m_destrucciones holds the numbers now active, without repeats. The graphics are told only of a
// real change, so asking twice for the same state has no effect. Without graphics nothing is
// remembered.
int32_t CDescripcionEscenario::SetDestruccion(int32_t indice, bool activa) {
    if (!m_pGraficos || indice < 0) return 0;
    auto it = std::find(m_destrucciones.begin(), m_destrucciones.end(), indice);
    if (activa && it == m_destrucciones.end()) {
        m_pGraficos->SetDestruccion(indice, true);
        m_destrucciones.push_back(indice);
    } else if (!activa && it != m_destrucciones.end()) {
        m_pGraficos->SetDestruccion(indice, false);
        m_destrucciones.erase(it);
    }
    return 0;
}

namespace {

// A block name as the lists keep it: at most 31 characters.
std::string NombreBloque(const char* nombre) {
    // Null becomes an empty name.
    return std::string(nombre ? nombre : "").substr(0, 31);
}

} // namespace

bool CDescripcionEscenario::TieneFondo3D() const {
    return m_tipo == TIPO_3D && m_pGraficos && m_pGraficos->HasFondo3D();
}

bool CDescripcionEscenario::BloquesCargados() const {
    // TieneFondo3D has to be tested first, since it also makes sure that m_pGraficos is not null.
    return TieneFondo3D() && m_pGraficos->IsBloquesCargados();
}

namespace {

void PonBit(uint64_t* mascara, int32_t bloque, bool pon) {
    // A mask has room for blocks 0 to 63. The test also drops the negative number of a block not
    // found, and keeps the shift within the width of the type.
    if (bloque < 0 || bloque >= 64) return;
    const uint64_t bit = uint64_t(1) << bloque;
    *mascara = pon ? *mascara | bit : *mascara & ~bit;
}

} // namespace

// Common path of the three block orders. With the blocks loaded, the bit changes and the graphics
// get the whole mask at once; before that the name waits in espera, because names cannot yet be
// turned into numbers. Scenarios without a 3D background ignore the order.
void CDescripcionEscenario::CambiaBloque(const char* nombre, uint64_t* mascara, bool pon,
                                         std::vector<std::string>* espera) {
    if (!nombre || !TieneFondo3D()) return;
    if (!m_pGraficos->IsBloquesCargados()) {
        espera->push_back(NombreBloque(nombre));
        return;
    }
    PonBit(mascara, m_pGraficos->FindBloque(nombre), pon);
    // The address of the mask tells which of the two settings is being changed, so callers must
    // pass the member itself and not a copy.
    if (mascara == &m_mascaraSinZBuffer)
        m_pGraficos->SetBloquesSinZBuffer(m_mascaraSinZBuffer);
    else
        m_pGraficos->SetBloquesVisibles(m_mascaraBloques);
}

void CDescripcionEscenario::ActivaBloque(const char* nombre) {
    CambiaBloque(nombre, &m_mascaraBloques, true, &m_bloquesPorEncender);
}

void CDescripcionEscenario::DesactivaBloque(const char* nombre) {
    CambiaBloque(nombre, &m_mascaraBloques, false, &m_bloquesPorApagar);
}

void CDescripcionEscenario::SetBloqueSinZBuffer(const char* nombre) {
    CambiaBloque(nombre, &m_mascaraSinZBuffer, true, &m_bloquesSinZBuffer);
}

// Answers 0 when there is no 3D background, and -1 when the name is null or the blocks aren't
// loaded yet.
int32_t CDescripcionEscenario::FindBloque(const char* nombre) const {
    if (!TieneFondo3D()) return 0;
    return nombre && m_pGraficos->IsBloquesCargados() ? m_pGraficos->FindBloque(nombre) : -1;
}

// Replaces the visible blocks as a whole. Names still queued are not dropped: they change this
// mask when AplicaBloquesPendientes runs.
void CDescripcionEscenario::SetMascaraBloques(uint64_t mascara) {
    if (!TieneFondo3D()) return;
    m_mascaraBloques = mascara;
    m_pGraficos->SetBloquesVisibles(mascara);
}

// Turns the queued names into bits once the scene is loaded; until then it returns and the queues
// stay. Switching off comes after switching on, so a name in both queues ends up off.
void CDescripcionEscenario::AplicaBloquesPendientes() {
    if (!BloquesCargados()) return;
    for (const std::string& n : m_bloquesPorEncender)
        PonBit(&m_mascaraBloques, m_pGraficos->FindBloque(n.c_str()), true);
    for (const std::string& n : m_bloquesPorApagar)
        PonBit(&m_mascaraBloques, m_pGraficos->FindBloque(n.c_str()), false);
    for (const std::string& n : m_bloquesSinZBuffer)
        PonBit(&m_mascaraSinZBuffer, m_pGraficos->FindBloque(n.c_str()), true);
    FreeBloquesPendientes();
    // Sent even if nothing was queued: a scene that has just been loaded, perhaps again after
    // UnloadGraficos, has to receive the masks kept here.
    m_pGraficos->SetBloquesVisibles(m_mascaraBloques);
    m_pGraficos->SetBloquesSinZBuffer(m_mascaraSinZBuffer);
}

// Loads the 3D scene the first time it is needed. The blocks, moving textures and refraction come
// after LoadEscena because they are applied to the scene it brings.
void CDescripcionEscenario::LoadGraficosSiNo() {
    if (m_tipo != TIPO_3D || !m_pGraficos || m_bGraficosCargados) return;
    char* ruta = Concatena(m_carpeta ? m_carpeta : "", GetFicheroImagen());
    if (!ruta || m_pGraficos->LoadEscena(ruta) != 0)
        plat::Traza("Escenario %s: la escena 3D %s no se carga", GetNombre(), ruta ? ruta : "?");
    delete[] ruta;
    // Set after a failure too, so a scene that doesn't load is not tried again on each call, but
    // only after UnloadGraficos.
    m_bGraficosCargados = true;
    AplicaBloquesPendientes();
    EntregaTexturasMoviles();
    LoadRefraccion();
}

// Drops the scene but keeps the graphics object and the block masks, so LoadGraficosSiNo can bring
// everything back. 2D scenarios are left alone, as their picture is loaded once.
void CDescripcionEscenario::UnloadGraficos() {
    if (m_tipo != TIPO_3D || !m_pGraficos) return;
    m_pGraficos->UnloadEscena();
    m_bGraficosCargados = false;
}

void CDescripcionEscenario::FreeBloquesPendientes() {
    m_bloquesPorEncender.clear();
    m_bloquesPorApagar.clear();
    m_bloquesSinZBuffer.clear();
}

void CDescripcionEscenario::AplicaCambioYUV(int32_t id) {
    if (m_pGraficos) m_pGraficos->AplicaCambioYUV(id);
    // The change has been applied by now whatever the count; past the limit it is just not
    // remembered.
    if (int32_t(m_cambiosYUV.size()) < MAX_CAMBIOS_YUV) m_cambiosYUV.push_back(id);
}

// Releases what loading created but keeps the name and the plain fields: SetNombre follows it with
// Reset, and Free removes the name.
void CDescripcionEscenario::FreeDatos() {
    // The decals' pictures stand in the graphic scenario: they go first.
    m_huellas.Free();
    m_destrucciones.clear();
    FreeBloquesPendientes();
    m_cambiosYUV.clear();
    m_resonantes.clear();
    m_nombresResonantes.clear();
    m_secciones.Free();
    m_adicionales.clear();
    // The graphics step the weather clock: they go before it.
    delete m_pGraficos;
    m_pGraficos = nullptr;
    m_meteo.reset();
    Libera(m_carpeta);
    Libera(m_ficheroImagen);
    Libera(m_ficheroFondo);
    Libera(m_rutaAgua);
    Libera(m_paletaNocheAgua);
    Libera(m_rutaSuperBitmaps);
    m_zonasBuceo.Free();
    m_zonasSombra.Reset();
    m_zonasCamara.Free();
    m_lineasRoce.Free();
    m_controlador.reset();
    m_texturasMoviles.clear();
    m_refraccion.reset();
}

// May be called twice: the second time the flag is down and the name is already null.
void CDescripcionEscenario::Free() {
    if (m_bNombrado) FreeDatos();
    m_bNombrado = false;
    Libera(m_nombre);
}

// Reads the list whole or not at all: one bad entry, or no memory for a region, empties it and
// returns 1. A missing list is no error and gives 0.
int32_t CDescripcionEscenario::LoadAdicionales(const CGestorDescEscenarios* gestor, const CNodoEtiqueta* lista) {
    m_adicionales.clear();
    if (!lista) return 0;
    if (lista->IsValor() || lista->GetNumItems() > MAX_ADICIONALES) return 1;
    for (int32_t i = 0; i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item || item->IsValor()) {
            m_adicionales.clear();
            return 1;
        }
        char nombre[260] = {};
        item->GetCadena("ESCENARIO", nombre, sizeof nombre, "");
        CRegionAdicional a;
        // An entry whose scenario is not found stays in the list with -1, and its region is still
        // loaded.
        a.escenario = nombre[0] && gestor ? gestor->FindEscenario(nombre) : -1;
        a.region.reset(new (std::nothrow) CRegionVisible);
        if (!a.region) {
            m_adicionales.clear();
            return 1;
        }
        a.region->Load(item);
        m_adicionales.push_back(std::move(a));
    }
    return 0;
}

bool CDescripcionEscenario::IsEscenarioAdicional(int32_t escenario) const {
    // Needed because entries with an unknown scenario hold -1, and a search for -1 would match
    // them.
    if (escenario < 0) return false;
    for (const CRegionAdicional& a : m_adicionales)
        if (a.escenario == escenario) return true;
    return false;
}
