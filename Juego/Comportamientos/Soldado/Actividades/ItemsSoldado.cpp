// What the soldier carries: what he leaves on the ground when he dies, what he takes up (a counted
// object joins the stack he has of it), the perception he is done with, and the danger area of the
// grenade he throws.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/EstadisticasMision.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Mundo/CGestorZonasPeligro.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"

namespace {

// Every world list an object leaves when it is taken out of play.
constexpr uint32_t TODAS_LAS_LISTAS = 1023;
constexpr int32_t EXPLOSION_GRANADA = 4;
// The danger area outlasts the fuse by this much.
constexpr int32_t TICKS_MAS_ESPOLETA = 10;
constexpr float MARGEN_PELIGRO = 100.0f;

bool IsArmaDeFuego(int32_t tipo) {
    switch (tipo) {
    case TPB_PISTOLA:
    case TPB_RIFLECORTO:
    case TPB_RIFLE_FRANCO:
    case TPB_METRALLETA:
    case TPB_ARPON:
    case TPB_GRANADA_GRANADERO:
    case TPB_SUBFUSIL:
        return true;
    default:
        return false;
    }
}

bool Inactivo(const CBicho* b) {
    return (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) != 0;
}

} // namespace

void CActividadesSoldado::SueltaItems() {
    CBicho* yo = m_s.m_pBicho;
    CContenedorItems* inv = yo ? yo->GetInventario() : nullptr;
    if (!inv) return;
    // On the floor where he lies, or where the vehicle he sits in stands.
    const CBicho* donde = yo->GetSector() ? yo : yo->GetPadre();
    if (!donde || !donde->GetSector()) return;
    const float* pos = donde->GetPosicion();
    CSector* sector = donde->GetSector();
    const int32_t escenario = donde->GetEscenario();
    // Each pass takes out the first object: a bad entry or one that stays put ends the walk.
    for (size_t vueltas = inv->GetLista().size(); vueltas > 0 && !inv->GetLista().empty(); --vueltas) {
        const CEntradaItem* e = inv->GetLista().front();
        CBicho* o = e ? e->objeto : nullptr;
        if (!o) break;
        const int32_t tipo = o->GetTipoObjeto();
        const bool quita = (IsArmaDeFuego(tipo) && HasCantidadLimitada(o)) || tipo == TPB_BAZOOKA ||
                           IsObjetoTipo69Sub3(o);
        if (quita) {
            // Not dropped: it leaves play where it was, unseen and out of every list.
            yo->RemoveItem(o);
            o->SetPintable(0);
            if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(o, TODAS_LAS_LISTAS);
            plat::Traza("Soldado %s: se pierde %s", yo->GetNombre(), o->GetNombre());
        } else {
            yo->DropItemEn(o, pos, sector, escenario);
            plat::Traza("Soldado %s: deja %s en el suelo", yo->GetNombre(), o->GetNombre());
        }
        if (!inv->GetLista().empty() && inv->GetLista().front() == e) break;
    }
}

bool CActividadesSoldado::PuedeCogerObjeto(CBicho* objeto) const {
    CBicho* yo = m_s.m_pBicho;
    if (!yo || !objeto || Inactivo(objeto) || objeto->GetPortador()) return false;
    if (yo->CabeItem(objeto)) return true;
    CBicho* pila = yo->FindItemFusionable(objeto);
    return pila && CanApilarObjetos(pila, objeto);
}

void CActividadesSoldado::CogeObjeto(CBicho* objeto) {
    CBicho* yo = m_s.m_pBicho;
    if (!yo || !objeto || !yo->GetInventario()) return;
    CMundo* mundo = GetMundo();
    if (HasCantidadLimitada(objeto) || IsObjetoApilable(objeto)) {
        CBicho* pila = yo->FindItemFusionable(objeto);
        if (pila && CanApilarObjetos(pila, objeto)) {
            CBicho* sobra = yo->FusionaItem(objeto);
            if (sobra == objeto) {
                objeto->SetPintable(0);
                if (mundo) mundo->RemoveBichoListas(objeto, TODAS_LAS_LISTAS);
            } else if (sobra) {
                yo->DropItemOculto(sobra);
                if (mundo) mundo->RemoveBichoListas(sobra, TODAS_LAS_LISTAS);
                yo->AddItem(objeto, false, -1, -1);
            }
            plat::Traza("Soldado %s: junta %s con %s", yo->GetNombre(), objeto->GetNombre(), pila->GetNombre());
            if (sobra && mundo) mundo->RemoveBicho(sobra);
            return;
        }
    }
    if (objeto->GetTipoObjeto() == TPB_CAJA_GRANADAS) {
        objeto->TransfiereItems(yo);
        if (objeto->GetNumItems() == 0) {
            objeto->SetPintable(0);
            if (mundo) mundo->RemoveBichoListas(objeto, CMundo::CAT_SELE);
        }
        plat::Traza("Soldado %s: vacia %s", yo->GetNombre(), objeto->GetNombre());
        return;
    }
    if (!yo->CabeItem(objeto)) return;
    yo->AddItem(objeto, false, -1, -1);
    plat::Traza("Soldado %s: coge %s", yo->GetNombre(), objeto->GetNombre());
}

void CActividadesSoldado::ConsumePercepcion() {
    CSentidos* s = m_s.m_pSentidos;
    if (!s || !(s->m_bCabezaCambiada || s->m_bCabezaCambiadaTick || s->m_bRetomarCabeza) || s->GetAgenda().IsVacia())
        return;
    CPercepcion p;
    s->GetAgenda().GetPrimera(&p);
    // The handled news goes; a perception the start just raised stays news for the next step.
    s->m_bCabezaCambiadaTick = 0;
    // A sighting he is done with counts once against the player's stealth.
    if (p.tipo == 2 || p.tipo == 3 || p.tipo == 5 || p.tipo == 6 || p.tipo == 7)
        if (IEstadisticasMision* est = EstadisticasMisionActual()) est->OnVisto();
}

void CActividadesSoldado::SetZonaPeligroGranada(const float* pos, CSector* sector) {
    ClearZonaPeligroGranada();
    CMundo* mundo = GetMundo();
    CGestorZonasPeligro* zonas = mundo ? mundo->GetGestorZonasPeligro() : nullptr;
    if (!zonas || !pos || !sector) return;
    const DatosExplosion& d = GetDatosExplosion(EXPLOSION_GRANADA);
    m_zonaPeligro = zonas->AddZona(pos, mundo->GetEscenarioSector(sector), d.radio + MARGEN_PELIGRO, d.valorA);
    m_cuentaZonaPeligro = m_zonaPeligro >= 0 ? TICKS_ESPOLETA_GRANADA + TICKS_MAS_ESPOLETA : 0;
}

void CActividadesSoldado::ClearZonaPeligroGranada() {
    if (m_zonaPeligro < 0) return;
    if (CMundo* mundo = GetMundo())
        if (CGestorZonasPeligro* zonas = mundo->GetGestorZonasPeligro()) zonas->RemoveZona(m_zonaPeligro);
    m_zonaPeligro = -1;
    m_cuentaZonaPeligro = 0;
}

void CActividadesSoldado::UpdateZonaPeligro() {
    if (m_zonaPeligro < 0) return;
    if (m_cuentaZonaPeligro > 0) --m_cuentaZonaPeligro;
    if (m_cuentaZonaPeligro == 0) ClearZonaPeligroGranada();
}

bool CActividadesSoldado::IsArmaLista() {
    // The weapon he holds, or the best left him when it has gone from his inventory.
    if (m_s.m_disparo.TieneArmaUsable()) return true;
    plat::Traza("Soldado %s: modo %d: su arma no sirve", m_s.m_pBicho ? m_s.m_pBicho->GetNombre() : "-", m_s.m_modo);
    StartCambioAPistola();
    return false;
}

int32_t CActividadesSoldado::StartGolpearSiNo(const CRegistroEstimulo& enemigo) {
    // Already at him with his fists: the fight goes on rather than starting over.
    if (m_s.m_modo == 2 && m_s.m_actividad == ACT_GOLPEAR && m_c.objetivoGolpe.bicho.Get() == enemigo.bicho.Get() &&
        m_c.objetivoGolpe.objeto.Get() == enemigo.objeto.Get())
        return 1;
    return StartGolpear(enemigo);
}

bool CActividadesSoldado::TieneArmaPropia() {
    if (!m_s.m_disparo.MantenArma()) return false;
    const int32_t tipo = m_s.m_disparo.GetTipoArma();
    if (tipo == 0) return false;
    if (tipo == m_armaPrincipal || tipo == m_armaPistola) return true;
    // A weapon built into him (no object carries it: his binding's or his role's) is his own too.
    const CEntradaArma& propia = m_s.m_disparo.GetListaArmas().GetExtra();
    return propia.valido && propia.tipoUso == tipo;
}
