// The static gun: its bursts, its turning and its saved record.
#include "Juego/Vehiculos/ComporArmaEstatica.h"

#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Unidad/AlcancesPersonaje.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdlib>

namespace {

// Ten degrees a tick as a binary angle: the fastest the emplacement turns.
constexpr uint32_t PASO_GIRO = 119304647u;
// The sweep: two degrees a tick, the owner's value and interval factor of a mounted gun.
constexpr uint32_t PASO_BARRIDO = 23860929u;
constexpr int32_t VALOR_DUENO_BARRIDO = 7, FACTOR_INTERVALO_BARRIDO = 1;
constexpr int32_t TIPO_RUIDO = 1, VIDA_RUIDO = 20;
constexpr float RADIO_RUIDO = 600.0f, VOLUMEN = 0.75f;

constexpr uint32_t Codigo(const char* s) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

// Who a burst may hit: anyone alive but the gun and the unit at it.
bool FiltroRafaga(CBicho* b, void* usuario) {
    const auto* c = static_cast<const ComporArmaEstatica*>(usuario);
    return b && c && b != c->GetTirador() && b->GetComportamiento() != c && b->EstaVivo();
}

bool PuntoValido(const float* p) {
    return p && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

} // namespace

int32_t ComporArmaEstatica::GetTipoDeclarado() const {
    return TPB_VEHICULO;
}

void ComporArmaEstatica::LiberaPropio() {
    m_rafaga.Stop();
    m_datos.Clear();
    m_datos.tipo = TIPO_NIDO;
    m_estado = LISTA;
    m_tirador.Clear();
    m_rumbo = 0;
    m_bGirando = 0;
}

int32_t ComporArmaEstatica::Load(CNodoEtiqueta* nodo) {
    if (CComportamiento::Load(nodo) != 0) return 1;
    m_canon = CLogicaCanon{};
    CNodoEtiqueta* anim = nodo ? nodo->GetHijo("GESTOR_ANIMACIONES") : nullptr;
    m_canon.Load(anim);
    return 0;
}

int32_t ComporArmaEstatica::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    m_rumbo = bicho->GetAngulo();
    m_datos.tipo = TIPO_NIDO;
    m_datos.pDueno = bicho;
    bicho->SetTipoObjeto(TPB_VEHICULO, &m_datos);
    return 0;
}

void ComporArmaEstatica::Adjunta() {
    m_bAdjunto = 1;
    if (m_pBicho->GetAnimador())
        m_canon.Attach(m_pBicho);
    else
        m_canon.SetUnidad(m_pBicho);
}

bool ComporArmaEstatica::IsCanon() const {
    const COcupacionVehiculo* o = m_pBicho ? m_pBicho->GetOcupacionVehiculo() : nullptr;
    return o && o->GetInfo().GetTipo() == TIPO_ASIENTO_CANON;
}

void ComporArmaEstatica::ClearBicho() {
    m_canon.Detach();
    m_bAdjunto = 0;
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    CComportamiento::ClearBicho();
}

CBicho* ComporArmaEstatica::Ocupante() const {
    const COcupacionVehiculo* o = m_pBicho ? m_pBicho->GetOcupacionVehiculo() : nullptr;
    const COcupanteVehiculo* oc = o ? o->GetOcupanteAsiento(0) : nullptr;
    return oc ? oc->unidad.Get() : nullptr;
}

bool ComporArmaEstatica::Dispara(const float* punto) {
    if (!m_pBicho || m_estado != LISTA || !PuntoValido(punto)) return false;
    if (IsCanon()) return DisparaObus(punto);
    // The burst leaves along the barrel: the emplacement faces the point first.
    const uint32_t rumbo = GetAnguloHaciaPunto(m_pBicho->GetPosicion(), punto);
    m_pBicho->SetAngulo(rumbo);
    m_rumbo = rumbo;
    m_bGirando = 0;
    m_tirador.Set(Ocupante());
    m_rafaga.Start(m_pBicho, PASO_BARRIDO, VALOR_DUENO_BARRIDO, FACTOR_INTERVALO_BARRIDO);
    const bool blanco = m_rafaga.Dispara(punto, GetAlcanceAmetralladora(0), FiltroRafaga, this);
    AddRuidoTipo(TIPO_RUIDO, RADIO_RUIDO, m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho,
                 VIDA_RUIDO);
    PlaySonidoPos(Codigo("METE"), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), "METE", VOLUMEN);
    m_estado = DISPARANDO;
    CBicho* t = m_tirador.Get();
    plat::Traza("ArmaEstatica: %s dispara a (%.0f, %.0f, %.0f)%s%s%s", m_pBicho->GetNombre(),
                double(punto[0]), double(punto[1]), double(punto[2]), blanco ? "" : " sin blanco",
                t ? " por " : "", t ? t->GetNombre() : "");
    return true;
}

void ComporArmaEstatica::Gira() {
    const int32_t dif = int32_t(m_rumbo - m_pBicho->GetAngulo());
    if (uint32_t(std::llabs(int64_t(dif))) <= PASO_GIRO) {
        m_pBicho->SetAngulo(m_rumbo);
        m_bGirando = 0;
        return;
    }
    m_pBicho->SetAngulo(m_pBicho->GetAngulo() + (dif > 0 ? PASO_GIRO : uint32_t(0) - PASO_GIRO));
}

// The shell leaves along the barrel toward the point over its floor; a point over no floor is refused.
bool ComporArmaEstatica::DisparaObus(const float* punto) {
    CServiciosMundo* mundo = GetServiciosMundo();
    CSector* sector = mundo ? mundo->GetSectorBajo(m_pBicho->GetEscenario(), punto) : nullptr;
    if (!sector) {
        plat::Traza("ArmaEstatica: %s no dispara a (%.0f, %.0f, %.0f): no hay suelo", m_pBicho->GetNombre(),
                    double(punto[0]), double(punto[1]), double(punto[2]));
        return false;
    }
    const uint32_t rumbo = GetAnguloHaciaPunto(m_pBicho->GetPosicion(), punto);
    m_pBicho->SetAngulo(rumbo);
    m_rumbo = rumbo;
    m_bGirando = 0;
    m_tirador.Set(Ocupante());
    // A cannon loaded without its shell's values still fires, its shell landing at once.
    if (!m_canon.IsCargado()) m_canon.Load(nullptr);
    Adjunta();
    m_canon.Disparar(punto, sector, TIPO_DISPARO_CANON, false, 0);
    if (m_canon.GetFase() == CLogicaCanon::QUIETA) return false;
    AddRuidoTipo(TIPO_RUIDO, RADIO_RUIDO, m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho, VIDA_RUIDO);
    m_estado = DISPARANDO;
    CBicho* t = m_tirador.Get();
    plat::Traza("ArmaEstatica: %s dispara un obus a (%.0f, %.0f, %.0f)%s%s", m_pBicho->GetNombre(), double(punto[0]),
                double(punto[1]), double(punto[2]), t ? " por " : "", t ? t->GetNombre() : "");
    return true;
}

void ComporArmaEstatica::TerminaDisparo(const char* que) {
    m_estado = LISTA;
    CBicho* t = m_tirador.Get();
    m_tirador.Clear();
    plat::Traza("ArmaEstatica: %s termina %s", m_pBicho->GetNombre(), que);
    if (t) t->RecibeMensaje(MSG_DISPARO_HECHO, m_pBicho);
}

void ComporArmaEstatica::Tick() {
    if (!m_pBicho) return;
    // A cannon holds its shell's logic on its figure from its first tick, as a loaded game does: a game
    // saved before its first shot reloads to the same bytes.
    if (!m_bAdjunto && IsCanon()) Adjunta();
    if (m_bGirando) Gira();
    if (m_estado != DISPARANDO) return;
    if (IsCanon()) {
        m_canon.Update();
        if (m_canon.GetFase() == CLogicaCanon::QUIETA) TerminaDisparo("el disparo");
        return;
    }
    m_rafaga.Tick();
    if (m_rafaga.GetEstado() == CRafagaBarrido::BARRIENDO) return;
    m_rafaga.Stop();
    TerminaDisparo("la rafaga");
}

void ComporArmaEstatica::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_DISPARA: {
        auto* m = static_cast<CMensajeDisparoArma*>(datos);
        if (m && Dispara(m->pos)) m->acepta = 1;
        return;
    }
    case MSG_GIRA: {
        const auto* m = static_cast<const CMensajeGiroArma*>(datos);
        if (!m || m_estado == DISPARANDO) return;
        m_rumbo = m->rumbo;
        m_bGirando = m_rumbo != m_pBicho->GetAngulo() ? 1 : 0;
        return;
    }
    case MSG_SUELTA:
        // The burst under way still ends; nobody is told of it.
        m_tirador.Clear();
        m_bGirando = 0;
        return;
    default:
        return;
    }
}

int32_t ComporArmaEstatica::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    const int32_t r = SerializeI32(e, &m_datos.tipo, f) | SerializeI32(e, &m_estado, f) |
                      SerializeRefBichoReferencia(e, &m_tirador, f) | SerializeU32(e, &m_rumbo, f) |
                      SerializeU8(e, &m_bGirando, f);
    if (r || m_estado < LISTA || m_estado > DISPARANDO || m_bGirando > 1) return 1;
    if (m_rafaga.Serialize(e, f) != 0) return 1;
    // Only a cannon carries its shell's flight: which one a gun is comes from its seat's kind.
    if (!IsCanon()) return 0;
    if (m_canon.Serialize(e, f) != 0 || !m_canon.IsCargado()) return 1;
    if (!e) Adjunta();
    return 0;
}
