// The garage door: reading, its picture rebuilt for each camera view as it rolls, the transfers it opens
// and closes, and its saved form.
#include "Juego/Objetos/Puertas/ComporPuertaGaraje.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CImagenRLE16.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "Juego/Objetos/Vallas/UtilesValla.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

// The door's sprite: the picture of the camera view each camera looks from.
class CSpriteVistas : public CSpriteEfecto {
public:
    // The door is held by plain pointer and not owned. The door's pictures are asked for at each
    // draw, so a library rebuild needs no word to the sprite, but the door must outlive it.
    explicit CSpriteVistas(const ComporPuertaGaraje* puerta) : CSpriteEfecto(MODO_NORMAL, 1.0f), m_puerta(puerta) {}
    void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                const CVistaDibujo* vista, int32_t pase) override {
        // The picture is chosen before the base class runs, because the same sprite serves cameras
        // that may look from different views.
        Elige(camara, proyeccion);
        CSpriteEfecto::Update(camara, proyeccion, pos, angulo, vista, pase);
    }
    void DrawSoftware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, const CRectPantalla* recorte, void* mascara) override {
        Elige(camara, proyeccion);
        CSpriteEfecto::DrawSoftware(superficie, camara, proyeccion, vista, recorte, mascara);
    }
    // The device draws the palettised twin in colour through the per-frame picture atlas, which is
    // emptied every frame, so a picture the door has rolled since goes up anew.
    void DrawHardware(CSuperficieDibujo* s, int32_t camara, const CProyeccion* proyeccion, const CVistaDibujo*,
                      void*) override {
        float p[2], zoom;
        // Without a surface, or when PuntoDibujo gives no point for this camera, nothing is drawn
        // and p and zoom are not read.
        if (!s || !PuntoDibujo(camara, p, &zoom)) return;
        DrawImagenEfectoDispositivo(*s, m_puerta->GetImagenDispositivo(Vista(proyeccion)), p, zoom, MODO_NORMAL,
                                    0xFFFFFFFFu);
    }

private:
    // The four views are the quarters of the camera's turn.
    static int32_t Vista(const CProyeccion* proyeccion) {
        // A full turn is 2^32. Adding an eighth of a turn before keeping the top two bits rounds
        // to the nearest quarter: 0x1FFFFFFF gives 0, 0x20000000 gives 1, and 0xE0000000 wraps
        // round to 0 again. With no projection the view is 0.
        int32_t yaw = 0;
        if (proyeccion) proyeccion->GetYaw(&yaw);
        return int32_t((uint32_t(yaw) + 0x20000000u) >> 30);
    }
    void Elige(int32_t, const CProyeccion* proyeccion) { SetImagen(m_puerta->GetImagenVista(Vista(proyeccion))); }
    const ComporPuertaGaraje* m_puerta;
};

namespace {

// Both are limits that Serialize puts on a loaded record, before its sector count sizes a vector
// or its positions reach Pinta.
constexpr int32_t MAX_SECTORES = 1024, MAX_DESPLAZAMIENTO = 1 << 16;
// The picture's run counts fit a byte; the alias pixels are drawn see-through.
constexpr uint32_t MAX_TRAMO = 255;

// Turns a direction into an angle where pi is 2^31, so (0, 1) gives about 0x40000000. The step
// through int64_t lets negative angles, and pi itself, wrap into 32 unsigned bits instead of
// overflowing an int32_t.
uint32_t Rumbo(float dx, float dy) {
    return uint32_t(int64_t(double(float(std::atan2(dy, dx))) * 2147483648.0 * double(0.31830987f)));
}

// Columns moved per row, in 16.16 fixed point: from column 10 to 20 over 40 rows gives 16384, a
// quarter of a column. The product is widened to 64 bits, and a line with no height gets slope 0
// instead of a division by zero.
int32_t Pendiente(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    return y1 == y0 ? 0 : int32_t(int64_t(x1 - x0) * 65536 / (y1 - y0));
}

// Takes three bytes in the order red, green, blue and drops their low bits: 255, 128, 0 becomes
// 0xFC00.
uint16_t RGB565(const uint8_t* c) {
    return uint16_t(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
}

// Runs of one kind of pixel in the cycle transparent, alias, plain, alias.
struct CodificadorFila {
    // Each row takes a new encoder over the same growing buffer, so a row starts with a
    // transparent count, which is 0 when its first pixel is drawn.
    CodificadorFila(std::vector<uint8_t>& d, int bytes) : datos(d), bytesPixel(bytes) {}
    std::vector<uint8_t>& datos;
    int bytesPixel; // 2: RGB565 values; 1: palette indices
    int tipo = 0; // 0 transparent, 1 alias, 2 plain, 3 alias
    // Length of the run still open. While the kind is not transparent, pixels holds exactly this
    // many values; in a transparent run it is empty.
    size_t cuenta = 0;
    std::vector<uint16_t> pixels;

    // Writes the open run as a count byte followed by its pixels, then moves to the next kind. An
    // empty run still writes its zero count, since a reader knows the kind only from its place in
    // the cycle.
    void Cierra() {
        for (;;) {
            // 300 plain pixels come out as 255 with its pixels, three zero counts for alias,
            // transparent and alias, then 45 with the rest. The four steps of the cycle bring the
            // kind back to plain for the second piece.
            const uint32_t n = uint32_t(cuenta > MAX_TRAMO ? MAX_TRAMO : cuenta);
            datos.push_back(uint8_t(n));
            if (tipo != 0) {
                for (uint32_t k = 0; k < n; ++k) {
                    datos.push_back(uint8_t(pixels[k]));
                    if (bytesPixel == 2) datos.push_back(uint8_t(pixels[k] >> 8));
                }
                pixels.erase(pixels.begin(), pixels.begin() + n);
            }
            cuenta -= n;
            tipo = (tipo + 1) & 3;
            if (cuenta == 0) return;
            // A long run goes on after an empty run of each other kind.
            for (int k = 0; k < 3; ++k) {
                datos.push_back(0);
                tipo = (tipo + 1) & 3;
            }
        }
    }
    // clase: 0 transparent, 1 alias, 2 plain.
    void Pon(int clase, uint16_t pixel) {
        // Alias fits either of its two places in the cycle, so it can come before or after plain
        // without going round. A row that starts with a plain pixel first closes an empty
        // transparent run and an empty alias run.
        auto encaja = [&](int t) { return clase == 0 ? t == 0 : clase == 2 ? t == 2 : (t == 1 || t == 3); };
        while (!encaja(tipo)) Cierra();
        cuenta++;
        if (clase != 0) pixels.push_back(pixel);
    }
};

} // namespace

ComporPuertaGaraje::ComporPuertaGaraje() = default;

ComporPuertaGaraje::~ComporPuertaGaraje() {
    LiberaGraficos();
}

void ComporPuertaGaraje::Traza(const char* que) const {
    plat::Traza("PuertaGaraje %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

// The order matters: the drawable goes first, as its sprite reaches into the door's pictures, and
// the library last, as the panels' source bitmaps belong to it. Every pointer ends null, so
// calling it again does nothing.
void ComporPuertaGaraje::LiberaGraficos() {
    if (m_pDibujable)
        if (CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario)) g->DestroyDibujable(m_pDibujable);
    m_pDibujable = nullptr;
    m_pSprite = nullptr;
    // These only point at pictures the panels own, so they are cleared before the panels free
    // them.
    for (const CImagen*& i : m_imagenesVista)
        i = nullptr;
    for (const CImagenRLE*& i : m_imagenesDispositivo)
        i = nullptr;
    for (CPanelGaraje& p : m_paneles) {
        p.imagen.reset();
        p.imagenDispositivo.reset();
        p.fuente = nullptr;
    }
    // A library from the factory goes back to the factory, and one loaded by the door is deleted.
    // A cached one is never deleted here, even if the factory has already gone.
    if (m_pLibreria) {
        if (m_libreriaDeCache && g_pFactoriaGRL)
            g_pFactoriaGRL->Release(m_pLibreria);
        else if (!m_libreriaDeCache)
            delete m_pLibreria;
    }
    m_pLibreria = nullptr;
    m_libreriaDeCache = false;
}

void ComporPuertaGaraje::Limpia() {
    // Must come before the fields are reset: it finds the graphic scenario through m_escenario,
    // which becomes -1 below.
    LiberaGraficos();
    m_datos = CDatosPuertaGaraje{};
    for (CPanelGaraje& p : m_paneles)
        p = CPanelGaraje{};
    m_libreria[0] = 0;
    m_escenario = -1;
    m_angulo = 0;
    std::memset(m_posIni, 0, sizeof m_posIni);
    std::memset(m_posFin, 0, sizeof m_posFin);
    m_largo = m_altura = 0;
    m_grosor = 5.0f;
    m_posicion = m_minimo = m_maximo = 0;
    m_abiertaSuficiente = 0;
    m_sectores.clear();
}

int32_t ComporPuertaGaraje::Reset() {
    Limpia();
    return CComportamiento::Reset();
}

const CImagen* ComporPuertaGaraje::GetImagenVista(int32_t vista) const {
    // Null means there is nothing to show: the view is out of range, or no panel has been painted
    // for it.
    return vista >= 0 && vista < NUM_VISTAS ? m_imagenesVista[vista] : nullptr;
}

const CImagenRLE* ComporPuertaGaraje::GetImagenDispositivo(int32_t vista) const {
    return vista >= 0 && vista < NUM_VISTAS ? m_imagenesDispositivo[vista] : nullptr;
}

int32_t ComporPuertaGaraje::Load(CNodoEtiqueta* nodo) {
    // Starts from a cleared door, so nothing of an earlier load survives. A null node counts as
    // success and leaves the door empty.
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 0;
    nodo->GetCadena("GRL", m_libreria, sizeof m_libreria, "");
    for (int i = 0; i < 2; ++i) {
        CPanelGaraje& p = m_paneles[i];
        char clave[24];
        // Reads a number whose key ends in the panel's index, such as XCLIPINI1 for the second
        // panel, with 0 when it is absent. It overwrites clave.
        auto entero = [&](const char* base) {
            std::snprintf(clave, sizeof clave, "%s%d", base, i);
            return nodo->GetInt(clave, 0);
        };
        std::snprintf(clave, sizeof clave, "BITMAP%d", i);
        nodo->GetCadena(clave, p.bitmap, sizeof p.bitmap, "");
        std::snprintf(clave, sizeof clave, "VISTABITMAP%d", i);
        p.vista = nodo->GetInt(clave, -1);
        // A view past the four a camera turns through shows nowhere.
        if (p.vista < -1 || p.vista >= NUM_VISTAS) p.vista = -1;
        // A panel needs both a bitmap name and a valid view. Pinta uses vista as an array index
        // and relies on this.
        p.presente = p.bitmap[0] && p.vista != -1 ? 1 : 0;
        const int32_t cx0 = entero("XCLIPINI"), cx1 = entero("XCLIPEND"), cy0 = entero("YCLIPINI"), cy1 = entero("YCLIPEND");
        // The cutting line starts at this column on row 0 of the picture. The two Y values serve
        // only to work out its slope.
        p.clipX = cx0 * 65536;
        p.clipPendiente = Pendiente(cx0, cx1, cy0, cy1);
        const int32_t ax0 = entero("XALIASINI"), ax1 = entero("XALIASEND"), ay0 = entero("YALIASINI"),
                      ay1 = entero("YALIASEND");
        p.aliasX = ax0 * 65536;
        // Unlike the cutting line, the see-through line has a starting row: above it nothing is
        // see-through and the line does not advance.
        p.aliasFila = ay0;
        p.aliasPendiente = Pendiente(ax0, ax1, ay0, ay1);
    }
    m_minimo = nodo->GetInt("DESP_MIN_Y", 0);
    m_maximo = nodo->GetInt("DESP_MAX_Y", 0);
    CServiciosMundo* mundo = GetServiciosMundo();
    char nombre[64] = {};
    if (const CNodoEtiqueta* pos = nodo->GetHijo("POS")) pos->GetCadena("ESC", nombre, sizeof nombre, "");
    // With no POS, no name or no world this stays -1, and ConstruyeGraficos then makes the whole
    // load fail.
    m_escenario = mundo && nombre[0] ? mundo->GetNumEscenario(nombre) : -1;
    nodo->GetVector3("VOL_POSINI", m_posIni, 0, 0, 0);
    nodo->GetVector3("VOL_POSEND", m_posFin, 0, 0, 0);
    m_altura = nodo->GetFloat("VOL_ALTURA", 0.0f);
    m_grosor = nodo->GetFloat("VOL_GROSOR", 5.0f);
    m_largo = std::hypot(m_posFin[0] - m_posIni[0], m_posFin[1] - m_posIni[1]);
    // The base drawn in ConstruyeGraficos runs its length along Y, which is already a quarter
    // turn, so that quarter is taken off. A front running along +Y gets an angle of about 0.
    m_angulo = Rumbo(m_posFin[0] - m_posIni[0], m_posFin[1] - m_posIni[1]) - 0x40000000u;
    for (int i = 0; i < 2; ++i) {
        char clave[32];
        std::snprintf(clave, sizeof clave, "SECTORES_AUTOTRANSFER%d", i);
        const CNodoEtiqueta* lista = nodo->GetHijo(clave);
        if (!lista) continue;
        std::snprintf(clave, sizeof clave, "ESCENARIO%d", i);
        const char* esc = nodo->GetCadenaPtr(clave, "");
        const int32_t e = mundo && esc[0] ? mundo->GetNumEscenario(esc) : -1;
        // An unknown scenario skips this list only, not the door. Going past this point also
        // proves that mundo is not null, which the sector lookup below needs.
        if (e < 0) {
            plat::Traza("PuertaGaraje: SECTORES_AUTOTRANSFER%d sin %s conocido", i, clave);
            continue;
        }
        for (int k = 0; k < lista->GetNumItems(); ++k) {
            float p[3] = {};
            if (const CNodoEtiqueta* item = lista->GetItem(k)) item->ToVector3(p);
            if (CSector* s = mundo->GetSectorBajo(e, p)) m_sectores.push_back(s);
        }
    }
    // Higher positions are more open: the door rests at m_minimo when lowered and at m_maximo when
    // raised. The sector flags are not touched until OnInsertaEnMundo.
    if (nodo->GetBool("EMPIEZA_BAJADA", false)) {
        m_datos.estado = CDatosPuertaGaraje::ABAJO;
        m_posicion = m_minimo;
        m_abiertaSuficiente = 0;
    } else {
        m_datos.estado = CDatosPuertaGaraje::ARRIBA;
        m_posicion = m_maximo;
        m_abiertaSuficiente = 1;
    }
    // A failed load leaves no half-read door behind: its own fields and the base class are both
    // reset before returning 1.
    if (ConstruyeGraficos() != 0) {
        Limpia();
        CComportamiento::Reset();
        return 1;
    }
    return 0;
}

// The library, each panel's bitmap and picture, and the drawable that shows them where the scenario is
// drawn (a run without a screen keeps the same state without it). 1 when the library or a scenario is
// missing.
int32_t ComporPuertaGaraje::ConstruyeGraficos() {
    // OnInsertaEnMundo and Restaura also come through here, so whatever an earlier call built is
    // released first.
    LiberaGraficos();
    CMundo* mundo = GetMundo();
    if (m_escenario < 0 || (mundo && m_escenario >= mundo->GetNumEscenarios())) {
        plat::Traza("PuertaGaraje: sin escenario");
        return 1;
    }
    // A door is drawn in the mission's night, sepia or tint like the scenery round it.
    if (g_pFactoriaGRL) {
        m_pLibreria = g_pFactoriaGRL->LoadAnimTonada(m_libreria);
        m_libreriaDeCache = m_pLibreria != nullptr;
    } else if (m_libreria[0]) {
        // With no factory the door loads a private copy and has to tone it itself, a few lines
        // below.
        char ruta[256];
        std::snprintf(ruta, sizeof ruta, "DATA\\ANIMS\\GRL\\%s", m_libreria);
        m_pLibreria = new (std::nothrow) CLibreriaGrafica;
        if (m_pLibreria && m_pLibreria->Load(ruta) != 0) {
            delete m_pLibreria;
            m_pLibreria = nullptr;
        }
        if (m_pLibreria && GetTonoAmbiente()) TonaLibreria(*m_pLibreria, *GetTonoAmbiente());
    }
    if (!m_pLibreria) {
        plat::Traza("PuertaGaraje: la libreria \"%s\" no se carga", m_libreria);
        return 1;
    }
    m_pLibreria->BuildRampasPaletas(g_FormatoRGB565);
    for (CPanelGaraje& p : m_paneles) {
        if (!p.presente) continue;
        // A bitmap missing from the library does not fail the load. Pinta skips a panel with no
        // source, so its view stays without a picture.
        p.fuente = m_pLibreria->GetImagen(p.bitmap);
        if (!p.fuente) plat::Traza("PuertaGaraje: la libreria \"%s\" no tiene %s", m_libreria, p.bitmap);
        p.imagen = std::make_unique<CImagenRLE16>();
        // The new picture is still empty. A position kept from a saved game could make Pinta take
        // it as already painted.
        p.ultimaPosicion = -1;
    }
    // No graphic scenario yet is not an error: the library and panels are kept, 0 is returned, and
    // OnInsertaEnMundo tries again.
    if (CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario)) {
        // The picture layer, under the units: the door is flat on the house's front.
        m_pDibujable = g->CreateDibujable(1);
        m_pSprite = m_pDibujable ? new (std::nothrow) CSpriteVistas(this) : nullptr;
        // The sprite has not been handed to the drawable yet, so it is deleted by hand. The door
        // goes on working undrawn, hence the 0.
        if (!m_pSprite || m_pDibujable->SetNumElementos(1) != 0) {
            delete m_pSprite;
            m_pSprite = nullptr;
            if (m_pDibujable) g->DestroyDibujable(m_pDibujable);
            m_pDibujable = nullptr;
            return 0;
        }
        m_pSprite->m_modoDibujo = 0;
        m_pDibujable->SetElemento(m_pSprite, 0);
        m_pDibujable->m_escenario = m_escenario;
        for (int k = 0; k < 3; ++k)
            m_pDibujable->m_pos[k] = m_pDibujable->m_posDibujo[k] = m_posIni[k];
        m_pDibujable->m_angulo = m_pDibujable->m_anguloDibujo = int32_t(m_angulo);
        // Its base is the door's own thin box along the front, turned by the angle, so that it sorts as
        // what stands on the front rather than as a round base reaching into the house behind it.
        if (m_pDibujable->m_contorno.SetPuntos(4, nullptr) == 0) {
            // With a thickness of 5 and a length of 100 the corners are (0,0), (5,0), (5,100) and
            // (0,100), relative to VOL_POSINI.
            const float base[8] = {0, 0, m_grosor, 0, m_grosor, m_largo, 0, m_largo};
            std::memcpy(m_pDibujable->m_contorno.GetPuntos(), base, sizeof base);
            m_pDibujable->m_contorno.SetAltura(m_altura);
        }
        plat::Traza("PuertaGaraje: su dibujo en el escenario %d en (%.0f %.0f %.0f)", int(m_escenario),
                    double(m_posIni[0]), double(m_posIni[1]), double(m_posIni[2]));
    } else {
        plat::Traza("PuertaGaraje: el escenario %d aun no tiene dibujo", int(m_escenario));
    }
    return 0;
}

// Row i of the picture is row posicion + i of the bitmap, clipped on one side of a slanting line and
// see-through on one side of another.
void ComporPuertaGaraje::Pinta(CPanelGaraje& p, int32_t posicion) {
    // Rebuilding encodes the whole picture twice, in RGB565 for software drawing and in palette
    // indices for the device, so it is done only when the position has changed. This is what makes
    // calling it on each tick affordable.
    if (!p.presente || !p.fuente || !p.imagen || posicion == p.ultimaPosicion) return;
    const CImagen* f = p.fuente;
    const uint32_t ancho = f->m_ancho, alto = f->m_alto;
    if (!ancho || !alto) return;
    const CPaleta* paleta = f->m_paleta;
    const uint8_t* colores = paleta ? paleta->GetColores() : nullptr;
    const uint32_t numColores = paleta ? paleta->GetNumColores() : 0;
    // Index 0xFF means transparent. Filling with it first means that a source that is not a
    // CImagenRLE gives an empty picture instead of stray pixels.
    std::vector<uint8_t> indices(size_t(ancho) * alto, 0xFF);
    if (const auto* rle = dynamic_cast<const CImagenRLE*>(f)) rle->CopyIndices(indices.data(), int32_t(ancho));
    std::vector<uint8_t> datos, datos8;
    std::vector<uint32_t> offsets(alto), offsets8(alto);
    int64_t clip = p.clipX, alias = p.aliasX;
    for (uint32_t i = 0; i < alto; ++i) {
        offsets[i] = uint32_t(datos.size());
        offsets8[i] = uint32_t(datos8.size());
        // At position 30, row 0 shows row 30 of the bitmap and the last 30 rows fall past its end
        // and stay transparent, so a rising position rolls the door upwards.
        const int64_t fila = int64_t(posicion) + i;
        CodificadorFila c(datos, 2), c8(datos8, 1);
        // A negative clip means there is no cutting line on this row, and -1 carries that to the
        // pixel test.
        const int64_t columnaClip = clip >= 0 ? clip / 65536 : -1;
        const bool conAlias = int64_t(i) >= p.aliasFila;
        const int64_t columnaAlias = alias / 65536;
        for (uint32_t x = 0; x < ancho; ++x) {
            uint8_t indice = 0xFF;
            if (fila >= 0 && fila < int64_t(alto)) indice = indices[size_t(fila) * ancho + x];
            // A falling slope hides what lies left of the line, any other slope hides the line's
            // column and what lies to its right. At column 10 with a slope of 0 or more, columns 0
            // to 9 remain.
            if (columnaClip >= 0 && (p.clipPendiente < 0 ? int64_t(x) < columnaClip : int64_t(x) >= columnaClip))
                indice = 0xFF;
            // Indices beyond the palette are treated as transparent too, so the colour lookup
            // below stays inside the table. Both encoders get the same class for each pixel and
            // keep the same runs.
            if (indice == 0xFF || indice >= numColores || !colores) {
                c.Pon(0, 0);
                c8.Pon(0, 0);
                continue;
            }
            // The sides are the other way round from the cut: with a slope of 0 or more it is the
            // left of the line that is see-through.
            const bool esAlias =
                conAlias && (p.aliasPendiente >= 0 ? int64_t(x) < columnaAlias : int64_t(x) >= columnaAlias);
            c.Pon(esAlias ? 1 : 2, RGB565(colores + size_t(indice) * 3));
            c8.Pon(esAlias ? 1 : 2, indice);
        }
        // The last run is still open at the end of a row. Without this its pixels would be lost
        // and the row's counts would not add up to ancho.
        c.Cierra();
        c8.Cierra();
        // Once the line leaves the picture on either side it is switched off for all the rows
        // below. Starting at column 1 with a slope of minus half a column, rows 0 to 2 are cut and
        // row 3 onwards is not.
        if (clip >= 0) {
            clip += p.clipPendiente;
            if (clip < 0 || clip > int64_t(ancho) * 65536) clip = -1;
        }
        if (conAlias) alias += p.aliasPendiente;
    }
    // Returning before ultimaPosicion is updated means the next call tries this position again.
    if (CImagenRLE16::CreateRLE(*p.imagen, ancho, alto, uint32_t(datos.size())) != 0) return;
    for (uint32_t i = 0; i < alto; ++i) {
        // The block begins with one 4-byte entry per row, low byte first, giving where the row
        // starts counted from the beginning of the run data.
        uint8_t* o = p.imagen->GetBloque() + size_t(i) * 4;
        o[0] = uint8_t(offsets[i]);
        o[1] = uint8_t(offsets[i] >> 8);
        o[2] = uint8_t(offsets[i] >> 16);
        o[3] = uint8_t(offsets[i] >> 24);
    }
    if (!datos.empty()) std::memcpy(p.imagen->GetDatos(), datos.data(), datos.size());
    p.imagen->m_hotX = f->m_hotX;
    p.imagen->m_hotY = f->m_hotY;
    // Recorded before the device's twin is built, so a failure there is not tried again until the
    // door moves.
    p.ultimaPosicion = posicion;
    m_imagenesVista[p.vista] = p.imagen.get();
    if (!p.imagenDispositivo) p.imagenDispositivo = std::make_unique<CImagenRLE>();
    CImagenRLE& d = *p.imagenDispositivo;
    // Withdrawn before it is rebuilt, so a failure leaves the device with no picture for this view
    // instead of a half-written one.
    m_imagenesDispositivo[p.vista] = nullptr;
    if (d.Create(ancho, alto, uint32_t(datos8.size())) != 0) return;
    for (uint32_t i = 0; i < alto; ++i) {
        uint8_t* o = d.GetBloque() + size_t(i) * 4;
        for (int k = 0; k < 4; ++k)
            o[k] = uint8_t(offsets8[i] >> (8 * k));
    }
    // The run data follows directly after the row table, alto times 4 bytes into the block.
    if (!datos8.empty()) std::memcpy(d.GetBloque() + size_t(alto) * 4, datos8.data(), datos8.size());
    d.m_hotX = f->m_hotX;
    d.m_hotY = f->m_hotY;
    d.SetPaleta(const_cast<CPaleta*>(paleta));
    // The twin is offered to the device only once its rows pass validation against the palette's
    // size.
    if (d.ValidaFilas(numColores)) m_imagenesDispositivo[p.vista] = &d;
}

void ComporPuertaGaraje::PintaPaneles() {
    for (CPanelGaraje& p : m_paneles)
        Pinta(p, m_posicion);
    // Cleared on each call, even when no panel needed repainting.
    if (m_pDibujable) m_pDibujable->m_mascaraActualizadas = 0;
}

void ComporPuertaGaraje::ActualizaTransfers() {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    const CListaTransfers& lista = mundo->GetListasMundo().transfers;
    for (CSector* s : m_sectores) {
        const CTransfer* t = lista.FindTransfer(s);
        if (!t) continue;
        // Only the kinds of traffic the transfer itself carries are switched, so a passage for
        // pedestrians never gains the vehicle flag from the door.
        if (t->flags & CTransfer::PEATONES) UtilesValla::CambiaFlags(s, FlagSector::AUTOTRANSFER_PEATONES, m_abiertaSuficiente != 0);
        if (t->flags & CTransfer::VEHICULOS)
            UtilesValla::CambiaFlags(s, FlagSector::AUTOTRANSFER_VEHICULOS, m_abiertaSuficiente != 0);
    }
}

void ComporPuertaGaraje::OnInsertaEnMundo() {
    if (!m_bCargado || !m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_PUERTA_GARAJE, &m_datos);
    CMundo* mundo = GetMundo();
    std::vector<CSector*> validos;
    for (CSector* s : m_sectores) {
        const CTransfer* t = mundo ? mundo->GetListasMundo().transfers.FindTransfer(s) : nullptr;
        // Sectors with no pedestrian or vehicle transfer are dropped for good. This waits until
        // insertion because it looks them up in the world's transfer list; with no world the list
        // ends up empty.
        if (t && (t->flags & (CTransfer::PEATONES | CTransfer::VEHICULOS))) validos.push_back(s);
    }
    m_sectores.swap(validos);
    ActualizaTransfers();
    // The scenario's pictures may not have existed when the door was read.
    if (!m_pDibujable) ConstruyeGraficos();
    PintaPaneles();
    Traza(m_datos.estado == CDatosPuertaGaraje::ABAJO ? "bajada" : "subida");
}

// The passage's flags come back with the world's sector changes: setting them again would add records
// the saved game did not have.
void ComporPuertaGaraje::Restaura() {
    if (!m_bCargado || !m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_PUERTA_GARAJE, &m_datos);
    // The saved record holds names and positions but no pictures, so the library and drawable are
    // built again from them.
    ConstruyeGraficos();
    PintaPaneles();
}

void ComporPuertaGaraje::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_bCargado || (codigo != MSG_BAJA && codigo != MSG_SUBE)) return;
    // Only the direction changes here. The position stays as it is, so a door told to reverse
    // halfway goes back from where it stands.
    m_datos.estado = codigo == MSG_BAJA ? CDatosPuertaGaraje::BAJANDO : CDatosPuertaGaraje::SUBIENDO;
    // When the sender passes data, its first byte is set to 1 to tell it that the door took the
    // order.
    if (datos) *static_cast<uint8_t*>(datos) = 1;
    if (CMundo* mundo = GetMundo(); mundo && m_pBicho) mundo->AddBichoListas(m_pBicho, CMundo::CAT_EJEC);
    Traza(codigo == MSG_BAJA ? "baja" : "sube");
}

void ComporPuertaGaraje::Tick() {
    if (!m_bCargado || !m_pBicho) return;
    if (m_datos.estado == CDatosPuertaGaraje::SUBIENDO) {
        // One row per tick: from 0 to a maximum of 100 the door takes 100 ticks, and it comes to
        // rest in the tick that reaches the limit.
        if (++m_posicion >= m_maximo) {
            m_datos.estado = CDatosPuertaGaraje::ARRIBA;
            Traza("subida");
        }
    } else if (m_datos.estado == CDatosPuertaGaraje::BAJANDO) {
        if (--m_posicion <= m_minimo) {
            m_datos.estado = CDatosPuertaGaraje::ABAJO;
            Traza("bajada");
        }
    }
    // With limits of 0 and 100 a rising door opens the passage at 51 and a falling one shuts it at
    // 49. At exactly 50 the passage stays as it was.
    const int32_t mitad = (m_maximo - m_minimo) / 2;
    // Testing the current state as well means the sector flags are changed once per crossing and
    // not on each tick.
    if (m_posicion < mitad && m_abiertaSuficiente) {
        m_abiertaSuficiente = 0;
        ActualizaTransfers();
        Traza("cierra el paso");
    } else if (m_posicion > mitad && !m_abiertaSuficiente) {
        m_abiertaSuficiente = 1;
        ActualizaTransfers();
        Traza("abre el paso");
    }
    PintaPaneles();
}

int32_t ComporPuertaGaraje::Serialize(int32_t e, CFlujoGrabacion* f) {
    // A failure at any point clears the door through this, so a half-read record is not left in
    // use.
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    // The same calls read and write, so their order is the layout of the saved record. Moving,
    // adding or removing one breaks existing saved games.
    if (SerializeI32(e, &m_datos.estado, f) != 0) return falla();
    // The presence byte and the 32 characters of the name make 33 bytes, and the gap of 3 brings
    // the next number to offset 36, a multiple of four.
    for (CPanelGaraje& p : m_paneles)
        if (SerializeU8(e, &p.presente, f) != 0 || SerializeTextoFijo(e, p.bitmap, 32, f) != 0 ||
            SerializeHueco(e, 3, f) != 0 || SerializeI32(e, &p.vista, f) != 0 ||
            SerializeI32(e, &p.ultimaPosicion, f) != 0 || SerializeI32(e, &p.clipX, f) != 0 ||
            SerializeI32(e, &p.clipPendiente, f) != 0 || SerializeI32(e, &p.aliasX, f) != 0 ||
            SerializeI32(e, &p.aliasFila, f) != 0 || SerializeI32(e, &p.aliasPendiente, f) != 0)
            return falla();
    if (SerializeTextoFijo(e, m_libreria, 32, f) != 0 || SerializeI32(e, &m_escenario, f) != 0 ||
        SerializeU32(e, &m_angulo, f) != 0 || SerializeF32s(e, m_posIni, 3, f) != 0 ||
        SerializeF32s(e, m_posFin, 3, f) != 0 || SerializeF32(e, &m_largo, f) != 0 ||
        SerializeF32(e, &m_grosor, f) != 0 || SerializeF32(e, &m_altura, f) != 0 ||
        SerializeI32(e, &m_posicion, f) != 0 || SerializeI32(e, &m_minimo, f) != 0 ||
        SerializeI32(e, &m_maximo, f) != 0 || SerializeU8(e, &m_abiertaSuficiente, f) != 0)
        return falla();
    int32_t n = int32_t(m_sectores.size());
    if (SerializeI32(e, &n, f) != 0) return falla();
    // Checked before the count sizes the vector. A panel marked present must also have a real
    // view, because Pinta indexes the picture arrays with it.
    if (!e) {
        // Positions far outside any picture, or a view no camera has, are a damaged record.
        bool malo = m_datos.estado < CDatosPuertaGaraje::ARRIBA || m_datos.estado > CDatosPuertaGaraje::BAJANDO ||
                    n < 0 || n > MAX_SECTORES || m_abiertaSuficiente > 1 || std::abs(m_posicion) > MAX_DESPLAZAMIENTO ||
                    std::abs(m_minimo) > MAX_DESPLAZAMIENTO || std::abs(m_maximo) > MAX_DESPLAZAMIENTO;
        for (const CPanelGaraje& p : m_paneles)
            malo = malo || p.presente > 1 || p.vista < -1 || p.vista >= NUM_VISTAS || (p.presente && p.vista < 0);
        if (malo) {
            plat::Traza("PuertaGaraje: registro no valido en la partida");
            return falla();
        }
        // The slots have to exist before the loop below, which reads each reference straight into
        // its own slot.
        m_sectores.assign(size_t(n), nullptr);
    }
    for (CSector*& s : m_sectores)
        if (SerializeRefEnte(e, &s, f) != 0) return falla();
    return 0;
}
