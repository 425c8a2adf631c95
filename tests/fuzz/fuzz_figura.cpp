// Fuzzes the figure reader: the input is a figure file's text, read against the demo soldier's model
// through the game's own model side; a figure that loads makes a graphic instance, plays every animation
// it defines, and saves the instance and reads it back through the save record.
#include "EntornoFuzz.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "tests/utils/FlujoVector.h"

#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static bool preparado = [] {
        const std::string modelo =
            EntornoFuzz::Lee(std::string(ZELMAR_DEMO_DIR) + "/DATA/ANIMS/ABI/SOLDADO.ABI");
        entorno.Escribe("DATA/ANIMS/ABI/SOLDADO.ABI", reinterpret_cast<const uint8_t*>(modelo.data()),
                        modelo.size());
        SetFuenteModelos(&GetFuenteModelosJuego());
        return true;
    }();
    (void)preparado;
    std::string texto(reinterpret_cast<const char*>(datos), tam);
    CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return 0;
    // The model cache lives for one mission; each input is one.
    if (PreparaModelosJuego()) __builtin_trap();
    {
        CDescripcionFigura figura;
        if (figura.LoadRaiz(nullptr, "FUZZ.ANI", doc->GetRaiz(), "Fusilero") == 0) {
            std::unique_ptr<CInstanciaGrafica> inst(figura.CreateInstancia(1));
            if (inst && inst->GetInstanciaModelo()) {
                IInstanciaModelo* modelo = inst->GetInstanciaModelo();
                for (int32_t a = 0; a < NUM_ANIMACIONES; ++a)
                    if (const CDatosDefinicion* d = figura.GetAnimacion(a)) {
                        modelo->SetAnimacion(d->animacionABI, d->empieza, false);
                        modelo->Avanza(float(d->numFrames) + 0.5f);
                        inst->SetAnimacionActual(d->animacionABI);
                    }
                FlujoVector f;
                if (figura.SerializeInstancia(1, &f, inst.get())) {
                    std::unique_ptr<CInstanciaGrafica> leida(figura.SerializeInstancia(0, &f, nullptr));
                }
            }
        }
    }
    GetFuenteModelosJuego().ClearDefiniciones();
    LiberaModelosJuego();
    entorno.parser.Release(doc);
    return 0;
}
