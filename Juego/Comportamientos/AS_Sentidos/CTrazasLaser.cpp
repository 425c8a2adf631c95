// The traces' geometry: a strip that widens from the eye to the target, painted as two triangles.
#include "Juego/Comportamientos/AS_Sentidos/CTrazasLaser.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>
#include <cstring>

namespace {

float Ancho(float t) {
    return 4.5f * t + 0.01f;
}

// Where the unlowered line from the eye to the target meets a sector's floor, as a parameter of the
// line; none (-1) without a sector or when the line runs parallel to the floor.
float CorteSuelo(const CSector* sector, const float* e, const float* destino) {
    if (!sector) return -1.0f;
    const float h0 = sector->GetAltura(e[0], e[1]), h1 = sector->GetAltura(destino[0], destino[1]);
    const float den = (destino[2] - e[2]) - (h1 - h0);
    if (!(std::fabs(den) > 1e-6f)) return -1.0f;
    const float r = (h0 - e[2]) / den;
    return std::isfinite(r) ? r : -1.0f;
}

struct CTira {
    const float* e;
    float d[3];
    float n[2];
    uint32_t color;
    int32_t escenario;
    CConosMundo* conos;

    void Quad(float ta, float tb) const {
        float esquinas[4][3];
        const float wa = Ancho(ta), wb = Ancho(tb);
        for (int k = 0; k < 3; ++k) {
            const float lado = k < 2 ? n[k] : 0.0f;
            esquinas[0][k] = e[k] + ta * d[k] + wa * lado;
            esquinas[1][k] = e[k] + ta * d[k] - wa * lado;
            esquinas[2][k] = e[k] + tb * d[k] - wb * lado;
            esquinas[3][k] = e[k] + tb * d[k] + wb * lado;
        }
        CConosMundo::AddPoligono(conos->trazas, esquinas, 4, color, escenario);
    }
    // One sector's stretch, with a corner where the trace goes into the floor so the part below it
    // can be hidden apart. Only a crossing inside the stretch splits it: one beyond would draw the
    // trace past its own ends.
    void Tramo(float t0, float t1, const CSector* sector, const float* destino) const {
        if (!(t1 > t0)) return;
        const float r = CorteSuelo(sector, e, destino);
        if (r > t0 && r < t1) {
            Quad(t0, r);
            Quad(r, t1);
        } else {
            Quad(t0, t1);
        }
    }
};

void Traza(const CPosOjos& ojos, const float* destino, float bajada, int32_t escenario, uint8_t r, uint8_t g,
           uint8_t b) {
    CConosMundo* conos = GetConosMundo();
    if (!conos || escenario < 0) return;
    CTira tira{ojos.pos, {destino[0] - ojos.pos[0], destino[1] - ojos.pos[1], destino[2] - ojos.pos[2] - bajada},
               {0, 0}, 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b), escenario, conos};
    const float plano = std::sqrt(tira.d[0] * tira.d[0] + tira.d[1] * tira.d[1]);
    // A target straight below or above the eye has no side to widen towards.
    if (!(plano > 0.0f) || !std::isfinite(plano)) return;
    tira.n[0] = -tira.d[1] / plano;
    tira.n[1] = tira.d[0] / plano;
    // One stretch per sector the trace crosses, each cut against its own floor.
    CRecorridoSectores rec;
    rec.Init();
    const CPunto3D a{ojos.pos[0], ojos.pos[1], ojos.pos[2]};
    const CPunto3D z{ojos.pos[0] + tira.d[0], ojos.pos[1] + tira.d[1], ojos.pos[2] + tira.d[2]};
    if (!ojos.sector || rec.Start(a, z, ojos.sector) != 0) {
        tira.Tramo(0.0f, 1.0f, ojos.sector, destino);
        return;
    }
    float previo = 0.0f;
    while (rec.Next()) {
        const float t = rec.t < 1.0f ? rec.t : 1.0f;
        tira.Tramo(previo, t, rec.anterior, destino);
        previo = t;
    }
    tira.Tramo(previo, 1.0f, rec.actual, destino);
    rec.Release();
}

int32_t EscenarioOjos(const CPosOjos& ojos) {
    return ojos.bicho ? ojos.bicho->GetEscenario() : -1;
}

constexpr int32_t BANDO_ALEMAN = 2;

bool Vivo(const CBicho* b) {
    return b && b->EstaVivo();
}

void DibujaSoldado(CBicho* w) {
    if (!Vivo(w) || w->m_bFantasma || w->GetBando() != BANDO_ALEMAN) return;
    const VistaTriangular* v = w->GetVista();
    if (!v || (v->GetVistos().empty() && v->GetDummiesVistos().empty())) return;
    CPosOjos ojos;
    if (!GetOjosTraza(w, &ojos)) return;
    uint8_t r, g, b;
    v->GetColor(&r, &g, &b);
    if (!(r | g | b)) return;
    // Only the player's side, or a unit in its uniform, is traced to.
    auto aliado = [](const CBicho* c) { return c->GetBando() == 0 || c->GetBandoActual() == 0; };
    for (const CRegistroVisto& e : v->GetVistos()) {
        const CBicho* c = e.objetivo.Get();
        if (Vivo(c) && aliado(c)) DibujaTrazaBicho(ojos, c, r, g, b);
    }
    for (const CRegistroVisto& e : v->GetDummiesVistos()) {
        const CBicho* c = e.objetivo.Get();
        if (c && aliado(c)) DibujaTrazaObjeto(ojos, GetDummyBicho(c), r, g, b);
    }
}

} // namespace

bool GetOjosTraza(const CBicho* vigilante, CPosOjos* ojos) {
    const VistaTriangular* v = vigilante ? vigilante->GetVista() : nullptr;
    if (!v || !v->IsActiva() || v->GetTipoSentido() != 1) return false;
    v->GetPosOjos(ojos);
    if (!ojos->bicho) ojos->bicho = const_cast<CBicho*>(vigilante);
    return ojos->sector != nullptr;
}

void DibujaTrazaBicho(const CPosOjos& ojos, const CBicho* objetivo, uint8_t r, uint8_t g, uint8_t b) {
    if (!objetivo) return;
    float t[3];
    std::memcpy(t, objetivo->GetPosicion(), sizeof t);
    if (const CForma* f = objetivo->GetVolumenColision()) t[2] += f->altura;
    Traza(ojos, t, 9.0f, EscenarioOjos(ojos), r, g, b);
}

void DibujaTrazaObjeto(const CPosOjos& ojos, const CDummy* dummy, uint8_t r, uint8_t g, uint8_t b) {
    if (!dummy) return;
    float t[3];
    std::memcpy(t, dummy->pos, sizeof t);
    t[2] += dummy->volumen ? dummy->volumen->altura : 20.0f;
    Traza(ojos, t, 9.0f, EscenarioOjos(ojos), r, g, b);
}

void DibujaTrazaPunto(const float* punto, const CPosOjos& ojos, uint8_t r, uint8_t g, uint8_t b) {
    if (punto) Traza(ojos, punto, 4.0f, EscenarioOjos(ojos), r, g, b);
}

void CTrazasLaser::Init() {
    static int32_t indice = -2;
    int32_t valor = 0;
    GetParametroGlobalInt("TRAZAS_LASER_ACTIVAS", &indice, &valor);
    m_bActivo = valor != 0 ? 1 : 0;
    m_bCreado = 1;
}

void CTrazasLaser::Update() {
    if (CConosMundo* conos = FindConosMundo()) conos->trazas.clear();
    CMundo* mundo = GetMundo();
    if (!IsActivo() || !mundo) return;
    const CLista<CBicho*>& l = mundo->GetBichos().GetElementos();
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig)
        DibujaSoldado(static_cast<const CNodoLista<CBicho*>*>(n)->m_item);
}

CTrazasLaser* GetTrazasLaser() {
    static CTrazasLaser trazas;
    return &trazas;
}
