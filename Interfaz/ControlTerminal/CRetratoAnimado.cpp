// A portrait head: aspects from its aspect file, its pose and its drawing.
#include "Interfaz/ControlTerminal/CRetratoAnimado.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CMallaGrafica.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"

namespace {

// Binds an instance to a head model, turns the aspect file's material names into lookup rows, and
// measures the rest pose once so that later drawings share one scale. Load comes first; SetAspecto
// and Posa then change the instance's state, and Draw paints what that state holds. Load records
// aspect 0 but leaves applying its row to SetAspecto. The state points straight into m_filas, so
// the rows must not move while it is in use. The names here stand in aspect-number order, since
// their position is the row index.
const char* const kAspectos[CRetratoAnimado::NUM_ASPECTOS] = {"Normal", "Ahogado", "Congelado", "Herido",
                                                              "Muy_Herido"};

// "DATA\ANIMS\ABI\X.ABI" gives "DATA\ANIMS\X.FAC".
std::string RutaAspectos(const char* rutaModelo) {
    std::string nombre = rutaModelo ? rutaModelo : "";
    const size_t barra = nombre.find_last_of('\\');
    if (barra == std::string::npos) return "";
    nombre = nombre.substr(barra + 1);
    // Cuts at the first dot, so "A.B.ABI" gives "A.FAC". Without a backslash, or with nothing
    // before the dot, there is no path and LoadAspectos opens no file.
    const size_t punto = nombre.find('.');
    if (punto == std::string::npos || punto == 0) return "";
    return "DATA\\ANIMS\\" + nombre.substr(0, punto) + ".FAC";
}

// A material of the model by name: its place in the shared list, -1 when the model has none so named.
int32_t MaterialModelo(const CMallaGrafica* malla, const char* nombre) {
    CGestorMateriales* lista = malla ? malla->GetMateriales() : nullptr;
    if (!lista || !nombre) return -1;
    // Walks the model's own table, not the whole shared list, so a material that just other models
    // use is not matched. Case is ignored and the first match wins.
    for (int32_t indice : malla->GetTablaMateriales())
        if (const CMaterial* m = lista->GetMaterial(indice))
            if (strncasecmp(m->nombre, nombre, LONGITUD_NOMBRE_MATERIAL) == 0) return indice;
    return -1;
}

} // namespace

int32_t CRetratoAnimado::Load(CRecursoABI* recurso, const char* rutaModelo) {
    // Released before the rows are emptied, since an earlier SetAspecto may have left the state
    // pointing into one of them.
    m_instancia.Free();
    m_recurso = recurso;
    for (auto& f : m_filas)
        f.clear();
    m_bAspectos = false;
    m_aspecto = 0;
    m_nodoMascara = -1;
    // LoadAspectos relies on this test and uses the model and its mesh without checking them
    // again.
    if (!recurso || !recurso->GetMalla()) return 1;
    m_instancia.Init(recurso, nullptr);
    m_nodoMascara = recurso->FindNodo("mascara");
    LoadAspectos(rutaModelo);
    // The rest pose (the first animation's first frame, mask on) sets the head's size in every portrait,
    // so that its animations move inside a frame that does not change.
    Posa(0, 0, -1, 0, 0.0f, true);
    // The angles must match those in Draw, or the measured box would not fit the drawn head.
    CCamaraRect camara;
    camara.yaw = YAW;
    camara.pitch = PITCH;
    float minimo[3], maximo[3];
    if (m_dibujo.Mide(recurso->GetMalla(), m_instancia.GetEstado(), m_instancia.GetEstado()->subMalla, camara,
                      minimo, maximo)) {
        for (int i = 0; i < 2; ++i) {
            // A box from -1 to 3 gives centre 1 and size 4. Sizes start at 0, which Draw refuses,
            // so a first head that cannot be measured is not drawn.
            m_centro[i] = (minimo[i] + maximo[i]) * 0.5f;
            m_tam[i] = maximo[i] - minimo[i];
        }
    }
    return 0;
}

void CRetratoAnimado::LoadAspectos(const char* rutaModelo) {
    const std::string ruta = RutaAspectos(rutaModelo);
    CFicheroEtiquetas* doc = !ruta.empty() && g_pGestorParser ? g_pGestorParser->LoadFichero(ruta.c_str(), nullptr)
                                                              : nullptr;
    const CNodoEtiqueta* lista = doc && doc->GetRaiz() ? doc->GetRaiz()->GetHijo("ASPECTOS") : nullptr;
    CMallaGrafica* malla = m_recurso->GetMalla();
    CGestorMateriales* materiales = malla->GetMateriales();
    if (lista && materiales) {
        m_bAspectos = true;
        // Rows as long as the shared list can grow, so that whatever the list holds when the head is drawn
        // reads inside them.
        const size_t largo = materiales->GetCapacidad();
        // Limits the entries read, not the distinct aspects: repeated or unknown names use up
        // places too.
        const int32_t n = std::min(lista->GetNumItems(), NUM_ASPECTOS);
        for (int32_t i = 0; i < n; ++i) {
            const CNodoEtiqueta* e = lista->GetItem(i);
            const char* nombre = e ? e->GetCadenaPtr("NOMBRE", "") : "";
            const auto a = std::find_if(std::begin(kAspectos), std::end(kAspectos),
                                        [&](const char* k) { return std::strncmp(k, nombre, 32) == 0; });
            const CNodoEtiqueta* pares = e ? e->GetHijo("TRADUCCIONES") : nullptr;
            if (a == std::end(kAspectos) || !pares) continue;
            // An aspect named twice: the later one's swaps stand.
            std::vector<int32_t>& fila = m_filas[size_t(a - std::begin(kAspectos))];
            fila.resize(largo);
            // Starting from the identity keeps materials without a swap, and wipes the swaps of an
            // earlier entry of the same name. With 8 places and a swap of 3 to 5, the row reads 0
            // 1 2 5 4 5 6 7.
            for (size_t k = 0; k < largo; ++k)
                fila[k] = int32_t(k);
            for (int32_t k = 0; k < pares->GetNumItems(); ++k) {
                const CNodoEtiqueta* par = pares->GetItem(k);
                const CNodoEtiqueta* de = par && par->GetNumItems() >= 2 ? par->GetItem(0) : nullptr;
                const CNodoEtiqueta* a2 = de ? par->GetItem(1) : nullptr;
                const int32_t m1 = de ? MaterialModelo(malla, de->ToCadenaPtr()) : -1;
                const int32_t m2 = a2 ? MaterialModelo(malla, a2->ToCadenaPtr()) : -1;
                // A pair that fails is logged and the rest go on. Swaps are not chained: 3 to 5
                // and 5 to 6 leave 3 showing 5.
                if (m1 >= 0 && m2 >= 0 && size_t(m1) < largo) fila[size_t(m1)] = m2;
                else
                    plat::Traza("Retratos: %s cambia un material que la cabeza no tiene", ruta.c_str());
            }
        }
    }
    // The rows hold plain indices, so nothing in them refers to the document after this.
    if (doc) g_pGestorParser->Release(doc);
}

bool CRetratoAnimado::SetAspecto(int32_t aspecto) {
    if (!m_bAspectos || aspecto < 0 || aspecto >= NUM_ASPECTOS) return false;
    m_aspecto = aspecto;
    const std::vector<int32_t>& fila = m_filas[size_t(aspecto)];
    // Rows change size during Load alone, so this pointer holds until the next Load.
    m_instancia.GetEstado()->remapMateriales = fila.empty() ? nullptr : fila.data();
    return true;
}

int32_t CRetratoAnimado::GetMaterialAspecto(int32_t aspecto, int32_t material) const {
    if (aspecto < 0 || aspecto >= NUM_ASPECTOS || material < 0) return material;
    const std::vector<int32_t>& fila = m_filas[size_t(aspecto)];
    return size_t(material) < fila.size() ? fila[size_t(material)] : material;
}

void CRetratoAnimado::Posa(int32_t indice, int32_t frame, int32_t previo, int32_t framePrevio, float peso,
                           bool mascara) {
    if (!m_instancia.IsEnlazada()) return;
    // A negative previo skips the blend; a blend that reports failure falls back to the current
    // animation alone.
    if (previo < 0 || m_instancia.SetDosAnimaciones(previo, indice, peso, float(framePrevio), float(frame), true) != 0)
        m_instancia.SetAnimacion(indice, float(frame), true);
    CEstadoMalla* e = m_instancia.GetEstado();
    if (m_nodoMascara >= 0 && m_nodoMascara < 64) {
        // Node 37 is bit 5 of word 1. The bits of the other parts are kept.
        const uint32_t bit = 1u << (m_nodoMascara & 31);
        uint32_t& palabra = e->mascara[m_nodoMascara >> 5];
        palabra = mascara ? (palabra | bit) : (palabra & ~bit);
    }
}

int32_t CRetratoAnimado::Draw(const CRectD3D& rect, int32_t dx, int32_t dy) {
    // The negated comparison refuses NaN as well as zero, so the divisions below have a positive
    // divisor.
    if (!m_instancia.IsEnlazada() || !(m_tam[0] > 0.0f) || !(m_tam[1] > 0.0f)) return 1;
    CCamaraRect camara;
    camara.yaw = YAW;
    camara.pitch = PITCH;
    // The smaller ratio fits both sides and keeps the proportions. A 2 by 4 head in a 100 by 80
    // rectangle gives 0.8 * min(50, 20) = 16, so at rest it covers 32 by 64 pixels.
    camara.escala = LLENADO * std::min(float(rect.ancho) / m_tam[0], float(rect.alto) / m_tam[1]);
    // Subtracting the scaled rest centre puts that point in the middle of the rectangle. With x
    // 10, width 100, centre 1 and scale 16 this gives 10 + 50 - 16 = 44; the offset is then added
    // unscaled.
    camara.centro[0] = float(rect.x) + float(rect.ancho) * 0.5f - m_centro[0] * camara.escala + float(dx);
    camara.centro[1] = float(rect.y) + float(rect.alto) * 0.5f - m_centro[1] * camara.escala + float(dy);
    CEstadoMalla* e = m_instancia.GetEstado();
    return m_dibujo.Draw(m_recurso->GetMalla(), e, e->subMalla, rect, camara);
}
