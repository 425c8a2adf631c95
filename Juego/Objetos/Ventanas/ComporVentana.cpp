// The window behaviour: reading, attaching, the lookers and the grenadiers' countdown, the messages and
// the saved form. The places computed at world insertion live in ComporVentanaLugares.cpp.
#include "Juego/Objetos/Ventanas/ComporVentana.h"

#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Grabacion/Serializacion.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The death cause "EXPLOSION" and the explosion kind a window passes on to its counterpart.
constexpr int32_t CAUSA_EXPLOSION = 11, EXPLOSION_VENTANA = 8;

// Flag fields in the record are bytes holding 0 or 1; an absent key takes def.
uint8_t Bool(const CNodoEtiqueta* n, const char* clave, bool def) {
    return n->GetBool(clave, def) ? 1 : 0;
}

// The sector under a point of a scenario, else the one that holds its x, y.
CSector* SectorDe(int32_t escenario, const float* p) {
    CServiciosMundo* m = GetServiciosMundo();
    // GetSectorBajo has the first say. What GetSectorEncima returns goes out unchecked, so
    // CalculaSalto and LugarColgado test posicion.sector for null before they walk from it.
    CSector* s = m->GetSectorBajo(escenario, p);
    return s ? s : m->GetSectorEncima(escenario, p);
}

// Reads or writes a list's length and refuses anything outside 0 to MAX_MIRONES, so 1024 passes
// and 1025 fails. Serialize calls it before sizing a vector, so a damaged count never becomes an
// allocation. The limit holds when writing too.
int32_t Cuenta(int32_t e, int32_t* n, CFlujoGrabacion* f) {
    if (SerializeI32(e, n, f) != 0) return 1;
    if (*n < 0 || *n > ComporVentana::MAX_MIRONES) {
        plat::Traza("ComporVentana: %d mirones en la partida", *n);
        return 1;
    }
    return 0;
}

} // namespace

ComporVentana::ComporVentana() {
    Limpia();
}

// Puts the settings, the record, the countdown and both looker lists back to their initial values.
// It leaves m_pBicho, the entity's flags and the drawing alone; ClearBicho deals with those.
void ComporVentana::Limpia() {
    // Clearing the first character is enough to empty a name: OnInsertaEnMundo looks for a cable
    // only when that character is set.
    m_cable[0] = m_canalon[0] = 0;
    m_clonar = m_mirarDesdeClon = m_mejorAnguloForzadoClon = m_colarseDesdeClon = 0;
    m_enListas = m_salidaPendiente = 0;
    m_clonGancho = m_clonSuelo = m_clonSinDummys = 0;
    m_cuentaGranaderos = 0;
    m_ticksGranaderos = 20;
    m_mejorAnguloClon = 0;
    m_info = CInfoVentana();
    m_mirones.clear();
    m_unidades.clear();
}

void ComporVentana::Traza(const char* que) const {
    plat::Traza("Ventana %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

// --- reading -----------------------------------------------------------------------------------

int32_t ComporVentana::Load(CNodoEtiqueta* nodo) {
    // Clears first, so a second Load keeps nothing of the previous one. A null node is a valid
    // call: CreaClon makes it to get the defaults and the countdown length, then fills the record
    // itself.
    Reset();
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    CInfoVentana& v = m_info;
    // Set even without a node; CreaClon puts it back to 0. CalculaSalto gives no landing when it
    // is 0, and the height of a passed-on explosion depends on it.
    v.autorada = 1;
    CServiciosMundo* mundo = GetServiciosMundo();
    if (nodo) {
        if (const CNodoEtiqueta* pos = nodo->GetHijo("POS")) {
            char esc[33];
            pos->GetCadena("ESC", esc, sizeof esc, "");
            pos->GetVector3("XYZ", v.posicion.pos, 0, 0, 0);
            const int32_t e = esc[0] ? mundo->GetNumEscenario(esc) : -1;
            if (e < 0) plat::Traza("ComporVentana: el escenario \"%s\" de su POS no existe", esc);
            // An unknown scenario is traced but does not fail the load: the window is placed in
            // scenario 0. This must be settled before the sector lookup below and those for the
            // jump and gutter points.
            v.escenario = e < 0 ? 0 : e;
            v.posicion.sector = SectorDe(v.escenario, v.posicion.pos);
            // The jump point starts as the window's own place, sector included, so this copy has
            // to follow the sector lookup. XYZ_SALTO may replace it further down.
            v.salto = v.posicion;
            if (!LeeAnguloDato(nodo, "ANGULO", "ComporVentana", &v.anguloVentana)) return 1;
            if (nodo->GetHijo("MEJOR_ANGULO")) {
                v.tieneMejorAngulo = 1;
                v.mejorAnguloForzado = Bool(nodo, "MEJOR_ANGULO_FORZADO", false);
                if (!LeeAnguloDato(nodo, "MEJOR_ANGULO", "ComporVentana", &v.mejorAngulo)) return 1;
            }
            v.colocada = 1;
        }
        if (const CNodoEtiqueta* marco = nodo->GetHijo("MARCO_VENTANA")) {
            // The frame counts only when both points and the height are given. With any of them
            // absent tieneMarco stays 0, and then Dibuja draws nothing and LugarColgado finds no
            // hanging place.
            if (marco->GetHijo("MARCO_P1") && marco->GetHijo("MARCO_P2") && marco->GetHijo("ALTURA_MARCO")) {
                v.tieneMarco = 1;
                v.alturaMarco = marco->GetFloat("ALTURA_MARCO", 1.0f);
                marco->GetVector3("MARCO_P1", v.puntosMarco[0], 0, 0, 0);
                marco->GetVector3("MARCO_P2", v.puntosMarco[1], 0, 0, 0);
            }
        }
        if (nodo->GetHijo("POS_REF_ASOMADO")) {
            v.tieneRefAsomado = 1;
            nodo->GetVector3("POS_REF_ASOMADO", v.refAsomado, 0, 0, 0);
        }
        if (nodo->GetHijo("CLONAR") && nodo->GetBool("CLONAR", false)) {
            // The clone's settings are only stored here; CreaClon applies them when the window
            // enters the world.
            m_clonar = 1;
            if (!LeeAnguloDato(nodo, "MEJOR_ANGULO_CLON", "ComporVentana", &m_mejorAnguloClon)) return 1;
            m_mirarDesdeClon = Bool(nodo, "SE_PUEDE_MIRAR_DESDE_CLON", false);
            m_colarseDesdeClon = Bool(nodo, "PUEDEN_COLARSE_DESDE_CLON", false);
            m_mejorAnguloForzadoClon = Bool(nodo, "MEJOR_ANGULO_FORZADO_CLON", false);
            m_clonGancho = Bool(nodo, "CLON_PUEDE_COLGAR_GANCHO", false);
            m_clonSuelo = Bool(nodo, "CLON_TIENE_SUELO", false);
            m_clonSinDummys = Bool(nodo, "CLON_NO_DIBUJA_DUMMYS", false);
        }
        // Ladders are allowed unless the data forbids them, whereas the switches below are off
        // unless given.
        v.escalaPermitida = Bool(nodo, "PUEDE_DESENROLLAR_ESCALA", true);
        if (nodo->GetBool("MIRA", false)) v.flags |= VENTANA_MIRA;
        if (nodo->GetBool("TIENE_SUELO", false)) v.flags |= VENTANA_TIENE_SUELO;
        if (nodo->GetBool("NO_DIBUJA_DUMMYS", false)) v.flags |= VENTANA_NO_DIBUJA_DUMMYS;
        v.tieneDummy = nodo->GetBool("SIN_DUMMY", false) ? 0 : 1;
        // Squeezing, jumping and the cables are read only inside PASA, and the jump's data only
        // inside SALTA. A window with SALTA but no PASA therefore gets no jump at all.
        if (nodo->GetBool("PASA", false)) {
            v.flags |= VENTANA_PASA;
            // Without the tag the field keeps the default of the record's base.
            if (nodo->GetHijo("SOLO_CANIJOS")) v.soloCanijos = Bool(nodo, "SOLO_CANIJOS", false);
            v.colarse = Bool(nodo, "COLARSE", false);
            if (nodo->GetBool("SALTA", false)) {
                v.flags |= VENTANA_SALTA;
                if (nodo->GetHijo("XYZ_EMPIEZA_SALTO")) {
                    v.tieneInicioSalto = 1;
                    nodo->GetVector3("XYZ_EMPIEZA_SALTO", v.inicioSalto, 0, 0, 0);
                }
                if (nodo->GetHijo("XYZ_SALTO")) {
                    nodo->GetVector3("XYZ_SALTO", v.salto.pos, 0, 0, 0);
                    v.salto.sector = SectorDe(v.escenario, v.salto.pos);
                }
                if (nodo->GetHijo("POS_CANALON")) {
                    nodo->GetVector3("POS_CANALON", v.canalonLugar.pos, 0, 0, 0);
                    v.canalonLugar.sector = SectorDe(v.escenario, v.canalonLugar.pos);
                    nodo->GetCadena("CANALON", m_canalon, sizeof m_canalon, "");
                }
                // Only the name is kept at this point; OnInsertaEnMundo turns it into a cable
                // pointer.
                nodo->GetCadena("CABLE", m_cable, sizeof m_cable, "");
            }
        }
    }
    m_ticksGranaderos = 20;
    int32_t ticks = 0;
    static int32_t indice = -1;
    // The parameter counts only when it is found and positive; otherwise the 20 ticks set above
    // stand.
    if (GetParametroGlobalInt("TICKS_VENTANA_INTERESANTE_GRANADEROS", &indice, &ticks) == 0 && ticks > 0)
        m_ticksGranaderos = ticks;
    // The height level: the first of the scenario's three levels at least as high as the lean-out point.
    v.nivelAltura = 3;
    CMundo* m = GetMundo();
    const char* nombre = mundo->GetNombreEscenario(v.escenario);
    const CDescripcionEscenario* desc = m && nombre ? m->GetDescripcionEscenario(nombre) : nullptr;
    if (desc)
        for (int32_t i = 0; i < 3; i++)
            if (desc->GetAlturaVision(i) >= v.refAsomado[2]) {
                // With vision heights of 20, 60 and 100, a lean-out point at z 50 gives level 1
                // and one at z 120 leaves 3. Level 3 also remains when the scenario has no
                // description.
                v.nivelAltura = i;
                break;
            }
    v.SincronizaInterfaz();
    return 0;
}

// --- attaching ---------------------------------------------------------------------------------

void ComporVentana::Publica() {
    // A damaged record may name no entity.
    if (m_pBicho) m_pBicho->SetTipoObjeto(TPB_VENTANA, static_cast<CDatosVentanaMapa*>(&m_info));
}

// Load, or CreaClon for a clone, must have filled the record's flags before this runs, because the
// entity's look and jump marks are taken from them here and nowhere else.
int32_t ComporVentana::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    Publica();
    bicho->Flags(PALABRA_MUNDO) |= MUNDO_VENTANA;
    m_info.propia = bicho;
    uint32_t& obj = bicho->Flags(PALABRA_OBJETO);
    // The passage mark goes on whatever the flags say; only the look and jump marks depend on
    // them.
    obj |= OBJ_PASO;
    if (m_info.flags & VENTANA_MIRA) obj |= OBJ_MIRA;
    if (m_info.flags & VENTANA_SALTA) obj |= OBJ_SALTA;
    m_info.SincronizaInterfaz();
    return 0;
}

void ComporVentana::ClearBicho() {
    if (m_pBicho) {
        // The entity's kind data is withdrawn only if it is still this record, so data published
        // by something else survives. The cast gives the same base pointer that Publica handed
        // over.
        if (m_pBicho->GetDatosTipo() == static_cast<CDatosVentanaMapa*>(&m_info))
            m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        // The object word is cleared whole, while the world word loses just the window bit and
        // keeps the others.
        m_pBicho->Flags(PALABRA_OBJETO) = 0;
        m_pBicho->Flags(PALABRA_MUNDO) &= ~MUNDO_VENTANA;
    }
    m_info.propia = nullptr;
    m_dibujo.Free();
    CComportamiento::ClearBicho();
}

void ComporVentana::Dibuja() {
    // Freeing first lets the method run again, and leaves no old lines behind when there is no
    // longer a frame.
    m_dibujo.Free();
    if (!m_pBicho || !m_info.tieneMarco) return;
    const float* a = m_info.puntosMarco[0];
    const float* b = m_info.puntosMarco[1];
    const float h = m_info.alturaMarco;
    // A point at fraction t of the way from the first frame point to the second, raised by z. With
    // points (0,0,10) and (20,0,10) and a height of 30, the upright bar runs from (10,0,10) to
    // (10,0,40).
    auto punto = [&](float t, float z) {
        return std::array<float, 3>{a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t + z};
    };
    // The frame round the opening and its two cross bars.
    const std::array<float, 3> tramos[][2] = {{punto(0, 0), punto(1, 0)},         {punto(0, h), punto(1, h)},
                                              {punto(0, 0), punto(0, h)},         {punto(1, 0), punto(1, h)},
                                              {punto(0.5f, 0), punto(0.5f, h)}, {punto(0, h / 2), punto(1, h / 2)}};
    // Six segments of two points with three coordinates each: 36 floats in a row.
    std::vector<float> s;
    for (const auto& t : tramos)
        for (const auto& p : t)
            s.insert(s.end(), p.begin(), p.end());
    if (m_dibujo.Crea(m_pBicho->GetEscenario(), s, 96, 64, 32) == 0) Traza("marco dibujado");
}

void ComporVentana::Restaura() {
    if (!m_pBicho) return;
    // A counterpart the saved game named but did not bring back (a cut save) is gone: forget it before
    // anything reads it.
    bool enMundo = false;
    if (CMundo* mundo = GetMundo(); mundo && m_info.contraparte) {
        // The list is circular, its head being a sentinel without an item, so the walk ends on
        // coming back to it. Only addresses are compared: the counterpart's pointer may be stale
        // and must not be followed here.
        const CLista<CBicho*>& l = mundo->GetBichos().GetElementos();
        for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza() && !enMundo; n = n->m_sig)
            enMundo = static_cast<const CNodoLista<CBicho*>*>(n)->m_item == m_info.contraparte;
    }
    if (!enMundo) m_info.contraparte = nullptr;
    // From here the record is published again and the cables are looked up by name. The landing,
    // ladder and hook places are not recalculated, nor is a clone built.
    Publica();
    m_info.pCable = m_info.cable[0] ? FindCable(m_info.cable) : nullptr;
    m_info.pCanalon = m_info.canalon[0] ? FindCable(m_info.canalon) : nullptr;
    m_info.SincronizaInterfaz();
    Dibuja();
}

void ComporVentana::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    m_pBicho->UpdateZonaSeleccion();
    // The clone comes first because LugarColgado, behind both the ladder and the hook places,
    // gives up without a counterpart. A clone's own m_clonar is 0, so it never builds another.
    if (m_clonar) CreaClon();
    if (m_info.flags & VENTANA_SALTA) {
        m_info.pCable = m_cable[0] ? FindCable(m_cable) : nullptr;
        m_info.pCanalon = m_canalon[0] ? FindCable(m_canalon) : nullptr;
        if (m_cable[0] && !m_info.pCable) Traza("su CABLE no existe");
        // The landing flag is raised only when a landing was really found, so a window can have
        // the jump flag without it.
        if (CalculaSalto()) m_info.flags |= VENTANA_ATERRIZAJE;
    }
    if (m_info.escalaPermitida) CalculaEscala();
    if (m_clonar && m_clonGancho) CalculaGanchoClon();
    // The facade attached the window before its clone existed: the points on the facade are taken now
    // that the counterpart's frame can be read.
    if (const CInfoFachada* f = m_info.GetInfoFachada()) {
        m_info.AttachFachada(f);
        if (CInfoVentana* otra = GetInfoVentana(m_info.contraparte)) otra->AttachFachada(f);
    }
    m_info.SincronizaInterfaz();
    char texto[96];
    std::snprintf(texto, sizeof texto, "en el mundo (flags 0x%02x, fachada %d, contraparte %s)", m_info.flags,
                  m_info.idFachada, m_info.contraparte ? m_info.contraparte->GetNombre() : "-");
    Traza(texto);
    Dibuja();
}

// --- lookers, lists and the tick ----------------------------------------------------------------

void ComporVentana::EntraListas() {
    // Already listed: cancelling the pending exit is enough, and adding the entity again would
    // list it twice.
    if (m_enListas) {
        m_salidaPendiente = 0;
        return;
    }
    if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, CMundo::CAT_VISI | CMundo::CAT_EJEC);
    m_enListas = 1;
    m_salidaPendiente = 0;
}

// Called only from Tick, once neither lookers nor the countdown need the window; the message
// handlers just request the exit through m_salidaPendiente.
void ComporVentana::SaleListas() {
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, CMundo::CAT_VISI | CMundo::CAT_EJEC);
    m_enListas = m_salidaPendiente = 0;
}

void ComporVentana::Miron(CBicho* unidad) {
    if (!unidad || !m_pBicho) return;
    // A unit that is already looking has its age set back to 0 instead of getting a second entry.
    for (CMiron& x : m_mirones)
        if (x.bicho.Get() == unidad) {
            x.edad = 0;
            return;
        }
    CMiron nuevo;
    nuevo.bicho.Set(unidad);
    m_mirones.push_back(nuevo);
    m_unidades.push_back(unidad);
    // The first looker brings the window into the lists. If the grenadiers' countdown already
    // holds it there, EntraListas just cancels an exit that may be pending.
    if (m_mirones.size() == 1) EntraListas();
}

void ComporVentana::Tick() {
    if (!m_pBicho) return;
    for (size_t i = 0; i < m_mirones.size();) {
        CMiron& x = m_mirones[i];
        CBicho* b = x.bicho.Get();
        // A looker seen at age 0 reaches 50 after fifty ticks and is dropped on the next one. A
        // reference that no longer yields a unit is dropped at once.
        if (x.edad >= EDAD_MIRON || !b) {
            for (size_t j = 0; j < m_unidades.size(); j++)
                if (m_unidades[j] == b) {
                    m_unidades.erase(m_unidades.begin() + std::ptrdiff_t(j));
                    break;
                }
            m_mirones.erase(m_mirones.begin() + std::ptrdiff_t(i));
            // The erase moved the next looker into position i, so the index must not advance.
            continue;
        }
        x.edad++;
        i++;
    }
    // This only asks for the exit. While the countdown runs the request is repeated each tick, and
    // the test at the end holds it back until the count is 0.
    if (m_mirones.empty() && m_enListas) m_salidaPendiente = 1;
    if (m_cuentaGranaderos > 0 && --m_cuentaGranaderos == 0)
        m_pBicho->Flags(PALABRA_OCUPADA) &= ~MUNDO_GRANADEROS;
    if (m_salidaPendiente && m_mirones.empty() && m_cuentaGranaderos == 0) SaleListas();
}

// What datos points to depends on the code: a CDatosImpacto for an impact, an entity for the look
// and sibling messages. The remaining cases ignore it.
void ComporVentana::RecibeMensaje(int32_t codigo, void* datos) {
    switch (codigo) {
    case MSG_IMPACTO: {
        const auto* impacto = static_cast<const CDatosImpacto*>(datos);
        CBicho* otra = m_info.contraparte;
        if (!impacto || !otra || !otra->GetComportamiento() || impacto->causa.codigo != CAUSA_EXPLOSION)
            return;
        CMundo* m = GetMundo();
        if (!m) return;
        float p[3] = {otra->GetPosicion()[0], otra->GetPosicion()[1], otra->GetPosicion()[2]};
        // The counterpart's position was copied so that its height can be raised: by 55 when this
        // window was read from data, by 10 when it is a clone.
        p[2] += m_info.autorada ? 55.0f : 10.0f;
        m->Explosion(p, otra->GetSector(), EXPLOSION_VENTANA);
        Traza("la explosion pasa al otro lado");
        return;
    }
    case MSG_VENTANA_MIRAR:
        Miron(static_cast<CBicho*>(datos));
        return;
    case MSG_VENTANA_HERMANA: {
        auto* otra = static_cast<CBicho*>(datos);
        // Null or the window itself means no counterpart. Only this side is linked; the other
        // window needs a message of its own.
        m_info.contraparte = otra && otra != m_pBicho ? otra : nullptr;
        m_info.SincronizaInterfaz();
        return;
    }
    case MSG_VENTANA_LIBERA:
        // This side is released even without a counterpart; GetInfoVentana gives null when there
        // is no record to release on the other.
        m_info.enUso = 0;
        m_info.SincronizaInterfaz();
        if (CInfoVentana* otra = GetInfoVentana(m_info.contraparte)) {
            otra->enUso = 0;
            otra->SincronizaInterfaz();
        }
        return;
    case MSG_VENTANA_INTERESANTE:
        if (!m_pBicho) return;
        m_pBicho->Flags(PALABRA_OCUPADA) |= MUNDO_GRANADEROS;
        // A repeated message restarts the countdown rather than adding to it: with 5 ticks left it
        // goes back to the full 20.
        m_cuentaGranaderos = m_ticksGranaderos;
        EntraListas();
        return;
    case MSG_VENTANA_NO_INTERESANTE:
        if (!m_pBicho) return;
        m_pBicho->Flags(PALABRA_OCUPADA) &= ~MUNDO_GRANADEROS;
        m_cuentaGranaderos = 0;
        // The mark goes now, but the window stays listed until a Tick finds no lookers either.
        if (m_enListas) m_salidaPendiente = 1;
        return;
    default:
        return;
    }
}

// --- saving ------------------------------------------------------------------------------------

int32_t ComporVentana::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Handed to the helpers that open and fail a record, so that they can empty the behaviour.
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    // 164 bytes: the names, the clone flags, the list bytes, the countdown and the clone's best angle.
    uint8_t relleno[3] = {};
    // Two names of 70, nine flag bytes, three of padding and three 4-byte numbers make the 164.
    // Changing any size changes the saved form.
    int32_t r = SerializeDatos(f, e, m_cable, 70) | SerializeDatos(f, e, m_canalon, 70) |
                SerializeU8(e, &m_clonar, f) | SerializeU8(e, &m_mirarDesdeClon, f) |
                SerializeU8(e, &m_mejorAnguloForzadoClon, f) | SerializeU8(e, &m_colarseDesdeClon, f) |
                SerializeU8(e, &m_enListas, f) | SerializeU8(e, &m_salidaPendiente, f) |
                SerializeU8(e, &m_clonGancho, f) | SerializeU8(e, &m_clonSuelo, f) |
                SerializeU8(e, &m_clonSinDummys, f) | SerializeDatos(f, e, relleno, 3) |
                SerializeI32(e, &m_cuentaGranaderos, f) | SerializeI32(e, &m_ticksGranaderos, f) |
                SerializeU32(e, &m_mejorAnguloClon, f);
    if (r) return falla();
    if (!e) {
        // The names come from the saved data as raw bytes, so a terminator is forced before they
        // are used as strings.
        m_cable[69] = m_canalon[69] = 0;
        // The countdown can never exceed its starting value: 20 of 20 is accepted, 21 of 20 fails
        // the load.
        if (m_cuentaGranaderos < 0 || m_ticksGranaderos < 0 || m_cuentaGranaderos > m_ticksGranaderos ||
            m_enListas > 1 || m_salidaPendiente > 1) {
            plat::Traza("ComporVentana: cuenta de granaderos %d fuera de rango en la partida",
                        m_cuentaGranaderos);
            return falla();
        }
    }
    int32_t n = int32_t(m_mirones.size());
    if (Cuenta(e, &n, f) != 0) return falla();
    if (!e) m_mirones.resize(size_t(n));
    for (CMiron& x : m_mirones) {
        CBicho* b = x.bicho.Get();
        if (SerializeI32(e, &x.edad, f) != 0 || SerializeRefBicho(e, &b, f) != 0) return falla();
        if (!e) {
            // An age of exactly 50 is valid, since Tick leaves a looker at that age until its next
            // pass.
            if (x.edad < 0 || x.edad > EDAD_MIRON || !b) return falla();
            x.bicho.Set(b);
        }
    }
    if (m_info.Serialize(e, f) != 0) return falla();
    n = int32_t(m_unidades.size());
    if (Cuenta(e, &n, f) != 0) return falla();
    if (!e) m_unidades.assign(size_t(n), nullptr);
    for (CBicho*& b : m_unidades)
        if (SerializeRefBicho(e, &b, f) != 0) return falla();
    // A read replaced the record's contents, so it is published again; Publica copes with there
    // being no entity yet.
    if (!e) Publica();
    return 0;
}
