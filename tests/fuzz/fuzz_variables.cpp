// Fuzzes the typed variables reader and writer: the input is a whole VAR.DAT.
#include "EntornoFuzz.h"

#include "utils/Variables/CFicheroVariables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    entorno.Escribe("VAR.DAT", datos, tam);
    LoadVariables("VAR.DAT");
    CFicheroVariables* v = GetFicheroVariables();
    for (int i = 0; i < v->GetNumVariables(); ++i)
        GetVariableValor(v->GetVariableIndice(i)->nombre);
    GetVariableFloat("U_AGUA");
    v->Save();
    LoadVariables("VAR.DAT");
    FreeVariables();
    return 0;
}
