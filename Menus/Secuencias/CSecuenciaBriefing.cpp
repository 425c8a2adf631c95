// The line-script player: loading and parsing, the tick with its chained lines, jumps, the running list,
// the speaking face, the preloaded clip and the skip.
#include "Menus/Secuencias/CSecuenciaBriefing.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <type_traits>

#include "Menus/Secuencias/InstruccionesSecuencia.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// One row of the keyword table: the text compared with the first item of a line, the class of
// object Crea builds for it, and the number ParseLinea passes to that object's Load. Rows of one
// class differ only in that number: STARTGOTO and STARTGOTO1 are both IR_A_PUNTO, on channels 8
// and 9, and WAITGOTO1 carries the same 9.
struct CPalabra {
    const char* palabra;
    ClaseInstr clase;
    int32_t valor;
};

using C = ClaseInstr;
// The keywords in the order they are tested: the first 62 exactly, the last 11 in any case. The value is
// the channel of a running command, the kind of a wait, the switch's value or the layout.
constexpr CPalabra kPalabras[] = {{"SETPOS", C::SET_POS, 0},
                                  {"SETESCENARIO", C::SET_ESCENARIO, 0},
                                  {"SETCAMARA", C::SET_CAMARA, 0},
                                  {"SETZOOM", C::SET_ZOOM, 0},
                                  {"RUNJUEGO_ON", C::RUN_JUEGO, 1},
                                  {"RUNJUEGO_OFF", C::RUN_JUEGO, 0},
                                  {"DRAWJUEGO_ON", C::DRAW_JUEGO, 1},
                                  {"DRAWJUEGO_OFF", C::DRAW_JUEGO, 0},
                                  {"SOUND_OFF", C::SOUND_OFF, 0},
                                  {"SETVOLUMEN_CERO", C::VOLUMEN_CERO, 0},
                                  {"RESTOREVOLUMEN", C::RESTORE_VOLUMEN, 0},
                                  {"SETINVULNERABLE_ON", C::INVULNERABLE, 1},
                                  {"STARTGOTO", C::IR_A_PUNTO, 8},
                                  {"STARTTRAVELLING", C::TRAVELLING, 20},
                                  {"STARTGIRACAMARA", C::GIRA_CAMARA, 19},
                                  {"STARTGOTO1", C::IR_A_PUNTO, 9},
                                  {"STARTGOTO2", C::IR_A_PUNTO, 10},
                                  {"STARTGOTO3", C::IR_A_PUNTO, 11},
                                  {"STARTGOTO4", C::IR_A_PUNTO, 12},
                                  {"STARTGOTO5", C::IR_A_PUNTO, 13},
                                  {"STARTGOTO6", C::IR_A_PUNTO, 14},
                                  {"STARTSIGUEBICHO", C::SIGUE_BICHO, 17},
                                  {"STARTWAVE", C::SONIDO, 2},
                                  {"STARTWAVE1", C::SONIDO, 3},
                                  {"STARTWAVE2", C::SONIDO, 4},
                                  {"STARTWAVE3", C::SONIDO, 5},
                                  {"STARTWAVEM", C::SONIDO, 6},
                                  {"STARTWAVEMFADEOUT", C::FADE_OUT_MUSICA, 7},
                                  {"STARTBMP", C::BMP, 21},
                                  {"STARTTEXT", C::TEXTO, 23},
                                  {"STARTFADE", C::FUNDIDO, 22},
                                  {"STARTVIDEO", C::VIDEO, 15},
                                  {"WAIT", C::ESPERA, 1},
                                  {"WAITGOTO", C::ESPERA, 8},
                                  {"WAITTRAVELLING", C::ESPERA, 20},
                                  {"WAITGIRACAMARA", C::ESPERA, 19},
                                  {"WAITGOTO1", C::ESPERA, 9},
                                  {"WAITGOTO2", C::ESPERA, 10},
                                  {"WAITGOTO3", C::ESPERA, 11},
                                  {"WAITGOTO4", C::ESPERA, 12},
                                  {"WAITGOTO5", C::ESPERA, 13},
                                  {"WAITGOTO6", C::ESPERA, 14},
                                  {"WAITWAVE", C::ESPERA, 2},
                                  {"WAITWAVE1", C::ESPERA, 3},
                                  {"WAITWAVE2", C::ESPERA, 4},
                                  {"WAITWAVE3", C::ESPERA, 5},
                                  {"STOPBMP", C::STOP, 21},
                                  {"STOPTEXT", C::STOP, 23},
                                  {"STOPFADE", C::STOP, 22},
                                  {"STOPWAVEM", C::STOP, 6},
                                  {"WAITVIDEO", C::ESPERA, 15},
                                  {"WAITFADE", C::ESPERA, 22},
                                  {"WAITWAVEMFADEOUT", C::ESPERA, 7},
                                  {"SETFORMATOESCRITORIO_UNO_0", C::FORMATO, 0},
                                  {"SETFORMATOESCRITORIO_DOS_0", C::FORMATO, 1},
                                  {"SETFORMATOESCRITORIO_DOS_1", C::FORMATO, 2},
                                  {"SETFORMATOESCRITORIO_TRES_0", C::FORMATO, 3},
                                  {"SETFORMATOESCRITORIO_TRES_1", C::FORMATO, 4},
                                  {"SETFORMATOESCRITORIO_CUATRO_0", C::FORMATO, 6},
                                  {"SETFORMATOESCRITORIO_CUATRO_1", C::FORMATO, 7},
                                  {"SETFORMATOESCRITORIO_CINCO_0", C::FORMATO, 8},
                                  {"SETFORMATOESCRITORIO_SEIS_0", C::FORMATO, 9},
                                  // Compared in any case from here on.
                                  {"WAITMENSAJETEXTO", C::ESPERA_MENSAJE, 0},
                                  {"WAITEVENTO", C::ESPERA_EVENTO, 0},
                                  {"SETFORMATOESCRITORIO_LIBRE", C::FORMATO, 10},
                                  {"LANZAEVENTOINTENDENCIA", C::LANZA_EVENTO, 0},
                                  {"PRECARGAR_VIDEO", C::PRECARGA_VIDEO, 0},
                                  {"IF_GOTO", C::SALTO_SI, 0},
                                  {"GOTO", C::SALTO, 0},
                                  {"ON_ESC_GOTO", C::SALTO_ESC, 0},
                                  {"QUITAR_CARA", C::QUITAR_CARA, 0},
                                  {"ENMUDECE_MUSICA", C::ENMUDECE_MUSICA, 0},
                                  {"DRAW_CURSOR_OFF", C::CURSOR_OFF, 0}};
// A row's position decides how it is compared, so "goto" is accepted but "startgoto" is not. A
// keyword added among the exact ones needs this number raised as well; the assertion below checks
// only the total.
constexpr size_t kExactas = 62;
static_assert(std::size(kPalabras) == 73, "the line script has 73 keywords");

// Each factory gives null for a class it does not make, and the next is tried. A new class must be
// made by one of the four, since ParseLinea calls Load on the result without testing it.
std::unique_ptr<CInstruccionSecuencia> Crea(ClaseInstr c) {
    if (auto i = CreaInstrFlujo(c)) return i;
    if (auto i = CreaInstrSonido(c)) return i;
    if (auto i = CreaInstrPantalla(c)) return i;
    return CreaInstrVisor(c);
}

// A label is an entry with an "ETIQ" child and no items of its own. A null entry is not a label:
// it counts as a line, and ParseLinea then rejects it.
bool IsEtiqueta(const CNodoEtiqueta* n) {
    return n && n->GetNumItems() == 0 && n->GetHijo("ETIQ");
}

// Stands in wherever no environment has been set, so lines can call Entorno() without a null test.
IEntornoSecuencia g_entornoVacio;

} // namespace

// A missing node or key gives an empty string, so callers cannot tell an absent text from an empty
// one.
std::string CadenaSecuencia(const CNodoEtiqueta* p, const char* clave) {
    char buffer[CSecuenciaBriefing::kLargoTexto + 1] = {};
    if (p) p->GetCadena(clave, buffer, sizeof(buffer), "");
    return buffer;
}

// All or nothing: the list must have exactly n items, all numbers, and they are checked before the
// first is written. On false the caller's values are untouched and can serve as defaults; a list
// of 2 read with n = 3 changes nothing.
template <class T> static bool LeeLista(const CNodoEtiqueta* p, const char* clave, T* valores, int32_t n) {
    const CNodoEtiqueta* lista = p ? p->GetHijo(clave) : nullptr;
    if (!lista || lista->GetNumItems() != n) return false;
    for (int32_t i = 0; i < n; i++) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item || !item->IsNumero()) return false;
    }
    for (int32_t i = 0; i < n; i++) {
        if constexpr (std::is_same_v<T, float>)
            valores[i] = lista->GetItem(i)->ToFloat();
        else
            valores[i] = lista->GetItem(i)->ToInt();
    }
    return true;
}

bool ListaEnteros(const CNodoEtiqueta* p, const char* clave, int32_t* valores, int32_t n) {
    return LeeLista(p, clave, valores, n);
}

bool ListaFloats(const CNodoEtiqueta* p, const char* clave, float* valores, int32_t n) {
    return LeeLista(p, clave, valores, n);
}

// The owner is known only after Load; before that the empty environment answers.
IEntornoSecuencia& CInstruccionSecuencia::Entorno() const {
    return m_dueno ? m_dueno->GetEntorno() : g_entornoVacio;
}

// Frees what an earlier load left before taking the new owner. TIMER is the least number of ticks
// the line stays current, 0 when absent.
int32_t CInstruccionSecuencia::Load(CSecuenciaBriefing* dueno, const CNodoEtiqueta* parametros, int32_t) {
    Free();
    m_dueno = dueno;
    m_timer = parametros ? parametros->GetInt("TIMER", 0) : 0;
    m_restante = 0;
    m_bEmpezada = false;
    m_bCargada = true;
    return 0;
}

// The channel is set before the base Load, which calls Free; a Free that reset m_canal would lose
// it.
int32_t CInstruccionEnCurso::Load(CSecuenciaBriefing* dueno, const CNodoEtiqueta* parametros, int32_t canal) {
    m_canal = canal;
    m_bFinPedido = false;
    return CInstruccionSecuencia::Load(dueno, parametros, canal);
}

// The command joins the running list and goes on being ticked and drawn from there after the
// script has moved to later lines.
void CInstruccionEnCurso::Start() {
    m_dueno->AddEnCurso(this);
}

// Null brings back the empty environment.
void CSecuenciaBriefing::SetEntorno(IEntornoSecuencia* entorno) {
    m_entorno = entorno;
}

IEntornoSecuencia& CSecuenciaBriefing::GetEntorno() const {
    return m_entorno ? *m_entorno : g_entornoVacio;
}

int32_t CSecuenciaBriefing::Load(const char* nombre) {
    Free();
    m_bCargada = false;
    if (!g_pGestorParser || !nombre) return 1;
    const std::string ruta = std::string("DATA\\BRIEFING\\") + nombre;
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero(ruta.c_str(), nullptr);
    if (!doc || !doc->GetRaiz()) {
        plat::Traza("Secuencia: %s no se puede leer", ruta.c_str());
        if (doc) g_pGestorParser->Release(doc);
        return 1;
    }
    // The document is released right after this, so a line must copy what it needs from its
    // parameters during Load and not keep the node.
    const int32_t r = LoadDocumento(doc->GetRaiz(), ruta.c_str());
    g_pGestorParser->Release(doc);
    return r;
}

// Works in two passes, labels and then lines, so that a jump can name a label that comes further
// down. On failure the script is left empty and not loaded.
int32_t CSecuenciaBriefing::LoadDocumento(const CNodoEtiqueta* raiz, const char* fuente) {
    Free();
    m_bCargada = false;
    m_indice = m_salto = m_saltoEsc = -1;
    m_bRunJuego = m_bDrawJuego = m_bEventoFinal = m_bContinuar = false;
    m_eventoFinal = 0;
    // Negative means that no volume has been saved, and GetVolumenGuardado then answers the
    // current one.
    m_volumenGuardado = -1.0f;
    m_cuentaCara = 0;
    if (!raiz) return 1;
    if (raiz->GetHijo("EVENTO_AL_FINALIZAR")) {
        m_bEventoFinal = true;
        m_eventoFinal = PackCodigo(CadenaSecuencia(raiz, "EVENTO_AL_FINALIZAR").c_str());
    }
    const CNodoEtiqueta* lineas = raiz->GetHijo("LINEAS");
    const int32_t n = lineas ? lineas->GetNumItems() : 0;
    // First the labels, each at the number of lines before it.
    int32_t numLineas = 0;
    // With the entries A, label X, B, the label gets 1, the index B will have in m_lineas, as
    // labels take no index themselves. A label after the last line gets the number of lines, which
    // SetSalto does not accept.
    for (int32_t i = 0; i < n; i++) {
        const CNodoEtiqueta* item = lineas->GetItem(i);
        if (IsEtiqueta(item))
            m_etiquetas.push_back({CadenaSecuencia(item, "ETIQ"), numLineas});
        else
            numLineas++;
    }
    if (numLineas > kMaxLineas) {
        plat::Traza("Secuencia: %s tiene %d lineas, mas de %d", fuente, numLineas, kMaxLineas);
        m_etiquetas.clear();
        return 1;
    }
    m_lineas.reserve(size_t(numLineas));
    for (int32_t i = 0; i < n; i++) {
        const CNodoEtiqueta* item = lineas->GetItem(i);
        if (IsEtiqueta(item)) continue;
        std::unique_ptr<CInstruccionSecuencia> linea = ParseLinea(item);
        if (!linea) {
            char palabra[kLargoTexto + 1] = {};
            if (item && item->GetItem(0)) item->GetItem(0)->ToCadena(palabra, sizeof(palabra));
            // The number of lines built so far is the index of the one that failed, counted from 0
            // and without labels.
            plat::Traza("Secuencia: %s, linea %d: palabra desconocida \"%s\"", fuente,
                        int32_t(m_lineas.size()), palabra);
            m_etiquetas.clear();
            Free();
            return 1;
        }
        m_lineas.push_back(std::move(linea));
    }
    // Labels exist only while loading; afterwards FindEtiqueta gives -1, so a jump has to look up
    // its target in its own Load.
    m_etiquetas.clear();
    m_bCargada = true;
    return 0;
}

// A line is a list with the keyword first and an optional node of parameters second. Null means an
// empty line or an unknown word, and makes the load fail.
std::unique_ptr<CInstruccionSecuencia> CSecuenciaBriefing::ParseLinea(const CNodoEtiqueta* linea) {
    const CNodoEtiqueta* primero = linea ? linea->GetItem(0) : nullptr;
    if (!primero) return nullptr;
    char palabra[kLargoTexto + 1] = {};
    primero->ToCadena(palabra, sizeof(palabra));
    const CNodoEtiqueta* parametros = linea->GetNumItems() > 1 ? linea->GetItem(1) : nullptr;
    for (size_t i = 0; i < std::size(kPalabras); i++) {
        const bool igual = i < kExactas ? std::strcmp(palabra, kPalabras[i].palabra) == 0
                                        : strcasecmp(palabra, kPalabras[i].palabra) == 0;
        if (!igual) continue;
        std::unique_ptr<CInstruccionSecuencia> c = Crea(kPalabras[i].clase);
        c->Load(this, parametros, kPalabras[i].valor);
        return c;
    }
    return nullptr;
}

void CSecuenciaBriefing::Unload() {
    Free();
    m_bCargada = false;
}

// The order matters: m_actual and m_enCurso point to objects owned by m_lineas, so the current
// line is left and the running ones are finished before the lines are destroyed. FinishEnCurso
// removes one entry per call, which ends the loop.
void CSecuenciaBriefing::Free() {
    if (m_actual) m_actual->Leave();
    m_actual = nullptr;
    while (!m_enCurso.empty())
        FinishEnCurso(0);
    m_vozMusica = nullptr;
    m_lineas.clear();
    m_etiquetas.clear();
    m_indice = m_salto = -1;
    m_videoPrecargado.reset();
    HideCara();
}

// The count drops at the start of each Tick: with 3 ticks the face goes on the third, with 0 on
// the first. A negative count is never reduced, so the face stays until it is hidden or replaced.
void CSecuenciaBriefing::ShowCara(int32_t cara, int32_t hablar, int32_t quieto, int32_t ticks) {
    if (cara == kSinCara || hablar == -1) {
        HideCara();
        return;
    }
    m_cara.AddAnimacion(cara, hablar, false, true);
    // An idle animation of -1 means none, and only the speaking one is added.
    if (quieto != -1) m_cara.AddAnimacion(cara, quieto, true, false);
    m_caraMostrada = cara;
    m_animCara = hablar;
    m_cuentaCara = ticks;
}

void CSecuenciaBriefing::HideCara() {
    m_cara.Clear();
    m_caraMostrada = kSinCara;
    m_animCara = -1;
}

// Takes ownership of the clip in all cases: an open one replaces the clip held before, and one
// that is not open is deleted here and leaves none held.
void CSecuenciaBriefing::SetVideoPrecargado(IVideoSecuencia* video) {
    m_videoPrecargado.reset(video && video->IsAbierto() ? video : nullptr);
    if (video && !m_videoPrecargado) delete video;
}

float CSecuenciaBriefing::GetVolumenGuardado() const {
    return m_volumenGuardado >= 0 ? m_volumenGuardado : GetEntorno().GetVolumen();
}

float CSecuenciaBriefing::GetVelocidadCamara(const CNodoEtiqueta* p) {
    const std::string v = CadenaSecuencia(p, "VELOCIDAD");
    struct {
        const char* nombre;
        float valor;
    } constexpr kNombres[] = {{"RAPIDO", 80.0f},
                              {"LENTO", 20.0f},
                              {"MUY_LENTO", 10.0f},
                              {"ULTRA_LENTO", 5.0f},
                              {"HIPER_LENTO", 2.5f}};
    for (const auto& n : kNombres)
        if (strcasecmp(v.c_str(), n.nombre) == 0) return n.valor;
    // Only the leading digits count: "35x" is 35, and a text of no digits 0. The digits are bounded so
    // that a long run of them cannot overflow.
    float valor = 0;
    // "12.5" gives 12, and "-5" gives 0 because the sign is not a digit. The cast is needed
    // because isdigit is undefined for negative char values, which accented letters can have.
    for (size_t i = 0; i < v.size() && i < 9 && std::isdigit(static_cast<unsigned char>(v[i])); i++)
        valor = valor * 10 + float(v[i] - '0');
    return valor;
}

// 0 stands for no stated direction, whether the key is missing or holds another word.
int32_t CSecuenciaBriefing::GetSentidoGiro(const CNodoEtiqueta* p) {
    const std::string v = CadenaSecuencia(p, "SENTIDO_GIRO");
    if (strcasecmp(v.c_str(), "DERECHA") == 0) return 1;
    if (strcasecmp(v.c_str(), "IZQUIERDA") == 0) return 2;
    return 0;
}

// The entry leaves the list before Finish runs, so code called from Finish no longer finds its
// channel busy. The entries after it move down one place.
void CSecuenciaBriefing::FinishEnCurso(size_t i) {
    CInstruccionEnCurso* c = m_enCurso[i];
    m_enCurso.erase(m_enCurso.begin() + std::ptrdiff_t(i));
    c->Finish();
}

bool CSecuenciaBriefing::Advance() {
    if (m_actual) m_actual->Leave();
    m_actual = nullptr;
    if (m_indice == -1)
        m_indice = 0;
    else
        m_indice = m_salto != -1 ? m_salto : m_indice + 1;
    m_salto = -1;
    if (m_indice < GetNumLineas()) m_actual = m_lineas[size_t(m_indice)].get();
    return m_actual != nullptr;
}

// True means that there is nothing left to run, or nothing loaded. A line is started once, then
// stays current while it waits or its timer is above 0. A chained line lets the next one start in
// the same tick; otherwise the next one starts on the following tick.
bool CSecuenciaBriefing::Tick() {
    if (m_caraMostrada != kSinCara) {
        if (m_cuentaCara > 0) m_cuentaCara--;
        if (m_cuentaCara == 0) HideCara();
    }
    if (!m_bCargada || (!m_actual && !Advance())) return true;
    // Lines chained in one tick: a script that goes round without waiting is cut off here.
    int32_t vueltas = 0;
    for (;;) {
        CInstruccionSecuencia* l = m_actual;
        if (!l->m_bEmpezada) {
            l->Start();
            l->m_bEmpezada = true;
            l->SetRestante(l->m_timer);
        }
        const bool espera = l->IsEsperando();
        // The timer runs while the line waits, so the two overlap and do not add up. A timer of 3
        // with no wait goes 2, 1, 0 and ends on the third tick; 0 and 1 both end on the first.
        l->m_restante--;
        if (espera || l->m_restante > 0) break;
        // Asked before Advance, which leaves this line and changes m_actual.
        const bool encadenada = l->IsEncadenada();
        if (!Advance()) return true;
        if (!encadenada) break;
        // Without jumps a script cannot chain more times than it has lines, so a higher count
        // means a loop. The script is not stopped: it goes on from the same place at the next
        // tick.
        if (++vueltas > GetNumLineas()) {
            plat::Traza("Secuencia: la linea %d vuelve atras sin esperar; se corta hasta el siguiente tick",
                        m_indice);
            break;
        }
    }
    // Running commands are ticked after the lines, so one started in this tick gets its first step
    // in it too.
    TickEnCurso();
    return false;
}

// While the flag is set AddEnCurso does not append to the list being walked. After a finished
// entry is removed the next one is already at i, so the index moves only when nothing was removed.
void CSecuenciaBriefing::TickEnCurso() {
    m_bRecorriendo = true;
    for (size_t i = 0; i < m_enCurso.size();) {
        m_enCurso[i]->TickEnCurso();
        if (m_enCurso[i]->m_bFinPedido)
            FinishEnCurso(i);
        else
            ++i;
    }
    m_bRecorriendo = false;
}

// Running commands are drawn in the order they were started, then the current line, and the face
// last, over the rest. Without an active face the result is 1; otherwise it is what DrawCara
// returns.
int32_t CSecuenciaBriefing::Draw(CSuperficieDibujo* superficie) {
    for (CInstruccionEnCurso* c : m_enCurso)
        c->DrawEnCurso(superficie);
    if (m_actual) m_actual->Draw(superficie);
    if (m_caraMostrada == kSinCara || !m_cara.IsActiva()) return 1;
    return GetEntorno().DrawCara(superficie, m_cara, kXCara, kYCara);
}

// Goes to every line, not only the current one, so a line can take note of a message that comes
// before its turn.
void CSecuenciaBriefing::OnMensaje(const char* texto) {
    for (auto& l : m_lineas)
        l->OnMensaje(texto);
}

void CSecuenciaBriefing::OnEvento(uint32_t codigo) {
    for (auto& l : m_lineas)
        l->OnEvento(codigo);
}

// Reaches only the running commands. Tick does not look at the pause, so the caller must stop
// calling it to hold the script too.
void CSecuenciaBriefing::SetPausa(bool pausa) {
    for (CInstruccionEnCurso* c : m_enCurso)
        pausa ? c->Pausa() : c->Reanuda();
}

// Finishes the running commands and ends the current line, whose successor is the escape target if
// one is set. With none, the jump goes to the number of lines, past the last one, so the next
// Advance ends the script; the result is true in that case. A target serves once: a second skip
// needs a new one.
bool CSecuenciaBriefing::Skip() {
    bool fin = false;
    if (m_saltoEsc == -1) {
        m_salto = GetNumLineas();
        fin = true;
    } else {
        m_salto = m_saltoEsc < GetNumLineas() ? m_saltoEsc : -1;
    }
    while (!m_enCurso.empty())
        FinishEnCurso(0);
    if (m_actual) m_actual->Terminar();
    m_saltoEsc = -1;
    return fin;
}

// A channel holds one command at a time, so the previous one is finished first. After a jump back
// that may be this same object, still running, so a Start must set up its state after this call
// and not before. The end request is cleared so that one left from an earlier run does not stop it
// at once.
void CSecuenciaBriefing::AddEnCurso(CInstruccionEnCurso* instruccion) {
    for (size_t i = 0; i < m_enCurso.size(); i++)
        if (m_enCurso[i]->m_canal == instruccion->m_canal) {
            FinishEnCurso(i);
            break;
        }
    instruccion->m_bFinPedido = false;
    if (!m_bRecorriendo) m_enCurso.push_back(instruccion);
}

bool CSecuenciaBriefing::IsCanalEnCurso(int32_t canal) const {
    return std::any_of(m_enCurso.begin(), m_enCurso.end(),
                       [&](const CInstruccionEnCurso* c) { return c->m_canal == canal; });
}

// Does nothing when the channel is free. One match is enough, as AddEnCurso keeps a single command
// per channel.
void CSecuenciaBriefing::StopCanal(int32_t canal) {
    for (size_t i = 0; i < m_enCurso.size(); i++)
        if (m_enCurso[i]->m_canal == canal) {
            FinishEnCurso(i);
            return;
        }
}

// Compares in any case, and the first of two equal labels wins. A null or unknown name gives -1.
int32_t CSecuenciaBriefing::FindEtiqueta(const char* nombre) const {
    for (const CEtiqueta& e : m_etiquetas)
        if (nombre && strcasecmp(e.nombre.c_str(), nombre) == 0) return e.linea;
    return -1;
}

// An index out of range, such as the -1 of a label not found, is ignored, and the script goes on
// to the following line unless another jump is pending.
void CSecuenciaBriefing::SetSalto(int32_t indice) {
    if (indice >= 0 && indice < GetNumLineas()) m_salto = indice;
}

// Here -1 is accepted, and removes the target so that a skip ends the script again.
void CSecuenciaBriefing::SetSaltoEsc(int32_t indice) {
    if (indice == -1 || (indice >= 0 && indice < GetNumLineas())) m_saltoEsc = indice;
}
