// The witness indicator's turns and its saved record.
#include "Juego/Mundo/CTestigo.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

namespace {

constexpr const char* LIBRERIA = "DATA\\INTERFAZ\\TESTIGO.GRL";
constexpr const char* IMAGEN = "Testigo";
// The models' layer, and the sprite's display mode once the indicator has been shown or restored.
constexpr int32_t CAPA = 0, MODO_SPRITE = 1;

} // namespace

// With no current soldier, Update does not wait out its period, so the first witness after this is
// taken at once. m_pendientes is not touched here: Init, Destroy, Show and Hide zero it
// themselves.
void CTestigo::Vacia() {
    m_testigos.clear();
    m_actual.Set(nullptr);
    m_cuenta = 0;
}

void CTestigo::Init() {
    // Must come before the fields are reset: QuitaDibujable uses m_escenario to tell whether the
    // graphics holding the picture are still there.
    if (m_bInicializado) Free();
    Vacia();
    std::memset(m_pos, 0, sizeof m_pos);
    m_pSector = nullptr;
    m_bMostrado = 0;
    m_pendientes = 0;
    m_escenario = 0;
    m_bInicializado = 1;
    // Made after m_escenario is set to 0, so the picture starts in that scenario's graphics,
    // hidden and in mode 0 until Show changes it.
    CreaDibujable(0);
}

void CTestigo::Destroy() {
    if (m_bInicializado) Free();
    Vacia();
    m_bMostrado = 0;
    m_pendientes = 0;
    m_bInicializado = 0;
}

// Emptying the list empties what was pending with it: the count stays the number of new records.
void CTestigo::Show() {
    Vacia();
    m_pendientes = 0;
    m_bMostrado = 1;
    // The cast relies on CreaDibujable being what fills slot 0, with a CSpriteEfecto. The slot may
    // be null when the image was not found.
    if (auto* sprite = m_pDibujable ? static_cast<CSpriteEfecto*>(m_pDibujable->GetElemento(0)) : nullptr)
        sprite->SetModo(MODO_SPRITE);
    MuestraDibujable(true);
}

void CTestigo::Hide() {
    Vacia();
    m_pendientes = 0;
    m_bMostrado = 0;
    MuestraDibujable(false);
}

void CTestigo::SetPosicion(const float* pos, CSector* sector) {
    if (!sector || !pos) return;
    std::memcpy(m_pos, pos, sizeof m_pos);
    m_pSector = sector;
    // With a negative number the point and sector are still taken and the picture is placed, but
    // it stays in the graphics where it was.
    const int32_t e = GetServiciosMundo()->GetEscenarioSector(sector);
    if (e >= 0 && !m_pDibujable) {
        // No picture yet (its scenario had no graphics): it is made where the indicator now stands.
        m_escenario = e;
        CreaDibujable(MODO_SPRITE);
        MuestraDibujable(m_bMostrado != 0);
    } else if (e >= 0 && e != m_escenario) {
        // The picture moves to the end of the new scenario's graphics.
        CEscenarioGrafico* nuevo = GetEscenarioGraficoAnimacion(e);
        // m_pGrafico follows only when the move reports 0, because it must name the graphics that
        // really hold the picture: QuitaDibujable destroys it through that pointer.
        if (m_pDibujable && m_pGrafico && nuevo && nuevo != m_pGrafico &&
            m_pGrafico->AddDibujableAlFinal(m_pDibujable, nuevo) == 0)
            m_pGrafico = nuevo;
        m_escenario = e;
    }
    ColocaDibujable();
}

// Either output may be null when the caller does not need it.
bool CTestigo::GetPosicion(float* pos, CSector** sector) const {
    if (!m_bMostrado || !m_pSector) return false;
    if (pos) std::memcpy(pos, m_pos, sizeof m_pos);
    if (sector) *sector = m_pSector;
    return true;
}

bool CTestigo::TieneVista(const CBicho* b) {
    const Vista* v = b ? b->GetVista() : nullptr;
    return v && v->IsActiva();
}

void CTestigo::AddTestigo(CBicho* bicho) {
    if (!TieneVista(bicho)) return;
    for (CRegistro& r : m_testigos)
        if (r.bicho.Get() == bicho) {
            // The pending count grows only when an old record turns new again. A soldier that
            // reports on every tick before his turn is counted once.
            if (!r.nuevo) m_pendientes++;
            r.nuevo = 1;
            r.edad = 0;
            return;
        }
    CRegistro r;
    r.bicho.Set(bicho);
    r.nuevo = 1;
    m_testigos.push_back(r);
    m_pendientes++;
}

// Hands out turns in a ring: the first new witness with working sight becomes current and goes to
// the back of the list as an old record. When none is new, the current soldier stays and the turn
// only ages and prunes the list.
void CTestigo::Update() {
    if (!m_bMostrado) return;
    m_cuenta++;
    int32_t periodo = PERIODO;
    // The more soldiers wait, the shorter the turn: 1 pending gives 100 ticks, 3 give 33, and 5
    // would give 20 but are held at 25.
    if (m_pendientes > 0) periodo = PERIODO / m_pendientes < PERIODO_MINIMO ? PERIODO_MINIMO : PERIODO / m_pendientes;
    // The wait applies only while there is a current soldier; without one, the list is looked at
    // on every tick.
    if (m_cuenta < periodo && m_actual.Get()) return;
    m_cuenta = 0;
    if (m_testigos.empty()) return;
    CRegistro elegido;
    bool hay = false;
    std::vector<CRegistro> quedan;
    for (CRegistro& r : m_testigos) {
        CBicho* b = r.bicho.Get();
        // The chosen record skips `quedan` here and is appended after the loop, which puts it
        // behind those still waiting.
        if (!hay && r.nuevo && TieneVista(b)) {
            elegido = r;
            hay = true;
            continue;
        }
        // Records waiting for their turn do not age. An old one is kept at ages 1 to 5 and dropped
        // on the sixth turn, when it reaches 6, unless AddTestigo has set it back to 0.
        if (!r.nuevo) r.edad++;
        if (TieneVista(b) && r.edad <= EDAD_MAXIMA) {
            quedan.push_back(r);
        } else if (r.nuevo && m_pendientes > 0) {
            m_pendientes--;
        }
    }
    if (hay) {
        elegido.nuevo = 0;
        elegido.edad = 0;
        quedan.push_back(elegido);
        if (m_pendientes > 0) m_pendientes--;
        if (m_actual.Get() != elegido.bicho.Get())
            plat::Traza("Testigo: le toca a %s", elegido.bicho.Get()->GetNombre());
        m_actual = elegido.bicho;
    }
    m_testigos.swap(quedan);
}

// An indicator that is not initialised is saved as a single zero byte. Otherwise the fields go
// through the same calls in both directions, and the checks apply only on reading.
int32_t CTestigo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (SerializeU8(e, &m_bInicializado, f) != 0) return 1;
    if (!m_bInicializado) return 0;
    int32_t n = int32_t(m_testigos.size());
    int32_t r = SerializeU8(e, &m_bMostrado, f) | SerializeF32s(e, m_pos, 3, f) |
                SerializeRefEnte(e, &m_pSector, f) | SerializeI32(e, &n, f);
    if (!r && !e) {
        m_testigos.clear();
        // The count is checked before the resize, so a damaged record cannot ask for more than
        // MAX_TESTIGOS items.
        if (n < 0 || n > MAX_TESTIGOS)
            r = 1;
        else
            m_testigos.resize(size_t(n));
    }
    for (size_t i = 0; !r && i < m_testigos.size(); ++i) {
        CRegistro& t = m_testigos[i];
        CBicho* b = t.bicho.Get();
        // Three bytes that follow `nuevo` in the record: written as zeros, read and ignored.
        uint8_t relleno[3] = {};
        r = SerializeRefBicho(e, &b, f) | SerializeU8(e, &t.nuevo, f) | SerializeDatos(f, e, relleno, 3) |
            SerializeI32(e, &t.edad, f);
        if (!r && !e) {
            // A record of nobody, or one that says more than new or not, is no record.
            if (!b || t.nuevo > 1 || t.edad < 0 || t.edad > EDAD_MAXIMA + 1) r = 1;
            t.bicho.Set(b);
        }
    }
    CBicho* actual = m_actual.Get();
    if (!r)
        r = SerializeI32(e, &m_cuenta, f) | SerializeI32(e, &m_pendientes, f) | SerializeRefBicho(e, &actual, f) |
            SerializeI32(e, &m_escenario, f);
    if (!r && !e) {
        int32_t nuevos = 0;
        for (const CRegistro& t : m_testigos)
            nuevos += t.nuevo;
        // The stored pending count must equal the number of new records, since Update and
        // AddTestigo keep the two in step: two new ones among five need exactly 2.
        if (m_bMostrado > 1 || m_cuenta < 0 || m_cuenta > PERIODO || m_pendientes != nuevos) r = 1;
        m_actual.Set(actual);
    }
    if (r && !e) {
        plat::Traza("partida: el testigo no se puede restaurar");
        // Only a failed read resets the indicator, so that no half-filled list remains; a failed
        // write leaves it as it was.
        Init();
    }
    return r ? 1 : 0;
}

// The picture: a sprite of the library's "Testigo" in the models' layer of the indicator's scenario,
// hidden until shown. Without the picture the drawable stands with its slot empty; without scenario
// graphics there is none.
void CTestigo::CreaDibujable(int32_t modo) {
    // The library is loaded once and kept when the picture is remade; Free is what releases it.
    if (!m_pLibreria && g_pFactoriaGRL) m_pLibreria = g_pFactoriaGRL->Load(LIBRERIA);
    CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario);
    CDibujable* d = g ? g->CreateDibujable(CAPA) : nullptr;
    // m_pDibujable is not changed on this path, so callers come here with it already null.
    if (!d) return;
    if (d->SetNumElementos(1) != 0) {
        g->DestroyDibujable(d);
        return;
    }
    d->m_contorno.SetCilindro(20.0f, 2.0f);
    const CImagen* imagen = m_pLibreria ? m_pLibreria->GetImagen(IMAGEN) : nullptr;
    if (imagen) {
        if (auto* sprite = new (std::nothrow) CSpriteEfecto(modo, 1.0f)) {
            sprite->SetImagen(imagen);
            d->SetElemento(sprite, 0);
        }
    } else {
        plat::Traza("Testigo: no hay imagen %s en %s", IMAGEN, LIBRERIA);
    }
    d->m_flags |= CDibujable::FL_OCULTO;
    for (int k = 0; k < 3; ++k)
        d->m_pos[k] = d->m_posDibujo[k] = 0.0f;
    m_pDibujable = d;
    m_pGrafico = g;
}

void CTestigo::ColocaDibujable() {
    if (!m_pDibujable) return;
    for (int k = 0; k < 3; ++k)
        m_pDibujable->m_pos[k] = m_pDibujable->m_posDibujo[k] = m_pos[k];
    m_pDibujable->m_mascaraActualizadas = 0;
}

void CTestigo::MuestraDibujable(bool mostrado) {
    if (!m_pDibujable) return;
    if (mostrado)
        m_pDibujable->m_flags &= ~CDibujable::FL_OCULTO;
    else
        m_pDibujable->m_flags |= CDibujable::FL_OCULTO;
    m_pDibujable->m_mascaraActualizadas = 0;
}

void CTestigo::Restore(int32_t omitir) {
    if (omitir || !m_bInicializado) return;
    // The old picture has to go first, since CreaDibujable overwrites the pointer without
    // destroying what it named.
    QuitaDibujable();
    CreaDibujable(MODO_SPRITE);
    if (m_bMostrado) ColocaDibujable();
    MuestraDibujable(m_bMostrado != 0);
}

// The scenario graphics may have gone with their world: the picture is destroyed only in the graphics
// it was made in, while they are still the scenario's.
void CTestigo::QuitaDibujable() {
    // Both pointers are forgotten either way; when the graphics are no longer the same, the
    // drawable is not touched through them.
    if (m_pDibujable && m_pGrafico && GetEscenarioGraficoAnimacion(m_escenario) == m_pGrafico)
        m_pGrafico->DestroyDibujable(m_pDibujable);
    m_pDibujable = nullptr;
    m_pGrafico = nullptr;
}

void CTestigo::Free() {
    // The picture goes before the library, because its sprite uses an image that belongs to the
    // library.
    QuitaDibujable();
    if (m_pLibreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_pLibreria);
    m_pLibreria = nullptr;
    Vacia();
}
