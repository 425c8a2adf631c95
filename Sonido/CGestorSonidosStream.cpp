// Stream channels: starting, half refills, loop files, ends and suspended levels.
#include "Sonido/CGestorSonidosStream.h"

#include "Plataforma/Traza.h"
#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CFicheroSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/EstadoAplicacionSonido.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

// Plays long sounds by keeping one open file per channel and reading it in pieces of half a device
// buffer. PlayStream claims a free channel, reads its first half and has the device create the
// buffer; after that Update polls the device's events, finds each channel by handle and lets
// Rellena overwrite the half that is not playing. Handle 0 means no stream, and a failed search
// gives the channel count, which the channel methods ignore. PushEstado moves the channels into a
// suspended level and PopEstado brings the last one back. Until Init succeeds, PlayStream, Update
// and the level methods do nothing.
CGestorSonidosStream* g_pGestorSonidosStream = nullptr;

namespace {

// Steps from -1 straight to 1, because 0 is what PlayStream returns on failure and what
// FindPorHandle refuses.
int32_t SiguienteHandle(int32_t h) {
    return h == -1 ? 1 : h + 1;
}

} // namespace

uint32_t CGestorSonidosStream::GetTamMitad(const CFormatoSonido& f) {
    // The first cast makes the whole product 64-bit. For 22050 Hz, 16 bits, mono: 44100 bytes a
    // second, (88200 + 2047) / 2048 = 44, so a half has 44 * 1024 = 45056 bytes.
    uint64_t porSegundo = uint64_t(f.canales) * f.frecuencia * f.bits / 8;
    return uint32_t((2 * porSegundo + 2047) / 2048 * 1024);
}

int CGestorSonidosStream::Init(CDispositivoSonido* dispositivo, CGestorDatosSonido* datos,
                               uint32_t numCanales) {
    // Streams of an earlier Init are ended here, while m_pDispositivo still points to the device
    // that made their buffers.
    Free();
    // With zero channels one element is still allocated, so a null pointer can only mean that
    // memory ran out.
    m_canales = new (std::nothrow) CCanal[numCanales > 0 ? numCanales : 1];
    if (!m_canales) return 1;
    m_numCanales = numCanales;
    m_pDispositivo = dispositivo;
    m_pDatos = datos;
    m_primeraLinea = 5;
    m_contador = 1;
    m_lecturas = 0;
    m_bInicializado = true;
    return 0;
}

void CGestorSonidosStream::Free() {
    if (!m_bInicializado) return;
    // Must run before the flag is cleared: PopEstado returns at once when the manager is not
    // initialised, and the loop in StopAllNiveles would then never empty the list.
    StopAllNiveles();
    delete[] m_canales;
    m_canales = nullptr;
    m_numCanales = 0;
    m_bInicializado = false;
}

// Gives the new stream's handle, or 0 when it cannot start. The channel is marked occupied as the
// very last step, so a failure on the way leaves it free.
uint32_t CGestorSonidosStream::PlayStream(const char* nombre, uint32_t flags, float volumen,
                                          uint32_t inicio) {
    if (!m_bInicializado || !nombre) return 0;
    uint32_t i = 0;
    while (i < m_numCanales && m_canales[i].ocupado)
        ++i;
    if (i == m_numCanales) return 0;
    if (IsMedicionFotogramaEnCurso()) return 0;
    CCanal& c = m_canales[i];
    char ruta[2 * CGestorDatosSonido::MAX_NOMBRE];
    std::snprintf(ruta, sizeof(ruta), "%s%s", m_pDatos ? m_pDatos->GetCarpetaStreams() : "", nombre);
    std::unique_ptr<CFicheroSonido> fichero(new (std::nothrow) CFicheroSonido);
    CFormatoSonido formato;
    if (!fichero) return 0;
    const int abierto = fichero->Open(ruta, &formato);
    // A damaged file was named by the reader already; a missing or empty one is named here.
    if (abierto == 1) plat::Traza("Sound stream %s: no such file", ruta);
    if (abierto != 0) return 0;
    if (formato.GetBloque() == 0 || formato.longitud == 0) {
        plat::Traza("Sound stream %s has no samples", ruta);
        return 0;
    }
    // A one-shot start at or past the end plays nothing, while a looping one wraps: start 2500 in
    // a sound of 1000 bytes becomes 500.
    if (inicio >= formato.longitud) {
        if (!(flags & FLAG_BUCLE)) return 0;
        inicio %= formato.longitud;
    }
    // A start inside a frame would swap the channels of a stereo sound.
    inicio -= inicio % formato.GetBloque();
    c = CCanal();
    c.bucle = (flags & FLAG_BUCLE) ? 1 : 0;
    c.handle = uint32_t(m_contador);
    m_contador = SiguienteHandle(m_contador);
    // The channel was just reset to zeros, so the last byte stays as terminator and a name keeps
    // at most 35 characters.
    std::strncpy(c.nombre, nombre, MAX_NOMBRE - 1);
    c.mitad = GetTamMitad(formato);
    c.posicion = inicio;
    c.longitud = formato.longitud;
    c.inicioBucle = formato.inicioBucle;
    // The silent level of unsigned 8-bit samples is the middle, 0x80; wider samples are signed and
    // rest at 0.
    c.silencio = formato.bits == 8 ? 0x80 : 0;
    // Only borrowed for now: the unique_ptr still deletes the file if a later step fails, and the
    // channel takes ownership at the release below.
    c.fichero = fichero.get();
    fichero->SeekDatos(inicio);
    std::unique_ptr<uint8_t[]> bloque(new (std::nothrow) uint8_t[c.mitad]);
    if (bloque) {
        std::memset(bloque.get(), int(c.silencio), c.mitad);
        // The block holds just the first half, though the buffer is asked for with twice that
        // size.
        Rellena(c, bloque.get());
        c.buffer = m_pDispositivo ? m_pDispositivo->CreateBufferStream(formato, bloque.get(), 2 * c.mitad,
                                                                       c.handle, volumen)
                                  : nullptr;
    }
    if (!c.buffer) {
        c = CCanal();
        return 0;
    }
    fichero.release();
    c.ocupado = 1;
    return c.handle;
}

// A looping stream fills the half with as many passes of its loop as it needs: a loop shorter than
// the half comes round several times in one refill.
void CGestorSonidosStream::Rellena(CCanal& c, uint8_t* d) {
    // Looping example with a half of 1024, a length of 300 and a loop point at 200: 300 bytes are
    // read, then a pass of 100. Six copies of that pass reach 1000, and a last restart reads 24
    // bytes, leaving posicion at 224 for the next refill.
    const uint32_t H = c.mitad;
    CFicheroSonido* f = c.fichero;
    if (c.bucle) {
        uint32_t hecho = 0;
        // Where in the half the last pass that began at the loop point started: a later pass reads
        // the same bytes, so it is copied from there instead of restarting the file once per pass.
        int64_t inicioPasada = -1;
        while (hecho < H) {
            if (c.posicion < c.longitud) {
                const uint32_t n = std::min(H - hecho, c.longitud - c.posicion);
                f->Read(d + hecho, n);
                ++m_lecturas;
                c.posicion += n;
                hecho += n;
                continue;
            }
            if (inicioPasada >= 0) {
                const uint32_t pasada = hecho - uint32_t(inicioPasada);
                if (pasada == 0) break; // an empty loop has nothing to repeat
                for (; H - hecho >= pasada; hecho += pasada)
                    std::memmove(d + hecho, d + inicioPasada, pasada);
                if (hecho == H) break; // the file stays at the loop's end, as after a read pass
            }
            // On true, length, loop point and silence are taken again from the file's format and
            // reading goes on from 0. inicioPasada is reset so that bytes written before the
            // change are not repeated as a pass.
            if (f->Restart(c.inicioBucle)) {
                const CFormatoSonido& n = f->GetFormato();
                c.posicion = 0;
                c.pausado = 0;
                c.longitud = n.longitud;
                c.inicioBucle = n.inicioBucle;
                c.silencio = n.bits == 8 ? 0x80 : 0;
                inicioPasada = -1;
            } else {
                c.posicion = uint32_t(c.inicioBucle);
                inicioPasada = hecho;
            }
            // Stops when the sound taken over after a true Restart is empty; otherwise the loop
            // would keep restarting without filling anything.
            if (c.posicion >= c.longitud && inicioPasada < 0) break;
        }
        if (hecho < H) std::memset(d + hecho, int(c.silencio), H - hecho);
        return;
    }
    if (c.posicion <= c.longitud) {
        // A whole half is requested even near the end, and what lies past the end is overwritten.
        // With length 2500 and halves of 1024, the third refill brings posicion to 3072, so the
        // last 572 bytes become silence.
        f->Read(d, H);
        ++m_lecturas;
        c.posicion += H;
        if (c.posicion > c.longitud) {
            uint32_t sobra = c.posicion - c.longitud;
            std::memset(d + H - sobra, int(c.silencio), sobra);
        }
    } else {
        std::memset(d, int(c.silencio), H);
        // The count goes on growing through silence, since Update needs it to tell when a one-shot
        // sound is over.
        c.posicion += H;
    }
}

// Releases the buffer and the file, both owned by the channel. Name and handle remain, but the
// searches skip a channel that is not occupied.
void CGestorSonidosStream::Acaba(CCanal& c) {
    if (c.buffer && m_pDispositivo) m_pDispositivo->DestroyBufferStream(c.buffer);
    if (c.fichero) {
        c.fichero->Close();
        delete c.fichero;
    }
    c.buffer = nullptr;
    c.fichero = nullptr;
    c.ocupado = 0;
}

// Gives the first occupied channel with exactly this name, or m_numCanales, which IsCanalOcupado
// rejects, so callers can pass the result on unchecked.
uint32_t CGestorSonidosStream::FindPorNombre(const char* nombre) const {
    if (!nombre) return m_numCanales;
    for (uint32_t i = 0; i < m_numCanales; ++i)
        if (m_canales[i].ocupado && std::strcmp(m_canales[i].nombre, nombre) == 0) return i;
    return m_numCanales;
}

// Looks in the current level only; a stream suspended by PushEstado is not found until PopEstado
// brings it back.
uint32_t CGestorSonidosStream::FindPorHandle(uint32_t handle) const {
    if (handle == 0) return m_numCanales;
    for (uint32_t i = 0; i < m_numCanales; ++i)
        if (m_canales[i].ocupado && m_canales[i].handle == handle) return i;
    return m_numCanales;
}

void CGestorSonidosStream::StopCanal(uint32_t canal) {
    if (IsCanalOcupado(canal)) Acaba(m_canales[canal]);
}

void CGestorSonidosStream::PauseCanal(uint32_t canal) {
    if (!IsCanalOcupado(canal)) return;
    // No device check is needed: a channel becomes occupied only with a buffer that the device
    // created.
    m_pDispositivo->StopBuffer(m_canales[canal].buffer);
    m_canales[canal].pausado = 1;
}

void CGestorSonidosStream::ResumeCanal(uint32_t canal) {
    if (!IsCanalOcupado(canal)) return;
    m_canales[canal].pausado = 0;
    m_pDispositivo->PlayBuffer(m_canales[canal].buffer);
}

void CGestorSonidosStream::SetVolumenCanal(uint32_t canal, float volumen) {
    if (IsCanalOcupado(canal)) m_pDispositivo->SetVolumenBuffer(m_canales[canal].buffer, volumen);
}

bool CGestorSonidosStream::IsPausado(uint32_t handle) {
    uint32_t i = FindPorHandle(handle);
    return IsCanalOcupado(i) && m_canales[i].pausado;
}

bool CGestorSonidosStream::IsPausadoPorNombre(const char* nombre) {
    uint32_t i = FindPorNombre(nombre);
    return IsCanalOcupado(i) && m_canales[i].pausado;
}

int32_t CGestorSonidosStream::GetPosicion(uint32_t handle) {
    uint32_t i = FindPorHandle(handle);
    if (!IsCanalOcupado(i)) return -1;
    // This is the file's own position, not posicion, which runs past the length of a one-shot
    // sound.
    return int32_t(m_canales[i].fichero->GetPosicion());
}

bool CGestorSonidosStream::GetFormato(uint32_t handle, CFormatoSonido* formato) {
    uint32_t i = FindPorHandle(handle);
    if (!IsCanalOcupado(i) || !m_canales[i].fichero || !formato) return false;
    *formato = m_canales[i].fichero->GetFormato();
    return true;
}

// Searches the suspended levels too, so that Update can still handle an event for a stream that
// has been pushed away.
CGestorSonidosStream::CCanal* CGestorSonidosStream::FindEnNiveles(uint32_t handle) {
    uint32_t i = FindPorHandle(handle);
    if (i < m_numCanales) return &m_canales[i];
    CIteradorLista<CCanal*> it;
    for (it.Begin(&m_niveles, true); !it.IsFin(); it.Next())
        for (uint32_t k = 0; k < m_numCanales; ++k)
            if (it.GetActual()[k].ocupado && it.GetActual()[k].handle == handle) return &it.GetActual()[k];
    return nullptr;
}

void CGestorSonidosStream::Update() {
    if (!m_bInicializado || !m_pDispositivo) return;
    const uint32_t* ids[3];
    int n[3];
    m_pDispositivo->PollEventosStream(ids, n);
    // Refills come before ends, because the end test below depends on the posicion that they
    // advance.
    for (int tipo = 0; tipo < 2; ++tipo)
        for (int k = 0; k < n[tipo]; ++k) {
            CCanal* c = FindEnNiveles(ids[tipo][k]);
            if (!c) continue;
            uint8_t* p = m_pDispositivo->LockBuffer(c->buffer);
            if (!p) continue;
            // Entering the first half refills the second, and the other way round.
            Rellena(*c, p + (tipo == 0 ? c->mitad : 0));
            m_pDispositivo->UnlockBuffer(c->buffer);
        }
    for (int k = 0; k < n[2]; ++k) {
        CCanal* c = FindEnNiveles(ids[2][k]);
        // A one-shot stream ends once a full half beyond its length has been handed over. With
        // length 2500 and halves of 1024 the limit is 3524: 3072 is too early, 4096 passes.
        if (c && !c->bucle && c->posicion >= c->longitud + c->mitad) Acaba(*c);
    }
}

void CGestorSonidosStream::PushEstado() {
    if (!m_bInicializado) return;
    CCanal* copia = new (std::nothrow) CCanal[m_numCanales > 0 ? m_numCanales : 1];
    if (!copia) return;
    // The level is stored before any channel is touched, so if this fails the streams simply play
    // on.
    if (!m_niveles.Add(copia)) {
        delete[] copia;
        return;
    }
    for (uint32_t i = 0; i < m_numCanales; ++i) {
        copia[i] = m_canales[i];
        if (m_canales[i].ocupado && !m_canales[i].pausado) m_pDispositivo->StopBuffer(m_canales[i].buffer);
        // The copy now holds the buffer and file pointers; resetting the channel leaves them with
        // a single owner.
        m_canales[i] = CCanal();
    }
}

void CGestorSonidosStream::PopEstado() {
    if (!m_bInicializado) return;
    StopAll();
    if (m_niveles.IsVacia()) return;
    CCanal* copia = static_cast<CNodoLista<CCanal*>*>(m_niveles.GetUltimoNodo())->m_item;
    m_niveles.Remove(copia);
    for (uint32_t i = 0; i < m_numCanales; ++i) {
        m_canales[i] = copia[i];
        // A stream that was already paused before the push keeps its flag and stays stopped.
        if (m_canales[i].ocupado && !m_canales[i].pausado) m_pDispositivo->PlayBuffer(m_canales[i].buffer);
    }
    // Frees just the array: CCanal has no destructor, so the buffers and files live on in
    // m_canales.
    delete[] copia;
}

void CGestorSonidosStream::StopAll() {
    for (uint32_t i = 0; i < m_numCanales; ++i)
        StopCanal(i);
}

void CGestorSonidosStream::StopAllNiveles() {
    StopAll();
    while (!m_niveles.IsVacia()) {
        // Each round removes one level, and the streams it resumes are ended by the StopAll that
        // follows.
        PopEstado();
        StopAll();
    }
}

void CGestorSonidosStream::RefreshVolumenes() {
    if (!m_pDispositivo) return;
    for (uint32_t i = 0; i < m_numCanales; ++i)
        if (m_canales[i].ocupado) m_pDispositivo->RefrescaVolumenBuffer(m_canales[i].buffer);
}
