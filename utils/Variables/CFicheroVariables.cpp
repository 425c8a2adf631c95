// Typed variables: VAR.DAT read once (count, then fill), lookups by name, and the saved form.
#include "utils/Variables/CFicheroVariables.h"

#include "Plataforma/CajaMensaje.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include <strings.h>

// Null before LoadVariables and after FreeVariables; the lookup functions at the end answer 0 or
// false while it is null.
CFicheroVariables* g_pFicheroVariables = nullptr;

namespace {

// The %511s limits in Load are this size less the terminator, so the two must change together.
constexpr int TAM_LINEA = 512;

// Type of a line by its leading word (a prefix, any case), or -1 for a line that declares nothing.
int TipoLinea(const char* linea) {
    // The match starts at the first character, so an indented line declares nothing, and neither
    // does one that begins with #.
    if (strncasecmp(linea, "INT", 3) == 0) return VARIABLE_INT;
    if (strncasecmp(linea, "FLOAT", 5) == 0) return VARIABLE_FLOAT;
    if (strncasecmp(linea, "BOOL", 4) == 0) return VARIABLE_BOOL;
    if (strncasecmp(linea, "CADENA", 6) == 0) return VARIABLE_CADENA;
    return -1;
}

// The copy belongs to the caller, who releases it with delete[].
char* Duplica(const char* texto) {
    size_t n = strlen(texto);
    char* copia = new char[n + 1];
    memcpy(copia, texto, n + 1);
    return copia;
}

const char* SEPARADOR =
    "#---------------------------------------------------------------------------------------------\r\n";

// Tells the developer why the tuning values were not saved.
void Avisa(const char* formato, const char* fichero) {
    char texto[1024];
    snprintf(texto, sizeof(texto), formato, fichero);
    plat::CajaMensaje(texto, "Atención", plat::MB_OK);
}

} // namespace

void CFicheroVariables::Free() {
    for (int i = 0; i < m_numVariables; ++i) {
        delete[] m_pVariables[i].nombre;
        // Only CADENA variables own a text, so the type decides whether pTexto may be deleted.
        if (m_pVariables[i].tipo == VARIABLE_CADENA) delete[] m_pVariables[i].pTexto;
    }
    delete[] m_pVariables;
    m_pVariables = nullptr;
    m_numVariables = 0;
    delete[] m_pNombreFichero;
    m_pNombreFichero = nullptr;
    m_bCargado = false;
}

int CFicheroVariables::Load(const char* nombre) {
    Free();
    // The name is kept even when the file cannot be opened, because Save writes back to it.
    m_pNombreFichero = Duplica(nombre ? nombre : "");
    CFichero* f = g_pGestorFicheros ? g_pGestorFicheros->Open(m_pNombreFichero, 0) : nullptr;
    if (!f) {
        // A file that cannot be opened counts as loaded with no variables, and the result is still
        // 0.
        m_bCargado = true;
        return 0;
    }
    // The declaring lines are kept from one read, so the array is sized before it is filled.
    std::vector<std::string> declaraciones;
    char leida[TAM_LINEA];
    while (!f->IsEof()) {
        // Cleared so that a read that stores nothing does not leave the previous line to be
        // counted again.
        leida[0] = 0;
        f->ReadLinea(leida, sizeof(leida));
        if (TipoLinea(leida) >= 0) declaraciones.emplace_back(leida);
    }
    g_pGestorFicheros->Close(f);
    int cuenta = int(declaraciones.size());
    m_pVariables = cuenta ? new (std::nothrow) CVariable[size_t(cuenta)] : nullptr;
    if (cuenta && !m_pVariables) {
        plat::Traza("Variables: sin memoria para %d variables", cuenta);
        // A count of 0 skips the fill loop, which leaves an empty table instead of writing through
        // a null array.
        cuenta = 0;
    }

    // A column that is missing or unreadable keeps the value of the previous row of the same type.
    int32_t enteros[3] = {0, 0, 0};
    float reales[3] = {0, 0, 0};
    char nombreVar[TAM_LINEA];
    char palabra[TAM_LINEA];
    while (m_numVariables < cuenta) {
        const char* linea = declaraciones[size_t(m_numVariables)].c_str();
        int tipo = TipoLinea(linea);
        CVariable& v = m_pVariables[m_numVariables++];
        v.tipo = tipo;
        // Cleared so that a row without a name gets an empty one, not the name of the row before.
        nombreVar[0] = 0;
        switch (tipo) {
        case VARIABLE_INT:
            // sscanf stops at the first column it cannot read and leaves the later ones untouched:
            // after a row with 5 0 10, a row with only 7 gives 7 0 10.
            sscanf(linea, "%*s %511s %d %d %d", nombreVar, &enteros[0], &enteros[1], &enteros[2]);
            v.iValor = enteros[0], v.iMin = enteros[1], v.iMax = enteros[2];
            break;
        case VARIABLE_FLOAT:
            sscanf(linea, "%*s %511s %f %f %f", nombreVar, &reales[0], &reales[1], &reales[2]);
            v.fValor = reales[0], v.fMin = reales[1], v.fMax = reales[2];
            break;
        case VARIABLE_BOOL:
            // Bools take nothing from the previous row: a missing word stays empty and, like every
            // word but TRUE, reads as false.
            palabra[0] = 0;
            sscanf(linea, "%*s %511s %511s", nombreVar, palabra);
            v.iValor = strcasecmp(palabra, "TRUE") == 0 ? 1 : 0;
            break;
        default: {
            sscanf(linea, "%*s %511s", nombreVar);
            const char* resto = nombreVar[0] ? strstr(linea, nombreVar) : nullptr;
            // Without a name the value starts at the line's terminator, so pTexto becomes an empty
            // text and not null.
            resto = resto ? resto + strlen(nombreVar) : linea + strlen(linea);
            while (*resto == ' ')
                ++resto;
            v.pTexto = Duplica(resto);
            break;
        }
        }
        v.nombre = Duplica(nombreVar);
    }
    m_bCargado = true;
    return 0;
}

// The first declaration of a name wins. The pointer leads into the array itself, so it is stale
// after Free or another Load.
CVariable* CFicheroVariables::GetVariable(const char* nombre) const {
    if (!nombre) return nullptr;
    for (int i = 0; i < m_numVariables; ++i)
        if (strcasecmp(m_pVariables[i].nombre, nombre) == 0) return &m_pVariables[i];
    return nullptr;
}

void CFicheroVariables::Save() {
    if (!g_pGestorFicheros || !m_pNombreFichero) return;
    uint32_t atributos = g_pGestorFicheros->GetAtributos(m_pNombreFichero);
    // INVALID_FILE_ATTRIBUTES is not a set of flags, so it is ruled out before the read-only bit
    // is tested. It does not stop the save, which can then create the file.
    if (atributos != plat::INVALID_FILE_ATTRIBUTES && (atributos & plat::FILE_ATTRIBUTE_READONLY)) {
        Avisa("El fichero %s está protegido contra escritura. No puedo guardar los cambios", m_pNombreFichero);
        return;
    }
    // Built whole and written aside first, so a failed save never costs the file that was there.
    std::string texto;
    auto escribe = [&texto](const char* linea) { texto += linea; };
    // The heading lines begin with #, so TipoLinea gives -1 for them and Load passes over them.
    escribe(SEPARADOR);
    escribe("# Tipos: int float bool cadena \r\n");
    escribe(SEPARADOR);
    escribe(
        "# TIPO     NOMBRE                                               VALOR         MIN         MAX\r\n");
    escribe(SEPARADOR);
    char linea[2048];
    for (int i = 0; i < m_numVariables; ++i) {
        const CVariable& v = m_pVariables[i];
        switch (v.tipo) {
        case VARIABLE_FLOAT:
            // Two decimals are kept, so 1.2345 comes back as 1.23 at the next Load.
            snprintf(linea, sizeof(linea), "%-11s%-46s%12.2f%12.2f%12.2f\r\n", "float", v.nombre,
                     double(v.fValor), double(v.fMin), double(v.fMax));
            break;
        case VARIABLE_INT:
            snprintf(linea, sizeof(linea), "%-11s%-46s%12d%12d%12d\r\n", "int", v.nombre, v.iValor, v.iMin,
                     v.iMax);
            break;
        case VARIABLE_BOOL:
            // Only the low byte decides, the same test GetVariableBool makes, so the saved word
            // agrees with what callers see.
            snprintf(linea, sizeof(linea), "%-11s%-46s%12s\r\n", "bool", v.nombre,
                     (v.iValor & 0xFF) ? "true" : "false");
            break;
        case VARIABLE_CADENA:
            // Load skips the blanks after the name, so this padding does not become part of the
            // text.
            snprintf(linea, sizeof(linea), "%-11s%-54s%s\r\n", "cadena", v.nombre, v.pTexto ? v.pTexto : "");
            break;
        default:
            // Without this skip, linea would still hold the previous row and that row would be
            // written twice.
            continue;
        }
        escribe(linea);
    }
    if (g_pGestorFicheros->GuardaSeguro(m_pNombreFichero, texto.data(), uint32_t(texto.size())) != 0)
        Avisa("No puedo escribir en el fichero %s", m_pNombreFichero);
}

int LoadVariables(const char* nombre) {
    // The old table goes first, so variables and texts obtained from it are invalid from here on,
    // even if the new one cannot be created.
    FreeVariables();
    g_pFicheroVariables = new (std::nothrow) CFicheroVariables;
    if (!g_pFicheroVariables) return 1;
    // The result is not needed: a missing file leaves an empty table, and only a failed allocation
    // makes this function return 1.
    g_pFicheroVariables->Load(nombre);
    return 0;
}

int FreeVariables() {
    // Deleting null does nothing, so this may be called before any load or twice in a row.
    delete g_pFicheroVariables;
    g_pFicheroVariables = nullptr;
    return 0;
}

CFicheroVariables* GetFicheroVariables() {
    return g_pFicheroVariables;
}

int32_t GetVariableInt(const char* nombre) {
    if (!g_pFicheroVariables) return 0;
    const CVariable* v = g_pFicheroVariables->GetVariable(nombre);
    // -1 marks a name the table does not hold, while 0 above means there is no table; a stored -1
    // or 0 looks the same to the caller. The declared type is not checked, so the name must be
    // that of an INT.
    return v ? v->iValor : -1;
}

float GetVariableFloat(const char* nombre) {
    if (!g_pFicheroVariables) return 0.0f;
    const CVariable* v = g_pFicheroVariables->GetVariable(nombre);
    // The same convention as GetVariableInt, for names declared FLOAT.
    return v ? v->fValor : -1.0f;
}

bool GetVariableBool(const char* nombre) {
    if (!g_pFicheroVariables) return false;
    const CVariable* v = g_pFicheroVariables->GetVariable(nombre);
    // A missing table and an unknown name both read as false.
    return v ? (v->iValor & 0xFF) != 0 : false;
}

intptr_t GetVariableValor(const char* nombre) {
    if (!g_pFicheroVariables) return 0;
    const CVariable* v = g_pFicheroVariables->GetVariable(nombre);
    if (!v) return 0;
    // A CADENA comes back as its address in an integer wide enough for a pointer, so the caller
    // must know the declared type to cast it back. The text still belongs to the table and must
    // not be freed.
    return v->tipo == VARIABLE_CADENA ? reinterpret_cast<intptr_t>(v->pTexto) : intptr_t(v->iValor);
}
