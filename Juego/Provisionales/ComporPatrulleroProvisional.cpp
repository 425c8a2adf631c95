// The stand-in patrol soldier's orders, senses and saved record.
#include "Juego/Provisionales/ComporPatrulleroProvisional.h"

#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

namespace {

// A soldier takes one order at a time from his patrol, carries it out through a movement manager
// he owns and reports its progress in m_estadoOrden. SetOrden stores the order and Empieza
// launches it; from then on each Tick lets Avanza read the manager's state and close the order,
// and Percibe pass sights and noises to the patrol. The death component runs ahead of all that and
// ends his part in the patrol. Load has to come before SetBicho, which ties the manager made there
// to the unit.
constexpr float VELOCIDAD_PASO = 3.5f, VELOCIDAD_CARRERA = 6.0f;
constexpr int32_t TIPO_MOVIMIENTO = 6, PETICION = 75;

// These kinds are flagged OCUPADO when they start, and only they can make TieneObjetivoVivo answer
// true.
bool EsBusqueda(int32_t tipo) {
    return tipo == 19 || tipo == 21 || tipo == 22 || tipo == 23 || tipo == 32;
}

} // namespace

ComporPatrullero::~ComporPatrullero() {
    delete m_pGestor;
}

int32_t ComporPatrullero::Load(CNodoEtiqueta* nodo) {
    CComportamiento::Load(nodo);
    // A second Load replaces the manager. If the new one can't be made or initialised the pointer
    // stays null, and walking orders then end as ORDEN_FALLIDA.
    delete m_pGestor;
    m_pGestor = new (std::nothrow) CGestorMovimiento;
    if (m_pGestor && m_pGestor->Init(nullptr) != 0) {
        delete m_pGestor;
        m_pGestor = nullptr;
    }
    m_muerte.Init(1);
    m_orden = COrdenSoldado();
    m_estadoOrden = ORDEN_HECHA;
    return 0;
}

int32_t ComporPatrullero::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (m_pGestor && bicho && m_pGestor->SetBicho(bicho) != 0) return 1;
    m_muerte.SetBicho(bicho);
    m_muerte.SetGestorMovimiento(m_pGestor);
    // He sees what a soldier sees.
    if (bicho)
        if (Vista* v = bicho->GetVista()) v->SetMascaraInteres((uint64_t(1) << 42) - 1);
    return 0;
}

void ComporPatrullero::ClearBicho() {
    if (m_pGestor) m_pGestor->ClearBicho();
    m_muerte.ClearBicho();
    m_muerte.ClearGestorMovimiento();
    CComportamiento::ClearBicho();
}

// Having no unit counts as dead, so SetOrden ignores orders until SetBicho has given one.
bool ComporPatrullero::Muerto() const {
    return !m_pBicho || m_muerte.IsMuerto() || m_pBicho->GetVida() <= 0 || !m_pBicho->EstaVivo();
}

void ComporPatrullero::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_IMPACTO && datos) {
        m_muerte.Impacto(*static_cast<const CDatosImpacto*>(datos));
        return;
    }
    m_muerte.RecibeMensaje(codigo, datos);
}

void ComporPatrullero::SetOrden(const COrdenSoldado& orden) {
    if (Muerto()) return;
    // Repeating the order in progress changes nothing, so the patrol can send it again without
    // restarting the walk; once done or failed, the same order starts afresh.
    if (orden.IsIgual(m_orden) && !(m_estadoOrden & (ORDEN_HECHA | ORDEN_FALLIDA))) return;
    m_orden = orden;
    // Cleared before Empieza, which may already close the order as done or failed.
    m_estadoOrden = 0;
    plat::Traza("Soldado %s: orden de patrulla %d", m_pBicho ? m_pBicho->GetNombre() : "?", orden.Tipo);
    Empieza();
}

void ComporPatrullero::Empieza() {
    const COrdenSoldado& o = m_orden;
    if (EsBusqueda(o.Tipo)) m_estadoOrden |= OCUPADO;
    CGestorMovimiento* g = m_pGestor;
    auto ir = [&](const float* pos, CSector* sector, bool corre) {
        if (!g || !sector) {
            // Assigned, not added, so the OCUPADO set above goes away when the walk can't start.
            m_estadoOrden = ORDEN_FALLIDA;
            return;
        }
        float v = o.Tipo == 7 ? o.GetValorFloat() : 0.0f;
        // Only kind 7 brings its own speed, and it must be above 0 and at most 20. A value of 25
        // with Flag set becomes 6.0, without it 3.5; the other kinds start from 0 and so get one
        // of the two defaults.
        if (v <= 0.0f || v > 20.0f) v = corre ? VELOCIDAD_CARRERA : VELOCIDAD_PASO;
        g->RunIrAPosicion(pos, sector, v, corre ? 1 : 0, o.Indice == 4 ? 4 : 0, 0, TIPO_MOVIMIENTO, PETICION);
    };
    switch (o.Tipo) {
    case 4:
    case 7:
    case 12:
        ir(o.Pos, o.Sector, o.Tipo == 4 ? o.Flag != 0 : o.Tipo == 7 && o.Flag != 0);
        return;
    case 8:
        if (!g || !o.Sector) {
            m_estadoOrden = ORDEN_FALLIDA;
            return;
        }
        g->RunIrYGirar(o.Pos, o.Sector, o.Angulo, VELOCIDAD_PASO, 0, 0, 0, TIPO_MOVIMIENTO, PETICION);
        return;
    case 5:
    case 21:
    case 22:
    case 23:
    case 32: {
        // The unit behind the stimulus comes first, at its present place; without one, the place
        // recorded for the object is used, and with neither the order fails at once.
        CBicho* b = o.Estimulo.bicho.Get();
        if (b)
            ir(b->GetPosicion(), b->GetSector(), o.Tipo == 22);
        else if (o.Estimulo.objeto.Get())
            ir(o.Estimulo.posObjeto, o.Estimulo.sectorObjeto, false);
        else
            m_estadoOrden = ORDEN_FALLIDA;
        return;
    }
    case 6:
        if (o.Puntero)
            ir(o.Puntero->GetPosicion(), o.Puntero->GetSector(), o.Flag != 0);
        else
            m_estadoOrden = ORDEN_FALLIDA;
        return;
    case 11:
        if (g) g->RunGirar(o.Angulo, 0);
        return;
    case 24:
        // The wait is counted in Avanza; an Aux of -1 waits until another order comes.
        m_cuenta = o.Aux;
        return;
    case 16:
        if (g) g->Stop();
        m_estadoOrden = ORDEN_HECHA;
        return;
    default:
        m_estadoOrden = ORDEN_HECHA;
        return;
    }
}

void ComporPatrullero::Avanza() {
    if (m_estadoOrden & (ORDEN_HECHA | ORDEN_FALLIDA)) return;
    if (m_orden.Tipo == 24) {
        if (m_cuenta == -1) return;
        // The test uses the value before the decrement: a count of 2 passes as 2, then 1, and the
        // order is done on the third call, while 0 is done on the first.
        if (m_cuenta-- <= 0) m_estadoOrden = ORDEN_HECHA;
        return;
    }
    // Without a manager the order fails here, which is how a turn that Empieza could not launch
    // gets closed. A state that is neither running nor failed counts as done.
    const int32_t e = m_pGestor ? m_pGestor->GetEstado() : GESTOR_FALLADO;
    if (e == GESTOR_EN_MARCHA) return;
    m_estadoOrden = e == GESTOR_FALLADO ? ORDEN_FALLIDA : ORDEN_HECHA;
}

void ComporPatrullero::Percibe() {
    if (!m_pPatrulla) return;
    std::vector<CEntradaPercibida> vistos;
    if (Vista* v = m_pBicho->GetVista())
        for (const CRegistroVisto& r : v->GetVistos()) {
            CEntradaPercibida e;
            e.bicho = r.objetivo.Get();
            // The seen unit may be gone by now, and its record is then left out.
            if (!e.bicho) continue;
            std::memcpy(e.pos, r.pos, sizeof e.pos);
            e.sector = r.sector;
            vistos.push_back(e);
        }
    std::vector<const CRuido*> ruidos;
    if (Oido* o = m_pBicho->GetOido())
        for (const CRuido* r : o->GetRuidos()) ruidos.push_back(r);
    if (vistos.empty() && ruidos.empty()) return;
    // The lists are local, so their arrays last only for this call. The patrol is not called when
    // nothing was seen or heard.
    m_pPatrulla->PercibirListas(m_pBicho, vistos.data(), int32_t(vistos.size()), nullptr, 0, ruidos.data(),
                                int32_t(ruidos.size()));
}

void ComporPatrullero::Tick() {
    if (!m_pBicho) return;
    // Death is updated first so that a soldier who falls in this tick neither advances his order
    // nor reports what he senses. It keeps running on later ticks too, while the rest stops.
    m_muerte.Update();
    if (Muerto()) {
        // m_bBaja makes the loss reach the patrol once; it is saved, so loading a fallen soldier
        // does not report him again.
        if (!m_bBaja) {
            m_bBaja = 1;
            if (m_pGestor) m_pGestor->Stop();
            plat::Traza("Soldado %s: cae y deja su patrulla", m_pBicho->GetNombre());
            if (m_pPatrulla) m_pPatrulla->OnMiembroBaja(m_pBicho, true);
        }
        return;
    }
    // Runs before the manager's Update, so it judges the state the manager reached by the previous
    // tick.
    Avanza();
    Percibe();
    if (m_pGestor) m_pGestor->Update();
}

// Compares units by identity with what his sight holds now; a stimulus without a unit is never
// perceived here.
bool ComporPatrullero::PercibeEstimulo(const CRegistroEstimulo& e) const {
    Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr;
    if (!v || !e.bicho.Get()) return false;
    for (const CRegistroVisto& r : v->GetVistos())
        if (r.objetivo.Get() == e.bicho.Get()) return true;
    return false;
}

CBicho* ComporPatrullero::GetObjetoOrden() const {
    return m_orden.Tipo == 6 && !(m_estadoOrden & ORDEN_HECHA) ? m_orden.Puntero : nullptr;
}

bool ComporPatrullero::TieneObjetivoVivo() const {
    CBicho* b = m_orden.Estimulo.bicho.Get();
    return EsBusqueda(m_orden.Tipo) && b && b->EstaVivo();
}

int32_t ComporPatrullero::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Tells the reader whether a manager's record follows. When reading, the stream overwrites it.
    uint8_t gestor = m_pGestor ? 1 : 0;
    // Reading and writing share this sequence, so a change of order or size here breaks existing
    // records. The patrol pointer is not among the fields and has to be set again with
    // SetPatrulla.
    if (m_orden.Serialize(e, f) != 0 || SerializeU32(e, &m_estadoOrden, f) != 0 || SerializeI32(e, &m_cuenta, f) != 0 ||
        SerializeI32(e, &m_modoMirar, f) != 0 || SerializeU8(e, &m_bBaja, f) != 0 || SerializeU8(e, &gestor, f) != 0)
        return 1;
    // When reading, the manager must exist before its own record can be taken in.
    if (!e && gestor && !m_pGestor) {
        m_pGestor = new (std::nothrow) CGestorMovimiento;
        if (!m_pGestor) return 1;
    }
    if (gestor && m_pGestor->Serialize(e, f) != 0) return 1;
    if (m_muerte.Serialize(e, f) != 0) return 1;
    // The manager and the death component bring their unit back themselves.
    if (!e) m_muerte.SetGestorMovimiento(m_pGestor);
    return 0;
}
