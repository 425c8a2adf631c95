// The water overlay: its tiles and palettes, and per view the animated water meshes.
#include "EngineGrafico/Escenario/CCapaAgua.h"

#include "EngineGrafico/Escenario/LecturaFichero.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "Plataforma/Traza.h"
#include "utils/CAleatorio.h"

#include <cstring>
#include <strings.h>

namespace {

// Keeps the whole water file in memory and decodes it in two stages: Load checks the header and
// view table, copies out the palettes and builds the device side, and LoadItems later parses one
// view's meshes from the kept bytes. Settings given through SetItem stay in the view, so they can
// arrive before its items and survive a reload. Update turns the frame counter into texture
// offsets for the drawing. A failed Load frees the overlay, while a failed LoadItems drops just
// that view's items.
constexpr uint32_t TAM_VERTICE = 41, TAM_PIXELES = 65536, TAM_PALETA = 256 * 4;

CAleatorio g_aleatorioAgua;

} // namespace

CCapaAgua::CCapaAgua() = default;

// LoadItems draws the starting phases from this generator, so seeding it before loading makes them
// repeatable.
void CCapaAgua::SetSemilla(uint32_t estado) {
    g_aleatorioAgua.SetEstado(estado);
}

CCapaAgua::~CCapaAgua() {
    Free();
}

int32_t CCapaAgua::Load(const char* nombre) {
    Free();
    m_contador = CONTADOR_INICIAL;
    CLecturaFichero f;
    std::vector<uint8_t> datos;
    auto falla = [&](const char* motivo) {
        plat::Traza("Water overlay %s: %s", nombre ? nombre : "(none)", motivo);
        Free();
        return 1;
    };
    if (!f.Open(nombre)) return falla("cannot be opened");
    if (!f.Lee(0, datos, f.GetTam())) return falla("cannot be read");
    le::Lector l(datos.data(), datos.size());
    uint32_t numVistas, numTeselas;
    if (!l.U32(numVistas) || !l.U32(numTeselas)) return falla("short header");
    // The product is taken in 64 bits: 0x40000000 views times 4 would wrap to 0 in 32 bits and
    // pass the test.
    if (uint64_t(numVistas) * 4 > l.Quedan()) return falla("view table runs past the file");
    m_vistas.resize(numVistas);
    for (auto& v : m_vistas) {
        l.U32(v.offset);
        if (v.offset > datos.size()) return falla("view offset outside the file");
    }
    if (uint64_t(numTeselas) * (TAM_PIXELES + TAM_PALETA) > l.Quedan())
        return falla("tiles run past the file");
    m_offsetTeselas = l.Posicion();
    l.Saltar(size_t(numTeselas) * TAM_PIXELES);
    m_paletas.resize(size_t(numTeselas) * 256);
    // A palette entry takes 4 bytes in the file: the RGB565 colour, then 2 bytes that are read
    // just to step over them.
    for (size_t i = 0; i < m_paletas.size(); i++) {
        uint16_t c = 0, salto = 0;
        l.U16(c);
        l.U16(salto);
        m_paletas[i] = c;
    }
    m_numTeselas = numTeselas;
    // The members must be in place before the two steps below, which read the palettes, the tile
    // count and the kept bytes. Without a usable device CreaTexturas returns 0, so the load still
    // succeeds.
    m_datos = std::move(datos);
    m_nombre = nombre;
    if (!BuildPaletas()) return falla("no memory for the palettes");
    if (CreaTexturas() != 0) return falla("the device did not make the tile textures");
    return 0;
}

// The offset and the stored settings stay, which lets LoadItems read the view again and reapply
// them.
void CCapaAgua::LiberaItems(uint32_t vista) {
    if (vista >= m_vistas.size()) return;
    m_vistas[vista].items.clear();
    m_vistas[vista].numItems = 0;
    m_vistas[vista].cargada = false;
}

int32_t CCapaAgua::LoadItems(uint32_t vista) {
    if (vista >= m_vistas.size()) return 1;
    LiberaItems(vista);
    CVistaAgua& v = m_vistas[vista];
    le::Lector l(m_datos.data(), m_datos.size());
    uint32_t n;
    auto falla = [&](const char* motivo) {
        plat::Traza("Water overlay %s, view %u: %s", m_nombre.c_str(), vista, motivo);
        LiberaItems(vista);
        return 1;
    };
    if (!l.Saltar(v.offset) || !l.U32(n)) return falla("no item count");
    // An item takes at least its 20-byte head.
    if (uint64_t(n) * 20 > l.Quedan()) return falla("item count runs past the file");
    v.items.resize(n);
    for (uint32_t k = 0; k < n; k++) {
        CItemAgua& it = v.items[k];
        uint32_t nv, nt;
        if (!l.Leer(it.nombre, 8) || !l.U32(nv) || !l.U32(nt) || !l.U32(it.tesela))
            return falla("short item");
        it.nombre[8] = 0;
        if (it.tesela >= m_numTeselas) return falla("item names a missing tile");
        if (uint64_t(nv) * TAM_VERTICE + uint64_t(nt) * 6 > l.Quedan())
            return falla("item runs past the file");
        it.vertices.resize(nv);
        // The reads of one vertex add up to TAM_VERTICE: six floats, one byte, two floats and 8
        // bytes make 41. The size test above covers them, so their results are not checked one by
        // one.
        for (CVerticeAgua& p : it.vertices) {
            l.F32(p.x);
            l.F32(p.y);
            l.F32(p.uReposo);
            l.F32(p.vReposo);
            l.F32(p.velocidad[0]);
            l.F32(p.velocidad[1]);
            l.U8(p.alfa);
            l.F32(p.fase[0]);
            l.F32(p.fase[1]);
            l.Leer(p.extra, 8);
            p.u = p.uReposo;
            p.v = p.vReposo;
            // A speed of 10 in the file becomes 3 degrees a frame.
            p.velocidad[0] *= 0.3f;
            p.velocidad[1] *= 0.3f;
            // Replaces the phases just read with random whole degrees from 0 to 359; the reads are
            // still needed to reach the next field.
            p.fase[0] = float(g_aleatorioAgua.Next() % 360);
            p.fase[1] = float(g_aleatorioAgua.Next() % 360);
        }
        it.triangulos.resize(size_t(nt) * 3);
        for (uint16_t& t : it.triangulos) {
            l.U16(t);
            // The drawing copies these indices unchanged to the device, so they must stay inside
            // the item's vertices.
            if (t >= nv) return falla("triangle names a missing vertex");
        }
        // Picks up what SetItem stored in the view, even if it was called before this load.
        if (k < 4) {
            it.velocidad[0] = v.velocidad[k][0];
            it.velocidad[1] = v.velocidad[k][1];
            it.factorAlfa = v.factorAlfa[k];
            it.sesgoAlfa = v.sesgoAlfa[k];
            it.refAlfa = v.refAlfa[k];
        }
    }
    v.numItems = n;
    v.cargada = true;
    // A load off the device path, or one whose device went since, made no textures.
    if (m_formato == FORMATO_NINGUNO) CreaTexturas();
    return 0;
}

// Returns the first match or -1; the caller must have checked vista.
int32_t CCapaAgua::BuscaItem(uint32_t vista, const char* nombre) const {
    const CVistaAgua& v = m_vistas[vista];
    if (v.cargada) {
        for (size_t k = 0; k < v.items.size(); k++)
            if (strncasecmp(v.items[k].nombre, nombre, 8) == 0) return int32_t(k);
        return -1;
    }
    // Not loaded: the names are read from the file's item heads.
    le::Lector l(m_datos.data(), m_datos.size());
    uint32_t n;
    if (!l.Saltar(v.offset) || !l.U32(n)) return -1;
    for (uint32_t k = 0; k < n; k++) {
        // There is no terminator here, so the comparison has to stay limited to 8 characters.
        char nom[8];
        uint32_t nv, nt, tesela;
        if (!l.Leer(nom, 8) || !l.U32(nv) || !l.U32(nt) || !l.U32(tesela)) return -1;
        if (strncasecmp(nom, nombre, 8) == 0) return int32_t(k);
        // Steps over the vertices and triangles to land on the next item's head.
        if (!l.Saltar(size_t(nv) * TAM_VERTICE) || !l.Saltar(size_t(nt) * 6)) return -1;
    }
    return -1;
}

void CCapaAgua::SetItem(uint32_t vista, const char* nombre, const float* velocidad, uint8_t factorAlfa,
                        uint8_t sesgoAlfa, uint8_t refAlfa) {
    if (vista >= m_vistas.size() || !nombre || !velocidad) return;
    const int32_t k = BuscaItem(vista, nombre);
    if (k < 0) return;
    CVistaAgua& v = m_vistas[vista];
    // The view keeps the settings of its first four items only.
    if (k < 4) {
        v.velocidad[k][0] = velocidad[0];
        v.velocidad[k][1] = velocidad[1];
        v.factorAlfa[k] = factorAlfa;
        v.sesgoAlfa[k] = sesgoAlfa;
        v.refAlfa[k] = refAlfa;
    }
    // While the view is not loaded its list is empty, and just the view's copy above is changed.
    if (size_t(k) < v.items.size()) {
        CItemAgua& it = v.items[size_t(k)];
        it.velocidad[0] = velocidad[0];
        it.velocidad[1] = velocidad[1];
        it.factorAlfa = factorAlfa;
        it.sesgoAlfa = sesgoAlfa;
        it.refAlfa = refAlfa;
    }
}

void CCapaAgua::Update() {
    m_contador++;
    for (CVistaAgua& v : m_vistas)
        for (CItemAgua& it : v.items) {
            // Computed from the counter rather than accumulated: at counter 4661 a speed of 0.5
            // gives 2330.5. Changing the speed or the counter therefore makes the offset jump.
            it.desplazamiento[0] = float(m_contador) * it.velocidad[0];
            it.desplazamiento[1] = float(m_contador) * it.velocidad[1];
        }
}

void CCapaAgua::Free() {
    LiberaTexturas();
    m_paletasTesela.reset();
    m_coloresCurva.clear();
    // Makes the next Draw ask the device again.
    m_estado43 = -1;
    m_datos.clear();
    m_datos.shrink_to_fit();
    m_vistas.clear();
    m_paletas.clear();
    m_numTeselas = 0;
    m_offsetTeselas = 0;
    m_nombre.clear();
}
