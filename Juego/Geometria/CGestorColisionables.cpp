// The collision pass: collecting the collidable units and filling the unit grids.
#include "Juego/Geometria/CGestorColisionables.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"

CGestorColisionables::CGestorColisionables() {
    m_moviles.Reserve(8);
    m_marcados.Reserve(8);
    m_otros.Reserve(8);
}

int32_t CGestorColisionables::Init() {
    if (m_moviles.Reserve(500) != 0 || m_marcados.Reserve(300) != 0 || m_otros.Reserve(300) != 0) return 1;
    m_bInicializado = 1;
    return 0;
}

void CGestorColisionables::Update(const CLista<CBicho*>& colisionables, const CArrayEscenarios* escenarios) {
    Recolecta(colisionables, escenarios);
    AvisaContactos(m_marcados);
    AvisaContactos(m_otros);
}

void CGestorColisionables::AvisaContactos(const CArrayPunteros<CBicho>& quietos) {
    // Only volumes that units walk through (mines, fires, traps) are told who stands in them: the
    // solid ones stop the walker instead.
    for (uint32_t i = 0; i < quietos.GetNum(); i++) {
        CBicho* o = quietos[i];
        if (o->m_tipoColision != TIPO_COLISION_ATRAVESABLE) continue;
        const float ro = o->GetVolumenColision()->GetRadio();
        for (uint32_t j = 0; j < m_moviles.GetNum(); j++) {
            CBicho* m = m_moviles[j];
            if (m == o || m->GetEscenario() != o->GetEscenario()) continue;
            const float r = ro + m->GetVolumenColision()->GetRadio();
            const float dx = m->GetPosicion()[0] - o->GetPosicion()[0];
            const float dy = m->GetPosicion()[1] - o->GetPosicion()[1];
            if (dx * dx + dy * dy <= r * r) o->RecibeMensaje(MSG_CONTACTO, m);
        }
    }
}

void CGestorColisionables::Recolecta(const CLista<CBicho*>& colisionables,
                                     const CArrayEscenarios* escenarios) {
    m_moviles.Clear();
    m_marcados.Clear();
    m_otros.Clear();
    if (!escenarios) return;
    for (const CNodoListaBase* n = colisionables.GetCabeza()->m_sig; n != colisionables.GetCabeza();
         n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || !b->GetSector() || !b->GetVolumenColision() || b->GetEscenario() < 0) continue;
        CEscenario* escenario = escenarios->Get(uint32_t(b->GetEscenario()));
        if (!escenario) continue;
        if (b->GetMotor() && b->m_tipoColision == TIPO_COLISION_PEATON) {
            m_moviles.Add(b);
            escenario->rejillaCeldas.AddMovil(b);
        } else if (b->GetFlags(11) & EST_COLOCADO) {
            m_marcados.Add(b);
            b->Flags(11) &= ~EST_COLOCADO;
        } else {
            m_otros.Add(b);
        }
    }
}
