// The soldier's first tick (mode 1): his role chooses what he starts with, then his flee scheme, his
// seat, his invasion route or his post; and the absence (mode 6) of an invader with nowhere to come from.
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/LinternaSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/RutinasSoldado.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

namespace {

// Categories every soldier's eyes look for, and those of a soldier who may be distracted.
constexpr uint64_t CATEGORIAS_SOLDADO = 0x600F9BEBull | (uint64_t(0xB1) << 32);
constexpr uint64_t CATEGORIAS_DISTRAIBLE = 0x0A700004ull | (uint64_t(0x0A) << 32);
constexpr uint64_t CATEGORIA_GRANADAS = 1ull << 31;
constexpr uint32_t EST_GRANADERO = 1u << 23;
// The activities the gunner, the static-gun driver and the sleeper start with.
constexpr int32_t ACT_ARTILLERO = 28;
constexpr int32_t ACT_ARMA_ESTATICA = 30;
constexpr int32_t ACT_DORMIR = 32;
constexpr uint32_t FL_AUSENTE = 1u << 1;

} // namespace

void CActividadesSoldado::LoadArranque(const CNodoEtiqueta* nodo) {
    m_artillero[0] = m_zonaCanon[0] = m_torturado[0] = m_nodoInvasion[0] = m_focoAsociado[0] = 0;
    m_bInvasion = m_bFoco = 0;
    m_bDramaticaFranco = 0;
    if (!nodo) return;
    m_bDramaticaFranco = nodo->GetBool("PONER_DRAMATICA_CUANDO_MATA", false) ? 1 : 0;
    nodo->GetNombre32("TOKEN_FOCO_ASOCIADO", m_focoAsociado, "");
    m_bFoco = m_focoAsociado[0] ? 1 : 0;
    if (m_s.m_rol == ComporAlemanScript::ROL_VIGIA) {
        nodo->GetNombre32("ARTILLERO", m_artillero, "");
        nodo->GetNombre32("ZONA_DISPARO_CANON", m_zonaCanon, "");
    }
    if (m_s.m_rol == ComporAlemanScript::ROL_TORTURADOR) nodo->GetNombre32("TORTURADO", m_torturado, "");
    if (const CNodoEtiqueta* invasion = nodo->GetHijo("INVASION")) {
        m_bInvasion = 1;
        invasion->GetNombre32("NODO_INICIAL", m_nodoInvasion, "");
    }
}

void CActividadesSoldado::Start() {
    CBicho* yo = m_s.m_pBicho;
    yo->Flags(1) |= 1u;
    if (Vista* v = yo->GetVista()) {
        uint64_t mascara = v->GetMascaraInteres() | CATEGORIAS_SOLDADO;
        if (!m_s.m_bJamasSeDistrae) mascara |= CATEGORIAS_DISTRAIBLE;
        if (yo->GetFlags(11) & EST_GRANADERO) mascara |= CATEGORIA_GRANADAS;
        v->SetMascaraInteres(mascara);
    }
    m_s.m_vista.ResetVista();
    m_s.m_disparo.SetDistanciaLarga();
    // His post is the strategic position of that name; a name the mission lacks leaves him the place
    // where he was put.
    if (m_s.m_posInicial[0] && !BuscaPosicionEstrategica(m_s.m_posInicial))
        plat::Traza("Soldado %s: no hay posicion estrategica \"%s\": su puesto es donde esta",
                    yo->GetNombre(), m_s.m_posInicial);
    CMundo* mundo = GetMundo();
    bool empezado = false;
    switch (m_s.m_rol) {
    case ComporAlemanScript::ROL_VIGIA:
        // He looks out through his binoculars for good; his gunner and zone are found when he calls.
        plat::Traza("Soldado %s: vigia (artillero \"%s\", zona \"%s\")", yo->GetNombre(), m_artillero,
                    m_zonaCanon);
        m_s.PrepareAccion();
        StartPrismaticos(-1);
        empezado = true;
        break;
    case ComporAlemanScript::ROL_FRANCOTIRADOR:
        if (m_s.m_disparo.HasArma()) m_s.m_disparo.SetArmaPropia(4);
        break;
    case ComporAlemanScript::ROL_TORTURADOR:
        m_torturadoRef.Set(mundo && m_torturado[0] ? mundo->FindBicho(m_torturado) : nullptr);
        if (m_torturado[0] && !m_torturadoRef.Get())
            plat::Traza("Soldado %s: no encuentra a su torturado \"%s\"", yo->GetNombre(), m_torturado);
        break;
    case ComporAlemanScript::ROL_ARTILLERO:
    case ComporAlemanScript::ROL_CONDUCTOR_ARMA:
        // The gun is the seat-bearing entity he sits at; its heading now is its rest heading.
        m_vehiculoInicial.Set(yo->GetOcupacionAsiento() ? yo->GetOcupacionAsiento()->GetVehiculo() : nullptr);
        m_anguloInicial = m_vehiculoInicial.Get() ? m_vehiculoInicial.Get()->GetAngulo() : yo->GetAngulo();
        m_s.PrepareAccion();
        m_s.StartReaccion(m_s.m_rol == ComporAlemanScript::ROL_ARTILLERO ? ACT_ARTILLERO : ACT_ARMA_ESTATICA);
        empezado = true;
        break;
    case ComporAlemanScript::ROL_DORMILON:
        if (COcupacionAsiento* o = yo->GetOcupacionAsiento(); o && o->GetVehiculo()) {
            m_vehiculoInicial.Set(o->GetVehiculo());
            m_anguloInicial = yo->GetAngulo();
            m_s.PrepareAccion();
            m_s.StartReaccion(ACT_DORMIR);
            empezado = true;
        } else {
            plat::Traza("Soldado %s: dormilon sin asiento: deja de serlo", yo->GetNombre());
            m_s.m_rol = ComporAlemanScript::ROL_NINGUNO;
        }
        break;
    default:
        break;
    }
    if (m_s.GetRutina().IsHuidaActiva()) {
        m_s.StartHuidaAlternando();
        m_s.m_rol = ComporAlemanScript::ROL_FRANCOTIRADOR;
        m_s.SetConoEspecial();
    } else if (m_s.GetRutina().GetTransporte()) {
        m_s.GetRutina().StartPasajeroSubir(0);
    } else if (!empezado && m_bInvasion) {
        // An invader waits hidden at his first node; without the world's invasion net he has nowhere
        // to come from and stays away.
        if (m_s.GetRutina().SetNodoRuta(m_nodoInvasion))
            m_s.StartRuta(CRutinaSoldado::RUTA_OCULTO);
        else
            StartAusencia();
    } else if (!empezado && m_s.m_rol != ComporAlemanScript::ROL_ARTILLERO) {
        m_s.ReturnPuesto();
    }
    BindFoco();
    if (m_s.m_numGranadas != 0 && m_s.m_disparo.HasArma() && m_s.m_modo != 6) m_s.m_disparo.SetArmaPropia(2);
    if (m_s.m_bSiempreNervioso) Enerva();
    plat::Traza("Soldado %s: empieza como rol %d: modo %d actividad %d", yo->GetNombre(), m_s.m_rol,
                m_s.m_modo, m_s.m_modo == 2 ? m_s.m_actividad : m_s.m_detalle);
}

void CActividadesSoldado::BindFoco() {
    if (!m_bFoco) return;
    CBicho* yo = m_s.m_pBicho;
    CMundo* mundo = GetMundo();
    // A soldier's own torch is lit from his first tick, so that it may be the lamp named here.
    if (m_s.m_bLinterna) UpdateLinterna(yo, true);
    Vista* v = yo->GetVista();
    if (!v || !mundo || !mundo->FindBicho(m_focoAsociado) || !FindConoLuz(*mundo, m_focoAsociado)) {
        plat::Traza("Soldado %s: sin foco \"%s\"", yo->GetNombre(), m_focoAsociado);
        m_bFoco = 0;
        return;
    }
    v->SetFlags(v->GetFlags() | Vista::FL_SOLO_ILUMINADOS);
    plat::Traza("Soldado %s: con el foco %s solo ve lo iluminado", yo->GetNombre(), m_focoAsociado);
}

void CActividadesSoldado::StartAusencia() {
    CBicho* yo = m_s.m_pBicho;
    m_s.InterruptModo(0);
    m_s.m_modo = 6;
    yo->SetPintable(0);
    m_listasAusencia = yo->m_categoriasMundo;
    if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(yo, 0xFFFFu);
    yo->Flags(11) |= 1u << 25;
    if (Vista* v = yo->GetVista()) v->Activa(false);
    m_s.m_flags |= FL_AUSENTE;
    plat::Traza("Soldado %s: modo 6: ausente", yo->GetNombre());
}
