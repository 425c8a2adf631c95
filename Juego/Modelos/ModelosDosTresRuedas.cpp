/*
 * Rolls the wheels of the sidecar and the towed gun, and moves the sidecar's body and wheels in
 * height. The models hold only bone indices; angles and heights live in the control, so a setter
 * called without a control has no effect. Binding looks the bones up by name and calls Aplica,
 * which resets the control and copies the indices in. From then on the setters fill the control,
 * and CalculaHueso turns its values into bone poses before calling the base.
 */
#include "Juego/Modelos/ModelosDosTresRuedas.h"

#include <cstring>

#include "Juego/Modelos/GirosVehiculo.h"

namespace {

// Entry i names the bone for slot i of the MOTO_ enum, and the control tells wheel from body by
// that slot alone, so names and enum must be reordered together.
constexpr const char* kMoto[NUM_HUESOS_MOTO] = {"rueda_delantera_moto", "rueda_sidecar", "rueda_trasera_moto",
                                                "hueso_principal"};
constexpr const char* kCanon[NUM_RUEDAS_CANON] = {"RuedaL", "RuedaR"};

// Bone slots saved as they lie, their count given by the array.
template <int32_t N>
int32_t SerializaHuesos(CFlujoGrabacion* flujo, bool escribe, int32_t (&huesos)[N]) {
    // The byte count follows the array: 16 for the sidecar's four slots, 8 for the gun's two.
    // Adding a bone to either enum therefore changes the size of its saved block.
    return SerializaBloque(flujo, escribe, 4 * N, [&](CCamposBloque& c) {
        for (int32_t& h : huesos)
            c.I32(h);
    });
}

} // namespace

bool CControlSidecar::IsHuesoControlado(uint32_t hueso) {
    const int32_t i = IndiceHueso(huesos, NUM_HUESOS_MOTO, hueso);
    if (i < 0) return false;
    // The main bone has to be handled before the wheel arrays are read: its slot is 3, while giros
    // and alturas hold only entries 0 to 2.
    if (i == MOTO_PRINCIPAL) return altura != 0 || a != 0 || b != 0;
    return giros[i] != 0 || alturas[i] != 0;
}

void CControlSidecar::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre, const float* r,
                                   const float* o) {
    const int32_t i = IndiceHueso(huesos, NUM_HUESOS_MOTO, hueso);
    if (i >= 0) {
        float q[4];
        // The body takes its rotation from the two tilt angles, a wheel from its negated rolling
        // angle about Y. Nothing is tested for zero here, unlike in IsHuesoControlado, so a bound
        // bone that reaches this point is posed even with zero values.
        if (i == MOTO_PRINCIPAL)
            InclinacionCarroceria(a, b, q);
        else
            CuaternionY(q, -giros[i]);
        PoseHuesoVehiculo(t, padre, o, q, CPivoteControl{}, i == MOTO_PRINCIPAL ? altura : alturas[i]);
    }
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void SIDECAR::Limpia() {
    for (int32_t& h : m_huesos)
        h = -1;
}

void SIDECAR::BindHuesos(CDescripcionFigura* figura) {
    for (int32_t i = 0; i < NUM_HUESOS_MOTO; ++i)
        m_huesos[i] = FindHuesoModelo(figura, kMoto[i]);
    Aplica();
}

// Besides setting the bones, this clears tilt, rolling angles and heights to zero, and the model
// has no copy to restore them from. They stay zero until the setters run again.
void SIDECAR::Aplica() {
    if (!m_control) return;
    *m_control = CControlSidecar{};
    std::memcpy(m_control->huesos, m_huesos, sizeof m_huesos);
}

void SIDECAR::SetInclinacion(int32_t a, int32_t b) {
    if (m_control) m_control->a = AnguloARadianes(a), m_control->b = AnguloARadianes(b);
}

void SIDECAR::SetAlturaCarroceria(float h) {
    if (m_control) m_control->altura = h;
}

void SIDECAR::SetGirosRuedasMoto(int32_t delantera, int32_t sidecar, int32_t trasera) {
    if (!m_control) return;
    m_control->giros[MOTO_DELANTERA] = AnguloARadianes(delantera);
    m_control->giros[MOTO_SIDECAR] = AnguloARadianes(sidecar);
    m_control->giros[MOTO_TRASERA] = AnguloARadianes(trasera);
}

void SIDECAR::SetAlturasRuedasMoto(const bool* flags, const float* alturas) {
    if (!m_control || !flags || !alturas) return;
    // A wheel whose flag is false keeps its last height instead of dropping to zero: with flags
    // {true, false, true} the sidecar wheel's value is untouched.
    for (int32_t i = 0; i < 3; ++i)
        if (flags[i]) m_control->alturas[i] = alturas[i];
}

int32_t SIDECAR::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) { return SerializaHuesos(flujo, escribe, m_huesos); });
}

bool CControlCanonArrastrable::IsHuesoControlado(uint32_t hueso) {
    const int32_t i = IndiceHueso(huesos, NUM_RUEDAS_CANON, hueso);
    return i >= 0 && giros[i] != 0;
}

void CControlCanonArrastrable::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre,
                                            const float* r, const float* o) {
    const int32_t i = IndiceHueso(huesos, NUM_RUEDAS_CANON, hueso);
    // The angle is tested again, so a wheel that has not turned keeps its animated rotation. Only
    // an orientation is set here; the gun's wheels have no height.
    if (i >= 0 && giros[i] != 0) {
        float q[4];
        CuaternionY(q, -giros[i]);
        SetOrientacionAbsoluta(t, padre, q);
    }
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void CANON_ARRASTRABLE::Limpia() {
    m_huesos[0] = m_huesos[1] = -1;
}

void CANON_ARRASTRABLE::BindHuesos(CDescripcionFigura* figura) {
    for (int32_t i = 0; i < NUM_RUEDAS_CANON; ++i)
        m_huesos[i] = FindHuesoModelo(figura, kCanon[i]);
    Aplica();
}

void CANON_ARRASTRABLE::Aplica() {
    if (!m_control) return;
    *m_control = CControlCanonArrastrable{};
    // Model and control size their arrays with the same enum constant, which is what makes a plain
    // copy of the whole array fit.
    std::memcpy(m_control->huesos, m_huesos, sizeof m_huesos);
}

// The right wheel comes first in the arguments but second in the arrays: a call with (100, 200)
// puts the angle from 100 in giros[1] and the one from 200 in giros[0].
void CANON_ARRASTRABLE::SetGirosRuedasCanon(int32_t derecha, int32_t izquierda) {
    if (!m_control) return;
    m_control->giros[CANON_DERECHA] = AnguloARadianes(derecha);
    m_control->giros[CANON_IZQUIERDA] = AnguloARadianes(izquierda);
}

int32_t CANON_ARRASTRABLE::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) { return SerializaHuesos(flujo, escribe, m_huesos); });
}
