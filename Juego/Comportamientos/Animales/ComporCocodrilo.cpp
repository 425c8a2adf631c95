// The crocodile's hunt: what it sees, its states from patrol to the bite, giving up, keeping away from
// animals and answering a hit, and its saved record.
#include "Juego/Comportamientos/Animales/ComporCocodrilo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Componentes/CComponenteVista.h"
#include "Juego/Comportamientos/Componentes/CReproductorAnimacion.h"
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// The categories of unit its sight takes note of: all of them; its own step picks prey and animals.
constexpr uint64_t MASCARA_VISTA_COCODRILO = (uint64_t(1) << 42) - 1;
constexpr uint32_t PEDIDO_MIRAR_PRESA = 73;
constexpr float DISTANCIA_APARTARSE = 250.0f;
constexpr int32_t INTENTOS_APARTARSE = 18;
constexpr int32_t ESPERA_TRAS_APARTARSE = 20;
constexpr double kPi = 3.14159265358979323846;

// Squared distance in three dimensions, so thresholds are squares too: the 1600 in Percibe is 40
// units and the 10000 in Tick is 100.
float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Accepts the whole range between the two media, so it relies on the order of their values. A null
// sector is not water.
bool IsAcuatico(const CSector* s) {
    return s && s->medio >= MEDIO_AGUA && s->medio <= MEDIO_SUBMARINO;
}

// A TPB_MANEJABLE counts only when its sighting has a sector; the other two count without one.
bool IsPresa(int32_t tipo, const CSector* sector) {
    return (tipo == TPB_MANEJABLE && sector) || tipo == TPB_PATRULLERO || tipo == TPB_SOLDADO;
}

void Copia(float* destino, CSector** sectorDestino, const float* pos, CSector* sector) {
    std::memcpy(destino, pos, 3 * sizeof(float));
    *sectorDestino = sector;
}

// A component behind its presence word; one read back is made anew.
template <class T> int32_t SerializaComponente(int32_t w, std::unique_ptr<T>& componente, CFlujoGrabacion* f) {
    bool hay = componente != nullptr;
    if (SerializePresencia(w, &hay, f) != 0) return 1;
    if (!hay) return 0;
    // The old component is destroyed before the new one is read. A failed allocation leaves it
    // null, which the next line reports as an error.
    if (!w) componente.reset(new (std::nothrow) T);
    return componente && componente->Serialize(w, f) == 0 ? 0 : 1;
}

const int32_t kAnimTierra = IndexOfAnimacion("ATACAR_EN_TIERRA");
const int32_t kAnimBuceando = IndexOfAnimacion("ATACAR_BUCEANDO");
const int32_t kAnimNadando = IndexOfAnimacion("ATACAR_NADANDO");

} // namespace

// Defined where the component classes are complete, which the unique_ptr members need in order to
// destroy them.
ComporCocodrilo::ComporCocodrilo() = default;

ComporCocodrilo::~ComporCocodrilo() {
    LiberaComponentes();
    m_ignoradas.Vacia(0);
    m_ignoradas.Clear();
}

int32_t ComporCocodrilo::GetTipoDeclarado() const {
    return TPB_COCODRILO;
}

void ComporCocodrilo::LiberaComponentes() {
    m_gestor.reset();
    m_reproductor.reset();
    m_vista.reset();
    m_muerte.reset();
}

void ComporCocodrilo::LiberaPropio() {
    LiberaComponentes();
    m_estado = INICIO;
    m_espera = -1;
    m_presa.Clear();
    m_tipoPresa = 0;
    m_otroAnimal.Set(nullptr);
    for (float* p : {m_lugarPresa, m_lugarAnimal, m_ultimoLugar})
        std::memset(p, 0, 3 * sizeof(float));
    m_sectorPresa = m_sectorAnimal = m_sectorUltimo = nullptr;
    m_ignoradas.Vacia(0);
    m_ignoradas.Clear();
}

// The crocodile's own data is released only when the base reset returns non-zero. Load cannot
// count on that, so it calls LiberaPropio itself.
int32_t ComporCocodrilo::Reset() {
    const int32_t antes = CComportamiento::Reset();
    if (antes) LiberaPropio();
    return antes;
}

// Builds the four components in turn, and the first failure releases them all. That is why testing
// m_gestor is enough elsewhere to know that the others exist.
int32_t ComporCocodrilo::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    CComportamiento::Load(nodo);
    auto falla = [this](const char* que) {
        plat::Traza("Cocodrilo: %s no se puede preparar", que);
        LiberaComponentes();
        return 1;
    };
    m_gestor.reset(new (std::nothrow) CGestorMovimiento);
    if (!m_gestor || m_gestor->Init(nodo ? nodo->GetHijo("GESTOR_MOVIMIENTO") : nullptr) != 0)
        return falla("el gestor de movimiento (GESTOR_MOVIMIENTO)");
    m_reproductor.reset(new (std::nothrow) CReproductorAnimacion);
    if (!m_reproductor) return falla("el reproductor de animaciones");
    m_reproductor->Init();
    m_vista.reset(new (std::nothrow) CComponenteVista);
    if (!m_vista || m_vista->LoadParams(nodo ? nodo->GetHijo("VIGILADOR") : nullptr) != 0)
        return falla("la vista (VIGILADOR)");
    m_muerte.reset(new (std::nothrow) CComponenteMuerte);
    if (!m_muerte || m_muerte->Init(0) != 0) return falla("la muerte");
    m_estado = INICIO;
    m_espera = 0;
    m_presa.Clear();
    m_otroAnimal.Set(nullptr);
    m_ignoradas.Vacia(1);
    return 0;
}

// Requires Load to have run, since without a manager it fails. The components get the creature
// first and their link to the manager afterwards.
int32_t ComporCocodrilo::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho || !m_gestor) return 1;
    if (m_gestor->SetBicho(bicho) != 0) return 1;
    m_reproductor->SetBicho(bicho);
    m_vista->SetBicho(bicho);
    m_muerte->SetBicho(bicho);
    Enlaza();
    bicho->Flags(PALABRA_OBJETO) |= OBJ_DISPARABLE | OBJ_COCODRILO | OBJ_ANIMAL_ACUATICO;
    // A creature without sight is accepted; Percibe then simply finds nothing.
    if (Vista* v = bicho->GetVista()) {
        v->SetFlags(v->GetFlags() | FLAGS_VISTA_COCODRILO);
        v->SetMascaraInteres(MASCARA_VISTA_COCODRILO);
    }
    bicho->SetTipoObjeto(TPB_COCODRILO, nullptr);
    return 0;
}

// The sight and death components hold plain pointers to the manager, so this must run again
// whenever the manager is replaced, as happens when a saved game is read.
void ComporCocodrilo::Enlaza() {
    if (m_vista) m_vista->SetGestorMovimiento(m_gestor.get());
    if (m_muerte) m_muerte->SetGestorMovimiento(m_gestor.get());
}

// The components that point to the manager let go of it before the manager drops its creature. The
// flags are cleared before the base call, while m_pBicho is still set.
void ComporCocodrilo::ClearBicho() {
    if (m_muerte) {
        m_muerte->ClearBicho();
        m_muerte->ClearGestorMovimiento();
    }
    if (m_vista) {
        m_vista->ClearBicho();
        m_vista->ClearGestorMovimiento();
    }
    if (m_gestor) m_gestor->ClearBicho();
    if (m_reproductor) m_reproductor->ClearBicho();
    if (m_pBicho) m_pBicho->Flags(PALABRA_OBJETO) &= ~(OBJ_COCODRILO | OBJ_ANIMAL_ACUATICO | OBJ_ACOSANDO);
    CComportamiento::ClearBicho();
}

void ComporCocodrilo::Restaura() {
    Enlaza();
}

// The sector it is in decides at each order: underwater it moves as a submarine, and elsewhere, or
// with no sector, as an amphibian.
int32_t ComporCocodrilo::GetTipoMovimiento() const {
    const CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    return s && s->medio == MEDIO_SUBMARINO ? MOV_SUBMARINO : MOV_ANFIBIO;
}

int32_t ComporCocodrilo::GetPeticion() const {
    return GetTipoMovimiento() == MOV_SUBMARINO ? PETICION_SUBMARINO : 0;
}

void ComporCocodrilo::Cambia(int32_t estado) {
    if (estado != m_estado && m_pBicho)
        plat::Traza("Cocodrilo %s: estado %d -> %d", m_pBicho->GetNombre(), m_estado, estado);
    m_estado = estado;
}

void ComporCocodrilo::OlvidaPresa() {
    m_presa.Clear();
    m_tipoPresa = 0;
}

void ComporCocodrilo::VuelvePatrulla() {
    // Does nothing when already on patrol, so repeated calls do not restart the route from the
    // manager. It also means the prey is not forgotten in that case.
    if (m_estado == PATRULLA) return;
    if (m_gestor) {
        m_gestor->Stop();
        m_gestor->RunPatrulla();
    }
    if (m_vista) m_vista->ResetVista();
    Cambia(PATRULLA);
    m_espera = -1;
    OlvidaPresa();
    m_otroAnimal.Set(nullptr);
}

// Without a sector the crocodile only stops where it is.
void ComporCocodrilo::IrA(const float* pos, CSector* sector) {
    m_gestor->Stop();
    if (sector) m_gestor->RunIrAPosicion(pos, sector, VELOCIDAD, 0, 0, 0, GetTipoMovimiento(), GetPeticion());
}

void ComporCocodrilo::Persigue(int32_t estado) {
    // The state changes before the attempt on purpose. VuelvePatrulla ignores a crocodile that is
    // still in PATRULLA, so a failed hunt begun there would leave the manager stopped and no
    // patrol running.
    Cambia(estado);
    m_espera = -1;
    m_otroAnimal.Set(nullptr);
    CBicho* presa = m_presa.bicho.Get();
    m_gestor->Stop();
    bool renuncia = !presa || m_gestor->RunIrAPuntoManejo(presa, VELOCIDAD, estado == ACOSANDO ? 1 : 0, 0, 2,
                                                          GetTipoMovimiento(), GetPeticion()) != 0;
    if (!renuncia) {
        const float camino = m_gestor->GetLongitudCamino();
        const float recta = std::sqrt(Distancia2(m_pBicho->GetPosicion(), presa->GetPosicion()));
        // Gives up on long detours: the path must exceed both 600 units and four times the
        // straight line. For prey 100 units away a path of 700 is refused, as 700 > 400; at 200
        // units the same path is taken, as 700 < 800. A path of 500 is accepted whatever the
        // straight distance.
        renuncia = camino > 600.0f && camino > 4.0f * recta;
    }
    if (!renuncia) {
        plat::Traza("Cocodrilo %s: %s a %s", m_pBicho->GetNombre(), estado == ACOSANDO ? "acosa" : "se acerca",
                    presa->GetNombre());
        return;
    }
    const CSector* propio = m_pBicho->GetSector();
    // Under water it keeps trying: there it reaches what it hunts by other ways.
    if (presa && !(propio && propio->medio == MEDIO_SUBMARINO)) {
        plat::Traza("Cocodrilo %s: renuncia a %s", m_pBicho->GetNombre(), presa->GetNombre());
        // Percibe skips creatures in this list. Without the entry the same unreachable prey would
        // be picked again on the next tick.
        m_ignoradas.Add(presa);
    }
    VuelvePatrulla();
}

// Sends the hit first and then plays the bite that fits the crocodile's posture: 5 swimming, 6
// diving, any other on land. The impact is a local object, so it is valid only during the message.
void ComporCocodrilo::Muerde() {
    CBicho* presa = m_presa.bicho.Get();
    if (!presa) {
        VuelvePatrulla();
        return;
    }
    CDatosImpacto impacto;
    impacto.fuente = m_pBicho;
    impacto.causa.Set(CAUSA_MORDISCO, -1, m_pBicho);
    std::memcpy(impacto.pos, m_pBicho->GetPosicion(), sizeof impacto.pos);
    impacto.sector = m_pBicho->GetSector();
    plat::Traza("Cocodrilo %s: muerde a %s", m_pBicho->GetNombre(), presa->GetNombre());
    presa->RecibeMensaje(MSG_IMPACTO, &impacto);
    const int32_t postura = m_pBicho->GetPostura();
    m_reproductor->Play(postura == 5 ? kAnimNadando : postura == 6 ? kAnimBuceando : kAnimTierra);
    Cambia(MORDIENDO);
    // The bite ends when its animation stops, not by this counter, which is left at -1 as unused.
    m_espera = -1;
    m_otroAnimal.Set(nullptr);
}

void ComporCocodrilo::Apartate() {
    const float* yo = m_pBicho->GetPosicion();
    // The direction from the other animal to the crocodile, that is, straight away from it.
    const double base = std::atan2(double(yo[1] - m_lugarAnimal[1]), double(yo[0] - m_lugarAnimal[0]));
    CEscenario* esc = m_pBicho->GetSector() ? m_pBicho->GetSector()->escenario : nullptr;
    if (!esc) return;
    int32_t grados = 0;
    // The 18 tries run from 0 out to +90 and -80 degrees, so the search stays in the half turn
    // that faces away from the animal. If none works, state and prey stay as they were and Percibe
    // tries again while the animal is in view.
    for (int32_t i = 0; i < INTENTOS_APARTARSE; ++i) {
        // 0, +10, -10, +20, -20 ...: each try turns the last by i times 10 degrees, alternating sides.
        grados += (i % 2 ? 1 : -1) * i * 10;
        const double a = base + double(grados) * kPi / 180.0;
        const CPunto3D desde{yo[0], yo[1], yo[2]};
        const CPunto3D hasta{yo[0] + DISTANCIA_APARTARSE * float(std::cos(a)),
                             yo[1] + DISTANCIA_APARTARSE * float(std::sin(a)), yo[2]};
        CSector* llegada = nullptr;
        CPunto3D parada{};
        if (!esc->TestMovimientoTipo(desde, hasta, m_pBicho->GetSector(), GetTipoMovimiento(), &llegada, &parada,
                                     nullptr, m_pBicho))
            continue;
        const float destino[3] = {hasta.x, hasta.y, hasta.z};
        // When the movement test names no arrival sector, the ground is looked up from one unit
        // above the destination. A try that ends in no sector is dropped for the next angle.
        CSector* sector = llegada ? llegada : esc->GetSectorBajo(destino[0], destino[1], destino[2] + 1.0f);
        if (!sector) continue;
        plat::Traza("Cocodrilo %s: se aparta de %s", m_pBicho->GetNombre(),
                    m_otroAnimal.Get() ? m_otroAnimal.Get()->GetNombre() : "?");
        m_gestor->Stop();
        m_gestor->RunIrAPosicion(destino, sector, VELOCIDAD, 0, 0, 0, GetTipoMovimiento(), GetPeticion());
        Cambia(APARTANDOSE);
        OlvidaPresa();
        return;
    }
}

// Turns what the sight has recorded into a decision. The scan first settles which prey and which
// animal are in view, and the state changes follow. Another animal takes precedence over prey, and
// a bite in progress is not interrupted.
void ComporCocodrilo::Percibe() {
    VistaTriangular* vista = m_pBicho->GetVista();
    bool presaVista = false;
    CBicho* animal = nullptr;
    if (vista)
        for (const CRegistroVisto& r : vista->GetVistos()) {
            CBicho* b = r.objetivo.Get();
            if (!b || b == m_pBicho || m_ignoradas.Contains(b)) continue;
            const int32_t tipo = b->GetTipoObjeto();
            if (IsPresa(tipo, r.sector)) {
                // The first prey found is kept while it stays in view, so a second one does not
                // distract it.
                if (m_presa.IsVacio()) {
                    m_presa.SetBicho(b);
                    m_tipoPresa = uint8_t(tipo);
                    // Written only when the prey is taken, so it holds the place of the first
                    // sighting; m_ultimoLugar is the one that follows it afterwards.
                    Copia(m_lugarPresa, &m_sectorPresa, r.pos, r.sector);
                    plat::Traza("Cocodrilo %s: ve a %s", m_pBicho->GetNombre(), b->GetNombre());
                }
                if (b == m_presa.bicho.Get()) presaVista = true;
            } else if (tipo == TPB_ANIMAL) {
                // With several animals in view, the last one in the list is the one it keeps away
                // from.
                animal = b;
                Copia(m_lugarAnimal, &m_sectorAnimal, r.pos, r.sector);
            }
        }
    // Runs before the states are judged, so in the lost-prey branch below m_presa is already empty
    // and only m_ultimoLugar tells where to go.
    if (!presaVista) OlvidaPresa();
    if (m_estado != MORDIENDO) {
        if (animal) {
            m_otroAnimal.Set(animal);
            // Already on its way from it: the moving away runs its course before a new one.
            if (m_estado != APARTANDOSE) Apartate();
        } else if (presaVista && m_estado == PATRULLA) {
            CLugarPercibido lugar;
            Copia(lugar.pos, &lugar.sector, m_lugarPresa, m_sectorPresa);
            m_vista->LookAtPos(lugar, PEDIDO_MIRAR_PRESA);
            // With both in water it harasses at once. Otherwise the distance decides: from 40
            // units on it approaches first, and closer than that it harasses directly.
            if (IsAcuatico(m_sectorPresa) && IsAcuatico(m_pBicho->GetSector()))
                Persigue(ACOSANDO);
            else
                Persigue(Distancia2(m_lugarPresa, m_pBicho->GetPosicion()) >= 1600.0f ? ACERCANDOSE : ACOSANDO);
        } else if (!presaVista) {
            switch (m_estado) {
            case PATRULLA:
            case YENDO_A_LUGAR:
            // Moving away and its wait end by their own steps.
            case APARTANDOSE:
            case ESPERANDO:
                break;
            case ACERCANDOSE:
            case ACOSANDO:
                plat::Traza("Cocodrilo %s: pierde su presa", m_pBicho->GetNombre());
                m_vista->ResetVista();
                // Goes to the place where the prey was on the last tick it was in view, and
                // returns to patrol from there through YENDO_A_LUGAR.
                IrA(m_ultimoLugar, m_sectorUltimo);
                Cambia(YENDO_A_LUGAR);
                break;
            default:
                VuelvePatrulla();
                break;
            }
        }
    }
    // Keeps the place to search up to date while the prey is in view. It comes last, so the branch
    // for a lost prey still finds the value of the previous tick.
    if (presaVista) {
        ActualizaPosEstimulo(m_presa);
        Copia(m_ultimoLugar, &m_sectorUltimo, m_presa.posBicho, m_presa.sectorBicho);
    }
}

void ComporCocodrilo::Tick() {
    if (!m_bCargado || !m_pBicho || !m_gestor) return;
    // Cleared on every tick and set again only while ACOSANDO is under way, so the flag drops by
    // itself when the hunt changes state.
    m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_ACOSANDO;
    m_ignoradas.Purga();
    m_muerte->Update();
    // Death is updated first, and a dead crocodile neither perceives nor moves from here on.
    if (m_estado == MUERTO || m_muerte->GetEstadoSalud() == 2) return;
    Percibe();
    m_ignoradas.Envejece();
    m_gestor->Update();
    m_reproductor->Update();
    m_vista->Update(1);
    // Read after the manager's update, so the switch below judges orders that Percibe gave earlier
    // in this same tick.
    const int32_t m = m_gestor->GetEstado();
    CBicho* presa = m_presa.bicho.Get();
    switch (m_estado) {
    case INICIO:
        // Also drops any prey just seen, so the hunt can start on the following tick, from
        // PATRULLA.
        VuelvePatrulla();
        break;
    case ACERCANDOSE:
        // Within 100 units of the place where the prey was noted, the approach turns into
        // harassment. If the manager reaches its goal first, the bite follows directly.
        if (m == GESTOR_EN_MARCHA && Distancia2(m_lugarPresa, m_pBicho->GetPosicion()) < 10000.0f)
            Persigue(ACOSANDO);
        else if (m == GESTOR_CUMPLIDO)
            Muerde();
        else if (m == GESTOR_FALLADO)
            VuelvePatrulla();
        break;
    case ACOSANDO:
        if (m == GESTOR_EN_MARCHA) {
            m_pBicho->Flags(PALABRA_OBJETO) |= OBJ_ACOSANDO;
            // Sent on each tick of the pursuit, not just when it begins.
            if (presa) presa->RecibeMensaje(MSG_ACOSO, m_pBicho);
        } else if (m == GESTOR_CUMPLIDO) {
            // Having arrived is not enough: the prey must be in front. If it is not, the crocodile
            // turns towards it and is tested again when the manager has finished the turn.
            if (IsBichoDelante(m_pBicho, presa, 5.0f))
                Muerde();
            else if (presa)
                m_gestor->RunGirarHaciaPunto(presa->GetPosicion(), 0);
        } else if (m == GESTOR_FALLADO) {
            VuelvePatrulla();
        }
        break;
    case MORDIENDO:
        if (m_reproductor->GetEstado() != CReproductorAnimacion::REPRODUCIENDO) {
            m_reproductor->Stop();
            VuelvePatrulla();
        }
        break;
    case APARTANDOSE:
        if (m == GESTOR_CUMPLIDO || m == GESTOR_FALLADO) {
            // Moving away ends the same way whether it arrived or failed, with a pause before
            // patrol.
            m_espera = ESPERA_TRAS_APARTARSE;
            Cambia(ESPERANDO);
            OlvidaPresa();
        }
        break;
    case ESPERANDO:
        // Counts down before testing, so a pause of 20 ends on the 21st tick.
        if (--m_espera < 0) VuelvePatrulla();
        break;
    case ACABANDO_ANIMACION:
        if (m_reproductor->GetEstado() != CReproductorAnimacion::REPRODUCIENDO) VuelvePatrulla();
        break;
    case YENDO_A_LUGAR:
        // Any end will do, arrival or failure: this is only a look at a place, and patrol follows.
        if (m != GESTOR_EN_MARCHA) VuelvePatrulla();
        break;
    case PATRULLA:
        break;
    // A state with no case of its own puts the crocodile in MUERTO, and from the next tick the
    // early return keeps it there.
    default:
        Cambia(MUERTO);
        m_espera = 20;
        OlvidaPresa();
        m_otroAnimal.Set(nullptr);
        break;
    }
}

// A hit breaks off whatever it was doing, a bite included, and sends it to the place carried by
// the impact. The death component takes the hit first, so the next tick already knows whether the
// crocodile survived.
void ComporCocodrilo::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_IMPACTO || !datos || !m_pBicho || !m_gestor) return;
    const CDatosImpacto& impacto = *static_cast<const CDatosImpacto*>(datos);
    m_muerte->Impacto(impacto);
    Copia(m_ultimoLugar, &m_sectorUltimo, impacto.pos, impacto.sector);
    plat::Traza("Cocodrilo %s: herido, va a ( %.1f %.1f %.1f )", m_pBicho->GetNombre(), impacto.pos[0],
                impacto.pos[1], impacto.pos[2]);
    m_vista->ResetVista();
    IrA(m_ultimoLugar, m_sectorUltimo);
    Cambia(YENDO_A_LUGAR);
}

// Writes when w is non-zero and reads otherwise, through the same sequence, so the order of the
// calls is the saved layout.
int32_t ComporCocodrilo::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    uint8_t tipo = m_tipoPresa;
    if (SerializeI32(w, &m_estado, f) != 0 || SerializeI32(w, &m_espera, f) != 0 || m_presa.Serialize(w, f) != 0 ||
        SerializeU8(w, &tipo, f) != 0 || SerializeRefBichoReferencia(w, &m_otroAnimal, f) != 0 ||
        SerializeDato12(w, m_lugarPresa, &m_sectorPresa, f) != 0 ||
        SerializeDato12(w, m_lugarAnimal, &m_sectorAnimal, f) != 0 ||
        SerializeDato12(w, m_ultimoLugar, &m_sectorUltimo, f) != 0)
        return 1;
    m_tipoPresa = tipo;
    // A record kept in the saved form's layout that nothing fills or reads.
    CBicho* reservado = nullptr;
    float pos[2][3] = {};
    CSector* sectores[2] = {};
    int32_t palabra = 0;
    if (SerializeRefBicho(w, &reservado, f) != 0 || SerializeDato12(w, pos[0], &sectores[0], f) != 0 ||
        SerializeDato12(w, pos[1], &sectores[1], f) != 0 || SerializeI32(w, &palabra, f) != 0)
        return 1;
    if (m_ignoradas.Serialize(w, f) != 0) return 1;
    // Each component sits behind a presence word, and an absent one is no error here; the check
    // made after reading is what demands all four.
    if (SerializaComponente(w, m_gestor, f) != 0 || SerializaComponente(w, m_reproductor, f) != 0 ||
        SerializaComponente(w, m_vista, f) != 0 || SerializaComponente(w, m_muerte, f) != 0)
        return 1;
    if (w) return 0;
    // A crocodile that was loaded has all four; its states are the ten it knows.
    if (!m_gestor || !m_reproductor || !m_vista || !m_muerte || m_estado < INICIO || m_estado > YENDO_A_LUGAR ||
        m_espera < -1) {
        plat::Traza("Cocodrilo: registro danado en la partida (estado %d, espera %d)", m_estado, m_espera);
        return 1;
    }
    // Components read back are new objects without links, so they are joined to the new manager
    // here.
    Enlaza();
    return 0;
}
