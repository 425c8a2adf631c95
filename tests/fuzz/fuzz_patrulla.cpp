// Fuzzes what a patrol reads from outside, on the demo mission with a patrol of three loaded once. The
// first byte picks what the rest is:
//   0: the patrol's saved record: what reads back must write again to the same bytes, and a few ticks
//      of the restored patrol must run;
//   1: the text of a patrol's definition in the mission ("EntePatrulla" node), loaded and ticked.
// After each input the patrol gets its good record back.
#include "EntornoDemoFuzz.h"

#include "Juego/Intendencia/Patrullas/EntePatrulla.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A bare member: a walking body with sight and the patrol soldier's behaviour, with the components
// his behaviour cannot do without.
const char* const kMacro =
    "P Bando\nP Token\nP PosMundo\nP Angulo\nP Anima\nP Vigilador\n"
    "---[ .TOKEN $Token .POS $PosMundo .BANDO $Bando .ANGULO $Angulo .VIDA 50"
    " .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] )"
    " .VISTA ( VistaTriangular [ ] ) .LISTAS ( VISI EJEC ) .COMPORTAMIENTO ( ComporPatrullero [ .VIGILADOR $Vigilador"
    " .MUERTE [ ] .DISPARADOR [ ] .GESTOR_MOVIMIENTO [ ] ] ) ]";

struct EntornoPatrulla : EntornoDemoFuzz {
    CMision mision;
    EntePatrulla* patrulla = nullptr;
    std::vector<uint8_t> bueno;

    EntornoPatrulla() : EntornoDemoFuzz("PATRULLA.MIS") {
        Escribe("DATA/MACROS/PATRULLE.MAC", reinterpret_cast<const uint8_t*>(kMacro), std::strlen(kMacro));
        std::ifstream f(std::string(carpeta) + "/DATA/MISIONES/DEMO/DEMO.MIS");
        std::string t(std::istreambuf_iterator<char>(f), {});
        const size_t i = t.find(".MUNDO [");
        if (i == std::string::npos) abort();
        t.insert(i + 8, " .ENTES ( ( EntePatrulla [ .TOKEN P1 .XYZ ( 400 120 0 ) .ESC EXTERIOR .NSOLDADOSCOLUMNA 2"
                        " .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO LOOP .ESCALAS ("
                        " ( IR_A_PUNTO [ .XYZ ( 300 120 0 ) .ESC EXTERIOR ] ) ( ESPERAR [ .TIEMPO 5 ] )"
                        " ( POSE_COSTUMBRISTA [ .XYZ ( 320 120 0 ) .ESC EXTERIOR .POSES ( [ .XYZ ( 322 124 0 ) .ESC EXTERIOR"
                        " .ANGULO 45 .PORCENTAJEANIM2 0.5 ] ) ] ) ) ] ) ] ] ] ) ) ");
        Escribe("DATA/MISIONES/DEMO/PATRULLA.MIS", reinterpret_cast<const uint8_t*>(t.data()), t.size());
        g_pMision = &mision;
        mision.Init();
        if (mision.LoadMIS(0, true) != 0) abort();
        for (int k = 0; k < 5; ++k) mision.Tick(true);
        CIteradorLista<Ente*> it;
        for (it.Begin(&GetMundo()->GetEntes(), true); !it.IsFin() && !patrulla; it.Next())
            patrulla = dynamic_cast<EntePatrulla*>(it.GetActual());
        CFlujoPrueba fl;
        if (!patrulla || patrulla->Serialize(1, &fl) != 0) abort();
        bueno = fl.Datos();
    }
    void Restaura() {
        CFlujoPrueba fl(bueno);
        if (patrulla->Serialize(0, &fl) != 0) abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoPatrulla entorno;
    if (tam < 1) return 0;
    if (datos[0] == 0) {
        CFlujoPrueba fl(std::vector<uint8_t>(datos + 1, datos + tam));
        EntePatrulla otra;
        if (otra.Serialize(0, &fl) == 0) {
            CFlujoPrueba escrito;
            if (otra.Serialize(1, &escrito) != 0) abort();
            EntePatrulla tercera;
            CFlujoPrueba lectura(escrito.Datos());
            CFlujoPrueba reescrito;
            if (tercera.Serialize(0, &lectura) != 0 || tercera.Serialize(1, &reescrito) != 0) abort();
            if (reescrito.Datos() != escrito.Datos()) abort();
            for (int k = 0; k < 3; ++k) tercera.Update();
        }
    } else {
        const std::string texto(reinterpret_cast<const char*>(datos + 1), tam - 1);
        CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
        if (doc) {
            EntePatrulla otra;
            if (otra.LoadParams(doc->GetRaiz()) == 0) {
                for (int k = 0; k < 3; ++k) otra.Update();
                // Its members leave the world again, so that inputs do not pile them up.
                for (int32_t i = 0; i < otra.GetNumMiembros(); ++i) GetMundo()->RemoveBicho(otra.GetMiembro(i));
            }
            entorno.parser.Release(doc);
        }
    }
    entorno.Restaura();
    return 0;
}
