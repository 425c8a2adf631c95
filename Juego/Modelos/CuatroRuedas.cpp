// The four-wheeled models keep the raw values for their saved block and hand them to the controller in
// radians; the controller poses the body and wheels while the mesh is posed.
#include "Juego/Modelos/CuatroRuedas.h"

#include <cstring>

namespace {

// Five names are needed, body first and then FL, FR, BL, BR: the constructor keeps only the
// pointer, with no length, so the array must also outlive the model.
constexpr const char* kWillis[] = {"CARROCERIA", "RuedaFL", "RuedaFR", "RuedaBL", "RuedaBR"};
constexpr const char* kL3000[] = {"LP_MERCEDES_L3000", "RUEDA_DELANTERA_IZDA", "RUEDA_DELANTERA_DCHA",
                                  "RUEDA_TRASERA_IZDA", "RUEDA_TRASERA_DCHA"};
// Where each bone of the name list (and of the saved bone block) goes among the wheels.
constexpr int32_t kRuedaDeNombre[4] = {RUEDA_DI, RUEDA_DD, RUEDA_TI, RUEDA_TD};

bool Delantera(int32_t rueda) {
    return rueda == RUEDA_DD || rueda == RUEDA_DI;
}

} // namespace

WILLIS::WILLIS() : CModeloCuatroRuedas(kWillis) {}
L3000::L3000() : CModeloCuatroRuedas(kL3000) {}

// A bone counts as controlled only while one of its values differs from zero; a wheel's steering
// is considered for the front pair alone.
bool CControlCuatroRuedas::IsHuesoControlado(uint32_t hueso) {
    if (carroceria >= 0 && uint32_t(carroceria) == hueso)
        return a != 0 || b != 0 || altura != 0 || pivote.angulo != 0;
    const int32_t i = IndiceHueso(ruedas, NUM_RUEDAS_COCHE, hueso);
    if (i < 0) return false;
    return giros[i] != 0 || alturas[i] != 0 || pivote.angulo != 0 || (Delantera(i) && direccion != 0);
}

// Builds the bone's rotation in q, lets PoseHuesoVehiculo add pivot and height, and finally runs
// the base class for every bone, whether it was posed here or not.
void CControlCuatroRuedas::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre,
                                        const float* r, const float* o) {
    float q[4];
    if (carroceria >= 0 && uint32_t(carroceria) == hueso) {
        InclinacionCarroceria(a, b, q);
        PoseHuesoVehiculo(t, padre, o, q, pivote, altura);
    } else if (const int32_t i = IndiceHueso(ruedas, NUM_RUEDAS_COCHE, hueso); i >= 0) {
        // Rear wheels get a steering angle of 0, so they roll but keep their heading.
        GiroRueda(giros[i], Delantera(i) ? direccion : 0.0f, q);
        PoseHuesoVehiculo(t, padre, o, q, pivote, alturas[i]);
    }
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

// Bones go back to -1 as well, so a failed load cannot leave indices from an earlier figure
// behind.
void CModeloCuatroRuedas::Limpia() {
    LimpiaRodado();
    m_giroComun = 0;
    std::memset(m_giros, 0, sizeof m_giros);
    std::memset(m_alturas, 0, sizeof m_alturas);
    m_carroceria = -1;
    for (int32_t& h : m_ruedas)
        h = -1;
}

void CModeloCuatroRuedas::BindHuesos(CDescripcionFigura* figura) {
    m_carroceria = FindHuesoModelo(figura, m_nombres[0]);
    // The name list runs left before right while the wheel slots run right before left: k = 0 is
    // "RuedaFL" and lands in slot 1 (RUEDA_DI).
    for (int32_t k = 0; k < 4; ++k)
        m_ruedas[kRuedaDeNombre[k]] = FindHuesoModelo(figura, m_nombres[1 + k]);
    Aplica();
}

// Starts from a default controller and copies over only the values whose bit is set, so nothing
// from an earlier pose survives. Both binding and loading end here.
void CModeloCuatroRuedas::Aplica() {
    if (!m_control) return;
    *m_control = CControlCuatroRuedas{};
    m_control->carroceria = m_carroceria;
    std::memcpy(m_control->ruedas, m_ruedas, sizeof m_ruedas);
    AplicaRodado();
    if (m_flags & COCHE_GIRO_COMUN)
        for (float& g : m_control->giros)
            g = AnguloARadianes(m_giroComun);
    // Written after the common roll, so with both bits set the four separate angles stand.
    if (m_flags & COCHE_GIROS)
        for (int32_t i = 0; i < NUM_RUEDAS_COCHE; ++i)
            m_control->giros[i] = AnguloARadianes(m_giros[i]);
    if (m_flags & COCHE_ALTURA) m_control->altura = m_altura;
    // The four wheels use bits 0x20, 0x40, 0x80 and 0x100, right below COCHE_PIVOTE at 0x200; a
    // fifth wheel would collide with it.
    for (int32_t i = 0; i < NUM_RUEDAS_COCHE; ++i)
        if (m_flags & (COCHE_ALTURA_RUEDA << i)) m_control->alturas[i] = m_alturas[i];
}

// The raw angle is kept for saving and the controller gets radians; without a controller the value
// waits for Aplica.
void CModeloCuatroRuedas::SetGiroRuedas(int32_t b) {
    m_giroComun = b;
    m_flags |= COCHE_GIRO_COMUN;
    if (m_control)
        for (float& g : m_control->giros)
            g = AnguloARadianes(b);
}

// Parameters follow the wheel enum, so they can be copied straight into the slots without the
// name-order mapping.
void CModeloCuatroRuedas::SetGirosRuedas(int32_t dd, int32_t di, int32_t td, int32_t ti) {
    const int32_t g[NUM_RUEDAS_COCHE] = {dd, di, td, ti};
    std::memcpy(m_giros, g, sizeof g);
    m_flags |= COCHE_GIROS;
    if (m_control)
        for (int32_t i = 0; i < NUM_RUEDAS_COCHE; ++i)
            m_control->giros[i] = AnguloARadianes(g[i]);
}

void CModeloCuatroRuedas::SetAlturasRuedas(const bool* flags, const float* alturas) {
    if (!flags || !alturas) return;
    for (int32_t i = 0; i < NUM_RUEDAS_COCHE; ++i) {
        // An unflagged wheel keeps both its earlier height and its bit.
        if (!flags[i]) continue;
        m_alturas[i] = alturas[i];
        m_flags |= COCHE_ALTURA_RUEDA << i;
        if (m_control) m_control->alturas[i] = alturas[i];
    }
}

int32_t CModeloCuatroRuedas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializaModelo(bEscribe, flujo, [&](bool escribe) {
        // 72 bytes: 32 from CamposRodado, 4 for the common roll, 16 for the four rolls, 4 for the
        // body height and 16 for the wheel heights. A field added here needs the size raised too,
        // or the block would be cut short.
        if (SerializaBloque(flujo, escribe, 72, [&](CCamposBloque& c) {
                CamposRodado(c);
                c.I32(m_giroComun);
                for (int32_t& g : m_giros)
                    c.I32(g);
                c.F32(m_altura);
                for (float& h : m_alturas)
                    c.F32(h);
            }) != 0)
            return 1;
        // The bones are saved in name order, not slot order, and read back through the same
        // mapping.
        return SerializaBloque(flujo, escribe, 20, [&](CCamposBloque& c) {
            c.I32(m_carroceria);
            for (int32_t k = 0; k < 4; ++k)
                c.I32(m_ruedas[kRuedaDeNombre[k]]);
        });
    });
}
