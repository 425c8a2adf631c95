// The facade route tool, its feeder and the live array of tools.
#include "Juego/Caminos/CPathToolFachadas.h"

#include "Juego/Caminos/GeometriaRutaFachadas.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <vector>

namespace {

// The posture numbers of a creature on a facade and turning one of its corners.
constexpr int32_t POSTURA_FACHADA = 37, POSTURA_ESQUINA = 36;
// Bit in the motor's flags. Muerto() tests it, and Start() then sends no move at all.
constexpr uint32_t FLAG_MUERTO = 0x2;
// A saved route holds no more legs than the world has facades to climb.
constexpr int32_t MAX_TRAMOS = 4096;

CMotor* MotorDe(CBicho* b) {
    return b ? b->GetMotor() : nullptr;
}

// A facade goes into the stream as its number, with -1 for null, and is looked up again on load.
// Loading -1 gives null and succeeds; a number that finds no facade returns 1, so the load fails
// instead of going on with a null pointer.
int32_t RefFachada(int32_t e, CInfoFachada** f, CFlujoGrabacion* flujo) {
    int32_t id = *f ? (*f)->numero : -1;
    if (SerializeI32(e, &id, flujo) != 0) return 1;
    if (e) return 0;
    *f = id >= 0 ? FindFachadaMundo(id) : nullptr;
    return id >= 0 && !*f ? 1 : 0;
}

// Writes n zero bytes on save and reads and drops them on load. They keep later fields aligned in
// the stream: in the tool's record two flag bytes plus two of these put m_estado at byte 4.
int32_t Relleno(int32_t e, int32_t n, CFlujoGrabacion* flujo) {
    for (int32_t i = 0; i < n; ++i) {
        uint8_t z = 0;
        if (SerializeU8(e, &z, flujo) != 0) return 1;
    }
    return 0;
}

// Create and Destroy keep the live tools packed in slots 0 to num - 1, and each tool's indice
// equal to its slot. While creado is false no tool can be created or restored.
struct CArrayTools {
    std::vector<CPathToolFachadas*> slots;
    int32_t capacidad = 10;
    int32_t num = 0;
    bool creado = true;
};

// The array is built on first use, so tools can be created before InitPathToolsFachadas runs, up
// to the default capacity of 10. After an Init with no capacity, creado is false and the slots
// stay empty.
CArrayTools& Tools() {
    static CArrayTools a;
    if (a.creado && a.slots.empty()) a.slots.assign(size_t(a.capacidad), nullptr);
    return a;
}

} // namespace

// Searches the occupant lists of the world's facades, so the cost grows with facades and
// occupants. Null means the creature is on none, which makes a route request fail.
CInfoFachada* GetFachadaDeBicho(const CBicho* bicho) {
    if (!bicho) return nullptr;
    for (int32_t i = 0; i < GetNumFachadasMundo(); ++i)
        if (CInfoFachada* f = GetFachadaMundo(i))
            for (const CBicho* o : f->GetOcupantes())
                if (o == bicho) return f;
    return nullptr;
}

// ---- The feeder ----
int32_t CAlimentadorRuta::SetBicho(CBicho* bicho) {
    *this = CAlimentadorRuta{};
    // The reset has already run here, so a null creature returns 1 with the feeder back at its
    // defaults. Binding again also drops the route and the progress made on it.
    if (!bicho) return 1;
    m_pBicho = bicho;
    m_inicializado = 1;
    return 0;
}

// The route is borrowed: the tool owns it and must keep it alive while the feeder runs. The call
// is ignored before a successful SetBicho, and a null route leaves the old one in place.
void CAlimentadorRuta::SetRuta(CRutaFachadas* ruta) {
    if (m_inicializado && ruta) m_ruta = ruta;
}

bool CAlimentadorRuta::Muerto() const {
    const CMotor* m = MotorDe(m_pBicho);
    return !m || (m->GetFlags() & FLAG_MUERTO);
}

// Sends the motor one command per call. With two legs, the first two calls send legs 0 and 1, and
// the third sends the move to the route's end point and sets m_finEmitido. A route without legs
// goes straight to the end point.
void CAlimentadorRuta::Emite() {
    CMotor* m = MotorDe(m_pBicho);
    if (!m || !m_ruta) return;
    if (m_siguiente < m_ruta->GetNumTramos()) {
        CTramoFachada* t = m_ruta->GetTramo(m_siguiente++);
        // The motor's interface takes intptr_t, so the points and the facade are handed over as
        // addresses.
        m->MoverFachadaB(reinterpret_cast<intptr_t>(t->entrada), reinterpret_cast<intptr_t>(t->fachada),
                         reinterpret_cast<intptr_t>(t->salida), t->lado);
        return;
    }
    m->MoverFachadaA(reinterpret_cast<intptr_t>(m_ruta->fin));
    m_finEmitido = 1;
}

void CAlimentadorRuta::Start() {
    if (!m_inicializado || Muerto() || !m_ruta) return;
    CMotor* m = MotorDe(m_pBicho);
    m_enMarcha = m_finEmitido = 0;
    m_estado = 0;
    m_siguiente = 0;
    int32_t e = 0;
    // A move can be complete as soon as it is given, so the next one is sent in the same call. The
    // loop ends when the motor is moving or has failed, or once the final move is out.
    do {
        Emite();
        e = m->GetEstado();
    } while (!m_finEmitido && e == ESTADO_MOTOR_LLEGADO);
    m_estado = e;
    // Set even when the motor has already arrived or failed; the next Update() sees that state and
    // clears the flag.
    m_enMarcha = 1;
}

void CAlimentadorRuta::Update() {
    CMotor* m = MotorDe(m_pBicho);
    if (!m_enMarcha || !m) return;
    int32_t e = m->GetEstado();
    // Arrival with the final move still unsent feeds the next command and reads the motor again,
    // so several short legs can pass in one update. Any other state that is not moving, including
    // arrival after the final move, ends the run.
    while (m_enMarcha && e != ESTADO_MOTOR_MOVIENDOSE) {
        if (e == ESTADO_MOTOR_LLEGADO && !m_finEmitido) {
            Emite();
        } else {
            m_enMarcha = m_finEmitido = 0;
        }
        e = m->GetEstado();
    }
    m_estado = e;
}

// Does nothing when no route is running, so an arrived or failed state stays readable after a late
// Stop().
void CAlimentadorRuta::Stop() {
    if (!m_enMarcha) return;
    if (CMotor* m = MotorDe(m_pBicho)) m->Stop();
    m_enMarcha = m_finEmitido = 0;
    m_estado = 0;
}

int32_t CAlimentadorRuta::Serialize(int32_t e, CFlujoGrabacion* flujo) {
    if (SerializeU8(e, &m_inicializado, flujo) != 0) return 1;
    if (!m_inicializado) return 0;
    const bool ok = SerializeI32(e, &m_estado, flujo) == 0 && SerializeU8(e, &m_enMarcha, flujo) == 0 &&
                    SerializeU8(e, &entregado, flujo) == 0 && SerializeRefBicho(e, &m_pBicho, flujo) == 0 &&
                    SerializeF32(e, &velocidad, flujo) == 0 && SerializeI32(e, &m_siguiente, flujo) == 0 &&
                    SerializeI32(e, &m_reservado, flujo) == 0 && SerializeU8(e, &m_finEmitido, flujo) == 0;
    // m_siguiente may equal the number of legs, which means that all legs are sent, so the upper
    // limit is inclusive. The route is not part of this record; the tool attaches it after the
    // load.
    return ok && m_estado >= 0 && m_estado <= 3 && m_siguiente >= 0 && m_siguiente <= MAX_TRAMOS ? 0 : 1;
}

// ---- The tool ----
int32_t CPathToolFachadas::Init() {
    Free();
    m_vinculado = 0;
    m_estado = 0;
    m_rutaEnMarcha = m_finEnMarcha = 0;
    m_tipoFin = FIN_NINGUNO;
    m_objetoFin = nullptr;
    m_ruta = std::make_unique<CRutaFachadas>();
    m_alimentador = std::make_unique<CAlimentadorRuta>();
    m_ruta->Init();
    m_inicializado = 1;
    return 0;
}

void CPathToolFachadas::Free() {
    if (!m_inicializado) return;
    m_ruta.reset();
    m_alimentador.reset();
    m_inicializado = 0;
}

// Needs Init() first, because that creates the feeder. m_vinculado is cleared before the attempt,
// so a failed binding leaves the tool marked as unbound.
int32_t CPathToolFachadas::SetBicho(CBicho* bicho) {
    m_vinculado = 0;
    if (!m_alimentador || m_alimentador->SetBicho(bicho) != 0) return 1;
    m_vinculado = 1;
    return 0;
}

CBicho* CPathToolFachadas::GetBicho() const {
    return m_alimentador ? m_alimentador->GetBicho() : nullptr;
}

// The state is set after the feeder stops, and m_rutaEnMarcha goes to 0 so that the next Update()
// does not overwrite the failure with the feeder's state.
void CPathToolFachadas::Falla() {
    m_alimentador->Stop();
    m_estado = ESTADO_MOTOR_FALLIDO;
    m_rutaEnMarcha = 0;
}

int32_t CPathToolFachadas::Pide(const float* punto, CInfoFachada* destino, float velocidad, uint32_t flags,
                                bool elemento) {
    CBicho* b = GetBicho();
    CMotor* m = MotorDe(b);
    // Written as a negated comparison so that a NaN speed is refused along with zero and negative
    // ones.
    if (!m_inicializado || !m || !punto || !destino || !(velocidad > 0.0f)) return 1;
    const int32_t postura = b->GetPostura();
    CInfoFachada* desde = GetFachadaDeBicho(b);
    // A route to the wall may start on a facade or while turning a corner; a route to an element
    // only from the plain facade posture.
    if (!desde || (postura != POSTURA_FACHADA && (elemento || postura != POSTURA_ESQUINA))) return 1;
    // A corner being turned ends where it is before the route starts from there.
    m->FinPasoFachada();
    float fin[3];
    int32_t tipo = 0;
    void* objeto = nullptr;
    // Bit 0 takes the point exactly as given. objeto then stays null, so a wall request passes the
    // check below; element requests pass flags 0 and always have their point adjusted.
    if (flags & 1u) {
        for (int i = 0; i < 3; ++i)
            fin[i] = punto[i];
    } else if (elemento) {
        destino->AjustaPuntoBajoElemento(b, punto, fin, &tipo, &objeto);
    } else {
        destino->AjustaPuntoElemento(b, punto, fin, &tipo, &objeto, true);
    }
    // A route to the wall itself stops short of what stands on its top edge; one to an element needs it.
    const bool valido = elemento ? tipo == FIN_SALIDA || objeto : !objeto;
    // The order matters: an invalid target is refused before the route is touched, and Init()
    // empties the old route before the search fills it.
    if (!valido || m_ruta->Init() != 0 || FindRutaFachadas(b->GetPosicion(), desde, fin, destino, m_ruta.get()) != 0 ||
        AjustaRutaFachadas(m_ruta.get()) != 0) {
        if (!valido && elemento)
            plat::Traza("PathToolFachadas %s: nada por donde salir sobre la fachada %d en (%.1f, %.1f, %.1f)",
                        b->GetNombre(), int(destino->numero), double(punto[0]), double(punto[1]), double(punto[2]));
        else
            plat::Traza("PathToolFachadas %s: sin ruta a la fachada %d", b->GetNombre(), int(destino->numero));
        // A failed element request only returns 1 and leaves the tool's state as it was, while a
        // failed wall request also stops the feeder and reports the failed state.
        if (elemento) return 1;
        Falla();
        return 1;
    }
    m_tipoFin = elemento ? tipo : FIN_NINGUNO;
    m_objetoFin = elemento ? objeto : nullptr;
    m_alimentador->velocidad = velocidad;
    m_alimentador->entregado = 1;
    m_alimentador->SetRuta(m_ruta.get());
    m_alimentador->Start();
    m_rutaEnMarcha = 1;
    m_estado = m_alimentador->GetEstado();
    plat::Traza("PathToolFachadas %s: ruta de %d tramos de la fachada %d a la %d", b->GetNombre(),
                int(m_ruta->GetNumTramos()), int(desde->numero), int(destino->numero));
    return 0;
}

int32_t CPathToolFachadas::RequestRutaAFachada(const float* punto, CInfoFachada* fachada, float velocidad,
                                               uint32_t flags) {
    return Pide(punto, fachada, velocidad, flags, false);
}

int32_t CPathToolFachadas::RequestRutaAElemento(const float* punto, CInfoFachada* fachada, float velocidad) {
    return Pide(punto, fachada, velocidad, 0, true);
}

// Works in two phases: first the feeder walks the route, then, for element targets, one last motor
// move leaves the wall. m_finEnMarcha marks the second phase, in which the motor is read directly
// because the feeder has finished.
void CPathToolFachadas::Update() {
    if (!m_inicializado || !m_alimentador) return;
    CMotor* m = MotorDe(GetBicho());
    if (m_finEnMarcha) {
        const int32_t e = m ? m->GetEstado() : ESTADO_MOTOR_FALLIDO;
        if (e == ESTADO_MOTOR_LLEGADO || e == ESTADO_MOTOR_FALLIDO) {
            m_estado = e;
            m_finEnMarcha = 0;
            m_tipoFin = FIN_NINGUNO;
            m_objetoFin = nullptr;
        }
        return;
    }
    if (!m_rutaEnMarcha) return;
    m_alimentador->Update();
    m_estado = m_alimentador->GetEstado();
    if (m_estado == ESTADO_MOTOR_MOVIENDOSE) return;
    m_rutaEnMarcha = 0;
    // FIN_SALIDA needs no object, the other endings do. The state goes back to moving at once, so
    // a caller sees arrival only when the last move is done too.
    if (m_estado == ESTADO_MOTOR_LLEGADO && m && (m_tipoFin == FIN_SALIDA || m_objetoFin)) {
        m_finEnMarcha = 1;
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        if (m_tipoFin == FIN_VALLA)
            m->SaltarFachadaRed(reinterpret_cast<intptr_t>(m_objetoFin));
        else if (m_tipoFin == FIN_CANALON)
            m->GoToFachadaRed(reinterpret_cast<intptr_t>(m_objetoFin));
        else
            m->FinFachadaRed();
    } else if (m_estado == ESTADO_MOTOR_FALLIDO) {
        m_objetoFin = nullptr;
    }
}

void CPathToolFachadas::Stop() {
    if (!m_inicializado) return;
    m_alimentador->Stop();
    m_estado = m_alimentador->GetEstado();
    m_rutaEnMarcha = 0;
    m_finEnMarcha = 0;
    // The route is emptied in place, not freed, because the feeder still points at it.
    m_ruta->Init();
    m_tipoFin = FIN_NINGUNO;
    m_objetoFin = nullptr;
}

int32_t CPathToolFachadas::Serialize(int32_t e, CFlujoGrabacion* flujo) {
    auto falla = [&]() {
        if (!e) Free();
        return 1;
    };
    if (!e) {
        // Loading needs a route and a feeder to read into, so Init() creates them. The flag it
        // sets is then cleared, and the stream decides whether the tool counts as initialised.
        Init();
        m_inicializado = 0;
    }
    if (SerializeU8(e, &m_inicializado, flujo) != 0) return falla();
    if (!m_inicializado) {
        if (!e) Free();
        return 0;
    }
    bool ok = SerializeU8(e, &m_vinculado, flujo) == 0 && Relleno(e, 2, flujo) == 0 &&
              SerializeI32(e, &m_estado, flujo) == 0 && SerializeU8(e, &registrado, flujo) == 0 &&
              Relleno(e, 3, flujo) == 0 && SerializeI32(e, &indice, flujo) == 0 &&
              SerializeU8(e, &m_rutaEnMarcha, flujo) == 0 && SerializeU8(e, &m_finEnMarcha, flujo) == 0 &&
              SerializeI32(e, &m_tipoFin, flujo) == 0;
    if (!ok || m_estado < 0 || m_estado > 3 || m_tipoFin < FIN_NINGUNO || m_tipoFin > FIN_SALIDA) return falla();
    // The route.
    CRutaFachadas& r = *m_ruta;
    ok = SerializeU8(e, &r.inicializada, flujo) == 0;
    if (ok && r.inicializada) {
        int32_t n = r.GetNumTramos();
        // The leg count is checked before AllocTramos, so a damaged count cannot cause a huge
        // allocation. On load the value read replaces the one taken from the route.
        ok = SerializeI32(e, &r.escenario, flujo) == 0 && RefFachada(e, &r.primera, flujo) == 0 &&
             SerializeF32s(e, r.inicio, 3, flujo) == 0 && SerializeF32s(e, r.fin, 3, flujo) == 0 &&
             SerializeI32(e, &n, flujo) == 0 && n >= 0 && n <= MAX_TRAMOS;
        if (ok && !e) ok = r.AllocTramos(n) == 0;
        for (int32_t i = 0; ok && i < n; ++i) {
            CTramoFachada* t = r.GetTramo(i);
            ok = RefFachada(e, &t->fachada, flujo) == 0 && t->fachada && SerializeU8(e, &t->lado, flujo) == 0 &&
                 Relleno(e, 3, flujo) == 0 && SerializeF32s(e, t->entrada, 3, flujo) == 0 &&
                 SerializeF32s(e, t->salida, 3, flujo) == 0;
        }
    }
    if (!ok || m_alimentador->Serialize(e, flujo) != 0) return falla();
    // Must follow the feeder's own load, since SetRuta() ignores the call until the feeder is
    // initialised.
    if (!e) m_alimentador->SetRuta(m_ruta.get());
    // The final element: its top edge on the route's last facade, found again there.
    int32_t arista = -1;
    // A route without a final facade falls back to the one it starts on.
    CInfoFachada* ultima = r.GetFachadaFinal() ? r.GetFachadaFinal() : r.primera;
    if (e && m_objetoFin && ultima)
        if (const CInfoFachada::CElemento* el = ultima->FindElementoObjeto(m_objetoFin)) arista = el->arista;
    // The object's pointer means nothing in another session, so the edge index stands for it. An
    // element on edge 3 saves 3 and is found again through that edge; -1 means no object, and an
    // edge without an element fails the load.
    if (SerializeI32(e, &arista, flujo) != 0) return falla();
    if (!e) {
        m_objetoFin = nullptr;
        if (arista >= 0) {
            const CInfoFachada::CElemento* el = ultima ? ultima->FindElementoArista(arista) : nullptr;
            if (!el) return falla();
            m_objetoFin = el->objeto;
        }
    }
    return 0;
}

// ---- The live array ----
int32_t InitPathToolsFachadas(int32_t capacidad) {
    FreePathToolsFachadas();
    CArrayTools& a = Tools();
    a.capacidad = capacidad > 0 ? capacidad : 0;
    a.slots.assign(size_t(a.capacidad), nullptr);
    a.creado = capacidad > 0;
    return capacidad > 0 ? 0 : 1;
}

// The array owns its tools: they are deleted here, so pointers still held elsewhere become
// invalid. The slot count stays as it was.
void FreePathToolsFachadas() {
    CArrayTools& a = Tools();
    for (int32_t i = 0; i < a.num; ++i)
        if (CPathToolFachadas* t = a.slots[size_t(i)]) {
            t->Free();
            delete t;
        }
    a.slots.assign(a.slots.size(), nullptr);
    a.num = 0;
}

// Returns 1 without touching the output when the array is full or not created.
int32_t CreatePathToolFachadas(CPathToolFachadas** salida) {
    if (!salida) return 1;
    CArrayTools& a = Tools();
    if (!a.creado || a.num >= a.capacidad) return 1;
    auto* t = new CPathToolFachadas();
    a.slots[size_t(a.num)] = t;
    t->indice = a.num++;
    t->registrado = 1;
    *salida = t;
    return 0;
}

void DestroyPathToolFachadas(CPathToolFachadas** tool) {
    if (!tool || !*tool) return;
    CArrayTools& a = Tools();
    for (int32_t i = 0; i < a.num; ++i) {
        if (a.slots[size_t(i)] != *tool) continue;
        // The last tool fills the gap to keep the array packed. With three tools, destroying slot
        // 0 moves slot 2 there, sets its indice to 0 and leaves num at 2. If the tool is itself
        // the last, it is copied onto itself and then cleared.
        CPathToolFachadas* ultimo = a.slots[size_t(a.num - 1)];
        a.slots[size_t(i)] = ultimo;
        if (ultimo) ultimo->indice = i;
        a.slots[size_t(--a.num)] = nullptr;
        (*tool)->Free();
        delete *tool;
        *tool = nullptr;
        return;
    }
}

// Puts a tool into the slot given by its saved index. An index out of range, or a slot held by
// another tool, changes nothing, and the caller gets no error.
void RestorePathToolFachadas(int32_t indice, CPathToolFachadas* tool) {
    CArrayTools& a = Tools();
    if (!tool || !a.creado || indice < 0 || indice >= a.capacidad || a.num >= a.capacidad) return;
    if (a.slots[size_t(indice)] && a.slots[size_t(indice)] != tool) return;
    a.slots[size_t(indice)] = tool;
    tool->indice = indice;
    tool->registrado = 1;
    a.num++;
}

int32_t GetNumPathToolsFachadas() {
    return Tools().num;
}

// Destroying a tool can move another into its slot, so an index kept across that call may name a
// different tool.
CPathToolFachadas* GetPathToolFachadas(int32_t indice) {
    CArrayTools& a = Tools();
    return indice >= 0 && indice < a.num ? a.slots[size_t(indice)] : nullptr;
}
