// Fuzzes the mission file's own sections and the units' speech table, on a copy of the demo install
// folder. The first byte picks what the rest is:
//   0: the speech table DATA\SONIDOS\ESA\ESA.MSB, loaded, walked and freed;
//   1: a whole mission file (text or binary), loaded as the catalogue's mission, ticked and freed;
//   2: the sections of a mission file (BAS, FICHEROS, BRIEFING, LIBRETA, INTERFAZ, VISORES, MUSICA
//      ...); the demo's base file, interface and world follow them, so a load gets past its world to
//      the sections read after it. A key the input gives itself is found before the demo's;
//   3: the demo mission's script section (in light mode only a script that parses on its own);
//   4: a whole mission file in the village's folder, beside the village's base file and scenarios.
#include "tests/Juego/FlujoPrueba.h"
#include "EntornoDemoFuzz.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "Sonido/CVocesESA.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

struct EntornoMision : EntornoDemoFuzz {
    std::string mundoDemo;
    std::string demo;

    EntornoMision() : EntornoDemoFuzz("F.MIS") {
        // The village's folder holds a mission file of that name too (input 4).
        const char* mis = "( [ .ID 0 .MIS \"F.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                          "  [ .ID 1 .MIS \"F.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )";
        Escribe("DATA/MISIONES/MISIONES.DAT", reinterpret_cast<const uint8_t*>(mis), std::strlen(mis));
        if (catalogo.Load() != 0) abort();
        // The demo mission's world section, cut from its file.
        demo = Lee(carpeta + "DATA/MISIONES/DEMO/DEMO.MIS");
        const size_t inicio = demo.find(".MUNDO ["), fin = demo.find("\n  .VISORES");
        if (inicio == std::string::npos || fin == std::string::npos) abort();
        mundoDemo = demo.substr(inicio, fin - inicio);
    }
};

void Voces(EntornoMision& e, const uint8_t* datos, size_t tam) {
    e.Escribe("DATA/SONIDOS/ESA/ESA.MSB", datos, tam);
    CVocesESA voces;
    voces.Load();
    size_t nombres = 0;
    for (int32_t s = 0; s < CVocesESA::NUM_HABLANTES; ++s)
        for (int32_t ev = 0; ev < CVocesESA::NUM_EVENTOS; ++ev)
            for (int m = 0; m < 2; ++m)
                for (int k = 0; k < 2; ++k) {
                    const CListaVoces& l = voces.GetLista(s, ev, m, k);
                    for (int x = 0; x < 2; ++x)
                        for (int32_t i = 0; l.ficheros[x] && i < l.cuenta[x]; ++i)
                            nombres += std::strlen(l.ficheros[x] + size_t(i) * CVocesESA::TAM_NOMBRE);
                    voces.PlayVoz(nullptr, s, ev, m != 0, k != 0, (ev & 1) != 0);
                }
    voces.Update();
    voces.Free();
    (void)nombres;
}

void Mision(EntornoMision& e, const uint8_t* datos, size_t tam, bool secciones, int32_t id = 0) {
    if (id == 1) {
        e.Escribe("DATA/MISIONES/PUEBLO/F.MIS", datos, tam);
    } else if (secciones) {
        const std::string texto = "[ " + std::string(reinterpret_cast<const char*>(datos), tam) +
                                  "\n .BAS \"DEMOBASE.MIS\" .INTERFAZ [ ] " + e.mundoDemo + " ]";
        e.Escribe("DATA/MISIONES/DEMO/F.MIS", reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    } else {
        e.Escribe("DATA/MISIONES/DEMO/F.MIS", datos, tam);
    }
    CMision mision;
    mision.Init();
    if (!mision.LoadMIS(id, true))
        for (int i = 0; i < 2; ++i)
            mision.Tick(true);
    mision.Free();
}

void Guion(EntornoMision& e, const uint8_t* datos, size_t tam) {
    // The script lies past nine tenths of the demo's mission text: in light mode a script that is no
    // tag text on its own is not spliced in, as the mission's parse would read all that to refuse it
    // (a splice that only parses with the demo's own brackets around it is the parser target's case).
    if (e.ligero) {
        const std::string bloque = "[ " + std::string(reinterpret_cast<const char*>(datos), tam) + " ]";
        CFicheroEtiquetas* doc = e.parser.ParseTexto(bloque.c_str(), nullptr);
        if (!doc) return;
        e.parser.Release(doc);
    }
    const size_t i = e.demo.find(".INTENDENCIA [");
    const size_t fin = e.demo.find("\n  ]\n  .VISORES");
    if (i == std::string::npos || fin == std::string::npos) abort();
    const std::string texto = e.demo.substr(0, i) + ".INTENDENCIA [ " +
                              std::string(reinterpret_cast<const char*>(datos), tam) + " ]\n" +
                              e.demo.substr(fin);
    e.Escribe("DATA/MISIONES/DEMO/F.MIS", reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    CMision mision;
    mision.Init();
    if (!mision.LoadMIS(0, true)) {
        for (int k = 0; k < 3; ++k)
            mision.Tick(true);
        if (ISeccionesScript* guion = GetMundo() ? GetMundo()->GetScript() : nullptr) {
            CFlujoPrueba flujo;
            if (guion->Serialize(1, &flujo) == 0) {
                CSeccionesScript copia;
                copia.Serialize(0, &flujo);
            }
        }
    }
    mision.Free();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoMision entorno;
    if (tam < 1) return 0;
    switch (datos[0] % 5) {
    case 0:
        Voces(entorno, datos + 1, tam - 1);
        break;
    case 3:
        Guion(entorno, datos + 1, tam - 1);
        break;
    case 4:
        Mision(entorno, datos + 1, tam - 1, false, 1);
        break;
    default:
        Mision(entorno, datos + 1, tam - 1, datos[0] % 5 == 2);
        break;
    }
    return 0;
}
