// Fuzzes the world's destruction data: with an even first byte the rest is the text of the "MUNDO"
// section's destruction, destruction-script and bombardment lists (loaded into a world over a small
// sector file; every code the data names is then raised and the world ticks); with an odd first byte
// the rest is read as the saved records of those managers over a fixed loaded world.
#include "EntornoFuzz.h"
#include "FlujoFuzz.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"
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
const char* const PARGLOBAL = R"([ .DATOS_POR_NOMBRE ( ( "TICKS_DURACION_ZONA_ALARMA" "INT" 250 ) ) ])";
const char* const BASE =
    R"([ .MUNDO [ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "EXTERIOR.SEC" ] )
  .BICHOS ( [ .TOKEN A .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( 50 50 0 ) ] .LISTAS ( VISI EJEC CHOC ) ] ) ] ])";
// The fixed world the saved records are read into.
const char* const FIJO = R"([ .MUNDO [
  .SCRIPTS_EVENTOS_DESTRUCCION ( [ .FLI "MURO" .LISTA_EVENTOS (
      [ .TIPO CREA_EXPLOSION .TICK 0 .ESCENARIO EXTERIOR .POSICION ( 50 50 0 ) ]
      [ .TIPO DESTRUCCION_LOGICA .TICK 2 .FLI "MURO" ] ) ] )
  .DESTROZOS_LOGICOS ( [ .FLI "MURO" .LISTA_SECTORES ( [ .XYZ ( 50 50 0 ) .ESC EXTERIOR ] ) ] )
  .DESTROZOS_GRAFICOS ( [ .FLI "MURO" .ESCENARIO EXTERIOR .LISTA_BLOQUES_ACTIVABLES ( A ) ] )
  .GESTOR_BOMBARDEOS ( [ .ESCENARIO EXTERIOR .EVENTO_INICIO_BOMBARDEO "BOMB" .TIEMPO_MINIMO_EXPLOSION 2
      .TIEMPO_MAXIMO_EXPLOSION 4 .PUNTOS_EXPLOSIONES ( ( 50 50 0 ) ( 150 50 30 ) ) ] ) ] ])";

struct EntornoDestrozosFuzz : EntornoFuzz {
    CParametrosGlobales parametros;
    EntornoDestrozosFuzz() {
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

// Every code the loaded data names, raised once: logical and graphic destructions, scripts, bombardments.
void RaiseCodigos(CMundo& mundo) {
    CDestrozosMundo* d = mundo.GetDestrozos();
    if (!d) return;
    std::vector<uint32_t> codigos;
    for (const auto& x : d->logicos.GetDestrozos())
        codigos.push_back(x.codigo);
    for (const auto& x : d->graficos.GetDestrozos())
        codigos.push_back(x.codigo);
    for (const auto& x : d->scripts.GetScripts())
        codigos.push_back(x.codigo);
    if (d->bombardeos)
        for (const auto& b : d->bombardeos->GetBombardeos())
            codigos.push_back(b.evento);
    for (uint32_t c : codigos) {
        mundo.ActivaScriptDestruccion(c);
        mundo.ActivaDestrozoLogico(c);
        mundo.ActivaDestrozoGrafico(c);
        if (d->bombardeos) d->bombardeos->Activa(c, mundo);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoDestrozosFuzz entorno;
    if (tam < 1 || tam > 1 << 16) return 0;
    const bool registros = (datos[0] & 1) != 0;
    const std::string texto =
        registros ? std::string(FIJO)
                  : "[ .MUNDO [ " + std::string(reinterpret_cast<const char*>(datos + 1), tam - 1) + " ] ]";
    CFicheroEtiquetas* dm = entorno.parser.ParseTexto(texto.c_str(), nullptr);
    CFicheroEtiquetas* db = entorno.parser.ParseTexto(BASE, nullptr);
    {
        CMundo mundo;
        SetMundo(&mundo);
        if (mundo.LoadMundo(Mundo(dm), Mundo(db), "DATA\\MISIONES\\F\\") == 0) {
            CDestrozosMundo* d = mundo.GetDestrozos();
            if (registros && d) {
                // A bad record fails cleanly and leaves a manager the world can still tick and free.
                CFlujoFuzz flujo(datos + 1, tam - 1);
                if (d->logicos.Serialize(0, &flujo, mundo) == 0 && d->graficos.Serialize(0, &flujo) == 0 &&
                    d->scripts.Serialize(0, &flujo) == 0 && d->bombardeos)
                    d->bombardeos->Serialize(0, &flujo);
            } else {
                RaiseCodigos(mundo);
            }
            for (int i = 0; i < 40; ++i)
                mundo.Update();
        }
        SetMundo(nullptr);
    }
    if (dm) entorno.parser.Release(dm);
    if (db) entorno.parser.Release(db);
    return 0;
}
