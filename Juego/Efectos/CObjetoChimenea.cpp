// The chimney's smoke column.
#include "Juego/Efectos/CObjetoChimenea.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <new>

// Keeps one smoke emitter above a chimney and makes it follow the chimney's position and angle.
// Load only fills the fields; the first Tick builds the emitter system, and later ones hand it the
// current place and step it. Serialize covers both states: a chimney saved before its first Tick
// has no system, and the next Tick builds one.
int32_t CObjetoChimenea::Load(const CNodoEtiqueta* datos, int32_t esc) {
    Free();
    escenario = esc;
    pos[0] = pos[1] = pos[2] = 0.0f;
    angulo = 0;
    if (datos) {
        datos->GetVector3("POS", pos, 0.0f, 0.0f, 0.0f);
        double grados = 0.0;
        if (!LeeGradosDato(datos, "ANGULO", "Chimenea", &grados)) return 1;
        // A full turn is 2^32 units, so 90 degrees becomes 1073741824. Going through int64_t lets
        // 270 degrees (3221225472) wrap to -1073741824, which is the same direction.
        angulo = int32_t(int64_t(grados * 11930464.711111112));
    }
    return 0;
}

void CObjetoChimenea::GetPuntoHumo(float* punto) const {
    const double a = double(angulo) * 1.4629181e-9;
    const float c = float(std::cos(a)), s = float(std::sin(a));
    punto[0] = pos[0] + c * m_offset[0] - s * m_offset[1];
    punto[1] = pos[1] + s * m_offset[0] + c * m_offset[1];
    punto[2] = pos[2] + m_offset[2];
}

void CObjetoChimenea::PonContorno() {
    CContornoBase* c = m_sistema ? m_sistema->GetContorno() : nullptr;
    // The column leans away with the wind: its outline covers where the smoke drifts.
    static constexpr float kPuntos[8] = {-430.0f, -300.0f, 20.0f, -20.0f, 20.0f, 30.0f, -430.0f, -150.0f};
    // The eight floats are four x, y pairs: the outline reaches 430 units towards -x but only 20
    // towards +x. Without a drawable there is no outline to fill.
    if (!c || c->SetPuntos(4, nullptr) != 0) return;
    for (int k = 0; k < 8; ++k)
        c->GetPuntos()[k] = kPuntos[k];
    c->SetAltura(300.0f);
}

void CObjetoChimenea::Tick() {
    if (!m_sistema) {
        m_sistema.reset(new (std::nothrow) CSistemaEmisores);
        if (!m_sistema) return;
        // The negative radius and height keep Init from giving the drawable a cylinder, as
        // PonContorno sets a polygon instead.
        m_sistema->Init(escenario, pos, angulo, 1, -1.0f, -1.0f, 4);
        PonContorno();
        float humo[3];
        GetPuntoHumo(humo);
        const float arriba[3] = {0.0f, 0.0f, 15.0f};
        m_sistema->SetEmisor(0, EMISOR_HUMO_TREN, VIDA_HUMO, humo, arriba, 0, -1);
        plat::Traza("Chimenea: humo en (%.1f, %.1f, %.1f) escenario %d%s", double(humo[0]), double(humo[1]),
                    double(humo[2]), int(escenario), m_sistema->GetDibujable() ? "" : " (sin dibujo)");
        return;
    }
    for (int k = 0; k < 3; ++k)
        m_sistema->pos[k] = pos[k];
    m_sistema->angulo = angulo;
    m_sistema->StartEmisor(0);
    float humo[3];
    GetPuntoHumo(humo);
    m_sistema->SetPosicionEmisor(0, humo);
    // Being non-zero, this speed replaces the (0, 0, 15) given to SetEmisor at each step of the
    // emitter.
    const float viento[3] = {0.3f, 0.3f, 4.5f};
    m_sistema->SetVelocidadEmisor(0, viento);
    m_sistema->Update();
}

int32_t CObjetoChimenea::Serialize(int32_t e, CFlujoGrabacion* f) {
    if ((SerializeI32(e, &escenario, f) | SerializeF32s(e, pos, 3, f) | SerializeI32(e, &angulo, f)) != 0)
        return 1;
    uint32_t hay = m_sistema ? 1 : 0;
    if (SerializeU32(e, &hay, f) != 0) return 1;
    if (!e) {
        Free();
        if (!std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2])) return 1;
        if (!hay) return 0;
        m_sistema.reset(new (std::nothrow) CSistemaEmisores);
        if (!m_sistema) return 1;
    }
    if (!hay) return 0;
    if (m_sistema->Serialize(e, f) != 0) {
        if (!e) m_sistema.reset();
        return 1;
    }
    // The system's block ends with an outline of its own, so the chimney's is put back after it is
    // read.
    if (!e) PonContorno();
    return 0;
}
