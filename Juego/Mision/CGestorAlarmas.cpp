// The mission's alarms: lamps told on and off, the siren and its loudness envelope.
#include "Juego/Mision/CGestorAlarmas.h"

#include "Juego/Contratos/EstadisticasMision.h"

#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <strings.h>

namespace {

// Runs a mission's alarms, each one a small state machine that goes from off to sounding to dying
// away and back to off. The manager builds the list from the LISTA_ALARMAS node, finds an alarm by
// name and from then on addresses it by index. ResolveLuces must run after Load or a saved game's
// read, as both leave the lamps known by name only. Update, called once a tick, moves the siren's
// loudness and the countdown; starting and ending send the lamps their messages.
constexpr int32_t MSG_LUZ_ALARMA_APAGADA = 225;
constexpr int32_t MSG_LUZ_ALARMA_ENCENDIDA = 226;
// Ticks of the fade out, ticks at full loudness and ticks of the fall to the steady level.
constexpr int32_t TICKS_APAGADO = 50;
constexpr int32_t TICKS_PLENO = 125;
constexpr int32_t TICKS_BAJADA = 75;

// Packs four characters with the first in the highest byte: "ALRM" gives 0x414C524D. A null or
// empty text gives 0. Any other text must have four readable bytes, even when it is shorter.
uint32_t Codigo(const char* s) {
    uint32_t c = 0;
    for (int i = 0; i < 4; ++i)
        c = c << 8 | uint8_t(s && s[0] && i < 4 ? s[i] : 0);
    return c;
}

// The siren's level among the world's sounds. The world's sound manager scales every world sound by the
// player's effects volume; taken here too, it would scale the siren twice and put the local player's
// setting in the saved alarm.
float VolumenEfectos() {
    return 0.8f;
}

} // namespace

void CAlarma::Load(const CNodoEtiqueta* nodo) {
    // Has to come before the reset below, which would lose the sound handle while the siren still
    // played.
    Free();
    *this = CAlarma();
    codigoSonido = Codigo("ALRM");
    if (!nodo) return;
    if (const CNodoEtiqueta* l = nodo->GetHijo("LUCES"))
        for (int i = 0; i < l->GetNumItems(); ++i)
            if (const CNodoEtiqueta* item = l->GetItem(i)) {
                char nombreLuz[32] = {};
                item->ToCadena(nombreLuz, sizeof nombreLuz);
                // Only the name is known at this point; ResolveLuces fills in the reference.
                luces.push_back(CLuz{CRefBicho(), nombreLuz});
            }
    tiempo = nodo->GetInt("TIEMPO", 500);
    char wav[8] = {};
    nodo->GetCadena("WAV", wav, sizeof wav, "");
    // Up to four characters; an empty text keeps the siren.
    if (wav[0]) {
        // The zeroed buffer pads a short code: "AB" becomes 0x41420000.
        char cuatro[5] = {};
        for (int i = 0; i < 4 && wav[i]; ++i)
            cuatro[i] = wav[i];
        codigoSonido = Codigo(cuatro);
    }
    if (const char* n = nodo->GetCadenaPtr("NOMBRE", nullptr)) {
        nombre = n;
        // Only an alarm with a NOMBRE counts as loaded, and FindAlarma passes over the others.
        cargado = 1;
    }
}

void CAlarma::Free() {
    StopSonido();
    luces.clear();
    nombre.clear();
    cargado = 0;
}

// The world's objects must exist by now, since each lamp is looked up by name among them.
void CAlarma::ResolveLuces() {
    for (CLuz& l : luces)
        l.bicho.Set(GetServiciosMundo()->BuscaBicho(l.nombre.c_str()));
}

void CAlarma::Luces(int32_t mensaje) {
    // A lamp whose reference yields no object is passed over, so a missing lamp does not keep the
    // rest from being told.
    for (CLuz& l : luces)
        if (CBicho* b = l.bicho.Get()) b->RecibeMensaje(mensaje, nullptr);
}

void CAlarma::StopSonido() {
    // The global function needs its "::", as this method hides it. Clearing both fields afterwards
    // lets the next Start create a new siren.
    if (sonido) ::StopSonido(sonido);
    sonido = 0;
    sonidoIniciado = 0;
}

// The level is remembered even while the alarm is muted, so SetAudible(true) picks up the loudness
// the envelope has reached by then.
void CAlarma::ApplyVolumen(float v) {
    volumen = v;
    if (sonido) SetVolumenSonido(sonido, audible ? v : 0.0f);
}

void CAlarma::Start() {
    // An alarm that is dying away is first shut off completely: its lamps get the off message
    // before the on message, and the siren begins again instead of rising from its faded level.
    if (estado == APAGANDOSE) {
        estado = APAGADA;
        temporizada = 0;
        Luces(MSG_LUZ_ALARMA_APAGADA);
        StopSonido();
    }
    // A second start while sounding changes nothing from here on, so the statistics count one
    // alarm and the envelope is not restarted.
    if (estado == SONANDO) return;
    estado = SONANDO;
    if (IEstadisticasMision* e = EstadisticasMisionActual()) e->OnAlarma();
    audible = 1;
    contador = 0;
    envolventeHecha = bajando = 0;
    Luces(MSG_LUZ_ALARMA_ENCENDIDA);
    if (!sonidoIniciado) {
        volumen = VolumenEfectos();
        sonido = StartSonidoSimple(codigoSonido, volumen, this);
        sonidoIniciado = 1;
    }
    plat::Traza("Alarma \"%s\": suena (%s%d ticks), sonido %d", nombre.c_str(), temporizada ? "" : "sin fin, ",
                temporizada ? cuenta : 0, sonido);
}

void CAlarma::BeginApagado() {
    estado = APAGANDOSE;
    cuenta = TICKS_APAGADO;
}

// Changes only what is heard: the siren keeps its handle and volumen keeps its value, while the
// countdown and envelope run on.
void CAlarma::SetAudible(bool on) {
    audible = on ? 1 : 0;
    if (sonido) SetVolumenSonido(sonido, on ? volumen : 0.0f);
}

// Ends at once, without the fade that BeginApagado sets going.
void CAlarma::Stop() {
    estado = APAGADA;
    temporizada = 0;
    Luces(MSG_LUZ_ALARMA_APAGADA);
    StopSonido();
    plat::Traza("Alarma \"%s\": se apaga", nombre.c_str());
}

void CAlarma::Update() {
    if (estado == SONANDO) {
        contador++;
        if (!envolventeHecha) {
            if (bajando) {
                if (contador >= TICKS_BAJADA) {
                    // Sets the exact steady level, so rounding in the steps leaves no trace.
                    ApplyVolumen(volumenBajo);
                    bajando = 0;
                    envolventeHecha = 1;
                } else {
                    // With a full level of 0.8 the steady one is 0.32 and the step 0.48 / 75 =
                    // 0.0064; the first tick of the fall gives 74 x 0.0064 + 0.32 = 0.7936.
                    ApplyVolumen(float(TICKS_BAJADA - contador) * pasoVolumen + volumenBajo);
                }
            } else if (contador > TICKS_PLENO) {
                // Reached on tick 126. The counter restarts because the fall is measured from its
                // own beginning.
                contador = 0;
                bajando = 1;
                const float v = VolumenEfectos();
                volumenBajo = v * 0.4f;
                pasoVolumen = (v - volumenBajo) * 0.013333334f;
            }
        }
        // The countdown moves only for a timed alarm. A count of 3 runs out on the third tick, and
        // the fade starts with the next one.
        if (temporizada && --cuenta <= 0) {
            estado = APAGANDOSE;
            cuenta = TICKS_APAGADO;
        }
    } else if (estado == APAGANDOSE) {
        cuenta--;
        // Fades in a straight line over 50 ticks: with volumenBajo at 0.32, 25 ticks left give
        // 0.16 and the last tick gives 0.
        ApplyVolumen(float(cuenta) * 0.02f * volumenBajo);
        if (cuenta <= 0) {
            estado = APAGADA;
            temporizada = 0;
            Luces(MSG_LUZ_ALARMA_APAGADA);
            StopSonido();
            plat::Traza("Alarma \"%s\": calla", nombre.c_str());
        }
    }
}

// One routine both writes and reads, so the order of the calls is the saved layout itself.
void CAlarma::Serialize(CCursorGrabacion& c) {
    // The siren is a kept sound of the world's sound manager, which saves it with its handle and
    // brings it back under that handle before the script is read: the alarm takes its handle back
    // rather than start a second siren.
    int32_t handle = sonido, numLuces = int32_t(luces.size());
    c.U8(cargado);
    c.U8(temporizada);
    c.Relleno(2);
    c.I32(cuenta);
    c.I32(tiempo);
    c.Cuenta(numLuces, 4096);
    c.I32(estado);
    c.I32(handle);
    // The state is checked before the countdown because it decides that number's range: 0 to 50
    // while dying away, nearly any value otherwise.
    if (!c.Escribe() && !c.Fallo() && (estado < APAGADA || estado > APAGANDOSE)) c.Falla();
    // The countdown steps down while the alarm dies away, and once a tick while a timed one sounds.
    if (!c.Escribe() && !c.Fallo() &&
        CompruebaRango(cuenta, estado == APAGANDOSE ? 0 : INT32_MIN + 1, estado == APAGANDOSE ? TICKS_APAGADO : INT32_MAX,
                       "alarm countdown") != 0)
        c.Falla();
    const bool hay = c.Presencia(!luces.empty());
    // After a failure the list is left empty, so an unchecked count never sizes it and the loop
    // below has nothing to do.
    if (!c.Escribe()) luces = std::vector<CLuz>(hay && !c.Fallo() ? size_t(numLuces) : 0);
    for (CLuz& l : luces) {
        // The lamp is found again by its name.
        c.Relleno(4);
        char n[32] = {};
        if (c.Escribe()) CopiaNombre(n, sizeof n, l.nombre.c_str());
        c.Nombre(n, sizeof n);
        // The reference starts out empty, and ResolveLuces has to run again after the read.
        if (!c.Escribe()) l = CLuz{CRefBicho(), n};
    }
    c.Texto(nombre);
    c.U8(audible);
    c.Relleno(3);
    c.F32(volumen);
    c.U32(codigoSonido);
    c.U8(sonidoIniciado);
    c.Relleno(3);
    c.I32(contador);
    c.U8(envolventeHecha);
    c.U8(bajando);
    c.Relleno(2);
    c.F32(volumenBajo);
    c.F32(pasoVolumen);
    // The sounding count steps up once a tick.
    if (!c.Escribe() && !c.Fallo() && CompruebaRango(contador, 0, INT32_MAX - 1, "alarm count") != 0) c.Falla();
    if (c.Escribe() || c.Fallo()) return;
    // Taken over only once the whole block has read well, so a failed read does not leave the
    // alarm holding a handle from bad data.
    sonido = handle;
    if (estado != APAGADA && sonidoIniciado)
        plat::Traza("Alarma \"%s\": sigue sonando tras la carga, sonido %d", nombre.c_str(), sonido);
}

int32_t CGestorAlarmas::Serialize(CCursorGrabacion& c) {
    if (!c.Escribe()) Free();
    int32_t n = int32_t(m_alarmas.size());
    c.U8(m_cargado);
    c.Relleno(3);
    c.Cuenta(n, 4096);
    const bool hay = c.Presencia(!m_alarmas.empty());
    if (!c.Escribe()) m_alarmas.resize(hay && !c.Fallo() ? size_t(n) : 0);
    for (CAlarma& a : m_alarmas)
        a.Serialize(c);
    // A failed read ends with no alarms at all, not with a partly filled list.
    if (!c.Escribe() && c.Fallo()) Free();
    return c.Resultado();
}

int32_t CGestorAlarmas::Load(const CNodoEtiqueta* nodo) {
    Free();
    const CNodoEtiqueta* lista = nodo ? nodo->GetHijo("LISTA_ALARMAS") : nullptr;
    const int n = lista ? lista->GetNumItems() : 0;
    // A negative number of items would turn into a huge size, hence the test.
    m_alarmas.resize(size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        // An alarm without a name still takes up its place, so an index always matches the
        // position in LISTA_ALARMAS.
        m_alarmas[size_t(i)].Load(lista->GetItem(i));
        if (!m_alarmas[size_t(i)].cargado) plat::Traza("Alarmas: la alarma %d no tiene NOMBRE", i);
    }
    m_cargado = 1;
    return 0;
}

void CGestorAlarmas::Free() {
    // Each alarm stops its own siren here, while its handle is still at hand.
    for (CAlarma& a : m_alarmas)
        a.Free();
    m_alarmas.clear();
    m_cargado = 0;
}

void CGestorAlarmas::ResolveLuces() {
    for (CAlarma& a : m_alarmas)
        a.ResolveLuces();
}

void CGestorAlarmas::Update() {
    for (CAlarma& a : m_alarmas)
        a.Update();
}

int32_t CGestorAlarmas::FindAlarma(const char* nombre) const {
    // Upper and lower case are treated alike, and the first of two equal names wins. A null name
    // finds nothing.
    for (size_t i = 0; nombre && i < m_alarmas.size(); ++i)
        if (m_alarmas[i].cargado && strcasecmp(m_alarmas[i].nombre.c_str(), nombre) == 0) return int32_t(i);
    return -1;
}

void CGestorAlarmas::Start(int32_t i, int32_t tiempo) {
    CAlarma* a = GetAlarma(i);
    if (!a) return;
    // From off, 100 sounds for 100 ticks and then fades, while 0 or less sounds until stopped. For
    // an alarm already sounding, these two fields are all that changes, so the new time replaces
    // the old one.
    a->temporizada = tiempo > 0 ? 1 : 0;
    a->cuenta = tiempo;
    a->Start();
}

void CGestorAlarmas::Stop(int32_t i) {
    if (CAlarma* a = GetAlarma(i)) a->Stop();
}

void CGestorAlarmas::Dispara(int32_t i) {
    CAlarma* a = GetAlarma(i);
    if (!a) return;
    // Always timed, unlike Start: from off, a TIEMPO of 0 begins to fade after a single tick
    // instead of sounding without end.
    a->temporizada = 1;
    a->cuenta = a->tiempo;
    a->Start();
}

// Mutes the siren but leaves the lamps and the countdown as they are. A later start from off makes
// it audible again; one made while it still sounds does not.
void CGestorAlarmas::Silencia(int32_t i) {
    if (CAlarma* a = GetAlarma(i)) a->SetAudible(false);
}
