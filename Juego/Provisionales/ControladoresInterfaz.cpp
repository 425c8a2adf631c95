// Stand-in of the command interface's controllers: those a test gave, and a line per notice.
#include "Juego/Contratos/ControladoresInterfaz.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

namespace {
// Queries answer from the controllers last given to SetControladoresProvisionales, while requests
// to the interface only become lines of text. Those lines go both to the trace and to a list that
// can be read back.
IControladorUnidad* s_activo = nullptr;
IControladorUnidad* s_multiple = nullptr;
std::vector<IControladorUnidad*>& Todos() {
    static std::vector<IControladorUnidad*> todos;
    return todos;
}
void Aviso(const char* que, const CBicho* bicho) {
    const std::string linea = std::string(que) + " " + (bicho ? bicho->GetNombre() : "-");
    // Nothing here empties the list; whoever holds the returned reference may clear it between
    // checks.
    GetAvisosInterfazProvisional().push_back(linea);
    plat::Traza("Provisional: interfaz %s", linea.c_str());
}
} // namespace

IControladorUnidad* GetControladorUnidadActivo() {
    return s_activo;
}

IControladorUnidad* GetControladorUnidadMultiple() {
    return s_multiple;
}

IControladorUnidad* FindControladorUnidad(const CBicho* bicho) {
    // Null entries are skipped, and a null unit finds nothing.
    for (IControladorUnidad* c : Todos())
        if (c && bicho && c->GetBicho() == bicho) return c;
    return nullptr;
}

void AvisaBichoDeseleccionado(CBicho* bicho) {
    Aviso("deselecciona", bicho);
}

void ActivaControladorBicho(CBicho* bicho) {
    Aviso("activa", bicho);
}

void CentraVistaEnBicho(CBicho* bicho) {
    Aviso("centra", bicho);
}

// Replaces all three at once; the pointers are borrowed and are not deleted here.
void SetControladoresProvisionales(IControladorUnidad* activo, IControladorUnidad* multiple,
                                   std::vector<IControladorUnidad*> todos) {
    s_activo = activo;
    s_multiple = multiple;
    Todos() = std::move(todos);
}

std::vector<std::string>& GetAvisosInterfazProvisional() {
    static std::vector<std::string> avisos;
    return avisos;
}
