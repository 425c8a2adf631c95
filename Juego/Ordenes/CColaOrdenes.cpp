// The order queue and the order byte message. Every field is written and read one by one,
// little-endian; a reader never trusts a length, a name or a reference it was sent.
#include "Juego/Ordenes/CColaOrdenes.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/Finitos.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Where a kind keeps its points (first word of x, y, z), its sectors and its units; -1 ends a list.
struct CCamposTipo {
    int8_t puntos[3];
    int8_t sectores[3];
    int8_t unidades[4];
};
CCamposTipo Campos(int32_t tipo) {
    switch (tipo) {
    case 1:
        return {{0, -1, -1}, {3, -1, -1}, {-1, -1, -1, -1}};
    case 2:
        return {{-1, -1, -1}, {-1, -1, -1}, {0, -1, -1, -1}};
    case 8:
        return {{1, -1, -1}, {4, -1, -1}, {-1, -1, -1, -1}};
    case 9:
        return {{1, 5, -1}, {4, 8, -1}, {-1, -1, -1, -1}};
    case 10:
    case 11:
    case 12:
        return {{0, 4, -1}, {3, 7, -1}, {-1, -1, -1, -1}};
    case 13:
    case 18:
        return {{-1, -1, -1}, {-1, -1, -1}, {0, 1, -1, -1}};
    case 14:
        return {{-1, -1, -1}, {-1, -1, -1}, {0, 1, 2, -1}};
    case 15:
        return {{-1, -1, -1}, {-1, -1, -1}, {0, 1, -1, -1}};
    case 16:
        return {{1, -1, -1}, {4, -1, -1}, {-1, -1, -1, -1}};
    case 20:
        return {{2, -1, -1}, {5, -1, -1}, {0, 1, -1, -1}};
    default:
        return {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1, -1}};
    }
}

// A sector of the running world by address alone: its number in its scenario and the scenario's
// index, found without reading through the pointer.
bool LocalizaSector(const CSector* s, int32_t* numero, int32_t* escenario) {
    CMundo* mundo = GetMundo();
    CArrayEscenarios* escenarios = mundo ? mundo->GetEscenarios() : nullptr;
    if (!s || !escenarios) return false;
    for (uint32_t i = 0; i < escenarios->GetNum(); ++i) {
        const CEscenario* e = escenarios->Get(i);
        if (!e) continue;
        const uint32_t n = e->GetNumSectores();
        for (uint32_t k = 0; k < n; ++k)
            if (e->GetSectorPorNumero(k) == s) {
                *numero = int32_t(k);
                *escenario = int32_t(i);
                return true;
            }
    }
    return false;
}

CSector* SectorDeRef(int32_t numero, int32_t escenario) {
    CMundo* mundo = GetMundo();
    CArrayEscenarios* escenarios = mundo ? mundo->GetEscenarios() : nullptr;
    if (!escenarios || numero < 0 || escenario < 0 || uint32_t(escenario) >= escenarios->GetNum())
        return nullptr;
    const CEscenario* e = escenarios->Get(uint32_t(escenario));
    return e && uint32_t(numero) < e->GetNumSectores() ? e->GetSectorPorNumero(uint32_t(numero)) : nullptr;
}

// How far past the box of the world's ground an order's point may lie: a pick on a roof, a wall or
// the sky above the ground stays well inside it, and nothing drawn from a point inside it overflows.
constexpr float MARGEN_MUNDO = 4096.0f;

// Whether a point lies in the box spanned by every scenario's ground, widened by the margin. Every
// machine loads the same scenarios, so every machine answers the same.
bool IsPuntoDelMundo(const float* p) {
    CMundo* mundo = GetMundo();
    CArrayEscenarios* escenarios = mundo ? mundo->GetEscenarios() : nullptr;
    float lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};
    for (uint32_t i = 0; escenarios && i < escenarios->GetNum(); ++i) {
        const CEscenario* e = escenarios->Get(i);
        // A scenario without ground keeps its bounds inverted: it spans nothing.
        if (!e || e->minX > e->maxX || e->minY > e->maxY || e->minZ > e->maxZ) continue;
        const float a[3] = {e->minX, e->minY, e->minZ}, b[3] = {e->maxX, e->maxY, e->maxZ};
        const bool primero = lo[0] > hi[0];
        for (int k = 0; k < 3; ++k) {
            lo[k] = primero ? a[k] : std::min(lo[k], a[k]);
            hi[k] = primero ? b[k] : std::max(hi[k], b[k]);
        }
    }
    if (lo[0] > hi[0]) return false;
    for (int k = 0; k < 3; ++k)
        if (!(p[k] >= lo[k] - MARGEN_MUNDO && p[k] <= hi[k] + MARGEN_MUNDO)) return false;
    return true;
}

bool IsBichoDelMundo(const CBicho* b) {
    CMundo* mundo = GetMundo();
    return b && mundo && mundo->GetBichos().Contiene(b);
}

// A border's position among its sector's borders, found by address alone; -1 outside them.
int32_t NumeroBorde(const CSector* s, const CBordeSector* b) {
    if (!s || !b || !s->bordes) return -1;
    const uintptr_t base = reinterpret_cast<uintptr_t>(s->bordes), p = reinterpret_cast<uintptr_t>(b);
    if (p < base || (p - base) % sizeof(CBordeSector) != 0) return -1;
    const uintptr_t n = (p - base) / sizeof(CBordeSector);
    return n < s->numBordes ? int32_t(n) : -1;
}

CBordeSector* BordeDeNumero(const CSector* s, int32_t n) {
    return s && s->bordes && n >= 0 && uint32_t(n) < s->numBordes ? s->GetBorde(n) : nullptr;
}

// The world's facade description whose number field is n.
CInfoFachada* FachadaDeNumero(int32_t n) {
    CServiciosVolumenes* v = GetServiciosVolumenes();
    for (int32_t i = 0;; ++i) {
        CInfoFachada* f = v->GetFachada(i);
        if (!f) return nullptr;
        if (f->numero == n) return f;
    }
}

// The entry of the object in its holder's inventory grid that the exchange window is not lifting.
CCeldaItem* EntradaInventario(const CBicho* objeto) {
    const CBicho* portador = objeto ? objeto->GetPortador() : nullptr;
    const CCuadriculaInventario* c = portador ? portador->GetCuadricula() : nullptr;
    if (!c) return nullptr;
    for (CCeldaItem* e : c->GetLista())
        if (e && e->objeto == objeto && !e->levantado) return e;
    return nullptr;
}

// The message under construction: refuses to write past its room.
class CEscritor {
public:
    explicit CEscritor(CBufferMemoria* b) : m_b(b) {}
    void Bytes(const void* p, uint32_t n) {
        if (m_ok && m_b->Append(p, n) == CBufferMemoria::ERROR_APPEND) m_ok = false;
    }
    void U8(uint8_t v) { Bytes(&v, 1); }
    void U16(uint16_t v) {
        uint8_t b[2];
        le::Store16(b, v);
        Bytes(b, 2);
    }
    void U32(uint32_t v) {
        uint8_t b[4];
        le::Store32(b, v);
        Bytes(b, 4);
    }
    void Texto(const char* n) {
        if (!n) n = "";
        Bytes(n, uint32_t(std::strlen(n) + 1));
    }
    void Nombre(const CBicho* b) { Texto(b ? b->GetNombre() : ""); }
    void Punto(const COrdenBicho& o, int i) {
        for (int k = 0; k < 3; ++k)
            U32(uint32_t(o.GetEntero(i + k)));
    }
    void PuntoSector(const COrdenBicho& o, int i, int s) {
        Punto(o, i);
        int32_t numero = CColaOrdenes::SIN_SECTOR_A, escenario = CColaOrdenes::SIN_SECTOR_B;
        if (!LocalizaSector(o.GetRef<CSector>(s), &numero, &escenario)) {
            numero = CColaOrdenes::SIN_SECTOR_A;
            escenario = CColaOrdenes::SIN_SECTOR_B;
        }
        U32(uint32_t(numero));
        U32(uint32_t(escenario));
    }
    void Fachada(const CInfoFachada* f) { U32(uint32_t(f ? f->numero : -1)); }
    bool Ok() const { return m_ok; }

private:
    CBufferMemoria* m_b;
    bool m_ok = true;
};

// The message being read: every read is bounded by the buffer; the first short read fails it all.
class CLector {
public:
    explicit CLector(CBufferMemoria* b) : m_b(b) {}
    const uint8_t* Bytes(uint32_t n) {
        const char* p = m_ok ? m_b->ReadCadena(n) : nullptr;
        if (!p) m_ok = false;
        return reinterpret_cast<const uint8_t*>(p);
    }
    uint8_t U8() {
        const uint8_t* p = Bytes(1);
        return p ? p[0] : 0;
    }
    uint16_t U16() {
        const uint8_t* p = Bytes(2);
        return p ? le::Load16(p) : 0;
    }
    uint32_t U32() {
        const uint8_t* p = Bytes(4);
        return p ? le::Load32(p) : 0;
    }
    // A terminated text inside the buffer; null (and the read failed) when there is none.
    const char* Texto() {
        // At the very end the buffer hands out an empty, unterminated text: a name must start inside.
        const char* n = m_ok && m_b->GetPosicion() < m_b->GetTam() ? m_b->ReadCadena(0) : nullptr;
        if (!n) m_ok = false;
        return n;
    }
    // A name, then the world's unit of that name (null when the world has none). Names of the world
    // are shorter than 32 characters: a longer one names nothing.
    CBicho* Unidad() {
        const char* n = Texto();
        CMundo* mundo = GetMundo();
        return n && mundo && std::strlen(n) < 32 ? mundo->FindBicho(n) : nullptr;
    }
    CDummy* Dummy() {
        const char* n = Texto();
        CMundo* mundo = GetMundo();
        return n && mundo && std::strlen(n) < 32 ? mundo->FindDummyPorNombre(n) : nullptr;
    }
    CCable* Cable() {
        const char* n = Texto();
        return n && std::strlen(n) < 32 ? FindCable(n) : nullptr;
    }
    CInfoValla* Valla() {
        const char* n = Texto();
        return n && std::strlen(n) < 32 ? GetServiciosVolumenes()->FindValla(n) : nullptr;
    }
    CInfoFachada* Fachada() {
        const int32_t n = int32_t(U32());
        return m_ok && n >= 0 ? FachadaDeNumero(n) : nullptr;
    }
    void Punto(COrdenBicho* o, int i) {
        for (int k = 0; k < 3; ++k)
            o->SetEntero(i + k, int32_t(U32()));
    }
    void PuntoSector(COrdenBicho* o, int i, int s) {
        Punto(o, i);
        const int32_t numero = int32_t(U32()), escenario = int32_t(U32());
        o->SetRef(s, SectorDeRef(numero, escenario));
    }
    bool Ok() const { return m_ok; }

private:
    CBufferMemoria* m_b;
    bool m_ok = true;
};

} // namespace

int32_t CColaOrdenes::Init(bool red) {
    m_bRed = 0;
    m_bytesPendientes = 0;
    bool tabla = true;
    for (int32_t i = 0; i < CVerboOrden::NUM_VERBOS; ++i)
        if (CVerboOrden::Get(i)->id != i) tabla = false;
    m_bRed = red ? 1 : 0;
    m_bInicializada = tabla ? 1 : 0;
    return tabla ? 0 : 1;
}

void CColaOrdenes::Free() {
    m_bInicializada = 0;
    m_pendientes.clear();
    m_bytesPendientes = 0;
}

const char* CColaOrdenes::CompruebaOrden(const CBicho* unidad, const COrdenBicho& orden) {
    if (!IsBichoDelMundo(unidad)) return "unidad inexistente";
    const CVerboOrden* v = CVerboOrden::Get(orden.Verbo);
    if (!v) return "verbo desconocido";
    const CCamposTipo c = Campos(v->tipoArgumento);
    for (int8_t i : c.puntos) {
        if (i < 0) break;
        const float p[3] = {orden.GetReal(i), orden.GetReal(i + 1), orden.GetReal(i + 2)};
        if (!SonFinitos(p, 3)) return "punto invalido";
        if (!IsPuntoDelMundo(p)) return "punto fuera del mundo";
    }
    for (int8_t i : c.sectores) {
        if (i < 0) break;
        int32_t numero, escenario;
        if (orden.Argumentos[i] && !LocalizaSector(orden.GetRef<CSector>(i), &numero, &escenario))
            return "sector inexistente";
    }
    // The raw shot at a dummy travels as a unit's name, as its kind says, but holds the dummy itself.
    const bool dummy = orden.Verbo == V_DISPARA_A_DUMMY_RAW;
    for (int8_t i : c.unidades) {
        if (i < 0 || dummy) break;
        if (orden.Argumentos[i] && !IsBichoDelMundo(orden.GetRef<CBicho>(i))) return "objetivo inexistente";
    }
    return nullptr;
}

int32_t CColaOrdenes::AddOrden(CBicho* unidad, const COrdenBicho& orden) {
    if (const char* motivo = CompruebaOrden(unidad, orden)) {
        // A unit the world does not hold is never read through: the line names only the verb.
        plat::Traza("ORDEN %s: rechazada %s: %s", IsBichoDelMundo(unidad) ? unidad->GetNombre() : "?",
                    CVerboOrden::GetNombre(orden.Verbo), motivo);
        return 1;
    }
    if (!m_bRed) {
        // The recording's trace, which a playback is compared with, names who takes what order.
        char linea[128];
        std::snprintf(linea, sizeof(linea), "ORDEN: %s %s %u\r\n", unidad->GetNombre(),
                      CVerboOrden::GetNombre(orden.Verbo), unsigned(orden.Correr));
        GetEntradaAplicacion().AddTextoGrabacion(linea);
        unidad->RecibeMensaje(MSG_ORDEN, const_cast<COrdenBicho*>(&orden));
        return 0;
    }
    std::unique_ptr<CBufferMemoria> m = EncodeOrden(unidad, orden);
    if (!m) return 1;
    m_bytesPendientes += m->GetPosicion();
    m_pendientes.push_back(std::move(m));
    return 0;
}

std::unique_ptr<CBufferMemoria> CColaOrdenes::EncodeOrden(CBicho* unidad, const COrdenBicho& o) const {
    const CVerboOrden* v = CVerboOrden::Get(o.Verbo);
    if (!unidad || !v) return nullptr;
    auto b = std::make_unique<CBufferMemoria>();
    if (b->Alloc(TAM_MENSAJE, nullptr, CBufferMemoria::MODO_VACIO) != 0) return nullptr;
    CEscritor w(b.get());
    w.Nombre(unidad);
    w.U16(uint16_t(o.Verbo));
    if (v->conFlag) w.U8(o.Correr);
    w.U32(uint32_t(o.Jugador));
    switch (v->tipoArgumento) {
    case 1:
        if (v->subtipo == 1)
            w.Punto(o, 0);
        else
            w.PuntoSector(o, 0, 3);
        break;
    case 2: {
        // The raw shot at a dummy names the dummy's unit: its argument is the dummy, never a unit.
        const CDummy* d = o.Verbo == V_DISPARA_A_DUMMY_RAW ? o.GetRef<CDummy>(0) : nullptr;
        const CBicho* objetivo = o.Verbo == V_DISPARA_A_DUMMY_RAW ? (d ? d->bicho : nullptr) : o.GetRef<CBicho>(0);
        // Without a target only the presence byte 0 goes, whatever the sub-kind.
        w.U8(objetivo ? 1 : 0);
        if (objetivo) w.Nombre(objetivo);
        break;
    }
    case 3: {
        // A dummy goes by the name of the unit it belongs to.
        const CDummy* d = o.GetRef<CDummy>(0);
        w.Nombre(d ? d->bicho : nullptr);
        break;
    }
    case 4:
    case 17:
    case 22:
        w.U32(uint32_t(o.GetEntero(0)));
        break;
    case 6:
    case 7:
        w.U32(uint32_t(o.GetEntero(0)));
        w.U32(uint32_t(o.GetEntero(1)));
        break;
    case 8:
        w.PuntoSector(o, 1, 4);
        w.U32(uint32_t(NumeroBorde(o.GetRef<CSector>(4), o.GetRef<CBordeSector>(0))));
        break;
    case 9:
        w.PuntoSector(o, 1, 4);
        w.PuntoSector(o, 5, 8);
        w.Fachada(o.GetRef<CInfoFachada>(0));
        break;
    case 10:
    case 11:
        w.PuntoSector(o, 0, 3);
        w.PuntoSector(o, 4, 7);
        w.Fachada(o.GetRef<CInfoFachada>(8));
        if (v->tipoArgumento == 10) {
            const CCable* c = o.GetRef<CCable>(9);
            w.Texto(c ? c->GetNombre() : "");
        } else {
            const CInfoValla* f = o.GetRef<CInfoValla>(9);
            w.Texto(f ? f->nombre : "");
        }
        break;
    case 12:
        w.PuntoSector(o, 0, 3);
        w.PuntoSector(o, 4, 7);
        break;
    case 13:
    case 18:
        w.Nombre(o.GetRef<CBicho>(0));
        w.Nombre(o.GetRef<CBicho>(1));
        break;
    case 14:
        w.Nombre(o.GetRef<CBicho>(0));
        w.Nombre(o.GetRef<CBicho>(1));
        w.Nombre(o.GetRef<CBicho>(2));
        w.U32(uint32_t(o.GetEntero(3)));
        w.U32(uint32_t(o.GetEntero(4)));
        w.U8(uint8_t(o.GetEntero(5)));
        break;
    case 15:
        w.Nombre(o.GetRef<CBicho>(0));
        w.Nombre(o.GetRef<CBicho>(1));
        w.U32(uint32_t(o.GetEntero(2)));
        w.U32(uint32_t(o.GetEntero(3)));
        w.U8(uint8_t(o.GetEntero(4)));
        break;
    case 16:
        w.Fachada(o.GetRef<CInfoFachada>(0));
        if (v->subtipo == 1)
            w.Punto(o, 1);
        else
            w.PuntoSector(o, 1, 4);
        break;
    case 19: {
        // The inventory entry's object, its two cell words and two flag bytes; then column and row.
        const CCeldaItem* e = o.GetRef<CCeldaItem>(0);
        w.Nombre(e ? e->objeto : nullptr);
        w.U32(uint32_t(e ? e->columna : 0));
        w.U32(uint32_t(e ? e->fila : 0));
        w.U8(e ? e->girado : 0);
        w.U8(e ? e->levantado : 0);
        w.U32(uint32_t(o.GetEntero(1)));
        w.U32(uint32_t(o.GetEntero(2)));
        break;
    }
    case 20:
        w.Nombre(o.GetRef<CBicho>(0));
        w.Nombre(o.GetRef<CBicho>(1));
        w.PuntoSector(o, 2, 5);
        break;
    case 21:
        for (int i = 0; i < 3; ++i)
            w.U32(uint32_t(o.GetEntero(i)));
        break;
    case 23: {
        const CCable* c = o.GetRef<CCable>(0);
        w.Texto(c ? c->GetNombre() : "");
        w.U32(uint32_t(o.GetEntero(1)));
        break;
    }
    default:
        break;
    }
    return w.Ok() ? std::move(b) : nullptr;
}

int32_t CColaOrdenes::DecodeOrden(CBufferMemoria* buffer, CBicho** unidad, COrdenBicho* orden,
                                  CCeldaEnviada* celda) {
    if (!buffer || !unidad || !orden) return 1;
    if (celda) *celda = CCeldaEnviada{};
    const uint32_t inicio = buffer->GetPosicion();
    CLector r(buffer);
    COrdenBicho o;
    CBicho* u = r.Unidad();
    o.Verbo = r.U16();
    const CVerboOrden* v = CVerboOrden::Get(o.Verbo);
    if (!r.Ok() || !v) {
        buffer->SetPosicion(inicio);
        return 1;
    }
    if (v->conFlag) o.Correr = r.U8();
    o.Jugador = int32_t(r.U32());
    switch (v->tipoArgumento) {
    case 1:
        if (v->subtipo == 1)
            r.Punto(&o, 0);
        else
            r.PuntoSector(&o, 0, 3);
        break;
    case 2:
        if (r.U8() == 1) {
            if (o.Verbo == V_DISPARA_A_DUMMY_RAW)
                o.SetRef(0, r.Dummy());
            else
                o.SetRef(0, r.Unidad());
        }
        break;
    case 3:
        o.SetRef(0, r.Dummy());
        break;
    case 4:
    case 17:
    case 22:
        o.SetEntero(0, int32_t(r.U32()));
        break;
    case 6:
    case 7:
        o.SetEntero(0, int32_t(r.U32()));
        o.SetEntero(1, int32_t(r.U32()));
        break;
    case 8:
        r.PuntoSector(&o, 1, 4);
        o.SetRef(0, BordeDeNumero(o.GetRef<CSector>(4), int32_t(r.U32())));
        break;
    case 9:
        r.PuntoSector(&o, 1, 4);
        r.PuntoSector(&o, 5, 8);
        o.SetRef(0, r.Fachada());
        break;
    case 10:
        r.PuntoSector(&o, 0, 3);
        r.PuntoSector(&o, 4, 7);
        o.SetRef(8, r.Fachada());
        o.SetRef(9, r.Cable());
        break;
    case 11:
        r.PuntoSector(&o, 0, 3);
        r.PuntoSector(&o, 4, 7);
        o.SetRef(8, r.Fachada());
        o.SetRef(9, r.Valla());
        break;
    case 12:
        r.PuntoSector(&o, 0, 3);
        r.PuntoSector(&o, 4, 7);
        break;
    case 13:
    case 18:
        o.SetRef(0, r.Unidad());
        o.SetRef(1, r.Unidad());
        break;
    case 14:
        o.SetRef(0, r.Unidad());
        o.SetRef(1, r.Unidad());
        o.SetRef(2, r.Unidad());
        o.SetEntero(3, int32_t(r.U32()));
        o.SetEntero(4, int32_t(r.U32()));
        o.SetEntero(5, r.U8());
        break;
    case 15:
        o.SetRef(0, r.Unidad());
        o.SetRef(1, r.Unidad());
        o.SetEntero(2, int32_t(r.U32()));
        o.SetEntero(3, int32_t(r.U32()));
        o.SetEntero(4, r.U8());
        break;
    case 16:
        o.SetRef(0, r.Fachada());
        if (v->subtipo == 1)
            r.Punto(&o, 1);
        else
            r.PuntoSector(&o, 1, 4);
        break;
    case 19: {
        // The entry's fields are consumed whether or not its object is found.
        CCeldaItem* e = EntradaInventario(r.Unidad());
        CCeldaEnviada enviada;
        enviada.columna = int32_t(r.U32());
        enviada.fila = int32_t(r.U32());
        enviada.girado = r.U8();
        enviada.levantado = r.U8();
        o.SetEntero(1, int32_t(r.U32()));
        o.SetEntero(2, int32_t(r.U32()));
        if (!r.Ok()) break;
        o.SetRef(0, e);
        enviada.hay = e != nullptr;
        if (celda) *celda = enviada;
        break;
    }
    case 20:
        o.SetRef(0, r.Unidad());
        o.SetRef(1, r.Unidad());
        r.PuntoSector(&o, 2, 5);
        break;
    case 21:
        for (int i = 0; i < 3; ++i)
            o.SetEntero(i, int32_t(r.U32()));
        break;
    case 23:
        o.SetRef(0, r.Cable());
        o.SetEntero(1, int32_t(r.U32()));
        break;
    default:
        break;
    }
    if (!r.Ok()) {
        buffer->SetPosicion(inicio);
        if (celda) *celda = CCeldaEnviada{};
        return 1;
    }
    *unidad = u;
    *orden = o;
    return 0;
}

bool CColaOrdenes::FlushOrdenes(CBufferMemoria* salida) {
    if (!salida) return false;
    if (uint64_t(salida->GetPosicion()) + m_bytesPendientes > salida->GetTam()) return false;
    for (const std::unique_ptr<CBufferMemoria>& m : m_pendientes)
        salida->Append(m->GetDatos(), m->GetPosicion());
    m_pendientes.clear();
    m_bytesPendientes = 0;
    return true;
}

int32_t CColaOrdenes::GetUnidadesArgumento(const COrdenBicho& orden, const CBicho* unidades[4]) {
    const CVerboOrden* v = CVerboOrden::Get(orden.Verbo);
    if (!v) return 0;
    int32_t n = 0;
    if (v->tipoArgumento == 19) {
        const CCeldaItem* e = orden.GetRef<CCeldaItem>(0);
        if (e && e->objeto) unidades[n++] = e->objeto;
        return n;
    }
    if (orden.Verbo == V_DISPARA_A_DUMMY_RAW) return 0;
    for (int8_t i : Campos(v->tipoArgumento).unidades) {
        if (i < 0) break;
        if (const CBicho* b = orden.GetRef<CBicho>(i)) unidades[n++] = b;
    }
    return n;
}

namespace {

// The sender's cell goes into the holder's grid only where the object's block lies inside it with no
// other object in the way.
void TomaCeldaEnviada(const COrdenBicho& orden, const CColaOrdenes::CCeldaEnviada& celda) {
    CCeldaItem* e = orden.GetRef<CCeldaItem>(0);
    if (!celda.hay || !e || !e->objeto || celda.girado > 1 || celda.levantado > 1) return;
    const CBicho* portador = e->objeto->GetPortador();
    const CCuadriculaInventario* c = portador ? portador->GetCuadricula() : nullptr;
    CBicho* bloqueo = nullptr;
    if (!c || !c->Cabe(e->objeto, celda.columna, celda.fila, celda.girado != 0, &bloqueo, e->objeto) || bloqueo)
        return;
    e->columna = celda.columna;
    e->fila = celda.fila;
    e->girado = celda.girado;
    e->levantado = celda.levantado;
}

} // namespace

int32_t CColaOrdenes::RunOrdenRed(CBufferMemoria* buffer) {
    CBicho* unidad = nullptr;
    COrdenBicho orden;
    CCeldaEnviada celda;
    if (DecodeOrden(buffer, &unidad, &orden, &celda) != 0) {
        plat::Traza("ORDEN: mensaje de orden cortado o malformado");
        return 1;
    }
    if (!unidad) {
        plat::Traza("ORDEN ?: rechazada %s: unidad inexistente", CVerboOrden::GetNombre(orden.Verbo));
        return 0;
    }
    if (const char* motivo = CompruebaOrden(unidad, orden)) {
        plat::Traza("ORDEN %s: rechazada %s: %s", unidad->GetNombre(), CVerboOrden::GetNombre(orden.Verbo),
                    motivo);
        return 0;
    }
    TomaCeldaEnviada(orden, celda);
    unidad->RecibeMensaje(MSG_ORDEN, &orden);
    return 0;
}
