// The map objects' load report of the last world load.
#include "Juego/Objetos/InformeCargaMapa.h"

CInformeCargaMapa& GetInformeCargaMapa() {
    static CInformeCargaMapa informe;
    return informe;
}
