// The noise and sound facade over the running world's managers.
#include "Juego/Contratos/FachadaSonido.h"

#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CReproductorMusica.h"
#include "Sonido/EnlacesMundoSonido.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>

namespace {
// Null while no world runs; the noise calls below turn that into false, null or -1, so they can be
// made between missions.
IGestorRuidos* Ruidos() {
    CMundo* m = GetMundo();
    return m ? m->GetGestorRuidos() : nullptr;
}
// A manager that exists but is not initialised counts as none, which lets the sound calls below
// test a single pointer.
CGestorSonidosFisicos* Sonidos() {
    CMundo* m = GetMundo();
    CGestorSonidosFisicos* s = m ? m->GetGestorSonidos() : nullptr;
    return s && s->IsInicializado() ? s : nullptr;
}
// A null sector gives -1, the same value the shorter play and start calls pass when they have no
// scenario to name.
int32_t EscenarioDe(CSector* sector) {
    return sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
}

const CDescripcionEscenario* Descripcion(int32_t escenario) {
    CMundo* m = GetMundo();
    CGestorDescEscenarios* d = m ? m->GetDescEscenarios() : nullptr;
    // A non-null d implies a non-null m, so the world can be asked for its count here; the index
    // is checked against that count before any description is fetched.
    return d && escenario >= 0 && escenario < m->GetNumEscenarios() ? d->GetDescripcion(escenario) : nullptr;
}
// The running world as the sounds see it: every answer reads the world of the moment.
class CMundoSonido : public IMundoSonido {
public:
    // Unlike Sonidos(), this hands over the manager even before it is initialised, so the receiver
    // has to check that itself.
    CGestorSonidosFisicos* GetGestorSonidos() const override {
        CMundo* m = GetMundo();
        return m ? m->GetGestorSonidos() : nullptr;
    }
    int32_t GetTickMundo() const override {
        const CMundo* m = GetMundo();
        return m ? m->GetNumTicks() : 0;
    }
    int32_t GetNumEscenario(const char* nombre) const override {
        const CMundo* m = GetMundo();
        // A missing world and a null name both give -1.
        return m && nombre ? m->GetNumEscenario(nombre) : -1;
    }
    int32_t GetNumEscenarios() const override {
        const CMundo* m = GetMundo();
        return m ? m->GetNumEscenarios() : 0;
    }
    bool IsEscenario3D(int32_t escenario) const override {
        const CDescripcionEscenario* d = Descripcion(escenario);
        return d && d->GetTipo() == CDescripcionEscenario::TIPO_3D;
    }
    // False leaves `salida` untouched. Otherwise it is reset first, so a scenario without a music
    // position ends with posicional false and nothing left over from an earlier query.
    bool GetMusicaEscenario(int32_t escenario, CMusicaEscenario* salida) const override {
        const CDescripcionEscenario* d = Descripcion(escenario);
        if (!d) return false;
        *salida = CMusicaEscenario{};
        // A name longer than the field is cut to fit and stays terminated.
        std::snprintf(salida->musica, sizeof(salida->musica), "%s", d->GetMusica());
        if (const float* p = d->GetPosMusica()) {
            salida->posicional = true;
            salida->posicion[0] = p[0];
            salida->posicion[1] = p[1];
        }
        salida->usaVolumenEfectos = d->IsMusicaVolumenFxs();
        return true;
    }
};

// The object has no state of its own and lasts as long as the program, so the pointer given out by
// EnlazaSonidoMundo holds across world changes and one link is enough.
const CMundoSonido s_mundoSonido;
} // namespace

void EnlazaSonidoMundo() {
    SetMundoSonido(&s_mundoSonido);
}

// False covers a missing manager as well as a noise the manager turned down; callers cannot tell
// the two apart.
bool AddRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) {
    IGestorRuidos* r = Ruidos();
    return r && r->AddRuido(codigo, pos, sector, fuente);
}

bool AddRuidoTipo(int32_t tipo, float radio, const float* pos, CSector* sector, CBicho* fuente,
                  int32_t vida) {
    IGestorRuidos* r = Ruidos();
    return r && r->AddRuidoTipo(tipo, radio, pos, sector, fuente, vida);
}

CRuido* CreateRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) {
    IGestorRuidos* r = Ruidos();
    // A sector is required here, while CreateRuidoTipo passes even a null one on to the manager.
    return r && sector ? r->CreateRuido(codigo, pos, sector, fuente) : nullptr;
}

// The scenario follows from the sector; the argument stays for the callers' sake.
CRuido* CreateRuidoTipo(int32_t tipo, float radio, const float* pos, int32_t /*escenario*/, CSector* sector,
                        CBicho* fuente) {
    IGestorRuidos* r = Ruidos();
    return r ? r->CreateRuidoTipo(tipo, radio, pos, sector, fuente) : nullptr;
}

bool EndRuidosFuente(CRuido* ruido) {
    IGestorRuidos* r = Ruidos();
    // A null noise is answered with false, and StopSonidoFuente relies on that to leave its sound
    // alone.
    return ruido && r && r->EndRuido(ruido);
}

float GetRadioRuido(uint32_t codigo) {
    IGestorRuidos* r = Ruidos();
    // With no manager the radius is -1, which cannot be mistaken for a real radius of 0.
    return r ? r->GetRadio(codigo) : -1.0f;
}

// The reference is saved as the noise's id, with -1 for none. Reading looks the id up in the
// running manager, so the noises must already be restored: a saved 7 becomes the pointer to noise
// 7, or a traced failure when no such noise exists.
int32_t SerializeRefRuido(int32_t bEscribe, CRuido** ruido, const char* quien, CFlujoGrabacion* flujo) {
    int32_t id = *ruido ? (*ruido)->id : -1;
    if (SerializeI32(bEscribe, &id, flujo) != 0) return 1;
    // Writing ends here; what follows replaces the caller's pointer, which starts from null so
    // that a failed read does not leave the old one in place.
    if (bEscribe) return 0;
    *ruido = nullptr;
    if (id == -1) return 0;
    IGestorRuidos* r = Ruidos();
    // The lookup is assigned inside the condition, so an id that is not found also leaves *ruido
    // null.
    if (id < 0 || !r || !(*ruido = r->FindRuido(id))) {
        plat::Traza("%s: ruido %d inexistente en la partida", quien, id);
        return 1;
    }
    return 0;
}

// PlaySonido, PlaySonidoSimple and PlaySonidoFuente all end here, filling in scenario -1 or group
// 0 for what they do not take. The owner argument is accepted but not used, and 0 comes back when
// there is no ready manager.
uint32_t PlaySonidoEx(uint32_t codigo, int32_t escenario, int32_t grupo, float factor, void* /*duenio*/) {
    CGestorSonidosFisicos* s = Sonidos();
    return s ? s->PlaySonido(codigo, escenario, factor, 0.0f, grupo) : 0;
}
uint32_t PlaySonido(uint32_t codigo, int32_t grupo, float factor, void* duenio) {
    return PlaySonidoEx(codigo, -1, grupo, factor, duenio);
}
uint32_t PlaySonidoSimple(uint32_t codigo, float factor, void* duenio) {
    return PlaySonidoEx(codigo, -1, 0, factor, duenio);
}
uint32_t PlaySonidoFuente(uint32_t codigo, int32_t escenario, float factor, void* duenio) {
    return PlaySonidoEx(codigo, escenario, 0, factor, duenio);
}
uint32_t PlaySonidoPosEx(uint32_t codigo, const float* pos, int32_t escenario, int32_t grupo,
                         const char* nombre, float factor) {
    CGestorSonidosFisicos* s = Sonidos();
    // A null position plays nothing and gives 0; there is no fallback to an unplaced sound.
    return s && pos ? s->PlaySonidoEnPosicion(codigo, pos, escenario, factor, grupo, nombre) : 0;
}
uint32_t PlaySonidoPos(uint32_t codigo, const float* pos, int32_t escenario, const char* nombre,
                       float factor) {
    return PlaySonidoPosEx(codigo, pos, escenario, 0, nombre, factor);
}

// The counterpart of PlaySonidoEx for sounds that go on until stopped: the result is a handle for
// StopSonido and the setters below, and 0 means that nothing started.
int32_t StartSonidoEx(uint32_t codigo, int32_t escenario, int32_t grupo, float factor, void* /*duenio*/) {
    CGestorSonidosFisicos* s = Sonidos();
    return s ? s->PlaySonidoPersistente(codigo, escenario, factor, 0.0f, grupo) : 0;
}
int32_t StartSonido(uint32_t codigo, int32_t grupo, float factor, void* duenio) {
    return StartSonidoEx(codigo, -1, grupo, factor, duenio);
}
int32_t StartSonidoSimple(uint32_t codigo, float factor, void* duenio) {
    return StartSonidoEx(codigo, -1, 0, factor, duenio);
}
int32_t StartSonidoFuente(uint32_t codigo, int32_t escenario, float factor, void* duenio) {
    return StartSonidoEx(codigo, escenario, 0, factor, duenio);
}
int32_t StartSonidoPuntosEx(uint32_t codigo, const float* puntos, int32_t n, int32_t escenario, int32_t grupo,
                            float factor) {
    CGestorSonidosFisicos* s = Sonidos();
    // An empty or null point list starts nothing and gives 0.
    return s && puntos && n > 0 ? s->PlaySonidoEnPuntos(codigo, puntos, n, escenario, factor, grupo) : 0;
}
int32_t StartSonidoPuntos(uint32_t codigo, const float* puntos, int32_t n, int32_t escenario, float factor) {
    return StartSonidoPuntosEx(codigo, puntos, n, escenario, 0, factor);
}
int32_t StartSonidoPosEx(uint32_t codigo, const float* pos, int32_t escenario, int32_t grupo, float factor) {
    // A single position is handled as a list of one point, so placed persistent sounds share one
    // path and its null check.
    return StartSonidoPuntosEx(codigo, pos, 1, escenario, grupo, factor);
}
int32_t StartSonidoPos(uint32_t codigo, const float* pos, int32_t escenario, float factor) {
    return StartSonidoPuntosEx(codigo, pos, 1, escenario, 0, factor);
}

bool StopSonido(int32_t handle) {
    CGestorSonidosFisicos* s = Sonidos();
    // The handle is looked up first so that the result tells whether there was a persistent sound
    // to stop; a stale handle gives false and stops nothing.
    if (!s || !s->FindPersistente(handle)) return false;
    s->StopSonidoPersistente(handle);
    return true;
}
void StopCanalSonido(uint32_t canal, uint32_t codigo, uint32_t inicio) {
    if (CGestorSonidosFisicos* s = Sonidos()) s->StopCanal(canal, codigo, inicio);
}
void SetSonidoPanEx(int32_t handle, int32_t escenario, float factor, float pan) {
    if (CGestorSonidosFisicos* s = Sonidos()) s->SetParametrosSonido(handle, escenario, factor, pan);
}
void SetSonidoPan(int32_t handle, float factor, float pan) {
    // Scenario -1 goes along here, as in the play calls that name none.
    SetSonidoPanEx(handle, -1, factor, pan);
}
void MoveSonidoPos(int32_t handle, const float* pos, int32_t escenario, float factor) {
    // A null position leaves the sound where it is.
    if (CGestorSonidosFisicos* s = Sonidos(); s && pos) s->MueveSonido(handle, pos, escenario, factor);
}
void SetVelocidadSonido(int32_t handle, float factor) {
    if (CGestorSonidosFisicos* s = Sonidos()) s->SetFrecuenciaSonido(handle, factor);
}
void SetVolumenSonido(int32_t handle, float factor) {
    if (CGestorSonidosFisicos* s = Sonidos()) s->SetValorSonido(handle, factor);
}
bool IsSonidoSonando(int32_t handle) {
    CGestorSonidosFisicos* s = Sonidos();
    return s && s->IsSonando(handle);
}
int32_t LoadSonido(uint32_t codigo) {
    CGestorSonidosFisicos* s = Sonidos();
    // Here 0 is success, so a missing manager answers 1, unlike the play calls, where 0 means
    // nothing was played.
    return s ? s->CargaSonido(codigo) : 1;
}

// The noise decides: if it is not added, nothing is heard either. Once it is added the result is
// true even when the sound itself does not play.
bool AddRuidoYSonido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente, float factor) {
    if (!AddRuido(codigo, pos, sector, fuente)) return false;
    PlaySonidoPos(codigo, pos, EscenarioDe(sector), fuente ? fuente->GetNombre() : nullptr, factor);
    return true;
}

// The noise is made first and the sound only if that worked. `ruido` is written in both cases,
// with null on failure, while `handle` is left as it was when no noise was made. False with a
// noise in `ruido` means the noise exists but its sound did not start, and the caller still has to
// end that noise.
bool CreateRuidoYSonido(uint32_t codigo, CRuido** ruido, int32_t* handle, const float* pos, CSector* sector,
                        CBicho* fuente, float factor) {
    CRuido* r = CreateRuido(codigo, pos, sector, fuente);
    if (ruido) *ruido = r;
    if (!r) return false;
    const int32_t h = StartSonidoPos(codigo, pos, EscenarioDe(sector), factor);
    if (handle) *handle = h;
    return h != 0;
}

// The noise must end before the sound is stopped. If it cannot be ended the sound goes on playing
// and the caller keeps both; whether the handle was still known does not affect the result.
bool StopSonidoFuente(CRuido* ruido, int32_t handle) {
    if (!EndRuidosFuente(ruido)) return false;
    StopSonido(handle);
    return true;
}

// The music player streams its music and loads no file of its own, so loading and playing by name
// report failure; stopping reaches the player.
int32_t LoadMusica(const char* /*fichero*/) {
    return 1;
}
int32_t PlayMusica() {
    return 1;
}
int32_t StopMusica() {
    // Success needs both a player and a Stop that returns 0; without a player this is 1.
    return g_pReproductorMusica && g_pReproductorMusica->Stop() == 0 ? 0 : 1;
}
int32_t LoadPlayMusica(const char* fichero) {
    // Playing is tried only after a successful load.
    return LoadMusica(fichero) != 0 ? 1 : PlayMusica();
}
