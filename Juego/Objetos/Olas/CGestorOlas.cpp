/*
 * Animates the foam on the water: Load reads the kinds of foam, each a picture library, and the
 * waves, each lying between two points. CreaTexturas uploads the pictures of each kind, and Tick
 * moves every wave that has pictures one step on, adding its current picture to the shared wave
 * batch. Tick empties that batch first, so a quad lasts until the next tick. A wave shows each
 * picture for two ticks and then rests for a random time. Restore rebuilds the textures without
 * restarting the waves, and Serialize keeps only their progress, so the mission's waves must be
 * loaded before a saved game is read.
 */
#include "Juego/Objetos/Olas/CGestorOlas.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"
#include "EngineGrafico/Render/CLoteOlas.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <string>
#include <strings.h>

namespace {

bool DispositivoListo() {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() && g_pDispositivoD3D->IsDisponible() &&
           g_pDispositivoD3D->GetGestorTexturas();
}

bool Finito3(const float* v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

// Builds a level square whose side is the distance from A to B, by moving both points half that
// distance to either side. With A at (0,0) and B at (4,0), e is 0 and g is 2, which gives the
// corners (0,2), (0,-2), (4,-2) and (4,2). The height comes from A alone.
void CGestorOlas::GetQuad(const COla& o, float q[4][3]) {
    const float e = (o.b[1] - o.a[1]) / 2.0f, g = (o.b[0] - o.a[0]) / 2.0f, h = o.a[2] + kAlturaSobreAgua;
    const float c[4][2] = {{o.a[0] - e, o.a[1] + g},
                           {o.a[0] + e, o.a[1] - g},
                           {o.b[0] + e, o.b[1] - g},
                           {o.b[0] - e, o.b[1] + g}};
    for (int k = 0; k < 4; ++k) {
        q[k][0] = c[k][0];
        q[k][1] = c[k][1];
        q[k][2] = h;
    }
}

// Returns 1 without a node or without "OLAS", and m_cargado then stays 0, so Tick draws nothing.
// Kinds read before that stay until the next Free.
int32_t CGestorOlas::Load(const CNodoEtiqueta* nodo) {
    Free();
    if (!nodo) return 1;
    if (const CNodoEtiqueta* graficas = nodo->GetHijo("OLAS_GRAFICAS")) {
        const int n = graficas->GetNumItems();
        if (n > kMaxTipos) plat::Traza("Olas: %d tipos en OLAS_GRAFICAS, se leen %d", n, kMaxTipos);
        for (int i = 0; i < n && i < kMaxTipos; ++i) {
            char nombre[32] = "";
            if (const CNodoEtiqueta* item = graficas->GetItem(i)) item->ToCadena(nombre, sizeof(nombre));
            CTipo t;
            t.libreria = nombre;
            m_tipos.push_back(std::move(t));
        }
    }
    // Must come before the waves are read: it fills numImagenes, from which each wave's number of
    // steps is worked out.
    CreaTexturas();
    const CNodoEtiqueta* olas = nodo->GetHijo("OLAS");
    if (!olas) return 1;
    // The same seed at each load gives the same data the same pauses.
    m_azar.Set(kSemilla);
    const int n = olas->GetNumItems();
    for (int i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = olas->GetItem(i);
        if (!item) continue;
        if (int32_t(m_olas.size()) >= kMaxOlas) {
            plat::Traza("Olas: OLAS tiene %d olas, se leen %d", n, kMaxOlas);
            break;
        }
        char tipo[32] = "";
        item->GetCadena("TIPO", tipo, sizeof(tipo), "");
        // The first kind with the name wins, letter case aside. A wave whose kind is not listed is
        // dropped, as o.tipo must be a valid index into m_tipos.
        int32_t k = -1;
        for (size_t j = 0; j < m_tipos.size() && k < 0; ++j)
            if (strcasecmp(m_tipos[j].libreria.c_str(), tipo) == 0) k = int32_t(j);
        if (k < 0) {
            plat::Traza("Olas: la ola %d es de un TIPO desconocido (%s)", i, tipo);
            continue;
        }
        COla o;
        o.tipo = k;
        o.escenario = item->GetInt("ESCENARIO", 0);
        item->GetVector3("POS_A", o.a, 0.0f, 0.0f, 0.0f);
        item->GetVector3("POS_B", o.b, 0.0f, 0.0f, 0.0f);
        if (!Finito3(o.a) || !Finito3(o.b)) {
            plat::Traza("Olas: la ola %d tiene un punto que no es un numero", i);
            continue;
        }
        // Two steps per picture, so 8 pictures make 16 steps. A kind whose library didn't load has
        // 0 steps, and Tick passes its waves over.
        o.pasos = 2 * m_tipos[size_t(k)].numImagenes;
        // A first pause of 0 to 100 ticks keeps the waves from moving in unison. Serialize refuses
        // pauses above 100, so the two limits must change together.
        o.pausa = int32_t(m_azar.Next() % 101);
        m_olas.push_back(o);
    }
    m_cargado = 1;
    return 0;
}

void CGestorOlas::Free() {
    // Only what a load made is touched: the process's manager outlives the device and the batch.
    const bool cargado = m_cargado != 0;
    // Goes before m_tipos is cleared, because the kinds hold the texture numbers to give back.
    LiberaTexturas();
    m_tipos.clear();
    m_olas.clear();
    m_cargado = 0;
    m_azar.SetEstado(0);
    if (cargado) GetLoteOlas().Clear();
}

// The device is consulted only if some texture is held. The numbers are forgotten even when the
// device is not ready, and m_formato returns to -1, without which CreaTexturas would return at
// once.
void CGestorOlas::LiberaTexturas() {
    bool hay = false;
    for (const CTipo& t : m_tipos)
        for (int32_t s : t.texturas)
            hay = hay || s >= 0;
    CGestorTexturas* pool = hay && DispositivoListo() ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    for (CTipo& t : m_tipos) {
        if (pool)
            for (int32_t s : t.texturas)
                if (s >= 0) pool->ReleaseTextura(s);
        t.texturas.clear();
        t.u.clear();
        t.v.clear();
    }
    m_formato = -1;
    m_intentado = 0;
}

void CGestorOlas::CreaTexturas() {
    if (m_formato != -1 || !g_pFactoriaGRL) return;
    const bool dispositivo = DispositivoListo();
    // Notes whether a device was ready for this attempt. If not, Tick calls Restore once one is;
    // if it was, a device that supports neither format does not cause a new attempt on each tick.
    m_intentado = dispositivo ? 1 : 0;
    if (dispositivo) {
        if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_P8))
            m_formato = int32_t(d3d::D3DFMT_P8);
        else if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_R5G6B5))
            m_formato = int32_t(d3d::D3DFMT_R5G6B5);
    }
    CGestorTexturas* pool = dispositivo ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    for (CTipo& t : m_tipos) {
        // The foam takes a night's or a sepia mission's tone with the rest of the world's sprites.
        const std::string ruta = "DATA\\ANIMS\\GRL\\" + t.libreria;
        CLibreriaGrafica* lib = g_pFactoriaGRL->LoadTonada(ruta.c_str());
        // The count is taken even without a device, so the waves keep their timing while nothing
        // can be drawn.
        t.numImagenes = lib ? int32_t(lib->GetNumImagenes()) : 0;
        if (lib && pool && m_formato != -1) {
            uint32_t colores[256];
            CGestorTexturas::BuildPaletaD3D(lib->GetPaleta(0u), colores, 255, PALETA_ALFA_FIJA);
            for (int32_t i = 0; i < t.numImagenes; ++i) {
                const CImagen* im = lib->GetImagen(uint32_t(i));
                const uint32_t ancho = im ? LadoTextura(im->m_ancho) : 0, alto = im ? LadoTextura(im->m_alto) : 0;
                int32_t s = -1;
                if (ancho && alto)
                    s = m_formato == int32_t(d3d::D3DFMT_P8)
                            ? pool->CreateTexturaPaletizada(uint32_t(m_formato), ancho, alto, 0, colores)
                            : pool->CreateTextura(uint32_t(m_formato), ancho, alto, 0, -1);
                // A failed upload gives the texture back but still stores -1, so that position i
                // in the lists remains picture i.
                if (s >= 0 && UploadImagenTextura(im, s, 0, 0, colores) != 0) {
                    pool->ReleaseTextura(s);
                    s = -1;
                }
                t.texturas.push_back(s);
                // The part of the texture the picture fills: a picture 96 wide in a texture 128
                // wide gives 0.75.
                t.u.push_back(ancho ? float(im->m_ancho) / float(ancho) : 0.0f);
                t.v.push_back(alto ? float(im->m_alto) / float(alto) : 0.0f);
            }
        }
        if (lib) g_pFactoriaGRL->Release(lib);
    }
}

void CGestorOlas::Restore() {
    if (!m_cargado) return;
    LiberaTexturas();
    CreaTexturas();
    // A kind whose library changed its picture count since the load keeps each wave inside it.
    for (COla& o : m_olas) {
        o.pasos = 2 * m_tipos[size_t(o.tipo)].numImagenes;
        if (o.paso >= o.pasos) o.paso = 0;
    }
}

void CGestorOlas::Tick() {
    // Comes before the load test, so quads of an earlier tick don't linger when nothing is loaded.
    GetLoteOlas().Clear();
    if (!m_cargado) return;
    if (!m_intentado && DispositivoListo()) Restore();
    for (COla& o : m_olas)
        if (o.pasos > 0) StepOla(o);
}

void CGestorOlas::StepOla(COla& o) {
    // The tick that brings the pause to 0 also draws: a pause of 3 skips two ticks and shows the
    // first picture on the third. Pauses of 0 and 1 both draw at once.
    if (o.pausa > 0 && --o.pausa > 0) return;
    const CTipo& t = m_tipos[size_t(o.tipo)];
    // Steps 0 and 1 show picture 0, steps 2 and 3 picture 1. A picture without a texture adds no
    // quad, but its steps still pass.
    const size_t imagen = size_t(o.paso / 2);
    if (imagen < t.texturas.size() && t.texturas[imagen] >= 0) {
        CLoteOlas::CQuad q;
        GetQuad(o, q.esquinas);
        q.textura = t.texturas[imagen];
        q.escenario = o.escenario;
        q.u = t.u[imagen];
        q.v = t.v[imagen];
        GetLoteOlas().Add(q);
    }
    if (++o.paso >= o.pasos) {
        o.paso = 0;
        // The rest between two runs is 16 to 64 ticks. All waves draw from the one generator, so
        // their order in m_olas affects the pauses they get.
        o.pausa = int32_t(m_azar.Next() % 49 + 16);
    }
}

int32_t CGestorOlas::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_olas.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    // Waves are matched by position alone, so a record with another number of waves can't be
    // applied and is refused.
    if (!e && n != int32_t(m_olas.size())) {
        plat::Traza("Olas: la partida guarda %d olas y la mision tiene %zu", n, m_olas.size());
        return 1;
    }
    // With no waves the record ends at the count: the generator's state is neither written nor
    // read.
    if (n == 0) return 0;
    uint32_t estado = m_azar.GetEstado();
    if (SerializeU32(e, &estado, f) != 0) return 1;
    // Works on a copy, so a read that fails halfway leaves the running waves and the generator as
    // they were.
    std::vector<COla> leidas = m_olas;
    for (COla& o : leidas) {
        if (SerializeI32(e, &o.paso, f) != 0 || SerializeI32(e, &o.pausa, f) != 0) return 1;
        // With 16 steps, 0 to 15 are valid. For a kind without pictures the upper limit is not
        // applied, as any step would break it.
        if (!e && (o.paso < 0 || (o.pasos > 0 && o.paso >= o.pasos) || o.pausa < 0 || o.pausa > 100)) {
            plat::Traza("Olas: la partida guarda una ola en el paso %d con pausa %d", o.paso, o.pausa);
            return 1;
        }
    }
    if (e) return 0;
    // Only a whole read changes the waves.
    m_olas = std::move(leidas);
    m_azar.SetEstado(estado);
    return 0;
}

CGestorOlas& GetOlasMundo() {
    static CGestorOlas olas;
    return olas;
}
