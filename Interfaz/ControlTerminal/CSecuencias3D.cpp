// The portraits' sequences: the list file, the head models' animations, the aspects and the frame step.
#include "Interfaz/ControlTerminal/CSecuencias3D.h"

#include <strings.h>

#include "Interfaz/ControlTerminal/CRetratoAnimado.h"
#include "Interfaz/Mando/TablaExpresiones.h"
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// A blend runs this many frames; each leaves the previous animation a fifth less of the pose.
constexpr float kPasoMezcla = 0.2f;

} // namespace

// Only capacity is set aside; the list of aspects starts out empty.
CSecuencias3D::CSecuencias3D() { m_aspectos.reserve(8); }

CSecuencias3D::~CSecuencias3D() { Free(); }

// Drops the heads and the expressions built from them but leaves m_aspectos alone, so that
// Load(false) can read the list again without losing the aspects held for it.
void CSecuencias3D::Free() {
    m_secuencias.clear();
    m_bCargado = false;
    TablaExpresiones::Clear();
}

// Reads one sequence per entry of the list file. With nueva each entry also gets a fresh aspect 0;
// without it m_aspectos keeps its values, and AplicaAspectos hands them back by position
// afterwards. A missing list file is no failure: the result is 0 with no sequences, and IsCargado
// still says true.
int CSecuencias3D::Load(bool nueva) {
    // Free clears m_bCargado, so the flag has to be raised after it.
    Free();
    m_bCargado = true;
    if (nueva) m_aspectos.clear();
    CFicheroEtiquetas* doc = g_pGestorParser ? g_pGestorParser->LoadFichero(FICHERO, nullptr) : nullptr;
    const CNodoEtiqueta* lista = doc && doc->GetRaiz() ? doc->GetRaiz()->GetHijo("SECUENCIAS") : nullptr;
    const int32_t n = lista ? lista->GetNumItems() : 0;
    // The cap is the same one Serialize puts on a list it reads, so a list of aspects made here is
    // short enough to be restored.
    for (int32_t i = 0; i < n && i < MAX_SECUENCIAS; ++i) {
        const CNodoEtiqueta* e = lista->GetItem(i);
        if (!e) continue;
        CSecuencia s;
        char nombre[64] = {};
        e->GetCadena("ID", nombre, sizeof nombre, "");
        s.cara = GetIdCara(nombre);
        int32_t par[2] = {0, 0};
        e->GetParEnteros("DESPLAZAMIENTO", par, 0, 0);
        s.dx = par[0];
        s.dy = par[1];
        // Added before the head is read, so an entry whose model fails has its aspect too and
        // position i means the same entry in both lists.
        if (nueva) m_aspectos.push_back(0);
        char modelo[64] = {};
        e->GetCadena("ABI", modelo, sizeof modelo, "");
        const std::string ruta = std::string("DATA\\ANIMS\\ABI\\") + modelo + ".ABI";
        s.modelo = std::make_unique<CRecursoABI>();
        // A head that cannot be read stays in the list, so the aspects keep their places, but answers
        // nothing: the placeholder model that stands in for missing figures is no face.
        if (!modelo[0] || s.modelo->Load(ruta.c_str(), 0) != 0 || ruta != s.modelo->GetNombre()) {
            plat::Traza("Retratos: %s no tiene modelo %s", nombre, ruta.c_str());
            // With its frames left empty, the entry is passed over by each search by face; none of
            // them may reach its null model.
            s.modelo.reset();
        } else {
            // One count per animation, which makes frames.size() the range check for an animation
            // index throughout the class.
            for (int32_t a = 0; a < s.modelo->GetNumAnimaciones(); ++a)
                s.frames.push_back(s.modelo->GetNumFramesAnimacion(a));
            s.retrato = std::make_unique<CRetratoAnimado>();
            // The portrait is given the bare pointer of a model the sequence owns. Moving the
            // sequence into the list moves only the owning pointers, so that address stays good,
            // and as modelo is declared before retrato the portrait is destroyed first.
            s.retrato->Load(s.modelo.get(), ruta.c_str());
        }
        m_secuencias.push_back(std::move(s));
    }
    // The list and its items are reached through the document, so it is released only after the
    // last entry is read.
    if (doc) g_pGestorParser->Release(doc);
    // The portraits' expressions are the sequences' animations by name: the table is theirs to build.
    TablaExpresiones::Build([this](int32_t set, const char* n) { return GetIndiceAnimacion(set, n); },
                            [this](int32_t set, int32_t i) { return GetValor(set, i); });
    return 0;
}

// Picks the sequence that speaks for a face when several entries share it: the first whose head
// was read. Offsets, aspect and frame counts come from this one.
const CSecuencias3D::CSecuencia* CSecuencias3D::Primera(int32_t cara) const {
    for (const CSecuencia& s : m_secuencias)
        if (s.cara == cara && !s.frames.empty()) return &s;
    return nullptr;
}

// For a face with two entries of 3 and 6 animations, index 4 passes over the first and gives the
// second, while GetValor, which asks Primera alone, answers -1 for it.
const CSecuencias3D::CSecuencia* CSecuencias3D::ConAnimacion(int32_t cara, int32_t indice) const {
    if (indice < 0) return nullptr;
    for (const CSecuencia& s : m_secuencias)
        if (s.cara == cara && indice < int32_t(s.frames.size())) return &s;
    return nullptr;
}

int32_t CSecuencias3D::GetValor(int32_t cara, int32_t indice) const {
    const CSecuencia* s = Primera(cara);
    if (!s || indice < 0 || indice >= int32_t(s->frames.size())) return -1;
    return s->frames[size_t(indice)];
}

// Searches every readable sequence of the face in list order. Case is ignored and at most 32
// characters count, so names that differ only after those are the same name here.
int32_t CSecuencias3D::GetIndiceAnimacion(int32_t cara, const char* nombre) const {
    if (!nombre) return -1;
    for (const CSecuencia& s : m_secuencias) {
        if (s.cara != cara || s.frames.empty()) continue;
        for (int32_t a = 0; a < int32_t(s.frames.size()); ++a) {
            const char* n = s.modelo->GetNombreAnimacion(a);
            if (n && strncasecmp(n, nombre, 32) == 0) return a;
        }
    }
    return -1;
}

int32_t CSecuencias3D::GetDesplazamientoX(int32_t cara) const {
    const CSecuencia* s = Primera(cara);
    return s ? s->dx : 0;
}

int32_t CSecuencias3D::GetDesplazamientoY(int32_t cara) const {
    const CSecuencia* s = Primera(cara);
    return s ? s->dy : 0;
}

int32_t CSecuencias3D::GetAspecto(int32_t cara) const {
    const CSecuencia* s = Primera(cara);
    return s ? s->aspecto : -1;
}

// Changes the first readable sequence of the face and its saved aspect together, so that the next
// save carries it. False means that the face has no head or that the aspect is outside 0..4, and
// then nothing has changed.
bool CSecuencias3D::SetAspecto(int32_t cara, int32_t aspecto) {
    for (size_t i = 0; i < m_secuencias.size(); ++i) {
        CSecuencia& s = m_secuencias[i];
        if (s.cara != cara || s.frames.empty()) continue;
        if (aspecto < 0 || aspecto >= NUM_ASPECTOS) return false;
        if (s.aspecto != aspecto)
            plat::Traza("Retratos: la cara %d pasa al aspecto %d", int(cara), int(aspecto));
        s.aspecto = aspecto;
        if (s.retrato) s.retrato->SetAspecto(aspecto);
        // A restored list shorter than the faces leaves the rest at their default.
        if (i < m_aspectos.size()) m_aspectos[i] = aspecto;
        return true;
    }
    return false;
}

// Needs both lists in place: the sequences from Load and the aspects from Serialize. Positions
// found in only one of them are left alone.
void CSecuencias3D::AplicaAspectos() {
    // Each saved aspect goes back to its own sequence: through the face's id a later entry of the same
    // face would overwrite the first one's aspect with its own.
    for (size_t i = 0; i < m_aspectos.size() && i < m_secuencias.size(); ++i)
        if (!m_secuencias[i].frames.empty() && m_aspectos[i] >= 0 && m_aspectos[i] < NUM_ASPECTOS) {
            m_secuencias[i].aspecto = m_aspectos[i];
            if (m_secuencias[i].retrato) m_secuencias[i].retrato->SetAspecto(m_aspectos[i]);
        }
}

// Writes or reads the count and then one aspect per position; anything but 0 means failure.
int32_t CSecuencias3D::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t n = int32_t(m_aspectos.size());
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (!bEscribe) {
        // Checked before the list is resized, so a damaged count cannot ask for a huge or negative
        // size.
        if (n < 0 || n > MAX_SECUENCIAS) return 1;
        m_aspectos.assign(size_t(n), 0);
    }
    for (int32_t& a : m_aspectos) {
        if (SerializeI32(bEscribe, &a, flujo) != 0) return 1;
        // A refused value stays in the list after a failed read; AplicaAspectos tests the range
        // again and skips it.
        if (a < 0 || a >= NUM_ASPECTOS) return 1;
    }
    return 0;
}

CSecuencias3D::CPose CSecuencias3D::Paso(CEstado& estado, CPrevio& previo) const {
    CPose pose;
    // Without a loaded list or a fitting sequence the pose stays invalid, and Draw refuses it.
    const CSecuencia* s = m_bCargado ? ConAnimacion(estado.cara, estado.indice) : nullptr;
    if (s) {
        const int32_t frames = s->frames[size_t(estado.indice)];
        pose.valida = true;
        pose.indice = estado.indice;
        // The pose takes the counter before it moves on, so the first step of a counter at 0 shows
        // frame 0.
        pose.frame = estado.contador;
        if (estado.transicion > 0 && previo.indice != -1 && previo.indice != estado.indice) {
            if (const CSecuencia* p = ConAnimacion(previo.cara, previo.indice))
                if (previo.contador + 1 >= p->frames[size_t(previo.indice)]) previo.contador = 0;
            pose.previo = previo.indice;
            pose.framePrevio = previo.contador;
            // From transicion 5 the previous animation weighs 0.8, 0.6, 0.4, 0.2 and finally 0,
            // when the new one stands alone.
            pose.peso = float(estado.transicion - 1) * kPasoMezcla;
            --estado.transicion;
            ++previo.contador;
        }
        if (estado.contador + 1 >= frames) estado.contador = 0;
    }
    ++estado.contador;
    return pose;
}

// The sequence keeps ownership; the pointer is good only until the next Load or Free.
const CRetratoAnimado* CSecuencias3D::GetRetrato(int32_t cara, int32_t indice) const {
    const CSecuencia* s = m_bCargado ? ConAnimacion(cara, indice) : nullptr;
    return s ? s->retrato.get() : nullptr;
}

// Finds the sequence by the same rule as Paso, so the frame fits the head it was counted on. It
// gives 1 when there is nothing to pose, otherwise the portrait's own result.
int32_t CSecuencias3D::Draw(const CPose& pose, int32_t cara, bool mascara, const CRectD3D& rect) {
    if (!pose.valida || !m_bCargado) return 1;
    const CSecuencia* s = ConAnimacion(cara, pose.indice);
    if (!s || !s->retrato) return 1;
    s->retrato->Posa(pose.indice, pose.frame, pose.previo, pose.framePrevio, pose.peso, mascara);
    return s->retrato->Draw(rect, s->dx, s->dy);
}
