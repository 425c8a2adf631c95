// The death component: impacts, wounds, dying, the corpse and its saved form.
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Componentes/MarcasMuerteRed.h"

#include "Juego/Contratos/EstadisticasMision.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/GruposUnidades.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/VozBicho.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/ApuntadoBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t C(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

// The rotating cry sets: each call takes the next code of its set.
struct CJuegoGritos {
    int32_t n;
    uint32_t codigos[6];
};
const CJuegoGritos kGritos[5] = {
    {6, {C("BUJ1"), C("BUJ2"), C("BUJ3"), C("BUJ4"), C("BUJ5"), C("BUJ6")}},
    {4, {C("MPL1"), C("MPL2"), C("MPL3"), C("MPL4")}},
    {3, {C("MPJ1"), C("MPJ2"), C("MPJ3")}},
    {2, {C("AL11"), C("AL14")}},
    {2, {C("JP11"), C("JP14")}},
};

// The death-turn angles in degrees, chosen by the mission tick.
// A body lying on the ground is about 50 units from head to foot round his position: the flat zone
// that picks him reaches his head and feet, as the zone of a body laid down by a carrier does.
constexpr int32_t RADIO_CADAVER = 30;
constexpr int32_t kGirosMuerte[7] = {0, 15, 30, 45, 60, 75, 90};
// The figure a burning body runs and lies in, and its aspect.
constexpr const char* FIGURA_QUEMADA = "XP.ANI";
constexpr int32_t ASPECTO_QUEMADO = 2;
// The height of a blood pool's outline above its place.
constexpr float ALTURA_CHARCO = 3.0f;
// How high a lying body's eyes are: what aims at him or looks over him sees a body on the ground.
constexpr float ALTURA_OJOS_CADAVER = 10.0f;
// The movement kind that tests where a body's fall ends.
constexpr int32_t MOVIMIENTO_CADAVER = 5;
// The speech events of a player's unit: wounded, dead, dead diving.
constexpr int32_t VOZ_HERIDO = 5, VOZ_MUERTO = 6, VOZ_MUERTO_BUCEANDO = 7;

// The condition set's bits the component sets: lying and dying, lying and filed.
constexpr uint32_t COND_TUMBADO = 0x4, COND_MURIENDO = 0x200000, COND_ARCHIVADO = 0x400000;
// The state word's dead and dying bits.
constexpr uint32_t ESTADO_MUERTO = EST_INACTIVO, ESTADO_MURIENDO = EST_INACTIVO2;

int32_t Situacion(const CBicho* b) {
    if (!b) return 0;
    // At a seat the seat's own code is the situation: the seat keeps it as the unit's posture.
    switch (b->GetPostura()) {
    case POSTURA_EN_VEHICULO:
    case POSTURA_ENTRANDO_VEHICULO:
    case POSTURA_SALIENDO_VEHICULO:
    case POSTURA_EN_VEHICULO_FUERA:
        return b->GetPostura();
    // So are the holds and the jumps the engine keeps as the posture: a ladder, a cable, a jump over a
    // railing, a pole, a gutter, a facade and its corner, a hook's rope, a jump over a gap.
    case 2:
    case 3:
    case 9:
    case 20:
    case 22:
    case 36:
    case 37:
    case 41:
    case 45:
        return b->GetPostura();
    default:
        break;
    }
    if (CMotor* m = b->GetMotor())
        if (const int32_t s = m->GetModoMovimiento()) return s;
    return b->m_modoMovimiento;
}

bool EsPersona(const CBicho* b) {
    const int32_t t = b->GetTipoObjeto();
    return t == TPB_SOLDADO || t == TPB_PATRULLERO || t == TPB_MANEJABLE;
}

// The first flag word a fallen person takes. It also holds a player's unit's selection bits: the unit
// stays selectable (its portrait stays on the terminal, crossed out) and keeps its interactable bit,
// and a network player's unit marked down stays his owner's.
uint32_t PalabraCaido(const CBicho* b, uint32_t estado) {
    if (b->GetTipoObjeto() != TPB_MANEJABLE) return estado;
    return estado | 0x10u | (b->GetFlags(1) & 0x800u) | marcas_muerte_red::SeleccionQueQueda(b);
}

bool ParametroActivo(const char* nombre, int32_t* indice, bool defecto) {
    int32_t v = 0;
    if (GetParametroGlobalInt(nombre, indice, &v) != 0) return defecto;
    return v != 0;
}

// What of a uniform's condition a death leaves, in percent, by cause.
const struct {
    const char* causa;
    int32_t porcentaje;
} kUniforme[] = {{"ARPON", 90},
                 {"PISTOLA", 75},
                 {"CUCHILLO", 75},
                 {"CUCHILLO_CUELLO", 100},
                 {"CUERDA_EN_CUELLO", 100},
                 {"RIFLE", 80},
                 {"SUBFUSIL", 80},
                 {"RIFLECORTO", 50},
                 {"METRALLETA", 50},
                 {"CANION", 5},
                 {"EXPLOSION", 5},
                 {"IMPACTO_SALVAJE", 100},
                 {"ATROPELLO", 100},
                 {"CONGELACION", 100},
                 {"VENENO", 100},
                 {"LANZALLAMAS", 5},
                 {"MORDISCO_CUELLO", 100},
                 {"MORDISCO_PIERNA", 75},
                 {"VAPOR", 100},
                 {"MORDISCO_COCODRILO", 25},
                 {"GENERICO", 100},
                 {"GOLPE_TRUSKEL", 50},
                 {"ELECTRICO", 75},
                 {"CAIDA", 75},
                 {"AHOGO", 100}};

// The escape directions of a burning creature from the attacker's side, in degrees, in the order tried.
constexpr int32_t kHuidas[11] = {180, 150, 210, 120, 240, 90, 270, 60, 300, 30, 330};
// How far a burning creature runs.
constexpr float DISTANCIA_HUIDA = 150.0f;

} // namespace

int32_t CComponenteMuerte::GetPorcentajeUniforme(int32_t causa) {
    if (causa == 28) return 100;
    for (const auto& u : kUniforme)
        if (GetCausaMuertePorNombre(u.causa) == causa) return u.porcentaje;
    return 0;
}

bool CComponenteMuerte::DestinoHuida(float* destino, CSector** sector) const {
    const float* p = m_pBicho->GetPosicion();
    CSector* propio = m_pBicho->GetSector();
    const CLugar* atacante = m_pBicho->GetPuntoGuardado();
    if (!propio || !propio->escenario || !atacante) return false;
    float dx = atacante->pos[0] - p[0], dy = atacante->pos[1] - p[1];
    const float d = std::sqrt(dx * dx + dy * dy);
    // From the very place of the attacker any direction is away from him: straight ahead then.
    if (!(d > 0.0f)) {
        const float r = RadianesDeAngulo(m_pBicho->GetAngulo());
        dx = -std::cos(r), dy = -std::sin(r);
    } else {
        dx /= d, dy /= d;
    }
    dx *= DISTANCIA_HUIDA, dy *= DISTANCIA_HUIDA;
    const CPunto3D desde{p[0], p[1], p[2]};
    float mejor = -1.0f;
    for (int32_t grados : kHuidas) {
        const double r = double(grados) * 3.14159265358979323846 / 180.0;
        const float c = float(std::cos(r)), sn = float(std::sin(r));
        const CPunto3D hasta{p[0] + dx * c - dy * sn, p[1] + dx * sn + dy * c, p[2]};
        CSector* fin = nullptr;
        CPunto3D parada{};
        if (propio->escenario->TestMovimientoTipo(desde, hasta, propio,
                                                  marcas_muerte_red::TipoMovimientoHuida(m_pBicho), &fin,
                                                  &parada, nullptr, m_pBicho) &&
            fin) {
            destino[0] = hasta.x, destino[1] = hasta.y, destino[2] = hasta.z;
            *sector = fin;
            return true;
        }
        // Blocked: the stop point farthest from him is the fallback.
        const float ex = parada.x - p[0], ey = parada.y - p[1], d2 = ex * ex + ey * ey;
        if (fin && d2 > mejor) {
            mejor = d2;
            destino[0] = parada.x, destino[1] = parada.y, destino[2] = parada.z;
            *sector = fin;
        }
    }
    return mejor >= 0.0f;
}

bool CComponenteMuerte::MuerteEspecial() {
    if (m_tipoMuerte == 15 && m_subEstado == 0 && m_bReaccionaVivo && m_pGestor) {
        // Burning in a seat he first gets out, then runs from where he stands outside.
        SaleDelAsiento(false);
        float destino[3];
        CSector* sector = nullptr;
        if (DestinoHuida(destino, &sector)) {
            m_pBicho->StopAnimacion();
            m_pGestor->RunIrAPosicion(destino, sector, 5.5f, 1, 0, 0,
                                      marcas_muerte_red::TipoMovimientoHuida(m_pBicho), 0);
            plat::Traza("Muerte %s: corre ardiendo hacia (%.0f, %.0f)", m_pBicho->GetNombre(),
                        double(destino[0]), double(destino[1]));
            if (m_bQuiereCadaveres) {
                m_pBicho->SetIndicador(0);
                PoneFiguraQuemada();
            }
            SetFuego(true);
            m_estado = NORMAL;
            return true;
        }
    }
    SaleDelAsiento(true);
    return false;
}

bool CComponenteMuerte::AsientoDejaMuertos(const CAsientoVehiculo& asiento) {
    // A seat inside its vehicle's own interior keeps its dead there; every other one lets him fall out.
    return asiento.interior[0] == '\0';
}

void CComponenteMuerte::SaleDelAsiento(bool muerto) {
    COcupacionAsiento* plaza = m_pBicho->GetOcupacionAsiento();
    const COcupanteVehiculo* ocupante = plaza && plaza->IsDentro() ? plaza->GetOcupante() : nullptr;
    CBicho* vehiculo = plaza ? plaza->GetVehiculo() : nullptr;
    // One shown at an outside seat dies where he is shown; a seat that keeps its dead keeps him.
    if (!ocupante || !ocupante->pAsiento || !vehiculo || Situacion(m_pBicho) == POSTURA_EN_VEHICULO_FUERA ||
        (muerto && !AsientoDejaMuertos(*ocupante->pAsiento)))
        return;
    m_pBicho->StopAnimacion();
    if (muerto) {
        if (m_pGestor)
            m_pGestor->Stop();
        else if (CMotor* m = m_pBicho->GetMotor())
            m->Stop();
    }
    const char* como = muerto ? "cae muerto de" : "sale ardiendo de";
    if (plaza->SetModo(MODO_ASIENTO_DE_PIE, false, 0) == 1) {
        // Burning, he runs from here on this very tick.
        if (!muerto)
            if (MotorPeaton* p = dynamic_cast<MotorPeaton*>(m_pBicho->GetMotor())) p->LiberaTrasVehiculo();
        plat::Traza("Muerte %s: %s su asiento de %s en (%.0f, %.0f)", m_pBicho->GetNombre(), como,
                    vehiculo->GetNombre(), double(m_pBicho->GetPosicion()[0]),
                    double(m_pBicho->GetPosicion()[1]));
    } else
        plat::Traza("Muerte %s: queda %s en su asiento de %s", m_pBicho->GetNombre(),
                    muerto ? "muerto" : "ardiendo", vehiculo->GetNombre());
}

void CComponenteMuerte::SaleAlMorir() {
    COcupacionAsiento* plaza = m_pBicho->GetOcupacionAsiento();
    CBicho* vehiculo = plaza ? plaza->GetVehiculo() : nullptr;
    if (!vehiculo) return;
    const bool dentro = plaza->IsDentro();
    bool sale = false;
    switch (m_tipoMuerte) {
    case 9:
    case 11:
        sale = dentro;
        break;
    case 14:
        sale = dentro && Situacion(m_pBicho) == POSTURA_EN_VEHICULO_FUERA;
        break;
    case 10: {
        // Caught getting in or out by the vehicle that killed him (or the one its driver drives).
        const CBicho* causa = m_pFuenteCausa;
        const COcupacionAsiento* suya = causa ? causa->GetOcupacionAsiento() : nullptr;
        sale = plaza->GetEstado() != 0 && causa &&
               (causa == vehiculo || (suya && suya->GetVehiculo() == vehiculo));
        break;
    }
    default:
        return;
    }
    if (!sale) return;
    // Caught on his way out, held by the vehicle for his seat's exit sequence, he is out of his seat
    // already: the vehicle ends that way out at once.
    const int32_t r = m_tipoMuerte == 10 ? plaza->Abandona() : plaza->SetModo(MODO_ASIENTO_EXPULSADO, false, 0);
    plat::Traza("Muerte %s: %s %s al morir (tipo %d)", m_pBicho->GetNombre(),
                r == 1 ? "sale de" : "no puede salir de", vehiculo->GetNombre(), int(m_tipoMuerte));
}

void CComponenteMuerte::PoneFiguraQuemada() {
    Animador* a = m_pBicho->GetAnimador();
    if (!a) return;
    // The soldiers' common figure in its burnt look; a unit whose data lacks it burns in his own.
    if (a->SetAnimaciones(FIGURA_QUEMADA, GetNombreAspecto(ASPECTO_QUEMADO)) == 0)
        plat::Traza("Muerte %s: toma la figura quemada %s (aspecto %s)", m_pBicho->GetNombre(),
                    FIGURA_QUEMADA, GetNombreAspecto(ASPECTO_QUEMADO));
    else
        plat::Traza("Muerte %s: sin figura quemada %s, arde con la suya", m_pBicho->GetNombre(),
                    FIGURA_QUEMADA);
}

void CComponenteMuerte::SetFuego(bool on) {
    if (Animador* a = m_pBicho->GetAnimador()) a->SetLlamasCuerpo(on);
    if (CDummy* d = GetDummyBicho(m_pBicho); d && d->activo && d->animador) d->animador->SetLlamasCuerpo(on);
    if (on)
        plat::Traza("Muerte %s: arde", m_pBicho->GetNombre());
    else
        plat::Traza("Muerte %s: se apaga el fuego", m_pBicho->GetNombre());
}

bool CComponenteMuerte::IsArdiendo() const {
    if (m_tipoMuerte != 15) return false;
    return (m_estado == NORMAL && m_subEstado == 0 && m_informe == EN_CURSO) ||
           (m_estado == MUERTO && m_ticksQuemado > 0);
}

void CComponenteMuerte::DanaUniforme() {
    if (m_pBicho->GetFlags(1) & 0x10000u) return;
    CContenedorItems* inventario = m_pBicho->GetInventario();
    CBicho* traje = inventario ? inventario->FindItem(TPB_TRAJEGENERICO) : nullptr;
    if (!traje) return;
    const int32_t queda = int32_t(int64_t(traje->GetVida()) * GetPorcentajeUniforme(m_causa) / 100);
    plat::Traza("Muerte %s: su uniforme queda en %d", m_pBicho->GetNombre(), queda);
    if (queda == 0)
        m_pBicho->RemoveItem(traje);
    else
        traje->SetVida(queda);
}

void CComponenteMuerte::CreaCharco() {
    switch (m_tipoMuerte) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 11:
    case 14:
    case 19:
    case 20:
    case 25:
        break;
    default:
        return;
    }
    // The entity's bleeding: a creature that reacts alive bleeds; the objects that die through this
    // component do not.
    if (!m_bSangre || !m_bReaccionaVivo) return;
    CMundo* mundo = GetMundo();
    CEfectosMundo* efectos = mundo ? mundo->GetEfectos() : nullptr;
    if (!efectos) return;
    std::unique_ptr<CObjetoEspecialMapa> o = CreateObjetoEspecial(TOE_ANIM_SIMPLE);
    auto* charco = static_cast<CObjetoAnimSimple*>(o.get());
    if (!charco) return;
    const float* p = m_pBicho->GetPosicion();
    const float pos[3] = {p[0], p[1], p[2] - 1.0f};
    charco->SetId(efectos->NuevoIdEspecial());
    // The model may be missing from an install: the world lets an unopened one go at once. Its outline
    // rises a little above the place, as the drawing clips the model to it and the patches lie above it.
    if (charco->CreateAnimSimple("CHARCO_SANGRE.ABI", "BASE", m_pBicho->GetEscenario(), pos,
                                 m_pBicho->GetAngulo(), 2, 20.0f, ALTURA_CHARCO, 0.0f, false, 200, 0.7f) == 0)
        charco->GetModelo().SetCapa(1);
    else
        plat::Traza("Muerte %s: el charco de sangre no tiene modelo", m_pBicho->GetNombre());
    const int32_t id = charco->GetId();
    if (efectos->AddObjetoEspecial(std::move(o)) != 0) return;
    plat::Traza("Muerte %s: deja un charco de sangre en (%.0f, %.0f), objeto %d", m_pBicho->GetNombre(),
                double(pos[0]), double(pos[1]), int(id));
}

int32_t CComponenteMuerte::Init(int32_t reaccionaVivo) {
    Reset();
    for (const uint32_t s : {C("HERI"), C("MUE1"), C("AL11"), C("AL14"), C("JP11"), C("JP14")})
        LoadSonido(s);
    m_bActivo = 1;
    m_estado = NORMAL;
    m_bReaccionaVivo = reaccionaVivo ? 1 : 0;
    static int32_t indiceCadaveres = -2, indiceSangre = -2;
    m_bQuiereCadaveres = ParametroActivo("QUIERO_CADAVERES", &indiceCadaveres, true) ? 1 : 0;
    m_bSangre = ParametroActivo("NO_QUIERO_SANGRE", &indiceSangre, false) ? 0 : 1;
    return 0;
}

void CComponenteMuerte::Reset() {
    m_pBicho = nullptr;
    m_pGestor = nullptr;
    m_estado = NORMAL;
    m_informe = INTACTO;
    m_tipoMuerte = m_subEstado = 0;
    m_ticksGiro = m_cuentaAnim = m_ticksQuemado = m_vida = m_ticksCadaver = -1;
    m_reservado = 0;
    m_bColocarPendiente = 1;
    m_bHundirPendiente = 0;
    m_animEstado = -1;
    m_velocidadGiro = 0;
    m_actividadGuardada[0] = m_actividadGuardada[1] = 0;
    m_bSinAnimHerida = m_bInmuneFuego = m_bEsperaParacaidas = 0;
    m_bReaccionaVivo = 1;
    m_bQuiereCadaveres = 1;
    m_causa = 0;
    m_bPausaConCualquiera = 1;
    m_bSangre = 0;
    m_pFuenteCausa = m_pAtacante = nullptr;
    m_ultimoGrito = 0;
    for (int32_t& s : m_siguienteGrito)
        s = 0;
    m_ticksCaida = -1;
}

int32_t CComponenteMuerte::SetBicho(CBicho* bicho) {
    m_pBicho = bicho;
    ResetVida();
    return 0;
}

void CComponenteMuerte::ResetVida() {
    if (!m_pBicho) return;
    // SetVidaMaxima is not public: a creature without a maximum is given 100 through its life.
    int32_t maxima = m_pBicho->GetVidaMaxima();
    if (maxima < 1) maxima = 100;
    m_pBicho->SetVida(maxima);
    m_vida = maxima;
    m_estado = NORMAL;
}

int32_t CComponenteMuerte::GetEstadoSalud() const {
    if (!m_pBicho) return 0;
    if (m_pBicho->GetVida() == m_pBicho->GetVidaMaxima()) return 0;
    return m_pBicho->GetVida() < 1 ? 2 : 1;
}

int32_t CComponenteMuerte::ClasificaTipo(int32_t causa, int32_t situacion, uint32_t actividad,
                                         bool enVehiculo, bool bajoAgua) {
    switch (causa) {
    case 3:
        return 1;
    case 9:
    case 10:
        return 15;
    case 11:
    case 13:
        return 14;
    case 14:
        if (bajoAgua) return 24;
        if (situacion != 5) return enVehiculo ? 9 : 21;
        return 12;
    case 22:
        return 23;
    case 24:
        return 24;
    case 25:
        return situacion == 33 || situacion == 34 ? 10 : 9;
    case 26:
        return 26;
    case 27:
        return 27;
    default:
        break;
    }
    switch (situacion) {
    case 2:
    case 41:
        return 4;
    case 3:
        return 5;
    case 5:
        return 12;
    case 6:
        return 13;
    case 7:
    case 33:
        return 9;
    case 8:
        return 7;
    case 9:
    case 45:
        return 8;
    case 20:
        return 3;
    case 22:
        return 6;
    case 36:
    case 37:
        return 2;
    case 39:
        return 11;
    case 42:
        return 22;
    case 46:
        return 25;
    default:
        break;
    }
    if (actividad & (0x100000u | 0x40000000u)) return 19;
    if (actividad & 0x8000000u) return 20;
    return 0;
}

void CComponenteMuerte::Impacto(const CDatosImpacto& impacto) {
    if (!m_pBicho) return;
    const int32_t vida = m_pBicho->GetVida() < 1 ? 0 : m_pBicho->GetVida();
    const uint32_t superficie =
        m_pBicho->GetSector() ? GetServiciosMundo()->GetFlagsSector(m_pBicho->GetSector()) : 0;
    (void)superficie;
    const int32_t tipo = ClasificaTipo(impacto.causa.codigo, Situacion(m_pBicho), m_pBicho->GetFlags(1),
                                       m_pBicho->GetPadre() != nullptr, false);
    AplicaImpacto(impacto, vida, tipo);
}

void CComponenteMuerte::RecordMuerte(const CDatosImpacto& impacto) {
    CLugar lugares[2];
    lugares[0].pos[0] = impacto.pos[0];
    lugares[0].pos[1] = impacto.pos[1];
    lugares[0].pos[2] = impacto.pos[2];
    lugares[0].sector = impacto.sector;
    if (!impacto.fuente && impacto.causa.fuente) {
        const float* p = impacto.causa.fuente->GetPosicion();
        for (int i = 0; i < 3; ++i)
            lugares[1].pos[i] = p[i];
        lugares[1].sector = impacto.causa.fuente->GetSector();
    }
    m_pBicho->SetPuntosGuardados(&lugares[0], &lugares[1]);
}

void CComponenteMuerte::AplicaImpacto(const CDatosImpacto& impacto, int32_t vida, int32_t tipo) {
    m_pAtacante = impacto.fuente;
    m_pFuenteCausa = impacto.causa.fuente;
    if ((impacto.causa.codigo == 10 && m_bInmuneFuego) || m_vida == 0) return;
    if (IEstadisticasMision* e = EstadisticasMisionActual())
        e->OnImpacto(m_pBicho, impacto.fuente ? impacto.fuente : impacto.causa.fuente, impacto.causa.codigo,
                     impacto.causa.valor);
    m_vida = vida;
    if (vida == 0) {
        RecordMuerte(impacto);
        m_causa = impacto.causa.codigo;
        m_pBicho->Flags(11) |= ESTADO_MURIENDO;
    }
    m_tipoMuerte = tipo;
    if (tipo == 15 && m_bReaccionaVivo) {
        const uint32_t actividad = m_pBicho->GetFlags(1);
        m_subEstado = actividad & (0x100000u | 0x40000000u) ? 2 : (actividad & 0x8000000u ? 1 : 0);
    }
    if (vida == 0 && MuerteEspecial()) {
        m_informe = EN_CURSO;
        return;
    }
    m_informe = EN_CURSO;
    const int32_t nuevo = vida == 0 ? MURIENDO : HERIDO;
    if (nuevo == m_estado && nuevo == MURIENDO) return;
    m_estado = nuevo;
    plat::Traza("Muerte %s: %s (tipo %d, causa %d, vida %d)", m_pBicho->GetNombre(),
                nuevo == MURIENDO ? "muere" : "herido", tipo, impacto.causa.codigo, vida);
    if (nuevo == MURIENDO)
        StartMorir();
    else
        StartHerido();
}

void CComponenteMuerte::StartHerido() {
    m_informe = EN_CURSO;
    // Falling off his hold, he is not paused in the air nor shown a wound over the fall.
    const bool cayendo = m_ticksCaida >= 0;
    if (!cayendo) {
        switch (m_tipoMuerte) {
        case 7:
        case 8:
        case 9:
        case 10:
        case 12:
        case 13:
        case 21:
        case 24:
        case 22:
        case 25:
            break;
        case 5:
        case 6:
            SueltaAgarreHerido();
            break;
        default:
            PausaPorHerida(m_pAtacante);
            break;
        }
    }
    GritoYRuido(false);
    const bool conAnim = m_tipoMuerte != 22 && m_tipoMuerte != 25;
    const bool interrumpible = !m_pGestor || m_pGestor->IsInterrumpible();
    if (!m_bSinAnimHerida && interrumpible && conAnim && m_ticksCaida < 0) {
        PlayAnimacionEstado();
    } else {
        m_cuentaAnim = 0;
    }
}

void CComponenteMuerte::SueltaAgarreHerido() {
    MotorPeaton* p = dynamic_cast<MotorPeaton*>(m_pBicho->GetMotor());
    if (!p) return;
    const bool suelta = m_tipoMuerte == 5 ? p->SueltaAgarre() : p->CaeDeAgarre();
    if (!suelta) return;
    // The wound lasts as long as his fall: he gets up where the engine lands him.
    m_ticksCaida = TICKS_MAX_CAIDA;
    plat::Traza("Muerte %s: herido, se suelta %s", m_pBicho->GetNombre(),
                m_tipoMuerte == 5 ? "del cable" : "del canalon");
}

void CComponenteMuerte::PausaPorHerida(const CBicho* atacante) {
    if (m_pBicho->GetTipoObjeto() == TPB_MANEJABLE) return;
    const bool porJugador = atacante && atacante->GetTipoObjeto() == TPB_MANEJABLE;
    if (!porJugador && !m_bPausaConCualquiera) return;
    if (m_pGestor && m_pGestor->GetEstado() == GESTOR_EN_MARCHA)
        m_pGestor->Pause();
    else if (CMotor* m = m_pBicho->GetMotor())
        m->Pausa();
}

void CComponenteMuerte::Recupera() {
    m_estado = NORMAL;
    m_informe = ASENTADO;
    m_pBicho->SetAnimacionHerido(false, -1);
    if (m_pGestor && m_pGestor->GetEstadoPrograma() == GESTOR_PARADO) m_pGestor->Resume();
    // An idle manager reports itself paused too, and the wound then paused the engine: the engine is
    // resumed as well, or the creature would stand frozen for good.
    if (CMotor* m = m_pBicho->GetMotor()) m->Reanuda();
}

void CComponenteMuerte::StartMorir() {
    m_informe = EN_CURSO;
    if (EsPersona(m_pBicho)) {
        m_actividadGuardada[0] = m_pBicho->GetFlags(1);
        m_actividadGuardada[1] = m_pBicho->GetFlags(2);
        m_pBicho->Flags(1) = PalabraCaido(m_pBicho, COND_TUMBADO | COND_MURIENDO);
        m_pBicho->Flags(2) = 0;
        marcas_muerte_red::MarcaCaida(m_pBicho);
    }
    if (m_tipoMuerte != 9 && m_tipoMuerte != 10)
        if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, CMundo::CAT_CHOC);
    if (m_tipoMuerte != 22) {
        if (m_pGestor)
            m_pGestor->Stop();
        else if (CMotor* m = m_pBicho->GetMotor())
            m->Stop();
    }
    // The flight of a blast and the parachute's fall are the engine's own: it lands them itself.
    if (m_tipoMuerte != 14 && m_tipoMuerte != 22) MuereMotor();
    if (m_tipoMuerte == 22) m_bEsperaParacaidas = 1;
    // A wounded fall still under way goes on: the dying waits for it whatever kind the body now gives.
    const bool caidaAgarre = (m_tipoMuerte >= 2 && m_tipoMuerte <= 6) || m_tipoMuerte == 8 || m_ticksCaida >= 0;
    m_ticksCaida = caidaAgarre ? TICKS_MAX_CAIDA : -1;
    SaleAlMorir();
    // A body the blast leaves in his seat does not fly out through the vehicle.
    const COcupacionAsiento* plaza = m_pBicho->GetOcupacionAsiento();
    if (m_tipoMuerte == 14 && !(plaza && plaza->GetEstado() != 0))
        if (MotorPeaton* p = dynamic_cast<MotorPeaton*>(m_pBicho->GetMotor())) {
            const CLugar* centro = m_pBicho->GetPuntoGuardado();
            p->LanzaPorExplosion(centro ? centro->pos : m_pBicho->GetPosicion());
        }
    GritoYRuido(true);
    if (m_tipoMuerte != 22) PlayAnimacionEstado();
    SetGiroMuerte();
    if (marcas_muerte_red::DanaUniformes() && IsBandoEnemigo(m_pBicho->GetBando(), 0)) DanaUniforme();
}

int32_t CComponenteMuerte::GetAnimacion(int32_t estado, int32_t tipo) const {
    const int32_t heridoPostura = m_pPostura ? m_pPostura->GetAnimHerido() : ANIM_HERIDO;
    const int32_t muertePostura = m_pPostura ? m_pPostura->GetAnimMuerte() : ANIM_MUERTO;
    auto quietoDe = [](int32_t muerte) {
        const int32_t q = CEstadoAnimacionUnidad::GetAnimacionQuieto(muerte);
        return q >= 0 ? q : (muerte == ANIM_MUERTO ? ANIM_MUERTO_QUIETO : -1);
    };
    static const int32_t porSubEstado[3] = {ANIM_MUERTO, ANIM_ATADO_MORIR, ANIM_ATONTADO_MORIR};
    const int32_t sub = m_subEstado >= 0 && m_subEstado < 3 ? m_subEstado : 0;
    struct CFila {
        int32_t herido, muriendo, muerto;
    };
    // -2: by posture; -3: by sub-state; -4: the lying form of the dying one; -5: keeps the dying one.
    static const CFila kTabla[28] = {
        {-2, -2, -4},
        {-1, ANIM_MORIR_CUCHILLO_CUELLO, ANIM_MORIR_CUCHILLO_CUELLO_QUIETO},
        {ANIM_FACHADA_HERIDO, ANIM_FACHADA_CAERSE_HERIDO_T3, ANIM_FACHADA_MUERTO_QUIETO},
        {ANIM_HERIDO_EN_POSTE, ANIM_POSTE_CAERSE_HERIDO_T3, ANIM_POSTE_MUERTO_QUIETO},
        {ANIM_HERIDO_EN_ESCALA, ANIM_ESCALA_CAERSE_HERIDO_T3, ANIM_ESCALA_MUERTO_QUIETO},
        {ANIM_HERIDO, -3, ANIM_ESCALA_MUERTO_QUIETO},
        {ANIM_HERIDO, -3, ANIM_MUERTO_QUIETO},
        {ANIM_HERIDO, -3, ANIM_MUERTO_QUIETO},
        {ANIM_HERIDO, -1, ANIM_MUERTO_QUIETO},
        {-1, -1, ANIM_MUERTO_QUIETO},
        {-1, -1, ANIM_MUERTO_QUIETO},
        {-1, -2, -4},
        {ANIM_NADAR_HERIDO, ANIM_MORIR_NADANDO, ANIM_MORIR_NADANDO_QUIETO},
        {ANIM_BUCEANDO_HERIDO, ANIM_MORIR_BUCEANDO, ANIM_MORIR_BUCEANDO_QUIETO},
        {-1, -1, -1},
        {-1, -3, -6},
        {-1, -1, -5},
        {-1, -1, -5},
        {-1, -1, -5},
        {ANIM_ATONTADO_HERIDO, ANIM_ATONTADO_MORIR, ANIM_ATONTADO_MORIR_QUIETO},
        {ANIM_ATADO_HERIDO, ANIM_ATADO_MORIR, ANIM_ATADO_MORIR_QUIETO},
        {-1, ANIM_MORIR_CONGELADO, ANIM_MORIR_CONGELADO_QUIETO},
        {-1, ANIM_CAER_MUERTO_PARACAIDAS, ANIM_CAER_MUERTO_PARACAIDAS_QUIETO},
        {ANIM_ELECTROCUTADO_HERIDO, -2, -4},
        {-1, ANIM_MORIR_BUCEANDO, ANIM_MORIR_BUCEANDO_QUIETO},
        {-1, -2, -5},
        {-1, ANIM_MORIR_CUERDA_CUELLO, ANIM_MORIR_CUCHILLO_CUELLO_QUIETO},
        {-1, ANIM_MORIR_CUERDA_EN_TIERRA, ANIM_MORIR_CUERDA_EN_TIERRA_QUIETO},
    };
    if (tipo < 0 || tipo >= 28) return -1;
    const CFila& f = kTabla[tipo];
    auto resuelve = [&](int32_t v) {
        switch (v) {
        case -2:
            return estado == HERIDO ? heridoPostura : muertePostura;
        case -3:
            return porSubEstado[sub];
        case -4:
            // The lying form of the dying animation that was played.
            return quietoDe(estado == MUERTO && m_animEstado >= 0 ? m_animEstado : muertePostura);
        case -5:
            return m_animEstado;
        case -6:
            return sub == 0 ? quietoDe(m_animEstado >= 0 ? m_animEstado : muertePostura)
                            : (sub == 1 ? ANIM_ATADO_MORIR_QUIETO : ANIM_ATONTADO_MORIR_QUIETO);
        default:
            return v;
        }
    };
    switch (estado) {
    case HERIDO:
        return resuelve(f.herido);
    case MURIENDO:
        return resuelve(f.muriendo);
    case MUERTO:
        return resuelve(f.muerto);
    default:
        return -1;
    }
}

void CComponenteMuerte::PlayAnimacionEstado() {
    int32_t anim = GetAnimacion(m_estado, m_tipoMuerte);
    // A body whose set lacks this death's own fall (a cut throat, say) falls as his posture does: left
    // alone he would stand and breathe on as a corpse.
    if ((m_estado == MURIENDO || m_estado == MUERTO) && m_tipoMuerte != 0 &&
        (anim < 0 || !m_pBicho->HasAnimacion(anim))) {
        const int32_t postura = GetAnimacion(m_estado, 0);
        if (postura >= 0 && m_pBicho->HasAnimacion(postura)) {
            plat::Traza("Muerte %s: sin la animacion %d de la muerte %d, cae con la %d",
                        m_pBicho->GetNombre(), anim, m_tipoMuerte, postura);
            anim = postura;
        }
    }
    m_animEstado = anim;
    if (m_animEstado < 0 || !m_pBicho->HasAnimacion(m_animEstado)) {
        m_cuentaAnim = 0;
    } else {
        // An aim pose keeps the animator from playing: a hit soldier would go on aiming as he falls.
        ClearApuntado(m_pBicho);
        m_cuentaAnim = m_pBicho->GetNumFrames(m_animEstado);
        if (m_estado == HERIDO) {
            m_pBicho->SetAnimacionHerido(true, m_animEstado);
        } else if (m_estado == MURIENDO) {
            m_pBicho->SetAnimacionHerido(false, -1);
            if (m_tipoMuerte < 2 || m_tipoMuerte > 5) m_pBicho->PlayAnimacion(m_animEstado, -1.0f, 1.0f);
        } else if (m_estado == MUERTO) {
            m_pBicho->PlayAnimacion(m_animEstado, -1.0f, 1.0f);
        }
    }
    if (m_estado == MUERTO && !m_bQuiereCadaveres) PoneSaco(false);
}

void CComponenteMuerte::PoneSaco(bool inclusoJugador) {
    if (m_bQuiereCadaveres || (!inclusoJugador && m_pBicho->GetTipoObjeto() == TPB_MANEJABLE)) return;
    const char* saco = m_tipoMuerte == 15
                           ? "SACOQUEMADO.ANI"
                           : (m_pBicho->GetFlags(1) & 0x10000u ? "SACODESNUDO.ANI" : "SACO.ANI");
    m_pBicho->SetAnimaciones(saco, nullptr);
    plat::Traza("Muerte %s: el cuerpo queda en %s", m_pBicho->GetNombre(), saco);
    // A body being carried is not highlighted: the pick-up just switched it off.
    if (!inclusoJugador) {
        const CSector* s = m_pBicho->GetSector();
        if (!s || !s->HasFlags(FlagSector::MUERTE_INST)) m_pBicho->SetFlasheo(true);
    }
}

void CComponenteMuerte::SetGiroMuerte() {
    m_ticksGiro = -1;
    if (m_tipoMuerte != 0 || m_animEstado < 0) return;
    m_ticksGiro = m_pBicho->GetMarcaTiempo(m_animEstado, "FIN_GIRO_MUERTE");
    if (m_ticksGiro > 0) {
        const int32_t n = GetServiciosMundo()->GetTick();
        const uint32_t angulo = uint32_t((uint64_t(kGirosMuerte[n % 7]) << 32) / 360);
        m_velocidadGiro = angulo / uint32_t(m_ticksGiro);
        if (n & 1) m_velocidadGiro = uint32_t(0) - m_velocidadGiro;
    }
}

uint32_t CComponenteMuerte::SiguienteGrito(int32_t juego) {
    int32_t& i = m_siguienteGrito[juego];
    if (i < 0 || i >= kGritos[juego].n) i = 0;
    const uint32_t codigo = kGritos[juego].codigos[i];
    i = (i + 1) % kGritos[juego].n;
    return codigo;
}

void CComponenteMuerte::GritoYRuido(bool muerte) {
    m_ultimoGrito = 0;
    if (m_tipoMuerte == 12) return;
    const CBicho* lugar = m_pBicho->GetPadre() ? m_pBicho->GetPadre() : m_pBicho;
    const int32_t clase = m_pBicho->GetTipoObjeto();
    const bool soldado = clase == TPB_SOLDADO || clase == TPB_PATRULLERO;
    const bool jugador = clase == TPB_MANEJABLE;
    const bool vozSegunda = m_pVoz && *m_pVoz == 1;
    const CSector* sector = lugar->GetSector();
    const bool bajoAgua = sector && sector->medio == MEDIO_SUBMARINO;
    auto grita = [&](uint32_t codigo) {
        m_ultimoGrito = codigo;
        const uint32_t sonido = PlaySonidoPos(codigo, lugar->GetPosicion(), lugar->GetEscenario(), nullptr, 0.75f);
        const char t[5] = {char(codigo >> 24), char(codigo >> 16), char(codigo >> 8), char(codigo), '\0'};
        plat::Traza("Muerte %s: grita %s (sonido %u)", m_pBicho->GetNombre(), t, unsigned(sonido));
    };
    auto gritoMuerte = [&]() -> uint32_t {
        uint32_t g = vozSegunda ? SiguienteGrito(3) : C("MUE1");
        if (m_tipoMuerte == 1 || (m_tipoMuerte >= 15 && m_tipoMuerte <= 18)) g = 0;
        if (m_tipoMuerte == 13 || m_tipoMuerte == 24) g = SiguienteGrito(0);
        return g;
    };
    if (bajoAgua) {
        // Nothing carries under water: a wound is silent, a death raises no noise.
        if (!muerte) return;
        if (m_pBicho->GetBando() == GetServiciosMundo()->GetBandoLocal()) {
            if (soldado)
                if (const uint32_t g = gritoMuerte()) grita(g);
        } else {
            PlayVozBicho(m_pBicho, VOZ_MUERTO_BUCEANDO);
        }
        return;
    }
    if (!muerte) {
        if (soldado)
            grita(vozSegunda ? C("AL14") : C("HERI"));
        else if (jugador)
            PlayVozBicho(m_pBicho, VOZ_HERIDO);
        return;
    }
    if (!(m_pBicho->GetFlags(1) & 0x800000u))
        AddRuido(C("CACU"), lugar->GetPosicion(), lugar->GetSector(), m_pBicho);
    if (soldado) {
        if (const uint32_t g = gritoMuerte()) grita(g);
    } else if (jugador) {
        PlayVozBicho(m_pBicho, VOZ_MUERTO);
    }
}

void CComponenteMuerte::AsientaCadaver() {
    m_informe = ASENTADO;
    const CPosicionEstrategica* posicion = GetPosicionDeBicho(m_pBicho);
    ReleaseAtril(m_pBicho);
    m_pBicho->Flags(11) &= ~ESTADO_MURIENDO;
    const int32_t grupos = RemoveBichoGrupos(m_pBicho);
    m_pBicho->Flags(11) |= ESTADO_MUERTO | EST_MUERTO;
    m_pBicho->SetZonaCharco(RADIO_CADAVER);
    if (CForma* v = m_pBicho->GetVolumenColision()) v->altura = ALTURA_OJOS_CADAVER;
    m_cuentaAnim = 0;
    plat::Traza("Muerte %s: deja %s, sale de %d grupos, ojos a %.0f", m_pBicho->GetNombre(),
                posicion ? "su posicion" : "ninguna posicion", int(grupos), double(ALTURA_OJOS_CADAVER));
    if (m_tipoMuerte == 9)
        if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, CMundo::CAT_CHOC);
    // A body in the water floats, and drifts or sinks with the engine from now on.
    if (m_tipoMuerte == 12 || m_tipoMuerte == 13 || m_tipoMuerte == 24)
        if (MotorPeaton* p = dynamic_cast<MotorPeaton*>(m_pBicho->GetMotor())) {
            p->CongelaEnAgua();
            plat::Traza("Muerte %s: el motor marca el cuerpo en el agua", m_pBicho->GetNombre());
        }
    if (m_tipoMuerte == 12 || m_tipoMuerte == 5) m_bHundirPendiente = 1;
    if (m_tipoMuerte == 15) {
        m_ticksQuemado = 30;
        marcas_muerte_red::MarcaQuemado(m_pBicho);
    }
}

void CComponenteMuerte::FinishMuerte() {
    m_ticksCaida = -1;
    AsientaCadaver();
    CreaCharco();
    m_ticksCadaver = TICKS_CADAVER;
    plat::Traza("Muerte %s: cadaver en el suelo en (%.0f, %.0f)", m_pBicho->GetNombre(),
                double(m_pBicho->GetPosicion()[0]), double(m_pBicho->GetPosicion()[1]));
}

void CComponenteMuerte::MuereMotor() {
    MotorPeaton* p = dynamic_cast<MotorPeaton*>(m_pBicho->GetMotor());
    if (!p) return;
    // The freeze lets go of whatever he holds by its own kind: off a ladder, a rope or a cable he falls.
    p->Congela();
    plat::Traza("Muerte %s: el motor lo da por muerto (estado %d)", m_pBicho->GetNombre(), int(p->GetEstadoPeaton()));
}

void CComponenteMuerte::ReviveMotor() {
    MotorPeaton* p = dynamic_cast<MotorPeaton*>(m_pBicho->GetMotor());
    if (p && p->m_congelado) p->Descongela();
    // He stands again at his posture's height.
    if (m_pPostura)
        if (CForma* v = m_pBicho->GetVolumenColision(); v && m_pPostura->GetAltura() > 0.0f)
            v->altura = m_pPostura->GetAltura();
}

void CComponenteMuerte::HundeBajoAgua() {
    const CSector* s = m_pBicho->GetSector();
    if (!m_bHundirPendiente || !s || s->medio != MEDIO_SUBMARINO) return;
    CLugar lugar;
    std::memcpy(lugar.pos, m_pBicho->GetPosicion(), sizeof lugar.pos);
    lugar.sector = m_pBicho->GetSector();
    // The view follows a sinking unit of the player's down; it never moves the body.
    PlanAcercamientoPunto(m_pBicho, lugar);
    m_bHundirPendiente = 0;
    plat::Traza("Muerte %s: el cuerpo se hunde", m_pBicho->GetNombre());
}

void CComponenteMuerte::ColocaCadaver() {
    // A carrier holds the body where he carries it.
    if (m_pBicho->GetPropietario()) return;
    float rel[3] = {};
    if (m_animEstado >= 0) m_pBicho->GetPosRelGenAnimacion(m_animEstado, rel);
    // The fall ends at an offset from where it started: the body is moved there, when it fits.
    if (m_animEstado >= 0 && (rel[1] != 0.0f || rel[2] != 0.0f)) {
        uint32_t angulo = 0;
        std::memcpy(&angulo, &rel[0], sizeof angulo);
        const double a = RadianesDeAngulo(angulo + m_pBicho->GetAngulo());
        const float* p = m_pBicho->GetPosicion();
        const CPunto3D desde{p[0], p[1], p[2]};
        const CPunto3D hasta{p[0] + rel[1] * float(std::cos(a)), p[1] + rel[1] * float(std::sin(a)), p[2] + rel[2]};
        CSector* propio = m_pBicho->GetSector();
        CSector* fin = nullptr;
        CPunto3D parada{};
        const bool libre = propio && propio->escenario &&
                           propio->escenario->TestMovimientoTipo(desde, hasta, propio, MOVIMIENTO_CADAVER, &fin,
                                                                 &parada, nullptr, m_pBicho) &&
                           fin && IsSectorPermitido(fin, m_pBicho, 0, 0);
        const float destino[3] = {hasta.x, hasta.y, hasta.z};
        if (libre && m_pBicho->Teletransporta(destino, m_pBicho->GetAngulo(),
                                              GetServiciosMundo()->GetEscenarioSector(fin), fin, 0)) {
            plat::Traza("Muerte %s: el cuerpo queda donde acaba su caida (%.0f, %.0f)", m_pBicho->GetNombre(),
                        double(destino[0]), double(destino[1]));
        } else {
            m_animEstado = -1;
            plat::Traza("Muerte %s: su caida acaba donde no cabe: queda donde esta", m_pBicho->GetNombre());
        }
    }
    PlayAnimacionEstado();
}

void CComponenteMuerte::ArchivaCadaver() {
    if (EsPersona(m_pBicho)) {
        m_pBicho->Flags(1) = PalabraCaido(m_pBicho, COND_TUMBADO | COND_ARCHIVADO);
        m_pBicho->Flags(2) = 0;
    }
    const char* lista = "sin resalte";
    if (CMundo* mundo = GetMundo()) {
        const uint32_t resaltes = m_pBicho->m_categoriasMundo & (CMundo::CAT_FLAE | CMundo::CAT_FLAC);
        if (resaltes) {
            mundo->RemoveBichoListas(m_pBicho, resaltes);
            mundo->AddBichoListas(m_pBicho, CMundo::CAT_FLAS);
            lista = resaltes & CMundo::CAT_FLAE ? "FLAE a FLAS" : "FLAC a FLAS";
        }
    }
    const char* dummy = "sin dummy";
    if (CDummy* d = GetDummyBicho(m_pBicho)) {
        if (d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO)) RemoveDummyMundo(m_pBicho);
        d->activo = 0;
        dummy = "dummy apagado";
    }
    plat::Traza("Muerte %s: cadaver archivado (%s, %s)", m_pBicho->GetNombre(), lista, dummy);
}

void CComponenteMuerte::PasoMuerto() {
    // A burning body lies where it fell until the fire dies; only then is it placed.
    bool coloca = true;
    if (m_tipoMuerte == 15) {
        const int32_t q = m_ticksQuemado;
        if (q > 0) m_ticksQuemado = q - 1;
        coloca = q == 0;
    }
    if (coloca) {
        HundeBajoAgua();
        if (m_bColocarPendiente) {
            ColocaCadaver();
            m_bColocarPendiente = 0;
        }
        if (m_tipoMuerte == 15) SetFuego(false);
        m_ticksQuemado = -1;
    }
    const int32_t c = m_ticksCadaver;
    if (c >= 0) m_ticksCadaver = c - 1;
    if (c == 0) {
        ArchivaCadaver();
        m_ticksCadaver = -1;
    }
}

void CComponenteMuerte::Revive() {
    m_informe = EN_CURSO;
    m_pBicho->Flags(11) &= ~(ESTADO_MUERTO | EST_MUERTO | ESTADO_MURIENDO);
    m_pBicho->Flags(1) = m_actividadGuardada[0];
    m_pBicho->Flags(2) = m_actividadGuardada[1];
    marcas_muerte_red::Desmarca(m_pBicho);
    m_pBicho->SetFlasheo(false);
    ReviveMotor();
    if (CMundo* mundo = GetMundo()) {
        if (m_tipoMuerte != 9) mundo->AddBichoListas(m_pBicho, CMundo::CAT_CHOC);
        mundo->AddBichoListas(m_pBicho, CMundo::CAT_SELE);
    }
    m_pBicho->SetVida(m_pBicho->GetVidaMaxima());
    m_vida = m_pBicho->GetVidaMaxima();
    if (m_tipoMuerte >= 15 && m_tipoMuerte <= 18) m_tipoMuerte = 0;
    m_ticksCaida = -1;
}

void CComponenteMuerte::Resucita() {
    if (!m_pBicho || (m_estado != MURIENDO && m_estado != MUERTO)) return;
    Revive();
    m_estado = NORMAL;
    m_informe = ASENTADO;
    m_pBicho->SetAnimacionHerido(false, -1);
    m_bColocarPendiente = 1;
}

void CComponenteMuerte::PasoExplosion() {
    // Without a walking engine nothing throws him: he lies where he fell.
    const MotorPeaton* p = dynamic_cast<const MotorPeaton*>(m_pBicho->GetMotor());
    if (p && !p->IsVueloTerminado()) return;
    const int32_t vuelo = p ? p->GetAnimacionExplosion() : -1;
    int32_t quieto = -1;
    for (const int32_t a : {ANIM_EXPLOSION_0, ANIM_EXPLOSION_1, ANIM_EXPLOSION_2, ANIM_EXPLOSION_3})
        if (vuelo == a) quieto = CEstadoAnimacionUnidad::GetAnimacionQuieto(a);
    if (quieto >= 0 && m_pBicho->HasAnimacion(quieto))
        m_pBicho->PlayAnimacion(quieto, -1.0f, 1.0f);
    else
        quieto = -1;
    plat::Traza("Muerte %s: aterriza de la explosion en (%.0f, %.0f) con %s", m_pBicho->GetNombre(),
                double(m_pBicho->GetPosicion()[0]), double(m_pBicho->GetPosicion()[1]),
                quieto >= 0 ? GetNombreAnimacion(quieto) : "su caida");
    if (m_estado != MUERTO) SetEstadoMuerte(MUERTO);
}

bool CComponenteMuerte::CaidaTerminada() {
    CMotor* motor = m_pBicho->GetMotor();
    const MotorPeaton* peaton = dynamic_cast<const MotorPeaton*>(motor);
    // The freeze at the start of dying set the fall off his hold going; an engine that is not frozen
    // runs no fall (a revival unfroze it, or it never took the death).
    if (!peaton || !peaton->m_congelado) {
        plat::Traza("Muerte %s: ningun motor lleva su caida", m_pBicho->GetNombre());
        m_ticksCaida = -1;
        return true;
    }
    const int32_t e = motor->GetEstado();
    if (e == ESTADO_MOTOR_LLEGADO || e == ESTADO_MOTOR_FALLIDO) {
        plat::Traza("Muerte %s: el motor acaba su caida (estado %d)", m_pBicho->GetNombre(), int(e));
        m_ticksCaida = -1;
        return true;
    }
    const int32_t t = m_ticksCaida;
    m_ticksCaida = t - 1;
    if (t > 0) return false;
    plat::Traza("Muerte %s: su caida acaba sin el motor (estado %d)", m_pBicho->GetNombre(), int(e));
    m_ticksCaida = -1;
    return true;
}

void CComponenteMuerte::SetEstadoMuerte(int32_t estado) {
    if (estado == m_estado && estado != HERIDO) return;
    if ((m_estado == MURIENDO || m_estado == MUERTO) && estado == NORMAL) Revive();
    m_estado = estado;
    switch (estado) {
    case NORMAL:
        m_estado = HERIDO;
        Recupera();
        break;
    case HERIDO:
        StartHerido();
        break;
    case MURIENDO:
        StartMorir();
        break;
    case MUERTO:
        FinishMuerte();
        break;
    default:
        break;
    }
}

void CComponenteMuerte::Update() {
    if (!m_bActivo || !m_pBicho) return;
    const int32_t g = m_ticksGiro;
    if (g >= 0) {
        m_ticksGiro = g - 1;
        if (g > 0) m_pBicho->SetAngulo(m_pBicho->GetAngulo() + m_velocidadGiro);
    }
    auto cuenta = [this] {
        const int32_t c = m_cuentaAnim;
        m_cuentaAnim = c - 1;
        return c <= 0;
    };
    switch (m_estado) {
    case NORMAL:
        // A burning run ends when his movement does: a wound if life is left, else the dying.
        if (m_tipoMuerte == 15 && m_subEstado == 0 && m_informe == EN_CURSO && m_pGestor &&
            (m_pGestor->GetEstado() == GESTOR_CUMPLIDO || m_pGestor->GetEstado() == GESTOR_FALLADO))
            SetEstadoMuerte(m_pBicho->GetVida() > 0 ? HERIDO : MURIENDO);
        break;
    case HERIDO:
        if (m_ticksCaida >= 0) {
            if (!CaidaTerminada()) break;
            // Down from his hold: he stands up where he lies.
            ReviveMotor();
        }
        if (cuenta()) Recupera();
        break;
    case MURIENDO:
        switch (m_tipoMuerte) {
        case 9:
        case 10:
            SetEstadoMuerte(MUERTO);
            break;
        case 16:
        case 17:
        case 18:
            break;
        case 22:
            if (m_bEsperaParacaidas) {
                PlayAnimacionEstado();
                m_bEsperaParacaidas = 0;
            } else if (cuenta()) {
                SetEstadoMuerte(MUERTO);
            }
            break;
        case 14:
            PasoExplosion();
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
            if (CaidaTerminada()) SetEstadoMuerte(MUERTO);
            break;
        default: {
            // Shot again as he fell wounded off his hold: his dying runs out with that fall too.
            const bool cayendo = m_ticksCaida >= 0 && !CaidaTerminada();
            if (cuenta() && !cayendo) SetEstadoMuerte(MUERTO);
            break;
        }
        }
        break;
    case MUERTO:
        PasoMuerto();
        break;
    default:
        break;
    }
}

void CComponenteMuerte::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case 111:
        // First aid: only a revivable body comes back. The mark is the unit's own, from its description:
        // the dying clears the condition words, so nothing in them could tell.
        if (marcas_muerte_red::IsResucitable(m_pBicho)) Resucita();
        break;
    case 196:
    case 200:
        TomaCadaver(static_cast<CBicho*>(datos));
        break;
    case 197:
    case 201:
        m_pBicho->ReleaseBichoAcoplado();
        m_pBicho->PlayAnimacion(ANIM_MUERTO_QUIETO, -1.0f, 1.0f);
        m_pBicho->SetFlasheo(true);
        break;
    default:
        break;
    }
}

void CComponenteMuerte::TomaCadaver(CBicho* portador) {
    if (!m_pBicho) return;
    if (m_estado == MURIENDO) {
        // Lifted while still falling: the body settles now and its dying ends on the next step.
        if (m_tipoMuerte != 14 && m_tipoMuerte != 22) MuereMotor();
        AsientaCadaver();
        if (m_tipoMuerte == 15) {
            m_ticksQuemado = 0;
            if (!m_bQuiereCadaveres) m_pBicho->SetIndicador(0);
        }
        m_ticksCadaver = TICKS_CADAVER;
        // A body lifted off its fall has no fall left to wait for.
        if (m_ticksCaida >= 0) m_ticksCaida = 0;
        PoneSaco(true);
        plat::Traza("Muerte %s: lo recogen mientras muere", m_pBicho->GetNombre());
    }
    m_pBicho->SetFlasheo(false);
    m_pBicho->SetBichoAcoplado(portador);
    const CLugar ninguno;
    m_pBicho->SetPuntosGuardados(&ninguno, &ninguno);
}

int32_t CComponenteMuerte::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Reset();
    auto falla = [this] {
        Reset();
        m_bActivo = 0;
        return 1;
    };
    if (SerializeU8(bEscribe, &m_bActivo, flujo)) return falla();
    if (!m_bActivo) return 0;
    uint8_t relleno[2] = {};
    int32_t sub = m_subEstado;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) || SerializeI32(bEscribe, &m_estado, flujo) ||
        SerializeI32(bEscribe, &m_informe, flujo) || SerializeI32(bEscribe, &m_tipoMuerte, flujo) ||
        SerializeI32(bEscribe, &m_subEstado, flujo) || SerializeI32(bEscribe, &m_ticksGiro, flujo) ||
        SerializeI32(bEscribe, &m_cuentaAnim, flujo) || SerializeI32(bEscribe, &m_reservado, flujo) ||
        SerializeI32(bEscribe, &m_ticksQuemado, flujo) || SerializeI32(bEscribe, &m_vida, flujo) ||
        SerializeI32(bEscribe, &m_ticksCadaver, flujo) ||
        SerializeU8(bEscribe, &m_bColocarPendiente, flujo) ||
        SerializeU8(bEscribe, &m_bHundirPendiente, flujo) || SerializeDatos(flujo, bEscribe, relleno, 2) ||
        SerializeI32(bEscribe, &m_animEstado, flujo) || SerializeU32(bEscribe, &m_velocidadGiro, flujo) ||
        SerializeU32(bEscribe, &m_actividadGuardada[0], flujo) ||
        SerializeU32(bEscribe, &m_actividadGuardada[1], flujo) || SerializeI32(bEscribe, &sub, flujo) ||
        SerializeU8(bEscribe, &m_bSinAnimHerida, flujo) || SerializeU8(bEscribe, &m_bReaccionaVivo, flujo) ||
        SerializeU8(bEscribe, &m_bInmuneFuego, flujo) || SerializeU8(bEscribe, &m_bEsperaParacaidas, flujo) ||
        SerializeU8(bEscribe, &m_bQuiereCadaveres, flujo) || SerializeI32(bEscribe, &m_causa, flujo) ||
        SerializeU8(bEscribe, &m_bPausaConCualquiera, flujo) || SerializeU8(bEscribe, &m_bSangre, flujo) ||
        SerializeRefBicho(bEscribe, &m_pFuenteCausa, flujo))
        return falla();
    // Appended to the record: where each cry set goes on, and the wait for a fall off a hold.
    for (int32_t& g : m_siguienteGrito)
        if (SerializeI32(bEscribe, &g, flujo)) return falla();
    if (SerializeI32(bEscribe, &m_ticksCaida, flujo)) return falla();
    if (!bEscribe &&
        (m_estado < NORMAL || m_estado > MUERTO || m_informe < INTACTO || m_informe > ASENTADO ||
         m_tipoMuerte < 0 || m_tipoMuerte > 27 || m_subEstado < 0 || m_subEstado > 2 || sub != m_subEstado ||
         m_ticksCaida < -1 || m_ticksCaida > TICKS_MAX_CAIDA))
        return falla();
    if (!bEscribe)
        for (int j = 0; j < 5; ++j)
            if (m_siguienteGrito[j] < 0 || m_siguienteGrito[j] >= kGritos[j].n) return falla();
    // The flames are only drawn and no save holds them: a burning body takes them again.
    if (!bEscribe && m_pBicho && IsArdiendo()) SetFuego(true);
    return 0;
}
