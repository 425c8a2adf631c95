// Delta-coded masks: band encoding, checking of attached blocks, the shared band cache and row decoding.
#include "EngineGrafico/Escenario/CMascaraGraficaDelta.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

namespace {

// Encodes, checks and decodes masks stored in bands of 8 rows. A block starts with a table of
// 32-bit band offsets, followed by the band data; bit 0 of a band's first byte is 1 for spans and
// 0 for block codes. Build encodes another mask, while Attach and Allocate take blocks encoded
// elsewhere, which Valida walks band by band. Decodifica reads block bands directly, but expands
// span bands into g_cache, one entry per instance number shared by all masks, which Free empties
// when the last live mask goes.
constexpr int32_t TRAMOS_MAXIMOS = 6;
constexpr int32_t ANCHO_MAXIMO_TRAMOS = 1023; // columns are 10-bit fields
constexpr int32_t LADO_MAXIMO = 1 << 15;
constexpr int32_t DELTA_MINIMO = -7, DELTA_MAXIMO = 8; // a full record's 4-bit delta fields

// A run of covered pixels from ini up to but not including fin. dIni and dFin are added to the
// ends on entering the next row, and the suave flags say that the first or last pixel has coverage
// 1.
struct Tramo {
    int32_t ini = 0, fin = 0, dIni = 0, dFin = 0;
    uint8_t suaveIni = 0, suaveFin = 0;
};

struct FilaTramos {
    int32_t cuenta = 0;
    std::array<Tramo, TRAMOS_MAXIMOS> tramos;
};

// One decoded span band per instance number; the owner is kept so that a mask never reads a band
// another mask left under the same instance.
struct BandaCache {
    const void* mascara = nullptr;
    int32_t banda = -1;
    std::array<FilaTramos, 8> filas;
};

std::vector<BandaCache> g_cache;
int32_t g_vivas = 0;

// The index must not be negative. Growing may move the entries, so take references into g_cache
// only after this call.
void AseguraCache(int32_t indice) {
    size_t necesita = size_t(indice) + 1;
    if (g_cache.size() < necesita) g_cache.resize(std::max(necesita, g_cache.size() * 2));
}

// Holds one 2-bit slot per block plus the unused slot 0. A width of 64 has 8 blocks, so 9 slots in
// 3 bytes; some widths get a spare byte, such as 24, where 4 slots take 2 bytes. Encoder and
// decoder must agree on this size, because the literals start right after it.
uint32_t TamCabeceraBloques(int32_t ancho) {
    return uint32_t((ancho / 8 + 1) / 4 + 1);
}
int32_t NumBloques(int32_t ancho) {
    return (ancho + 7) / 8;
}
// Slot 5 is bits 2 and 3 of byte 1.
uint32_t Codigo(const uint8_t* p, int32_t slot) {
    return (p[slot >> 2] >> ((slot & 3) * 2)) & 3;
}

// Bit 0 marks a full record and bit 1 stays 0. Adding 7 maps the deltas -7 to 8 onto 0 to 15. A
// span from 10 to 20 with hard ends and no movement gives 0x02814771.
uint32_t RegistroCompleto(const Tramo& t) {
    return 1u | uint32_t(t.suaveFin) << 2 | uint32_t(t.suaveIni) << 3 | uint32_t(t.dFin + 7) << 4 |
           uint32_t(t.dIni + 7) << 8 | uint32_t(t.fin) << 12 | uint32_t(t.ini) << 22;
}

Tramo LeeCompleto(uint32_t w) {
    Tramo t;
    t.suaveFin = (w >> 2) & 1;
    t.suaveIni = (w >> 3) & 1;
    t.dFin = int32_t((w >> 4) & 15) - 7;
    t.dIni = int32_t((w >> 8) & 15) - 7;
    t.fin = int32_t((w >> 12) & 1023);
    t.ini = int32_t(w >> 22);
    return t;
}

// Walks a span band; with filas it also decodes it. False when a record runs past the band or a
// field is not what the encoding allows.
bool RecorreTramos(const uint8_t* p, uint32_t tam, std::array<FilaTramos, 8>* filas) {
    FilaTramos cur;
    // Byte 0 has one bit per row that carries a record. The band must hold at least this byte,
    // which Banda ensures by refusing empty bands.
    uint32_t i = 1;
    for (int32_t r = 0; r < 8; ++r) {
        // The deltas apply before the row's record is read, so a record describes the row it
        // stands on, and its new deltas act from the following row.
        for (int32_t s = 0; s < cur.cuenta; ++s) {
            cur.tramos[size_t(s)].ini += cur.tramos[size_t(s)].dIni;
            cur.tramos[size_t(s)].fin += cur.tramos[size_t(s)].dFin;
        }
        if (p[0] & (1u << r)) {
            if (i >= tam) return false;
            uint8_t cab = p[i++];
            // An odd byte replaces the whole list, an even one marks the spans that change: 5
            // means two full records follow, 6 means spans 0 and 1 each have a record.
            if (cab & 1) {
                if ((cab >> 1) > TRAMOS_MAXIMOS) return false;
                cur.cuenta = cab >> 1;
                for (int32_t s = 0; s < cur.cuenta; ++s) {
                    // i never passes tam, so this unsigned difference cannot wrap.
                    if (tam - i < 4) return false;
                    uint32_t w = le::Load32(p + i);
                    i += 4;
                    if ((w & 3) != 1) return false;
                    cur.tramos[size_t(s)] = LeeCompleto(w);
                }
            } else {
                uint32_t marcas = cab >> 1;
                // A mark beyond the current span count has no span to change.
                if (marcas >> cur.cuenta) return false;
                for (int32_t s = 0; s < cur.cuenta; ++s) {
                    if (!(marcas & (1u << s))) continue;
                    if (i >= tam) return false;
                    Tramo& t = cur.tramos[size_t(s)];
                    if (p[i] & 1) {
                        if (tam - i < 4) return false;
                        uint32_t w = le::Load32(p + i);
                        i += 4;
                        if (w & 2) return false;
                        t = LeeCompleto(w);
                    } else {
                        // A one-byte record leaves the position alone, sets both soft flags and
                        // changes each delta by -1, 0 or 1. The byte 0x60 adds 1 to dFin, keeps
                        // dIni and clears both flags.
                        uint8_t b = p[i++];
                        if (b & 2) return false;
                        t.suaveFin = (b >> 2) & 1;
                        t.suaveIni = (b >> 3) & 1;
                        t.dFin += int32_t((b >> 4) & 3) - 1;
                        t.dIni += int32_t((b >> 6) & 3) - 1;
                    }
                }
            }
        }
        // Rows without a record are stored too, with their spans moved by the deltas.
        if (filas) (*filas)[size_t(r)] = cur;
    }
    return true;
}

// Each code 3 needs 16 bytes after the codes, so counting them gives the least size the band must
// have.
bool ValidaBloques(const uint8_t* p, uint32_t tam, int32_t ancho) {
    uint32_t cab = TamCabeceraBloques(ancho);
    if (tam < cab) return false;
    uint64_t literales = 0;
    for (int32_t k = 0; k < NumBloques(ancho); ++k)
        literales += Codigo(p, k + 1) == 3;
    return cab + literales * 16 <= tam;
}

// Cuts a row of coverage into spans; false when it has more than the encoding holds.
bool CortaFila(const uint8_t* v, int32_t ancho, FilaTramos& f) {
    f.cuenta = 0;
    int32_t x = 0;
    while (x < ancho) {
        if (v[x] == 0) {
            ++x;
            continue;
        }
        if (f.cuenta == TRAMOS_MAXIMOS) return false;
        Tramo t;
        t.ini = x;
        if (v[x] == 1) t.suaveIni = 1, ++x;
        while (x < ancho && v[x] == 2)
            ++x;
        if (x < ancho && v[x] == 1) t.suaveFin = 1, ++x;
        t.fin = x;
        f.tramos[size_t(f.cuenta++)] = t;
    }
    return true;
}

bool Cabe(int32_t d) {
    return d >= DELTA_MINIMO && d <= DELTA_MAXIMO;
}

// Span form of a band of n rows; false when a row has too many spans.
bool CodificaTramos(const uint8_t* cob, int32_t ancho, int32_t n, std::vector<uint8_t>& out) {
    std::array<FilaTramos, 8> filas;
    for (int32_t r = 0; r < n; ++r)
        if (!CortaFila(cob + size_t(r) * size_t(ancho), ancho, filas[size_t(r)])) return false;
    out.assign(1, 0);
    FilaTramos cur; // what the decoder holds, kept in step so every row decodes exactly
    for (int32_t r = 0; r < n; ++r) {
        for (int32_t s = 0; s < cur.cuenta; ++s) {
            cur.tramos[size_t(s)].ini += cur.tramos[size_t(s)].dIni;
            cur.tramos[size_t(s)].fin += cur.tramos[size_t(s)].dFin;
        }
        FilaTramos quiere = filas[size_t(r)];
        bool ultima = r == n - 1;
        // Deltas to the next row when it has the same count and they fit; otherwise 0, and the next
        // row corrects its position with a full record.
        for (int32_t s = 0; s < quiere.cuenta; ++s) {
            Tramo& t = quiere.tramos[size_t(s)];
            if (!ultima && filas[size_t(r + 1)].cuenta == quiere.cuenta) {
                const Tramo& sig = filas[size_t(r + 1)].tramos[size_t(s)];
                // A span from 10 to 20 followed by one from 12 to 19 gets dIni 2 and dFin -1.
                t.dIni = sig.ini - t.ini;
                t.dFin = sig.fin - t.fin;
                if (!Cabe(t.dIni) || !Cabe(t.dFin)) t.dIni = t.dFin = 0;
            }
        }
        // A new span count can only be expressed by rewriting the whole list; a row without spans
        // then costs the single byte 1.
        if (r == 0 || quiere.cuenta != cur.cuenta) {
            out[0] |= uint8_t(1u << r);
            out.push_back(uint8_t(quiere.cuenta * 2 + 1));
            for (int32_t s = 0; s < quiere.cuenta; ++s) {
                uint8_t w[4];
                le::Store32(w, RegistroCompleto(quiere.tramos[size_t(s)]));
                out.insert(out.end(), w, w + 4);
            }
            cur = quiere;
            continue;
        }
        std::vector<uint8_t> registros;
        uint32_t marcas = 0;
        for (int32_t s = 0; s < quiere.cuenta; ++s) {
            Tramo& c = cur.tramos[size_t(s)];
            Tramo q = quiere.tramos[size_t(s)];
            // The last row's deltas are never used: keep the decoder's.
            if (ultima) q.dIni = c.dIni, q.dFin = c.dFin;
            int32_t cIni = q.dIni - c.dIni, cFin = q.dFin - c.dFin;
            // The one-byte form cannot correct a position or change a delta by more than 1, so
            // either case takes the 4-byte record.
            bool completo = c.ini != q.ini || c.fin != q.fin || std::abs(cIni) > 1 || std::abs(cFin) > 1;
            if (completo) {
                if (ultima) q.dIni = q.dFin = 0;
                uint8_t w[4];
                le::Store32(w, RegistroCompleto(q));
                registros.insert(registros.end(), w, w + 4);
                c = q;
            } else if (cIni || cFin || c.suaveIni != q.suaveIni || c.suaveFin != q.suaveFin) {
                registros.push_back(
                    uint8_t(q.suaveFin << 2 | q.suaveIni << 3 | (cFin + 1) << 4 | (cIni + 1) << 6));
                // cur must take over what the decoder will hold after this record, or the
                // following rows would be compared with the wrong state.
                c = q;
            } else {
                continue;
            }
            marcas |= 1u << s;
        }
        // A row the deltas already predict takes no bytes: a band with one straight-sided span is
        // 6 bytes, all spent on byte 0 and the record of row 0.
        if (!marcas) continue;
        out[0] |= uint8_t(1u << r);
        out.push_back(uint8_t(marcas << 1));
        out.insert(out.end(), registros.begin(), registros.end());
    }
    return true;
}

// Codes 0 to 2 stand for a block of that one coverage and 3 for a literal. Columns past the width
// and rows past n do not count towards uniformity and stay 0 in the literal.
void CodificaBloques(const uint8_t* cob, int32_t ancho, int32_t n, std::vector<uint8_t>& out) {
    uint32_t cab = TamCabeceraBloques(ancho);
    out.assign(cab, 0);
    for (int32_t k = 0; k < NumBloques(ancho); ++k) {
        uint8_t literal[16] = {};
        int32_t x0 = k * 8, x1 = std::min(x0 + 8, ancho);
        // With n 0 the band starts at the end of the coverage data, so nothing may be read from
        // it.
        uint8_t primero = n > 0 ? cob[x0] & 3 : 0;
        bool uniforme = true;
        for (int32_t r = 0; r < n; ++r)
            for (int32_t x = x0; x < x1; ++x) {
                uint8_t v = cob[size_t(r) * size_t(ancho) + size_t(x)] & 3;
                uniforme = uniforme && v == primero;
                int32_t i = x - x0;
                // Each row takes 2 bytes with 4 pixels in each: row 3, column 5 is bits 2 and 3 of
                // byte 7.
                literal[2 * r + i / 4] |= uint8_t(v << ((i & 3) * 2));
            }
        uint32_t codigo = n == 0 ? 0 : (uniforme && primero < 3 ? primero : 3);
        // Using slot k + 1 leaves slot 0 at zero, and with it the bit that tells block bands from
        // span bands.
        out[size_t(k + 1) >> 2] |= uint8_t(codigo << (((k + 1) & 3) * 2));
        if (codigo == 3) out.insert(out.end(), literal, literal + 16);
    }
}

inline void Pone(uint8_t* out, int32_t i, uint8_t v, bool combina) {
    out[i] = combina ? std::max(out[i], v) : v;
}

} // namespace

int32_t CMascaraGraficaDelta::MascarasVivas() {
    return g_vivas;
}

// May be called repeatedly: m_vivo makes each use count down g_vivas only once.
void CMascaraGraficaDelta::Free() {
    if (m_vivo) {
        m_vivo = false;
        // Swapping with an empty vector gives the memory back, which clear would not do.
        if (--g_vivas == 0) std::vector<BandaCache>().swap(g_cache);
    }
    // A later mask could get this same address, so entries naming it must go or their spans would
    // be taken for the new mask's.
    for (auto& c : g_cache)
        if (c.mascara == this) c.banda = -1, c.mascara = nullptr;
    m_propio.clear();
    m_bloque = nullptr;
    m_tam = 0;
    CMascaraGrafica::Free();
}

bool CMascaraGraficaDelta::Usa(const CRectangulo& r) {
    Free();
    if (r.ancho <= 0 || r.alto <= 0 || r.ancho > LADO_MAXIMO || r.alto > LADO_MAXIMO) {
        plat::Traza("Delta mask: bad rectangle %dx%d", r.ancho, r.alto);
        return false;
    }
    Init();
    rect = r;
    recorte = {0, 0, r.ancho, r.alto};
    // Set only after Init, because Init calls the virtual Free, which would clear m_vivo and count
    // the mask down again.
    m_vivo = true;
    ++g_vivas;
    return true;
}

// The data is not copied, so it must outlive the mask or its next Free.
bool CMascaraGraficaDelta::Attach(const CRectangulo& r, const uint8_t* datos, uint32_t tam) {
    if (!datos || !Usa(r)) {
        Free();
        return false;
    }
    // Assigned after Usa, which clears both fields through Free.
    m_bloque = datos;
    m_tam = tam;
    if (!Valida()) {
        plat::Traza("Delta mask: malformed data (%u bytes for %dx%d)", tam, r.ancho, r.alto);
        Free();
        return false;
    }
    return true;
}

// The zeroed table makes band 0 empty whenever there are two or more bands, so Valida fails until
// the table is filled.
bool CMascaraGraficaDelta::Allocate(const CRectangulo& r, uint32_t tam) {
    if (!Usa(r)) return false;
    m_propio.assign(size_t(NumBandas()) * 4 + tam, 0);
    m_bloque = m_propio.data();
    m_tam = uint32_t(m_propio.size());
    return true;
}

// Offsets count from the end of the table, and a band ends where the next one starts. With 3
// bands, starts 0, 6 and 10 and 15 data bytes, band 1 is 4 bytes at block offset 18. Starts must
// rise strictly, so a band found here has at least one byte.
bool CMascaraGraficaDelta::Banda(uint32_t b, const uint8_t*& p, uint32_t& tam) const {
    uint32_t tabla = NumBandas() * 4;
    if (!m_bloque || m_tam < tabla || b >= NumBandas()) return false;
    uint32_t datos = m_tam - tabla;
    uint32_t ini = le::Load32(m_bloque + 4 * b);
    uint32_t fin = b + 1 < NumBandas() ? le::Load32(m_bloque + 4 * (b + 1)) : datos;
    if (ini >= fin || fin > datos) return false;
    p = m_bloque + tabla + ini;
    tam = fin - ini;
    return true;
}

bool CMascaraGraficaDelta::Valida() const {
    for (uint32_t b = 0; b < NumBandas(); ++b) {
        const uint8_t* p;
        uint32_t tam;
        if (!Banda(b, p, tam)) return false;
        bool ok = (p[0] & 1) ? RecorreTramos(p, tam, nullptr) : ValidaBloques(p, tam, rect.ancho);
        if (!ok) return false;
    }
    return true;
}

// Everything is read and encoded before Usa frees this mask, so a failure up to there keeps its
// old contents. The source stays clipped to its own rectangle.
bool CMascaraGraficaDelta::Build(CMascaraGrafica& fuente) {
    CRectangulo r = fuente.rect;
    if (r.ancho <= 0 || r.alto <= 0 || r.ancho > LADO_MAXIMO || r.alto > LADO_MAXIMO) return false;
    std::vector<uint8_t> cob(size_t(r.ancho) * size_t(r.alto));
    // Clipping to its own rectangle makes row and column 0 of the requests those of the mask.
    fuente.SetClip(0, r);
    for (int32_t y = 0; y < r.alto; ++y)
        if (fuente.EscribeFila(0, y, 0, r.ancho, cob.data() + size_t(y) * size_t(r.ancho))) return false;
    bool sinTramos =
        r.ancho > ANCHO_MAXIMO_TRAMOS || std::any_of(cob.begin(), cob.end(), [](uint8_t v) { return v > 2; });
    // Must match NumBandas, which cannot be used yet because rect is still the old one. A height
    // of 16 gives 3 bands, the last without rows and stored as block codes alone.
    uint32_t bandas = uint32_t(r.alto) / 8 + 1;
    std::vector<uint8_t> tabla(size_t(bandas) * 4), datos, bloques, tramos;
    for (uint32_t b = 0; b < bandas; ++b) {
        int32_t y0 = int32_t(b) * 8, n = std::min(8, r.alto - y0);
        const uint8_t* banda = cob.data() + size_t(y0) * size_t(r.ancho);
        CodificaBloques(banda, r.ancho, n, bloques);
        bool conTramos = !sinTramos && n > 0 && CodificaTramos(banda, r.ancho, n, tramos);
        // On equal size the span form is chosen.
        const auto& elegida = conTramos && tramos.size() <= bloques.size() ? tramos : bloques;
        le::Store32(tabla.data() + 4 * b, uint32_t(datos.size()));
        datos.insert(datos.end(), elegida.begin(), elegida.end());
    }
    if (!Usa(r)) return false;
    m_propio = std::move(tabla);
    m_propio.insert(m_propio.end(), datos.begin(), datos.end());
    m_bloque = m_propio.data();
    m_tam = uint32_t(m_propio.size());
    return true;
}

int32_t CMascaraGraficaDelta::SetClip(int32_t indice, const CRectangulo& r) {
    CMascaraGrafica::SetClip(indice, r);
    if (indice >= 0) {
        AseguraCache(indice);
        // Makes the next span row of this instance decode its band afresh.
        g_cache[size_t(indice)].banda = -1;
    }
    return 0;
}

void CMascaraGraficaDelta::Decodifica(int32_t indice, int32_t filaMascara, int32_t c, int32_t n, uint8_t* out,
                                      bool combina) {
    const uint8_t* p;
    uint32_t tam;
    if (filaMascara < 0 || filaMascara >= rect.alto || c < 0 || c + n > rect.ancho ||
        !Banda(uint32_t(filaMascara) / 8, p, tam))
        return;
    int32_t fr = filaMascara & 7;
    if (!(p[0] & 1)) {
        uint32_t cab = TamCabeceraBloques(rect.ancho);
        if (tam < cab) return;
        // Literals are stored only for code 3, in block order, so those left of c must be counted
        // first. With codes 1, 3, 0, 3 and c 24, one is skipped and block 3 reads the second
        // literal.
        int32_t literal = 0;
        for (int32_t k = 0; k < c / 8; ++k)
            literal += Codigo(p, k + 1) == 3;
        for (int32_t x = c; x < c + n;) {
            int32_t k = x / 8, fin = std::min((k + 1) * 8, c + n);
            uint32_t codigo = Codigo(p, k + 1);
            if (codigo == 3) {
                if (cab + 16 * uint32_t(literal + 1) > tam) return; // an unchecked block
                const uint8_t* lit = p + cab + 16 * literal++;
                for (; x < fin; ++x) {
                    int32_t i = x - k * 8;
                    // A pixel pair of 3 exists only in a damaged block: it answers as covered.
                    const uint8_t v = uint8_t((lit[2 * fr + i / 4] >> ((i & 3) * 2)) & 3);
                    Pone(out, x - c, v == 3 ? 2 : v, combina);
                }
            } else if (!combina || codigo) {
                for (; x < fin; ++x)
                    Pone(out, x - c, uint8_t(codigo), combina);
            } else {
                x = fin;
            }
        }
        return;
    }
    if (indice < 0) return;
    AseguraCache(indice);
    BandaCache& cache = g_cache[size_t(indice)];
    int32_t banda = filaMascara / 8;
    // Successive rows of one band decode it once; another mask or band under the same instance
    // replaces the entry.
    if (cache.mascara != this || cache.banda != banda) {
        if (!RecorreTramos(p, tam, &cache.filas)) return;
        cache.mascara = this;
        cache.banda = banda;
    }
    // Spans paint only their own pixels, so the gaps between them are cleared beforehand.
    if (!combina) memset(out, 0, size_t(n));
    const FilaTramos& f = cache.filas[size_t(fr)];
    for (int32_t s = 0; s < f.cuenta; ++s) {
        const Tramo& t = f.tramos[size_t(s)];
        // Ends become relative to out: a span from 10 to 14 with both ends soft, read from column
        // 8, sets out[2] and out[5] to 1 and out[3] and out[4] to 2.
        int32_t a = t.ini - c, b = t.fin - c;
        if (b <= 0 || a >= n || a >= b) continue;
        // A soft pixel outside the range is not drawn; an end exactly at the range's end still is.
        if (a < 0)
            a = 0;
        else if (t.suaveIni) {
            if (!combina || !out[a]) out[a] = 1;
            ++a;
        }
        if (b > n)
            b = n;
        else if (t.suaveFin && b - 1 >= a) {
            if (!combina || !out[b - 1]) out[b - 1] = 1;
            --b;
        }
        // 2 is the highest coverage, so writing and combining store the same value.
        for (int32_t x = a; x < b; ++x)
            out[x] = 2;
    }
}
