// Static channels, their groups, the waiting list and the suspended levels.
#include "Sonido/CGestorSonidosStatic.h"

#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CEstadisticasSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/EstadoAplicacionSonido.h"

#include <new>

// Turns play requests into device buffers on numbered channels and finds them again by handle.
// PlaySonido looks the code up in the data manager and fills a request, which then lives either in
// an occupied channel or in the waiting list; volume changes and freed channels move it between
// the two. UpdateContando takes the handles the device reports as ended and frees the channels of
// one-shots. PushEstado moves the live channels and waiting requests into a level and PopEstado
// moves them back, so buffers change owner without being rebuilt. Init must have succeeded before
// sounds can be played.
CGestorSonidosStatic* g_pGestorSonidosStatic = nullptr;

namespace {

// Below this a looping sound gives its channel up; below the second it may be displaced.
constexpr float VOLUMEN_APARCADO = 0.05f;
constexpr float VOLUMEN_DESPLAZABLE = 0.1f;

// Handle 0 stands for no sound in the lookups and in what PlaySonido returns, so the count steps
// over it: 7 gives 8, but -1 gives 1.
int32_t SiguienteHandle(int32_t h) {
    return h == -1 ? 1 : h + 1;
}

} // namespace

int CGestorSonidosStatic::Init(CDispositivoSonido* dispositivo, CGestorDatosSonido* datos,
                               uint32_t numCanales) {
    // A second Init starts over. The flag is cleared after StopAll, not before, because PopEstado
    // does nothing without it.
    if (m_bInicializado) {
        StopAll();
        delete[] m_canales;
        m_canales = nullptr;
        FreeEstadisticas();
        m_bInicializado = false;
    }
    // Groups 1 to 3 use channels 0 to 7.
    if (numCanales < 8) return 1;
    m_canales = new (std::nothrow) CCanal[numCanales];
    if (!m_canales) return 1;
    m_numCanales = numCanales;
    for (uint32_t i = 0; i < numCanales; ++i)
        m_canales[i].numero = int32_t(i);
    m_pDispositivo = dispositivo;
    m_pDatos = datos;
    m_contador = 1;
    m_numEspera = 0;
    m_primeraLinea = 5;
    // Both ends are inclusive. With 32 channels this group runs from 8 to 31; with exactly 8 it is
    // 8 to 7, an empty range in which FindCanal finds nothing.
    m_grupos[GRUPO_INDEFINIDOS] = {8, int32_t(numCanales) - 1, "INDEFINIDOS"};
    m_grupos[GRUPO_MANEJADOS] = {0, 1, "MANEJADOS"};
    m_grupos[GRUPO_NO_MANEJADOS] = {2, 3, "NO MANEJADOS"};
    m_grupos[GRUPO_AMBIENTE] = {4, 7, "AMBIENTE"};
    m_bInicializado = true;
    return 0;
}

void CGestorSonidosStatic::Free() {
    // The timing page makes its statistics whether or not the manager ever started.
    FreeEstadisticas();
    if (!m_bInicializado) return;
    StopAll();
    delete[] m_canales;
    m_canales = nullptr;
    // With a count of 0 the loops over channels do nothing, so a lookup after Free does not touch
    // the deleted array.
    m_numCanales = 0;
    m_bInicializado = false;
}

// Hands out consecutive ranges through the caller's running index: with *siguiente at 4 and numero
// 3 the group gets channels 4 to 6 and the index becomes 7. A numero of 0 takes the rest up to the
// last channel and leaves the index where it was. The name is kept as a pointer, so the string
// must outlive the group.
void CGestorSonidosStatic::SetGrupo(int* siguiente, int grupo, int numero, const char* nombre) {
    if (!siguiente || grupo < 0 || grupo >= NUM_GRUPOS) return;
    int ultimo = numero == 0 ? int(m_numCanales) - 1 : *siguiente + numero - 1;
    m_grupos[grupo] = {*siguiente, ultimo, nombre ? nombre : ""};
    *siguiente += numero;
}

// Ranges are tested in group order, so where two overlap the lower group wins. A channel in no
// range counts as group 0.
int CGestorSonidosStatic::GetGrupoCanal(int canal) const {
    for (int g = 0; g < NUM_GRUPOS; ++g)
        if (canal >= m_grupos[g].primero && canal <= m_grupos[g].ultimo) return g;
    return 0;
}

// Two passes, so that a free channel anywhere in the group is preferred to displacing a loop. The
// second gives the first loop under 0.1, not the quietest, and never a one-shot. The channel
// returned may therefore still be occupied: callers must test ocupado before starting anything in
// it.
CGestorSonidosStatic::CCanal* CGestorSonidosStatic::FindCanal(int grupo) {
    const CGrupo& g = m_grupos[grupo];
    for (int i = g.primero; i <= g.ultimo && i < int(m_numCanales); ++i)
        if (!m_canales[i].ocupado) return &m_canales[i];
    for (int i = g.primero; i <= g.ultimo && i < int(m_numCanales); ++i)
        if (m_canales[i].peticion.bucle && m_canales[i].peticion.volumen < VOLUMEN_DESPLAZABLE)
            return &m_canales[i];
    return nullptr;
}

CGestorSonidosStatic::CCanal* CGestorSonidosStatic::FindCanalHandle(uint32_t handle) {
    if (handle == 0) return nullptr;
    for (uint32_t i = 0; i < m_numCanales; ++i)
        if (m_canales[i].ocupado && m_canales[i].peticion.handle == handle) return &m_canales[i];
    return nullptr;
}

CGestorSonidosStatic::CPeticion* CGestorSonidosStatic::FindEspera(uint32_t handle) {
    if (handle == 0) return nullptr;
    CIteradorLista<CPeticion*> it;
    for (it.Begin(&m_esperas, true); !it.IsFin(); it.Next())
        if (it.GetActual()->handle == handle) return it.GetActual();
    return nullptr;
}

// The list holds a heap copy of its own, so the caller's request may go away afterwards. The count
// rises only once the copy is really in the list.
bool CGestorSonidosStatic::AnadeEspera(const CPeticion& p) {
    CPeticion* copia = new (std::nothrow) CPeticion(p);
    if (!copia) return false;
    if (!m_esperas.Add(copia)) {
        delete copia;
        return false;
    }
    ++m_numEspera;
    return true;
}

void CGestorSonidosStatic::QuitaEspera(CPeticion* p) {
    if (m_esperas.Remove(p)) --m_numEspera;
    delete p;
}

void CGestorSonidosStatic::LiberaEsperas() {
    CPeticion* p;
    while (m_esperas.PopPrimero(&p))
        delete p;
    m_numEspera = 0;
}

// Leaves numero alone, as GetGrupoCanal needs it to tell which group the emptied channel serves.
// It wakes no waiting loop; callers that want the channel reused call LiberaCanal next.
void CGestorSonidosStatic::LimpiaCanal(CCanal& c) {
    if (c.buffer && m_pDispositivo) m_pDispositivo->DestroyBufferStatic(c.buffer);
    c.buffer = nullptr;
    c.ocupado = 0;
    c.peticion = CPeticion();
}

// Sets ocupado only once the device has given a buffer, so other methods can pass an occupied
// channel's buffer on unchecked. The channel must hold no buffer on entry, since the pointer is
// overwritten without being destroyed.
bool CGestorSonidosStatic::ArrancaCanal(CCanal& c, const CPeticion& p, uint32_t inicio) {
    c.peticion = p;
    c.buffer = m_pDispositivo ? m_pDispositivo->CreateBufferStatic(p.sonido, p.handle, p.volumen, p.pan,
                                                                   p.frecuencia, p.bucle != 0, inicio)
                              : nullptr;
    if (!c.buffer) {
        LimpiaCanal(c);
        return false;
    }
    c.ocupado = 1;
    return true;
}

// Gives an emptied channel to the first waiting loop of its group at 0.05 or louder, from the
// start of the sound. Quieter ones are passed over, which keeps a loop just parked by SetVolumen
// from coming straight back.
void CGestorSonidosStatic::LiberaCanal(CCanal& c) {
    if (m_esperas.IsVacia()) return;
    int g = GetGrupoCanal(c.numero);
    CIteradorLista<CPeticion*> it;
    for (it.Begin(&m_esperas, true); !it.IsFin(); it.Next()) {
        CPeticion* p = it.GetActual();
        if (p->grupo != g || p->volumen < VOLUMEN_APARCADO) continue;
        CPeticion copia = *p;
        it.RemoveActual();
        --m_numEspera;
        delete p;
        it.Release();
        ArrancaCanal(c, copia, 0);
        return;
    }
}

uint32_t CGestorSonidosStatic::PlaySonido(uint32_t codigo, int grupo, uint32_t flags, float pan,
                                          float volumen, const char* /*nombre*/, float frecuencia,
                                          uint32_t inicio) {
    if (!m_bInicializado || grupo < 0 || grupo >= NUM_GRUPOS) return 0;
    if (IsMedicionFotogramaEnCurso()) return 0;
    // The counter itself moves on only at the end, so a call that returns 0 uses up no handle.
    uint32_t handle = uint32_t(m_contador);
    CDatosSonido* sonido = m_pDatos ? m_pDatos->GetSonido(codigo) : nullptr;
    if (!sonido) return 0;
    CPeticion p;
    p.bucle = (flags & FLAG_BUCLE) ? 1 : 0;
    p.sonido = sonido;
    p.handle = handle;
    p.volumen = volumen;
    p.pan = pan;
    p.frecuencia = frecuencia;
    p.grupo = grupo;
    CCanal* c = FindCanal(grupo);
    // FindCanal offered a quiet loop's channel. Its request is copied before ArrancaCanal
    // overwrites it; its buffer goes, so it will later restart from the beginning and not from
    // where it was.
    if (c && c->ocupado) {
        // A quiet loop gives way and waits, keeping its handle.
        CPeticion desplazada = c->peticion;
        if (c->buffer) m_pDispositivo->DestroyBufferStatic(c->buffer);
        c->buffer = nullptr;
        c->ocupado = 0;
        AnadeEspera(desplazada);
    }
    if (!c) {
        // A one-shot is dropped when its group is full, while a loop still gets a handle and
        // waits.
        if (!p.bucle) return 0;
        AnadeEspera(p);
    } else {
        ArrancaCanal(*c, p, inicio);
    }
    m_contador = SiguienteHandle(m_contador);
    return handle;
}

void CGestorSonidosStatic::StopSonido(uint32_t handle) {
    if (CCanal* c = FindCanalHandle(handle)) {
        LimpiaCanal(*c);
        LiberaCanal(*c);
    } else if (CPeticion* p = FindEspera(handle)) {
        QuitaEspera(p);
    }
}

void CGestorSonidosStatic::StopCanal(int canal) {
    if (canal < 0 || canal >= int(m_numCanales)) return;
    LimpiaCanal(m_canales[canal]);
    LiberaCanal(m_canales[canal]);
}

// Besides setting the volume, decides where a loop lives. Lowered to 0.03, a playing loop loses
// its buffer and waits; raised to 0.2 afterwards, it starts again from the beginning if its group
// has a free channel. A one-shot keeps its channel even at 0.
void CGestorSonidosStatic::SetVolumen(uint32_t handle, float volumen) {
    if (CCanal* c = FindCanalHandle(handle)) {
        m_pDispositivo->SetVolumenBuffer(c->buffer, volumen);
        c->peticion.volumen = volumen;
        if (volumen < VOLUMEN_APARCADO && c->peticion.bucle) {
            CPeticion aparcada = c->peticion;
            m_pDispositivo->DestroyBufferStatic(c->buffer);
            c->buffer = nullptr;
            c->ocupado = 0;
            AnadeEspera(aparcada);
            LiberaCanal(*c);
        }
        return;
    }
    CPeticion* p = FindEspera(handle);
    if (!p) return;
    p->volumen = volumen;
    if (volumen < VOLUMEN_APARCADO) return;
    CCanal* c = FindCanal(p->grupo);
    // A returning loop does not displace another quiet one: it takes a free channel or goes on
    // waiting for LiberaCanal.
    if (!c || c->ocupado) return;
    CPeticion copia = *p;
    QuitaEspera(p);
    ArrancaCanal(*c, copia, 0);
}

void CGestorSonidosStatic::SetPan(uint32_t handle, float pan) {
    if (CCanal* c = FindCanalHandle(handle)) {
        m_pDispositivo->SetPanBuffer(c->buffer, pan);
        c->peticion.pan = pan;
    } else if (CPeticion* p = FindEspera(handle)) {
        p->pan = pan;
    }
}

void CGestorSonidosStatic::SetFrecuencia(uint32_t handle, float factor) {
    if (CCanal* c = FindCanalHandle(handle)) {
        m_pDispositivo->SetFrecuenciaBuffer(c->buffer, factor);
        c->peticion.frecuencia = factor;
    } else if (CPeticion* p = FindEspera(handle)) {
        p->frecuencia = factor;
    }
}

// A waiting loop has no buffer and so no position: it gives 0, as an unknown handle does.
uint32_t CGestorSonidosStatic::GetPosicion(uint32_t handle) {
    CCanal* c = FindCanalHandle(handle);
    return c ? m_pDispositivo->GetPosicionBuffer(c->buffer) : 0;
}

void CGestorSonidosStatic::SetPosicion(uint32_t handle, uint32_t bytes) {
    if (CCanal* c = FindCanalHandle(handle)) m_pDispositivo->SetPosicionBuffer(c->buffer, bytes);
}

void CGestorSonidosStatic::Pause(uint32_t handle) {
    if (CCanal* c = FindCanalHandle(handle)) {
        m_pDispositivo->StopBuffer(c->buffer);
        c->peticion.pausado = 1;
    } else if (CPeticion* p = FindEspera(handle)) {
        p->pausado = 1;
    }
}

void CGestorSonidosStatic::Resume(uint32_t handle) {
    if (CCanal* c = FindCanalHandle(handle)) {
        m_pDispositivo->PlayBuffer(c->buffer);
        c->peticion.pausado = 0;
    } else if (CPeticion* p = FindEspera(handle)) {
        p->pausado = 0;
    }
}

// A loop waiting in silence counts as playing; IsCanalActivo tells whether it holds a channel.
// Sounds in suspended levels are not looked at.
bool CGestorSonidosStatic::IsSonando(uint32_t handle) {
    return FindCanalHandle(handle) || FindEspera(handle);
}

bool CGestorSonidosStatic::IsPausado(uint32_t handle) {
    if (CCanal* c = FindCanalHandle(handle)) return c->peticion.pausado != 0;
    if (CPeticion* p = FindEspera(handle)) return p->pausado != 0;
    return false;
}

bool CGestorSonidosStatic::IsCanalActivo(uint32_t handle) {
    return FindCanalHandle(handle) != nullptr;
}

bool CGestorSonidosStatic::IsSonandoCodigoEnCanal(uint32_t codigo) {
    for (uint32_t i = 0; i < m_numCanales; ++i)
        if (m_canales[i].ocupado && m_canales[i].peticion.sonido &&
            m_canales[i].peticion.sonido->codigo == codigo)
            return true;
    return false;
}

bool CGestorSonidosStatic::IsSonandoCodigo(uint32_t codigo) {
    if (IsSonandoCodigoEnCanal(codigo)) return true;
    CIteradorLista<CPeticion*> it;
    for (it.Begin(&m_esperas, true); !it.IsFin(); it.Next())
        if (it.GetActual()->sonido && it.GetActual()->sonido->codigo == codigo) return true;
    return false;
}

// Returns how many one-shots ended, counting both the live channels and the suspended levels.
int CGestorSonidosStatic::UpdateContando() {
    if (!m_bInicializado || !m_pDispositivo) return 0;
    const uint32_t* ids = nullptr;
    int n = m_pDispositivo->PollEventosStatic(&ids);
    int acabados = 0;
    for (int k = 0; k < n; ++k) {
        if (CCanal* c = FindCanalHandle(ids[k])) {
            // A loop keeps its channel until it is stopped, parked or displaced, so an end event
            // for it changes nothing.
            if (c->peticion.bucle) continue;
            LimpiaCanal(*c);
            LiberaCanal(*c);
            ++acabados;
            continue;
        }
        // A sound of a suspended level that ended while stopped there.
        CIteradorLista<CNivel*> it;
        for (it.Begin(&m_niveles, true); !it.IsFin(); it.Next()) {
            CNivel* nivel = it.GetActual();
            CCanal* guardado = nullptr;
            for (uint32_t i = 0; i < m_numCanales && !guardado; ++i)
                if (nivel->canales[i].ocupado && nivel->canales[i].peticion.handle == ids[k])
                    guardado = &nivel->canales[i];
            if (!guardado) continue;
            if (!guardado->peticion.bucle) {
                // Emptying the saved channel keeps PopEstado from playing the ended sound again.
                // LiberaCanal is not called, because the current waiting list belongs to the live
                // level.
                LimpiaCanal(*guardado);
                ++acabados;
            }
            break;
        }
    }
    return acabados;
}

// The handle counter carries on instead of restarting, because UpdateContando searches the live
// channels and then the levels for one handle.
void CGestorSonidosStatic::PushEstado() {
    if (!m_bInicializado) return;
    CNivel* nivel = new (std::nothrow) CNivel;
    if (!nivel) return;
    nivel->canales = new (std::nothrow) CCanal[m_numCanales];
    nivel->numEspera = m_numEspera;
    nivel->esperas = new (std::nothrow) CPeticion[m_numEspera > 0 ? m_numEspera : 1];
    nivel->presentes = new (std::nothrow) uint8_t[m_numEspera > 0 ? m_numEspera : 1]();
    // Everything is allocated and linked before any channel is touched, so a failure here leaves
    // the sounds playing as they were.
    if (!nivel->canales || !nivel->esperas || !nivel->presentes || !m_niveles.Add(nivel)) {
        delete[] nivel->canales;
        delete[] nivel->esperas;
        delete[] nivel->presentes;
        delete nivel;
        return;
    }
    for (uint32_t i = 0; i < m_numCanales; ++i) {
        CCanal& c = m_canales[i];
        nivel->canales[i] = c;
        if (c.ocupado && !c.peticion.pausado) m_pDispositivo->StopBuffer(c.buffer);
        c.ocupado = 0;
        // Dropping the pointer without destroying the buffer hands it over to the level's copy;
        // LimpiaCanal here would leave that copy dangling.
        c.buffer = nullptr;
        c.peticion = CPeticion();
    }
    int k = 0;
    CPeticion* p;
    while (m_esperas.PopPrimero(&p)) {
        if (k < nivel->numEspera) {
            nivel->esperas[k] = *p;
            nivel->presentes[k] = 1;
            ++k;
        }
        delete p;
    }
    m_numEspera = 0;
}

// Discards what plays now before bringing back the newest level. With no level left it just
// empties the live channels and the waiting list.
void CGestorSonidosStatic::PopEstado() {
    if (!m_bInicializado) return;
    StopAllNivel();
    if (m_niveles.IsVacia()) return;
    CNivel* nivel = static_cast<CNodoLista<CNivel*>*>(m_niveles.GetUltimoNodo())->m_item;
    m_niveles.Remove(nivel);
    for (uint32_t i = 0; i < m_numCanales; ++i) {
        // The buffers return to the live channels with this copy, so only the level's arrays are
        // deleted below. A sound that was paused before the push stays stopped.
        m_canales[i] = nivel->canales[i];
        if (m_canales[i].ocupado && !m_canales[i].peticion.pausado)
            m_pDispositivo->PlayBuffer(m_canales[i].buffer);
    }
    for (int k = 0; k < nivel->numEspera; ++k)
        if (nivel->presentes[k]) AnadeEspera(nivel->esperas[k]);
    m_numEspera = int32_t(m_esperas.GetNumElementos());
    delete[] nivel->canales;
    delete[] nivel->esperas;
    delete[] nivel->presentes;
    delete nivel;
}

// Cleans without LiberaCanal, which would start waiting loops on channels this loop has already
// passed.
void CGestorSonidosStatic::StopAllNivel() {
    for (uint32_t i = 0; i < m_numCanales; ++i)
        LimpiaCanal(m_canales[i]);
    LiberaEsperas();
}

// Deleting a level does not destroy its buffers, so each one is popped into the live channels and
// cleaned there. This needs m_bInicializado set: otherwise PopEstado returns without removing a
// level and the loop never ends.
void CGestorSonidosStatic::StopAll() {
    StopAllNivel();
    while (!m_niveles.IsVacia()) {
        PopEstado();
        StopAllNivel();
    }
}

void CGestorSonidosStatic::RefreshVolumenes() {
    // At the device level: going through SetVolumen would park and restart quiet loops.
    if (!m_pDispositivo) return;
    for (uint32_t i = 0; i < m_numCanales; ++i)
        if (m_canales[i].ocupado) m_pDispositivo->RefrescaVolumenBuffer(m_canales[i].buffer);
}

// If the allocation fails the pointer stays null, so users of GetEstadisticas must allow for that.
void CGestorSonidosStatic::CreaEstadisticas() {
    FreeEstadisticas();
    m_pEstadisticas = new (std::nothrow) CEstadisticasSonido;
    if (m_pEstadisticas) m_pEstadisticas->Init();
}

void CGestorSonidosStatic::FreeEstadisticas() {
    delete m_pEstadisticas;
    m_pEstadisticas = nullptr;
}
