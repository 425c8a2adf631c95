// The world's blast: growth, the reach tests and the impact message.
#include "Juego/Efectos/CExplosionMundo.h"

#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t CAUSA_EXPLOSION = 11;
constexpr int32_t MAX_TOCADOS = 100000;
} // namespace

// Restarts the blast from the kind's data and empties the hit list, so an object used again can
// hit the same units. The stored kind is the one in the data record, not the argument, and later
// damage and name lookups use it.
void CExplosionMundo::Init(const float* p, CSector* s, int32_t t, CBicho* f, float radioNormal,
                           float radioDificil) {
    const DatosExplosion& d = GetDatosExplosion(t);
    tipo = d.tipo;
    radio = d.valorA;
    radioMaximo = d.radio;
    altura = d.valorB;
    crecimiento = d.valorC;
    numTicks = d.cuentaD;
    // A grenade's life is scaled with its radius: with a table count of 10, a normal radius of 150
    // and a hard one of 100, it lasts 15 ticks. The product is truncated to whole ticks.
    if (tipo == EXPLO_GRANADA && radioNormal > 0.0f && radioDificil > 0.0f) {
        radioMaximo = radioNormal;
        numTicks = int32_t(float(d.cuentaD) * radioNormal / radioDificil);
    }
    for (int k = 0; k < 3; ++k)
        pos[k] = p[k];
    sector = s;
    fuente = f;
    ticksHechos = 0;
    tocados.clear();
    valido = 1;
}

// The radius still grows on the tick that returns false. Starting at 10 with growth 20, maximum 45
// and 3 ticks, it goes 30, 45, 45 and the calls give true, true, false. Further calls change
// nothing.
bool CExplosionMundo::Update() {
    if (!valido || ticksHechos >= numTicks) return false;
    ++ticksHechos;
    radio = std::min(radio + crecimiento, radioMaximo);
    return ticksHechos < numTicks;
}

bool CExplosionMundo::IsTocado(const CBicho* b) const {
    return std::find(tocados.begin(), tocados.end(), b) != tocados.end();
}

// The list and the source hold plain pointers, so a unit has to be dropped here before it is
// deleted; otherwise Serialize and Golpea would use a dead pointer.
void CExplosionMundo::Olvida(const CBicho* b) {
    tocados.erase(std::remove(tocados.begin(), tocados.end(), b), tocados.end());
    if (fuente == b) fuente = nullptr;
}

// Tries two lines to the same end point, starting 0.5 and then 25 above the centre, and one free
// line is enough. Without a world, scenario or sector there is nothing to test against and the way
// counts as free.
bool CExplosionMundo::LineaLibre(int32_t escenario, const float* q, float subidaFin) const {
    CMundo* mundo = GetMundo();
    CEscenario* esc = mundo ? mundo->GetEscenario(escenario) : nullptr;
    if (!esc || !sector) return true;
    // A low wall shelters from a blast at ground level but not from one raised above it.
    for (float subida : {0.5f, 25.0f}) {
        CSector* fin = nullptr;
        CPunto3D punto;
        if (esc->TestLineaExplosion({pos[0], pos[1], pos[2] + subida}, {q[0], q[1], q[2] + subidaFin}, sector,
                                    &fin, &punto))
            return true;
    }
    return false;
}

// The unit enters the hit list before the message goes out, so whatever the message sets off
// already finds it marked. The impact data lives on this stack frame and is valid only during the
// call.
void CExplosionMundo::Golpea(CBicho* b, int32_t valor) {
    tocados.push_back(b);
    CDatosImpacto datos;
    datos.fuente = fuente;
    datos.causa.Set(CAUSA_EXPLOSION, -1, fuente);
    datos.causa.SetValor(valor);
    for (int k = 0; k < 3; ++k)
        datos.pos[k] = pos[k];
    datos.sector = sector;
    plat::Traza("Explosion %s: alcanza a %s (radio %.1f)", GetNombreTipoExplosion(tipo), b->GetNombre(),
                double(radio));
    b->RecibeMensaje(MSG_IMPACTO, &datos);
}

// The cheap tests come first and the line test last. A unit out of reach or behind cover is not
// marked, so a later tick with a larger radius can still hit it.
bool CExplosionMundo::Aplica(CBicho* b, int32_t escenario) {
    if (!valido || !b || b == fuente || b->GetEscenario() != escenario || IsTocado(b)) return false;
    if (b->m_bFantasma) return false;
    CForma* forma = b->GetVolumenColision();
    if (!forma) return false;
    const float* q = b->GetPosicion();
    // The two height ranges overlap when the bottom of one lies inside the other. A blast from 0
    // to 100 reaches a unit from 80 to 140 through the second half of the test.
    const bool vertical =
        (pos[2] >= q[2] && pos[2] <= q[2] + forma->altura) || (q[2] >= pos[2] && q[2] <= pos[2] + altura);
    if (!vertical) return false;
    const float dx = q[0] - pos[0], dy = q[1] - pos[1];
    // The unit's own radius extends the reach, and touching counts: radius 40 plus 10 gives 50, so
    // a unit 30 and 40 away on the two axes is hit. Comparing squares avoids a root.
    const float alcance = radio + forma->GetRadio();
    if (dx * dx + dy * dy > alcance * alcance) return false;
    if (!LineaLibre(escenario, q, 0.5f)) return false;
    Golpea(b, GetDanoExplosion(tipo));
    return true;
}

// Shares the hit list with Aplica, so a unit reached through its own body and through its dummy is
// hurt once. Without a volume the height test is skipped and the reach is the bare radius.
bool CExplosionMundo::AplicaDummy(CBicho* b, int32_t escenario, int32_t escenarioDummy) {
    CDummy* d = b ? GetDummyBicho(b) : nullptr;
    if (!valido || !d || b == fuente || escenarioDummy != escenario || IsTocado(b) ||
        !d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO))
        return false;
    if (b->m_bFantasma) return false;
    const float* q = d->pos;
    const CForma* forma = d->volumen;
    const float alto = forma ? forma->altura : 0.0f;
    const bool vertical =
        (pos[2] >= q[2] && pos[2] <= q[2] + alto) || (q[2] >= pos[2] && q[2] <= pos[2] + altura);
    if (forma && !vertical) return false;
    const float dx = q[0] - pos[0], dy = q[1] - pos[1];
    const float alcance = radio + (forma ? const_cast<CForma*>(forma)->GetRadio() : 0.0f);
    if (dx * dx + dy * dy > alcance * alcance) return false;
    // The line ends just above the top of the body's volume, while Aplica aims 0.5 above the
    // unit's feet.
    if (!LineaLibre(escenario, q, alto + 0.5f)) return false;
    if (!b->EstaVivo()) {
        // The body of a dead unit is dropped once: its owner takes no further hit through it.
        plat::Traza("Explosion %s: el dummy de %s, muerto, no se golpea", GetNombreTipoExplosion(tipo),
                    b->GetNombre());
        tocados.push_back(b);
        return false;
    }
    plat::Traza("Explosion %s: alcanza al dummy de %s", GetNombreTipoExplosion(tipo), b->GetNombre());
    Golpea(b, GetDanoExplosion(tipo));
    return true;
}

// The height range is open and reaches both ways from the centre: at height 50 with altura 100, a
// window between -50 and 150 is taken. No line is tested, so walls do not shelter a window.
bool CExplosionMundo::AplicaVentana(CBicho* b, int32_t escenario) {
    if (!valido || !b || b == fuente || b->GetEscenario() != escenario || IsTocado(b)) return false;
    const float* q = b->GetPosicion();
    if (!(pos[2] - altura < q[2] && q[2] < pos[2] + altura)) return false;
    const float dx = q[0] - pos[0], dy = q[1] - pos[1];
    if (dx * dx + dy * dy >= radio * radio) return false;
    // A window takes the blast without a damage of its own: it passes it on.
    Golpea(b, -1);
    return true;
}

// The blast circle is tested against the door's turned footprint, since a long leaf can be touched
// far from its position. Without a shape the position itself must lie within the radius. Height is
// not compared here.
bool CExplosionMundo::AplicaPuerta(CBicho* b, int32_t escenario) {
    if (!valido || !b || b == fuente || b->GetEscenario() != escenario || IsTocado(b)) return false;
    const float* q = b->GetPosicion();
    const float dx = q[0] - pos[0], dy = q[1] - pos[1];
    CForma* forma = b->GetVolumenColision();
    if (forma ? !IntersectaCirculoForma({pos[0], pos[1]}, radio, forma, {q[0], q[1], q[2]}, b->GetAngulo())
              : dx * dx + dy * dy > radio * radio)
        return false;
    if (!LineaLibre(escenario, q, 0.5f)) return false;
    Golpea(b, GetDanoExplosion(tipo));
    return true;
}

// An inactive blast is a single zero byte. The fields are joined with | rather than ||, so each is
// passed to the stream in this order even after one fails. The comma returns clear valido and give
// 1, after which Update and the Aplica methods refuse to act.
int32_t CExplosionMundo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (SerializeU8(e, &valido, f) != 0) return 1;
    if (!valido) return 0;
    if ((SerializeF32(e, &radio, f) | SerializeF32(e, &altura, f) | SerializeF32s(e, pos, 3, f) |
         SerializeRefEnte(e, &sector, f) | SerializeRefBicho(e, &fuente, f) | SerializeI32(e, &tipo, f) |
         SerializeF32(e, &radioMaximo, f) | SerializeF32(e, &crecimiento, f) | SerializeI32(e, &numTicks, f) |
         SerializeI32(e, &ticksHechos, f)) != 0)
        return valido = 0, 1;
    // Checked only on reading: the kind is used for table lookups, and a radius that is not a
    // number would make the distance comparisons meaningless.
    if (!e &&
        (tipo < 0 || tipo >= NUM_TIPOS_EXPLOSION || !std::isfinite(radio) || !std::isfinite(radioMaximo))) {
        plat::Traza("Explosion: registro de partida no valido (tipo %d)", int(tipo));
        return valido = 0, 1;
    }
    int32_t n = int32_t(tocados.size());
    if (SerializeI32(e, &n, f) != 0) return valido = 0, 1;
    if (!e) {
        // The count is bounded before it sizes the list, so a damaged record cannot ask for a huge
        // allocation.
        if (n < 0 || n > MAX_TOCADOS) return valido = 0, 1;
        tocados.assign(size_t(n), nullptr);
    }
    for (CBicho*& b : tocados)
        if (SerializeRefBicho(e, &b, f) != 0) return valido = 0, 1;
    return 0;
}
