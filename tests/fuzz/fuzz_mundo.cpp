// Fuzzes the world loader: the first input byte splits the rest into a mission file and its base
// mission file (tag-tree text); their "MUNDO" sections load into a world over a small sector file
// and the demo's global parameters, which then ticks a few times and is torn down.
#include "EntornoFuzz.h"

#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/EscritorSectores.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>

namespace {
const char* const SECTORES = R"([ .NOMBRE EXTERIOR .ZONAS ( campo )
  .VERTICES ( ( 0 0 ) ( 100 0 ) ( 200 0 ) ( 0 100 ) ( 100 100 ) ( 200 100 ) )
  .SECTORES ( [ .V ( 0 1 4 3 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) .ZONAS ( campo ) ]
              [ .V ( 1 2 5 4 ) .ALTURA 30 .FLAGS ( TRANSITABLE ) ] ) ])";
const char* const PARGLOBAL = R"([ .SONIDOS_LOGICOS [ .INFO_RADIO ( ( "DISP" 900 ) ) ]
  .DATOS_POR_NOMBRE ( ( "ANGULO_BICHOS_INTERESANTES_CERCANOS" "INT" 90 ) ( "TICKS_DURACION_ZONA_ALARMA" "INT" 250 )
                      ( "RADIO_GRANADA_MODO_NORMAL" "FLOAT" 300.0 ) ( "RADIO_GRANADA_MODO_DIFICIL" "FLOAT" 400.0 ) ) ])";

struct EntornoMundoFuzz : EntornoFuzz {
    CParametrosGlobales parametros;
    EntornoMundoFuzz() {
        InitTablasFactoria();
        CDescripcionSectores d;
        std::string error;
        if (ParseDescripcionSectores(SECTORES, d, &error) != 0) abort();
        const std::vector<uint8_t> sec = EscribeSectores(d, 2, TAG_REJILLA_HAS2, &error);
        if (sec.empty()) abort();
        Escribe("DATA/MISIONES/F/EXTERIOR.SEC", sec.data(), sec.size());
        Escribe("DATA/PARGLOBAL.DAT", reinterpret_cast<const uint8_t*>(PARGLOBAL), std::strlen(PARGLOBAL));
        parametros.Load();
        g_pParametrosGlobales = &parametros;
    }
};

const CNodoEtiqueta* Mundo(CFicheroEtiquetas* d) {
    const CNodoEtiqueta* raiz = d ? d->GetRaiz() : nullptr;
    return raiz ? raiz->GetHijo("MUNDO") : nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoMundoFuzz entorno;
    if (tam < 1) return 0;
    const size_t corte = tam > 1 ? (size_t(datos[0]) * (tam - 1)) / 255 : 0;
    const std::string mision(reinterpret_cast<const char*>(datos + 1), corte);
    const std::string base(reinterpret_cast<const char*>(datos + 1 + corte), tam - 1 - corte);
    CFicheroEtiquetas* dm = entorno.parser.ParseTexto(mision.c_str(), nullptr);
    CFicheroEtiquetas* db = base.empty() ? nullptr : entorno.parser.ParseTexto(base.c_str(), nullptr);
    {
        CMundo mundo;
        SetMundo(&mundo);
        if (mundo.LoadMundo(Mundo(dm), Mundo(db), "DATA\\MISIONES\\F\\") == 0) {
            for (int i = 0; i < 3; ++i)
                mundo.Update();
            mundo.PreparaDibujo();
            mundo.FinDibujo();
        } else if (mundo.IsCargado() || mundo.GetNumEscenarios() != 0) {
            abort(); // a failed load leaves no half-made world
        }
        SetMundo(nullptr);
    }
    if (dm) entorno.parser.Release(dm);
    if (db) entorno.parser.Release(db);
    return 0;
}
