// The parachute's canopy and shadow, their steps while falling and crumpling, and the saved record.
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidas.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* AN2_VELA = "PARACAIDAS.AN2";
constexpr const char* AN2_SOMBRA = "SOMBRAS.AN2";
constexpr const char* AN2_EN_SUELO = "PARACSUELO.AN2";
// The drawing layers of the falling canopy, of the shadow, of the crumpling and of the lying canopy.
constexpr int32_t CAPA_VELA = 4, CAPA_SOMBRA = 1, CAPA_ARRUGANDO = 0, CAPA_EN_SUELO = 3;
// How far the crumpling canopy drifts, in all, from where the creature landed.
constexpr float DERIVA_X = 90.0f, DERIVA_Y = 115.0f;
// The lying canopy is drawn this far west of where the crumpling ended.
constexpr float DESPLAZAMIENTO_EN_SUELO = 12.0f;
// The shadow's condition bit the creature carries while it hangs from a canopy.
constexpr uint32_t COND_PARACAIDAS = 0x2000u;
// The highest tick count accepted from a saved record; it is not applied to a count worked out in
// play.
constexpr uint32_t MAX_CONTADOR = 65535;

// Searches downwards from the given height above the creature, within the stage its current sector
// belongs to. The result is null when the creature has no sector or the sector has no stage.
CSector* SectorBajo(CBicho* b, float altura) {
    CSector* s = b->GetSector();
    const float* p = b->GetPosicion();
    return s && s->escenario ? s->escenario->GetSectorBajo(p[0], p[1], p[2] + altura) : nullptr;
}

// The answer is true for a stage described as nocturnal, whatever the name suggests. When the
// world, the services, the stage name or the description is missing, it is false and the ordinary
// shadow is used.
bool EscenarioIluminado(CBicho* b) {
    CMundo* mundo = GetMundo();
    CServiciosMundo* serv = GetServiciosMundo();
    const char* nombre = serv ? serv->GetNombreEscenario(b->GetEscenario()) : nullptr;
    const CDescripcionEscenario* d = mundo && nombre ? mundo->GetDescripcionEscenario(nombre) : nullptr;
    return d && d->IsNocturno();
}

// A failed allocation or a failed Open both end as null, so callers test one thing and carry on
// without that piece of the parachute.
std::unique_ptr<CAnimador2d> Abre(int32_t escenario, float radio, float altura, const char* an2) {
    std::unique_ptr<CAnimador2d> a(new (std::nothrow) CAnimador2d);
    if (a && a->Open(escenario, radio, altura, an2) != 0) {
        plat::Traza("Paracaidas: no se abre %s", an2);
        a.reset();
    }
    return a;
}
} // namespace

CParacaidas::CParacaidas() = default;
CParacaidas::~CParacaidas() = default;

// The shadow shrinks as the height grows: 1.33 on the ground, 0.38 at 600 units. From about 790
// units up the lower limit of 0.08 holds, which keeps the scale from reaching zero or going
// negative.
float CParacaidas::EscalaSombra(float alturaSobreSuelo) {
    const float s = 1.4f - alturaSobreSuelo / 600.0f;
    return std::max(0.95f * s, 0.08f);
}

bool CParacaidas::IsRed() const {
    return GetPropietariosRed().IsRed();
}

void CParacaidas::Clear() {
    m_activo = m_terminado = m_arrugando = 0;
    m_contador = 0;
    m_pos[0] = m_pos[1] = m_pos[2] = 0.0f;
    m_deriva[0] = m_deriva[1] = 0.0f;
    m_altura = 0.0f;
    m_vela.reset();
    m_sombra.reset();
    m_sectorSuelo = nullptr;
    m_bicho = nullptr;
}

// Drops the two animations but leaves the counters, flags and creature as they are; Clear is the
// one that resets everything.
void CParacaidas::Free() {
    m_vela.reset();
    m_sombra.reset();
}

void CParacaidas::FreeSiActivo() {
    if (!m_activo) return;
    Free();
    m_activo = 0;
}

// Clearing first lets the same object be used for another drop. With a null creature it stays
// cleared and inactive, Update does nothing, and the result is still 0.
int32_t CParacaidas::Start(CBicho* bicho, float altura) {
    Clear();
    m_altura = altura;
    m_bicho = bicho;
    if (!bicho) return 0;
    const float* p = bicho->GetPosicion();
    m_sectorSuelo = SectorBajo(bicho, altura);
    // With no sector below, the creature's own height serves as the ground for the shadow's first
    // position.
    const float suelo = m_sectorSuelo ? m_sectorSuelo->GetAltura(p[0], p[1]) : p[2];
    bicho->SetAngulo(0);
    bicho->Flags(1) |= COND_PARACAIDAS;
    const int32_t esc = bicho->GetEscenario();
    const float arriba[3] = {p[0], p[1], p[2] + altura};
    m_vela = Abre(esc, 110.0f, 330.0f, AN2_VELA);
    if (m_vela) {
        m_vela->SetPosicionAngulo(arriba, 0);
        m_vela->SetCapa(CAPA_VELA);
        m_vela->SetSecuencia("CAYENDO", 0.0f);
    }
    m_sombra = Abre(esc, 100.0f, 0.0f, AN2_SOMBRA);
    if (m_sombra) {
        const float abajo[3] = {p[0], p[1], suelo};
        m_sombra->SetPosicionAngulo(abajo, 0);
        // Just a starting size: Update works out the scale from the height on each falling tick
        // that has a sector.
        m_sombra->SetEscala(0.05f);
        m_sombra->SetCapa(CAPA_SOMBRA);
        m_sombra->SetSecuencia(EscenarioIluminado(bicho) ? "SOMBRAHL" : "SOMBRA", 0.0f);
    }
    m_activo = 1;
    plat::Traza("Paracaidas de %s: se abre sobre (%.1f, %.1f, %.1f)", bicho->GetNombre(), double(p[0]),
                double(p[1]), double(p[2]));
    return 0;
}

// Runs one of two phases. While falling, canopy and shadow follow the creature; once StartArrugar
// has been called, they move by themselves from the stored landing point until the counter runs
// out. After that the call does nothing.
void CParacaidas::Update() {
    if (m_terminado || !m_bicho) return;
    if (!m_arrugando) {
        const float* p = m_bicho->GetPosicion();
        const float arriba[3] = {p[0], p[1], p[2] + m_altura};
        if (m_vela) {
            m_vela->SetPosicion(arriba, m_bicho->GetEscenario());
            m_vela->Update();
        }
        // The sector is read again each tick, since the creature can cross into another one as it
        // falls. Without a sector the shadow stays where it was.
        m_sectorSuelo = m_bicho->GetSector();
        if (m_sombra && m_sectorSuelo) {
            const float g = m_sectorSuelo->GetAltura(p[0], p[1]);
            m_sombra->SetEscala(EscalaSombra(p[2] - g));
            const float abajo[3] = {p[0], p[1], g};
            m_sombra->SetPosicion(abajo, m_bicho->GetEscenario());
            m_sombra->Update();
        }
        return;
    }
    const uint32_t c = m_contador;
    // The counter is unsigned, so it is held at 0 instead of wrapping to a huge value.
    m_contador = c > 0 ? c - 1 : 0;
    // The last tick lays the canopy down instead of moving it: a counter of 9 gives eight drifting
    // ticks, and the ninth call lands.
    if (c <= 1) {
        Aterriza();
        return;
    }
    if (m_vela) {
        m_vela->SetPosicion(m_pos, -1);
        m_vela->Update();
    }
    m_pos[0] += m_deriva[0];
    m_pos[1] += m_deriva[1];
    if (m_sombra) m_sombra->SetPosicion(m_pos, -1);
    if (m_vela) m_vela->SetPosicionDibujo(m_pos);
    // In a network game the crumpling fades out: with 10 frames the opacity goes from 0.8 on the
    // first tick to 0.1 on the last drifting one. The frame test also guards the division.
    if (IsRed() && m_vela && m_vela->GetNumFrames() > 0) {
        const float f = float(m_contador) / float(m_vela->GetNumFrames());
        m_vela->SetAlfa(f);
        if (m_sombra) m_sombra->SetAlfa(f);
    }
}

int32_t CParacaidas::StartArrugar() {
    if (m_vela && m_bicho) {
        m_vela->SetCilindro(135.0f, 330.0f);
        m_vela->SetPosicion(m_bicho->GetPosicion(), m_bicho->GetEscenario());
        m_vela->SetSecuencia("ARRUGANDOSE", 0.0f);
        m_vela->SetCapa(CAPA_ARRUGANDO);
        const int32_t n = m_vela->GetNumFrames();
        // The counter is at least 1 on both paths, so the divisions for the drift below are always
        // defined. Ten frames give a counter of 9 and a return value of 10.
        m_contador = n > 1 ? uint32_t(n - 1) : 1u;
    } else {
        m_contador = 1;
    }
    m_arrugando = 1;
    if (IsRed()) {
        m_deriva[0] = m_deriva[1] = 0.0f;
    } else {
        // The drift is shared out over the counter: with 9 ticks it is 10 units in x and about
        // 12.8 in y per tick.
        m_deriva[0] = DERIVA_X / float(m_contador);
        m_deriva[1] = DERIVA_Y / float(m_contador);
    }
    if (m_bicho) {
        const float* p = m_bicho->GetPosicion();
        // From here on the canopy starts from this stored point, so the creature can move off
        // without dragging it along.
        m_pos[0] = p[0], m_pos[1] = p[1], m_pos[2] = p[2];
        plat::Traza("Paracaidas de %s: aterriza, la vela se arruga en %u ticks", m_bicho->GetNombre(),
                    unsigned(m_contador));
    }
    return int32_t(m_contador) + 1;
}

// Both falling animations are freed first, then the same canopy pointer takes the lying one. As
// m_terminado is set, Update no longer touches it. In a network game nothing replaces the freed
// canopy.
void CParacaidas::Aterriza() {
    Free();
    m_terminado = 1;
    m_arrugando = 0;
    if (IsRed() || !m_bicho) return;
    m_vela = Abre(m_bicho->GetEscenario(), 135.0f, 0.0f, AN2_EN_SUELO);
    if (!m_vela) return;
    const float en[3] = {m_pos[0] - DESPLAZAMIENTO_EN_SUELO, m_pos[1], m_pos[2]};
    m_vela->SetPosicionAngulo(en, 0);
    m_vela->SetCapa(CAPA_EN_SUELO);
}

// A nonzero e writes and zero reads, through the same calls, so their order is the record's
// format. The first failing call stops the chain, and the result is 1 on failure.
int32_t CParacaidas::Serialize(int32_t e, CFlujoGrabacion* f) {
    // A filler byte after the three flags: written as 0, and ignored when read.
    uint8_t relleno = 0;
    const bool r = SerializeRefEnte(e, &m_sectorSuelo, f) || SerializeRefBicho(e, &m_bicho, f) ||
                SerializeU8(e, &m_activo, f) || SerializeU8(e, &m_terminado, f) || SerializeU8(e, &m_arrugando, f) ||
                SerializeU8(e, &relleno, f) || SerializeU32(e, &m_contador, f) || SerializeF32s(e, m_pos, 3, f) ||
                SerializeF32s(e, m_deriva, 2, f) || SerializeF32(e, &m_altura, f);
    // The values are checked only when reading, before any animation is created from the record.
    if (r || (!e && (m_activo > 1 || m_terminado > 1 || m_arrugando > 1 || m_contador > MAX_CONTADOR))) {
        if (!e) Clear();
        return 1;
    }
    for (std::unique_ptr<CAnimador2d>* a : {&m_vela, &m_sombra}) {
        int32_t hay = *a ? 1 : 0;
        // The unsigned comparison rejects negative presence words as well as those above 1.
        if (SerializeI32(e, &hay, f) != 0 || uint32_t(hay) > 1) {
            if (!e) Clear();
            return 1;
        }
        // On reading, the old animation is replaced by an empty one to fill, or by none. A failed
        // allocation leaves null, which the next test reports as a failure.
        if (!e) a->reset(hay ? new (std::nothrow) CAnimador2d : nullptr);
        if (hay && (!*a || (*a)->Serialize(e, f) != 0)) {
            if (!e) Clear();
            return 1;
        }
    }
    return 0;
}
