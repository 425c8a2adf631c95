// The soldier's part in shared vision: he tells his group of the hostiles he sees, and what the group
// gives him to follow is proposed as if his own sight had it.
#include "CSentidos.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>

namespace {
// State word (flag word 11): the unit shares vision with a group.
constexpr uint32_t EST_VISTA_COMPARTIDA = 0x100000;
} // namespace

void CSentidos::SetBicho(CBicho* bicho) {
    if (m_miembroVista.bicho && m_miembroVista.bicho != bicho) CGestorVistaCompartida::OlvidaMiembro(&m_miembroVista);
    m_pBicho = bicho;
    m_miembroVista.bicho = bicho;
    if (!bicho) return;
    CGestorVistaCompartida::RegistraMiembro(&m_miembroVista);
    if (m_claveVista) SetGrupoVista(m_claveVista);
}

void CSentidos::SetGrupoVista(int32_t clave) {
    m_claveVista = clave;
    if (!m_pBicho || !clave) return;
    if (m_miembroVista.enGrupo && m_miembroVista.clave == clave) return;
    if (m_miembroVista.enGrupo) CGestorVistaCompartida::RemoveMiembro(m_miembroVista.clave, &m_miembroVista);
    if (!CGestorVistaCompartida::AddMiembro(clave, &m_miembroVista)) return;
    m_pBicho->Flags(11) |= EST_VISTA_COMPARTIDA;
    plat::Traza("Vista compartida %d: %s entra en el grupo", clave, m_pBicho->GetNombre());
}

void CSentidos::SetArmaVista(int32_t tipoArma, float alcance) {
    m_miembroVista.tipoArma = tipoArma;
    m_miembroVista.alcance = alcance;
}

void CSentidos::DejaVistaCompartida() {
    if (!m_miembroVista.enGrupo) return;
    const int32_t clave = m_miembroVista.clave;
    CGestorVistaCompartida::RemoveMiembro(clave, &m_miembroVista);
    m_claveVista = 0;
    if (m_pBicho) {
        m_pBicho->Flags(11) &= ~EST_VISTA_COMPARTIDA;
        plat::Traza("Vista compartida %d: %s sale del grupo", clave, m_pBicho->GetNombre());
    }
}

void CSentidos::ReportaVisto(CBicho* bicho) {
    if (!m_miembroVista.enGrupo || !bicho || m_bDesdeGrupo) return;
    CRegistroEstimulo e;
    e.SetBicho(bicho);
    CGestorVistaCompartida::ReportEstimulo(m_miembroVista.clave, &e, &m_miembroVista);
}

namespace {
// What the member follows, where it stands now, as a seen entry.
CRegistroVisto VistoSeguido(CBicho* c) {
    CRegistroVisto r;
    r.objetivo.Set(c);
    std::copy(c->GetPosicion(), c->GetPosicion() + 3, r.pos);
    r.sector = c->GetSector();
    return r;
}
// Whether the soldier, a member of a group, has been given one of its stimuli to follow.
bool SigueEstimuloGrupo(const CBicho* bicho, const CMiembroVistaCompartida& m) {
    return bicho && (bicho->GetFlags(11) & EST_VISTA_COMPARTIDA) && m.enGrupo &&
           (m.flags & CMiembroVistaCompartida::SIGUIENDO);
}
} // namespace

void CSentidos::VerVistaCompartida(CPercepcion& b) {
    CBicho* c = SigueEstimuloGrupo(m_pBicho, m_miembroVista) ? m_miembroVista.estimulo.bicho.Get() : nullptr;
    if (!c) return;
    m_bDesdeGrupo = 1;
    VerBicho(VistoSeguido(c), b);
    m_bDesdeGrupo = 0;
}

void CSentidos::VerObjetosVistaCompartida(CPercepcion& b) {
    if (!SigueEstimuloGrupo(m_pBicho, m_miembroVista) || !m_miembroVista.estimulo.bicho.IsNula()) return;
    CBicho* o = m_miembroVista.estimulo.objeto.Get();
    if (!o) return;
    m_bDesdeGrupo = 1;
    VerObjeto(VistoSeguido(o), b);
    m_bDesdeGrupo = 0;
}
