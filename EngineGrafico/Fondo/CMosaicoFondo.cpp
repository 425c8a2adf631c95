// The background tile view: slot grid, window and requests, tile conversion, depth queries.
#include "EngineGrafico/Fondo/CMosaicoFondo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EngineGrafico/Fondo/CFuenteMosaico.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "Plataforma/Traza.h"

// Shows the part of a tiled picture around a moving position through a fixed grid of slots that is
// reused as the window moves. Init, SetTamano, SetImagen and SetPosicion come in that order; the
// last lists requests for the tiles that entered the window. The source reads them into the slot
// buffers and reports through RecibeTesela, RecogeLlegadas takes them in, and ConvertTeselas makes
// colour and fog textures of them. A slot so passes from TESELA_LIBRE through TESELA_PEDIDA and
// TESELA_LEIDA to TESELA_LISTA. The source may read on another thread, so this shared state is
// changed under its view lock.
int32_t CMosaicoFondo::s_texturaMascara = -1;

namespace {

constexpr int32_t LADO = int32_t(LADO_TESELA);
constexpr int32_t MAX_LADO_VISTA = 4096; // bounds the slot grid a view may ask for
constexpr uint32_t LADO_MASCARA_PANTALLA = 1024;

// Counts the textured views that share the one screen mask; when Free brings it to 0 the mask is
// released.
int32_t s_usosMascara = 0;
// The pool that made the mask. A texture slot number means nothing in another pool, so the two are
// checked together.
CGestorTexturas* s_poolMascara = nullptr;

// Null until the device exists and is created; callers then go on without textures.
CGestorTexturas* Pool() {
    if (!g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado()) return nullptr;
    return g_pDispositivoD3D->GetGestorTexturas();
}

// Tries the narrower formats first and falls back to A8R8G8B8 without asking. The device pointer
// is not checked here, so callers must already have got a pool from Pool().
uint32_t FormatoMascara() {
    for (uint32_t f : {uint32_t(d3d::D3DFMT_P8), uint32_t(d3d::D3DFMT_A8), uint32_t(d3d::D3DFMT_A8L8)})
        if (g_pDispositivoD3D->IsFormatoSoportado(f)) return f;
    return d3d::D3DFMT_A8R8G8B8;
}

int32_t CreaTexturaMascara(CGestorTexturas* pool, uint32_t lado) {
    const uint32_t formato = FormatoMascara();
    if (formato == d3d::D3DFMT_P8) {
        uint32_t gris[256];
        // Maps each index to the opaque grey of the same value, so that index 128 reads as
        // 0xFF808080 and a mask byte keeps its meaning in a paletted texture.
        for (uint32_t i = 0; i < 256; ++i)
            gris[i] = 0xFF000000u | i << 16 | i << 8 | i;
        return pool->CreateTexturaPaletizada(formato, lado, lado, 0, gris);
    }
    return pool->CreateTextura(formato, lado, lado, 0, -1);
}

// Every texel's bytes 255: nothing hidden yet.
void LlenaMascara(CGestorTexturas* pool, int32_t slot) {
    CTexturaD3D* t = pool ? pool->GetTextura(slot) : nullptr;
    if (!t) return;
    int32_t pitch = 0;
    uint8_t* p = t->Lock(nullptr, &pitch);
    if (!p) return;
    const size_t fila = size_t(t->m_ancho) * t->m_bytesPixel;
    // Goes row by row because the pitch may be larger than the bytes of a row; only the texels
    // themselves are written.
    for (uint32_t y = 0; y < t->m_alto; ++y)
        memset(p + size_t(y) * size_t(pitch), 255, fila);
    t->Unlock();
}

int32_t FloorDiv64(int32_t v) {
    // Rounds towards minus infinity where plain division rounds towards zero: -1 and -64 give -1,
    // -65 gives -2. Adding 1 before negating also keeps INT32_MIN from overflowing.
    return v >= 0 ? v / LADO : -((-(v + 1)) / LADO) - 1;
}

float Finito(float v, float defecto) {
    return std::isfinite(v) ? v : defecto;
}

} // namespace

bool CMosaicoFondo::Init(CFuenteMosaico* fuente, bool soloDatos) {
    // Leaves an earlier source's queue and drops its slots while the pointer to that source is
    // still held.
    Free();
    m_fuente = fuente;
    // Changes made before this view existed are already in the tile tables it reads.
    m_cambiosVistos = fuente ? fuente->GetNumTeselasCambiadas() : 0;
    m_soloDatos = soloDatos;
    m_zoom = m_zoomEfectivo = m_invZoomEfectivo = 1.0f;
    m_valido = fuente && fuente->IsAbierta();
    if (!m_valido) {
        // m_valido is already false here, so Free does not ask this source to forget a view it
        // never queued.
        Free();
        return false;
    }
    if (CGestorTexturas* pool = Pool(); pool && !soloDatos) {
        // The mask is made by the first textured view, and again when the pool has changed or no
        // longer holds it; otherwise the views share the existing one.
        if (s_poolMascara != pool || !pool->GetTextura(s_texturaMascara)) {
            s_texturaMascara = CreaTexturaMascara(pool, LADO_MASCARA_PANTALLA);
            s_poolMascara = pool;
            s_usosMascara = 0;
        }
        ++s_usosMascara;
        LlenaMascara(pool, s_texturaMascara);
    }
    return true;
}

// Drops everything sized by the slot grid. The slots point into the two data blocks, so they are
// cleared together, and the caller must hold the view lock because a reader may be writing there.
// Without a pool the texture numbers are simply forgotten.
void CMosaicoFondo::FreeRanuras() {
    CGestorTexturas* pool = Pool();
    for (RanuraTesela& r : m_ranuras) {
        if (pool && r.texturaColor >= 0) pool->ReleaseTextura(r.texturaColor);
        if (pool && r.texturaMascara >= 0) pool->ReleaseTextura(r.texturaMascara);
    }
    m_ranuras.clear();
    m_estados.clear();
    m_llegadas.clear();
    m_numLlegadas = 0;
    m_bloqueDatos.Libera();
    m_bloqueAlturas.Libera();
    m_peticiones.clear();
    m_mapaColumnas.clear();
    m_mapaFilas.clear();
    m_ranurasAncho = m_ranurasAlto = m_numRanuras = 0;
    m_activasAncho = m_activasAlto = 0;
}

void CMosaicoFondo::Free() {
    // The guard keeps its own copy of the source pointer, so it still unlocks at the end although
    // m_fuente is set to null below.
    CBloqueoVistas bloqueo(m_valido ? m_fuente : nullptr);
    // Must come before the slots are freed: the source holds plain pointers to this view in its
    // queue and requests, and reads into its buffers.
    if (m_fuente && m_valido) m_fuente->OlvidaCliente(this);
    // Worked out before the reset, since it depends on m_valido and m_soloDatos; a mask made by
    // another pool is not counted down.
    const bool conMascara = m_valido && !m_soloDatos && s_usosMascara > 0 && s_poolMascara == Pool();
    FreeRanuras();
    if (conMascara && --s_usosMascara == 0) {
        if (CGestorTexturas* pool = Pool(); pool && s_texturaMascara >= 0)
            pool->ReleaseTextura(s_texturaMascara);
        s_texturaMascara = -1;
        s_poolMascara = nullptr;
    }
    m_parametros.reset();
    m_cache.Suelta();
    m_valido = false;
    m_fuente = nullptr;
    m_conjunto = -1;
    m_imagen = m_nivel = 0;
    m_entrada = nullptr;
    m_rejilla = nullptr;
    m_anchoImagen = m_altoImagen = 0;
    m_teselasAncho = m_teselasAlto = 0;
    m_factor = m_invFactor = 1.0f;
    m_anchoVista = m_altoVista = 0;
    m_zoom = m_zoomEfectivo = m_invZoomEfectivo = 1.0f;
    m_posX = m_posY = 0;
    m_reposiciona = m_posicionada = m_repide = m_ventanaPedida = false;
    m_col0 = m_fila0 = 0;
    m_cambiado = m_forzarRedibujo = false;
    m_ultimoX = m_ultimoY = INT32_MIN;
    m_efecto = m_iluminado = false;
}

// Rebuilds the slot grid for a new view size. The same size, a size of 0 or less and one above
// MAX_LADO_VISTA change nothing. Pending requests are cancelled first, because their buffers are
// about to go.
void CMosaicoFondo::SetTamano(int32_t ancho, int32_t alto) {
    if (!m_valido || ancho <= 0 || alto <= 0 || (ancho == m_anchoVista && alto == m_altoVista)) return;
    if (ancho > MAX_LADO_VISTA || alto > MAX_LADO_VISTA) return;
    CBloqueoVistas bloqueo(m_fuente);
    if (m_fuente) m_fuente->RemoveCliente(this);
    FreeRanuras();
    m_zoom = m_zoomEfectivo = m_invZoomEfectivo = 1.0f;
    m_anchoVista = ancho;
    m_altoVista = alto;
    m_vistaTeselasAncho = float(ancho) / LADO;
    m_vistaTeselasAlto = float(alto) / LADO;
    // Tiles needed to cover the view, one more for a view that starts inside a tile, and half as
    // many again as margin. A width of 640 gives 10 + 1 = 11, times 1.5 is 16.5, so 17 slots; a
    // height of 480 gives 8 + 1 = 9, so 14.
    m_ranurasAncho = int32_t(std::ceil(float((ancho + LADO - 1) / LADO + 1) * 1.5f));
    m_ranurasAlto = int32_t(std::ceil(float((alto + LADO - 1) / LADO + 1) * 1.5f));
    m_numRanuras = m_ranurasAncho * m_ranurasAlto;
    // Half of the spare slots go on each side: with 17 slots and 10 tiles in view the margin is
    // 3.5 tiles.
    m_margenAncho = (float(m_ranurasAncho) - m_vistaTeselasAncho) / 2;
    m_margenAlto = (float(m_ranurasAlto) - m_vistaTeselasAlto) / 2;
    if (!m_bloqueDatos.Reserva(size_t(m_numRanuras) * BYTES_TESELA) ||
        !m_bloqueAlturas.Reserva(size_t(m_numRanuras) * ALTURAS_RANURA * sizeof(uint16_t))) {
        // Without memory the view has no slots and draws nothing; a later size asks again.
        FreeRanuras();
        m_anchoVista = m_altoVista = 0;
        return;
    }
    m_estados.assign(size_t(m_numRanuras), EstadoRanura{TESELA_LIBRE, 0, -1, -1, 0});
    m_llegadas.assign(size_t(m_numRanuras), LlegadaTesela{0, 0, 0});
    m_numLlegadas = 0;
    m_ranuras.assign(size_t(m_numRanuras), RanuraTesela{nullptr, -1, -1, 0, 0, 0, nullptr});
    // A slot's data is read only once a tile has arrived in it, which writes all of it (the bytes read,
    // zeros after them), and its textures are made when its first tile is converted: sizing the view
    // touches none of its pages and makes no texture, so the first frame does not pay for the slots of
    // tiles that have not come yet.
    for (int32_t i = 0; i < m_numRanuras; ++i) {
        RanuraTesela& r = m_ranuras[size_t(i)];
        r.datos = m_bloqueDatos.data() + size_t(i) * BYTES_TESELA;
        r.alturas = reinterpret_cast<uint16_t*>(m_bloqueAlturas.data()) + size_t(i) * ALTURAS_RANURA;
    }
    m_peticiones.clear();
    // The same bound that PideTesela checks before adding, so the list does not reallocate while
    // it fills.
    m_peticiones.reserve(size_t(m_numRanuras) + 100);
    if (CGestorTexturas* pool = Pool(); pool && !m_soloDatos) LlenaMascara(pool, s_texturaMascara);
    // Resizing selects picture 0 of set 0, so a caller that shows another picture has to choose it
    // again afterwards.
    SetImagen(0, 0, 1.0f, true);
    ActualizaZoom();
}

// Derives the zoom left over once the level's own scale is taken out, and from it the tiles in
// view and the margins. At zoom 0.75 on a level of scale 0.5 the effective zoom is 1.5, so a
// 640-pixel view spans about 427 level pixels, or 6.67 tiles.
void CMosaicoFondo::ActualizaZoom() {
    float f = m_fuente ? m_fuente->GetEscalaNivel(m_conjunto, m_imagen, m_nivel) : 1.0f;
    // Written as a negation so that NaN falls in here as well as the -1 of an unknown level. With
    // a grid the factor is kept as 0, and the divisions below use 1 in its place.
    if (!(f > 0.0f)) f = m_rejilla ? 0.0f : 1.0f;
    m_factor = f;
    m_invFactor = f > 0.0f ? 1.0f / f : 0.0f;
    const float factor = f > 0.0f ? f : 1.0f;
    m_zoomEfectivo = m_zoom / factor;
    m_invZoomEfectivo = 1.0f / m_zoomEfectivo;
    m_vistaTeselasAncho = float(m_anchoVista) * m_invZoomEfectivo / LADO;
    m_vistaTeselasAlto = float(m_altoVista) * m_invZoomEfectivo / LADO;
    m_margenAncho = (float(m_ranurasAncho) - m_vistaTeselasAncho) / 2;
    m_margenAlto = (float(m_ranurasAlto) - m_vistaTeselasAlto) / 2;
}

// Buffers and textures stay with their slots. An arrival still on its way is dropped later, as its
// slot is no longer TESELA_PEDIDA.
void CMosaicoFondo::ResetRanuras() {
    for (EstadoRanura& e : m_estados)
        e.estado = TESELA_LIBRE;
    m_peticiones.clear();
}

// The source is told first, so that requests it has already copied are dropped as well as those
// still in this view's list.
void CMosaicoFondo::Cancela() {
    if (m_fuente) m_fuente->RemoveCliente(this);
    ResetRanuras();
}

// Chooses the picture and the level that suits the zoom, and answers true only when a new grid was
// taken. Positive zooms are held to at least 1/64, while 0, negative and non-finite ones become 1.
bool CMosaicoFondo::SetImagen(int32_t conjunto, int32_t imagen, float zoom, bool forzar) {
    if (!m_valido || !m_fuente) return false;
    CBloqueoVistas bloqueo(m_fuente);
    // A zoom of 0 (or not a number) would divide by zero further on.
    m_zoom = std::isfinite(zoom) && zoom >= 1.0f / 64 ? zoom
                                                      : (std::isfinite(zoom) && zoom > 0 ? 1.0f / 64 : 1.0f);
    const int32_t nivel = m_fuente->FindNivel(conjunto, imagen, m_zoom);
    // The same picture at the same level keeps its tiles; only the scale figures change.
    if (!forzar && conjunto == m_conjunto && imagen == m_imagen && nivel == m_nivel && m_rejilla) {
        ActualizaZoom();
        return false;
    }
    Cancela();
    m_reposiciona = true;
    CDirectorioMosaico* d = m_fuente->GetDirectorio(conjunto);
    const CNivelMosaico* entrada = d ? d->GetNivel(imagen, nivel) : nullptr;
    // On a missing or invalid level the earlier grid stays selected, but its tiles were cancelled
    // above, so the next SetPosicion asks for its window again.
    if (!entrada || !entrada->rejilla.IsValida()) {
        ActualizaZoom();
        return false;
    }
    m_conjunto = conjunto;
    m_imagen = imagen;
    m_nivel = nivel;
    m_entrada = entrada;
    m_rejilla = &entrada->rejilla;
    m_anchoImagen = m_rejilla->m_ancho;
    m_altoImagen = m_rejilla->m_alto;
    m_teselasAncho = int32_t(m_rejilla->m_columnas);
    m_teselasAlto = int32_t(m_rejilla->m_filas);
    ActualizaZoom();
    // A picture smaller than the slot grid uses only part of it: 5 columns of tiles with 17 slots
    // across leave 5 active.
    m_activasAncho = std::min(m_ranurasAncho, m_teselasAncho);
    m_activasAlto = std::min(m_ranurasAlto, m_teselasAlto);
    m_mapaColumnas.resize(size_t(m_teselasAncho));
    m_mapaFilas.resize(size_t(m_teselasAlto));
    // Columns wrap round the active slots, so any run of m_activasAncho neighbouring columns lands
    // in different slots. With 17 active, column 29 takes slot column 12, the one column 12 had,
    // and a moving window reuses what it leaves.
    for (int32_t c = 0; c < m_teselasAncho; ++c)
        m_mapaColumnas[size_t(c)] = m_activasAncho ? c % m_activasAncho : 0;
    for (int32_t f = 0; f < m_teselasAlto; ++f)
        m_mapaFilas[size_t(f)] = m_activasAlto ? f % m_activasAlto : 0;
    for (RanuraTesela& r : m_ranuras)
        r.hasDatos = 0;
    return true;
}

// Finds the first column and row of the window for a position in level pixels. With a margin of
// 3.5, x = 1000 gives 15.625 - 3.5 = 12.125, so the window starts at column 12.
void CMosaicoFondo::Ventana(int32_t x, int32_t y, int32_t& c0, int32_t& f0) const {
    c0 = std::max(0, int32_t(std::floor(float(x) / LADO - m_margenAncho)));
    f0 = std::max(0, int32_t(std::floor(float(y) / LADO - m_margenAlto)));
    // Near the far edge the window is pulled back to stay full: 40 columns with 17 active start at
    // 23 at the latest. It cannot go below 0, as the active slots never exceed the tiles.
    if (c0 + m_activasAncho > m_teselasAncho) c0 = m_teselasAncho - m_activasAncho;
    if (f0 + m_activasAlto > m_teselasAlto) f0 = m_teselasAlto - m_activasAlto;
}

// Gives the slot a tile would use, or -1 outside the picture. The slot may currently hold another
// tile that shares it, so callers that need this very tile also compare columna and fila.
int32_t CMosaicoFondo::Ranura(int32_t columna, int32_t fila) const {
    if (columna < 0 || fila < 0 || columna >= m_teselasAncho || fila >= m_teselasAlto) return -1;
    if (size_t(columna) >= m_mapaColumnas.size() || size_t(fila) >= m_mapaFilas.size()) return -1;
    const int32_t r = m_mapaColumnas[size_t(columna)] + m_mapaFilas[size_t(fila)] * m_activasAncho;
    return r < m_numRanuras ? r : -1;
}

// Hands the slot over to a tile and lists its read. Asking again for the same tile gives it a new
// stamp, which makes a read already under way for the old one worthless.
void CMosaicoFondo::PideTesela(int32_t columna, int32_t fila) {
    const int32_t r = Ranura(columna, fila);
    if (r < 0) return;
    if (m_peticiones.size() >= size_t(m_numRanuras) + 100) {
        // The slot is left as it was; SetPosicion asks again on a later call in which the position
        // stands still.
        m_repide = true;
        return;
    }
    EstadoRanura& e = m_estados[size_t(r)];
    RanuraTesela& s = m_ranuras[size_t(r)];
    const uint32_t offset = m_rejilla->GetOffset(uint32_t(columna), uint32_t(fila));
    const uint32_t tamano = m_rejilla->GetTamanoTesela(uint32_t(columna), uint32_t(fila));
    e.imagenNivel = uint8_t((m_imagen & 15) << 4 | (m_nivel & 15));
    e.columna = columna;
    e.fila = fila;
    s.alturasListas = 0;
    // A tile with nothing stored is finished at once: no request is made, and its heights are
    // later filled with zeros.
    if (IsOffsetAusente(offset) || tamano == 0) {
        e.estado = TESELA_LISTA;
        s.hasDatos = 0;
        s.bytesLeidos = 0;
        return;
    }
    e.estado = TESELA_PEDIDA;
    if (++m_sello == 0) ++m_sello; // 0 marks a slot with no arrival
    e.sello = m_sello;
    m_peticiones.push_back(
        CPeticionTesela{this, offset, tamano, e.sello, uint16_t(columna), uint16_t(fila), 1});
    s.hasDatos = 1;
}

void CMosaicoFondo::PideVentana() {
    for (int32_t f = m_fila0; f < m_fila0 + m_activasAlto; ++f)
        for (int32_t c = m_col0; c < m_col0 + m_activasAncho; ++c)
            PideTesela(c, f);
}

// Moves the window and asks for the tiles that enter it. Arrivals are taken in first, then
// replaced tiles are asked for again, then the move is worked out, all under one hold of the view
// lock.
bool CMosaicoFondo::SetPosicion(float x, float y) {
    if (!m_valido || !m_rejilla || !m_numRanuras) return false;
    CBloqueoVistas bloqueo(m_fuente);
    RecogeLlegadas();
    m_ventanaPedida = false;
    ActualizaZoom();
    // Tiles the source replaced since the last frame are read again where this view shows them.
    if (m_fuente && m_cambiosVistos < m_fuente->GetNumTeselasCambiadas()) {
        const uint32_t n = m_fuente->GetNumTeselasCambiadas();
        for (uint32_t i = m_cambiosVistos; i < n; ++i) {
            const CFuenteMosaico::CTeselaCambiada& t = m_fuente->GetTeselaCambiada(i);
            if (t.clave == m_conjunto) ReloadTesela(t.camara, t.nivel, t.columna, t.fila);
        }
        m_cambiosVistos = n;
        PideRedibujo();
    }
    const float factor = m_factor > 0.0f ? m_factor : 1.0f;
    // Positions come at full scale and are turned into level pixels: x = 1000 on a level of scale
    // 0.5 becomes 500. The limits here and below keep the conversion to int32_t in range.
    x = std::max(0.0f, Finito(x * factor, 0.0f));
    y = std::max(0.0f, Finito(y * factor, 0.0f));
    x = std::min(x, 1.0e9f);
    y = std::min(y, 1.0e9f);
    const size_t antes = m_peticiones.size();
    int32_t c0, f0;
    Ventana(int32_t(x), int32_t(y), c0, f0);
    // A new picture, level or size, or a first position, leaves no tile worth keeping, so the
    // whole window is asked for.
    if (m_reposiciona || !m_posicionada) {
        m_reposiciona = false;
        Cancela();
        m_posX = x;
        m_posY = y;
        m_col0 = c0;
        m_fila0 = f0;
        m_posicionada = true;
        m_repide = false;
        m_ventanaPedida = true;
        PideVentana();
        return m_peticiones.size() != antes;
    }
    if (x != m_posX || y != m_posY) {
        const int32_t dc = c0 - m_col0, df = f0 - m_fila0;
        m_posX = x;
        m_posY = y;
        // The old and new windows share no column or no row, so nothing can be reused.
        if (std::abs(dc) >= m_activasAncho || std::abs(df) >= m_activasAlto) {
            Cancela();
            m_col0 = c0;
            m_fila0 = f0;
            m_repide = false;
            m_ventanaPedida = true;
            PideVentana();
            return m_peticiones.size() != antes;
        }
        const int32_t viejoC0 = m_col0, viejoF0 = m_fila0;
        m_col0 = c0;
        m_fila0 = f0;
        // New rows across the new columns, walked away from the old window.
        int32_t filaNuevaIni = f0, filaNuevaFin = f0; // rows [ini, fin) taken by the row strip
        // From a 17 x 14 window at column 12, row 5, a move of 2 columns and 1 row asks for row 19
        // over columns 14 to 30, then columns 29 and 30 over rows 6 to 18: 17 + 26 = 43 tiles.
        if (df > 0) {
            filaNuevaIni = viejoF0 + m_activasAlto;
            filaNuevaFin = f0 + m_activasAlto;
            for (int32_t f = filaNuevaIni; f < filaNuevaFin; ++f)
                for (int32_t c = c0; c < c0 + m_activasAncho; ++c)
                    PideTesela(c, f);
        } else if (df < 0) {
            filaNuevaIni = f0;
            filaNuevaFin = viejoF0;
            for (int32_t f = viejoF0 - 1; f >= f0; --f)
                for (int32_t c = c0; c < c0 + m_activasAncho; ++c)
                    PideTesela(c, f);
        }
        // Skips the rows that the row strip has just asked for, so a corner tile is not requested
        // twice. With no row move the skipped range is empty.
        auto columna = [&](int32_t c) {
            for (int32_t f = f0; f < f0 + m_activasAlto; ++f)
                if (f < filaNuevaIni || f >= filaNuevaFin) PideTesela(c, f);
        };
        if (dc > 0)
            for (int32_t c = viejoC0 + m_activasAncho; c < c0 + m_activasAncho; ++c)
                columna(c);
        else if (dc < 0)
            for (int32_t c = viejoC0 - 1; c >= c0; --c)
                columna(c);
        return m_peticiones.size() != antes;
    }
    if (m_repide) {
        // Requests that a full list refused: ask again for every tile of the window that its slot lacks.
        m_repide = false;
        for (int32_t f = m_fila0; f < m_fila0 + m_activasAlto; ++f)
            for (int32_t c = m_col0; c < m_col0 + m_activasAncho; ++c) {
                const EstadoRanura& e = m_estados[size_t(Ranura(c, f))];
                // A slot can still carry the tile it held before the refused request, so its
                // column and row are compared as well as its state.
                if (e.estado == TESELA_LIBRE || e.columna != c || e.fila != f) PideTesela(c, f);
            }
        return m_peticiones.size() != antes;
    }
    return false;
}

// The source asks this before reading. The tile must still be in the window, and the slot must
// still wait for this very request: the stamp tells apart two requests for the same tile.
bool CMosaicoFondo::IsPeticionValida(const CPeticionTesela& p) const {
    if (p.vista != this || !p.viva || !m_rejilla) return false;
    const int32_t c = p.columna, f = p.fila;
    if (c < m_col0 || c >= m_col0 + m_activasAncho || f < m_fila0 || f >= m_fila0 + m_activasAlto)
        return false;
    const int32_t r = Ranura(c, f);
    return r >= 0 && m_estados[size_t(r)].sello == p.sello && m_estados[size_t(r)].estado == TESELA_PEDIDA;
}

// Returns the slot without checking which tile is in it. The range test comes first because larger
// values would turn negative in the conversion.
const EstadoRanura* CMosaicoFondo::GetEstadoRanura(uint32_t columna, uint32_t fila) const {
    if (columna > uint32_t(INT32_MAX) || fila > uint32_t(INT32_MAX)) return nullptr;
    const int32_t r = Ranura(int32_t(columna), int32_t(fila));
    return r < 0 ? nullptr : &m_estados[size_t(r)];
}

const RanuraTesela* CMosaicoFondo::GetRanura(uint32_t columna, uint32_t fila) const {
    if (columna > uint32_t(INT32_MAX) || fila > uint32_t(INT32_MAX)) return nullptr;
    const int32_t r = Ranura(int32_t(columna), int32_t(fila));
    return r < 0 ? nullptr : &m_ranuras[size_t(r)];
}

uint8_t* CMosaicoFondo::GetBufferTesela(uint32_t columna, uint32_t fila) {
    const RanuraTesela* r = GetRanura(columna, fila);
    return r ? r->datos : nullptr;
}

// Drops the first n requests, those the step has dealt with, and keeps the rest in order for the
// next step.
void CMosaicoFondo::QuitaPeticiones(size_t n) {
    m_peticiones.erase(m_peticiones.begin(), m_peticiones.begin() + ptrdiff_t(std::min(n, m_peticiones.size())));
}

// Called by the source, possibly on its own thread, so it only notes the outcome; the slot's state
// changes later, when the view collects it.
void CMosaicoFondo::RecibeTesela(const CPeticionTesela& p, uint32_t bytes, bool leida) {
    const int32_t r = Ranura(p.columna, p.fila);
    if (r < 0 || size_t(r) >= m_llegadas.size()) return;
    // The count is limited to the buffer size because AceptaTesela subtracts it from BYTES_TESELA
    // to clear the remainder.
    m_llegadas[size_t(r)] = LlegadaTesela{p.sello, std::min(bytes, BYTES_TESELA), uint8_t(leida ? 1 : 0)};
    ++m_numLlegadas;
}

// SetPosicion and ConvertTeselas call this while already holding the view lock, so a source's lock
// must let its owner enter again.
void CMosaicoFondo::RecogeLlegadas() {
    CBloqueoVistas bloqueo(m_fuente);
    if (!m_numLlegadas) return;
    m_numLlegadas = 0;
    for (size_t r = 0; r < m_llegadas.size(); ++r) {
        LlegadaTesela& l = m_llegadas[r];
        if (!l.sello) continue;
        const EstadoRanura& e = m_estados[r];
        // An arrival whose slot has since been reused or cancelled fails this test and is
        // forgotten.
        if (e.estado == TESELA_PEDIDA && e.sello == l.sello) AceptaTesela(int32_t(r), l);
        l.sello = 0;
    }
}

void CMosaicoFondo::AceptaTesela(int32_t r, const LlegadaTesela& llegada) {
    RanuraTesela& s = m_ranuras[size_t(r)];
    EstadoRanura& e = m_estados[size_t(r)];
    s.alturasListas = 0;
    if (!llegada.leida) {
        // Nothing of the tile can be trusted: it shows empty, and the view is not left waiting for it.
        plat::Traza("background tile (%d, %d) of picture set %d could not be read: it shows empty",
                    int(e.columna), int(e.fila), int(m_conjunto));
        s.hasDatos = 0;
        s.bytesLeidos = 0;
        e.estado = TESELA_LISTA;
        return;
    }
    // Nothing beyond the bytes that arrived is ever decoded from an earlier tile.
    memset(s.datos + llegada.bytes, 0, BYTES_TESELA - llegada.bytes);
    s.bytesLeidos = llegada.bytes;
    e.estado = TESELA_LEIDA;
}

// Decodes a slot's heights at their first use and keeps them until alturasListas is cleared, which
// PideTesela and AceptaTesela do when the slot's contents change.
void CMosaicoFondo::PreparaProfundidad(RanuraTesela& r) {
    if (r.alturasListas) return;
    if (r.hasDatos)
        DecodeAlturas(r.datos, r.bytesLeidos, r.alturas);
    else
        std::fill(r.alturas, r.alturas + ALTURAS_RANURA, uint16_t(0));
    r.alturasListas = 1;
}

const uint16_t* CMosaicoFondo::GetAlturasTesela(int32_t columna, int32_t fila) {
    const int32_t r = Ranura(columna, fila);
    if (r < 0) return nullptr;
    const EstadoRanura& e = m_estados[size_t(r)];
    // Relies on the order of the states: those below TESELA_LEIDA have no data yet. Heights can
    // thus be had before the tile's textures are made.
    if (e.estado < TESELA_LEIDA || e.columna != columna || e.fila != fila) return nullptr;
    PreparaProfundidad(m_ranuras[size_t(r)]);
    return m_ranuras[size_t(r)].alturas;
}

// Turns a read tile into its textures, making them on first use. Without a codebook or a pool the
// colours are skipped, but the slot still ends as TESELA_LISTA so that the view does not wait for
// it.
void CMosaicoFondo::ConvierteRanura(int32_t i, const uint16_t* codebook) {
    RanuraTesela& r = m_ranuras[size_t(i)];
    EstadoRanura& e = m_estados[size_t(i)];
    CGestorTexturas* pool = Pool();
    if (pool && !m_soloDatos) {
        if (r.texturaColor < 0) r.texturaColor = pool->CreateTextura(d3d::D3DFMT_R5G6B5, LADO, LADO, 0, -1);
        if (r.texturaMascara < 0) r.texturaMascara = CreaTexturaMascara(pool, LADO);
    }
    if (r.hasDatos && codebook && pool) {
        if (CTexturaD3D* t = pool->GetTextura(r.texturaColor)) {
            int32_t pitch = 0;
            if (uint8_t* p = t->Lock(nullptr, &pitch)) {
                // The 64 blocks of 8 x 8 texels run left to right, then down. Block 10 is in block
                // row 1, column 2, so it starts 8 lines down and 16 texels in.
                for (int32_t k = 0; k < 64; ++k)
                    DecodeBloque(codebook,
                                 reinterpret_cast<uint16_t*>(p + size_t(8 * (k / 8)) * size_t(pitch)) +
                                     8 * (k % 8),
                                 pitch, r.datos + TESELA_BLOQUES + BYTES_BLOQUE_COLOR * uint32_t(k));
                t->Unlock();
            }
        }
    }
    PreparaProfundidad(r);
    if (!m_parametros) m_parametros = std::make_unique<CNieblaFondo>();
    if (r.texturaMascara >= 0) m_parametros->FillTexturaNiebla(r.alturas, r.texturaMascara, e.fila * LADO);
    m_cambiado = true;
    e.estado = TESELA_LISTA;
}

// Takes in what has arrived and converts the slots in TESELA_LEIDA. A data-only view stops after
// the first part, since its heights are decoded on demand.
void CMosaicoFondo::ConvertTeselas(int32_t eleccion) {
    if (!m_valido || !m_fuente) return;
    CBloqueoVistas bloqueo(m_fuente);
    RecogeLlegadas();
    if (m_soloDatos) return;
    const CTablasColorMosaico* tablas = m_fuente->GetTablasColor(m_conjunto);
    const uint16_t* codebook = tablas ? tablas->GetTabla(eleccion) : nullptr;
    for (int32_t i = 0; i < m_numRanuras; ++i)
        if (m_estados[size_t(i)].estado == TESELA_LEIDA) ConvierteRanura(i, codebook);
}

bool CMosaicoFondo::IsTeselaLista(int32_t columna, int32_t fila) const {
    const int32_t r = Ranura(columna, fila);
    if (r < 0) return false;
    const EstadoRanura& e = m_estados[size_t(r)];
    return e.estado == TESELA_LISTA && e.columna == columna && e.fila == fila;
}

void CMosaicoFondo::RangoVisible(int32_t& c0, int32_t& c1, int32_t& f0, int32_t& f1) const {
    const float x = m_posX / LADO, y = m_posY / LADO;
    c0 = int32_t(std::floor(x));
    f0 = int32_t(std::floor(y));
    c1 = std::min(int32_t(std::ceil(x + m_vistaTeselasAncho)), m_teselasAncho);
    f1 = std::min(int32_t(std::ceil(y + m_vistaTeselasAlto)), m_teselasAlto);
}

// Tiles in the margin are not waited for. A range left empty by a position past the picture counts
// as complete.
bool CMosaicoFondo::IsCompleto() const {
    if (!m_valido || !m_rejilla) return false;
    int32_t c0, c1, f0, f1;
    RangoVisible(c0, c1, f0, f1);
    for (int32_t f = f0; f < f1; ++f)
        for (int32_t c = c0; c < c1; ++c)
            if (!IsTeselaLista(c, f)) return false;
    return true;
}

bool CMosaicoFondo::HasNivel(uint32_t indiceZoom) const {
    return m_valido && m_fuente && m_fuente->HasZoom(m_conjunto, m_imagen, indiceZoom);
}

// Works out the level as SetImagen would but leaves the view unchanged. Either output may be null,
// and neither is written when the answer is false.
bool CMosaicoFondo::GetTamanoImagen(int32_t conjunto, int32_t imagen, float zoom, uint32_t* ancho,
                                    uint32_t* alto) {
    if (!m_valido || !m_fuente) return false;
    const int32_t nivel = m_fuente->FindNivel(conjunto, imagen, zoom);
    CDirectorioMosaico* d = m_fuente->GetDirectorio(conjunto);
    const CNivelMosaico* n = d ? d->GetNivel(imagen, nivel) : nullptr;
    if (!n || !n->rejilla.IsValida()) return false;
    if (ancho) *ancho = n->rejilla.m_ancho;
    if (alto) *alto = n->rejilla.m_alto;
    return true;
}

// Changes to another picture or level, or outside the window, need nothing here: those tiles are
// read from the updated tables when they are asked for.
void CMosaicoFondo::ReloadTesela(int32_t imagen, int32_t nivel, uint32_t columna, uint32_t fila) {
    if (!m_valido || !m_rejilla || imagen != m_imagen || nivel != m_nivel) return;
    CBloqueoVistas bloqueo(m_fuente);
    if (columna > uint32_t(INT32_MAX) || fila > uint32_t(INT32_MAX)) return;
    const int32_t c = int32_t(columna), f = int32_t(fila);
    if (c < m_col0 || c >= m_col0 + m_activasAncho || f < m_fila0 || f >= m_fila0 + m_activasAlto) return;
    PideTesela(c, f);
}

void CMosaicoFondo::SetParametros(float efecto, float offset, float pendiente, float altoVista, float bias,
                                  float escala) {
    if (!m_parametros) m_parametros = std::make_unique<CNieblaFondo>();
    m_parametros->Init(efecto, offset, pendiente, altoVista, bias, escala);
}

void CMosaicoFondo::SetIluminacion(const CIluminacionMosaico& i) {
    m_iluminacion = i;
    m_iluminado = false;
    SetColorNiebla(i.color[0], i.color[1], i.color[2]);
    // A copy, because SetParametros overwrites the object in place; a view without parameters yet
    // compares against a default one.
    const CNieblaFondo antes = m_parametros ? *m_parametros : CNieblaFondo();
    SetParametros(i.nivel, i.profundidad, i.razon, i.altoVista, i.luz[0], i.luz[1]);
    const CNieblaFondo& n = *m_parametros;
    // Without a fog scale every depth fog is 0 whatever the other values: nothing to write again.
    if (antes.m_escala == 0.0f && n.m_escala == 0.0f) return;
    if (antes.m_referencia != n.m_referencia || antes.m_paso != n.m_paso || antes.m_escala != n.m_escala ||
        antes.m_offset != n.m_offset)
        RellenaNiebla();
}

// Writes the fog textures again from the heights already held, so a change of fog needs no file
// read.
void CMosaicoFondo::RellenaNiebla() {
    if (!m_valido || m_soloDatos || !m_parametros) return;
    for (int32_t i = 0; i < m_numRanuras; ++i) {
        RanuraTesela& r = m_ranuras[size_t(i)];
        const EstadoRanura& e = m_estados[size_t(i)];
        // Tiles still to be converted are passed over; ConvierteRanura gives them the new
        // parameters in its turn.
        if (e.estado != TESELA_LISTA || r.texturaMascara < 0) continue;
        PreparaProfundidad(r);
        m_parametros->FillTexturaNiebla(r.alturas, r.texturaMascara, e.fila * LADO);
    }
    // The screen mask is copied from these textures: the next draw copies it again.
    m_cambiado = true;
}

int32_t CMosaicoFondo::GetValorAltura(float altura, int32_t fila) const {
    if (!m_parametros) return 0;
    const CNieblaFondo& n = *m_parametros;
    // The reference height moves with the picture row. With factor 1, step 2, reference 100,
    // offset 10 and scale 0.5, a height of 300 at row 50 gives (300 - 200 + 10) * 0.5 = 55.
    const float v = (altura - (m_factor * n.m_paso * float(fila) + n.m_referencia) + n.m_offset) * n.m_escala;
    // The negated test also sends NaN to 0, before the conversion to an integer.
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255 : int32_t(v);
}

// Computes the fog value of one level pixel from its first-layer height, without reading a
// texture. Negative coordinates are taken as 0, and a tile that has not arrived gives 0.
int32_t CMosaicoFondo::GetValorMascara(int32_t x, int32_t y) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    const int32_t c = x / LADO, f = y / LADO;
    const int32_t r = Ranura(c, f);
    if (r < 0) return 0;
    const EstadoRanura& e = m_estados[size_t(r)];
    if (e.estado < TESELA_LEIDA || e.columna != c || e.fila != f) return 0;
    RanuraTesela& s = m_ranuras[size_t(r)];
    PreparaProfundidad(s);
    // Pixel (130, 70) lies in tile (2, 1) at offset (2, 6), which is height 6 * 64 + 2 = 386.
    return GetValorAltura(float(s.alturas[(y % LADO) * LADO + x % LADO]), y);
}

// Samples a horizontal run of heights from both layers. Both outputs are zeroed first, so samples
// outside the window or picture stay 0 without counting as a failure; false means that the view or
// a needed tile was not ready.
bool CMosaicoFondo::GetAlturasFila(int32_t x, int32_t y, float paso, int32_t cuenta, uint16_t* capa1,
                                   uint16_t* capa2) {
    if (cuenta <= 0) return true;
    if (capa1) std::fill(capa1, capa1 + cuenta, uint16_t(0));
    if (capa2) std::fill(capa2, capa2 + cuenta, uint16_t(0));
    if (!m_valido || !m_rejilla || !m_numRanuras) return false;
    const float factor = m_factor > 0.0f ? m_factor : 1.0f;
    const int64_t lx = int64_t(float(x) * factor), ly = int64_t(float(y) * factor);
    const int64_t xMin = int64_t(m_col0) * LADO,
                  xFin = std::min<int64_t>(int64_t(m_col0 + m_activasAncho) * LADO, m_anchoImagen);
    const int64_t yMin = int64_t(m_fila0) * LADO,
                  yFin = std::min<int64_t>(int64_t(m_fila0 + m_activasAlto) * LADO, m_altoImagen);
    if (ly < yMin || ly >= yFin) return true;
    // The step is held in 16.16 fixed point. Steps of 1 or more become exactly one pixel, 0.5
    // becomes 32767, and 0 or a negative step becomes the smallest advance, 1.
    const int64_t pasoFijo =
        paso >= 1.0f ? 65536 : std::max<int64_t>(1, int64_t(Finito(paso, 1.0f) * 65535.0f));
    bool bien = true;
    int64_t pos = lx << 16;
    for (int32_t i = 0; i < cuenta; ++i, pos += pasoFijo) {
        const int64_t sx = pos >> 16;
        if (sx < xMin || sx >= xFin) continue;
        const int32_t c = int32_t(sx / LADO), f = int32_t(ly / LADO);
        const int32_t r = Ranura(c, f);
        if (r < 0) continue;
        const EstadoRanura& e = m_estados[size_t(r)];
        // Stops at the first tile that has not arrived: samples already written stay, and the
        // later ones remain 0.
        if (e.estado < TESELA_LEIDA || e.columna != c || e.fila != f) return false;
        RanuraTesela& s = m_ranuras[size_t(r)];
        if (!s.datos) {
            bien = false;
            continue;
        }
        PreparaProfundidad(s);
        const size_t k = size_t(ly % LADO) * LADO + size_t(sx % LADO);
        if (capa1) capa1[i] = s.alturas[k];
        if (capa2) capa2[i] = s.alturas[ALTURAS_CAPA + k];
    }
    return bien;
}

// Makes the textures usable again after the pool has lost them. The tile bytes are still in the
// slots, so finished tiles only step back to TESELA_LEIDA and the next ConvertTeselas rebuilds
// them without a file read.
void CMosaicoFondo::Restore() {
    if (!m_valido) return;
    CBloqueoVistas bloqueo(m_fuente);
    CGestorTexturas* pool = Pool();
    if (pool && !m_soloDatos) {
        if (s_poolMascara != pool || !pool->GetTextura(s_texturaMascara)) {
            s_texturaMascara = CreaTexturaMascara(pool, LADO_MASCARA_PANTALLA);
            s_poolMascara = pool;
            s_usosMascara = 1;
        }
        LlenaMascara(pool, s_texturaMascara);
    }
    // Every converted slot is converted again, which makes the textures it lacks.
    for (EstadoRanura& e : m_estados)
        if (e.estado == TESELA_LISTA) e.estado = TESELA_LEIDA;
    m_cambiado = true;
}

// Lists the slot states of the tiles that a run of one picture line crosses, from x0 up to but not
// including x1, in level pixels. When the run misses the window it answers false and writes
// nothing.
bool CMosaicoFondo::GetSlotsFila(int32_t x0, int32_t x1, int32_t y, EstadoRanura* salida,
                                 int32_t* saltadasIzq, int32_t* saltadasDer) const {
    if (!m_valido || !m_rejilla || !m_numRanuras) return false;
    const int32_t c1 = FloorDiv64(x1), cIni = FloorDiv64(x0), f = FloorDiv64(y);
    if (c1 < m_col0 || cIni >= m_col0 + m_activasAncho || f < m_fila0 || f >= m_fila0 + m_activasAlto)
        return false;
    // Tile columns left of the picture: x0 = -65 falls in column -2, so 2 are reported.
    if (saltadasIzq) *saltadasIzq = x0 < 0 ? -cIni : 0;
    if (saltadasDer) *saltadasDer = std::max(0, c1 - m_col0 - m_activasAncho);
    x1 = std::min<int64_t>(x1, m_anchoImagen);
    int32_t ultima = FloorDiv64(x1);
    // x1 is exclusive, so an end on a tile border belongs to the tile before it: 640 gives column
    // 9, not 10.
    if (x1 % LADO == 0) --ultima;
    const int32_t primera = std::max(std::max(x0, 0) / LADO, m_col0);
    ultima = std::min(ultima, m_col0 + m_activasAncho - 1);
    if (!salida) return true;
    const int32_t visitadas = std::max(0, ultima - primera + 1);
    // The caller's array needs room for two entries more than the tiles visited. A run from 100 to
    // 640 in a window starting at column 0 visits columns 1 to 9, so 11 entries are zeroed.
    std::fill(salida, salida + visitadas + 2, EstadoRanura{0, 0, 0, 0, 0});
    for (int32_t c = primera, k = 0; c <= ultima; ++c, ++k) {
        const int32_t r = Ranura(c, f);
        // The list ends at the first tile without data; that entry and those after it stay zeroed.
        if (r < 0 || m_estados[size_t(r)].estado < TESELA_LEIDA) break;
        salida[k] = m_estados[size_t(r)];
    }
    return true;
}
