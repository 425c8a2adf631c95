// What the fighting and searching activities share: the walk, the trace line, the pending start after
// a weapon change, and the dispatch of their exits and ticks.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Actividades/ParametrosCombate.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// The default is loaded into v before the lookup, so it is what comes back when the lookup writes
// nothing.
float ParamFloat(const char* nombre, int32_t* indice, float defecto) {
    float v = defecto;
    GetParametroGlobalFloat(nombre, indice, &v);
    return v;
}

int32_t ParamInt(const char* nombre, int32_t* indice, int32_t defecto) {
    int32_t v = defecto;
    GetParametroGlobalInt(nombre, indice, &v);
    return v;
}

} // namespace

// All six parameters are looked up again on each call, into one static structure that every caller
// shares by reference, so a later call can change values a caller is still holding. Each field
// serves as its own default, which means that a lookup that writes nothing leaves the last value
// in force, not the one the structure began with.
const CParametrosCombate& GetParametrosCombate() {
    static CParametrosCombate p;
    // One slot per parameter, kept between calls. A new parameter needs a slot of its own and a -2
    // in this list, because an element left out of the initializer would start at 0.
    static int32_t i[6] = {-2, -2, -2, -2, -2, -2};
    p.distanciaVentana = ParamFloat("DISTANCIA_LANZAMIENTO_VENTANA", &i[0], p.distanciaVentana);
    p.distanciaGrupo = ParamFloat("DISTANCIA_LANZAMIENTO_GRUPO", &i[1], p.distanciaGrupo);
    p.tiempoSenuelo = ParamInt("TIEMPO_SENUELO", &i[2], p.tiempoSenuelo);
    p.tiempoApuntandoFijo = ParamInt("TIEMPO_APUNTANDO_FIJO", &i[3], p.tiempoApuntandoFijo);
    p.ticksEntreGolpes = ParamInt("TICKSENTREGOLPESTRUSKEL", &i[4], p.ticksEntreGolpes);
    p.distanciaGolpe = ParamFloat("DISTANCIAGOLPETRUSKEL", &i[5], p.distanciaGolpe);
    // The two tick counts are held at 1 or more after every lookup, since each call may write them
    // afresh: a configured 0 or -5 becomes 1.
    if (p.tiempoApuntandoFijo < 1) p.tiempoApuntandoFijo = 1;
    if (p.ticksEntreGolpes < 1) p.ticksEntreGolpes = 1;
    return p;
}

// Checks the straight line from desde to hasta and returns the sector where it ends, or null
// without a world, a starting sector or its scenario. A free line leaves hasta as it was. A
// blocked one moves its x and y to the point of the block, shifted by extra along the line: going
// from (0,0) to (100,0) and blocked at (60,0), an extra of -1 gives (59,0). The height in hasta is
// not touched, so a caller who needs the floor must set it.
CSector* RecortaLinea(const float* desde, CSector* sectorDesde, float* hasta, float extra) {
    CMundo* m = GetMundo();
    const int32_t escena = GetServiciosMundo()->GetEscenarioSector(sectorDesde);
    const CEscenario* esc = m && sectorDesde ? m->GetEscenario(escena) : nullptr;
    if (!esc) return nullptr;
    // On the floor at both ends: a height given off the floor would be taken for a step.
    const float za = GetServiciosMundo()->GetAlturaPlano(sectorDesde, desde[0], desde[1]);
    // The end keeps its height difference from the start: with desde at 10 over a floor at 0 and
    // hasta at 30, the line runs from 0 to 20.
    const CPunto3D a{desde[0], desde[1], za}, b{hasta[0], hasta[1], za + (hasta[2] - desde[2])};
    CPunto3D alto{};
    CBordeSector* borde = nullptr;
    CSector* fin = nullptr;
    if (esc->IsLineaLibre(a, b, sectorDesde, 15.0f, 15.0f, &fin, &alto, &borde)) return fin;
    // The direction is taken in plan only. When both ends nearly coincide there is none, and the
    // shift is dropped instead of dividing by zero.
    const float ux = b.x - a.x, uy = b.y - a.y, l = std::sqrt(ux * ux + uy * uy);
    hasta[0] = alto.x + (l > 0.0001f ? extra * ux / l : 0.0f);
    hasta[1] = alto.y + (l > 0.0001f ? extra * uy / l : 0.0f);
    // The sector is looked up at the shifted point, because extra may have carried it out of the
    // sector where the line was stopped.
    return GetServiciosMundo()->GetSectorBajo(escena, hasta);
}

// Extends the line from desde to hasta by d and puts the result in p: from (0,0) to (30,40), whose
// length is 50, a d of 10 gives (36,48). Only the added stretch is tested for obstacles, so sector
// must be the one hasta lies in. When something is in the way, p ends one unit short of it. On
// false p has still been written, but *s is null and p must not be used as a place.
bool PuntoMasAlla(const float* desde, const float* hasta, CSector* sector, float d, float* p, CSector** s) {
    const float dx = hasta[0] - desde[0], dy = hasta[1] - desde[1];
    const float l = std::sqrt(dx * dx + dy * dy);
    p[0] = hasta[0] + (l > 0.0001f ? d * dx / l : 0.0f);
    p[1] = hasta[1] + (l > 0.0001f ? d * dy / l : 0.0f);
    p[2] = hasta[2];
    *s = RecortaLinea(hasta, sector, p, -1.0f);
    // Until here p has the height of hasta, which may be wrong for the sector it ended in.
    if (*s) p[2] = GetServiciosMundo()->GetAlturaPlano(*s, p[0], p[1]);
    return *s != nullptr;
}

// Callers do not get GESTOR_PARADO from here, and a soldier without a movement manager reads as
// failed, so a walk watched through this method cannot wait forever on either.
int32_t CActividadesSoldado::EstadoMov() const {
    // A program that is not running and never arrived (none started, or stopped) ends the walk too.
    const int32_t e = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
    return e == GESTOR_PARADO ? GESTOR_FALLADO : e;
}

// Returns 0 once the walk is under way and 1 when it cannot be. The state is read right after the
// order, so a route refused at once is reported here and not a tick later.
int32_t CActividadesSoldado::Corre(const float* pos, CSector* sector, bool correr) {
    CGestorMovimiento* g = m_s.m_pGestor;
    if (!g || !pos || !sector) return 1;
    if (m_s.m_modo != 3) m_s.m_pBicho->Flags(11) &= ~(1u << 3);
    g->RunIrAPosicion(pos, sector, correr ? 5.5f : 3.0f, correr ? 1 : 0, 0, 0, 6, 75);
    return g->GetEstado() == GESTOR_FALLADO ? 1 : 0;
}

// The text is cut at 199 characters, which leaves room for the terminator. The arguments must
// match the format, as with printf.
void CActividadesSoldado::TrazaCombate(const char* formato, ...) const {
    char texto[200];
    va_list a;
    va_start(a, formato);
    std::vsnprintf(texto, sizeof texto, formato, a);
    va_end(a);
    Traza(texto);
}

// Only the activity's number is kept here. Its arguments must already be in the fields that
// ApplyPendienteCombate reads, or the later start would run with old ones.
void CActividadesSoldado::AplazaCombate(int32_t r, int32_t actividad) {
    m_s.m_modoPendiente = 2;
    m_s.m_detallePendiente = actividad;
    m_s.SetModoArma(r);
}

// True means the start was put off for a weapon change: the caller must return without setting
// anything up. False means the activity has been entered and its setup can go on.
bool CActividadesSoldado::IniciaCombate(uint32_t opciones, int32_t actividad) {
    if (const int32_t r = m_s.ExitModo(opciones)) {
        AplazaCombate(r, actividad);
        return true;
    }
    m_s.EnterActividad(actividad, 0);
    return false;
}

// Starts the put-off activity again from the top. That start may call ExitModo once more, as
// StartComprobarPuntoAviso does, and so be put off again. False means the activity is not one of
// these.
bool CActividadesSoldado::ApplyPendienteCombate(int32_t actividad) {
    // The argument waits in the activity's own fields; a copy, as the start stores it again.
    CEstadoCombate& c = m_c;
    switch (actividad) {
    case ACT_GRANADA_VENTANA: {
        const CRegistroEstimulo v = c.objetivoGranada;
        const CPuntoCombate l = c.lugarGranada;
        if (!v.IsVacio())
            StartGranadaVentana(v);
        else
            StartGranadaVentanaPunto(l.pos, l.sector);
        return true;
    }
    case ACT_GRANADA_ENEMIGO: {
        const CRegistroEstimulo o = c.objetivoGranada;
        const CPuntoCombate l = c.lugarGranada;
        // A recorded creature goes before the place. For a place, the throwing line is worked out
        // now and not kept from the first attempt.
        if (!o.IsVacio())
            StartGranadaEnemigo(o);
        else
            StartGranadaPunto(l.pos, l.sector, HayLineaLanzamiento(l.pos, l.sector));
        return true;
    }
    case ACT_GRANADA_LUGAR: {
        // The start receives pointers into these copies, so writing to m_c does not alter its
        // arguments halfway.
        const CPuntoCombate l = c.lugarGranada, p = c.puntoTiro;
        StartGranadaLugar(l.pos, l.sector, p.pos, p.sector);
        return true;
    }
    case ACT_PARAPETARSE: {
        const CRegistroEstimulo e = c.enemigoParapeto;
        StartParapetarse(e);
        return true;
    }
    case ACT_BUSCAR_OBJETO: {
        const CRegistroEstimulo o = c.objetoBuscado;
        StartBuscarObjeto(o);
        return true;
    }
    case ACT_LIBERAR: {
        const CRegistroEstimulo o = c.companero;
        StartLiberar(o);
        return true;
    }
    case ACT_SEGUIR_HUELLAS: {
        const CPercepcion h = c.huella;
        StartSeguirHuellas(h);
        return true;
    }
    case ACT_GOLPEAR: {
        const CRegistroEstimulo e = c.objetivoGolpe;
        StartGolpear(e);
        return true;
    }
    case ACT_MIRAR_ALREDEDOR:
        StartMirarAlrededor();
        return true;
    case ACT_SENUELO: {
        const CPercepcion r = c.senuelo;
        StartSenuelo(r);
        return true;
    }
    case ACT_REVISAR_POS: {
        const CPuntoCombate a = c.posRevisar, b = c.posRevisarAlternativa;
        StartRevisarPos(a.pos, a.sector, b.pos, b.sector);
        return true;
    }
    case ACT_FRANCOTIRADOR: {
        const CRegistroEstimulo e = c.enemigo;
        StartFrancotirador(e);
        return true;
    }
    case ACT_IR_A_VER_CAIDO: {
        const CRegistroEstimulo e = c.caido;
        StartIrAVerCaido(e);
        return true;
    }
    case ACT_DISPARAR_A: {
        // A null creature has two readings: with sinBichoDisparo set the shot goes ahead without
        // one, otherwise the target is gone.
        CBicho* b = c.blancoDisparo.bicho.Get();
        // The creature went while the weapon changed: nothing to shoot at.
        if (!b && !c.sinBichoDisparo) {
            TrazaCombate("el blanco ya no esta");
            m_s.RestoreActividad();
        } else {
            StartDisparoA(b, c.sigueScriptDisparo);
        }
        return true;
    }
    // The two point activities share m_punto and m_pSectorPunto, which is enough because
    // m_detallePendiente holds a single activity.
    case ACT_COMPROBAR_AVISO:
        StartComprobarPuntoAviso(m_punto, m_pSectorPunto);
        return true;
    case ACT_IR_Y_ESCANEAR:
        StartIrYEscanear(m_punto, m_pSectorPunto);
        return true;
    default:
        return false;
    }
}

// False means only that there is nothing to undo here. ACT_DISPARAR_A and ACT_IR_Y_ESCANEAR have a
// tick in UpdateCombate and still give false.
bool CActividadesSoldado::ExitCombate(int32_t actividad) {
    switch (actividad) {
    case ACT_GRANADA_VENTANA:
    case ACT_GRANADA_ENEMIGO:
    case ACT_GRANADA_LUGAR:
        ExitGranada();
        return true;
    case ACT_PARAPETARSE:
        ExitParapetarse();
        return true;
    case ACT_BUSCAR_OBJETO:
        ExitBuscarObjeto();
        return true;
    case ACT_LIBERAR:
        ExitLiberar();
        return true;
    case ACT_SEGUIR_HUELLAS:
        ExitSeguirHuellas();
        return true;
    case ACT_GOLPEAR:
        ExitGolpear();
        return true;
    case ACT_MIRAR_ALREDEDOR:
        m_s.m_vista.EndMirada();
        return true;
    case ACT_SENUELO:
        ExitSenuelo();
        return true;
    case ACT_REVISAR_POS:
        ExitRevisarPos();
        return true;
    case ACT_FRANCOTIRADOR:
        ExitFrancotirador();
        return true;
    case ACT_IR_A_VER_CAIDO:
        ExitIrAVer();
        return true;
    // The indicator set while he runs or watches comes down here, however the activity ends, since
    // its own update does not clear it.
    case ACT_COMPROBAR_AVISO:
        ExitComprobarPunto();
        m_s.ClearIndicador();
        return true;
    default:
        return false;
    }
}

// The tick may end the activity or start another, so after true the caller's actividad can be out
// of date.
bool CActividadesSoldado::UpdateCombate(int32_t actividad) {
    switch (actividad) {
    case ACT_GRANADA_VENTANA:
        UpdateGranadaVentana();
        return true;
    case ACT_GRANADA_ENEMIGO:
        UpdateGranadaEnemigo();
        return true;
    case ACT_GRANADA_LUGAR:
        UpdateGranadaLugar();
        return true;
    case ACT_PARAPETARSE:
        UpdateParapetarse();
        return true;
    case ACT_BUSCAR_OBJETO:
        UpdateBuscarObjeto();
        return true;
    case ACT_LIBERAR:
        UpdateLiberar();
        return true;
    case ACT_SEGUIR_HUELLAS:
        UpdateSeguirHuellas();
        return true;
    case ACT_GOLPEAR:
        UpdateGolpear();
        return true;
    case ACT_MIRAR_ALREDEDOR:
        UpdateMirarAlrededor();
        return true;
    case ACT_SENUELO:
        UpdateSenuelo();
        return true;
    case ACT_REVISAR_POS:
        UpdateRevisarPos();
        return true;
    case ACT_FRANCOTIRADOR:
        UpdateFrancotirador();
        return true;
    case ACT_IR_A_VER_CAIDO:
        UpdateIrAVer();
        return true;
    case ACT_DISPARAR_A:
        UpdateDisparoA();
        return true;
    case ACT_COMPROBAR_AVISO:
        UpdateComprobarPuntoAviso();
        return true;
    case ACT_IR_Y_ESCANEAR:
        UpdateIrYEscanear();
        return true;
    default:
        return false;
    }
}
