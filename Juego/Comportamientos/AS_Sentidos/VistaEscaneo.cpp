// The sight sense's per-tick step: ageing the seen lists, the scan of the grid cells under the cone,
// and the saved form of the base and of the cone.
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"

#include "Juego/Comportamientos/AS_Sentidos/LugarOjos.h"
#include "Juego/Contratos/DummyBicho.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstring>

using namespace le;

namespace {

// The two world-wide passes that every sense update opens: a creature met in this update carries
// the pass's stamp (0 is never a stamp).
uint32_t g_pasoTick = 0;
// Each counter pairs with one mark on the creature: g_pasoTick with m_marcaTickVista for the two
// seen lists, g_pasoVisita with m_marcaVisitaVista for the two in-cone lists.
uint32_t g_pasoVisita = 0;

// Steps over 0 on overflow: 0xFFFFFFFF wraps to 0 and becomes 1, so a mark still at 0 cannot pass
// for a current stamp.
uint32_t Avanza(uint32_t& paso) {
    if (++paso == 0) paso = 1;
    return paso;
}

// Whether the owner's scenario holds anything of the categories the sense looks for; without the
// world's census everything is worth a look.
bool HayCandidatos(CBicho* bicho) {
    CMundo* mundo = GetMundo();
    const CMascarasEscenario* m = mundo ? mundo->GetMascarasEscenario() : nullptr;
    return !m || m->HayInteres(bicho);
}

// Sets one bit per observing side, counted from base: 8 for the seen lists, 18 for the in-cone
// lists. An owner of side 2 sets bit 10 or bit 20. A target of the owner's own side is not marked,
// and the range test keeps a side outside the valid ones from shifting into other bits.
void MarcaBando(CBicho* objetivo, const CBicho* duenio, int32_t base) {
    const int32_t s = duenio->GetBando();
    if (objetivo->GetBando() != s && s >= 0 && s < NUM_BANDOS) objetivo->m_avistamientos |= 1u << (base + s);
}

} // namespace

// Base.

void Vista::ResetBase() {
    // Leaves m_bCargada and the lists alone. Load therefore calls Free first, which still needs
    // the old loaded byte to decide whether there are colours to drop.
    m_flags = 0;
    m_bExtensionPermitida = 1;
    m_tipoSentido = 0;
    m_color[0] = 129;
    m_color[1] = m_color[2] = 0;
    m_bPideVaciado = 0;
    m_alturaOjos = 0.0f;
    m_bFormaCambiada = 0;
    m_mascara = 0;
    m_pBicho = nullptr;
}

void Vista::Free() {
    if (!m_bCargada) return;
    m_colores.clear();
    m_bCargada = 0;
}

int32_t Vista::Load(CNodoEtiqueta* /*nodo*/, CBicho* bicho) {
    Free();
    ResetBase();
    // Without a creature the sense stays unloaded with default fields; with one it starts active,
    // unlike the reset state.
    if (!bicho) return 1;
    m_pBicho = bicho;
    m_bCargada = 1;
    m_bFormaCambiada = 1;
    m_flags |= FL_ACTIVA;
    return 0;
}

// Entries whose target is gone are left out of both the count and the records, and the two must
// agree or the reader loses its place. Three entries with one null target are written as n = 2 and
// two records.
int32_t Vista::SerializeLista(int32_t bEscribe, std::vector<CRegistroVisto>& lista, CFlujoGrabacion* flujo) {
    int32_t n = 0;
    if (bEscribe)
        for (const CRegistroVisto& r : lista)
            n += r.objetivo.IsNula() ? 0 : 1;
    if (SerializeI32(bEscribe, &n, flujo)) return 1;
    if (!bEscribe) {
        lista.clear();
        // The count comes from the stream, so it is bounded before it drives the loop; 65536
        // itself is still accepted. The list has been emptied by then, so a bad count leaves no
        // old entries.
        if (n < 0 || n > 1 << 16) return 1;
    }
    auto uno = [&](CRegistroVisto& r) {
        CBicho* b = r.objetivo.Get();
        if (SerializeRefBicho(bEscribe, &b, flujo) || SerializeU8(bEscribe, &r.cerca, flujo) ||
            SerializeU8(bEscribe, &r.vida, flujo) || SerializeF32s(bEscribe, r.pos, 3, flujo) ||
            SerializeRefEnte(bEscribe, &r.sector, flujo))
            return 1;
        // A record of nobody is no record.
        if (!bEscribe && !b) return 1;
        // The reference is serialized through the plain pointer b, so on a read this is what binds
        // the record to its creature; on a write it sets the same target again.
        r.objetivo.Set(b);
        return 0;
    };
    if (bEscribe) {
        for (CRegistroVisto& r : lista)
            if (!r.objetivo.IsNula() && uno(r)) return 1;
        return 0;
    }
    for (int32_t i = 0; i < n; ++i) {
        lista.emplace_back();
        if (uno(lista.back())) return 1;
    }
    return 0;
}

int32_t Vista::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) ResetBase();
    if (SerializeU8(bEscribe, &m_bCargada, flujo)) return 1;
    // An unloaded sense is a single byte in the stream, and nothing after it may be read.
    if (!m_bCargada) return 0;
    // Fixed layout, independent of the class's own: flags at 0, the extension byte at 4, the sense
    // type at 8, colour at 12, the emptying request at 15, eye height at 16 and the shape byte at
    // 20. Bytes 5 to 7 are padding and stay zero on a write.
    uint8_t base[21] = {};
    if (bEscribe) {
        Store32(base, m_flags);
        base[4] = m_bExtensionPermitida;
        Store32(base + 8, uint32_t(m_tipoSentido));
        std::memcpy(base + 12, m_color, 3);
        base[15] = m_bPideVaciado;
        StoreF32(base + 16, m_alturaOjos);
        base[20] = m_bFormaCambiada;
    }
    // The mask travels as two words, low half first: 0x0000000500000001 is written as 1 and then
    // 5.
    uint32_t mascara[2] = {uint32_t(m_mascara), uint32_t(m_mascara >> 32)};
    int32_t r = SerializeDatos(flujo, bEscribe, base, 21) || SerializeU32(bEscribe, &mascara[0], flujo) ||
                SerializeU32(bEscribe, &mascara[1], flujo) || SerializeRefBicho(bEscribe, &m_pBicho, flujo);
    // Fields are unpacked only once the header, mask and owner have all been read, so a short
    // stream does not put half a header into the members.
    if (!r && !bEscribe) {
        m_flags = Load32(base);
        m_bExtensionPermitida = base[4];
        m_tipoSentido = LoadI32(base + 8);
        std::memcpy(m_color, base + 12, 3);
        m_bPideVaciado = base[15];
        r = LeeF32(base + 16, &m_alturaOjos);
        m_bFormaCambiada = base[20];
        m_mascara = uint64_t(mascara[1]) << 32 | mascara[0];
    }
    int32_t n = int32_t(m_colores.size());
    if (!r) r = SerializeI32(bEscribe, &n, flujo);
    if (!r && !bEscribe) {
        m_colores.clear();
        if (n < 0 || n > 1 << 16)
            r = 1;
        else
            m_colores.resize(size_t(n));
    }
    for (size_t i = 0; !r && i < m_colores.size(); ++i) {
        CBicho* b = m_colores[i].bicho.Get();
        r = SerializeRefBicho(bEscribe, &b, flujo) || SerializeI32(bEscribe, &m_colores[i].color, flujo);
        if (!r && !bEscribe) m_colores[i].bicho.Set(b);
    }
    if (!r)
        r = SerializeLista(bEscribe, m_vistos, flujo) || SerializeLista(bEscribe, m_enCono, flujo) ||
            SerializeLista(bEscribe, m_dummiesVistos, flujo) ||
            SerializeLista(bEscribe, m_dummiesEnCono, flujo);
    // A failure in either direction marks the sense unloaded. On a read this matters because the
    // lists may be partly filled by then.
    if (r) {
        m_colores.clear();
        m_bCargada = 0;
        return 1;
    }
    return 0;
}

// The cone.

namespace {

// A record made with its target's place and life 3.
CRegistroVisto Registro(CBicho* objetivo, const float* pos, CSector* sector, uint8_t cerca) {
    CRegistroVisto r;
    r.objetivo.Set(objetivo);
    std::memcpy(r.pos, pos, sizeof r.pos);
    r.sector = sector;
    r.cerca = cerca;
    r.vida = Vista::VIDA_VISTO;
    return r;
}

bool EstaEn(const std::vector<CRegistroVisto>& lista, const CBicho* b) {
    for (const CRegistroVisto& r : lista)
        if (r.objetivo.Get() == b) return true;
    return false;
}

} // namespace

// Adds a creature without a sight test. One already listed is left as it is, with its life not
// renewed, and the new record follows the same ageing as those the scan makes.
void VistaTriangular::AddVisto(CBicho* bicho) {
    if (!bicho || EstaEn(m_vistos, bicho)) return;
    m_vistos.push_back(Registro(bicho, bicho->GetPosicion(), bicho->GetSector(), 0));
}

// Duplicates are recognised by the dummy's creature, since that is what the record refers to,
// while place and sector are the dummy's own.
void VistaTriangular::AddDummyVisto(CDummy* dummy) {
    if (!dummy || !dummy->bicho || EstaEn(m_dummiesVistos, dummy->bicho)) return;
    m_dummiesVistos.push_back(Registro(dummy->bicho, dummy->pos, dummy->sector, 0));
}

// Keeps a record while its target exists, its dummy too in a dummy list, and life remains. A
// record made with life 3 goes to 2, 1 and 0 over three updates and is dropped in the fourth if no
// scan renews it. Survivors get the current stamp, which tells Apunta to renew instead of append;
// dropped ones are not stamped here, so a scan in the same update can list them anew.
void VistaTriangular::EnvejeceLista(std::vector<CRegistroVisto>& lista, bool visita, bool dummies) {
    for (size_t i = 0; i < lista.size();) {
        CRegistroVisto& r = lista[i];
        CBicho* b = r.objetivo.Get();
        const CDummy* d = b && dummies ? GetDummyBicho(b) : nullptr;
        if (b && (!dummies || d) && r.vida > 0) {
            r.vida--;
            (visita ? b->m_marcaVisitaVista : b->m_marcaTickVista) = visita ? g_pasoVisita : g_pasoTick;
            MarcaBando(b, m_pBicho, visita ? 18 : 8);
            std::memcpy(r.pos, d ? d->pos : b->GetPosicion(), sizeof r.pos);
            r.sector = d ? d->sector : b->GetSector();
            ++i;
            continue;
        }
        // The last record fills the hole and is looked at in its place.
        if (i + 1 != lista.size()) lista[i] = lista.back();
        lista.pop_back();
    }
}

void VistaTriangular::Update() {
    // The counters are shared by all the cones and advance at each one's update, so stamps left by
    // another creature's sense never match here. They must move before the ageing, which stamps
    // with the new values.
    Avanza(g_pasoTick);
    Avanza(g_pasoVisita);
    if (!m_pBicho) return;
    if (!m_vistos.empty() || !m_enCono.empty() || !m_dummiesVistos.empty() || !m_dummiesEnCono.empty() ||
        HayCandidatos(m_pBicho)) {
        m_b.factorLongitud = 1.0f;
        EnvejeceLista(m_vistos, false, false);
        EnvejeceLista(m_enCono, true, false);
        EnvejeceLista(m_dummiesVistos, false, true);
        EnvejeceLista(m_dummiesEnCono, true, true);
    }
    // Ageing runs every update but scanning every second one, unless recalculaSiempre is set. A
    // target that stays in view falls from 3 to 1 between scans and is put back to 3, so it does
    // not drop out.
    m_b.paridad = m_b.paridad ? 0 : 1;
    if (m_b.paridad == 1 || m_b.recalculaSiempre) Escanea();
}

void VistaTriangular::Escanea() {
    // A one-shot request: it empties the four lists, switches the sense off and clears itself. It
    // is handled only in an update that scans, and before the active test, so it also works on a
    // sense already switched off.
    if (m_bPideVaciado) {
        m_vistos.clear();
        m_enCono.clear();
        m_dummiesVistos.clear();
        m_dummiesEnCono.clear();
        m_bPideVaciado = 0;
        m_flags &= ~FL_ACTIVA;
        return;
    }
    if (!IsActiva()) return;
    CPosOjos ojos;
    GetPosOjos(&ojos);
    // A soldier whose eye sees the witness indicator's point reports to it.
    const int32_t tipo = m_pBicho->GetTipoObjeto();
    CMundo* mundo = GetMundo();
    float testigo[3];
    CSector* sectorTestigo = nullptr;
    // Tested before the check for candidates, so the witness point is reported even when the
    // scenario holds nobody of interest.
    if ((tipo == TPB_SOLDADO || tipo == TPB_PATRULLERO) && mundo && GetPuntoTestigo(*mundo, testigo, &sectorTestigo) &&
        PuedeVerPosDesde(testigo, sectorTestigo, ojos, nullptr, false, nullptr))
        AddBichoTestigo(*mundo, m_pBicho);
    // Both scans below read ojos.sector without testing it, so an eye in no sector must stop here.
    if (!ojos.sector || !HayCandidatos(m_pBicho)) return;
    m_b.factorLongitud = 1.0f;
    m_b.visionReducida = 0;
    // Bands and geometry come before the scans because the cell range is taken from the corners
    // and the box kept in m_b.
    CalculaBandas();
    CalculaGeometria(ojos);
    EscaneaCeldas(ojos);
    EscaneaDummies(ojos);
}

void VistaTriangular::EscaneaCeldas(const CPosOjos& ojos) {
    m_b.extensionActiva = 0;
    CEscenario* escenario = ojos.sector->escenario;
    if (!escenario) return;
    CRejillaCeldasVision& rejilla = escenario->rejillaVision;
    if (!rejilla.IsConstruida()) return;
    float x0, y0, x1, y1;
    // Below half a turn (0x80000000) the cone fits the triangle of its three corners, so their
    // bounding box is enough: corners (0,0), (10,4) and (10,-4) give x 0 to 10 and y -4 to 4. A
    // wider cone, or one that looks in all directions, does not fit such a triangle and uses the
    // stored box.
    if ((m_b.tipo == CONO || m_b.tipo == CONO_CERCANO) && m_b.amplitud < 0x80000000u) {
        x0 = std::min({m_b.esquinas[0][0], m_b.esquinas[1][0], m_b.esquinas[2][0]});
        x1 = std::max({m_b.esquinas[0][0], m_b.esquinas[1][0], m_b.esquinas[2][0]});
        y0 = std::min({m_b.esquinas[0][1], m_b.esquinas[1][1], m_b.esquinas[2][1]});
        y1 = std::max({m_b.esquinas[0][1], m_b.esquinas[1][1], m_b.esquinas[2][1]});
    } else {
        x0 = m_b.caja[0][0];
        y1 = m_b.caja[0][1];
        x1 = m_b.caja[1][0];
        y0 = m_b.caja[1][1];
    }
    int32_t c0, f0, c1, f1;
    rejilla.GetCelda(x0, y1, &c0, &f0);
    rejilla.GetCelda(x1, y0, &c1, &f1);
    // Sorting the indices makes the loops independent of which way the grid numbers its columns
    // and rows. Both ends are included, so a box inside one cell still visits that cell.
    if (c0 > c1) std::swap(c0, c1);
    if (f0 > f1) std::swap(f0, f1);
    for (int32_t f = f0; f <= f1; ++f)
        for (int32_t c = c0; c <= c1; ++c) {
            CCeldaVision* celda = rejilla.GetCeldaPtr(c, f);
            if (!celda || IsListaVacia(celda->bichos)) continue;
            // The list is circular, with the cell's own node as its end. The next link is read
            // after the visit, so EscaneaCelda must not take the creature out of its cell.
            for (CNodoCelda* n = celda->bichos.sig; n != &celda->bichos; n = n->sig)
                EscaneaCelda(static_cast<CBicho*>(n->item), ojos);
        }
}

namespace {

// A target met by this scan: its record is refreshed when the pass has already stamped its creature
// (a record of it may then be absent, and none is added), else a new record is appended and the
// creature learns that the owner's side saw it. True when a record was appended.
bool Apunta(std::vector<CRegistroVisto>& lista, CBicho* c, const float* pos, CSector* sector, uint8_t cerca,
            uint32_t& marca, uint32_t paso, const CBicho* duenio, int32_t base) {
    // Only life and closeness are renewed here, since the ageing has already refreshed the place
    // in this update. The mark belongs to the creature, not to a list: one stamped through its
    // body gets no new dummy record in the same pass.
    if (marca == paso) {
        for (CRegistroVisto& r : lista)
            if (r.objetivo.Get() == c) {
                r.vida = Vista::VIDA_VISTO;
                r.cerca = cerca;
                break;
            }
        return false;
    }
    // Stamped at once, so meeting the creature again in this pass finds the mark and adds no
    // second record.
    marca = paso;
    lista.push_back(Registro(c, pos, sector, cerca));
    MarcaBando(c, duenio, base);
    return true;
}

} // namespace

void VistaTriangular::EscaneaCelda(CBicho* c, const CPosOjos& ojos) {
    if (!c || !c->GetSector() || c->GetSector()->escenario != ojos.sector->escenario || c == m_pBicho) return;
    if (!IsCategoriaVisible(c)) return;
    uint8_t cerca = 0, enCono = 0;
    // The two results are used apart: a creature in the cone but hidden gives enCono without visto
    // and goes only to m_enCono.
    bool visto = PuedeVerBichoDesde(c, ojos, &cerca, &enCono);
    // The light test can only withdraw a sighting; it leaves enCono as it was. Without a world
    // there is nothing to ask and the sighting stands.
    if (visto && (m_flags & FL_SOLO_ILUMINADOS)) {
        CMundo* mundo = GetMundo();
        visto = !mundo || TestFiltro(*mundo, c->GetPosicion(), c->GetEscenario());
    }
    const char* clase = nullptr;
    // The order of the conditions matters: Apunta runs only for a creature that is seen, and the
    // trace needs both a new record and an eye that is not the owner's own body.
    if (visto &&
        Apunta(m_vistos, c, c->GetPosicion(), c->GetSector(), cerca, c->m_marcaTickVista, g_pasoTick, m_pBicho, 8) &&
        !ojos.bicho)
    {
        if (const CBicho* o = GetObjetoOjos(m_pBicho, &clase))
            plat::Traza("Vista %s: ve a %s por %s %s", m_pBicho->GetNombre(), c->GetNombre(), clase, o->GetNombre());
        else if (IsOjosEnTransfer(m_pBicho))
            plat::Traza("Vista %s: ve a %s por el transfer del escenario %d", m_pBicho->GetNombre(), c->GetNombre(),
                        int(m_pBicho->GetDatoTransfer()));
    }
    // Uses the second stamp, so a creature just added to m_vistos can still get its own record
    // here.
    if (enCono)
        Apunta(m_enCono, c, c->GetPosicion(), c->GetSector(), cerca, c->m_marcaVisitaVista, g_pasoVisita, m_pBicho,
               18);
}

void VistaTriangular::EscaneaDummies(const CPosOjos& ojos) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    const CLista<CDummy*>& dummies = mundo->GetListasMundo().dummies.GetElementos();
    for (const CNodoListaBase* n = dummies.GetCabeza()->m_sig; n != dummies.GetCabeza(); n = n->m_sig) {
        CDummy* d = static_cast<const CNodoLista<CDummy*>*>(n)->m_item;
        CBicho* c = d ? d->bicho : nullptr;
        // Interest is judged on the dummy's creature, but sector and scenario on the dummy, which
        // may stand elsewhere than the body.
        if (!c || c == m_pBicho || !d->HasFlag(CDummy::FL_DUMMY_VISIBLE) || !d->sector ||
            d->sector->escenario != ojos.sector->escenario || !IsCategoriaVisible(c))
            continue;
        // Leaning out of a window, it shows only to eyes before the window.
        const CBicho* v = c->m_pVentana;
        // The limit is strict: a deviation of exactly ANGULO_VENTANA_ESCANEO is already skipped.
        if (v && v->GetTipoObjeto() == TPB_VENTANA && !(DesviacionVentana(v, ojos.pos) < ANGULO_VENTANA_ESCANEO))
            continue;
        uint8_t cerca = 0, enCono = 0;
        if (PuedeVerPosDesde(d->pos, d->sector, ojos, &cerca, true, &enCono) &&
            Apunta(m_dummiesVistos, c, d->pos, d->sector, cerca, c->m_marcaTickVista, g_pasoTick, m_pBicho, 8))
            plat::Traza("Vista %s: ve el dummy de %s", m_pBicho->GetNombre(), c->GetNombre());
        // Outside the sight condition, so a dummy in the cone is listed even when the test above
        // says it is not seen.
        if (enCono)
            Apunta(m_dummiesEnCono, c, d->pos, d->sector, cerca, c->m_marcaVisitaVista, g_pasoVisita, m_pBicho,
                   18);
    }
}

void ResetPasosVista() {
    // Avanza increments first, so the first update after this stamps with 1.
    g_pasoTick = g_pasoVisita = 0;
}

int32_t SerializePasosVista(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The single bar is deliberate in effect: both counters are always processed, and the result
    // is nonzero if either fails.
    return SerializeU32(bEscribe, &g_pasoTick, flujo) | SerializeU32(bEscribe, &g_pasoVisita, flujo);
}

// Packs each field at a fixed offset instead of copying the struct, so the compiler's padding
// never reaches the stream. The gaps at 81 to 83 and 102 to 103 are written as zero. A new field
// would change TAM_BLOQUE and the saved format.
int32_t VistaTriangular::SerializeBloque(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t b[TAM_BLOQUE] = {};
    bool mal = false;
    // A float that LeeF32 refuses sets mal, after which no further floats are unpacked; the
    // integers and bytes still are, and the failure is returned at the end.
    auto f32s = [&](int32_t off, float* v, int n) {
        for (int i = 0; i < n; ++i)
            if (bEscribe)
                StoreF32(b + off + 4 * i, v[i]);
            else
                mal = mal || LeeF32(b + off + 4 * i, &v[i]) != 0;
    };
    auto u32 = [&](int32_t off, uint32_t* v) {
        if (bEscribe)
            Store32(b + off, *v);
        else
            *v = Load32(b + off);
    };
    auto u8 = [&](int32_t off, uint8_t* v) {
        if (bEscribe)
            b[off] = *v;
        else
            *v = b[off];
    };
    // A read must fill the buffer before the lines below unpack it; a write goes the other way and
    // sends the buffer only once it is packed.
    if (!bEscribe && SerializeDatos(flujo, 0, b, TAM_BLOQUE)) return 1;
    u32(0, &m_b.amplitud);
    u32(4, &m_b.cabeza);
    u32(8, reinterpret_cast<uint32_t*>(&m_b.inclinacion));
    u32(12, &m_b.velocidadCabeza);
    f32s(16, m_b.normalIzq, 2);
    f32s(24, m_b.normalDer, 2);
    f32s(32, m_b.normalCercanaIzq, 2);
    f32s(40, m_b.normalCercanaDer, 2);
    f32s(48, m_b.puntoCercanoIzq, 2);
    f32s(56, m_b.puntoCercanoDer, 2);
    u32(64, &m_b.amplitudCercana);
    f32s(68, &m_b.radioCercano2, 1);
    f32s(72, &m_b.factorLongitud, 1);
    u32(76, reinterpret_cast<uint32_t*>(&m_b.tipo));
    u8(80, &m_b.paridad);
    f32s(84, &m_b.longitud2, 1);
    f32s(88, &m_b.bandaLejana2, 1);
    f32s(92, &m_b.bandaCercana2, 1);
    f32s(96, &m_b.bandaMedia2, 1);
    u8(100, &m_b.cercanoCompleto);
    u8(101, &m_b.visionReducida);
    // The three corners are stored one after another as x and y pairs, so six floats from the
    // first element cover them all.
    f32s(104, &m_b.esquinas[0][0], 6);
    f32s(128, &m_b.caja[0][0], 4);
    f32s(144, &m_b.alturaOjos, 1);
    u8(148, &m_b.recalculaSiempre);
    u8(149, &m_b.extensionActiva);
    return bEscribe ? SerializeDatos(flujo, 1, b, TAM_BLOQUE) : mal ? 1 : 0;
}

int32_t VistaTriangular::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reset before the base is read, so an unloaded or failed record leaves no cone values from
    // the previous game.
    if (!bEscribe) m_b = CBloque();
    if (Vista::Serialize(bEscribe, flujo)) return 1;
    // An unloaded base is followed by no cone block, so reading on would consume someone else's
    // data.
    if (!m_bCargada) return 0;
    if (SerializeBloque(bEscribe, flujo)) {
        m_bCargada = 0;
        return 1;
    }
    return 0;
}
