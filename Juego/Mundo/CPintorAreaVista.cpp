// The sight display's binding, its per-tick step and its paint into the views' coloured triangles.
#include "Juego/Mundo/CPintorAreaVista.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// The sight's cone as the area reads it.
CDatosVistaArea DatosVista(const VistaTriangular& v) {
    CPosOjos ojos;
    v.GetPosOjos(&ojos);
    CDatosVistaArea d;
    for (int i = 0; i < 3; ++i)
        d.ojo[i] = ojos.pos[i];
    d.sector = ojos.sector;
    d.rumbo = ojos.angulo + v.GetDireccionCabeza();
    d.mediaAmplitud = v.GetAmplitud() >> 1;
    d.alcance = v.GetLongitudEfectiva();
    const float lejana = v.GetBandaLejana();
    d.alcanceCercano = lejana > 0.0f ? d.alcance * std::sqrt(v.GetBandaCercana() / lejana) : d.alcance;
    // The close cone shows its main triangle; a sight that looks every way has no triangle.
    d.tipo = v.GetTipo() == VistaTriangular::TODAS_DIRECCIONES ? 2 : 0;
    return d;
}

} // namespace

int32_t CPintorAreaVista::Init() {
    Free();
    m_area.reset(new (std::nothrow) CAreaVista);
    m_pBicho = nullptr;
    if (!m_area) return 1;
    m_bInit = 1;
    return 0;
}

void CPintorAreaVista::Free() {
    m_area.reset();
    m_pBicho = nullptr;
    m_bInit = 0;
}

VistaTriangular* CPintorAreaVista::GetVistaActiva(const CBicho* bicho) {
    VistaTriangular* v = bicho ? bicho->GetVista() : nullptr;
    return v && v->IsActiva() && bicho->EstaVivo() ? v : nullptr;
}

void CPintorAreaVista::Borra() {
    m_triangulos = 0;
    m_pintados.clear();
    m_hayPintados = false;
}

void CPintorAreaVista::Suelta() {
    // The next area bound to this sight recomputes from scratch.
    if (m_pBicho && m_pBicho->GetVista()) m_bRedibuja = 1;
    m_pBicho = nullptr;
    ++m_ataduras;
    Borra();
    if (m_area) m_area->Clear();
    if (m_area) m_area->Free();
}

void CPintorAreaVista::Ata(CBicho* bicho) {
    m_pBicho = bicho;
    ++m_ataduras;
    if (m_area) m_area->Init();
}

void CPintorAreaVista::SetBicho(CBicho* bicho) {
    if (bicho == m_pBicho) return;
    Suelta();
    if (GetVistaActiva(bicho)) Ata(bicho);
}

void CPintorAreaVista::SetObjeto(CBicho* bicho) {
    if (bicho == m_pBicho) return;
    Suelta();
    if (bicho && bicho->GetVista()) Ata(bicho);
}

void CPintorAreaVista::Update(bool forzar) {
    // Whatever does not reach the paint below shows nothing this tick.
    const int32_t pintados = m_triangulos;
    m_triangulos = 0;
    CBicho* b = m_pBicho;
    const bool listo = b && m_area && m_area->IsInit() && !b->m_bFantasma;
    // A creature whose sight is off or who is inactive keeps his display only when it is forced on him.
    if (!(listo && GetVistaActiva(b) && b->IsActivo()) && !(listo && forzar && b->GetVista())) {
        Suelta();
        return;
    }
    CMundo* mundo = GetMundo();
    if (!mundo) return Borra();
    int32_t escenario = b->GetEscenario();
    if (b->m_hayLugarVentana) {
        const CSector* s = b->m_lugarVentana.sector;
        escenario = s && mundo->GetEscenarios() ? mundo->GetEscenarios()->GetIndice(s->escenario) : -1;
    }
    const CGestorDescEscenarios* descs = mundo->GetDescEscenarios();
    if (!descs || !descs->GetDescripcion(escenario)) return Borra();
    CDatosVistaArea d = DatosVista(*b->GetVista());
    d.recalcula = m_bRedibuja != 0;
    if (!m_area->Update(d)) return Borra();
    m_bRedibuja = 0;
    m_triangulos = pintados;
    Dibuja(*mundo);
}

void CPintorAreaVista::GetColores(const CMundo& mundo, const CBicho& b, int32_t escenario, uint32_t c[3]) {
    if (b.GetBando() == 4) {
        c[0] = 0xFF46468Cu, c[1] = 0xFF1E1E6Eu, c[2] = 0xFF0A0A5Au;
    } else if (b.GetFlags(3) & 0x2u) {
        c[0] = 0xFF8C4646u, c[1] = 0xFF6E1E1Eu, c[2] = 0xFF5A0A0Au;
    } else {
        const int base = b.GetBando() == 2 ? 0 : 3;
        for (int i = 0; i < 3; ++i)
            c[i] = mundo.GetColorVista(base + i, escenario);
    }
}

void CPintorAreaVista::Dibuja(const CMundo& mundo) {
    const CEscenario* esc = m_area->GetEscenario();
    const CArrayEscenarios* escenarios = mundo.GetEscenarios();
    const int32_t indice = esc && escenarios ? escenarios->GetIndice(esc) : -1;
    const CGestorDescEscenarios* descs = mundo.GetDescEscenarios();
    const CDescripcionEscenario* desc = descs ? descs->GetDescripcion(indice) : nullptr;
    const float alza = desc && desc->GetTipo() == CDescripcionEscenario::TIPO_3D ? 3.0f : 6.0f;
    uint32_t colores[3];
    GetColores(mundo, *m_pBicho, indice, colores);
    m_escenarioPintado = indice;
    uint32_t alzaBits;
    static_assert(sizeof alzaBits == sizeof alza);
    std::memcpy(&alzaBits, &alza, sizeof alza);
    const uint32_t clave[7] = {uint32_t(m_area->GetNumRecalculos()), m_ataduras, uint32_t(indice), alzaBits,
                               colores[0], colores[1], colores[2]};
    // The area stands and so do its colours: last tick's triangles are this tick's.
    if (m_hayPintados && std::equal(clave, clave + 7, m_clavePintada)) return;
    m_pintados.clear();
    m_triangulos = 0;
    // A band outside the three keeps the colour of the polygon painted before it.
    uint32_t color = colores[0];
    float puntos[CPoligonoVista::MAX_PUNTOS][3];
    for (const CPoligonoVista& p : m_area->GetPoligonos()) {
        if (p.n <= 2) continue;
        if (p.clave == 2) color = colores[0];
        if (p.clave == 1) color = colores[1];
        if (p.clave == 0) color = colores[2];
        for (int32_t i = 0; i < p.n; ++i) {
            puntos[i][0] = p.p[i][0];
            puntos[i][1] = p.p[i][1];
            puntos[i][2] = p.p[i][2] + alza;
        }
        m_triangulos += p.n - 2;
        CConosMundo::AddPoligono(m_pintados, puntos, p.n, color, indice);
    }
    std::copy(clave, clave + 7, m_clavePintada);
    m_hayPintados = true;
}
