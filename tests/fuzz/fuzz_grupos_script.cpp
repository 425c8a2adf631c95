// Fuzzes the script groups' reader: the input is the text of a "GRUPOS_SCRIPT" block (groups, member
// scripts, group scripts, criteria, conditions, variables), read, stepped, saved and read back; and the
// same text as one member script definition, run by the member-script runner.
#include "tests/Juego/FlujoPrueba.h"
#include "EntornoFuzz.h"

#include "Juego/Intendencia/Grupos/CDefinicionScript.h"
#include "Juego/Intendencia/Grupos/CEjecutorMiembro.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    const std::string texto(reinterpret_cast<const char*>(datos), tam);
    CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return 0;
    const CNodoEtiqueta* raiz = doc->GetRaiz();
    {
        CGruposScript grupos;
        if (grupos.Init(raiz) == 0) {
            for (int i = 0; i < 8; ++i)
                grupos.Update();
            CFlujoPrueba f;
            CCursorGrabacion escribe(1, &f);
            if (grupos.Serialize(escribe) == 0) {
                CGruposScript otra;
                if (otra.Load(raiz, true) == 0) {
                    CCursorGrabacion lee(0, &f);
                    // What was written reads back whole.
                    if (otra.Serialize(lee) != 0) abort();
                    // Every cut of it fails cleanly.
                    const std::vector<uint8_t>& escrito = f.Datos();
                    for (size_t corte = 0; corte < escrito.size(); corte += 1 + escrito.size() / 16) {
                        CFlujoPrueba t(std::vector<uint8_t>(escrito.begin(), escrito.begin() + long(corte)));
                        CGruposScript tercera;
                        tercera.Load(raiz, true);
                        CCursorGrabacion c(0, &t);
                        if (tercera.Serialize(c) == 0) abort();
                    }
                }
            }
        }
    }
    CDefinicionScript def;
    if (def.Load(nullptr, raiz, 0) == 0) {
        CEjecutorMiembro e;
        e.Init();
        CLanzamientoScript l;
        l.definicion = &def;
        e.Start(l, nullptr);
        for (int i = 0; i < 8 && e.HasScript() && !e.IsTerminado(); ++i)
            e.Step();
    }
    entorno.parser.Release(doc);
    return 0;
}
