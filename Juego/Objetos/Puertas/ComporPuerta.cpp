// The hinged door: reading, attaching, world insertion, the opening and closing machine, the
// messages that force, break, cut and unlock it, and its saved form.
#include "Juego/Objetos/Puertas/ComporPuerta.h"

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Puertas/CDatosPuertas.h"
#include "Juego/Volumenes/VolumenesCirculo.h"
#include "Juego/Volumenes/VolumenesPared.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Grabacion/Serializacion.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// The alarm's duration ("PUERTA_TICKS_SONANDO_ALARMA") and sound code ("PUERTA_FLI_ALARMA": its first four
// characters, the first in the high byte); false without them.
bool ParametrosAlarma(int32_t* ticks, uint32_t* codigo) {
    static int32_t indiceTicks = -1;
    if (GetParametroGlobalInt("PUERTA_TICKS_SONANDO_ALARMA", &indiceTicks, ticks) != 0 || *ticks <= 0)
        return false;
    const CParametrosGlobales* p = g_pParametrosGlobales;
    const CParametrosGlobales::CDatoNombre* d = p ? p->GetDato(p->FindDato("PUERTA_FLI_ALARMA")) : nullptr;
    // The parameter must exist and be text; without a parameter set d is null and the door has no
    // alarm.
    if (!d || d->tipo != CParametrosGlobales::DATO_STR) return false;
    *codigo = 0;
    // Packs the characters from the high byte down and fills a short text with zero bytes: "AB"
    // gives 0x41420000.
    for (size_t i = 0; i < 4; ++i)
        *codigo = *codigo << 8 | (i < d->valorTexto.size() ? uint8_t(d->valorTexto[i]) : 0u);
    return true;
}

// The death cause "EXPLOSION".
constexpr int32_t CAUSA_EXPLOSION_PUERTA = 11;
// Binary angles: the full turn is 2^32, so unsigned sums wrap by themselves and -GRADOS_90 is
// 0xC0000000, that is 270 degrees.
constexpr uint32_t GRADOS_90 = 0x40000000u, GRADOS_180 = 0x80000000u;
// Mask A bit of a door: the units that can go through doors meet it with the same ability bit.
constexpr uint32_t MASCARA_A_PUERTA = 0x4u;
// 7.5 degrees as a binary angle: a full opening is 12 of them.
constexpr uint32_t PASO_HOJA = 0x05555555u;

// The array type admits only literals of four characters. "ABPT" becomes 0x41425054.
constexpr uint32_t Codigo4(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
           uint32_t(uint8_t(t[3]));
}
constexpr uint32_t SONIDO_ABRE = Codigo4("ABPT"), SONIDO_CIERRA = Codigo4("CEPU"),
                   SONIDO_FIN = Codigo4("PTZO");

// The index found is the value stored, so the order of a word list is part of the data's meaning:
// "BUCEAR" in the mode list gives 2. Letter case counts, and an unknown word gives def.
int32_t Palabra(const char* texto, const char* const* palabras, int32_t n, int32_t def) {
    for (int32_t i = 0; i < n; i++)
        if (std::strcmp(texto, palabras[i]) == 0) return i;
    return def;
}

// The names stand in the order of the state values, and the range test keeps a bad state from
// reading outside the table.
const char* NombreEstado(int32_t e) {
    static const char* const nombres[] = {"cerrada", "abierta", "moviendose", "forzada", "destrozada"};
    return e >= 0 && e <= PUERTA_DESTROZADA ? nombres[e] : "?";
}

// A point with its sector: 12 bytes and the sector reference.
int32_t SerializeLugar(int32_t e, float* pos, CSector** sector, CFlujoGrabacion* f) {
    return SerializeF32s(e, pos, 3, f) | SerializeRefEnte(e, sector, f);
}

// Used in both directions. On reading, the range is checked before the caller sizes a list, so a
// damaged count can't ask for a huge one.
int32_t Cuenta(int32_t e, int32_t* n, int32_t max, CFlujoGrabacion* f) {
    if (SerializeI32(e, n, f) != 0) return 1;
    if (*n < 0 || *n > max) {
        plat::Traza("ComporPuerta: %d elementos en la partida", *n);
        return 1;
    }
    return 0;
}

} // namespace

ComporPuerta::ComporPuerta() {
    Limpia();
}

// The path search holds the address of m_paso, a member of this object, so the passage must be
// taken out before the object goes. The footprints take themselves out in their own destructors.
ComporPuerta::~ComporPuerta() {
    QuitaPaso();
}

// Returns every field to its unloaded value but does not touch the registered passage: Load and
// Serialize take that out first. Footprints leave their sectors before the rest is cleared.
void ComporPuerta::Limpia() {
    QuitaVolumenes();
    m_hojas[0].Close();
    m_hojas[1].Close();
    m_tieneMarco = m_derriboEsperando = m_derriboRecibido = 0;
    m_animar = 1;
    m_radioCharco = 0;
    std::memset(m_posCharco, 0, sizeof m_posCharco);
    m_estado = PUERTA_CERRADA;
    m_claveZona = m_ticksMovimiento = 0;
    m_interior = 0;
    m_modelo[0] = m_modeloDoble[0] = m_cambioMapa[0] = 0;
    m_indiceCambioMapa = -1;
    m_anguloHoja[0] = m_anguloHoja[1] = m_anguloCruce = 0;
    m_ancho = m_alto = m_grosor = 0;
    std::memset(m_posModelo, 0, sizeof m_posModelo);
    std::memset(m_posModeloDoble, 0, sizeof m_posModeloDoble);
    m_doble = m_forzadaUnaVez = 0;
    m_abriendo = 1;
    m_alarmaSonando = 0;
    m_codigoAlarma = 0;
    m_ticksAlarma = m_sonidoAlarma = 0;
    m_alturaZona = 0.0f;
    m_ticksEspera = m_numHojas = 0;
    m_datos = CDatosPuerta();
    m_visitantes.clear();
    m_listaReservada.clear();
    m_reservado = nullptr;
    m_ruidoAlarma = -1;
    m_pRuidoAlarma = nullptr;
    m_usuarios = 0;
    // Type 2 is the default zone, the plane of the leaves; Load changes it only when it finds one
    // of the pool or circle keys.
    m_tipoZona = 2;
    m_anchoRect = m_largoRect = m_anguloZona = m_anchoCirculo = 0;
}

int32_t ComporPuerta::Reset() {
    QuitaPaso();
    QuitaVolumenes();
    return CComportamiento::Reset();
}

void ComporPuerta::Traza(const char* que) const {
    plat::Traza("Puerta %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

// --- reading -----------------------------------------------------------------------------------

int32_t ComporPuerta::Load(CNodoEtiqueta* nodo) {
    // Reset goes first because it removes the passage, which Limpia leaves alone.
    Reset();
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 0;
    m_alturaZona = nodo->GetFloat("ALTURA_ZONASEL", 0.0f);
    m_doble = nodo->GetBool("DOBLE", false) ? 1 : 0;
    // The leaf count follows from the double flag, 1 or 2, and the loops over leaves rely on it.
    m_numHojas = 1 + m_doble;
    nodo->GetCadena("ABI", m_modelo, sizeof m_modelo, "");
    nodo->GetCadena("ABI_DOBLE", m_modeloDoble, sizeof m_modeloDoble, "");
    m_ancho = nodo->GetInt("ANCHO", 0);
    m_alto = nodo->GetInt("ALTO", 0);
    m_grosor = nodo->GetInt("GROSOR", 0);
    nodo->GetVector3("POS_GRAFICO", m_posModelo, 0, 0, 0);
    if (m_doble) nodo->GetVector3("POS_GRAFICO_DOBLE", m_posModeloDoble, 0, 0, 0);
    m_interior = nodo->GetBool("EN_INTERIOR", false) ? 1 : 0;
    if (const CNodoEtiqueta* marco = nodo->GetHijo("MARCO_PUERTA")) {
        if (marco->GetHijo("MARCO_P1") && marco->GetHijo("MARCO_P2") && marco->GetHijo("ALTURA_MARCO")) {
            float p1[3], p2[3];
            marco->GetVector3("MARCO_P1", p1, 0, 0, 0);
            marco->GetVector3("MARCO_P2", p2, 0, 0, 0);
            const float h = marco->GetFloat("ALTURA_MARCO", 1.0f);
            // Two floor points and a height give the four corners of the frame in order round it.
            // P1 = (0,0,0), P2 = (50,0,0) and a height of 80 give (0,0,0), (50,0,0), (50,0,80) and
            // (0,0,80).
            for (int i = 0; i < 3; i++) {
                m_datos.marco[0][i] = p1[i];
                m_datos.marco[1][i] = p2[i];
                m_datos.marco[2][i] = p2[i];
                m_datos.marco[3][i] = p1[i];
            }
            m_datos.marco[2][2] += h;
            m_datos.marco[3][2] += h;
            m_tieneMarco = 1;
        }
    }
    char texto[70];
    nodo->GetCadena("MODO_AL_ENTRAR", texto, 40, "");
    static const char* const modos[] = {"", "ANDAR", "BUCEAR", "AGACHARSE", "NADAR"};
    m_datos.modoEntrada = Palabra(texto, modos, 5, 0);
    // Bit 1 reverses the opening side: it takes the half turn out of the closed angle and also
    // chooses the side of the default selection zone.
    if (nodo->GetBool("INVERTIR_ANGULO_APERTURA", false)) m_datos.flags |= 1;
    if (const CNodoEtiqueta* pos = nodo->GetHijo("POS")) {
        char esc[32];
        pos->GetCadena("ESC", esc, sizeof esc, "");
        pos->GetVector3("XYZ", m_datos.puntoSalida, 0, 0, 0);
        CServiciosMundo* mundo = GetServiciosMundo();
        // An empty or unknown scenario leaves the door without an exit: it still loads, but
        // ActualizaPaso registers no passage for it.
        const int32_t e = esc[0] ? mundo->GetNumEscenario(esc) : -1;
        if (e >= 0) {
            m_datos.escenarioSalida = e;
            // An angle that can't be read fails the whole load, unlike an unknown scenario, which
            // is only traced.
            if (!LeeAnguloDato(nodo, "ANGULO", "ComporPuerta", &m_datos.anguloSalida)) return 1;
            if (nodo->GetHijo("MEJOR_ANGULO")) {
                m_datos.mejorAnguloDado = 1;
                m_datos.mejorAnguloForzado = nodo->GetBool("MEJOR_ANGULO_FORZADO", false) ? 1 : 0;
                if (!LeeAnguloDato(nodo, "MEJOR_ANGULO", "ComporPuerta", &m_datos.mejorAngulo)) return 1;
            }
            m_datos.salidaDada = 1;
            // The sector below the exit is preferred, then the one above it, for a point given
            // slightly under the floor.
            CSector* s = mundo->GetSectorBajo(e, m_datos.puntoSalida);
            if (!s) s = mundo->GetSectorEncima(e, m_datos.puntoSalida);
            m_datos.sectorSalida = s;
            if (s)
                m_datos.puntoSalida[2] =
                    mundo->GetAlturaPlano(s, m_datos.puntoSalida[0], m_datos.puntoSalida[1]) + 0.1f;
        } else {
            plat::Traza("ComporPuerta: el escenario \"%s\" de su salida no existe", esc);
        }
    }
    m_datos.soldada = nodo->GetBool("ABRIBLE_CON_SOPLETE", false) ? 1 : 0;
    if (m_datos.soldada) nodo->GetCadena("CAMBIO_MAPA", m_cambioMapa, sizeof m_cambioMapa, "");
    m_datos.forzableDesc = nodo->GetBool("FORZABLE", false) ? 1 : 0;
    nodo->GetCadena("TIPO_PUERTA", texto, 32, "");
    static const char* const tipos[] = {
        "PUERTA", "TRAMPILLA_SUBMARINA",       "PASO_ENTRE_INTERIORES", "AGUJERO",
        "AVION",  "PUERTA_SUBMARINA_AGACHADO", "PUERTA_ACUATICA",       "PUERTA_ESCALA"};
    m_datos.tipo = Palabra(texto, tipos, 8, 0);
    m_datos.soloAgachado = nodo->GetBool("SOLO_AGACHADO", false) ? 1 : 0;
    m_datos.soloCanijosDesc = nodo->GetBool("SOLO_CANIJOS", false) ? 1 : 0;
    m_datos.transparente = nodo->GetBool("SE_PUEDE_MIRAR_A_TRAVES", false) ? 1 : 0;
    m_datos.ocultaBuscador = nodo->GetBool("BUSCADOR_NO_ENCUENTRA", false) ? 1 : 0;
    // The key is a denial, so the stored value is inverted: a door that says nothing can be
    // knocked down.
    m_datos.derribable = nodo->GetBool("TIPO_NO_DERRIBABLE", false) ? 0 : 1;
    m_datos.alarmaAlForzar = nodo->GetBool("ALARMAR_AL_FORZAR", false) ? 1 : 0;
    nodo->GetCadena("ANIM_ANTES_ENTRAR", texto, 60, "");
    // Value 2 covers both an empty and an unknown text.
    m_datos.animAntes = std::strcmp(texto, "TIRARSE_POR_TRAMPILLA") == 0 ? 0
                        : std::strcmp(texto, "ABRIR_ESCOTILLA") == 0     ? 1
                                                                         : 2;
    nodo->GetCadena("ANIM_DESPUES_ENTRAR", texto, 60, "");
    m_datos.animDespues = std::strcmp(texto, "BAJADA_TOBOGAN") == 0 ? 0 : 1;
    m_animar = nodo->GetBool("ANIMAR", true) ? 1 : 0;
    // The first key found decides the zone, so a door carrying several of them gets the earliest
    // in this order.
    if (nodo->GetHijo("POS_CHARCO")) {
        m_tipoZona = 0;
        nodo->GetVector3("POS_CHARCO", m_posCharco, 0, 0, 0);
        m_radioCharco = nodo->GetInt("RADIO_CHARCO", 0);
    } else if (nodo->GetHijo("ZONASEL_CHARCO_RECT")) {
        m_tipoZona = 1;
        m_anchoRect = nodo->GetInt("ANCHO", 0);
        m_largoRect = nodo->GetInt("ALTO", 0);
        m_anguloZona = nodo->GetInt("ANGULO", 0);
    } else if (nodo->GetHijo("ZONASEL_CIRC_VERT")) {
        m_tipoZona = 3;
        m_anchoCirculo = nodo->GetInt("ANCHO", 0);
        m_anguloZona = nodo->GetInt("ANGULO", 0);
    }
    // The alarm's sound code comes from the global parameters: without them the door raises none.
    if (m_datos.alarmaAlForzar) {
        // This only tests that the alarm can be raised; EmpiezaAlarma reads the parameters again
        // when the alarm starts.
        int32_t ticks = 0;
        if (!ParametrosAlarma(&ticks, &m_codigoAlarma)) m_datos.alarmaAlForzar = 0;
    }
    // Reset values of the mission's door table: a door missing from it is usable.
    m_datos.inutilizada = 0;
    SincronizaInterfaz();
    return 0;
}

// --- attaching and world insertion --------------------------------------------------------------

int32_t ComporPuerta::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    // What is published is the base part of the record, the view that other code reads. ClearBicho
    // compares against this same cast.
    bicho->SetTipoObjeto(TPB_PUERTA, static_cast<CDatosPuertaMapa*>(&m_datos));
    // Offers passage to the units able to go through doors.
    GetMascarasBicho(bicho).mascaras[0] |= MASCARA_A_PUERTA;
    CServiciosMundo* mundo = GetServiciosMundo();
    const float* p = bicho->GetPosicion();
    // The front standing point: 12 units ahead of the entity, where a unit stands to use it.
    const double phi = double(bicho->GetAngulo()) * 3.14159265358979323846 / 2147483648.0;
    // A door at heading 0 gets the point 12 units further along x, and one at 0x40000000 gets it
    // 12 units further along y.
    float frente[3] = {p[0] + float(12.0 * std::cos(phi)), p[1] + float(12.0 * std::sin(phi)), p[2]};
    CSector* s = mundo->GetSectorBajo(bicho->GetEscenario(), frente);
    // The point is accepted only on a sector with bit 1 among its flags, and then takes that
    // sector's height. Otherwise the entity's own place and sector stand in, so the point is
    // filled in either way.
    if (s && (mundo->GetFlagsSector(s) & 1u)) {
        frente[2] = mundo->GetAlturaPlano(s, frente[0], frente[1]);
        std::memcpy(m_datos.puntoFrente.pos, frente, sizeof frente);
        m_datos.puntoFrente.sector = s;
    } else {
        std::memcpy(m_datos.puntoFrente.pos, p, sizeof frente);
        m_datos.puntoFrente.sector = bicho->GetSector();
    }
    // The outer standing point: beyond the free end of leaf 0, or the entity's own place without a model.
    std::memcpy(m_datos.puntoExterior.pos, p, sizeof frente);
    m_datos.puntoExterior.sector = bicho->GetSector();
    if (m_modelo[0]) {
        // Leaf 0 runs a quarter turn from the heading, to one side or the other by m_interior. The
        // end of the leaf is the hinge plus m_ancho in that direction.
        const double theta = phi + (m_interior ? -1.0 : 1.0) * 3.14159265358979323846 / 2.0;
        const double ct = std::cos(theta), st = std::sin(theta);
        const double ex = m_posModelo[0] + m_ancho * ct, ey = m_posModelo[1] + m_ancho * st;
        // Both sign choices make the normal point along the door's heading. With heading 0,
        // m_interior 0, width 40 and thickness 4, the leaf ends at hinge + (0, 40), the normal is
        // (1, 0), and the point is hinge + (14, 40).
        double nx = m_interior ? -m_ancho * st : m_ancho * st, ny = m_interior ? m_ancho * ct : -m_ancho * ct;
        const double l = std::sqrt(nx * nx + ny * ny);
        // The length is 0 for a door of zero width, which would otherwise divide by zero.
        if (l > 0) {
            nx /= l;
            ny /= l;
        }
        const double d = m_grosor * 0.5 + 12.0;
        float exterior[3] = {float(ex + d * nx), float(ey + d * ny), m_posModelo[2]};
        CSector* se = mundo->GetSectorBajo(bicho->GetEscenario(), exterior);
        if (se && (mundo->GetFlagsSector(se) & 1u)) {
            exterior[2] = mundo->GetAlturaPlano(se, exterior[0], exterior[1]);
            std::memcpy(m_datos.puntoExterior.pos, exterior, sizeof exterior);
            m_datos.puntoExterior.sector = se;
        }
    }
    return 0;
}

void ComporPuerta::ClearBicho() {
    QuitaPaso();
    QuitaVolumenes();
    // The kind is cleared only while the entity still publishes this very record, so a record set
    // by something else since then is left in place.
    if (m_pBicho && m_pBicho->GetDatosTipo() == static_cast<CDatosPuertaMapa*>(&m_datos))
        m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
    if (m_pBicho) ClearMascarasBicho(m_pBicho);
    CComportamiento::ClearBicho();
}

// The entity's name is the token in the table. A door that is not listed gets flags 0, which
// clears all four fields. Needs m_pBicho, which its caller checks.
void ComporPuerta::LeeTablaPuertas() {
    CMundo* m = GetMundo();
    const uint32_t flags = m ? m->GetListasMundo().datosPuertas.GetFlagsPuerta(m_pBicho->GetNombre()) : 0;
    m_datos.candado = flags & PUERTA_CANDADA ? 1 : 0;
    m_datos.cerraduraForzable = flags & PUERTA_CERRADA_CON_LLAVE ? 1 : 0;
    m_datos.bloqueada = flags & PUERTA_BLOQUEADA ? 1 : 0;
    m_datos.inutilizada = flags & PUERTA_INUTILIZADA ? 1 : 0;
}

void ComporPuerta::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    LeeTablaPuertas();
    m_datos.propia = m_pBicho;
    // The restrictions are passed on with |=, so this can add one to the sister but not lift one.
    // The sister's interface copy is refreshed at once, because other code reads that copy.
    if (ComporPuerta* h = Hermana()) {
        h->m_datos.soldada |= m_datos.soldada;
        h->m_datos.candado |= m_datos.candado;
        h->m_datos.soloAgachado |= m_datos.soloAgachado;
        h->m_datos.soloCanijosDesc |= m_datos.soloCanijosDesc;
        h->SincronizaInterfaz();
    }
    const uint32_t grados = m_datos.flags & 1 ? 0 : GRADOS_180;
    // Heading 0 with the flag clear and m_interior 0 gives 180 - 90 = 90 degrees (0x40000000 after
    // wrapping), the same direction SetBicho uses for leaf 0. The open angle, a quarter turn on,
    // is then 180.
    const uint32_t cerrada = m_pBicho->GetAngulo() + grados + (m_interior ? GRADOS_90 : -GRADOS_90);
    m_anguloHoja[0] = m_anguloHoja[1] = cerrada;
    m_anguloCruce = cerrada + GRADOS_90;
    // The angles must be set before this, since each leaf model takes its angle as it is opened.
    ConstruyeHojas();
    PreparaVolumenes();
    CreaZonaSeleccion();
    ActualizaPaso();
    Traza(NombreEstado(m_estado));
}

// True only when every leaf the door counts has its model; a door that counts no leaves gives
// false.
bool ComporPuerta::HojasCargadas() const {
    for (int i = 0; i < m_numHojas && i < 2; i++)
        if (!m_hojas[i].IsAbierto()) return false;
    return m_numHojas > 0;
}

// The leaves' models: the door's own, else the purple stand-in model, else none (the door still works).
void ComporPuerta::ConstruyeHojas() {
    if (!m_modelo[0]) return;
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t esc = m_pBicho->GetEscenario();
    const int32_t capa = m_interior ? 0 : 2;
    // A double door that names one model uses it for both leaves. The name is stored, so Serialize
    // also treats the second leaf as named.
    if (m_doble && !m_modeloDoble[0]) std::memcpy(m_modeloDoble, m_modelo, sizeof m_modelo);
    for (int i = 0; i < m_numHojas && i < 2; i++) {
        CModeloAnimado& hoja = m_hojas[i];
        float* pos = i == 0 ? m_posModelo : m_posModeloDoble;
        if (hoja.Open(esc, i == 0 ? m_modelo : m_modeloDoble, nullptr, 2, capa) != 0 &&
            hoja.Open(esc, "MORADO_PUERTA.ABI", nullptr, 2, capa) != 0) {
            hoja.Close();
            plat::Traza("Puerta %s: la hoja %d no tiene modelo", m_pBicho->GetNombre(), i);
            continue;
        }
        CSector* s = mundo->GetSectorBajo(esc, pos);
        if (!s) s = mundo->GetSectorEncima(esc, pos);
        // Leaf 0 can borrow the entity's sector; the second leaf may stay without one.
        if (!s && i == 0) s = m_pBicho->GetSector();
        hoja.SetPosicion(pos, s);
        hoja.SetAngulo(m_anguloHoja[i]);
    }
    const float w = float(m_ancho), t = float(m_grosor), h = float(m_alto);
    // The outlines are in the leaf's own frame with the hinge at the origin. With width 40 and
    // thickness 4, leaf 0 spans x from 0 to 40 and leaf 1 from 0 to -40, both with y from -2 to 2.
    const float hoja0[8] = {0, -t / 2, w, -t / 2, w, t / 2, 0, t / 2};
    const float hoja1[8] = {0, t / 2, -w, t / 2, -w, -t / 2, 0, -t / 2};
    for (int i = 0; i < 2; i++)
        if (m_hojas[i].IsAbierto()) {
            m_hojas[i].SetPoligono(4, i == 0 ? hoja0 : hoja1, h);
            m_hojas[i].SetModoDibujo(0);
        }
}

// Each leaf's footprint: along the leaf from its hinge, its thickness across (10 when it has none).
void ComporPuerta::PreparaVolumenes() {
    const float medio = float(m_grosor) * 0.5f < 0.1f ? 5.0f : float(m_grosor) * 0.5f;
    for (CVolumenHoja& v : m_volumenes)
        v.Init(float(m_alto), float(m_ancho), medio);
}

// Only a leaf at rest open stands in the way: a shut door's passage is shut anyway, and a turning leaf
// is on its way to one of the two. A leaf that would cover the place where units stand to use the door
// (its own place or its front point) is left out: listing it there would stop every crossing.
void ComporPuerta::PonVolumenes() {
    QuitaVolumenes();
    // A door without leaves (a breach) has nothing to stand in the way; whether a leaf's picture loaded
    // has no say, since the footprint steers the walks.
    if (!m_pBicho || m_ancho <= 0 || !m_modelo[0]) return;
    const int32_t esc = m_pBicho->GetEscenario();
    for (int i = 0; i < m_numHojas && i < 2; i++) {
        CVolumenHoja& v = m_volumenes[i];
        // The second leaf's outline runs back from its hinge.
        v.Pon(esc, i == 0 ? m_posModelo : m_posModeloDoble, m_anguloHoja[i] + (i == 0 ? 0u : GRADOS_180));
        // The test needs the leaf already placed, since it uses the placed position and angle.
        // That is why a leaf is listed first and taken out again if it covers the crossing.
        if (v.Contiene(m_pBicho->GetPosicion()) || v.Contiene(m_datos.puntoFrente.pos)) {
            v.Quita();
            plat::Traza("Puerta %s: la hoja %d abierta cubre el paso y no estorba", m_pBicho->GetNombre(), i);
            continue;
        }
        plat::Traza("Puerta %s: la hoja %d abierta estorba el paso", m_pBicho->GetNombre(), i);
    }
}

void ComporPuerta::QuitaVolumenes() {
    m_volumenes[0].Quita();
    m_volumenes[1].Quita();
}

void ComporPuerta::ColocaHojas() {
    for (int i = 0; i < 2; i++)
        if (m_hojas[i].IsAbierto()) m_hojas[i].SetAngulo(m_anguloHoja[i]);
}

void ComporPuerta::ModoHojas() {
    // Nothing is changed unless every leaf has its model.
    if (!HojasCargadas()) return;
    for (CModeloAnimado& hoja : m_hojas)
        if (hoja.IsAbierto()) hoja.SetModoDibujo(0);
}

namespace {
// The zone is made through the volumes' table, so that a saved game can name its class again.
template <class T> T* Crea(const char* clase) {
    CVolumenEspecial* v = CreateVolumenEspecial(clase);
    // A volume of another class than expected is deleted here and null returned, so the caller
    // owns either a volume of the right type or nothing.
    T* t = dynamic_cast<T*>(v);
    if (!t) delete v;
    return t;
}
} // namespace

// The shape through which the player picks the door: a pool, a rectangle, a vertical circle or, by
// default, the plane of its leaves.
void ComporPuerta::CreaZonaSeleccion() {
    CVolumenEspecial* zona = nullptr;
    if (m_tipoZona == 0) {
        auto* c = Crea<Charco>("Charco");
        if (c) {
            c->SetRadio(m_radioCharco);
            c->SetPosicion(m_posCharco);
        }
        zona = c;
    } else if (m_tipoZona == 1) {
        auto* c = Crea<CharcoRectangular>("CharcoRectangular");
        if (c) c->SetRectangulo(m_anchoRect, m_largoRect, m_anguloZona);
        zona = c;
    } else if (m_tipoZona == 3) {
        auto* c = Crea<CircularVertical>("CircularVertical");
        if (c) c->SetCirculo(m_anchoCirculo, m_anguloZona);
        zona = c;
    } else if (auto* l = Crea<LinExtru>("LinExtru")) {
        // Either the reversing flag or a door with m_interior 0 puts the leaves a positive quarter
        // turn from the heading; the same choice flips the sign of the side distance below.
        const bool frente = (m_datos.flags & 1) || !m_interior;
        const double psi = double(m_pBicho->GetAngulo() + (frente ? GRADOS_90 : -GRADOS_90)) *
                           3.14159265358979323846 / 2147483648.0;
        const double largo = double(m_ancho) * (m_doble ? 2 : 1);
        const double dx = largo * std::cos(psi), dy = largo * std::sin(psi);
        const double ux = m_pBicho->GetPosicion()[0] - m_posModelo[0],
                     uy = m_pBicho->GetPosicion()[1] - m_posModelo[1];
        const double mod2 = dx * dx + dy * dy, mod = std::sqrt(mod2);
        // Cross and dot products place the entity against the line of the leaves. With that line
        // (0, 40) and the entity at (3, 10) from the hinge, the side distance is -120 / 40 = -3
        // and t is 400 / 1600 = 0.25.
        const double nLado = uy * dx - ux * dy, nT = ux * dx + uy * dy;
        double lado = nLado != 0 && mod > 0 ? nLado / mod : 0.0;
        const double t = nT != 0 && mod2 > 0 ? nT / mod2 : 0.0;
        const double fx = m_posModelo[0] + t * dx, fy = m_posModelo[1] + t * dy;
        // The lengths from the projected point to the two ends of the line: 10 and 30 in that
        // example. The mod tests above keep a door of zero width from dividing by zero.
        const double aP0 = std::hypot(fx - m_posModelo[0], fy - m_posModelo[1]);
        const double aE = std::hypot(m_posModelo[0] + dx - fx, m_posModelo[1] + dy - fy);
        // The height is changed in place, so this must run once per load. Restaura does not call
        // it, because the saved value has already been shifted.
        m_alturaZona -= m_pBicho->GetPosicion()[2] - m_posModelo[2];
        if (frente) lado = -lado;
        l->SetLinExtru(float(m_alto), float(m_interior ? aE : aP0), float(m_interior ? aP0 : aE),
                       m_alturaZona, float(lado), m_pBicho->GetAngulo(), !m_interior);
        zona = l;
    }
    if (!zona) return;
    // A zone that could not be made is skipped above, and then the door is not added to the
    // selectable list here either.
    m_pBicho->AsignaZonaSeleccion(zona);
    if (CMundo* m = GetMundo())
        if (!m_datos.inutilizada && !(m_pBicho->m_categoriasMundo & CMundo::CAT_SELE))
            m->AddBichoListas(m_pBicho, CMundo::CAT_SELE);
}

// Rebuilds what the saved form leaves out: the noise pointer, the published record, the footprints
// and the passage. The world's noises must be back before this runs.
void ComporPuerta::Restaura() {
    if (!m_pBicho) return;
    // The alarm's noise is found again in the world's restored noise list.
    CMundo* mundo = GetMundo();
    IGestorRuidos* ruidos = mundo ? mundo->GetGestorRuidos() : nullptr;
    m_pRuidoAlarma = m_alarmaSonando && ruidos ? ruidos->GetRuido(m_ruidoAlarma) : nullptr;
    m_pBicho->SetTipoObjeto(TPB_PUERTA, static_cast<CDatosPuertaMapa*>(&m_datos));
    ColocaHojas();
    // The boxes are built again before one is placed, and only a door at rest open places them.
    PreparaVolumenes();
    if (m_estado == PUERTA_ABIERTA) PonVolumenes();
    ActualizaPaso();
}

// Looked up at each call through the sister entity, so the pair can be changed by message at run
// time. Null for a door without one, which every caller must allow for.
ComporPuerta* ComporPuerta::Hermana() const {
    CBicho* h = m_datos.hermana;
    return h ? dynamic_cast<ComporPuerta*>(h->GetComportamiento()) : nullptr;
}

// The passage from the sector the door stands on to its exit; the path search reads whether it is shut.
void ComporPuerta::ActualizaPaso() {
    if (!m_pBicho) return;
    SincronizaInterfaz();
    // The registration is done once; later calls only refresh the state fields of m_paso. A door
    // with no sector of its own or no exit sector stays unregistered and is tried again at the
    // next call.
    if (!m_pasoRegistrado) {
        CSector* desde = m_pBicho->GetSector() ? m_pBicho->GetSector()
                                               : GetServiciosMundo()->GetSectorBajo(m_pBicho->GetEscenario(),
                                                                                    m_pBicho->GetPosicion());
        if (!desde || !m_datos.sectorSalida) return;
        m_paso = CPuertaCamino();
        m_paso.puerta = m_pBicho;
        m_paso.destino = m_datos.sectorSalida;
        std::memcpy(m_paso.punto, m_datos.puntoSalida, sizeof m_paso.punto);
        std::memcpy(m_paso.posicion, m_pBicho->GetPosicion(), sizeof m_paso.posicion);
        // The search receives the address of m_paso, so the member must stay put and valid until
        // QuitaPaso.
        GetPasosCamino().SetPuerta(desde, &m_paso);
        m_pasoRegistrado = true;
    }
    // A locked, welded, barred or disabled door is no way through; a closed one is, once it opens. A
    // broken door bars nothing any more: its leaves are gone.
    m_paso.bloqueos[0] = uint8_t((m_datos.bloqueada && !m_datos.rota) | m_datos.inutilizada);
    m_paso.bloqueos[1] = m_datos.soldada | m_datos.candado;
    m_paso.soloCanijos = m_datos.soloCanijosDesc;
    // A closing door still has cerrada at 0 until its move ends, so the state is tested too: a
    // leaf in motion counts as shut in both directions.
    m_paso.cerrada = m_datos.cerrada || m_estado == PUERTA_MOVIENDOSE || m_estado == PUERTA_FORZADA ? 1 : 0;
}

void ComporPuerta::QuitaPaso() {
    // The flag makes a second call harmless, which matters because Reset, ClearBicho and the
    // destructor may follow one another.
    if (m_pasoRegistrado) GetPasosCamino().RemovePuerta(m_paso.puerta);
    m_pasoRegistrado = false;
}

// The base record repeats several fields under its own names for outside readers. After a change
// to one of the source fields this must run again; ActualizaPaso begins with it.
void ComporPuerta::SincronizaInterfaz() {
    CDatosPuertaMapa& d = m_datos;
    // No mode named, value 0, is published as walking.
    d.modoAlEntrar = m_datos.modoEntrada ? m_datos.modoEntrada : MODO_PUERTA_ANDAR;
    d.tipoPuerta = m_datos.tipo;
    // Two bits: 1 for a padlock or a lock, 2 for a barred door. A padlocked and barred door gives
    // 3.
    d.estadoGuardado =
        (m_datos.candado || m_datos.cerraduraForzable ? 1u : 0u) | (m_datos.bloqueada ? 2u : 0u);
    d.forzable = m_datos.forzableDesc;
    d.derribada = m_datos.rota;
    d.noDerribable = m_datos.derribable ? 0 : 1;
    d.soloCanijos = m_datos.soloCanijosDesc;
    d.abribleConSoplete = m_datos.soldada;
    d.escenarioDestino = m_datos.escenarioSalida;
    // The medium beyond says whether the door leads into water: the swimmer's tool offers only those.
    d.tipoSectorDestino = m_datos.sectorSalida ? int32_t(m_datos.sectorSalida->medio) : 0;
}

// --- run time ----------------------------------------------------------------------------------

void ComporPuerta::GetPresentes(std::vector<CBicho*>& salida) const {
    salida.clear();
    CMundo* mundo = GetMundo();
    if (!mundo || !m_pBicho) return;
    const float* c = m_pBicho->GetPosicion();
    const CLista<CBicho*>& l = mundo->GetBichos().GetElementos();
    // The list is circular with its head as a sentinel, so the walk ends on coming back to the
    // head.
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig) {
        CBicho* e = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        // Only other entities with a motor and in the same scenario count as present.
        if (!e || e == m_pBicho || !e->GetMotor() || e->GetEscenario() != m_pBicho->GetEscenario()) continue;
        const float dx = e->GetPosicion()[0] - c[0], dy = e->GetPosicion()[1] - c[1];
        // Squares are compared to avoid a root, and height is left out, so someone directly above
        // or below also counts.
        if (dx * dx + dy * dy < RADIO_PRESENCIA * RADIO_PRESENCIA) salida.push_back(e);
    }
}

// A user is someone within the presence radius whose object in use is this door, with value 1 or
// 3. Tick opens the door for 1 and awaits a blow for 3. The value is written only when a user is
// returned.
CBicho* ComporPuerta::PrimerUsuario(int32_t* valor) const {
    std::vector<CBicho*> presentes;
    GetPresentes(presentes);
    for (CBicho* u : presentes) {
        int32_t v = 0;
        if (u->GetObjetoEnUso(&v) == m_pBicho && (v == 1 || v == 3)) {
            *valor = v;
            return u;
        }
    }
    return nullptr;
}

void ComporPuerta::Suena(uint32_t codigo, float volumen) const {
    if (m_pBicho)
        PlaySonidoPos(codigo, m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), m_pBicho->GetNombre(),
                      volumen);
}

// The category bit is checked first, so a door already in the tick list is not added twice.
void ComporPuerta::EntraEjec() {
    if (CMundo* m = GetMundo())
        if (m_pBicho && !(m_pBicho->m_categoriasMundo & CMundo::CAT_EJEC))
            m->AddBichoListas(m_pBicho, CMundo::CAT_EJEC);
}

// A door at rest leaves the tick list: closed (or ajar after forcing) or broken, with nobody using it,
// no visitor left to age, no alarm to run out and no knock-down awaited. A user, a forcing or a
// visitor brings it back.
void ComporPuerta::ReposaSiPuede() {
    CMundo* m = GetMundo();
    if (!m || !m_pBicho || !(m_pBicho->m_categoriasMundo & CMundo::CAT_EJEC)) return;
    // A broken door may rest even with visitors left, since Tick no longer ages them in that
    // state. An alarm, a user or an awaited blow keeps the door ticking.
    if ((m_estado != PUERTA_CERRADA && m_estado != PUERTA_DESTROZADA) || m_usuarios > 0 || m_alarmaSonando ||
        m_derriboEsperando || (m_estado == PUERTA_CERRADA && !m_visitantes.empty()))
        return;
    m->RemoveBichoListas(m_pBicho, CMundo::CAT_EJEC);
    Traza("en reposo");
}

// Starts a move in either direction; a broken door refuses. The footprints go before the leaves
// turn, and the passage is refreshed once the new state is set, because it is worked out from that
// state.
void ComporPuerta::Arranca(bool abrir) {
    if (m_estado == PUERTA_DESTROZADA) return;
    m_abriendo = abrir ? 1 : 0;
    m_estado = PUERTA_MOVIENDOSE;
    // The count is the number of leaf steps. A forced door was left ajar by PasoForzada and so has
    // its own count for the move.
    m_ticksMovimiento = m_forzadaUnaVez ? TICKS_MOVIMIENTO_FORZADA : TICKS_MOVIMIENTO;
    QuitaVolumenes();
    EntraEjec();
    Suena(abrir ? SONIDO_ABRE : SONIDO_CIERRA, 0.35f);
    ModoHojas();
    ActualizaPaso();
    Traza(abrir ? "se abre" : "se cierra");
}

void ComporPuerta::GiraHojas(uint32_t delta) {
    // The leaves turn in opposite directions. Twelve steps of 0x05555555 add 0x3FFFFFFC, just
    // short of a quarter turn, and the same steps backwards return exactly to the start.
    m_anguloHoja[0] += delta;
    m_anguloHoja[1] -= delta;
    ColocaHojas();
}

// Counts down while the door stands open. A single door closes early once nobody is near; a pair
// waits until both sides are empty. When the count reaches 0 it closes even with somebody present.
// A door that does not animate stays open.
void ComporPuerta::PasoEspera() {
    if (!m_animar) return;
    std::vector<CBicho*> presentes;
    GetPresentes(presentes);
    const bool vacia = presentes.empty();
    ComporPuerta* h = Hermana();
    bool empezada = false;
    if (m_ticksEspera == 0 || (!h && vacia)) {
        Arranca(false);
        empezada = true;
    }
    if (h) {
        std::vector<CBicho*> otros;
        h->GetPresentes(otros);
        if (m_ticksEspera == 0 || (vacia && otros.empty())) {
            // The flag stops this door from being started twice in one tick, which would repeat
            // the sound. The sister starts only if she is open.
            if (!empezada) Arranca(false);
            if (h->m_estado == PUERTA_ABIERTA) h->Arranca(false);
        }
    }
    if (m_ticksEspera > 0) m_ticksEspera--;
}

// Turns one step per tick; the state changes on the tick after the last step, so a move of 12
// steps settles on the thirteenth.
void ComporPuerta::PasoMovimiento() {
    if (m_ticksMovimiento > 0 && m_animar) {
        m_ticksMovimiento--;
        GiraHojas(m_abriendo ? PASO_HOJA : uint32_t(0) - PASO_HOJA);
        return;
    }
    // A door that does not animate ends its move at once instead of staying half-open.
    if (!m_animar && m_ticksMovimiento > 0) {
        // All the remaining steps are taken in one turn. The unsigned product wraps, so it also
        // holds for the negative step of a closing door.
        GiraHojas((m_abriendo ? PASO_HOJA : uint32_t(0) - PASO_HOJA) * uint32_t(m_ticksMovimiento));
        m_ticksMovimiento = 0;
    }
    if (m_abriendo) {
        m_estado = PUERTA_ABIERTA;
        m_ticksEspera = TICKS_ESPERA;
        m_datos.cerrada = 0;
        Traza("abierta");
        // The footprint goes down only now, with the leaves at their final angle.
        PonVolumenes();
    } else {
        m_estado = PUERTA_CERRADA;
        m_datos.cerrada = 1;
        Suena(SONIDO_FIN, 0.35f);
        Traza("cerrada");
    }
    ActualizaPaso();
    ReposaSiPuede();
}

void ComporPuerta::PasoForzada() {
    if (m_ticksMovimiento > 0) {
        m_ticksMovimiento--;
        GiraHojas(PASO_HOJA);
        return;
    }
    // The state becomes closed although the leaves stand ajar, so the next user opens the door
    // through the normal path.
    m_estado = PUERTA_CERRADA;
    ActualizaPaso();
    Traza("entornada tras forzarla");
    ReposaSiPuede();
}

void ComporPuerta::Fuerza() {
    // Both the lock and the permission to force are needed. Both are cleared below, so forcing a
    // second time does nothing.
    if (!m_datos.cerraduraForzable || !m_datos.forzableDesc || m_estado == PUERTA_DESTROZADA) return;
    EntraEjec();
    m_datos.cerraduraForzable = m_datos.forzableDesc = 0;
    m_forzadaUnaVez = 1;
    m_estado = PUERTA_FORZADA;
    QuitaVolumenes();
    // Two steps of 7.5 degrees leave the door 15 degrees ajar; the third tick ends the forced
    // state.
    m_ticksMovimiento = 2;
    Suena(SONIDO_ABRE, 0.75f);
    ActualizaPaso();
    Traza("forzada");
    if (m_datos.alarmaAlForzar) EmpiezaAlarma();
}

// Drops the weld, padlock and lock but leaves bloqueada as it is: ActualizaPaso ignores that one
// once rota is set. Callers break the sister and clear the search cache themselves.
void ComporPuerta::Rompe() {
    m_datos.rota = 1;
    m_datos.cerrada = m_datos.soldada = m_datos.candado = m_datos.cerraduraForzable = m_datos.forzableDesc =
        0;
    m_estado = PUERTA_DESTROZADA;
    QuitaVolumenes();
    ModoHojas();
    // The leaves jump to the open angle, the second one half a turn from the first.
    m_anguloHoja[0] = m_anguloCruce;
    m_anguloHoja[1] = m_anguloCruce + GRADOS_180;
    ColocaHojas();
    ModoHojas();
    ActualizaPaso();
    Traza("destrozada");
}

// Refreshes the passage, then drops the cached searches only if neither door of the pair is still
// held by a bar, weld, padlock or disabling. Otherwise the way is still shut and the old results
// hold.
void ComporPuerta::Desbloqueo() {
    ActualizaPaso();
    ComporPuerta* h = Hermana();
    if (h && (h->m_datos.bloqueada || h->m_datos.soldada || h->m_datos.candado || h->m_datos.inutilizada))
        return;
    // A search that failed while the door was locked finds the way now.
    if (!m_datos.bloqueada && !m_datos.soldada && !m_datos.candado && !m_datos.inutilizada) {
        ClearCacheBusquedas();
        Traza("paso libre");
    }
}

void ComporPuerta::SetPasoBloqueado(bool bloqueado) {
    CMundo* m = GetMundo();
    // Both doors of a pair change together; a missing sister is skipped.
    for (ComporPuerta* p : {this, Hermana()}) {
        if (!p || !p->m_pBicho) continue;
        p->m_datos.bloqueada = bloqueado ? 1 : 0;
        p->ActualizaPaso();
        // A barred door can't be picked by the player. Unbarring puts it back, except when it is
        // disabled.
        if (m && bloqueado)
            m->RemoveBichoListas(p->m_pBicho, CMundo::CAT_SELE);
        else if (m && !p->m_datos.inutilizada)
            m->AddBichoListas(p->m_pBicho, CMundo::CAT_SELE);
        p->Traza(bloqueado ? "paso bloqueado" : "paso desbloqueado");
    }
    // A search that failed while the door was shut may find the way now, and the reverse.
    ClearCacheBusquedas();
}

void ComporPuerta::Visitante(CBicho* bicho) {
    if (!bicho) return;
    // A visitor already listed only has its count set back to 0, so an entity appears once and
    // stays while it keeps reporting.
    for (CVisitante& v : m_visitantes)
        if (v.bicho.Get() == bicho) {
            v.cuenta = 0;
            return;
        }
    // The first visitor enters the door in the visited list, so this test must come before the new
    // entry; EnvejeceVisitantes takes the door out after the last one goes.
    if (m_visitantes.empty())
        if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, CMundo::CAT_VISI);
    // Visitors age on the door's ticks: a door at rest must tick again until they are gone.
    EntraEjec();
    m_visitantes.emplace_back();
    m_visitantes.back().bicho.Set(bicho);
    m_datos.bichos.push_back(bicho);
}

void ComporPuerta::EnvejeceVisitantes() {
    if (m_visitantes.empty()) return;
    // The index moves on only when nothing was erased, as an erase brings the next visitor to the
    // same place.
    for (size_t i = 0; i < m_visitantes.size();) {
        CBicho* b = m_visitantes[i].bicho.Get();
        if (!b || m_visitantes[i].cuenta >= TICKS_VISITANTE) {
            // A visitor that left the world goes at once: no list may keep it.
            for (size_t j = 0; b && j < m_datos.bichos.size(); j++)
                if (m_datos.bichos[j] == b) {
                    m_datos.bichos.erase(m_datos.bichos.begin() + long(j));
                    break;
                }
            m_visitantes.erase(m_visitantes.begin() + long(i));
            continue;
        }
        m_visitantes[i].cuenta++;
        i++;
    }
    if (m_visitantes.empty()) {
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, CMundo::CAT_VISI);
        ReposaSiPuede();
    }
}

// Ages visitors, runs the step of the current state, settles an awaited blow, then animates the
// leaves. The alarm is counted outside the state test, so it also runs out on a broken door.
void ComporPuerta::Tick() {
    if (!m_pBicho) return;
    if (m_estado != PUERTA_DESTROZADA) {
        EnvejeceVisitantes();
        switch (m_estado) {
        case PUERTA_CERRADA:
            // A door that is welded, padlocked, barred or disabled takes no notice of users, and
            // neither does one that does not animate.
            if (m_animar && !m_datos.soldada && !m_datos.candado && !m_datos.bloqueada &&
                !m_datos.inutilizada) {
                int32_t valor = 0;
                if (CBicho* u = PrimerUsuario(&valor)) {
                    if (valor == 1) {
                        Arranca(true);
                        // The sister is started in the same tick so both leaves move together, but
                        // only from closed, so a move under way is not restarted.
                        if (ComporPuerta* h = Hermana())
                            if (h->m_estado == PUERTA_CERRADA) h->Arranca(true);
                    } else if (!m_derriboEsperando) {
                        m_derriboEsperando = 1;
                        plat::Traza("Puerta %s: %s va a derribarla", m_pBicho->GetNombre(), u->GetNombre());
                    }
                }
            }
            // While a blow is awaited the door must keep ticking, or the flag set by the message
            // would not be acted on.
            if (!m_derriboEsperando) ReposaSiPuede();
            break;
        case PUERTA_ABIERTA:
            PasoEspera();
            break;
        case PUERTA_MOVIENDOSE:
            PasoMovimiento();
            break;
        case PUERTA_FORZADA:
            PasoForzada();
            break;
        default:
            break;
        }
        if (m_derriboEsperando) {
            int32_t valor = 0;
            // The blow arrived as a message and is carried out here. If the first user found is
            // gone or no longer has value 3, the wait is dropped and a closed door can rest again.
            if (m_derriboRecibido) {
                m_derriboEsperando = m_derriboRecibido = 0;
                Rompe();
                if (ComporPuerta* h = Hermana()) h->Rompe();
                ClearCacheBusquedas();
            } else if (!PrimerUsuario(&valor) || valor != 3) {
                m_derriboEsperando = 0;
            }
        }
        if (HojasCargadas())
            for (CModeloAnimado& hoja : m_hojas)
                if (hoja.IsAbierto()) hoja.Tick();
    }
    // Counts before testing, so an alarm of 3 ticks stops on the third.
    if (m_alarmaSonando && m_ticksAlarma > 0 && --m_ticksAlarma == 0) {
        ParaAlarma();
        ReposaSiPuede();
    }
    if (m_estado == PUERTA_DESTROZADA) ReposaSiPuede();
}

void ComporPuerta::EmpiezaAlarma() {
    // One alarm at a time: a second start would lose the handles of the first, which ParaAlarma
    // needs to stop it.
    if (!m_pBicho || m_alarmaSonando) return;
    int32_t ticks = 0;
    uint32_t codigo = 0;
    if (!ParametrosAlarma(&ticks, &codigo)) return;
    m_codigoAlarma = codigo;
    m_pRuidoAlarma = nullptr;
    m_sonidoAlarma = 0;
    CreateRuidoYSonido(m_codigoAlarma, &m_pRuidoAlarma, &m_sonidoAlarma, m_pBicho->GetPosicion(),
                       m_pBicho->GetSector(), m_pBicho, 1.0f);
    m_alarmaSonando = 1;
    m_ticksAlarma = ticks;
    Traza("alarma");
}

// Ends both halves of the alarm, the noise and the played sound, before forgetting their handles.
void ComporPuerta::ParaAlarma() {
    m_alarmaSonando = 0;
    m_ticksAlarma = 0;
    if (m_pRuidoAlarma) EndRuidosFuente(m_pRuidoAlarma);
    if (m_sonidoAlarma) StopSonido(m_sonidoAlarma);
    m_pRuidoAlarma = nullptr;
    m_ruidoAlarma = -1;
    m_sonidoAlarma = 0;
    Traza("alarma apagada");
}

// Most messages act on the sister as well, so a pair stays in the same condition. Messages that
// change the way through end by clearing cached searches, directly or in Desbloqueo.
void ComporPuerta::RecibeMensaje(int32_t codigo, void* datos) {
    ComporPuerta* h = Hermana();
    switch (codigo) {
    case MSG_IMPACTO: {
        // Only an explosion (death cause 11) breaks a door.
        const CDatosImpacto* impacto = static_cast<const CDatosImpacto*>(datos);
        if (!impacto || impacto->causa.codigo != CAUSA_EXPLOSION_PUERTA) return;
        Rompe();
        if (h) h->Rompe();
        ClearCacheBusquedas();
        return;
    }
    case MSG_COLOCADO_EN_OBJETO:
        Visitante(static_cast<CBicho*>(datos));
        return;
    case MSG_PUERTA_HERMANA: {
        CBicho* otra = static_cast<CBicho*>(datos);
        // The link is kept only if the other entity is a door of this kind; null data removes the
        // link.
        m_datos.hermana = otra && dynamic_cast<ComporPuerta*>(otra->GetComportamiento()) ? otra : nullptr;
        return;
    }
    case MSG_PUERTA_CORTADA:
        m_datos.soldada = 0;
        if (h) {
            h->m_datos.soldada = 0;
            h->ActualizaPaso();
        }
        Desbloqueo();
        return;
    case MSG_PUERTA_GOLPE_DERRIBO:
        // A barred door (a breach the script has not opened yet) does not give way to a blow.
        if (m_datos.bloqueada) {
            Traza("bloqueada: no cede al golpe");
            return;
        }
        // With a blow awaited, the message only leaves a flag for Tick; without one the door
        // breaks at once.
        if (m_derriboEsperando) {
            m_derriboRecibido = 1;
            return;
        }
        Rompe();
        if (h) h->Rompe();
        ClearCacheBusquedas();
        return;
    case MSG_PUERTA_FORZAR:
        // The test is repeated here so that a door that can't be forced leaves its sister and the
        // search cache alone.
        if (!m_datos.cerraduraForzable || !m_datos.forzableDesc) return;
        Fuerza();
        if (h) h->Fuerza();
        ClearCacheBusquedas();
        return;
    case MSG_EMPIEZA_USO_PUERTA:
        // The door is woken before the count rises; the count then keeps ReposaSiPuede from
        // putting it to rest.
        EntraEjec();
        m_usuarios++;
        return;
    case MSG_TERMINA_USO_PUERTA:
        // An end without a matching start must not take the count below 0, which Serialize would
        // reject on reading.
        if (m_usuarios > 0) m_usuarios--;
        return;
    case MSG_PUERTA_DESBLOQUEAR:
        m_datos.candado = 0;
        if (h) {
            h->m_datos.candado = 0;
            h->ActualizaPaso();
        }
        Desbloqueo();
        return;
    default:
        return;
    }
}

// --- saving ------------------------------------------------------------------------------------

int32_t ComporPuerta::Serialize(int32_t e, CFlujoGrabacion* f) {
    // The passage must leave the path search before the record is cleared or overwritten; Restaura
    // registers it again from the values read.
    if (!e) QuitaPaso();
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    // A loaded behaviour always has its entity: a record without one is damaged.
    if (!e && !m_pBicho) {
        plat::Traza("ComporPuerta: registro sin su bicho en la partida");
        return falla();
    }
    // The 316-byte block of the behaviour's own fields.
    int32_t r = SerializeU8(e, &m_tieneMarco, f) | SerializeU8(e, &m_derriboEsperando, f) |
                SerializeU8(e, &m_derriboRecibido, f) | SerializeU8(e, &m_animar, f) |
                SerializeI32(e, &m_radioCharco, f) | SerializeF32s(e, m_posCharco, 3, f) |
                SerializeI32(e, &m_estado, f) | SerializeI32(e, &m_claveZona, f) |
                SerializeI32(e, &m_ticksMovimiento, f) | SerializeU8(e, &m_interior, f);
    if (r) return falla();
    r = SerializeTextoFijo(e, m_modelo, 70, f) | SerializeTextoFijo(e, m_modeloDoble, 70, f) |
        SerializeTextoFijo(e, m_cambioMapa, 60, f) | SerializeHueco(e, 3, f) |
        SerializeI32(e, &m_indiceCambioMapa, f) | SerializeU32(e, &m_anguloHoja[0], f) |
        SerializeU32(e, &m_anguloHoja[1], f) | SerializeU32(e, &m_anguloCruce, f) |
        SerializeI32(e, &m_ancho, f) | SerializeI32(e, &m_alto, f) | SerializeI32(e, &m_grosor, f) |
        SerializeF32s(e, m_posModelo, 3, f) | SerializeF32s(e, m_posModeloDoble, 3, f) |
        SerializeU8(e, &m_doble, f) | SerializeU8(e, &m_forzadaUnaVez, f) | SerializeU8(e, &m_abriendo, f) |
        SerializeU8(e, &m_alarmaSonando, f) | SerializeU32(e, &m_codigoAlarma, f) |
        SerializeI32(e, &m_ticksAlarma, f) | SerializeI32(e, &m_sonidoAlarma, f) |
        SerializeF32(e, &m_alturaZona, f) | SerializeI32(e, &m_ticksEspera, f) |
        SerializeI32(e, &m_numHojas, f);
    if (r) return falla();
    // States, move counters and the leaf count are checked: a bad value would drive the machine wild.
    if (m_estado < PUERTA_CERRADA || m_estado > PUERTA_DESTROZADA || m_ticksMovimiento < 0 ||
        m_ticksMovimiento > TICKS_MOVIMIENTO || m_ticksEspera < 0 || m_ticksEspera > TICKS_ESPERA ||
        m_numHojas < 0 || m_numHojas > 2 || m_doble > 1 || m_ticksAlarma < 0 || m_alarmaSonando > 1) {
        plat::Traza("ComporPuerta: estado %d fuera de rango en la partida", m_estado);
        return falla();
    }
    // The door record.
    CDatosPuerta& d = m_datos;
    uint8_t relleno = 0;
    r = SerializeU8(e, &d.salidaDada, f) | SerializeU8(e, &relleno, f) | SerializeDatos(f, e, &d.flags, 2) |
        SerializeRefEnte(e, &d.sectorSalida, f) | SerializeF32s(e, d.puntoSalida, 3, f) |
        SerializeI32(e, &d.escenarioSalida, f) | SerializeU32(e, &d.anguloSalida, f) |
        SerializeU8(e, &d.bloqueada, f) | SerializeU8(e, &d.soldada, f) | SerializeU8(e, &d.candado, f) |
        SerializeU8(e, &d.cerrada, f) | SerializeU8(e, &d.cerraduraForzable, f) |
        SerializeU8(e, &d.forzableDesc, f) | SerializeU8(e, &d.soloAgachado, f) |
        SerializeU8(e, &d.soloCanijosDesc, f) | SerializeU8(e, &d.inutilizada, f) | SerializeHueco(e, 3, f) |
        SerializeI32(e, &d.modoEntrada, f) | SerializeI32(e, &d.tipo, f) | SerializeI32(e, &d.animAntes, f) |
        SerializeI32(e, &d.animDespues, f) | SerializeU8(e, &d.mejorAnguloDado, f) |
        SerializeU8(e, &d.transparente, f) | SerializeU8(e, &d.rota, f) | SerializeU8(e, &d.derribable, f) |
        SerializeU8(e, &d.ocultaBuscador, f) | SerializeU8(e, &d.alarmaAlForzar, f) |
        SerializeU8(e, &d.mejorAnguloForzado, f) | SerializeHueco(e, 1, f) |
        SerializeU32(e, &d.mejorAngulo, f);
    if (r) return falla();
    // The limits follow the word lists of Load: five entry modes (0 to 4), eight door types (0 to
    // 7), three values for the animation before entering and two for the one after. A new word
    // needs its limit raised here.
    if (d.modoEntrada < 0 || d.modoEntrada > 4 || d.tipo < 0 || d.tipo > 7 || d.animAntes < 0 ||
        d.animAntes > 2 || d.animDespues < 0 || d.animDespues > 1)
        return falla();
    r = SerializeRefBicho(e, &d.hermana, f) | SerializeRefBicho(e, &d.propia, f);
    if (r) return falla();
    int32_t n = int32_t(d.bichos.size());
    if (Cuenta(e, &n, MAX_LISTA, f) != 0) return falla();
    // On reading, the list is sized with nulls so that the loop below fills one reference per
    // place; on writing it is left alone.
    if (!e) d.bichos.assign(size_t(n), nullptr);
    for (CBicho*& b : d.bichos)
        if (SerializeRefBicho(e, &b, f) != 0) return falla();
    r = SerializeLugar(e, d.puntoExterior.pos, &d.puntoExterior.sector, f) |
        SerializeLugar(e, d.puntoFrente.pos, &d.puntoFrente.sector, f) |
        SerializeF32s(e, &d.marco[0][0], 12, f) | SerializeRefBicho(e, &d.reservado, f);
    if (r) return falla();
    // The visitors.
    n = int32_t(m_visitantes.size());
    if (Cuenta(e, &n, MAX_LISTA, f) != 0) return falla();
    if (!e) m_visitantes.resize(size_t(n));
    for (CVisitante& v : m_visitantes) {
        // On writing, this is the entity behind the reference, or null if it has gone; on reading
        // it is replaced and then set into the visitor.
        CBicho* b = v.bicho.Get();
        if (SerializeI32(e, &v.cuenta, f) != 0 || SerializeRefBicho(e, &b, f) != 0) return falla();
        if (!e) {
            // The limit itself is allowed, because a visitor may stand at TICKS_VISITANTE for one
            // tick before it is removed.
            if (v.cuenta < 0 || v.cuenta > TICKS_VISITANTE) return falla();
            v.bicho.Set(b);
        }
    }
    n = int32_t(m_listaReservada.size());
    if (Cuenta(e, &n, MAX_LISTA, f) != 0) return falla();
    if (!e) m_listaReservada.assign(size_t(n), nullptr);
    for (CBicho*& b : m_listaReservada)
        if (SerializeRefBicho(e, &b, f) != 0) return falla();
    // A live noise is written by its place in the world's list; a read one not yet found again keeps it.
    if (e && m_pRuidoAlarma) {
        CMundo* mundo = GetMundo();
        IGestorRuidos* ruidos = mundo ? mundo->GetGestorRuidos() : nullptr;
        m_ruidoAlarma = ruidos ? ruidos->GetIndice(m_pRuidoAlarma) : -1;
    }
    r = SerializeRefBicho(e, &m_reservado, f) | SerializeI32(e, &m_ruidoAlarma, f) |
        SerializeI32(e, &m_usuarios, f) | SerializeI32(e, &m_tipoZona, f) | SerializeI32(e, &m_anchoRect, f) |
        SerializeI32(e, &m_largoRect, f) | SerializeI32(e, &m_anguloZona, f) |
        SerializeI32(e, &m_anchoCirculo, f);
    if (r || m_tipoZona < 0 || m_tipoZona > 3 || m_usuarios < 0) return falla();
    // The leaves' model holders: a leaf is saved when its model was named.
    for (int i = 0; i < 2; i++) {
        // The test uses names and a flag read earlier in this same record, so writer and reader
        // agree on which leaves follow. Whether the model really loaded plays no part.
        if (i == 0 ? !m_modelo[0] : (!m_doble || !m_modeloDoble[0])) continue;
        CModeloAnimado& hoja = m_hojas[i];
        if (hoja.SerializeBloque(e, f) != 0 ||
            SerializeLugar(e, hoja.GetPosicionRef(), hoja.GetSectorRef(), f) != 0 ||
            hoja.Serialize(e, f) != 0)
            return falla();
    }
    if (!e) {
        // The interface copy is not saved and is derived again here. Footprints, passage and noise
        // pointer wait for Restaura.
        SincronizaInterfaz();
        m_pBicho->SetTipoObjeto(TPB_PUERTA, static_cast<CDatosPuertaMapa*>(&m_datos));
    }
    return 0;
}
