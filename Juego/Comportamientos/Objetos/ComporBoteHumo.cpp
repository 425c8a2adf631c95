// The smoke can's flight, smoke and saved record.
#include "Juego/Comportamientos/Objetos/ComporBoteHumo.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/CObjetoHumoBote.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr double PI = 3.14159265358979323846;
// Sectors a sliding can may cross: passable land, inside the map.
bool SectorDeslizable(CSector* s) {
    // Every medium from MEDIO_AGUA to MEDIO_SUBMARINO, both included, is refused, so the movement
    // test in Vuela ends at the water's edge.
    return s && s->HasFlags(FlagSector::TRANSITABLE) && !s->HasFlags(FlagSector::FUERA_MAPA) &&
           (s->medio < MEDIO_AGUA || s->medio > MEDIO_SUBMARINO);
}
// A floor the can meets ahead higher than this is a wall to it.
constexpr float ALTURA_MURO = 50.0f;
// What the floor is looked for from above a point.
constexpr float MARGEN_SUELO = 25.0f;

// Height is left out, so a can that drops straight down adds nothing to the way that is counted
// for puffs.
float Distancia2D(const float* a, const float* b) {
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

bool Finitos(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

} // namespace

// The corners are relative to the square's position, with x along the throw. A largo of 0 gives a
// square from -10 to 10; a largo of 30 gives a strip from -10 to 40, still 20 wide. The shape is
// referred to by address, which is why the struct cannot be copied.
void CVolumenHumo::Construye() {
    const CPunto2D esquinas[4] = {{-LADO, -LADO}, {largo + LADO, -LADO}, {largo + LADO, LADO}, {-LADO, LADO}};
    forma.InitPoligono(ALTURA, 4, esquinas);
    volumen.forma = &forma;
}

// Leaving the world's list is tied to destruction, so dropping a volume from m_volumenes is enough
// to take its smoke away.
CVolumenHumo::~CVolumenHumo() {
    if (CMundo* mundo = GetMundo()) mundo->RemoveObjetoVolumen(&volumen);
}

// The world is handed the address of a member. The vector holds pointers, so its growth does not
// move a registered volume.
void CVolumenHumo::Registra() {
    if (CMundo* mundo = GetMundo()) mundo->AddObjetoVolumen(&volumen);
}

CComporBoteHumo::CComporBoteHumo() = default;

CComporBoteHumo::~CComporBoteHumo() {
    CComporBoteHumo::Reset();
    m_sprite.reset();
}

void CComporBoteHumo::QuitaVolumenes() {
    m_volumenes.clear();
}

// Everything but the picture returns to its starting value. Duration, descent ticks and step
// become 0, which Tick cannot work with, so Init or a valid saved record must fill them
// afterwards.
void CComporBoteHumo::Limpia() {
    QuitaVolumenes();
    m_estado = REPOSO;
    m_fase = m_ticksArea = 0;
    m_duracion = 0;
    std::memset(m_vel, 0, sizeof m_vel);
    std::memset(m_pos, 0, sizeof m_pos);
    m_ticksDescenso = 0;
    m_paso = m_recorrido = 0.0f;
    m_caida = CAIDA_INICIAL;
    m_flags = 0;
    m_anguloLanzamiento = 0;
    std::memset(m_posLanzamiento, 0, sizeof m_posLanzamiento);
    m_sectorLanzamiento = m_sector = nullptr;
    m_bocanadas = 0;
    m_spritePendiente = 0;
}

// Only the volumes and the base state go; the can's own fields keep their values until Limpia.
int32_t CComporBoteHumo::Reset() {
    QuitaVolumenes();
    return CComportamiento::Reset();
}

int32_t CComporBoteHumo::Init() {
    Limpia();
    if (CComportamiento::Load(nullptr) != 0) return 1;
    // A missing parameter comes back as -1, which the check below rejects together with zero.
    const float alcance = GetParametroFloat("DISTANCIA_MAXIMA_BOTEHUMO", -1.0f);
    m_duracion = GetParametroEntero("FRAMES_DURACION_BOTE_HUMO", -1);
    // Ticks for the speed to fall from 1 below the slowest a can slides at.
    m_ticksDescenso = int32_t(std::floor(std::fabs(std::log(double(VELOCIDAD_MINIMA)) / std::log(double(FRENADO))) + 1));
    // With 0.15 and 0.975 the logarithms give 74.9, plus 1 and rounded down 75 ticks. The
    // comparison is written as a negation so that a reach that is not a number fails too.
    if (!(alcance > 0.0f) || !std::isfinite(alcance) || m_duracion <= 0) {
        plat::Traza("Bote de humo: faltan DISTANCIA_MAXIMA_BOTEHUMO o FRAMES_DURACION_BOTE_HUMO");
        Reset();
        return 1;
    }
    // This is the way covered in a tick at speed 1: a reach of 750 over 75 ticks gives 10 units.
    // Vuela and Cae scale it by the current speed.
    m_paso = alcance / float(m_ticksDescenso);
    return 0;
}

// The can stays hidden until Tick takes up a throw. A null entity goes to the base class and its
// result is returned unchanged.
int32_t CComporBoteHumo::SetBicho(CBicho* bicho) {
    const int32_t r = CComportamiento::SetBicho(bicho);
    if (r != 0 || !bicho) return r;
    bicho->SetTipoObjeto(TPB_BOTEHUMO, nullptr);
    bicho->SetPintable(0);
    return 0;
}

void CComporBoteHumo::Restaura() {
    if (!m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_BOTEHUMO, nullptr);
    // Attaching hid the can again: it shows from the throw it took on.
    m_pBicho->SetPintable(m_sectorLanzamiento && !(m_flags & 1u) ? 1 : 0);
    // Serialize only notes that the picture was open, because opening it needs the entity and its
    // scenario.
    if (m_spritePendiente) AbreSprite();
    m_spritePendiente = 0;
}

int32_t CComporBoteHumo::AbreSprite() {
    if (!m_pBicho) return 1;
    if (!m_sprite) m_sprite.reset(new (std::nothrow) CAnimador2d);
    if (!m_sprite || m_sprite->Open(m_pBicho->GetEscenario(), 5.0f, 5.0f, SPRITE) != 0) {
        plat::Traza("Bote de humo %s: no se abre \"%s\"", m_pBicho->GetNombre(), SPRITE);
        // A picture that did not open is dropped, so a non-null m_sprite stands for an open one
        // wherever it is tested.
        m_sprite.reset();
        return 1;
    }
    m_sprite->SetPosicionAngulo(m_pBicho->GetPosicion(), m_pBicho->GetAngulo());
    return 0;
}

// The throw is only stored; Tick starts it when it finds the can at rest with bit 0 set. The data
// is copied, so the sender may discard it after the call.
void CComporBoteHumo::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_LANZA || !datos) return;
    const auto* l = static_cast<const CLanzamiento*>(datos);
    m_anguloLanzamiento = l->angulo;
    std::memcpy(m_posLanzamiento, l->pos, sizeof m_posLanzamiento);
    m_sectorLanzamiento = l->sector;
    m_flags |= 1u;
}

CEscenario* CComporBoteHumo::GetEscenario() const {
    return m_sector ? m_sector->escenario : nullptr;
}

void CComporBoteHumo::DejaVolumen() {
    // Past 1024 volumes no more are laid and the can goes on moving. The same limit bounds the
    // count accepted from a saved game.
    if (!m_sector || int32_t(m_volumenes.size()) >= MAX_VOLUMENES) return;
    auto v = std::unique_ptr<CVolumenHumo>(new (std::nothrow) CVolumenHumo);
    if (!v) return;
    v->volumen.flags = 1u << 1;
    // The square stands on the sector's floor and not at the can's height, so a falling can leaves
    // its smoke on the ground below.
    v->volumen.posicion = {m_pos[0], m_pos[1], m_sector->GetAltura(m_pos[0], m_pos[1])};
    v->volumen.angulo = m_anguloLanzamiento;
    v->volumen.sector = m_sector;
    v->Construye();
    // Place, angle, sector and shape are all set before the world gets the volume.
    v->Registra();
    m_volumenes.push_back(std::move(v));
}

// The newest square reaches on to where the can slid.
void CComporBoteHumo::EstiraVolumen() {
    if (m_volumenes.empty()) return;
    CVolumenHumo& v = *m_volumenes.back();
    // The angle is an unsigned 32-bit fraction of a turn: 2147483648 is half a turn, 1073741824 a
    // quarter.
    const double a = double(v.volumen.angulo) * PI / 2147483648.0;
    const float largo = float((m_pos[0] - v.volumen.posicion.x) * std::cos(a) + (m_pos[1] - v.volumen.posicion.y) * std::sin(a));
    // The length is the can's way projected on the throw's direction, and it only grows. At angle
    // 0, a square left at x = 100 with the can at x = 130 gets a largo of 30.
    if (largo <= v.largo) return;
    v.largo = largo;
    v.Construye();
}

// m_fase is kept, so the rest continues the count begun at the throw. Clearing m_flags also drops
// a throw asked for while the can was still moving.
void CComporBoteHumo::Reposa() {
    m_flags = 0;
    m_estado = REPOSO;
}

// From speed 1, ten calls leave about 0.78 and seventy about 0.17. At 0.15 or less the speed
// becomes exactly zero and stops shrinking for ever.
void CComporBoteHumo::Frena() {
    const float v = std::sqrt(m_vel[0] * m_vel[0] + m_vel[1] * m_vel[1] + m_vel[2] * m_vel[2]);
    if (v > VELOCIDAD_MINIMA) {
        for (float& c : m_vel)
            c *= FRENADO;
    } else {
        std::memset(m_vel, 0, sizeof m_vel);
    }
}

void CComporBoteHumo::Vuela() {
    // Sliding, falling and lying stopped share this count, so the three together last at most 70
    // ticks before the can rests.
    if (++m_fase > MAX_FASE) {
        Reposa();
        return;
    }
    CEscenario* esc = GetEscenario();
    if (!esc) {
        m_estado = PARADO;
        return;
    }
    CPunto3D sig{m_pos[0] + m_vel[0] * m_paso, m_pos[1] + m_vel[1] * m_paso, m_pos[2] + m_vel[2] * m_paso};
    // Braking comes after the target is worked out, so this tick still moves at the old speed.
    Frena();
    // The target is put on the floor found there, so the movement test follows slopes and steps
    // instead of a level line.
    if (CSector* suelo = esc->GetSectorBajo(sig.x, sig.y, sig.z + MARGEN_SUELO)) sig.z = suelo->GetAltura(sig.x, sig.y);
    CSector* fin = nullptr;
    CPunto3D punto = sig;
    const CPunto3D desde{m_pos[0], m_pos[1], m_pos[2]};
    const bool libre = esc->TestMovimientoSinImpacto(desde, sig, m_sector, 1e6f, 1e6f, &SectorDeslizable, &fin, &punto,
                                                     nullptr, m_pBicho);
    // The can stops where it was: m_pos and m_sector change only once a move has been accepted.
    if (!libre || !fin) {
        m_estado = PARADO;
        return;
    }
    const float alturaFin = fin->GetAltura(punto.x, punto.y);
    const bool aRas = m_sector && std::fabs(m_pos[2] - m_sector->GetAltura(m_pos[0], m_pos[1])) <= 0.05f;
    // Height counts as a wall only for a can lying within 0.05 of its own floor. From a floor at
    // 0, one at 60 stops it and one at 40 is climbed in a single tick.
    if (alturaFin - m_pos[2] > ALTURA_MURO && aRas) {
        m_estado = PARADO;
        return;
    }
    if (alturaFin >= m_pos[2]) {
        m_pos[0] = punto.x, m_pos[1] = punto.y;
        m_pos[2] = std::fabs(alturaFin - punto.z) >= 0.05f ? alturaFin : punto.z;
        m_sector = fin;
        EstiraVolumen();
    } else {
        // The floor ahead is lower, even if slightly: the can moves over it but keeps its height,
        // and Cae brings it down from the next tick. A new square is started because the old one
        // belongs to the upper floor.
        m_pos[0] = punto.x, m_pos[1] = punto.y;
        m_sector = fin;
        DejaVolumen();
        m_estado = CAYENDO;
    }
}

void CComporBoteHumo::Cae() {
    if (++m_fase > MAX_FASE) {
        Reposa();
        return;
    }
    CEscenario* esc = GetEscenario();
    if (!esc) {
        Reposa();
        return;
    }
    const CPunto3D sig{m_pos[0] + m_vel[0] * m_paso, m_pos[1] + m_vel[1] * m_paso,
                       m_pos[2] + m_vel[2] * m_paso - m_caida};
    // The drop grows by 5.5 each tick: 5.5, 11, then 16.5, or 33 units after three. It is raised
    // after use, so the first tick falls by the starting value.
    m_caida += CAIDA_INICIAL;
    Frena();
    CSector* golpe = nullptr;
    CPunto3D punto = sig;
    CBordeSector* borde = nullptr;
    // The segment starts 2 units above the can, so that a floor right at its height still lies on
    // the way.
    const bool libre = esc->CastSegmento({m_pos[0], m_pos[1], m_pos[2] + 2.0f}, sig, &golpe, &punto, &borde);
    if (libre) {
        if (CSector* s = esc->GetSectorBajo(sig.x, sig.y, sig.z)) {
            m_sector = s;
            m_pos[0] = sig.x, m_pos[1] = sig.y, m_pos[2] = sig.z;
        } else {
            // With no sector below the target, the can keeps its place and goes back to sliding
            // with the fall reset.
            m_caida = CAIDA_INICIAL;
            m_estado = VOLANDO;
        }
    } else if (golpe && borde) {
        // Against a wall: it drops down along it.
        m_pos[0] = punto.x, m_pos[1] = punto.y, m_pos[2] = punto.z;
        m_sector = golpe;
        // The fall's growth is kept, so the can goes on dropping faster. With no horizontal speed
        // left it stays where it lands.
        m_vel[0] = m_vel[1] = 0.0f;
    } else if (golpe) {
        // On a floor: it slides on from there.
        m_pos[0] = punto.x, m_pos[1] = punto.y, m_pos[2] = punto.z;
        m_sector = golpe;
        m_caida = CAIDA_INICIAL;
        m_estado = VOLANDO;
    } else {
        m_caida = CAIDA_INICIAL;
        Reposa();
    }
    // Each falling tick past the early returns leaves a square, including the one in which it
    // lands.
    DejaVolumen();
}

// Two puffs each 13 units of the way: a light one and a dark one just below it.
void CComporBoteHumo::Bocanadas(const float* inicio, int32_t tipo) {
    CMundo* mundo = GetMundo();
    CEfectosMundo* efectos = mundo ? mundo->GetEfectos() : nullptr;
    const float v = std::hypot(m_vel[0], m_vel[1]);
    // A can without horizontal speed has no direction; zeros avoid a division by zero and put the
    // puffs at the starting point.
    const float dir[2] = {v > 0.0f ? m_vel[0] / v : 0.0f, v > 0.0f ? m_vel[1] / v : 0.0f};
    const int32_t escenario = m_pBicho ? m_pBicho->GetEscenario() : -1;
    // A tick's way never holds more than a few puffs; a way read from a damaged saved game must not
    // spin here.
    for (int32_t puestas = 0; m_recorrido > TRAMO_BOCANADA && puestas < MAX_BOCANADAS_TICK; ++puestas) {
        // Puffs are set from the far end backwards: with 30 units counted, pairs go at 30 and 17
        // from the start, and 4 stay for a later tick. The way is used up even when there is no
        // effects manager.
        float p[3] = {inicio[0] + dir[0] * m_recorrido, inicio[1] + dir[1] * m_recorrido, inicio[2]};
        m_recorrido -= TRAMO_BOCANADA;
        for (int k = 0; k < 2 && efectos; ++k) {
            auto humo = std::unique_ptr<CObjetoHumoBote>(new (std::nothrow) CObjetoHumoBote);
            if (!humo) break;
            humo->SetId(efectos->NuevoIdEspecial());
            if (k == 1) p[2] -= 2.0f;
            // Type 7, for a moving can, gives kinds 5 and 8; type 6, for a stopped one, gives 4
            // and 7. With a duration of 400 the following values are 160 and 350, or 160 and 345
            // for the lower puff.
            const int32_t r = k == 0 ? humo->Crea(escenario, p, tipo - 2, 0, 0, 2 * m_duracion / 5, m_duracion - 50, nullptr, 0)
                                     : humo->Crea(escenario, p, tipo + 1, 0, 1, 2 * m_duracion / 5, m_duracion - 55, nullptr, 1);
            // A puff counts only once the effects manager has taken it.
            if (r == 0 && efectos->AddObjetoEspecial(std::move(humo)) == 0) ++m_bocanadas;
        }
    }
}

void CComporBoteHumo::Tick() {
    if (!m_pBicho || !m_bCargado) return;
    const float inicio[3] = {m_pos[0], m_pos[1], m_pos[2]};
    // The state before the switch decides about puffs: the tick that takes up a throw makes none,
    // while the one in which the can comes to rest still does.
    const int32_t antes = m_estado;
    int32_t tipo = 7;
    switch (m_estado) {
    case REPOSO:
        if (m_flags & 1u) {
            m_flags &= ~1u;
            m_pBicho->SetPintable(1);
            // Both counts start again at the throw, so the can's life and its smoke's do not
            // depend on how long it waited.
            m_fase = m_ticksArea = 0;
            m_sector = m_sectorLanzamiento;
            std::memcpy(m_pos, m_posLanzamiento, sizeof m_pos);
            const double a = double(m_anguloLanzamiento) * PI / 2147483648.0;
            // The direction has length 1, the full speed from which m_paso was worked out.
            m_vel[0] = float(std::cos(a)), m_vel[1] = float(std::sin(a)), m_vel[2] = 0.0f;
            m_estado = LANZADO;
            plat::Traza("Bote de humo %s: lanzado en (%.0f %.0f %.0f)", m_pBicho->GetNombre(), double(m_pos[0]),
                        double(m_pos[1]), double(m_pos[2]));
        } else if (++m_fase > m_duracion) {
            m_pBicho->SetPintable(0);
            if (CMundo* m = GetMundo(); m && m->RemoveBicho(m_pBicho) == 0)
                plat::Traza("Bote de humo %s: se acaba", m_pBicho->GetNombre());
        }
        break;
    case LANZADO:
        // The first square is laid at the throw's place one tick after the throw, so Vuela finds a
        // volume to stretch.
        DejaVolumen();
        m_estado = VOLANDO;
        break;
    case VOLANDO:
        Vuela();
        break;
    case CAYENDO:
        Cae();
        break;
    case PARADO:
        if (++m_fase > MAX_FASE) Reposa();
        tipo = 6;
        m_recorrido += TRAMO_BOCANADA / 12.0f;
        break;
    default:
        break;
    }
    // A stopped can is left out here because its case above already added its share.
    if (antes >= LANZADO && antes <= CAYENDO) m_recorrido += Distancia2D(m_pos, inicio);
    if (antes >= LANZADO) Bocanadas(inicio, tipo);
    CMundo* mundo = GetMundo();
    // The scenario follows the sector the can has reached, and the entity's own one serves while
    // there is no sector.
    m_pBicho->SetPosicionYSector(mundo && m_sector ? mundo->GetEscenarioSector(m_sector) : m_pBicho->GetEscenario(),
                                 m_pos, m_sector);
    // Placed anew: the collidables' manager takes its new place.
    m_pBicho->Flags(11) |= EST_COLOCADO;
    // All the smoke goes together, the last square as well as the first, because one count serves
    // every volume.
    if (++m_ticksArea > m_duracion) {
        QuitaVolumenes();
        m_ticksArea = 0;
    }
    if (antes >= LANZADO && m_sprite) m_sprite->SetPosicionAngulo(m_pos, m_pBicho->GetAngulo());
}

int32_t CComporBoteHumo::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    // The picture holds nothing the can reads: only whether it was open travels, and it opens again
    // once the world is back.
    uint8_t haySprite = m_sprite || m_spritePendiente ? 1 : 0;
    int32_t n = int32_t(m_volumenes.size());
    if (SerializeU8(e, &haySprite, f) != 0 || SerializeI32(e, &m_estado, f) != 0 || SerializeI32(e, &m_fase, f) != 0 ||
        SerializeI32(e, &m_ticksArea, f) != 0 || SerializeI32(e, &m_duracion, f) != 0 ||
        SerializeF32s(e, m_vel, 3, f) != 0 || SerializeF32s(e, m_pos, 3, f) != 0 ||
        SerializeI32(e, &m_ticksDescenso, f) != 0 || SerializeF32(e, &m_paso, f) != 0 ||
        SerializeF32(e, &m_recorrido, f) != 0 || SerializeF32(e, &m_caida, f) != 0 || SerializeU32(e, &m_flags, f) != 0 ||
        SerializeU32(e, &m_anguloLanzamiento, f) != 0 || SerializeF32s(e, m_posLanzamiento, 3, f) != 0 ||
        SerializeRefEnte(e, &m_sectorLanzamiento, f) != 0 || SerializeRefEnte(e, &m_sector, f) != 0 ||
        SerializeI32(e, &n, f) != 0)
        return falla();
    if (!e) {
        // The values are checked before any volume is made, so a bad count cannot cause a huge
        // allocation. The way may be at most 13 * 64 = 832 units, what Bocanadas can use up in one
        // tick.
        if (haySprite > 1 || m_estado < REPOSO || m_estado > PARADO || m_fase < 0 || m_ticksArea < 0 || m_duracion <= 0 ||
            m_ticksDescenso <= 0 || m_flags > 1u || n < 0 || n > MAX_VOLUMENES || !Finitos(m_vel, 3) ||
            !Finitos(m_pos, 3) || !Finitos(m_posLanzamiento, 3) || !std::isfinite(m_paso) || !std::isfinite(m_recorrido) ||
            !std::isfinite(m_caida) || m_paso < 0.0f || m_recorrido < 0.0f ||
            m_recorrido > TRAMO_BOCANADA * float(MAX_BOCANADAS_TICK)) {
            plat::Traza("Bote de humo: registro no valido en la partida");
            return falla();
        }
        // The volumes are created empty first, so the loop below can serve both writing and
        // reading.
        for (int32_t i = 0; i < n; ++i) {
            auto v = std::unique_ptr<CVolumenHumo>(new (std::nothrow) CVolumenHumo);
            if (!v) return falla();
            m_volumenes.push_back(std::move(v));
        }
    }
    for (auto& v : m_volumenes) {
        float p[3] = {v->volumen.posicion.x, v->volumen.posicion.y, v->volumen.posicion.z};
        if (SerializeF32s(e, p, 3, f) != 0 || SerializeU32(e, &v->volumen.angulo, f) != 0 ||
            SerializeF32(e, &v->largo, f) != 0 || SerializeRefEnte(e, &v->volumen.sector, f) != 0)
            return falla();
        if (!e) {
            if (!Finitos(p, 3) || !std::isfinite(v->largo) || v->largo < 0.0f) return falla();
            v->volumen.posicion = {p[0], p[1], p[2]};
            v->volumen.flags = 1u << 1;
            // The shape is not saved; it is rebuilt from largo. Registering waits until place,
            // angle and sector have been read, and a later failure removes the volumes already
            // registered through Limpia.
            v->Construye();
            v->Registra();
        }
    }
    // This is set last, once the whole record has been read; Restaura then opens the picture.
    if (!e) m_spritePendiente = haySprite;
    return 0;
}
