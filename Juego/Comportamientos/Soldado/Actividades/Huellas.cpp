// Activity 15: the soldier follows a trail: he walks to a point 10 units beyond the footprint in its
// direction, scans, turns the way the step went and plays "BUSCAR". The next newer footprint of the
// same creature that he sees starts the activity again from there.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/ParametrosCombate.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t SUB_ANDA = 56, SUB_ESCANEA = 57, SUB_GIRA = 58, SUB_BUSCA = 59;
constexpr float DIST_HUELLA = 10.0f;
constexpr uint32_t COND_APUNTA = 0x400;

// The direction, in degrees, lies as raw float bits in the first value of the block, hence the
// memcpy and not a conversion. NaN or infinity becomes 0, which keeps the cosine, the sine and the
// integer conversion further on defined.
float Direccion(const CPercepcion& h) {
    float a = 0.0f;
    std::memcpy(&a, &h.bloqueB.valores[0], sizeof a);
    return std::isfinite(a) ? a : 0.0f;
}

} // namespace

void CActividadesSoldado::DejaSubEstadoHuella() {
    m_s.m_pBicho->m_actividadVisible &= ~COND_APUNTA;
    if (m_s.m_subestado == SUB_BUSCA) {
        m_s.ClearIndicador();
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
    }
}

int32_t CActividadesSoldado::StartSeguirHuellas(const CPercepcion& huella) {
    const CPercepcion h = huella;
    // Refused with 1 before any state changes, since the walk is traced from the footprint's
    // sector.
    if (!h.bloqueB.sector) return 1;
    // Stored before IniciaCombate, so the footprint is already in place when that call returns
    // nonzero and the start stops there with 0.
    m_c.huella = h;
    if (IniciaCombate(0, ACT_SEGUIR_HUELLAS)) return 0;
    if (m_s.m_pSentidos) m_s.m_pSentidos->SetRastroSeguido(h.bloqueB.autor.Get());
    m_s.SetIndicadorTemporal(3, 15);
    TrazaCombate("sigue la huella %d de %s", h.bloqueB.secuencia,
                 h.bloqueB.autor.Get() ? h.bloqueB.autor.Get()->GetNombre() : "-");
    EntraHuella();
    return 0;
}

void CActividadesSoldado::EntraHuella() {
    DejaSubEstadoHuella();
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.SetEstado(SUB_ANDA);
    const CBloqueB& b = m_c.huella.bloqueB;
    const float a = Direccion(m_c.huella) * 3.14159265f / 180.0f;
    // A footprint at (100, 200) with direction 90 gives (100, 210), at the footprint's own height.
    float p[3] = {b.pos[0] + DIST_HUELLA * std::cos(a), b.pos[1] + DIST_HUELLA * std::sin(a), b.pos[2]};
    // The goal may lie in another sector than the footprint, so the walk uses the sector returned
    // here.
    CSector* sector = RecortaLinea(b.pos, b.sector, p, 1.0f);
    // A walk refused at once ends the activity on its next tick, as one that fails on the way.
    if (Corre(p, sector, true)) TrazaCombate("no puede ir tras la huella");
}

// Clears the followed creature that the start gave to the senses, and the indicator in whatever
// substate he leaves.
void CActividadesSoldado::ExitSeguirHuellas() {
    DejaSubEstadoHuella();
    m_s.ClearIndicador();
    if (m_s.m_pSentidos) m_s.m_pSentidos->SetRastroSeguido(nullptr);
}

void CActividadesSoldado::UpdateSeguirHuellas() {
    if (m_s.ReactPercepcion(0)) return;
    const int32_t e = EstadoMov();
    switch (m_s.m_subestado) {
    case SUB_ANDA:
        if (e == GESTOR_CUMPLIDO) {
            DejaSubEstadoHuella();
            if (m_s.m_pGestor) m_s.m_pGestor->Stop();
            m_s.SetEstado(SUB_ESCANEA);
            m_s.m_vista.StartEscaneo();
        } else if (e == GESTOR_FALLADO) {
            m_s.RestoreActividad();
        }
        return;
    case SUB_ESCANEA: {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        // Results 1 and 2 both end the scan; with any other he goes on looking.
        if (clase != 1 && clase != 2) return;
        m_s.ClearIndicador();
        DejaSubEstadoHuella();
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.SetEstado(SUB_GIRA);
        const double grados = double(Direccion(m_c.huella));
        // Converts degrees to binary angle, where a full turn is 2^32: 90 gives 1073741824. Going
        // through int64_t lets negatives wrap properly, so -90 becomes 3221225472, the same as
        // 270.
        const uint32_t rumbo = uint32_t(int64_t(grados * 4294967296.0 / 360.0));
        if (m_s.m_pGestor) m_s.m_pGestor->RunGirar(rumbo, 0);
        return;
    }
    case SUB_GIRA:
        // A turn that fails also leads on to the search.
        if (e == GESTOR_EN_MARCHA) return;
        DejaSubEstadoHuella();
        m_s.SetEstado(SUB_BUSCA);
        m_s.SetIndicadorTemporal(2, -1);
        PlayPropia("BUSCAR");
        TrazaCombate("busca donde iba la huella");
        return;
    case SUB_BUSCA:
        // Without an animation there is nothing to wait for, and the activity ends on the first
        // tick of the search.
        if (m_s.m_animPropia < 0 || m_s.m_reproductor.GetEstado() != 1) m_s.RestoreActividad();
        return;
    default:
        m_s.RestoreActividad();
        return;
    }
}
