// The unit's dummy and window place, and the world's list of shown dummies, behind the unit
// services' contract.
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"

CDummy* GetDummyBicho(const CBicho* bicho) {
    return bicho ? bicho->m_pDummy : nullptr;
}

void SetDummyBicho(const CBicho* bicho, CDummy* dummy) {
    if (bicho) const_cast<CBicho*>(bicho)->m_pDummy = dummy;
}

namespace {

// The world whose units are being loaded or run: the one serving the units, else the running one.
CMundo* MundoDeUnidades() {
    if (auto* m = dynamic_cast<CMundo*>(GetServiciosMundo())) return m;
    return GetMundo();
}

} // namespace

int32_t RegistraDummyEnMundo(CDummy* dummy) {
    CMundo* m = MundoDeUnidades();
    return m ? m->RegistraDummy(dummy) : 1;
}

void OlvidaDummyDeBicho(CBicho* bicho) {
    CDummy* d = bicho ? bicho->m_pDummy : nullptr;
    if (!d) return;
    if (CMundo* m = MundoDeUnidades()) {
        CListasMundo& l = m->GetListasMundo();
        while (l.dummiesVisibles.Remove(d)) {
        }
        // Pending adds are applied first, so that no later flush files the freed body again.
        for (CListaDiferida<CDummy>* lista : {&l.dummies, &l.dummiesEnMundo}) {
            lista->Aplica();
            while (lista->GetElementos().Remove(d)) {
            }
        }
    }
    bicho->m_pDummy = nullptr;
    delete d;
}

// The control flags live in the unit's second flag word.
constexpr int PALABRA_CONTROL = 2;
constexpr uint32_t FLAG_DUMMY_MOSTRADO = 0x200;

bool IsDummyMostrado(const CBicho* bicho) {
    return bicho && (bicho->GetFlags(PALABRA_CONTROL) & FLAG_DUMMY_MOSTRADO);
}

void SetDummyMostrado(CBicho* bicho, bool mostrado) {
    if (!bicho) return;
    if (mostrado)
        bicho->Flags(PALABRA_CONTROL) |= FLAG_DUMMY_MOSTRADO;
    else
        bicho->Flags(PALABRA_CONTROL) &= ~FLAG_DUMMY_MOSTRADO;
}

int32_t MeteDummyEnMundo(CDummy* dummy) {
    CMundo* m = MundoDeUnidades();
    return m ? m->AddDummyMundo(dummy) : 1;
}

int32_t SacaDummyDelMundo(CDummy* dummy) {
    CMundo* m = MundoDeUnidades();
    return m ? m->RemoveDummyMundo(dummy) : 1;
}

// The shown flag is the truth; the running world's list follows it so that it can walk and save
// the shown dummies.
void AddDummyAlMundo(CDummy* dummy) {
    if (!dummy || dummy->HasFlag(CDummy::FL_DUMMY_MOSTRADO)) return;
    dummy->flags |= CDummy::FL_DUMMY_MOSTRADO;
    if (CMundo* m = GetMundo()) m->GetListasMundo().dummiesVisibles.Add(dummy);
}

void RemoveDummyDelMundo(CDummy* dummy) {
    if (!dummy) return;
    dummy->flags &= ~CDummy::FL_DUMMY_MOSTRADO;
    if (CMundo* m = GetMundo())
        while (m->GetListasMundo().dummiesVisibles.Remove(dummy)) {
        }
}

bool IsDummyEnMundo(const CDummy* dummy) {
    return dummy && dummy->HasFlag(CDummy::FL_DUMMY_MOSTRADO);
}

bool GetPosVentanaBicho(const CBicho* bicho, CLugar* lugar) {
    if (!bicho || !bicho->m_hayLugarVentana) return false;
    if (lugar) *lugar = bicho->m_lugarVentana;
    return true;
}

void SetPosVentanaBicho(const CBicho* bicho, const CLugar* lugar) {
    if (!bicho) return;
    CBicho* b = const_cast<CBicho*>(bicho);
    b->m_hayLugarVentana = lugar ? 1 : 0;
    b->m_lugarVentana = lugar ? *lugar : CLugar{};
}
