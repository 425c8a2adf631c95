// The column behind the sergeant: one rank moved up per tick, the forming up in ranks in front of
// him, and the half circle round a point the column closes in on.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t TIPO_MOVIMIENTO_PIE = 6;
constexpr double PI = 3.141592653589793;

// A full turn is the whole 32-bit range: 0x40000000 gives a quarter turn, PI/2, and 0x80000000
// gives PI.
float Radianes(uint32_t angulo) {
    return float(double(angulo) * (2.0 * PI / 4294967296.0));
}

} // namespace

// Cuts the straight walk from `origen` to `destino` short where it is blocked and fills in the
// sector reached. If `origen` has no sector or scenario the walk is not tested, and `destino`
// stands as given provided it has a sector.
void AjustarDestino(CPosPatrulla& destino, const CPosPatrulla& origen) {
    CSector* inicio = origen.sector;
    if (inicio && inicio->escenario) {
        const CPunto3D s{origen.pos[0], origen.pos[1], origen.pos[2]};
        const CPunto3D e{destino.pos[0], destino.pos[1], destino.pos[2]};
        CSector* fin = nullptr;
        CPunto3D parada{e};
        const bool pasa =
            inicio->escenario->TestMovimientoTipo(s, e, inicio, TIPO_MOVIMIENTO_PIE, &fin, &parada, nullptr, nullptr);
        if (!pasa) {
            const float dx = parada.x - s.x, dy = parada.y - s.y, dz = parada.z - s.z;
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (d > 1.0f) {
                // Backs off one unit from the stopping point, along the line walked: blocked at 10
                // units, k is 0.9 and the destination lies at 9. The sector is then looked up
                // again for the new point.
                const float k = (d - 1.0f) / d;
                const CPunto3D atras{s.x + dx * k, s.y + dy * k, s.z + dz * k};
                destino.pos[0] = atras.x, destino.pos[1] = atras.y, destino.pos[2] = atras.z;
                fin = inicio->escenario->GetSectorDestino(s, atras, inicio);
            } else {
                // At one unit or less, backing off would land on or behind the start, so the start
                // itself is used.
                std::memcpy(destino.pos, origen.pos, sizeof destino.pos);
                fin = inicio;
            }
        }
        destino.sector = fin;
    }
    // A point with no sector is given up for the whole of `origen`, position included.
    if (!destino.sector) destino = origen;
}

void EntePatrulla::SeguirColumna() {
    // The column count divides below, so it has to be at least one.
    if (!IsSoldado(0) || m_numColumnas < 1) return;
    // Followers divided by columns, rounded up: 8 members in 3 columns give (8 + 3 - 2) / 3 = 3
    // ranks. The turn then cycles through 0 to 3, where 0 is a tick without orders and 1 to 3 move
    // ranks 0 to 2.
    const int32_t rangos = (m_numMiembros + m_numColumnas - 2) / m_numColumnas;
    const int32_t k = m_turnoColumna % (rangos + 1);
    m_turnoColumna = (m_turnoColumna + 1) & 0x7FFFFFFF;
    if (k == 0) return;
    const int32_t r = k - 1;
    const COrdenSoldado& delLider = GetComporMiembro(0)->GetOrden();
    const float a = Radianes(GetAnguloSargento());
    const float* ps = GetPosSargentoODefecto();
    for (int32_t c = m_numColumnas - 1; c >= 0; --c) {
        // Member 0 is the leader, hence the + 1. With 3 columns, rank 1 and column 2 is member 6;
        // the last rank may be short, so the index is checked.
        const int32_t i = r * m_numColumnas + c + 1;
        if (i >= m_numMiembros || !GetMiembro(i)) continue;
        CPosPatrulla p;
        if (r == 0) {
            // Spreads the front rank evenly about the sergeant, 32 units apart: three columns get
            // 32, 0 and -32, two get 16 and -16.
            const float lateral = (float(c) - float(m_numColumnas - 1) / 2.0f) * -32.0f;
            p.pos[0] = ps[0] - lateral * std::sin(a);
            p.pos[1] = ps[1] + lateral * std::cos(a);
            p.pos[2] = ps[2];
            CPosPatrulla origen{{ps[0], ps[1], ps[2]}, GetSectorSargento()};
            p.sector = origen.sector;
            AjustarDestino(p, origen);
        } else {
            // Later ranks head for where the member directly ahead, one row lower in index, stands
            // now.
            p = PosMiembro(i - m_numColumnas);
        }
        COrdenSoldado o(7, p.pos, p.sector, 0.0f, delLider.Flag, delLider.Indice);
        if (CSoldadoPatrulla* s = GetComporMiembro(i)) {
            const COrdenSoldado& actual = s->GetOrden();
            // An unfinished order of kind 6 is not overwritten by the column.
            if (actual.Tipo == 6 && !(s->GetEstadoOrden() & CSoldadoPatrulla::ORDEN_HECHA)) continue;
        }
        OrdenarMiembro(i, o);
    }
}

void EntePatrulla::Formar(const COrdenSoldado& orden) {
    COrdenSoldado copia = orden;
    const float a = Radianes(GetAnguloSargento());
    const float* pl = GetPosSargentoODefecto();
    // Copied out before the leader gets his order, so every place is worked out from one fixed
    // point.
    const float px = pl[0], py = pl[1], pz = pl[2];
    // The leader is sent with the angle turned by half a turn. The second addition undoes the
    // first, so the soldiers get the angle of `orden` and face the opposite way to him.
    copia.Angulo += 0x80000000u;
    OrdenarSoldado(0, copia);
    copia.Angulo += 0x80000000u;
    const float ca = std::cos(a), sa = std::sin(a);
    Traza("forma en filas ante el sargento (%d en cada fila)", m_numColumnas);
    for (int32_t c = m_numColumnas - 1; c >= 0; --c) {
        const float l = -16.0f * float(m_numColumnas - 1) + 32.0f * float(m_numColumnas - 1 - c);
        int32_t ultimo = -1;
        // Finds the last rank with a member in this column, since the columns can differ in
        // length: with 8 members in 3 columns, column 0 reaches rank 2 and column 1 only rank 1.
        // An empty column leaves -1 and is skipped.
        for (int32_t r = 0; r * m_numColumnas + c + 1 < m_numMiembros; ++r) ultimo = r;
        for (int32_t r = ultimo; r >= 0; --r) {
            const int32_t i = r * m_numColumnas + c + 1;
            // Ranks lie 45, 90, 135 units away, and the minus signs below put them on the side
            // opposite the heading the sergeant had on entry.
            const float b = 45.0f * float(r + 1);
            CPosPatrulla p;
            p.pos[0] = px - b * ca - l * sa;
            p.pos[1] = py - b * sa + l * ca;
            p.pos[2] = pz;
            // The walk is tested from where the member stands, so an obstacle leaves him short on
            // his own side of it.
            const CPosPatrulla desde = PosMiembro(i);
            p.sector = desde.sector;
            AjustarDestino(p, desde);
            COrdenSoldado o = copia;
            std::memcpy(o.Pos, p.pos, sizeof o.Pos);
            o.Sector = p.sector;
            OrdenarMiembro(i, o);
        }
    }
}

void EntePatrulla::GetPosRodeo(float* salida, const float* centro, int32_t i, int32_t n, bool hacia) {
    const float* s = GetPosSargentoODefecto();
    // With `hacia` the arc opens from the centre towards the sergeant, without it on the far side.
    // If the sergeant stands on the centre the direction is zero and the result is the centre
    // itself.
    float dx = hacia ? s[0] - centro[0] : centro[0] - s[0];
    float dy = hacia ? s[1] - centro[1] : centro[1] - s[1];
    float dz = hacia ? s[2] - centro[2] : centro[2] - s[2];
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d > 0.0f) dx /= d, dy /= d, dz /= d;
    const float radio = 60.0f + float(m_aleatorio.Next() % 13);
    dx *= radio, dy *= radio, dz *= radio;
    // Turns from a quarter turn on one side to a quarter turn on the other. For n = 4, members 1,
    // 2 and 3 get 45, 0 and -45 degrees; index 0, the leader, would sit at 90, and the callers
    // leave him out.
    const double giro = PI / 2.0 - double(i) * PI / double(n > 0 ? n : 1);
    const float c = float(std::cos(giro)), sn = float(std::sin(giro));
    salida[0] = centro[0] + dx * c - dy * sn;
    salida[1] = centro[1] + dx * sn + dy * c;
    // Only x and y are turned; the height keeps the slope of the line between centre and sergeant.
    salida[2] = centro[2] + dz;
}

void EntePatrulla::TrazaSemicirculo(const float* centro) const {
    if (m_numMiembros > 1) Traza("se abre en semicirculo en torno a (%.0f %.0f)", double(centro[0]), double(centro[1]));
}

void EntePatrulla::RodearPunto(const COrdenSoldado& orden) {
    const int32_t n = m_numMiembros;
    // The leader gets no order here, so a patrol of one has nothing to do.
    if (n <= 1) return;
    CPosPatrulla centro{{orden.Pos[0], orden.Pos[1], orden.Pos[2]}, orden.Sector};
    TrazaSemicirculo(centro.pos);
    for (int32_t i = n - 1; i >= 1; --i) {
        CPosPatrulla p;
        GetPosRodeo(p.pos, centro.pos, i, n, true);
        p.sector = centro.sector;
        // Tested outwards from the centre, so a blocked place is drawn in towards it.
        AjustarDestino(p, centro);
        COrdenSoldado o = orden;
        std::memcpy(o.Pos, p.pos, sizeof o.Pos);
        o.Sector = p.sector;
        OrdenarMiembro(i, o);
    }
}

void EntePatrulla::Reunir(const COrdenSoldado& ordenLider, const CPosPatrulla& punto) {
    // Unlike RodearPunto, the leader is ordered too, with his own order, while the soldiers get
    // kind 4 whatever his is.
    OrdenarSoldado(0, ordenLider);
    const int32_t n = m_numMiembros;
    TrazaSemicirculo(punto.pos);
    for (int32_t i = n - 1; i >= 1; --i) {
        CPosPatrulla p;
        GetPosRodeo(p.pos, punto.pos, i, n, true);
        p.sector = punto.sector;
        AjustarDestino(p, punto);
        OrdenarMiembro(i, COrdenSoldado(4, p.pos, p.sector, DISTANCIA_LIBRE, 1, 0));
    }
}
