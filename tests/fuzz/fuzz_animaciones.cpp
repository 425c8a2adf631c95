// Fuzz target: the first byte picks what the rest is. 0: a model file, loaded through the animation
// cache and, when accepted, played on a two-channel instance (cross-fades, mixes, chained and bouncing
// frames) and posed. 1: an animation definition's keys, read against a fixed model animation list.
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Juego/Animaciones/CDefinicionAnimacion.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Modelos/CCacheAnimaciones.h"
#include "Juego/Modelos/CInstanciaABI.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "tests/fuzz/EntornoFuzz.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <memory>
#include <string>

namespace {

class FiguraFija : public IFiguraAnimacion {
public:
    FiguraFija() {
        m_lista.SetNumAnimaciones(2);
        m_lista.SetAnimacion(0, "ANDAR", 20, 0, nullptr);
        m_lista.SetAnimacion(1, "QUIETO_DE_PIE", 0, 0, nullptr);
    }
    int32_t FindAnimacionABI(const char* n) const override { return m_lista.IndexOf(n); }
    const CRegistroAnimacion* GetAnimacionABI(int32_t i) const override { return m_lista.Get(i); }
    // The cast keeps bytes above 0x7f positive: "A" gives 0, "C" gives 2, byte 0xff gives 190 and
    // "0" gives -17, so a definition can name meshes far out of range as well as plausible ones.
    int32_t FindMalla(const char* n) const override { return n && n[0] ? int32_t(uint8_t(n[0])) - 'A' : -1; }
    int32_t FindGeometria(const char*) const override { return 0; }
    int32_t FindMaterial(const char* n) const override { return n && n[0] == 'M' ? 1 : -1; }

private:
    CListaAnimaciones m_lista;
};

void JuegaModelo(EntornoFuzz& e, const uint8_t* datos, size_t n) {
    e.Escribe("DATA/ANIMS/ABI/F.ABI", datos, n);
    CCacheAnimaciones cache;
    // The second folder is where the input was just written, so the bare name F.ABI leads to it.
    cache.SetCarpetas("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    std::unique_ptr<CInstanciaABI> inst(cache.CreateInstancia("F.ABI"));
    if (inst) {
        CRecursoABI* r = inst->GetRecurso();
        CListaAnimaciones* l = r->GetListaAnimaciones();
        const int32_t na = int32_t(l->GetNum());
        for (int32_t a = 0; a < na && a < 8; ++a) {
            // Links the animations in a ring, with odd ones cyclic. With three, animation 0 goes
            // on to 1 and back to 2; adding na first keeps the remainder from going negative. A
            // lone animation links to itself.
            l->SetCiclica(a, a & 1);
            l->SetSiguiente(a, (a + 1) % na);
            l->SetAnterior(a, (a + na - 1) % na);
        }
        CPoseMalla pose;
        const uint32_t mascara[2] = {0xffffffff, 0xffffffff};
        // One extra element keeps the array non-empty even for a model with no nodes.
        std::vector<CTransformNodo> nodos(size_t(r->GetNumNodos()) + 1);
        for (int32_t a = 0; a < na && a < 8; ++a) {
            inst->StartTransicion(a, 3, a % 3 == 0 ? TRANSICION_SINCRONIZADA : 0, -1.0f, a & 2);
            for (int k = 0; k < 4; ++k) {
                // Odd animations run forward and even ones backward: four steps add up to 30 or -9
                // frames, enough to cross either end of a short animation.
                inst->Avanza(a & 1 ? 7.5f : -2.25f);
                inst->StepTransicion();
            }
            inst->StartDosAnimaciones(a, (a + 1) % na, 0.5f, 1.0f, true);
            inst->SetFraccion(0.75f);
            r->GetMalla()->CalcPose(inst->GetEstado(), &pose, nullptr, 0, nullptr);
            inst->CalculaPoseAnimacion(a, mascara, 2.0f, nodos.data());
        }
    }
    // The instance goes before the cache that made it, and explicitly, because cache.Free runs
    // while inst is still in scope.
    inst.reset();
    cache.Free();
    GetMaterialesCompartidos().Free();
}

void LeeDefinicion(EntornoFuzz& e, const uint8_t* datos, size_t n) {
    // The parser gets a plain C string, so a zero byte in the input ends the text early and cuts
    // off the closing bracket too.
    const std::string texto = "[ " + std::string(reinterpret_cast<const char*>(datos), n) + " ]";
    CFicheroEtiquetas* doc = e.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return;
    if (doc->GetRaiz()) {
        // figura is declared before d and so outlives it, and both are gone before the document is
        // released.
        FiguraFija figura;
        std::unique_ptr<CDefinicionAnimacion> d(
            CDefinicionAnimacion::Load(ANIM_ANDAR, doc->GetRaiz(), false, &figura));
        if (d) (void)d->GetMarcaTiempo("PASO");
    }
    e.parser.Release(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    static EntornoFuzz entorno;
    if (n < 1) return 0;
    // Only a zero byte selects the model; all 255 other values read a definition.
    if (datos[0] == 0)
        JuegaModelo(entorno, datos + 1, n - 1);
    else
        LeeDefinicion(entorno, datos + 1, n - 1);
    return 0;
}
