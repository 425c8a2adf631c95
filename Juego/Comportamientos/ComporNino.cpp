// The child's states, its checks of explosives, gunfire, its missionary and what it sees, and its
// saved form.
#include "Juego/Comportamientos/ComporNino.h"

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The codes RecibeMensaje answers to. The report the child sends to a soldier goes out under
// MSG_AVISO, which is not among them.
constexpr int32_t MSG_RETIENE = 112, MSG_QUEDATE = 113, MSG_A_CASA = 114, MSG_CON_MISIONERO = 117,
                  MSG_SUELTA = 118, MSG_QUIETO = 119, MSG_CRUZA = 172;
// Kinds of movement given to the manager. Running home and walking to the missionary try MOV_LIBRE
// first and fall back on MOV_NORMAL; the other walks use MOV_LIBRE alone.
constexpr int32_t MOV_LIBRE = 6, MOV_NORMAL = 0;
// Limits of BuscaSoldado: how many soldiers within range it weighs, and how many of the nearest it
// hands to the path search. The second also sizes its local arrays.
constexpr int32_t MAX_CANDIDATOS = 50, MAX_CERCANOS = 5;
constexpr double kPi = 3.14159265358979323846;
// The confinement zone of the straight-move test under way.
int32_t s_zonaFiltro = -1;

// Squared distance in three dimensions, to be compared with squared limits: the 160000 in Tick
// stands for 400 units.
float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Binary angle (2^32 a turn) of so many degrees, and back to radians.
uint32_t Grados(uint32_t grados) {
    // The shift is done in 64 bits because it would overflow 32. For example, 90 degrees gives
    // 2^30, a quarter of the range, and 360 wraps to 0.
    return uint32_t((uint64_t(grados % 360) << 32) / 360);
}
double Radianes(uint32_t angulo) {
    return double(angulo) * 2.0 * kPi / 4294967296.0;
}

// States in which the child carries EST_INADVERTIDO even when he is not with the missionary; Entra
// asks this once the entry actions are done.
bool Inadvertido(int32_t estado) {
    switch (estado) {
    case ComporNino::CORRE_A_CASA:
    case ComporNino::SE_AGACHA:
    case ComporNino::AGACHADO:
    case ComporNino::SE_LEVANTA:
    case ComporNino::BUSCA_SOLDADO:
    case ComporNino::AVISA:
    case ComporNino::RETENIDO:
    case ComporNino::SE_QUEDA:
        return true;
    default:
        return false;
    }
}

// Up to 31 characters, then zeros to the end of the 32.
bool NombreLimpio(const char* n) {
    size_t i = 0;
    while (i < 32 && n[i])
        i++;
    // No zero in the 32 bytes: used as text, such a name would be read past its end.
    if (i == 32) return false;
    for (; i < 32; i++)
        if (n[i]) return false;
    return true;
}

} // namespace

// The order and sizes here are the saved form, the same for writing and reading. conMisionero is
// not part of it: ComporNino::Serialize saves that flag just before calling this.
int32_t CDatosNino::Serialize(int32_t w, CFlujoGrabacion* f) {
    // Filler between fields: zeros when writing, and a scratch place for the bytes when reading.
    uint8_t cero[3] = {};
    if (SerializeI32(w, &estado, f) != 0 || SerializeI32(w, &companero, f) != 0 ||
        SerializeDatos(f, w, misionero, 32) != 0 || SerializeDatos(f, w, companeroJuego, 32) != 0 ||
        SerializeDatos(f, w, reservado, 2) != 0 || SerializeU8(w, &quieto, f) != 0 ||
        SerializeDatos(f, w, cero, 1) != 0 || SerializeI32(w, &zonaHuida, f) != 0 ||
        SerializeU8(w, &enZonaHuida, f) != 0 || SerializeDatos(f, w, nombreZonaHuida, 32) != 0 ||
        SerializeDatos(f, w, cero, 3) != 0 || SerializeI32(w, &zonaEncierro, f) != 0 ||
        SerializeU8(w, &enZonaEncierro, f) != 0 || SerializeDatos(f, w, nombreZonaEncierro, 32) != 0 ||
        SerializeU8(w, &cadaverVisto, f) != 0 || SerializeU8(w, &enemigoVisto, f) != 0 ||
        SerializeU8(w, &reservado2, f) != 0 || SerializeU8(w, &corriendo, f) != 0 ||
        SerializeU8(w, &sentidoCirculo, f) != 0 || SerializeU8(w, &ocioso, f) != 0 ||
        SerializeDatos(f, w, cero, 1) != 0 || SerializeI32(w, &reservado3, f) != 0 ||
        SerializeI32(w, &escenarioCasa, f) != 0)
        return 1;
    for (int32_t& c : cuentas)
        if (SerializeI32(w, &c, f) != 0) return 1;
    if (SerializeF32(w, &radioCirculo, f) != 0 || SerializeF32(w, &velAndar, f) != 0 ||
        SerializeF32(w, &velCorrer, f) != 0)
        return 1;
    // The checks below are for data that was read; writing ends here.
    if (w) return 0;
    // A name is a text of up to 31 characters padded with zeros; anything else is a damaged record.
    for (const char* n : {misionero, companeroJuego, nombreZonaHuida, nombreZonaEncierro})
        if (!NombreLimpio(n)) {
            plat::Traza("Nino: nombre sin terminar en la partida");
            return 1;
        }
    // The test relies on OCIO and CRUZA being the lowest and highest states, so a state added
    // outside them would be refused on loading.
    if (estado < ComporNino::OCIO || estado > ComporNino::CRUZA) {
        plat::Traza("Nino: estado %d fuera de rango en la partida", estado);
        return 1;
    }
    return 0;
}

ComporNino::ComporNino() {
    Libera();
}

ComporNino::~ComporNino() {
    // The list of children must not keep a creature whose child behaviour is gone.
    if (m_pBicho) RemoveNino(m_pBicho);
    m_cruces.clear();
}

// Puts the child's own data and references back to their starting values. The movement manager and
// the sight are left alone, so callers that need them released do it themselves. Raising
// m_primerTick makes the next Tick look up the missionary and the companion by name again.
void ComporNino::Libera() {
    m_datos = CDatosNino{};
    m_azar.SetEstado(0);
    std::memset(m_objetivoJuego, 0, sizeof m_objetivoJuego);
    m_anguloCirculo = m_pasoCirculo = 0;
    m_aviso.nino = nullptr;
    m_aviso.visto.Set(nullptr);
    std::memset(m_aviso.pos, 0, sizeof m_aviso.pos);
    m_aviso.sector = nullptr;
    for (float* p : {m_casa, m_posSoldado, m_posExplosivo, m_destino})
        std::memset(p, 0, 3 * sizeof(float));
    m_sectorCasa = m_sectorSoldado = m_sectorExplosivo = m_sectorDestino = nullptr;
    for (CRefBicho* r : {&m_misionero, &m_soldado, &m_cadaver, &m_companero})
        r->Set(nullptr);
    m_cruces.clear();
    m_primerTick = 1;
}

int32_t ComporNino::Reset() {
    const int32_t antes = CComportamiento::Reset();
    // The manager and the sight are released only when the base reset returns non-zero, and that
    // result is passed on.
    if (antes) {
        m_gestor.Free();
        m_vista.Desactiva();
    }
    return antes;
}

float ComporNino::GetVelocidad(int32_t paso) {
    if (paso == PASO_ANDAR) return m_datos.velAndar;
    if (paso == PASO_CORRER) return m_datos.velCorrer;
    return CComportamiento::GetVelocidad(paso);
}

// Starts from empty data and returns non-zero on failure. A home without a sector or an unreadable
// sight block fails the load, but reading goes on so that the remaining problems are traced too. A
// null node returns the base result with the defaults in place and no movement manager prepared.
int32_t ComporNino::Load(CNodoEtiqueta* nodo) {
    Libera();
    m_vista.Desactiva();
    int32_t r = CComportamiento::Load(nodo);
    if (!nodo) return r;
    nodo->GetCadena("MISIONERO", m_datos.misionero, sizeof m_datos.misionero, "");
    nodo->GetCadena("COMPANEROJUEGO", m_datos.companeroJuego, sizeof m_datos.companeroJuego, "");
    m_datos.conMisionero = nodo->GetBool("EMPIEZOCONMISIONERO", false) ? 1 : 0;
    m_datos.velAndar = nodo->GetFloat("VELANDAR", 0.0f);
    // Zero counts as not given, so a child cannot be configured to stand still through its speed;
    // walking becomes 2.0 and running, below, 5.5.
    if (m_datos.velAndar == 0.0f) m_datos.velAndar = 2.0f;
    m_datos.velCorrer = nodo->GetFloat("VELCORRER", 0.0f);
    if (m_datos.velCorrer == 0.0f) m_datos.velCorrer = 5.5f;
    nodo->GetCadena("ZONA_HUIDA", m_datos.nombreZonaHuida, sizeof m_datos.nombreZonaHuida, "");
    nodo->GetCadena("ZONA_DE_LA_QUE_NO_PUEDO_SALIR", m_datos.nombreZonaEncierro,
                    sizeof m_datos.nombreZonaEncierro, "");
    // The home place must lie on a sector of its scenario: the child runs there on alarm.
    const CNodoEtiqueta* casa = nodo->GetHijo("POS_CONFINAMIENTO");
    if (casa) {
        casa->GetVector3("XYZ", m_casa, 0.0f, 0.0f, 0.0f);
        char esc[64];
        casa->GetCadena("ESC", esc, sizeof esc, "");
        CServiciosMundo* s = GetServiciosMundo();
        m_datos.escenarioCasa = s->GetNumEscenario(esc);
        m_sectorCasa = s->GetSectorBajo(m_datos.escenarioCasa, m_casa);
    }
    // Libera left the sector null, so a missing POS_CONFINAMIENTO block fails here just as a place
    // off every sector does.
    if (!m_sectorCasa) {
        plat::Traza("Nino: su casa (POS_CONFINAMIENTO) no esta sobre ningun sector");
        r = 1;
    }
    if (const CNodoEtiqueta* vigilador = nodo->GetHijo("VIGILADOR"); vigilador && m_vista.LoadParams(vigilador) != 0) {
        plat::Traza("Nino: su vista (VIGILADOR) no se puede leer");
        r = 1;
    }
    // Every child walks: without its block the manager takes its defaults.
    if (m_gestor.Init(nodo->GetHijo("GESTOR_MOVIMIENTO")) != 0)
        plat::Traza("Nino: el gestor de movimiento no se pudo preparar");
    return r;
}

// Order matters here: the base class attaches the creature first, because EnlazaVista and
// SetInadvertido work through m_pBicho. If the base refuses, nothing of the child's is set up.
int32_t ComporNino::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_NINO, &m_datos);
    // Two children of one name make the same choices on every machine.
    m_azar.Set(bicho->GetNombre());
    if (m_gestor.IsInicializado()) m_gestor.SetBicho(bicho);
    EnlazaVista();
    AddNino(bicho);
    bicho->Flags(11) |= EST_CRIO;
    SetInadvertido(m_datos.conMisionero != 0);
    return 0;
}

// Needs both an active sight and a creature, and does nothing otherwise. The child's flags are
// added to those the sight already has, while the interest mask is replaced.
void ComporNino::EnlazaVista() {
    if (!m_vista.IsActivo() || !m_pBicho) return;
    m_vista.SetBicho(m_pBicho);
    m_vista.SetGestorMovimiento(&m_gestor);
    m_vista.EndMirada();
    // It sees what hides, and its sight is a child's.
    // It takes note of every kind of unit (with none it saw nothing in a running world): its own step
    // picks the bodies and the player's units out of what it sees.
    if (Vista* v = m_pBicho->GetVista()) {
        v->SetFlags(v->GetFlags() | FLAGS_VISTA_NINO);
        v->SetMascaraInteres(MASCARA_VISTA_NINO);
    }
}

// The base class goes last, so that m_pBicho is still at hand to take the creature off the
// children list.
void ComporNino::ClearBicho() {
    m_vista.ClearBicho();
    m_vista.ClearGestorMovimiento();
    if (m_pBicho) RemoveNino(m_pBicho);
    if (m_gestor.IsInicializado()) m_gestor.ClearBicho();
    CComportamiento::ClearBicho();
}

void ComporNino::Restaura() {
    // The children list and the engine's companion are not saved: a child read back gives both again.
    if (m_pBicho) AddNino(m_pBicho);
    // Before the first tick the missionary's name has not been looked up yet; Tick passes him on
    // itself after doing so.
    if (!m_primerTick) PasaAcompanante();
}

void ComporNino::PasaAcompanante() {
    // Only a creature whose engine is a MotorPeaton takes a companion; with another engine, or
    // none, this does nothing. A child without a missionary passes null.
    if (auto* peaton = m_pBicho ? dynamic_cast<MotorPeaton*>(m_pBicho->GetMotor()) : nullptr)
        peaton->SetAcompanante(m_misionero.Get());
}

void ComporNino::SetInadvertido(bool inadvertido) {
    if (!m_pBicho) return;
    if (inadvertido)
        m_pBicho->Flags(11) |= EST_INADVERTIDO;
    else
        m_pBicho->Flags(11) &= ~EST_INADVERTIDO;
}

void ComporNino::SetAutomatico(bool automatico) {
    if (m_pBicho) m_pBicho->SetMotorAutomatico(automatico);
}

CSector* ComporNino::SectorEn(int32_t escenario, const float* pos) const {
    return GetServiciosMundo()->GetSectorBajo(escenario, pos);
}

// True whenever the manager is not under way, so it covers a failed or stopped walk as well as an
// arrival, and a missing manager too, which keeps the states from waiting forever. Code that needs
// a real arrival also tests for GESTOR_CUMPLIDO.
bool ComporNino::MovimientoAcabado() const {
    return !m_gestor.IsInicializado() || m_gestor.GetEstado() != GESTOR_EN_MARCHA;
}

// The pace comes from m_datos.corriendo, which the caller sets beforehand. The destination is
// noted and the idle mark removed only once the manager accepts the walk, so a refusal changes
// neither. A null sector is refused, which lets callers pass the result of SectorEn directly.
bool ComporNino::Ir(const float* pos, CSector* sector, int32_t tipo) {
    if (!m_gestor.IsInicializado() || !m_gestor.GetBicho() || !sector) return false;
    const float velocidad = m_datos.corriendo ? m_datos.velCorrer : m_datos.velAndar;
    if (m_gestor.RunIrAPosicion(pos, sector, velocidad, m_datos.corriendo, 0, 0, tipo, 0) != 0) return false;
    std::memcpy(m_destino, pos, sizeof m_destino);
    m_sectorDestino = sector;
    m_datos.ocioso = 0;
    return true;
}

void ComporNino::Para() {
    if (m_gestor.IsInicializado()) m_gestor.Stop();
}

void ComporNino::CorreACasa() {
    m_datos.corriendo = 1;
    if (!Ir(m_casa, m_sectorCasa, MOV_LIBRE)) Ir(m_casa, m_sectorCasa, MOV_NORMAL);
    // Noted even if both attempts were refused, so that CompruebaExplosivos, which orders the walk
    // to m_destino again, still aims for home.
    std::memcpy(m_destino, m_casa, sizeof m_destino);
    m_sectorDestino = m_sectorCasa;
}

// Draws a point beside the missionary, with each axis offset separately by minimo to maximo and a
// random sign. Limits of 10 and 100 therefore put it about 14 to 141 units away. Five points are
// tried for each kind of movement; if all ten fail, no new walk starts.
void ComporNino::IrCercaMisionero(float minimo, float maximo) {
    CBicho* m = m_misionero.Get();
    if (!m) return;
    for (int32_t tipo : {MOV_LIBRE, MOV_NORMAL})
        for (int i = 0; i < 5; i++) {
            float p[3] = {AzarEntre(minimo, maximo), AzarEntre(minimo, maximo), m->GetPosicion()[2]};
            if (Azar(2)) p[0] = -p[0];
            if (Azar(2)) p[1] = -p[1];
            p[0] += m->GetPosicion()[0];
            p[1] += m->GetPosicion()[1];
            CSector* sector = SectorEn(m->GetEscenario(), p);
            // The straight test starts from the missionary, not from the child, so a point cut off
            // from him by a wall is rejected.
            if (!sector || !PasaRecto(m->GetPosicion(), m->GetSector(), p, tipo, false, nullptr)) continue;
            if (Ir(p, sector, tipo)) return;
        }
}

// Runs directly away from a point, on the plane. From (0,0) with the child at (300,400) the
// direction is (0.6,0.8), and a draw of 100 aims at (360,480). The direction stays the same over
// the five tries and only the length changes; if all are refused, the child runs home.
void ComporNino::Huye(const float* desde, float minimo, float maximo) {
    const float* yo = m_pBicho->GetPosicion();
    float dx = yo[0] - desde[0], dy = yo[1] - desde[1];
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > 0.0f) {
        dx /= d;
        dy /= d;
    } else {
        // Standing exactly on the point gives no direction and would divide by zero, so the x axis
        // is taken.
        dx = 1.0f;
        dy = 0.0f;
    }
    for (int i = 0; i < 5; i++) {
        const float r = AzarEntre(minimo, maximo);
        const float p[3] = {yo[0] + dx * r, yo[1] + dy * r, yo[2]};
        if (Ir(p, SectorEn(m_pBicho->GetEscenario(), p), MOV_LIBRE)) return;
    }
    CorreACasa();
}

// Sets up a round of play: step, radius and whom to circle. Draw 0 takes the child himself, 1 and
// 2 the missionary if he is with him, and 3 and up the companion if a straight walk reaches him. A
// draw whose partner is not available is thrown again.
void ComporNino::NuevoCirculo() {
    m_datos.sentidoCirculo = uint8_t(m_azar.Next() & 1);
    m_pasoCirculo = Grados(10 + Azar(11));
    // A draw of 0 gives a radius of 40 and one of 32767 gives 80.
    m_datos.radioCirculo = 40.0f + 40.0f * float(m_azar.Next()) / 32767.0f;
    // Itself is always a partner, so the draw ends.
    for (;;) {
        const uint32_t t = Azar(5);
        if (t == 0) {
            m_datos.companero = 0;
            return;
        }
        if (t >= 3 && m_companero.Get() &&
            PasaRecto(m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_companero.Get()->GetPosicion(), MOV_LIBRE,
                      m_datos.enZonaEncierro != 0, nullptr)) {
            m_datos.companero = 2;
            return;
        }
        if (t <= 2 && m_datos.conMisionero && m_misionero.Get()) {
            m_datos.companero = 1;
            return;
        }
    }
}

// Sends the child to the next point of the circle. The centre is read afresh on each call, so the
// circle follows a partner who moves, and a partner who is gone is replaced by the child himself.
void ComporNino::Circula() {
    CBicho* p = m_datos.companero == 1   ? m_misionero.Get()
                : m_datos.companero == 2 ? m_companero.Get()
                                         : m_pBicho;
    if (!p) p = m_pBicho;
    std::memcpy(m_objetivoJuego, p->GetPosicion(), sizeof m_objetivoJuego);
    const uint32_t a = m_anguloCirculo;
    // The point below uses the angle from before this step, so a round begins at the angle left in
    // m_anguloCirculo.
    m_anguloCirculo += m_pasoCirculo;
    const float s = m_datos.sentidoCirculo ? -1.0f : 1.0f;
    const float punto[3] = {m_objetivoJuego[0] + s * m_datos.radioCirculo * float(std::cos(Radianes(a))),
                            m_objetivoJuego[1] + s * m_datos.radioCirculo * float(std::sin(Radianes(a))),
                            m_objetivoJuego[2]};
    CSector* sector = SectorEn(m_pBicho->GetEscenario(), punto);
    // Off every sector there is no walk, but the angle has already moved on, so the next call
    // tries another point.
    if (!sector) return;
    // A walk that would leave the confinement zone or run into a wall goes as far as it can, and the
    // circle starts again from another angle.
    float parada[3];
    if (PasaRecto(m_pBicho->GetPosicion(), m_pBicho->GetSector(), punto, MOV_LIBRE, m_datos.enZonaEncierro != 0,
                  parada)) {
        Ir(punto, sector, MOV_LIBRE);
        return;
    }
    if (CSector* s = SectorEn(m_pBicho->GetEscenario(), parada)) Ir(parada, s, MOV_LIBRE);
    m_anguloCirculo = Grados(uint32_t(360.0f * float(m_azar.Next()) / 32767.0f));
}

// Tests a straight walk without starting it. The result is true when the whole way is open, and
// parada receives the point the test reached; callers that need only the answer pass null.
bool ComporNino::PasaRecto(const float* desde, CSector* sector, const float* hasta, int32_t tipo, bool enZona,
                           float* parada) const {
    CEscenario* esc = sector ? sector->escenario : nullptr;
    if (!esc) return false;
    const CPunto3D s{desde[0], desde[1], desde[2]}, e{hasta[0], hasta[1], hasta[2]};
    CSector* llegada = nullptr;
    CPunto3D punto = s;
    bool pasa;
    // The zone filter applies only when asked for and when the zone is known; a negative index
    // falls through to the unfiltered test.
    if (enZona && m_datos.zonaEncierro >= 0) {
        // The test's sector filter is a plain function: the zone goes to it through this file's own word,
        // set just before each test.
        s_zonaFiltro = m_datos.zonaEncierro;
        pasa = TestMovimientoTipoFiltro(
            s, e, sector, tipo, [](CSector* x) { return IsSectorEnZona(x, s_zonaFiltro); }, m_pBicho, &punto,
            nullptr, nullptr, nullptr, false);
    } else {
        pasa = esc->TestMovimientoTipo(s, e, sector, tipo, &llegada, &punto, nullptr, m_pBicho);
    }
    if (parada) {
        parada[0] = punto.x;
        parada[1] = punto.y;
        parada[2] = punto.z;
    }
    return pasa;
}

// Picks what to do next. A child told to keep still, or standing in his flight zone, goes idle;
// otherwise draw 0 is idle, 1 and 2 play near, and the rest play far.
void ComporNino::EligeJuego() {
    if (m_datos.quieto || m_datos.enZonaHuida) {
        Entra(OCIO);
        return;
    }
    const uint32_t t = Azar(5);
    Entra(t == 0 ? OCIO : t <= 2 ? JUEGA_CERCA : JUEGA_LEJOS);
}

void ComporNino::DatosAviso(CDatosInteres& datos) const {
    // A soldier reads the message as an interest with its stimulus: the report is told in that form,
    // the child as the object and the unit it saw, where it saw him, as the creature.
    datos.objeto = m_aviso.nino;
    datos.estimulo.bicho.Set(m_aviso.visto.Get());
    std::memcpy(datos.estimulo.posBicho, m_aviso.pos, sizeof datos.estimulo.posBicho);
    datos.estimulo.sectorBicho = m_aviso.sector;
}

// Ends a report, delivered or given up. The child and the position in m_aviso stay, since
// CompruebaVista writes both again at the next sighting.
void ComporNino::OlvidaAviso() {
    m_soldado.Set(nullptr);
    m_aviso.visto.Set(nullptr);
    m_aviso.sector = nullptr;
    m_datos.enemigoVisto = 0;
}

// Looks for a soldier to tell and starts running to him. It gathers the nearest ones by straight
// distance, then lets the movement manager choose among them. False means that no run started,
// because no soldier was in range, the manager was not ready or it refused; the caller then drops
// the report.
bool ComporNino::BuscaSoldado() {
    CMundo* mundo = GetMundo();
    if (!mundo || !m_pBicho) return false;
    struct Candidato {
        CBicho* b;
        float d2;
    };
    std::vector<Candidato> cercanos;
    const float* yo = m_pBicho->GetPosicion();
    int32_t vistos = 0;
    const CLista<CBicho*>& lista = mundo->GetLista(CMundo::CAT_CHOC).GetElementos();
    // The list closes on its own head node, which carries no creature: coming back to it ends the
    // walk.
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig;
         n != lista.GetCabeza() && vistos < MAX_CANDIDATOS; n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || b == m_pBicho || b->GetBandoActual() != 2 ||
            b->GetEscenario() != m_pBicho->GetEscenario() || (b->GetFlags(11) & (EST_INACTIVO | EST_MUERTO)))
            continue;
        const float dx = b->GetPosicion()[0] - yo[0], dy = b->GetPosicion()[1] - yo[1];
        const float d2 = dx * dx + dy * dy;
        // A radius of 1000 units, squared, with height left out. Only soldiers inside it count
        // towards the 50.
        if (d2 >= 1000000.0f) continue;
        vistos++;
        // The array is kept sorted, so with five entries the last is the farthest; a soldier no
        // nearer than that is skipped without sorting again.
        if (cercanos.size() == MAX_CERCANOS && d2 >= cercanos.back().d2) continue;
        cercanos.push_back({b, d2});
        std::sort(cercanos.begin(), cercanos.end(),
                  [](const Candidato& a, const Candidato& c) { return a.d2 < c.d2; });
        if (cercanos.size() > MAX_CERCANOS) cercanos.pop_back();
    }
    if (cercanos.empty() || !m_gestor.IsInicializado() || !m_gestor.GetBicho()) return false;
    float puntos[MAX_CERCANOS][3];
    CSector* sectores[MAX_CERCANOS];
    for (size_t i = 0; i < cercanos.size(); i++) {
        std::memcpy(puntos[i], cercanos[i].b->GetPosicion(), sizeof puntos[i]);
        sectores[i] = cercanos[i].b->GetSector();
    }
    int32_t elegido = -1;
    // puntos and sectores follow the order of cercanos, so the chosen index also picks the
    // soldier.
    if (m_gestor.BuscaDestinoMasCercano(puntos, sectores, int32_t(cercanos.size()), &elegido, m_datos.velCorrer,
                                        MOV_LIBRE, 0) != 0)
        return false;
    CBicho* soldado = cercanos[size_t(elegido)].b;
    // Approaching him as one chases a unit: a soldier has no handling point of his own.
    if (m_gestor.RunIrAPuntoManejo(soldado, m_datos.velCorrer, 1, 0, 0, MOV_LIBRE, 0) != 0) return false;
    // Kept only once the run has been accepted, so a refused one leaves no new soldier behind.
    m_soldado.Set(soldado);
    std::memcpy(m_posSoldado, soldado->GetPosicion(), sizeof m_posSoldado);
    m_sectorSoldado = soldado->GetSector();
    plat::Traza("%s: corre a avisar a %s", m_pBicho->GetNombre(), soldado->GetNombre());
    return true;
}

// The way into every state chosen while playing: it stores the state and runs its entry action,
// while Paso later decides when to leave. Entering the current state again is allowed and repeats
// the action, which CRUZA uses to take its next crossing.
void ComporNino::Entra(int32_t estado) {
    if (m_datos.estado == SE_QUEDA && estado != SE_QUEDA) SetAutomatico(true);
    // Starts from the plain rule, marked only when with the missionary; the last line of the
    // method then adds the states that need the mark regardless.
    SetInadvertido(m_datos.conMisionero != 0);
    if (estado != m_datos.estado && m_pBicho)
        plat::Traza("%s: estado %d -> %d", m_pBicho->GetNombre(), m_datos.estado, estado);
    m_datos.estado = estado;
    int32_t* c = m_datos.cuentas;
    switch (estado) {
    case OCIO:
        Para();
        m_datos.corriendo = 0;
        c[CDatosNino::C_OCIO] = 75;
        m_datos.ocioso = 1;
        break;
    case JUEGA_CERCA:
    case JUEGA_LEJOS:
        m_datos.corriendo = 1;
        NuevoCirculo();
        c[estado == JUEGA_CERCA ? CDatosNino::C_JUEGO_CERCA : CDatosNino::C_JUEGO_LEJOS] =
            150 + 25 * int32_t(Azar(3));
        // The idle mark makes Paso begin the circle at once, without waiting for an earlier walk
        // to finish; Ir removes it when the new walk is accepted.
        if (estado == JUEGA_LEJOS) m_datos.ocioso = 1;
        break;
    case VA_A_MISIONERO:
        m_datos.corriendo = 1;
        IrCercaMisionero(10.0f, 100.0f);
        break;
    case CORRE_A_CASA:
        CorreACasa();
        break;
    case ESPERA_EXPLOSIVO:
        Para();
        m_datos.ocioso = 1;
        c[CDatosNino::C_ESPERA_EXPLOSIVO] = 50;
        break;
    case HUYE_EXPLOSIVO:
        m_datos.corriendo = 1;
        Huye(m_posExplosivo, 50.0f, 1000.0f);
        c[CDatosNino::C_HUIDA_EXPLOSIVO] = 250;
        break;
    case SE_AGACHA:
        Para();
        m_datos.ocioso = 1;
        if (m_gestor.IsInicializado() && m_gestor.GetBicho()) m_gestor.RunCambiarPosturaTr(4, nullptr);
        break;
    case AGACHADO:
        // Tick reloads this same count whenever gunfire is heard, so the child stays down until
        // the shooting has been quiet for the whole time.
        c[CDatosNino::C_AGACHADO] = 120 + int32_t(Azar(11));
        break;
    case SE_LEVANTA:
        if (m_gestor.IsInicializado() && m_gestor.GetBicho()) m_gestor.RunCambiarPosturaTr(0, nullptr);
        break;
    case VUELVE_A_MISIONERO:
        m_datos.corriendo = 1;
        IrCercaMisionero(20.0f, 60.0f);
        break;
    case HUYE_CADAVER:
        c[CDatosNino::C_HUIDA_CADAVER] = 150;
        m_datos.corriendo = 1;
        // The body may have gone since it was seen; with no point to flee from, the child runs
        // home.
        if (CBicho* b = m_cadaver.Get())
            Huye(b->GetPosicion(), 600.0f, 2000.0f);
        else
            CorreACasa();
        break;
    case AVISA:
        c[CDatosNino::C_AVISO] = 50;
        break;
    case RETENIDO:
        SetAutomatico(false);
        Para();
        m_datos.corriendo = 0;
        m_datos.ocioso = 1;
        break;
    case CRUZA:
        m_datos.corriendo = 1;
        SetAutomatico(true);
        Para();
        // The crossing leaves the queue before it is tried. One whose object no longer exists is
        // thus dropped without a walk, and Paso can move on to the next.
        if (!m_cruces.empty() && m_gestor.IsInicializado() && m_gestor.GetBicho()) {
            CBicho* t = m_cruces.front().Get();
            m_cruces.erase(m_cruces.begin());
            if (t) m_gestor.RunAtravesarTr(t, m_datos.velCorrer, 1, 0, 0, MOV_LIBRE, 0);
        }
        break;
    default:
        break;
    }
    // Has to come after the switch and the earlier reset of the mark, which would otherwise undo
    // it.
    if (Inadvertido(estado)) SetInadvertido(true);
}

// Looks at the armed explosives on one call in five and returns true when it changed the state,
// upon which Tick ends. While the child is already waiting or fleeing from one, the count stands
// still.
bool ComporNino::CompruebaExplosivos() {
    int32_t& cuenta = m_datos.cuentas[CDatosNino::C_EXPLOSIVOS];
    if (m_datos.estado == ESPERA_EXPLOSIVO || m_datos.estado == HUYE_EXPLOSIVO || --cuenta > 0) return false;
    cuenta = 5;
    const float* yo = m_pBicho->GetPosicion();
    for (CBicho* e : GetExplosivosArmados()) {
        // An explosive that somebody carries, or one in another scenario, is no threat to the
        // child.
        if (!e || e->GetPortador() || e->GetEscenario() != m_pBicho->GetEscenario()) continue;
        const auto* datos = static_cast<const CDatosExplosivo*>(e->GetDatosTipo());
        const float radio = datos ? datos->radio : 0.0f;
        const float d = std::sqrt(Distancia2(yo, e->GetPosicion()));
        // Noted before the distance tests because entering HUYE_EXPLOSIVO flees from this
        // position.
        std::memcpy(m_posExplosivo, e->GetPosicion(), sizeof m_posExplosivo);
        m_sectorExplosivo = e->GetSector();
        if (d <= radio) {
            Entra(HUYE_EXPLOSIVO);
            return true;
        }
        // A band beyond the blast where the child stops instead of fleeing. With a radius of 200
        // and a running speed of 5.5 it reaches 327.5: at 150 he flees, at 300 he waits, and at
        // 400 he takes no notice.
        if (d < 5.0f * m_datos.velCorrer + radio + 100.0f) {
            const int32_t s = m_datos.estado;
            // A child on his way to the missionary or home orders the same walk again; if it is
            // accepted he carries on and the next explosive is examined, otherwise he waits.
            if ((s == VA_A_MISIONERO || s == CORRE_A_CASA || s == VUELVE_A_MISIONERO) &&
                Ir(m_destino, m_sectorDestino, MOV_LIBRE))
                continue;
            Entra(ESPERA_EXPLOSIVO);
            return true;
        }
    }
    return false;
}

// Goes through what the sight holds on one call in five; the first record that matters decides and
// the rest are not read. An inactive unit counts as a body whatever its side, because that test
// comes first.
void ComporNino::CompruebaVista() {
    int32_t& cuenta = m_datos.cuentas[CDatosNino::C_VISTA];
    if (--cuenta > 0) return;
    cuenta = 5;
    VistaTriangular* vista = m_pBicho->GetVista();
    if (!vista) return;
    for (const CRegistroVisto& r : vista->GetVistos()) {
        CBicho* b = r.objetivo.Get();
        if (!b || b == m_pBicho) continue;
        if (b->GetFlags(11) & EST_INACTIVO) {
            m_datos.cadaverVisto = 1;
            m_cadaver.Set(b);
            Entra(HUYE_CADAVER);
            return;
        }
        if (b->GetBandoActual() == 0) {
            m_datos.enemigoVisto = 1;
            // The report is filled in before looking for a soldier, and wiped again if none can be
            // reached.
            m_aviso.nino = m_pBicho;
            m_aviso.visto.Set(b);
            std::memcpy(m_aviso.pos, b->GetPosicion(), sizeof m_aviso.pos);
            m_aviso.sector = b->GetSector();
            plat::Traza("%s: ve a %s", m_pBicho->GetNombre(), b->GetNombre());
            if (BuscaSoldado()) {
                Entra(BUSCA_SOLDADO);
            } else {
                OlvidaAviso();
                Entra(CORRE_A_CASA);
            }
            return;
        }
    }
}

// Turns the zone names into indices and notes whether the child stands in the confinement zone at
// this moment. Confinement therefore binds him only if he is inside when this runs. The flight
// zone mark is not touched here: Tick renews it.
void ComporNino::CompruebaZonas() {
    CMundo* mundo = GetMundo();
    CEscenario* esc = mundo ? mundo->GetEscenario(m_pBicho->GetEscenario()) : nullptr;
    if (!esc) return;
    if (m_datos.nombreZonaHuida[0]) m_datos.zonaHuida = esc->FindZona(m_datos.nombreZonaHuida);
    if (m_datos.nombreZonaEncierro[0]) m_datos.zonaEncierro = esc->FindZona(m_datos.nombreZonaEncierro);
    m_datos.enZonaEncierro = IsSectorEnZona(m_pBicho->GetSector(), m_datos.zonaEncierro) ? 1 : 0;
}

// One step of the child. Movement and sight advance first, so the decisions see their latest
// state; then come explosives, gunfire, distance from the missionary and what he sees, and last
// the step of the current state, which may already be a new one.
void ComporNino::Tick() {
    if (!m_pBicho) return;
    if (m_gestor.IsInicializado() && m_gestor.GetBicho()) m_gestor.Update();
    if (m_vista.IsActivo()) m_vista.Update(1);
    // Names become references once, on the first tick, and the rest of that tick is skipped, so no
    // decision is taken before the missionary, the companion and the zones are known.
    if (m_primerTick) {
        m_primerTick = 0;
        if (CMundo* mundo = GetMundo()) {
            if (m_datos.misionero[0]) m_misionero.Set(mundo->FindBicho(m_datos.misionero));
            if (m_datos.companeroJuego[0]) m_companero.Set(mundo->FindBicho(m_datos.companeroJuego));
        }
        PasaAcompanante();
        CompruebaZonas();
        return;
    }
    m_datos.enZonaHuida = IsSectorEnZona(m_pBicho->GetSector(), m_datos.zonaHuida) ? 1 : 0;
    if (CompruebaExplosivos()) return;
    if (Oido* oido = m_pBicho->GetOido()) {
        for (const CRuido* r : oido->GetRuidos())
            if (r && r->codigo == CodigoDeTexto("DISP")) {
                m_datos.cuentas[CDatosNino::C_AGACHADO] = 120 + int32_t(Azar(11));
                // A child already going down or crouched is not sent down again, only kept there
                // longer; one who is getting up crouches once more.
                if (m_datos.estado != SE_AGACHA && m_datos.estado != AGACHADO) Entra(SE_AGACHA);
                break;
            }
    }
    if (m_datos.conMisionero && !m_datos.enZonaHuida && !m_datos.quieto && m_datos.estado != CRUZA) {
        int32_t& c = m_datos.cuentas[CDatosNino::C_MISIONERO];
        if (--c <= 0) {
            c = 18 + int32_t(Azar(5));
            CBicho* m = m_misionero.Get();
            // Farther than 400 units: at 500 the squared distance is 250000 and the child goes to
            // him. The check is spaced by 18 ticks plus a draw.
            if (m && Distancia2(m->GetPosicion(), m_pBicho->GetPosicion()) > 160000.0f &&
                m_datos.estado != VA_A_MISIONERO)
                Entra(VA_A_MISIONERO);
        }
    }
    switch (m_datos.estado) {
    case VA_A_MISIONERO:
    case SE_AGACHA:
    case AGACHADO:
    case SE_LEVANTA:
    case HUYE_CADAVER:
    case BUSCA_SOLDADO:
    case RETENIDO:
    case SE_QUEDA:
    case CRUZA:
        break;
    default:
        // In the states listed above, or when with the missionary or in the flight zone, the child
        // does not act on what he sees.
        if (!m_datos.conMisionero && !m_datos.enZonaHuida) CompruebaVista();
        break;
    }
    Paso();
}

// Decides when the current state ends, by its countdown or by the end of the movement, and enters
// the next. RETENIDO and SE_QUEDA have no case here, so time alone does not end them.
void ComporNino::Paso() {
    int32_t* c = m_datos.cuentas;
    switch (m_datos.estado) {
    case OCIO:
        if (--c[CDatosNino::C_OCIO] <= 0) EligeJuego();
        break;
    case JUEGA_CERCA: {
        CBicho* p = m_datos.companero == 1   ? m_misionero.Get()
                    : m_datos.companero == 2 ? m_companero.Get()
                                             : m_pBicho;
        if (p) std::memcpy(m_objetivoJuego, p->GetPosicion(), sizeof m_objetivoJuego);
        EligeJuego();
        break;
    }
    case JUEGA_LEJOS:
        // Each finished walk leads to the next point of the circle until the time for playing runs
        // out.
        if (m_datos.ocioso || MovimientoAcabado()) Circula();
        if (--c[CDatosNino::C_JUEGO_LEJOS] <= 0) EligeJuego();
        break;
    case VA_A_MISIONERO:
    case HUYE_EXPLOSIVO:
        if (MovimientoAcabado()) EligeJuego();
        break;
    case CORRE_A_CASA:
        if (MovimientoAcabado()) Entra(OCIO);
        break;
    case ESPERA_EXPLOSIVO:
        if (--c[CDatosNino::C_ESPERA_EXPLOSIVO] <= 0) Entra(OCIO);
        break;
    case SE_AGACHA:
        if (MovimientoAcabado()) Entra(AGACHADO);
        break;
    case AGACHADO:
        if (--c[CDatosNino::C_AGACHADO] <= 0) Entra(SE_LEVANTA);
        break;
    case SE_LEVANTA:
        if (!MovimientoAcabado()) break;
        if (m_datos.conMisionero && !m_datos.enZonaHuida && !m_datos.quieto)
            Entra(VUELVE_A_MISIONERO);
        else
            Entra(OCIO);
        break;
    case VUELVE_A_MISIONERO:
        // TRAS_VUELTA lasts a single step before idling; a child told to keep still skips it.
        if (MovimientoAcabado()) Entra(m_datos.quieto ? OCIO : TRAS_VUELTA);
        break;
    case TRAS_VUELTA:
        Entra(OCIO);
        break;
    case HUYE_CADAVER:
        // Whichever comes first ends the flight, the 150 ticks or the end of the run; the body is
        // then forgotten.
        if (--c[CDatosNino::C_HUIDA_CADAVER] <= 0 || MovimientoAcabado()) {
            m_datos.cadaverVisto = 0;
            m_cadaver.Set(nullptr);
            Entra(OCIO);
        }
        break;
    case BUSCA_SOLDADO: {
        if (--c[CDatosNino::C_REINTENTO_AVISO] <= 0)
            c[CDatosNino::C_REINTENTO_AVISO] = 15 + int32_t(Azar(11));
        if (!MovimientoAcabado()) break;
        CBicho* s = m_soldado.Get();
        // A finished movement may also be a failed one, so the report needs a fulfilled walk and a
        // soldier who is still neither inactive nor dead.
        const bool llegado = m_gestor.IsInicializado() && m_gestor.GetEstado() == GESTOR_CUMPLIDO;
        if (llegado && s && !(s->GetFlags(11) & (EST_INACTIVO | EST_MUERTO))) {
            Entra(AVISA);
        } else {
            OlvidaAviso();
            Entra(OCIO);
        }
        break;
    }
    case AVISA:
        if (CBicho* s = m_soldado.Get()) {
            plat::Traza("%s: avisa a %s", m_pBicho->GetNombre(), s->GetNombre());
            // Lives only for this call: the receiver is handed a pointer to a local.
            CDatosInteres datos;
            DatosAviso(datos);
            s->RecibeMensaje(MSG_AVISO, &datos);
        }
        c[CDatosNino::C_AVISO]--;
        OlvidaAviso();
        Entra(OCIO);
        break;
    case CRUZA:
        if (!MovimientoAcabado()) break;
        // Entering CRUZA again takes the next crossing from the queue. After the last one, a
        // fulfilled walk returns to play and a failed one to idling.
        if (!m_cruces.empty())
            Entra(CRUZA);
        else if (m_gestor.IsInicializado() && m_gestor.GetEstado() == GESTOR_CUMPLIDO)
            EligeJuego();
        else
            Entra(OCIO);
        break;
    default:
        break;
    }
}

// Outside orders, which override the current state. The datos argument is read only for MSG_CRUZA,
// where it must point to the creature to cross.
void ComporNino::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_RETIENE:
        m_datos.quieto = 0;
        Entra(RETENIDO);
        break;
    case MSG_QUEDATE:
        m_datos.quieto = 0;
        Entra(SE_QUEDA);
        break;
    case MSG_A_CASA:
        // Sent home, the child no longer belongs to the missionary and is freed from confinement,
        // which would otherwise limit his later games.
        m_datos.enZonaEncierro = m_datos.conMisionero = m_datos.quieto = 0;
        SetInadvertido(true);
        SetAutomatico(true);
        Entra(CORRE_A_CASA);
        break;
    case MSG_CON_MISIONERO:
        // Inside the flight zone the order to join the missionary is ignored.
        if (m_datos.enZonaHuida) break;
        m_datos.enZonaEncierro = m_datos.quieto = 0;
        m_datos.conMisionero = 1;
        SetAutomatico(true);
        Entra(VA_A_MISIONERO);
        break;
    case MSG_SUELTA:
        m_datos.conMisionero = m_datos.quieto = 0;
        // RETENIDO switched the automatic engine off, so the orders that set the child going
        // switch it on again.
        SetAutomatico(true);
        CompruebaZonas();
        if (m_datos.enZonaHuida) {
            Entra(OCIO);
        } else {
            const uint32_t t = Azar(5);
            Entra(t == 1 || t == 2 ? JUEGA_CERCA : JUEGA_LEJOS);
        }
        break;
    case MSG_QUIETO:
        m_datos.quieto = 1;
        CompruebaZonas();
        Entra(OCIO);
        break;
    case MSG_CRUZA:
        if (!m_datos.conMisionero || !datos) break;
        // Leftovers of an earlier crossing are dropped, but during one the new object joins the
        // end of the queue.
        if (m_datos.estado != CRUZA) m_cruces.clear();
        m_cruces.emplace_back();
        m_cruces.back().Set(static_cast<CBicho*>(datos));
        // Comes after the object is queued, because entering CRUZA takes the first entry at once.
        if (m_datos.estado != CRUZA) Entra(CRUZA);
        break;
    default:
        break;
    }
}

// Writes or reads the whole child in one fixed order and returns non-zero on failure. Reading
// first releases what he had, and an unloaded child is just its flag. The children list and the
// engine's companion are given back later by Restaura.
int32_t ComporNino::Serialize(int32_t w, CFlujoGrabacion* f) {
    if (!w) {
        Libera();
        m_gestor.Free();
        m_vista.Desactiva();
        ResetBicho();
    }
    if (SerializeU8(w, &m_bCargado, f) != 0) return 1;
    if (!m_bCargado) return 0;
    // A failure partway through leaves half-read data, so everything is released and the creature
    // dropped before returning 1.
    auto falla = [this]() {
        m_gestor.Free();
        m_vista.Desactiva();
        Libera();
        Reset();
        m_pBicho = nullptr;
        return 1;
    };
    if (SerializeRefBicho(w, &m_pBicho, f) != 0) {
        OnBichoNoResuelto();
        m_bCargado = 0;
        return 1;
    }
    // Values without a field that can be read into directly pass through locals; on reading, the
    // random state and the reporting child are put in place only after everything else has
    // succeeded.
    uint32_t azar = m_azar.GetEstado();
    uint32_t cuenta = uint32_t(m_cruces.size());
    CBicho* nino = m_aviso.nino;
    if (SerializeU32(w, &azar, f) != 0 || SerializeDatos(f, w, m_objetivoJuego, 12) != 0 ||
        SerializeU32(w, &m_anguloCirculo, f) != 0 || SerializeU32(w, &m_pasoCirculo, f) != 0 ||
        SerializeRefBicho(w, &nino, f) != 0 || SerializeRefBichoReferencia(w, &m_aviso.visto, f) != 0 ||
        SerializeDato12(w, m_aviso.pos, &m_aviso.sector, f) != 0 ||
        SerializeDato12(w, m_casa, &m_sectorCasa, f) != 0 ||
        SerializeDato12(w, m_posSoldado, &m_sectorSoldado, f) != 0 ||
        SerializeDato12(w, m_posExplosivo, &m_sectorExplosivo, f) != 0 ||
        SerializeDato12(w, m_destino, &m_sectorDestino, f) != 0)
        return falla();
    for (CRefBicho* r : {&m_misionero, &m_soldado, &m_cadaver, &m_companero})
        if (SerializeRefBichoReferencia(w, r, f) != 0) return falla();
    if (SerializeU32(w, &cuenta, f) != 0) return falla();
    if (!w) {
        // Each entry holds at least its length word: a count beyond what is left is corrupt.
        if (cuenta > 1024) return falla();
        m_cruces.resize(cuenta);
    }
    for (CRefBicho& r : m_cruces)
        if (SerializeRefBichoReferencia(w, &r, f) != 0) return falla();
    if (SerializeU8(w, &m_datos.conMisionero, f) != 0 || m_datos.Serialize(w, f) != 0 ||
        SerializeU8(w, &m_primerTick, f) != 0)
        return falla();
    // Presence words: they tell the reader whether the blocks of the sight and of the manager
    // follow.
    int32_t vista = m_vista.IsActivo() ? 1 : 0, gestor = m_gestor.IsInicializado() ? 1 : 0;
    if (SerializeI32(w, &vista, f) != 0 || (vista && m_vista.Serialize(w, f) != 0)) return falla();
    if (SerializeI32(w, &gestor, f) != 0) return falla();
    if (gestor && m_gestor.Serialize(w, f) != 0) return falla();
    if (!w) {
        // The sight has to be pointed at this child's manager again, the link EnlazaVista makes
        // for a new child.
        if (vista) m_vista.SetGestorMovimiento(&m_gestor);
        m_azar.SetEstado(azar);
        m_aviso.nino = nino;
        // The manager read its own entity and path tool back.
        if (m_pBicho) m_pBicho->SetTipoObjeto(TPB_NINO, &m_datos);
    }
    return 0;
}
