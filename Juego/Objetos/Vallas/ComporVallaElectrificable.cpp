// The electrifiable fence.
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"
#include "Juego/Objetos/Vallas/UtilesValla.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Volumenes/VolumenesPared.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// The two bits live in different flag words: the first in PALABRA_OBJETO, the second in
// PALABRA_INTERACCION. SetBicho raises both and Cortar clears both, so they stand only for an
// uncut fence.
constexpr uint32_t OBJ_VALLA_ELECTRICA = 0x20000000u, INTERACCION_VALLA = 0x2000u;
// The death cause of an electric shock.
constexpr int32_t CAUSA_ELECTRICO = 22;
// How far from the fence's middle each side's access point is looked for.
constexpr float DISTANCIA_ACCESO = 10.0f;
// How far along the side's direction a blocked access point is looked for.
constexpr float BUSQUEDA_MAXIMA = 120.0f, PASO_BUSQUEDA = 2.0f;
// Height of the panel the player picks the fence by.
constexpr float ALTO_PANEL = 200.0f;

// The arcs: five emitters of small sparks, each lit for 3 ticks, then dark for 75 to 250.
constexpr float RADIO_ARCOS = 30.0f, ALTO_ARCOS = 200.0f, VELOCIDAD_ARCO = 3.5f;
constexpr int32_t ARCO_ENCENDIDO = 3;

using UtilesValla::SerializeLugar;

void Transitable(CSector* s, bool si) {
    UtilesValla::CambiaFlags(s, FlagSector::TRANSITABLE, si);
}

// False for NaN as well as for either infinity; Serialize uses it to refuse damaged coordinates on
// reading.
bool Finito(const float* v, int n) {
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i])) return false;
    return true;
}

} // namespace

const CDatosVallaElectrificable* GetDatosVallaElectrificable(const CBicho* bicho) {
    // The kind is checked before the cast, because static_cast itself verifies nothing about what
    // the record really is.
    if (!bicho || bicho->GetTipoObjeto() != TPB_VALLA_ELECTRIFICABLE) return nullptr;
    return static_cast<const CDatosVallaElectrificable*>(bicho->GetDatosTipo());
}

ComporVallaElectrificable::ComporVallaElectrificable() = default;
// Defined here, where CSistemaParticulas is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ComporVallaElectrificable::~ComporVallaElectrificable() = default;

// The record is overwritten in place, so an address already published by PublicaDatos stays valid
// and shows the default values.
void ComporVallaElectrificable::Limpia() {
    FreeArcos();
    m_chispas.Free();
    m_datos = CDatosVallaElectrificable{};
    std::memset(m_anim, 0, sizeof m_anim);
}

int32_t ComporVallaElectrificable::Reset() {
    Limpia();
    return CComportamiento::Reset();
}

void ComporVallaElectrificable::Traza(const char* que) const {
    plat::Traza("Valla %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

int32_t ComporVallaElectrificable::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CComportamiento::Load(nodo);
    if (!nodo) return r;
    nodo->GetVector3("POS_A", m_datos.posA, 0, 0, 0);
    nodo->GetVector3("POS_B", m_datos.posB, 0, 0, 0);
    m_datos.electrica = nodo->GetBool("ELECTRICA", false) ? 1 : 0;
    // Read only for an electric fence, so a description that sets ELECTRIFICADA alone leaves the
    // current off.
    if (m_datos.electrica) m_datos.electrificada = nodo->GetBool("ELECTRIFICADA", false) ? 1 : 0;
    m_datos.submarina = nodo->GetBool("SUBMARINA", false) ? 1 : 0;
    m_datos.ancho = nodo->GetFloat("ANCHO", 0.0f);
    // At most 40 characters are copied; the 41st byte keeps the zero that Limpia wrote, so a
    // longer name is cut but still terminated.
    std::strncpy(m_anim, nodo->GetCadenaPtr("ANIM", ""), sizeof m_anim - 1);
    return r;
}

int32_t ComporVallaElectrificable::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    PublicaDatos();
    bicho->Flags(PALABRA_OBJETO) |= OBJ_VALLA_ELECTRICA;
    bicho->Flags(PALABRA_INTERACCION) |= INTERACCION_VALLA;
    return 0;
}

// Publishes the address of the fence's own record, so later changes to m_datos need no new call.
// The pointer goes out as CAccesosValla, the base part, and ClearBicho compares against that same
// form.
void ComporVallaElectrificable::PublicaDatos() {
    m_pBicho->SetTipoObjeto(TPB_VALLA_ELECTRIFICABLE, static_cast<CAccesosValla*>(&m_datos));
}

void ComporVallaElectrificable::ClearBicho() {
    // Withdraws the record only if the entity still points at this one, so a record published by
    // someone else is left alone. It comes before the base call, while m_pBicho is still at hand.
    if (m_pBicho && m_pBicho->GetDatosTipo() == static_cast<CAccesosValla*>(&m_datos))
        m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
    CComportamiento::ClearBicho();
}

// The order matters: the mission's list may turn the current on, and IsViva must see that before
// it decides whether arcs are made.
void ComporVallaElectrificable::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    CMundo* mundo = GetMundo();
    // The mission's list of electrified fences switches on a fence its own description leaves off.
    if (mundo && mundo->GetListasMundo().datosPuertas.IsValla(m_pBicho->GetNombre())) {
        // Both flags are set because IsViva and Descarga ask for both; the current alone would
        // have no effect on a fence not marked electric.
        m_datos.electrica = m_datos.electrificada = 1;
        Traza("electrificada por la lista de la mision");
    }
    if (!m_datos.cortada) Transitable(m_pBicho->GetSector(), false);
    CalculaAccesos();
    if (IsViva()) CreaArcos();
    // The player picks the fence by a panel standing along it.
    if (!m_datos.submarina) {
        CVolumenEspecial* v = CreateVolumenEspecial("Mampara");
        auto* panel = dynamic_cast<Mampara*>(v);
        // Zero from SetMampara means the panel was built, and only then is it handed to the
        // entity. Otherwise v is deleted here, which also covers a volume of another kind and a
        // null one.
        if (panel && panel->SetMampara(m_datos.posA, m_datos.posB, ALTO_PANEL, false) == 0)
            m_pBicho->AsignaZonaSeleccion(panel);
        else
            delete v;
    }
    m_pBicho->UpdateZonaSeleccion();
    if (mundo && !m_datos.submarina) mundo->AddBichoListas(m_pBicho, CMundo::CAT_SELE);
}

// Each side's access point lies 10 units off the fence's middle along its normal; where that point is
// not passable, the nearest passable one further along the same direction.
void ComporVallaElectrificable::CalculaAccesos() {
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t esc = m_pBicho->GetEscenario();
    // A submarine fence uses its two ends as the access points, with no search and no check that
    // they are passable.
    if (m_datos.submarina) {
        std::memcpy(m_datos.ladoA.pos, m_datos.posA, sizeof m_datos.posA);
        std::memcpy(m_datos.ladoB.pos, m_datos.posB, sizeof m_datos.posB);
        m_datos.ladoA.sector = mundo->GetSectorBajo(esc, m_datos.posA);
        m_datos.ladoB.sector = mundo->GetSectorBajo(esc, m_datos.posB);
        return;
    }
    const float* a = m_datos.posA;
    const float* b = m_datos.posB;
    // The segment turned a quarter turn in plan. With A at (0,0) and B at (100,0) the unit normal
    // is (0,1) and the middle (50,0), so side A is first tried at (50,10) and side B at (50,-10).
    float n[2] = {-(b[1] - a[1]), b[0] - a[0]};
    const float largo = std::hypot(n[0], n[1]);
    // Written as a negation so that NaN leaves too, not only a fence whose ends coincide in plan;
    // the division below needs a positive length.
    if (!(largo > 0.0f)) return;
    n[0] /= largo;
    n[1] /= largo;
    const float medio[3] = {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f};
    for (int lado = 0; lado < 2; lado++) {
        CLugar& l = lado == 0 ? m_datos.ladoA : m_datos.ladoB;
        // Cleared first, so a side where the search finds nothing ends with no sector instead of
        // an old one.
        l = CLugar{};
        const float signo = lado == 0 ? 1.0f : -1.0f;
        // Tries 10, 12, 14 and so on up to and including 120, which is 56 places per side, and
        // stops at the first that serves.
        for (float d = DISTANCIA_ACCESO; d <= BUSQUEDA_MAXIMA; d += PASO_BUSQUEDA) {
            float p[3] = {medio[0] + signo * d * n[0], medio[1] + signo * d * n[1], medio[2]};
            CSector* s = mundo->GetSectorBajo(esc, p);
            if (!s || !s->HasFlags(FlagSector::TRANSITABLE) || s == m_pBicho->GetSector()) continue;
            // The sector was looked up at the height of the fence's middle; the point is then set
            // on that sector's own plane.
            if (CMundo* m = GetMundo()) p[2] = m->GetAlturaPlano(s, p[0], p[1]);
            std::memcpy(l.pos, p, sizeof p);
            l.sector = s;
            break;
        }
    }
}

// An electrified fence shocks the unit that sets about cutting it; sparks fly between them.
void ComporVallaElectrificable::Descarga(CBicho* unidad) {
    if (!m_datos.electrica || !m_datos.electrificada || !unidad) return;
    CDatosImpacto impacto;
    impacto.fuente = m_pBicho;
    impacto.causa.Set(CAUSA_ELECTRICO, -1, m_pBicho);
    std::memcpy(impacto.pos, m_pBicho->GetPosicion(), sizeof impacto.pos);
    impacto.sector = m_pBicho->GetSector();
    unidad->RecibeMensaje(MSG_IMPACTO, &impacto);
    const float* p = unidad->GetPosicion();
    plat::Traza("Valla %s: descarga a %s, chispas en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(),
                unidad->GetNombre(), p[0], p[1], p[2]);
    // The sparks fly up to 8 above the middle between the fence and the unit.
    if (!m_chispas.IsActiva() && !m_chispas.Start(m_pBicho, unidad, 55.0f, 0.0f, 8.0f))
        Traza("chispas (sin sistema de particulas que mostrar)");
}

// A repeated order does nothing, and a fence with current refuses, so the current has to be
// switched off first. A successful cut also drops the mark that someone is on his way, opens the
// sector and takes away the flags set by SetBicho.
void ComporVallaElectrificable::Cortar() {
    if (m_datos.cortada) return;
    if (m_datos.electrica && m_datos.electrificada) {
        Traza("con corriente, no se corta");
        return;
    }
    m_datos.cortada = 1;
    m_datos.tocada = 0;
    if (m_datos.submarina) {
        m_pBicho->SetAspecto(117);
    } else if (CAnimador2d* a = m_pBicho->GetAnimador2d()) {
        if (a->SetSecuencia("CORTADA", 0.0f) != 0) Traza("sin secuencia CORTADA");
    }
    Transitable(m_pBicho->GetSector(), true);
    m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_VALLA_ELECTRICA;
    m_pBicho->Flags(PALABRA_INTERACCION) &= ~INTERACCION_VALLA;
    Traza("cortada");
}

// What datos means depends on the code: a mere yes or no by being null or not, the unit that
// starts cutting, or a byte that receives the answer. A wrong pairing is not detected by the
// casts.
void ComporVallaElectrificable::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_VALLA_CORTAR:
        Cortar();
        break;
    case MSG_VALLA_TOCADA:
        m_datos.tocada = datos ? 1 : 0;
        break;
    case MSG_VALLA_EMPIEZA_CORTE:
        Descarga(static_cast<CBicho*>(datos));
        break;
    case MSG_VALLA_APAGA:
    case MSG_VALLA_ENCIENDE: {
        const bool enciende = codigo == MSG_VALLA_ENCIENDE;
        // True only for an electric fence whose current state differs from the one asked for.
        // Switching on a fence that is already on, or one that is not electric, changes nothing
        // and answers 0.
        const bool cambia = m_datos.electrica && (m_datos.electrificada != 0) != enciende;
        if (cambia) {
            m_datos.electrificada = enciende ? 1 : 0;
            Traza(enciende ? "con corriente" : "sin corriente");
            // Switched off, the lit arcs go out at the next tick and the system ends with its last spark.
            if (enciende && !m_arcos) CreaArcos();
        }
        if (datos) *static_cast<uint8_t*>(datos) = cambia ? 1 : 0;
        break;
    }
    default:
        break;
    }
}

int32_t ComporVallaElectrificable::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    CDatosVallaElectrificable& d = m_datos;
    if (SerializeLugar(e, d.ladoA, f) | SerializeLugar(e, d.ladoB, f)) return falla();
    if (SerializeU8(e, &d.tocada, f) | SerializeU8(e, &d.cortada, f) | SerializeU8(e, &d.submarina, f) |
        SerializeU8(e, &d.electrica, f) | SerializeU8(e, &d.electrificada, f))
        return falla();
    if (SerializeF32s(e, d.posA, 3, f) | SerializeF32s(e, d.posB, 3, f) | SerializeF32s(e, &d.ancho, 1, f))
        return falla();
    if (!e) {
        const uint8_t* b[5] = {&d.tocada, &d.cortada, &d.submarina, &d.electrica, &d.electrificada};
        // The flags are stored as bytes and must be exactly 0 or 1; a 2 rejects the whole record.
        for (const uint8_t* v : b)
            if (*v > 1) return falla();
        // Checked before PublicaDatos, which uses m_pBicho without testing it.
        if (!Finito(d.posA, 3) || !Finito(d.posB, 3) || !Finito(&d.ancho, 1) || !m_pBicho) {
            plat::Traza("ComporVallaElectrificable: registro no valido en la partida");
            return falla();
        }
        PublicaDatos();
        if (IsViva()) CreaArcos();
    }
    return 0;
}

// Five arc emitters spread along the fence, each jittered off its line and set at a random height,
// all drawn from the fence's own generator (seeded by its name), so no other owner's draws change.
void ComporVallaElectrificable::CreaArcos() {
    FreeArcos();
    if (!m_pBicho || !m_datos.electrica) return;
    const float* a = m_datos.posA;
    const float* b = m_datos.posB;
    float n[2] = {-(b[1] - a[1]), b[0] - a[0]};
    const float largo = std::hypot(n[0], n[1]);
    if (!(largo > 0.0f)) {
        Traza("arcos: sin largo");
        return;
    }
    n[0] /= largo;
    n[1] /= largo;
    // Built in a local and moved to m_arcos only at the end, so a failed Init leaves m_arcos null
    // and Tick skips the arcs.
    auto arcos = std::make_unique<CSistemaParticulas>();
    if (arcos->Init(m_pBicho->GetEscenario(), m_pBicho->GetPosicion(), int32_t(m_pBicho->GetAngulo()), NUM_ARCOS,
                    RADIO_ARCOS, ALTO_ARCOS, 0, m_pBicho->GetNombre()) != 0) {
        Traza("arcos electricos (sin sistema de particulas que mostrar)");
        return;
    }
    m_azar.Set(m_pBicho->GetNombre());
    const auto r = [this](float escala) { return float(m_azar.Next()) * escala / float(CAleatorio::GetMax()); };
    // One long wait shared by all five arcs: a draw of 200 gives 200 % 176 + 75 = 99 ticks.
    const int32_t espera = int32_t(m_azar.Next() % 176) + 75;
    float p[3] = {a[0], a[1], a[2]};
    for (uint32_t i = 0; i < NUM_ARCOS; i++) {
        // Between -5 and 5 along the normal; the height below falls between 4 and 200 above the
        // line.
        const float j = r(10.0f) - 5.0f;
        const float h = r(196.0f) + 4.0f;
        const float lugar[3] = {p[0] + j * n[0], p[1] + j * n[1], p[2] + h};
        float dir[3] = {lugar[0] - p[0], lugar[1] - p[1], lugar[2] - p[2]};
        const float l = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        // Scales the direction from the line to the emitter to the spark speed: an offset of 3 and
        // a height of 4 have length 5, giving 2.1 outwards and 2.8 upwards.
        for (float& c : dir)
            c = l > 0.0f ? c / l * VELOCIDAD_ARCO : 0.0f;
        arcos->SetEmisor(i, PART_CHISPA_SMALL, lugar, dir, 0, -1, 0);
        arcos->StopEmisor(i);
        // Arcs start dark and staggered by two ticks: with a wait of 75 the first flashes come at
        // updates 75, 77, 79, 81 and 83.
        m_registrosArcos.push_back({0, i, ARCO_ENCENDIDO, espera, espera + 2 * int32_t(i), p[2]});
        // Advances a fifth of the fence, so on one 100 long the emitters stand at 0, 20, 40, 60
        // and 80, with none at B.
        for (int k = 0; k < 3; k++)
            p[k] += (b[k] - a[k]) * 0.2f;
    }
    m_arcos = std::move(arcos);
    Traza("arcos electricos");
}

void ComporVallaElectrificable::UpdateArcos() {
    const bool viva = IsViva();
    for (CArco& arco : m_registrosArcos) {
        // A fence that is off lights no arc and puts out a lit one at once.
        if (arco.encendido && !viva) arco.cuenta = 1;
        // A count of 1 runs out on this very decrement, which is how the line above puts a lit arc
        // out within the same tick.
        if (--arco.cuenta > 0) continue;
        if (arco.encendido) {
            m_arcos->StopEmisor(arco.indice);
            arco.encendido = 0;
            arco.cuenta = arco.esperaLarga;
            if (CSistemaParticulas::DatosEmisor* e = m_arcos->GetEmisor(arco.indice)) {
                // Only the height is drawn again, from the stored base and not from the last
                // height, so the arc does not climb from flash to flash.
                float p[3] = {e->pos[0], e->pos[1],
                              arco.zBase + float(m_azar.Next()) * 196.0f / float(CAleatorio::GetMax()) + 4.0f};
                m_arcos->SetPosicionEmisor(arco.indice, p);
            }
        } else if (viva) {
            m_arcos->StartEmisor(arco.indice);
            arco.encendido = 1;
            arco.cuenta = arco.esperaCorta;
        } else {
            arco.cuenta = arco.esperaLarga;
        }
    }
    m_arcos->Update();
}

void ComporVallaElectrificable::Tick() {
    m_chispas.Update();
    if (!m_arcos) return;
    UpdateArcos();
    // The current must be off as well, since all the arcs can be dark together in the ordinary
    // pauses between flashes.
    if (!IsViva() && IsArcosApagados()) {
        FreeArcos();
        Traza("arcos apagados");
    }
}

// Every arc dark and its last sparks gone. An arc that never flashed has no emitter to wait for (the
// system's own end flag waits for every record to have had one).
bool ComporVallaElectrificable::IsArcosApagados() const {
    for (const CArco& arco : m_registrosArcos) {
        const CSistemaParticulas::DatosEmisor* e = m_arcos->GetEmisor(arco.indice);
        if (arco.encendido || (e && e->emisor && !e->terminado)) return false;
    }
    return true;
}

// Both go together, because each record holds the index of an emitter in the system.
void ComporVallaElectrificable::FreeArcos() {
    m_arcos.reset();
    m_registrosArcos.clear();
}
