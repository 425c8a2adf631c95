// Soldiers leaving the column and coming back to it, creatures put into it, and the state the new
// column calls for.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

namespace {

// Where a returning creature goes in the column: its trace kind, which every patrol soldier has as 3, so
// that a soldier coming back to soldiers leads them, and a creature of a lower kind falls in at the end.
int32_t Precedencia(const CBicho* bicho) {
    return bicho->m_tipoTraza;
}

constexpr int32_t MSG_EN_PATRULLA = 52;

} // namespace

void EntePatrulla::QuitarMiembro(CBicho* bicho) {
    const int32_t i = GetIndiceMiembro(bicho);
    if (i < 0) return;
    if (bicho->GetTipoObjeto() == TPB_PATRULLERO) {
        if (m_numBajas < int32_t(m_bajas.size()) && GetIndiceBaja(bicho) < 0)
            m_bajas[size_t(m_numBajas++)].Set(bicho);
        else if (GetIndiceBaja(bicho) < 0)
            Traza("la lista de bajas esta llena: %s no se recuerda", bicho->GetNombre());
    }
    QuitaHueco(i);
}

void EntePatrulla::OnMiembroBaja(CBicho* bicho, bool quitaAlerta) {
    if (bicho) {
        if (GetIndiceMiembro(bicho) < 0) return;
        QuitarMiembro(bicho);
        if (quitaAlerta) bicho->m_palabrasPatrulla.alerta &= ~CBicho::ALERTA_PATRULLA;
        Traza("%s deja la columna; quedan %d", bicho->GetNombre(), m_numMiembros);
    }
    if (GetNumSoldados() > 0 || m_estado == EP_SIN_SOLDADOS) return;
    SalirEstado();
    AvisarNoSoldados(COrdenSoldado(38));
    RegistraZonaLlamada(false);
    Traza("no le queda ningun soldado");
    SetEstado(EP_SIN_SOLDADOS);
}

void EntePatrulla::InsertarMiembro(CBicho* bicho) {
    if (!bicho || !GetLider()) return;
    bicho->RecibeMensaje(MSG_EN_PATRULLA, this);
    InsertMiembro(bicho, 1);
}

void EntePatrulla::ColocaQueVuelve(CBicho* bicho) {
    bool mayor = false;
    for (int32_t i = 0; i < m_numMiembros; ++i)
        if (CBicho* m = GetMiembro(i)) mayor = mayor || Precedencia(m) > Precedencia(bicho);
    if (mayor)
        AddMiembro(bicho, false);
    else
        InsertMiembro(bicho, 0);
    Vincula(bicho);
}

void EntePatrulla::IncorporarMiembro(CBicho* bicho) {
    if (!bicho || GetIndiceMiembro(bicho) >= 0) return;
    ColocaQueVuelve(bicho);
    if (m_estado == EP_SIN_SOLDADOS) {
        RegistraZonaLlamada(true);
        if (m_alertada) bicho->m_palabrasPatrulla.alerta |= CBicho::ALERTA_PATRULLA;
    }
    Traza("%s vuelve a la columna", bicho->GetNombre());
    SalirEstado();
    m_gestor.SetNivel(0);
    m_eventoActual.SetReposo();
    m_sinFallo = 1;
    if (GetNumSoldados() >= 2) {
        COrdenSoldado o(8, GetPosSargentoODefecto(), GetSectorSargento(), GetAnguloSargento());
        o.SetValorFloat(DISTANCIA_LIBRE);
        Formar(o);
    }
    SetEstado(EP_PATRULLANDO);
}

void EntePatrulla::IncorporarMiembroAlerta(CBicho* bicho) {
    if (!bicho || GetIndiceMiembro(bicho) >= 0) return;
    ColocaQueVuelve(bicho);
    if (m_estado == EP_SIN_SOLDADOS) RegistraZonaLlamada(true);
    Traza("%s vuelve a la columna alarmada", bicho->GetNombre());
    SalirEstado();
    AvisoScript();
    EmpiezaBusqueda();
}
