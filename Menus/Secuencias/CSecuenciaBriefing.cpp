// The line-script player: loading and parsing, the tick with its chained lines, jumps, the running list
// and the skip; and the commands of the flow family (game switches, waits, stops, jumps, mission events
// and script messages).
#include "Menus/Secuencias/CSecuenciaBriefing.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// A text sub-key cut to the script's bound.
std::string Cadena(const CNodoEtiqueta* p, const char* clave) {
    char buffer[CSecuenciaBriefing::kLargoTexto + 1] = {};
    if (p) p->GetCadena(clave, buffer, sizeof(buffer), "");
    return buffer;
}

class CInstrRunJuego : public CInstruccionSecuencia {
public:
    void Start() override { m_dueno->m_bRunJuego = m_valor != 0; }
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        m_valor = v;
        return CInstruccionSecuencia::Load(d, p, v);
    }
    int32_t m_valor = 0;
};

class CInstrDrawJuego : public CInstruccionSecuencia {
public:
    void Start() override { m_dueno->m_bDrawJuego = m_valor != 0; }
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        m_valor = v;
        return CInstruccionSecuencia::Load(d, p, v);
    }
    int32_t m_valor = 0;
};

// WAIT (channel 1, a plain count) and the waits for a channel's running command to end.
class CInstrEspera : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        m_canal = canal;
        return CInstruccionSecuencia::Load(d, p, canal);
    }
    bool IsEsperando() const override {
        return !m_bCumplida && m_canal != 1 && m_dueno->IsCanalEnCurso(m_canal);
    }
    void Terminar() override {
        m_bCumplida = true;
        CInstruccionSecuencia::Terminar();
    }
    int32_t m_canal = 1;
    bool m_bCumplida = false;
};

class CInstrStop : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        m_canal = canal;
        return CInstruccionSecuencia::Load(d, p, canal);
    }
    void Start() override { m_dueno->StopCanal(m_canal); }
    int32_t m_canal = 0;
};

class CInstrSalto : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        const std::string etiqueta = Cadena(p, "ETIQ");
        m_destino = d->FindEtiqueta(etiqueta.c_str());
        if (etiqueta.empty()) m_bCargada = false;
        return etiqueta.empty() ? 1 : 0;
    }
    // A jump to a label that does not exist, or past the last line, is ignored by the player.
    void Start() override { m_dueno->SetSalto(m_destino); }
    int32_t m_destino = -1;
};

class CInstrSaltoEsc : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        const std::string etiqueta = Cadena(p, "ETIQ");
        m_destino = etiqueta.empty() ? -1 : d->FindEtiqueta(etiqueta.c_str());
        return 0;
    }
    void Start() override { m_dueno->SetSaltoEsc(m_destino); }
    int32_t m_destino = -1;
};

class CInstrEsperaEvento : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_codigo = PackCodigo(Cadena(p, "EVENTO").c_str());
        return 0;
    }
    bool IsEsperando() const override { return !m_bRecibido; }
    void OnEvento(uint32_t codigo) override {
        if (codigo == m_codigo) m_bRecibido = true;
    }
    void Terminar() override {
        m_bRecibido = true;
        CInstruccionSecuencia::Terminar();
    }
    uint32_t m_codigo = 0;
    bool m_bRecibido = false;
};

class CInstrEsperaMensaje : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_texto = Cadena(p, "MENSAJE");
        return m_texto.empty() ? 1 : 0;
    }
    bool IsEsperando() const override { return !m_bRecibido; }
    void OnMensaje(const char* texto) override {
        if (!m_texto.empty() && texto && strcasecmp(texto, m_texto.c_str()) == 0) m_bRecibido = true;
    }
    void Terminar() override {
        m_bRecibido = true;
        CInstruccionSecuencia::Terminar();
    }
    std::string m_texto;
    bool m_bRecibido = false;
};

// The commands of the families not built yet (cameras, speech and music, pictures, texts, fades, videos):
// they keep their line's time and, when they run on a channel, stay on it for their line's time.
class CInstrPendiente : public CInstruccionEnCurso {
public:
    void Start() override {
        if (m_canal > 0) CInstruccionEnCurso::Start();
    }
    void TickEnCurso() override {
        if (++m_ticks >= std::max(m_timer, 1)) m_bFinPedido = true;
    }
    int32_t m_ticks = 0;
};

enum Clase { RUN, DRAW, ESPERA, STOP, SALTO, SALTO_ESC, ESPERA_EVENTO, ESPERA_MENSAJE, PENDIENTE };

struct CPalabra {
    const char* palabra;
    Clase clase;
    int32_t valor;
};

// The keywords in the order they are tested: the first 62 exactly, the last 11 in any case.
constexpr CPalabra kPalabras[] = {{"SETPOS", PENDIENTE, 0},
                                  {"SETESCENARIO", PENDIENTE, 0},
                                  {"SETCAMARA", PENDIENTE, 0},
                                  {"SETZOOM", PENDIENTE, 0},
                                  {"RUNJUEGO_ON", RUN, 1},
                                  {"RUNJUEGO_OFF", RUN, 0},
                                  {"DRAWJUEGO_ON", DRAW, 1},
                                  {"DRAWJUEGO_OFF", DRAW, 0},
                                  {"SOUND_OFF", PENDIENTE, 0},
                                  {"SETVOLUMEN_CERO", PENDIENTE, 0},
                                  {"RESTOREVOLUMEN", PENDIENTE, 0},
                                  {"SETINVULNERABLE_ON", PENDIENTE, 0},
                                  {"STARTGOTO", PENDIENTE, 8},
                                  {"STARTTRAVELLING", PENDIENTE, 20},
                                  {"STARTGIRACAMARA", PENDIENTE, 19},
                                  {"STARTGOTO1", PENDIENTE, 9},
                                  {"STARTGOTO2", PENDIENTE, 10},
                                  {"STARTGOTO3", PENDIENTE, 11},
                                  {"STARTGOTO4", PENDIENTE, 12},
                                  {"STARTGOTO5", PENDIENTE, 13},
                                  {"STARTGOTO6", PENDIENTE, 14},
                                  {"STARTSIGUEBICHO", PENDIENTE, 17},
                                  {"STARTWAVE", PENDIENTE, 2},
                                  {"STARTWAVE1", PENDIENTE, 3},
                                  {"STARTWAVE2", PENDIENTE, 4},
                                  {"STARTWAVE3", PENDIENTE, 5},
                                  {"STARTWAVEM", PENDIENTE, 6},
                                  {"STARTWAVEMFADEOUT", PENDIENTE, 7},
                                  {"STARTBMP", PENDIENTE, 21},
                                  {"STARTTEXT", PENDIENTE, 23},
                                  {"STARTFADE", PENDIENTE, 22},
                                  {"STARTVIDEO", PENDIENTE, 15},
                                  {"WAIT", ESPERA, 1},
                                  {"WAITGOTO", ESPERA, 8},
                                  {"WAITTRAVELLING", ESPERA, 20},
                                  {"WAITGIRACAMARA", ESPERA, 19},
                                  {"WAITGOTO1", ESPERA, 9},
                                  {"WAITGOTO2", ESPERA, 10},
                                  {"WAITGOTO3", ESPERA, 11},
                                  {"WAITGOTO4", ESPERA, 12},
                                  {"WAITGOTO5", ESPERA, 13},
                                  {"WAITGOTO6", ESPERA, 14},
                                  {"WAITWAVE", ESPERA, 2},
                                  {"WAITWAVE1", ESPERA, 3},
                                  {"WAITWAVE2", ESPERA, 4},
                                  {"WAITWAVE3", ESPERA, 5},
                                  {"STOPBMP", STOP, 21},
                                  {"STOPTEXT", STOP, 23},
                                  {"STOPFADE", STOP, 22},
                                  {"STOPWAVEM", STOP, 6},
                                  {"WAITVIDEO", ESPERA, 15},
                                  {"WAITFADE", ESPERA, 22},
                                  {"WAITWAVEMFADEOUT", ESPERA, 7},
                                  {"SETFORMATOESCRITORIO_UNO_0", PENDIENTE, 0},
                                  {"SETFORMATOESCRITORIO_DOS_0", PENDIENTE, 0},
                                  {"SETFORMATOESCRITORIO_DOS_1", PENDIENTE, 0},
                                  {"SETFORMATOESCRITORIO_TRES_0", PENDIENTE, 0},
                                  {"SETFORMATOESCRITORIO_TRES_1", PENDIENTE, 0},
                                  {"SETFORMATOESCRITORIO_CUATRO_0", PENDIENTE, 0},
                                  {"SETFORMATOESCRITORIO_CUATRO_1", PENDIENTE, 0},
                                  {"SETFORMATOESCRITORIO_CINCO_0", PENDIENTE, 0},
                                  {"SETFORMATOESCRITORIO_SEIS_0", PENDIENTE, 0},
                                  // Compared in any case from here on.
                                  {"WAITMENSAJETEXTO", ESPERA_MENSAJE, 0},
                                  {"WAITEVENTO", ESPERA_EVENTO, 0},
                                  {"SETFORMATOESCRITORIO_LIBRE", PENDIENTE, 0},
                                  {"LANZAEVENTOINTENDENCIA", PENDIENTE, 0},
                                  {"PRECARGAR_VIDEO", PENDIENTE, 0},
                                  {"IF_GOTO", PENDIENTE, 0},
                                  {"GOTO", SALTO, 0},
                                  {"ON_ESC_GOTO", SALTO_ESC, 0},
                                  {"QUITAR_CARA", PENDIENTE, 0},
                                  {"ENMUDECE_MUSICA", PENDIENTE, 0},
                                  {"DRAW_CURSOR_OFF", PENDIENTE, 0}};
constexpr size_t kExactas = 62;
static_assert(std::size(kPalabras) == 73, "the line script has 73 keywords");

std::unique_ptr<CInstruccionSecuencia> Crea(Clase c) {
    switch (c) {
    case RUN:
        return std::make_unique<CInstrRunJuego>();
    case DRAW:
        return std::make_unique<CInstrDrawJuego>();
    case ESPERA:
        return std::make_unique<CInstrEspera>();
    case STOP:
        return std::make_unique<CInstrStop>();
    case SALTO:
        return std::make_unique<CInstrSalto>();
    case SALTO_ESC:
        return std::make_unique<CInstrSaltoEsc>();
    case ESPERA_EVENTO:
        return std::make_unique<CInstrEsperaEvento>();
    case ESPERA_MENSAJE:
        return std::make_unique<CInstrEsperaMensaje>();
    default:
        return std::make_unique<CInstrPendiente>();
    }
}

bool IsEtiqueta(const CNodoEtiqueta* n) {
    return n && n->GetNumItems() == 0 && n->GetHijo("ETIQ");
}

} // namespace

int32_t CInstruccionSecuencia::Load(CSecuenciaBriefing* dueno, const CNodoEtiqueta* parametros, int32_t) {
    Free();
    m_dueno = dueno;
    m_timer = parametros ? parametros->GetInt("TIMER", 0) : 0;
    m_restante = 0;
    m_bEmpezada = false;
    m_bCargada = true;
    return 0;
}

int32_t CInstruccionEnCurso::Load(CSecuenciaBriefing* dueno, const CNodoEtiqueta* parametros, int32_t canal) {
    m_canal = canal;
    m_bFinPedido = false;
    return CInstruccionSecuencia::Load(dueno, parametros, canal);
}

void CInstruccionEnCurso::Start() {
    m_dueno->AddEnCurso(this);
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
    const int32_t r = LoadDocumento(doc->GetRaiz(), ruta.c_str());
    g_pGestorParser->Release(doc);
    return r;
}

int32_t CSecuenciaBriefing::LoadDocumento(const CNodoEtiqueta* raiz, const char* fuente) {
    Free();
    m_bCargada = false;
    m_indice = m_salto = m_saltoEsc = -1;
    m_bRunJuego = m_bDrawJuego = m_bEventoFinal = m_bContinuar = false;
    m_eventoFinal = 0;
    if (!raiz) return 1;
    if (raiz->GetHijo("EVENTO_AL_FINALIZAR")) {
        m_bEventoFinal = true;
        m_eventoFinal = PackCodigo(Cadena(raiz, "EVENTO_AL_FINALIZAR").c_str());
    }
    const CNodoEtiqueta* lineas = raiz->GetHijo("LINEAS");
    const int32_t n = lineas ? lineas->GetNumItems() : 0;
    // First the labels, each at the number of lines before it.
    int32_t numLineas = 0;
    for (int32_t i = 0; i < n; i++) {
        const CNodoEtiqueta* item = lineas->GetItem(i);
        if (IsEtiqueta(item))
            m_etiquetas.push_back({Cadena(item, "ETIQ"), numLineas});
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
            plat::Traza("Secuencia: %s, linea %d: palabra desconocida \"%s\"", fuente,
                        int32_t(m_lineas.size()), palabra);
            m_etiquetas.clear();
            Free();
            return 1;
        }
        m_lineas.push_back(std::move(linea));
    }
    m_etiquetas.clear();
    m_bCargada = true;
    return 0;
}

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

void CSecuenciaBriefing::Free() {
    if (m_actual) m_actual->Leave();
    m_actual = nullptr;
    while (!m_enCurso.empty())
        FinishEnCurso(0);
    m_lineas.clear();
    m_etiquetas.clear();
    m_indice = m_salto = -1;
}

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

bool CSecuenciaBriefing::Tick() {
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
        l->m_restante--;
        if (espera || l->m_restante > 0) break;
        const bool encadenada = l->IsEncadenada();
        if (!Advance()) return true;
        if (!encadenada) break;
        if (++vueltas > GetNumLineas()) {
            plat::Traza("Secuencia: la linea %d vuelve atras sin esperar; se corta hasta el siguiente tick",
                        m_indice);
            break;
        }
    }
    TickEnCurso();
    return false;
}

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

void CSecuenciaBriefing::Draw(CSuperficieDibujo* superficie) {
    for (CInstruccionEnCurso* c : m_enCurso)
        c->DrawEnCurso(superficie);
    if (m_actual) m_actual->Draw(superficie);
}

void CSecuenciaBriefing::OnMensaje(const char* texto) {
    for (auto& l : m_lineas)
        l->OnMensaje(texto);
}

void CSecuenciaBriefing::OnEvento(uint32_t codigo) {
    for (auto& l : m_lineas)
        l->OnEvento(codigo);
}

void CSecuenciaBriefing::SetPausa(bool pausa) {
    for (CInstruccionEnCurso* c : m_enCurso)
        pausa ? c->Pausa() : c->Reanuda();
}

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

void CSecuenciaBriefing::StopCanal(int32_t canal) {
    for (size_t i = 0; i < m_enCurso.size(); i++)
        if (m_enCurso[i]->m_canal == canal) {
            FinishEnCurso(i);
            return;
        }
}

int32_t CSecuenciaBriefing::FindEtiqueta(const char* nombre) const {
    for (const CEtiqueta& e : m_etiquetas)
        if (nombre && strcasecmp(e.nombre.c_str(), nombre) == 0) return e.linea;
    return -1;
}

void CSecuenciaBriefing::SetSalto(int32_t indice) {
    if (indice >= 0 && indice < GetNumLineas()) m_salto = indice;
}

void CSecuenciaBriefing::SetSaltoEsc(int32_t indice) {
    if (indice == -1 || (indice >= 0 && indice < GetNumLineas())) m_saltoEsc = indice;
}
