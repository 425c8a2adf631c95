// The exchange window's object moves: picking an object up, splitting it, carrying it, the drop test
// and putting it down in a grid, into the partner's grid or on the ground. Every move is an order to
// the holding unit's controller; the window itself changes no inventory.
#include "Interfaz/Mando/CVentanaInventario.h"

#include "Interfaz/ControlTerminal/CVentanaRejillaInventario.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"

#include <algorithm>

namespace {

// Each sound is named by four letters packed into one number, the first letter in the top byte:
// 'E', 'N', 'G', 'N' gives 0x454E474E.
constexpr uint32_t SONIDO_COGE = 'E' << 24 | 'N' << 16 | 'G' << 8 | 'N', SONIDO_DEJA = 'D' << 24 | 'E' << 16 | 'E' << 8 | 'N',
                   SONIDO_SUELO = 'S' << 24 | 'O' << 16 | 'L' << 8 | 'L';
// Side of a grid cell in pixels, the factor between mouse positions and cell numbers.
constexpr int32_t C = CVentanaInventario::CELDA;
// Placement kinds of the free-place search.
constexpr int32_t COLOCA_VEHICULO = 5, COLOCA_BUCEANDO = 0, COLOCA_SUELO = 4;

bool IsRed() {
    return GetPropietariosRed().IsRed();
}

// Outside a network game any unit counts as the player's own, even a null one. On the network a
// null unit is not the player's.
bool IsMio(const CBicho* b) {
    return !IsRed() || (b && GetPropietariosRed().IsBichoMio(b->GetNombre()));
}

// A size of zero or less counts as one cell, so the grab offset that EmpiezaArrastre derives from
// it is at least half a cell.
void Tamano(const CBicho* o, int32_t* w, int32_t* h) {
    *w = std::max<int32_t>(1, o->m_tamanoCuadricula[0]);
    *h = std::max<int32_t>(1, o->m_tamanoCuadricula[1]);
}

// The split spot of a weapon with splittable ammunition, or the rotate spot of a uniform, in pixels
// from the object's top-left corner (open rectangles).
bool EnPuntoDivision(const CBicho* o, int32_t dx, int32_t dy) {
    struct CZona {
        int32_t tipo, x0, y0, x1, y1;
    };
    // The borders themselves are outside the spot: for TPB_PISTOLA it takes dx from 1 to 14 and dy
    // from 16 to 49. A weapon type with no row here has no split spot.
    static constexpr CZona kZonas[] = {{TPB_PISTOLA, 0, 15, 15, 50},     {TPB_RIFLECORTO, 90, 30, 120, 50},
                                       {TPB_RIFLE_FRANCO, 90, 30, 120, 50}, {TPB_METRALLETA, 10, 40, 30, 80},
                                       {TPB_BAZOOKA, 130, 30, 180, 50},    {TPB_SUBFUSIL, 53, 25, 75, 46}};
    if (!o) return false;
    const int32_t tipo = o->GetTipoObjeto();
    // Uniforms are settled here, before the weapon test. Only one whose first type value is 3 has
    // the spot, which covers 61 to 89 pixels in both directions.
    if (tipo == TPB_TRAJEGENERICO) return GetDatoTipo(o, 0) == 3 && dx > 60 && dx < 90 && dy > 60 && dy < 90;
    // With unlimited ammunition there is no magazine to take out, so the whole weapon is picked up
    // wherever it is grabbed.
    if (!IsArma(tipo) || GetMunicionObjeto(o) == MUNICION_ILIMITADA) return false;
    for (const CZona& z : kZonas)
        if (z.tipo == tipo) return dx > z.x0 && dx < z.x1 && dy > z.y0 && dy < z.y1;
    return false;
}

// The order of the two does not matter: the drug may be carried onto the bottle or dog food, or
// either of these onto the drug. Deja then sends a drugging order instead of swapping them.
bool IsParejaNarcotico(const CBicho* a, const CBicho* b) {
    auto droga = [](const CBicho* o) { return o && o->GetTipoObjeto() == TPB_NARCOTICOS; };
    auto cebo = [](const CBicho* o) {
        return o && (o->GetTipoObjeto() == TPB_BOTELLA || o->GetTipoObjeto() == TPB_COMIDA_PERRO);
    };
    return (droga(a) && cebo(b)) || (droga(b) && cebo(a));
}

// Whether the unit may take the object in: it is still in play, and a soldier takes no limpet mine.
bool PuedeRecibir(const CBicho* objeto, const CBicho* unidad) {
    // A null unit refuses everything. The object is read without a test, so the caller must have
    // one.
    if (!unidad || (unidad->GetFlags(11) & (EST_FUERA_DE_JUEGO | EST_DESTRUIDO))) return false;
    const int32_t t = unidad->GetTipoObjeto();
    return !((t == TPB_SOLDADO || t == TPB_PATRULLERO) && objeto->GetTipoObjeto() == TPB_BOMBA_LAPA_SUBMARINA);
}

// An object the unit uses now: its current object in use, or a suit it wears.
bool EnUso(const CBicho* objeto) {
    // An object that nobody carries is never in use. The call demands a place for its second
    // result, which is not needed here.
    const CBicho* h = objeto ? objeto->GetPortador() : nullptr;
    int32_t valor = 0;
    return h && h->GetObjetoEnUso(&valor) == objeto;
}

// The objects of a grid, to tell which one an order added.
std::vector<CBicho*> Objetos(const CCuadriculaInventario* c) {
    // Objects are noted rather than entries, and Nueva only compares their addresses, so the list
    // may outlive changes to the grid.
    std::vector<CBicho*> r;
    if (c)
        for (const CCeldaItem* e : c->GetLista())
            r.push_back(e->objeto);
    return r;
}

// Gives the first entry whose object was not in the earlier list, or null when the order added
// nothing. It works only where the order has already been carried out when Envia returns, so Coge
// uses it outside the network alone.
CCeldaItem* Nueva(const CCuadriculaInventario* c, const std::vector<CBicho*>& antes) {
    if (c)
        for (CCeldaItem* e : c->GetLista())
            if (std::find(antes.begin(), antes.end(), e->objeto) == antes.end()) return e;
    return nullptr;
}

} // namespace

bool CVentanaInventario::IsEnMundo(const CBicho* b) {
    return b && b->GetSector() != nullptr;
}

// The left unit is the one that acts. One of type TPB_MANEJABLE may take from either grid, any
// other only what it carries itself.
bool CVentanaInventario::PuedeManejar(const CBicho* objeto) const {
    const CBicho* izquierda = m_izquierda.Get();
    return objeto && izquierda && !objeto->m_bNoTransferible &&
           (izquierda->GetTipoObjeto() == TPB_MANEJABLE || objeto->GetPortador() == izquierda);
}

bool CVentanaInventario::PuedeSoltar(const CBicho* objeto) const {
    CBicho* h = objeto ? objeto->GetPortador() : nullptr;
    if (!h || !objeto) return false;
    const int32_t t = h->GetTipoObjeto();
    // These refusals hold whatever room there is around the carrier: it must stand in a sector
    // itself and have no parent, and rags are never put down.
    if (t == TPB_SOLDADO || t == TPB_PATRULLERO || !IsEnMundo(h) || h->GetPadre() || objeto->m_bNoTransferible ||
        objeto->GetTipoObjeto() == TPB_TRAPOS)
        return false;
    // An object without a collision volume needs no free place, so the search is skipped.
    if (!objeto->GetVolumenColision()) return true;
    float pos[3];
    CSector* sector = nullptr;
    // The object's own type comes first: a vehicle is placed as a vehicle even when its carrier is
    // diving. The position and sector found are dropped, as only the existence of a place matters
    // here.
    const int32_t tipo = objeto->GetTipoObjeto() == TPB_VEHICULO ? COLOCA_VEHICULO
                         : h->m_modoMovimiento == POSTURA_BUCEANDO ? COLOCA_BUCEANDO
                                                                   : COLOCA_SUELO;
    return FindPosicionLibreJunto(h, const_cast<CBicho*>(objeto), pos, &sector, tipo, nullptr, false, 0);
}

// Anything that is not the left grid, null included, gives the left grid.
CVentanaRejillaInventario* CVentanaInventario::GetOtraRejilla(const CVentanaRejillaInventario* r) const {
    return r == m_rejillaIzquierda ? m_rejillaDerecha : m_rejillaIzquierda;
}

// Half a cell is added before dividing, so a corner 1.6 cells in goes to cell 2. Because of the
// truncation, a corner up to nearly one and a half cells before the left or top edge still counts
// as cell 0. Once the grid exists, the outputs are written even when the answer is false, so a
// caller must not read them as a valid cell then.
bool CVentanaInventario::GetCeldaEsquina(const CVentanaRejillaInventario* rejilla, int32_t x, int32_t y,
                                         int32_t* columna, int32_t* fila) const {
    if (!rejilla || !rejilla->GetCuadricula()) return false;
    const CRectangulo& r = rejilla->GetRect();
    // The corner goes to its nearest cell; the division truncates towards zero, as the grid counts.
    const int32_t c = (x - r.x - MARGEN_X + C / 2) / C, f = (y - r.y - MARGEN_Y + C / 2) / C;
    *columna = c, *fila = f;
    // Only the corner cell is tested. Whether the whole object fits is asked of the grid in
    // TestSoltar.
    return c >= 0 && f >= 0 && c < rejilla->GetCuadricula()->GetColumnas() && f < rejilla->GetCuadricula()->GetFilas();
}

// Finds who carries out the order: the unit itself, then the left unit, then the right one. The
// search changes destino along with the controller, so the two stay matched.
void CVentanaInventario::EnviaAlControlador(CBicho* bicho, const COrdenBicho& orden) {
    CSupraInterfaz* i = CSupraInterfaz::GetActual();
    CBicho* destino = bicho;
    CControladorMochila* c = i && destino ? i->FindControlador(destino) : nullptr;
    // A unit without a controller of its own (a searched body) moves its objects through the partner's.
    for (CBicho* otro : {m_izquierda.Get(), m_derecha.Get()})
        if (!c && i && otro) c = i->FindControlador(destino = otro);
    // A receiver set in m_destino takes the order in place of the controller, and does so even
    // when no controller was found.
    if (m_destino) {
        m_destino(destino ? destino : m_izquierda.Get(), orden);
        return;
    }
    // The order is dropped with only a trace. In single player Envia then notices that no notice
    // came and ends the wait.
    if (!c) {
        plat::Traza("Inventario: la orden %s no tiene controlador", CVerboOrden::GetNombre(orden.Verbo));
        return;
    }
    c->RecibeOrden(orden, false);
}

// The way out for every order of this window. It marks the object as pending in both grids and
// raises the wait, during which OnCelda and OnCeldaBoton2 ignore presses. On the network the wait
// lasts until OrdenHecha is called.
void CVentanaInventario::Envia(CBicho* bicho, const COrdenBicho& orden, CBicho* objeto) {
    for (CVentanaRejillaInventario* r : {m_rejillaIzquierda, m_rejillaDerecha})
        if (r) r->SetObjetoPendiente(objeto);
    // Raised before sending, since the notice may arrive during the call itself. Raised
    // afterwards, it would overwrite that notice and leave the window waiting.
    m_bEsperando = 1;
    EnviaAlControlador(bicho, orden);
    // A split choice holds for one order only. The verb has been chosen by now, so clearing it
    // does not affect the order just sent.
    m_modoDivision = 0;
    // A single-player order is carried out as it is queued: one that brought no notice was refused, and
    // the window must not wait for it.
    if (m_bEsperando && !IsRed()) {
        plat::Traza("Inventario: la orden %s no se cumple", CVerboOrden::GetNombre(orden.Verbo));
        OrdenHecha();
    }
}

// Ends the wait that Envia began, whether the order was carried out or, in single player, refused.
void CVentanaInventario::OrdenHecha() {
    m_bOrdenHecha = 1;
    m_bEsperando = 0;
    for (CVentanaRejillaInventario* r : {m_rejillaIzquierda, m_rejillaDerecha})
        if (r) r->SetObjetoPendiente(nullptr);
}

void CVentanaInventario::SueltaObjeto(CBicho* objeto) {
    // Only the carried object matters here. Deja and SoltarEnMundo clear m_entradaArrastrada
    // before they send an order, so a notice caused by their own order stops at this line and
    // plays no second sound.
    if (!m_entradaArrastrada || m_entradaArrastrada->objeto != objeto) return;
    // The carried object left its inventory: the carry ends with nothing in hand.
    m_entradaArrastrada = nullptr;
    if (m_rejillaOrigen) {
        m_rejillaOrigen->ClearDrag();
        if (CSistemaVentanas* s = m_rejillaOrigen->GetSistema()) s->ReleaseCaptura(m_rejillaOrigen);
    }
    m_rejillaOrigen = nullptr;
    m_modo = MODO_QUIETO;
    Suena(SONIDO_DEJA);
}

// Common start of a carry, for a fresh grab and for the object uncovered by a swap. The caller
// must pass an entry with an object, and any earlier carry must already have let go of its grid,
// because m_rejillaOrigen is overwritten.
void CVentanaInventario::EmpiezaArrastre(CVentanaRejillaInventario* rejilla, CCeldaItem* e) {
    m_modo = MODO_ARRASTRE;
    e->levantado = 1;
    m_entradaArrastrada = e;
    m_rejillaOrigen = rejilla;
    // Forgetting the last cell makes TrazaSobre report the first one the object comes over, even
    // if the previous carry ended there.
    m_rejillaSobre = nullptr;
    m_celdaSobre[0] = m_celdaSobre[1] = -1;
    int32_t x, y;
    CVentanaRejillaInventario::CeldaAPunto(e->columna, e->fila, &x, &y);
    m_posArrastre[0] = rejilla->GetRect().x + x;
    m_posArrastre[1] = rejilla->GetRect().y + y;
    int32_t w, h;
    Tamano(e->objeto, &w, &h);
    // The object hangs from its middle, wherever it was grabbed: one of 2 by 3 cells gets an
    // offset of one cell across and one and a half down. It is drawn over its own cell until the
    // mouse next moves.
    m_desplazamiento[0] = w * C / 2;
    m_desplazamiento[1] = h * C / 2;
    rejilla->SetDrag(e, m_posArrastre[0], m_posArrastre[1], m_desplazamiento[0], m_desplazamiento[1]);
    if (CSistemaVentanas* s = rejilla->GetSistema()) s->SetCaptura(rejilla);
    plat::Traza("Inventario: coge %s de %s", e->objeto->GetNombre(),
                rejilla->GetBicho() ? rejilla->GetBicho()->GetNombre() : "-");
    Suena(SONIDO_COGE);
}

// Ends a carry without moving anything. Each step tests its pointer, so it may be called with the
// entry already cleared, as Deja does after its order.
void CVentanaInventario::TerminaArrastre() {
    if (m_entradaArrastrada) m_entradaArrastrada->levantado = 0;
    m_entradaArrastrada = nullptr;
    if (m_rejillaOrigen) {
        m_rejillaOrigen->ClearDrag();
        if (CSistemaVentanas* s = m_rejillaOrigen->GetSistema()) s->ReleaseCaptura(m_rejillaOrigen);
    }
    for (CVentanaRejillaInventario* r : {m_rejillaIzquierda, m_rejillaDerecha})
        if (r) r->SetSeleccion(nullptr, nullptr);
    m_rejillaOrigen = nullptr;
    m_modo = MODO_QUIETO;
}

// What a press does depends on the mode: with empty hands it picks up, during a carry it puts
// down, and in MODO_USAR it may heal.
void CVentanaInventario::OnCelda(CVentanaRejillaInventario* rejilla, int32_t x, int32_t y, bool dividir,
                                 int32_t columna, int32_t fila) {
    if (m_bEsperando || !rejilla) return;
    m_posRaton[0] = x, m_posRaton[1] = y;
    switch (m_modo) {
    case MODO_QUIETO:
        Coge(rejilla, x, y, dividir, columna, fila);
        return;
    case MODO_ARRASTRE:
        // TestSoltar and Deja work from the object's corner and not from the mouse, so the corner
        // is brought up to this press first.
        m_posArrastre[0] = x - m_desplazamiento[0];
        m_posArrastre[1] = y - m_desplazamiento[1];
        Deja();
        return;
    case MODO_USAR: {
        CBicho* izquierda = m_izquierda.Get();
        // Only the left unit's own grid counts, and the order goes out only for a first-aid kit
        // while that unit is below full health. Otherwise the press is spent: the mode ends either
        // way.
        const CCeldaItem* e = rejilla == m_rejillaIzquierda ? rejilla->GetEntradaEnCelda(columna, fila) : nullptr;
        if (izquierda && e && IsMio(izquierda) && e->objeto->GetTipoObjeto() == TPB_BOTIQUIN &&
            izquierda->GetVida() < izquierda->GetVidaMaxima()) {
            COrdenBicho o;
            o.Verbo = V_CURATE_DESDE_INVENTARIO;
            o.SetRef(0, e->objeto);
            Envia(izquierda, o, e->objeto);
        }
        SueltaBoton();
        m_modo = MODO_QUIETO;
        m_cursor = 0;
        return;
    }
    default:
        return;
    }
}

void CVentanaInventario::Coge(CVentanaRejillaInventario* rejilla, int32_t x, int32_t y, bool dividir, int32_t columna,
                              int32_t fila) {
    CBicho* duenio = rejilla->GetBicho();
    // In a network game between two units of this pairing, a partner that belongs to somebody else
    // cannot be taken from while IsAble holds for it.
    if (IsRed() && m_emparejamiento == DOS_PROPIA && !IsMio(duenio) && IsAble(duenio)) return;
    CCeldaItem* e = rejilla->GetEntradaEnCelda(columna, fila);
    // An object already lifted, not transferable or in use stays where it is, and no mode changes.
    if (!e || e->levantado || !e->objeto || !PuedeManejar(e->objeto) || EnUso(e->objeto)) return;
    int32_t ex, ey;
    CVentanaRejillaInventario::CeldaAPunto(e->columna, e->fila, &ex, &ey);
    // Where the press fell inside the object, counted from its top-left corner as EnPuntoDivision
    // expects. The object may cover several cells, so its own cell is used and not the pressed
    // one.
    const int32_t dx = x - (rejilla->GetRect().x + ex), dy = y - (rejilla->GetRect().y + ey);
    CCuadriculaInventario* cuadricula = rejilla->GetCuadricula();
    if (EnPuntoDivision(e->objeto, dx, dy)) {
        if (IsRed()) {
            // The weapon itself is carried; the order that hands it over makes the magazine.
            m_modoDivision = 2;
        } else {
            // The list must be taken before the order, or the new magazine could not be told from
            // what was already there.
            const std::vector<CBicho*> antes = Objetos(cuadricula);
            COrdenBicho o;
            o.Verbo = V_CREA_CARGADOR;
            o.SetRef(0, e);
            o.SetEntero(1, columna), o.SetEntero(2, fila);
            Envia(duenio, o, nullptr);
            // The new magazine is carried and the weapon stays in its place. If none appeared,
            // nothing is picked up.
            e = Nueva(cuadricula, antes);
            if (!e) {
                Suena(SONIDO_DEJA);
                return;
            }
        }
    } else if (dividir && IsObjetoApilable(e->objeto) && GetCantidadApilada(e->objeto) > 1) {
        // A pile of one has nothing to divide and is carried whole. On the network the value 1 is
        // kept until the drop, when the order both divides and moves.
        if (IsRed()) {
            m_modoDivision = 1;
        } else {
            const std::vector<CBicho*> antes = Objetos(cuadricula);
            COrdenBicho o;
            o.Verbo = V_DUPLICA_EL_OBJETO;
            o.SetRef(0, e);
            Envia(duenio, o, nullptr);
            // Unlike the magazine case, a refused split does not stop the grab: the whole pile is
            // carried instead.
            if (CCeldaItem* nueva = Nueva(cuadricula, antes)) e = nueva;
        }
    }
    EmpiezaArrastre(rejilla, e);
    ActualizaSelecciones();
}

void CVentanaInventario::OnCeldaBoton2(CVentanaRejillaInventario* rejilla, const CEventoEntrada&, int32_t columna,
                                       int32_t fila) {
    if (m_bEsperando || !rejilla) return;
    // During a carry or any other mode the second button only cancels. It takes a second press,
    // with empty hands, to turn a uniform.
    if (m_modo != MODO_QUIETO) {
        Cancel();
        return;
    }
    CBicho* duenio = rejilla->GetBicho();
    if (IsRed() && m_emparejamiento == DOS_PROPIA && !IsMio(duenio)) return;
    const CCeldaItem* e = rejilla->GetEntradaEnCelda(columna, fila);
    if (e && e->objeto && e->objeto->GetTipoObjeto() == TPB_TRAJEGENERICO) {
        COrdenBicho o;
        o.Verbo = V_ROTA_UNIFORME;
        o.SetRef(0, e->objeto);
        Envia(duenio, o, nullptr);
    }
}

void CVentanaInventario::OnMoverRaton(CVentanaRejillaInventario* rejilla, int32_t x, int32_t y) {
    switch (m_modo) {
    case MODO_COMPANERO:
        m_cursor = CURSOR_COMPANERO;
        return;
    case MODO_USAR: {
        const CBicho* izquierda = m_izquierda.Get();
        const CCeldaItem* e = rejilla == m_rejillaIzquierda ? rejilla->GetEntradaEnCelda(x, y) : nullptr;
        m_cursor = izquierda && e && IsMio(izquierda) && e->objeto->GetTipoObjeto() == TPB_BOTIQUIN &&
                           izquierda->GetVida() < izquierda->GetVidaMaxima()
                       ? CURSOR_CURAR
                       : CURSOR_USAR;
        return;
    }
    case MODO_ARRASTRE:
        // The position must be updated before the two calls below, as both read the corner from
        // m_posArrastre.
        m_posRaton[0] = x, m_posRaton[1] = y;
        m_posArrastre[0] = x - m_desplazamiento[0];
        m_posArrastre[1] = y - m_desplazamiento[1];
        ActualizaSelecciones();
        TrazaSobre();
        return;
    default:
        m_cursor = 0;
        return;
    }
}

// The carried object's way over the grids, a line each time it comes over another cell: what the
// window takes a press there for is the cell it last named.
void CVentanaInventario::TrazaSobre() {
    const CCeldaItem* e = m_entradaArrastrada;
    if (!e || !e->objeto) return;
    const CVentanaRejillaInventario* sobre = nullptr;
    // The left grid is asked first and the first hit wins. Once sobre is set the test is not made
    // again, so the right grid cannot overwrite the cell found.
    int32_t c = -1, f = -1;
    for (CVentanaRejillaInventario* rej : {m_rejillaIzquierda, m_rejillaDerecha})
        if (!sobre && rej && GetCeldaEsquina(rej, m_posArrastre[0], m_posArrastre[1], &c, &f)) sobre = rej;
    // A failed test still leaves numbers behind. Without this reset, a move outside the grids from
    // column -1 to -2 would look like another cell and write another line.
    if (!sobre) c = f = -1;
    if (sobre == m_rejillaSobre && c == m_celdaSobre[0] && f == m_celdaSobre[1]) return;
    m_rejillaSobre = sobre;
    m_celdaSobre[0] = c, m_celdaSobre[1] = f;
    if (sobre)
        plat::Traza("Inventario: lleva %s sobre %d,%d de %s", e->objeto->GetNombre(), int(c), int(f),
                    sobre->GetBicho() ? sobre->GetBicho()->GetNombre() : "-");
    else
        plat::Traza("Inventario: lleva %s fuera de las rejillas", e->objeto->GetNombre());
}

// Marks the landing place in the other grid only. The source grid is asked first, so a corner that
// lies over it clears the mark in the other.
void CVentanaInventario::ActualizaSelecciones() {
    if (!m_rejillaOrigen || !m_entradaArrastrada) return;
    CVentanaRejillaInventario* otra = GetOtraRejilla(m_rejillaOrigen);
    if (!otra) return;
    int32_t c, f;
    if (!GetCeldaEsquina(m_rejillaOrigen, m_posArrastre[0], m_posArrastre[1], &c, &f) &&
        GetCeldaEsquina(otra, m_posArrastre[0], m_posArrastre[1], &c, &f))
        otra->SetSeleccion(m_entradaArrastrada, m_posArrastre);
    else
        otra->SetSeleccion(nullptr, m_posArrastre);
}

// Decides what a drop at the present corner would do and changes nothing. With no grid under the
// corner the ground is tried; over a grid, reach and the receiver come first, then merging with a
// pile, then room in the cells.
CResultadoSoltar CVentanaInventario::TestSoltar() const {
    CResultadoSoltar r;
    const CCeldaItem* e = m_entradaArrastrada;
    if (!e || !e->objeto || !m_rejillaOrigen) {
        r.imposible = true;
        return r;
    }
    CBicho* objeto = e->objeto;
    CVentanaRejillaInventario* destino = nullptr;
    int32_t c = 0, f = 0;
    // Deja repeats this same search, left grid first. The two must stay alike, or the drop would
    // go to a different cell from the one tested.
    for (CVentanaRejillaInventario* rej : {m_rejillaIzquierda, m_rejillaDerecha})
        if (!destino && GetCeldaEsquina(rej, m_posArrastre[0], m_posArrastre[1], &c, &f)) destino = rej;
    if (!destino) {
        if (PuedeSoltar(objeto))
            r.alSuelo = true;
        else
            r.imposible = true;
        return r;
    }
    CBicho* receptor = destino->GetBicho();
    // Moving an object within its own grid needs neither reach nor a willing receiver.
    const bool propia = destino == m_rejillaOrigen;
    // A partner who walked out of reach takes nothing more.
    const bool alcance = propia || !m_izquierda.Get() || !receptor || m_izquierda.Get()->GetPadre() ||
                         receptor->GetPadre() || IsAlcanceIntercambio(m_izquierda.Get(), receptor);
    if (receptor && alcance && (propia || PuedeRecibir(objeto, receptor))) {
        CCuadriculaInventario* cuadricula = destino->GetCuadricula();
        // A pile that can take the object decides the drop before the cells are looked at: it
        // merges wherever the corner lies, and a pile without room refuses even if cells are free.
        // When the pile found is the carried object itself, it is placed like any other.
        CBicho* pila = IsObjetoApilable(objeto) ? receptor->FindItemFusionable(objeto) : nullptr;
        if (pila && pila != objeto) {
            if (CanApilarObjetos(pila, objeto))
                r.unir = true;
            else
                r.imposible = true;
        } else if (objeto->GetTipoObjeto() == TPB_TRAPOS) {
            r.imposible = true;
        } else {
            // Cabe may say yes and still name an object in the way; Deja then swaps the two or
            // drugs one with the other. On the network such a drop is refused, except when the
            // carried object is a narcotic.
            CBicho* bloqueo = nullptr;
            if (!cuadricula->Cabe(objeto, c, f, false, &bloqueo, objeto))
                r.imposible = true;
            else if (bloqueo && IsRed() && objeto->GetTipoObjeto() != TPB_NARCOTICOS)
                r.imposible = true;
            else
                r.colocar = true;
        }
    } else {
        r.imposible = true;
    }
    // On the network a refusal within the object's own grid is turned into a placement, so Deja
    // goes on instead of leaving the object in hand.
    if (IsRed() && propia && r.imposible) {
        r.imposible = false;
        r.colocar = true;
    }
    return r;
}

// Carries out what TestSoltar decided. After a refusal the object stays in hand and the player can
// try another place; otherwise the carry ends, or passes to the covered object in a swap.
void CVentanaInventario::Deja() {
    CCeldaItem* e = m_entradaArrastrada;
    if (!e || !e->objeto || !m_rejillaOrigen) {
        TerminaArrastre();
        return;
    }
    CBicho* objeto = e->objeto;
    CBicho* duenio = m_rejillaOrigen->GetBicho();
    const CResultadoSoltar r = TestSoltar();
    if (r.imposible) {
        plat::Traza("Inventario: %s no cabe ahi", objeto->GetNombre());
        Suena(SONIDO_DEJA);
        return;
    }
    if (r.alSuelo) {
        if (duenio && IsEnMundo(duenio) && objeto->GetTipoObjeto() != TPB_TRAPOS) SoltarEnMundo();
        return;
    }
    CVentanaRejillaInventario* destino = nullptr;
    int32_t c = 0, f = 0;
    for (CVentanaRejillaInventario* rej : {m_rejillaIzquierda, m_rejillaDerecha})
        if (!destino && GetCeldaEsquina(rej, m_posArrastre[0], m_posArrastre[1], &c, &f)) destino = rej;
    if (!destino) return;
    CBicho* receptor = destino->GetBicho();
    const bool propia = destino == m_rejillaOrigen;
    // Builds and sends the move. The cell follows the references, so it sits at 2 and 3 when
    // placing and at 3 and 4 when handing over, where the receiver is named as well. The verb is
    // read from m_modoDivision before Envia clears it.
    auto mueve = [&](CBicho* o) {
        COrdenBicho orden;
        if (propia) {
            orden.Verbo = V_COLOCA_OBJETO;
            orden.SetRef(0, duenio), orden.SetRef(1, o);
            orden.SetEntero(2, c), orden.SetEntero(3, f);
        } else {
            orden.Verbo = m_modoDivision == 1 ? V_DUPLICA_Y_PASA : m_modoDivision == 2 ? V_CREA_CARGADOR_Y_PASA : V_PASA_OBJETO;
            orden.SetRef(0, receptor), orden.SetRef(1, duenio), orden.SetRef(2, o);
            orden.SetEntero(3, c), orden.SetEntero(4, f);
        }
        plat::Traza("Inventario: %s %s de %s a %s en %d,%d", propia ? "coloca" : "pasa", o->GetNombre(),
                    duenio ? duenio->GetNombre() : "-", receptor ? receptor->GetNombre() : "-", int(c), int(f));
        Envia(duenio, orden, o);
    };
    CBicho* bloqueo = nullptr;
    // The verdict does not say which object is in the way, so the grid is asked again. For a merge
    // it is not asked, and the move goes out as a plain one.
    if (r.colocar) destino->GetCuadricula()->Cabe(objeto, c, f, false, &bloqueo, objeto);
    if (r.colocar && bloqueo) {
        CCeldaItem* cubierta = destino->GetCuadricula()->FindEntry(bloqueo);
        if (IsParejaNarcotico(objeto, bloqueo)) {
            COrdenBicho o;
            o.Verbo = V_NARCOTIZA_DESDE_INVENTARIO;
            o.SetRef(0, objeto), o.SetRef(1, bloqueo);
            // Across grids the order is the left unit's, whichever of the two units holds the
            // carried object.
            Envia(propia ? duenio : m_izquierda.Get(), o, nullptr);
            return;
        }
        // Between two grids on the network there is no exchange, and the object stays in hand.
        if (IsRed() && !propia) return;
        // The covered object will be in hand next, so in the partner's grid it must be one the
        // left unit may handle.
        if (!cubierta || (!propia && !PuedeManejar(bloqueo))) {
            Suena(SONIDO_DEJA);
            return;
        }
        // A swap: the covered object is lifted, the carried one takes its place and the covered one is
        // carried on from the same grab rule.
        cubierta->levantado = 1;
        // The old carry is undone by hand before the order. EmpiezaArrastre replaces
        // m_rejillaOrigen with the receiving grid, after which the old grid's capture could no
        // longer be released.
        e->levantado = 0;
        m_rejillaOrigen->ClearDrag();
        if (CSistemaVentanas* s = m_rejillaOrigen->GetSistema()) s->ReleaseCaptura(m_rejillaOrigen);
        m_entradaArrastrada = nullptr;
        mueve(objeto);
        EmpiezaArrastre(destino, cubierta);
        // EmpiezaArrastre has put the uncovered object over its old cell. It is moved under the
        // last mouse position here, using its own offset, and the grid is told again: with the
        // mouse at 300 and an object two cells wide, its left edge lies one cell before 300.
        m_posArrastre[0] = m_posRaton[0] - m_desplazamiento[0];
        m_posArrastre[1] = m_posRaton[1] - m_desplazamiento[1];
        destino->SetDrag(cubierta, m_posArrastre[0], m_posArrastre[1], m_desplazamiento[0], m_desplazamiento[1]);
        Suena(SONIDO_DEJA);
        return;
    }
    // The entry may go with the order (a hand-over): the carry lets go of it first.
    e->levantado = 0;
    // With the entry cleared, TerminaArrastre below no longer touches it and only frees the grids
    // and the mode.
    m_entradaArrastrada = nullptr;
    mueve(objeto);
    TerminaArrastre();
    Suena(SONIDO_DEJA);
}

void CVentanaInventario::SoltarEnMundo() {
    CCeldaItem* e = m_entradaArrastrada;
    CBicho* objeto = e ? e->objeto : nullptr;
    CBicho* duenio = objeto ? objeto->GetPortador() : nullptr;
    // A refusal keeps the object in hand but forgets the split, so a later drop moves the whole
    // object.
    if (!objeto || !PuedeSoltar(objeto)) {
        Suena(SONIDO_DEJA);
        m_modoDivision = 0;
        return;
    }
    COrdenBicho o;
    // The values 1 and 2 are set by Coge on the network only. In single player the split was made
    // at the grab, and the plain verb applies.
    o.Verbo = m_modoDivision == 1   ? V_DUPLICA_Y_SUELTA
              : m_modoDivision == 2 ? V_CREA_CARGADOR_Y_SUELTA
                                    : V_SUELTA_BICHO_DESDE_INVENTARIO;
    o.SetRef(0, duenio), o.SetRef(1, objeto);
    plat::Traza("Inventario: %s suelta %s", duenio ? duenio->GetNombre() : "-", objeto->GetNombre());
    // Last use of the entry, which may go away with the order. The carry is ended before sending
    // for the same reason, and so that SueltaObjeto finds nothing in hand.
    e->levantado = 0;
    TerminaArrastre();
    Envia(duenio, o, objeto);
    Suena(SONIDO_SUELO);
}
