// The sound device over the platform mixer.
#include "Sonido/CDispositivoSonido.h"

#include "Plataforma/Traza.h"
#include "Sonido/CReproductorMusica.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

// Turns sound data into mixer voices and reports which of them reached their notification offsets.
// CDispositivoSonido owns the CInterfazDirectSound, which holds the mixer and the result tables,
// and keeps the live buffers in a static and a stream list. Creation goes through NuevoBuffer,
// then fills the voice, starts it and adds it to its list; the polls walk those lists. InitSalida
// must succeed first: until then the buffer calls return a neutral or error value and touch
// nothing.
CDispositivoSonido* g_pDispositivoSonido = nullptr;

namespace {

// The natural logarithm of 2 as the device divides by it: rounded to a 32-bit float.
const double kLn2 = double(float(0.69314718055994530942));
constexpr uint32_t CAPACIDAD_INICIAL = 10;

// Appends as much of parte as fits in tamano bytes, the closing zero included; a text that is
// already full stays as it is.
void Anade(char* texto, int tamano, const char* parte) {
    size_t n = std::strlen(texto);
    if (tamano <= 0 || n + 1 >= size_t(tamano)) return;
    std::strncat(texto, parte, size_t(tamano) - 1 - n);
}

} // namespace

int CInterfazDirectSound::Init(plat::SalidaAudio salida) {
    Free();
    if (m_mezclador.Abre(salida) != 0) return 1;
    if (AseguraCapacidad(CAPACIDAD_INICIAL) != 0) {
        m_mezclador.Cierra();
        return 1;
    }
    m_bInicializado = true;
    return 0;
}

// Leaves the pointers null and the capacity 0, so it can run repeatedly: Init calls it first and
// the destructor calls it again.
void CInterfazDirectSound::Free() {
    m_mezclador.Cierra();
    for (uint32_t*& t : m_resultados) {
        delete[] t;
        t = nullptr;
    }
    m_capacidad = 0;
    m_bInicializado = false;
}

// The tables only grow, and growing discards their contents. It must therefore run before a poll
// fills them, and it ends the life of pointers that an earlier poll gave out.
int CInterfazDirectSound::AseguraCapacidad(uint32_t n) {
    if (n <= m_capacidad) return 0;
    for (uint32_t*& t : m_resultados) {
        delete[] t;
        t = new (std::nothrow) uint32_t[n];
        if (!t) {
            // One failed table releases the three, so that a capacity of 0 matches the tables and
            // the next call allocates them afresh.
            for (uint32_t*& u : m_resultados) {
                delete[] u;
                u = nullptr;
            }
            m_capacidad = 0;
            return 1;
        }
    }
    m_capacidad = n;
    return 0;
}

// Halving the volume costs about 1000 hundredths of a decibel. 1.0 gives 0 and 0.5 gives -999, not
// -1000: kLn2 is slightly above the true logarithm, and the cast cuts -999.999997 towards zero.
int32_t CDispositivoSonido::VolumenToDS(float volumen) {
    float v = std::clamp(volumen, 0.0f, 1.0f);
    // Written as a negation so that NaN, which passes through the clamp, also ends at the minimum.
    // The test also keeps zero out of the division below. A float 0.01 is slightly under the
    // double 0.01 and so counts as silence.
    if (!(double(v) >= 0.01)) return plat::VOLUMEN_MINIMO;
    double r = -1000.0 * std::log(1.0 / double(v)) / kLn2;
    int32_t ds = int32_t(r);
    return ds > 0 ? 0 : ds;
}

// The inverse curve, 2^(mB/1000): -1000 gives 0.5. Because VolumenToDS truncates, a round trip is
// not exact: 0.5 becomes -999 and comes back as about 0.5003.
float CDispositivoSonido::DSToVolumen(int32_t mB) {
    int32_t u = std::clamp(mB, plat::VOLUMEN_MINIMO, 0);
    return std::pow(2.0f, float(u) * 0.001f);
}

int32_t CDispositivoSonido::PanToDS(float pan) {
    float p = std::clamp(pan, -1.0f, 1.0f);
    int32_t a = VolumenToDS(1.0f - std::fabs(p));
    return p > 0 ? -a : a;
}

int CDispositivoSonido::Init(plat::HWND, uint32_t frecuencia, uint32_t bits, uint32_t canales) {
    return InitSalida(plat::GetSalidaAudioEntorno(), frecuencia, bits, canales);
}

int CDispositivoSonido::InitSalida(plat::SalidaAudio salida, uint32_t frecuencia, uint32_t bits,
                                   uint32_t canales) {
    Free();
    m_pInterfaz = new (std::nothrow) CInterfazDirectSound;
    if (!m_pInterfaz) return 1;
    // On failure the interface is deleted and m_bInicializado stays false, which turns the later
    // buffer calls into no-ops.
    if (m_pInterfaz->Init(salida) != 0) {
        delete m_pInterfaz;
        m_pInterfaz = nullptr;
        plat::Traza("Sound device not available: the game runs silently");
        return 1;
    }
    m_frecuencia = frecuencia;
    m_bits = bits;
    m_canales = canales;
    m_primeraLinea = 5;
    m_bInicializado = true;
    return 0;
}

// The voices live in the interface's mixer, so they are destroyed before it. The CBufferSonido
// objects are deleted too: pointers that callers still hold are invalid from here on.
void CDispositivoSonido::Free() {
    if (!m_bInicializado) return;
    CBufferSonido* b;
    while (m_listaStatic.PopPrimero(&b)) {
        m_pInterfaz->GetMezclador().DestruyeVoz(b->voz);
        delete b;
    }
    while (m_listaStream.PopPrimero(&b)) {
        m_pInterfaz->GetMezclador().DestruyeVoz(b->voz);
        delete b;
    }
    delete m_pInterfaz;
    m_pInterfaz = nullptr;
    m_bInicializado = false;
}

// Creates the voice and its record but puts it in no list; that is left to the caller, as is
// destroying both if the list refuses it. The order of the offsets in notif gives the index that
// the polls later pass to LeeNotificacion.
CBufferSonido* CDispositivoSonido::NuevoBuffer(const plat::FormatoPCM& formato, uint32_t tamano,
                                               const uint32_t* notif, int n) {
    plat::CMezclador& m = m_pInterfaz->GetMezclador();
    uint32_t voz = m.CreaVoz(formato, tamano);
    if (voz == 0) return nullptr;
    CBufferSonido* b = new (std::nothrow) CBufferSonido;
    // Either failure undoes both halves; b may be null here, which delete accepts.
    if (!b || m.SetNotificaciones(voz, notif, n) != 0) {
        delete b;
        m.DestruyeVoz(voz);
        return nullptr;
    }
    b->voz = voz;
    b->tamano = tamano;
    b->bloque = formato.GetBloque();
    return b;
}

// The samples are copied into the voice, yet the buffer keeps the datos pointer for its rate and
// loop point, so datos must outlive the buffer. inicio is an offset in bytes.
CBufferSonido* CDispositivoSonido::CreateBufferStatic(const CDatosSonido* datos, uint32_t id, float volumen,
                                                      float pan, float frecuencia, bool bucle,
                                                      uint32_t inicio) {
    if (!m_bInicializado || !datos || !datos->datos || datos->longitud == 0) return nullptr;
    plat::FormatoPCM f{datos->frecuencia, uint16_t(datos->bits), uint16_t(datos->canales)};
    if (!f.IsValido()) return nullptr;
    const uint32_t L = datos->longitud, S = uint32_t(std::max(datos->inicioBucle, 0));
    // A loop point at 0 or beyond the data counts as none, and the sound then loops whole.
    const bool conPunto = bucle && S > 0 && S < L;
    // With L = 1000 and S = 200 the buffer takes 1800 bytes: the whole sound and then its looped
    // 800. A plain loop takes 1000, and a single play is rounded up to a multiple of 16, 1008.
    uint32_t tamano = conPunto ? 2 * L - S : bucle ? L : (L + 15) / 16 * 16;
    // With a loop point the notification stands at L, where the second copy begins. Otherwise it
    // stands one block before the end: 1004 of 1008 for 16-bit stereo.
    uint32_t notif = conPunto ? L : tamano - f.GetBloque();
    CBufferSonido* b = NuevoBuffer(f, tamano, &notif, 1);
    if (!b) return nullptr;
    b->bucle = bucle;
    b->datos = datos;
    b->id = id;
    plat::CMezclador& m = m_pInterfaz->GetMezclador();
    uint32_t bytes = 0;
    uint8_t* p = m.Bloquea(b->voz, &bytes);
    std::memcpy(p, datos->datos, L);
    // The looped part twice, so the cursor can be moved back into the first copy without a gap;
    // otherwise the rounding is silence (the buffer is created silent).
    if (conPunto) std::memcpy(p + L, datos->datos + S, L - S);
    m.Desbloquea();
    // Neutral values are not sent. For the volume this also means that g_pReproductorMusica is
    // left alone, since SetVolumenBuffer would pass the level on to it.
    if (volumen != 1.0f) SetVolumenBuffer(b, volumen);
    if (pan != 0.0f) SetPanBuffer(b, pan);
    if (frecuencia != 1.0f) SetFrecuenciaBuffer(b, frecuencia);
    m.SetPosicion(b->voz, inicio);
    m.Play(b->voz, bucle);
    // Free and the polls reach a buffer through its list, so one that could not be added has to be
    // destroyed here.
    if (!m_listaStatic.Add(b)) {
        m.DestruyeVoz(b->voz);
        delete b;
        return nullptr;
    }
    return b;
}

// Fills the first half and starts the voice as a ring; the second half has to be written through
// WriteBuffer or LockBuffer before the cursor gets there.
CBufferSonido* CDispositivoSonido::CreateBufferStream(const CFormatoSonido& formato,
                                                      const uint8_t* primeraMitad, uint32_t tamano,
                                                      uint32_t id, float volumen) {
    if (!m_bInicializado || !primeraMitad) return nullptr;
    plat::FormatoPCM f{formato.frecuencia, uint16_t(formato.bits), uint16_t(formato.canales)};
    if (!f.IsValido() || tamano < 2 * f.GetBloque()) return nullptr;
    // Where the sound's last byte falls in the ring: 100000 bytes in a ring of 44100 end at 11800.
    // The cursor passes that offset on every lap, so reaching it does not by itself mean the end.
    // An exact multiple would give 0, already taken by the first notification, so one block is
    // used.
    uint32_t fin = formato.longitud % tamano;
    uint32_t notif[3] = {0, tamano / 2, fin != 0 ? fin : f.GetBloque()};
    CBufferSonido* b = NuevoBuffer(f, tamano, notif, 3);
    if (!b) return nullptr;
    b->bucle = 1;
    b->id = id;
    plat::CMezclador& m = m_pInterfaz->GetMezclador();
    m.Escribe(b->voz, 0, primeraMitad, tamano / 2);
    SetVolumenBuffer(b, volumen);
    m.Play(b->voz, true);
    if (!m_listaStream.Add(b)) {
        m.DestruyeVoz(b->voz);
        delete b;
        return nullptr;
    }
    return b;
}

// The caller must name the list that holds the buffer; a wrong one would keep a pointer to a
// deleted object.
void CDispositivoSonido::DestroyBuffer(CBufferSonido* buffer, CLista<CBufferSonido*>& lista) {
    if (!m_bInicializado || !buffer) return;
    m_pInterfaz->GetMezclador().DestruyeVoz(buffer->voz);
    lista.Remove(buffer);
    delete buffer;
}

void CDispositivoSonido::DestroyBufferStatic(CBufferSonido* buffer) {
    DestroyBuffer(buffer, m_listaStatic);
}

void CDispositivoSonido::DestroyBufferStream(CBufferSonido* buffer) {
    DestroyBuffer(buffer, m_listaStream);
}

int CDispositivoSonido::PlayBuffer(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer) return 1;
    return m_pInterfaz->GetMezclador().Play(buffer->voz, buffer->bucle != 0);
}

int CDispositivoSonido::StopBuffer(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer) return 1;
    return m_pInterfaz->GetMezclador().Stop(buffer->voz);
}

int CDispositivoSonido::SetVolumenBufferDS(CBufferSonido* buffer, int32_t mB) {
    if (!m_bInicializado || !buffer) return 1;
    return m_pInterfaz->GetMezclador().SetVolumen(buffer->voz, mB);
}

int32_t CDispositivoSonido::GetVolumenBufferDS(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer) return plat::VOLUMEN_MINIMO;
    return m_pInterfaz->GetMezclador().GetVolumen(buffer->voz);
}

// Also hands the same level to the music player when there is one. SetVolumenBufferDS, and with it
// MuteBuffer, changes the buffer alone.
void CDispositivoSonido::SetVolumenBuffer(CBufferSonido* buffer, float volumen) {
    if (!m_bInicializado || !buffer) return;
    int32_t ds = VolumenToDS(volumen);
    SetVolumenBufferDS(buffer, ds);
    if (g_pReproductorMusica) g_pReproductorMusica->SetVolumen(ds);
}

void CDispositivoSonido::RefrescaVolumenBuffer(CBufferSonido* buffer) {
    float v = GetVolumenBuffer(buffer);
    // Jumps to the far end of the range so that the two settings differ: 0.8 goes through 0, and
    // 0.3 goes through 1.
    SetVolumenBuffer(buffer, v >= 0.5f ? 0.0f : 1.0f);
    SetVolumenBuffer(buffer, v);
}

void CDispositivoSonido::SetPanBuffer(CBufferSonido* buffer, float pan) {
    if (!m_bInicializado || !buffer) return;
    m_pInterfaz->GetMezclador().SetPan(buffer->voz, PanToDS(pan));
}

// The factor applies to the data's own rate, not the current one, so calls do not accumulate:
// 22050 Hz at 1.5 gives 33075. Streams have no datos and are skipped.
void CDispositivoSonido::SetFrecuenciaBuffer(CBufferSonido* buffer, float factor) {
    if (!m_bInicializado || !buffer || !buffer->datos) return;
    double hz = std::trunc(double(buffer->datos->frecuencia) * double(factor));
    // A rate outside the open range 100 to 100000, or NaN, leaves the voice at its present rate.
    if (!(hz > 100.0 && hz < 100000.0)) return;
    m_pInterfaz->GetMezclador().SetFrecuencia(buffer->voz, uint32_t(hz));
}

int CDispositivoSonido::SetPosicionBuffer(CBufferSonido* buffer, uint32_t bytes) {
    if (!m_bInicializado || !buffer) return 1;
    return m_pInterfaz->GetMezclador().SetPosicion(buffer->voz, bytes);
}

uint32_t CDispositivoSonido::GetPosicionBuffer(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer) return 0;
    return m_pInterfaz->GetMezclador().GetPosicion(buffer->voz);
}

float CDispositivoSonido::GetVolumenBuffer(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer || !m_pInterfaz->GetMezclador().ExisteVoz(buffer->voz)) return 0.0f;
    return DSToVolumen(GetVolumenBufferDS(buffer));
}

uint32_t CDispositivoSonido::GetFrecuenciaBufferHz(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer) return 0;
    return m_pInterfaz->GetMezclador().GetFrecuencia(buffer->voz);
}

// The inverse of SetFrecuenciaBuffer: 33075 Hz over data of 22050 Hz gives 1.5. Streams, which
// carry no datos, report 1.
float CDispositivoSonido::GetFrecuenciaBuffer(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer || !buffer->datos || buffer->datos->frecuencia == 0) return 1.0f;
    return float(GetFrecuenciaBufferHz(buffer)) / float(buffer->datos->frecuencia);
}

bool CDispositivoSonido::IsBufferSonando(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer) return false;
    return (m_pInterfaz->GetMezclador().GetEstado(buffer->voz) & plat::ESTADO_SONANDO) != 0;
}

uint8_t* CDispositivoSonido::LockBuffer(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer) return nullptr;
    buffer->pBloqueo = m_pInterfaz->GetMezclador().Bloquea(buffer->voz, &buffer->longitudBloqueo);
    return buffer->pBloqueo;
}

void CDispositivoSonido::UnlockBuffer(CBufferSonido* buffer) {
    // pBloqueo records that LockBuffer obtained memory; without it Desbloquea is not called, so a
    // second unlock does nothing.
    if (!m_bInicializado || !buffer || !buffer->pBloqueo) return;
    buffer->pBloqueo = nullptr;
    m_pInterfaz->GetMezclador().Desbloquea();
}

int CDispositivoSonido::WriteBuffer(CBufferSonido* buffer, uint32_t offset, const void* datos, uint32_t n) {
    if (!m_bInicializado || !buffer) return 1;
    return m_pInterfaz->GetMezclador().Escribe(buffer->voz, offset, datos, n);
}

void CDispositivoSonido::GetEstadoBuffer(CBufferSonido* buffer, char* texto, int tamano) {
    if (!texto || tamano <= 0) return;
    texto[0] = 0;
    if (!m_bInicializado || !buffer || !m_pInterfaz->GetMezclador().ExisteVoz(buffer->voz)) {
        Anade(texto, tamano, "ERROR AL LEER EL ESTATUS");
        return;
    }
    uint32_t e = m_pInterfaz->GetMezclador().GetEstado(buffer->voz);
    if (e & plat::ESTADO_BUCLE) Anade(texto, tamano, "LOOPING ");
    if (e & plat::ESTADO_SONANDO) Anade(texto, tamano, "PLAYING ");
    Anade(texto, tamano, "LOCSOFTWARE ");
}

void CDispositivoSonido::CorrigeBucle(CBufferSonido* buffer) {
    if (!m_bInicializado || !buffer || !buffer->bucle || !buffer->datos || buffer->datos->inicioBucle <= 0)
        return;
    uint32_t c = GetPosicionBuffer(buffer);
    if (c < buffer->datos->longitud) return;
    // Moves back by the length of the looped part, to the same sample in the first copy. With a
    // length of 1000 and a loop point of 200, cursor 1050 goes to 250, keeping the 50 bytes
    // already overrun.
    SetPosicionBuffer(buffer, uint32_t(buffer->datos->inicioBucle) + (c - buffer->datos->longitud));
}

// Gives a pointer into table 2, which PollEventosStream fills as well, so the identifiers must be
// used before the next poll of either kind.
int CDispositivoSonido::PollEventosStatic(const uint32_t** ids) {
    if (ids) *ids = nullptr;
    if (!m_bInicializado) return 0;
    // A buffer adds at most one entry, so room for the list's length is enough for the loop below.
    if (m_pInterfaz->AseguraCapacidad(m_listaStatic.GetNumElementos()) != 0) return 0;
    plat::CMezclador& m = m_pInterfaz->GetMezclador();
    int n = 0;
    CIteradorLista<CBufferSonido*> it;
    for (it.Begin(&m_listaStatic, true); !it.IsFin(); it.Next()) {
        CBufferSonido* b = it.GetActual();
        if (!m.LeeNotificacion(b->voz, 0)) continue;
        m_pInterfaz->m_resultados[2][n++] = b->id;
        // Without this step the cursor would run to the end of the second copy, and the looping
        // voice would start again from byte 0, before the loop point.
        CorrigeBucle(b);
    }
    m_pInterfaz->m_numResultados[2] = n;
    if (ids) *ids = m_pInterfaz->m_resultados[2];
    return n;
}

// Index k has the same meaning in ids, numeros and the offsets set by CreateBufferStream. One
// buffer can appear under several kinds in the same poll.
void CDispositivoSonido::PollEventosStream(const uint32_t* ids[3], int numeros[3]) {
    for (int k = 0; k < 3; ++k) {
        ids[k] = nullptr;
        numeros[k] = 0;
    }
    if (!m_bInicializado) return;
    if (m_pInterfaz->AseguraCapacidad(m_listaStream.GetNumElementos()) != 0) return;
    plat::CMezclador& m = m_pInterfaz->GetMezclador();
    CIteradorLista<CBufferSonido*> it;
    for (it.Begin(&m_listaStream, true); !it.IsFin(); it.Next()) {
        CBufferSonido* b = it.GetActual();
        for (int k = 0; k < 3; ++k)
            if (m.LeeNotificacion(b->voz, k)) m_pInterfaz->m_resultados[k][numeros[k]++] = b->id;
    }
    for (int k = 0; k < 3; ++k) {
        m_pInterfaz->m_numResultados[k] = numeros[k];
        ids[k] = m_pInterfaz->m_resultados[k];
    }
}

void CDispositivoSonido::SetVolumen(float volumen) {
    if (!m_bInicializado) return;
    m_pInterfaz->GetMezclador().SetVolumenMaestro(VolumenToDS(volumen));
}

float CDispositivoSonido::GetVolumen() {
    if (!m_bInicializado) return 0.0f;
    return DSToVolumen(m_pInterfaz->GetMezclador().GetVolumenMaestro());
}
