// The binoculars (order 3 of mode 3): the soldier takes them out, looks through them with his special
// cone and a sweeping head, again and again, and puts them away when the looking time runs out (a
// lookout's has no limit); then his script goes on. Lying down he uses the "_EN_TIERRA" animations.
// Bodies, tied comrades and the like do not disturb him; an enemy does.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

namespace {

enum { SACAR, MIRAR, GUARDAR, SACAR_T, MIRAR_T, GUARDAR_T, NUM_PRISMATICOS };

int32_t Anim(int32_t cual) {
    static const int32_t a[NUM_PRISMATICOS] = {
        IndexOfAnimacion("SACAR_PRISMATICOS"),           IndexOfAnimacion("MIRAR_PRISMATICOS"),
        IndexOfAnimacion("GUARDAR_PRISMATICOS"),         IndexOfAnimacion("SACAR_PRISMATICOS_EN_TIERRA"),
        IndexOfAnimacion("MIRAR_PRISMATICOS_EN_TIERRA"), IndexOfAnimacion("GUARDAR_PRISMATICOS_EN_TIERRA")};
    return a[cual];
}

bool EnTierra(int32_t postura) {
    return postura == 2 || postura == 4;
}

// Which of the six the index is (-1 none): the catalogue may lack some, so -1 never matches.
int32_t Cual(int32_t anim) {
    if (anim < 0) return -1;
    for (int32_t i = 0; i < NUM_PRISMATICOS; ++i)
        if (Anim(i) == anim) return i;
    return -1;
}

} // namespace

void CActividadesSoldado::StartPrismaticos(int32_t ticks) {
    CBicho* yo = m_s.m_pBicho;
    if (const int32_t r = m_s.ExitModo(4)) {
        m_s.m_modoPendiente = 3;
        m_s.m_detallePendiente = ORD_PRISMATICOS;
        m_ocio.tiempoPendiente = ticks;
        m_s.SetModoArma(r);
        return;
    }
    m_s.EnterOrden(ORD_PRISMATICOS, 0);
    if (m_s.m_bBarridoScript) m_s.m_vista.StartBarrido();
    const int32_t cual = EnTierra(m_s.m_postura.GetModo()) ? SACAR_T : SACAR;
    m_ocio.animPrismaticos = Anim(cual);
    PlayAnimOcio(m_ocio.animPrismaticos);
    m_ocio.cuenta = m_ocio.animPrismaticos >= 0 ? m_s.m_reproductor.GetNumFrames(m_ocio.animPrismaticos) : 0;
    // Without the animation he still takes them out: the look starts on the next tick.
    if (Cual(m_ocio.animPrismaticos) < 0) m_ocio.animPrismaticos = -2 - cual;
    m_ocio.tiempoMirar = ticks;
    m_ocio.bSinLimite = ticks == -1 ? 1 : 0;
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    plat::Traza("Soldado %s: modo 3 orden 3: saca los prismaticos (%d ticks)", yo->GetNombre(), ticks);
}

void CActividadesSoldado::UpdatePrismaticos() {
    if (CheckPercepcionPrismaticos()) return;
    // Each of the six is kept as its index, or as -2 - which when the catalogue lacks it.
    const int32_t a = m_ocio.animPrismaticos;
    const int32_t cual = a <= -2 ? -2 - a : Cual(a);
    const bool acabada = m_ocio.cuenta <= 1;
    if (m_ocio.cuenta > 0) m_ocio.cuenta--;
    if (acabada) {
        if (cual == SACAR || cual == SACAR_T) {
            m_s.m_vista.SetCono(1, m_s.m_vistaEspecial.amplitud, m_s.m_vistaEspecial.distancia);
            m_s.m_vista.StartBarrido();
            Traza("mira por los prismaticos");
        }
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        if (cual == GUARDAR || cual == GUARDAR_T || cual < 0) {
            m_s.m_vista.SetConoNormal();
            m_ocio.animPrismaticos = -1;
            Traza("guarda los prismaticos");
            m_s.m_pOrdenes->Siguiente();
            return;
        }
        const int32_t mirar = (cual == SACAR_T || cual == MIRAR_T) ? MIRAR_T : MIRAR;
        m_ocio.animPrismaticos = Anim(mirar) >= 0 ? Anim(mirar) : -2 - mirar;
        PlayAnimOcio(Anim(mirar));
        m_ocio.cuenta = Anim(mirar) >= 0 ? m_s.m_reproductor.GetNumFrames(Anim(mirar)) : 0;
    }
    if (m_ocio.bSinLimite) return;
    if (m_ocio.tiempoMirar == -1) {
        const int32_t guardar = EnTierra(m_s.m_postura.GetModo()) ? GUARDAR_T : GUARDAR;
        if (m_s.m_animPropia >= 0) m_s.StopAnimacionPropia();
        m_ocio.animPrismaticos = Anim(guardar) >= 0 ? Anim(guardar) : -2 - guardar;
        PlayAnimOcio(Anim(guardar));
        m_ocio.cuenta = Anim(guardar) >= 0 ? m_s.m_reproductor.GetNumFrames(Anim(guardar)) : 0;
    }
    if (m_ocio.tiempoMirar > -2) m_ocio.tiempoMirar--;
}

bool CActividadesSoldado::CheckPercepcionPrismaticos() {
    CPercepcion p;
    if (!TomaPercepcion(&p)) return false;
    const int32_t d = m_s.m_disparo.GetEstado();
    const bool ocupado = d == 1 || d == 3 || d == 5;
    switch (p.tipo) {
    case 3:
    case 5:
    case 6:
    case 7: {
        CBicho* c = p.estimulo.bicho.Get();
        if (!c || (c->GetFlags(11) & (EST_MUERTO | EST_INACTIVO)) || ocupado) return false;
        m_s.m_reaccion = p;
        Traza("ve a su enemigo por los prismaticos");
        m_s.m_vista.SetConoNormal();
        m_s.ReaccionaEnemigo(p.estimulo);
        return true;
    }
    case 16:
    case 17:
    case 20:
    case 27:
    case 28:
    case 29:
    case 32:
    case 33:
        return false;
    default:
        return ReactTomada(0);
    }
}
