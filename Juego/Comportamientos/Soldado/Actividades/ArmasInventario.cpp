// The inventory weapons' table and the objects made from it.
#include "Juego/Comportamientos/Soldado/Actividades/ArmasInventario.h"

#include "Juego/Comportamientos/Soldado/Actividades/TablaTrajes.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CMacros.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

// Links a nation and a weapon kind to the kind of object and the macro that builds it, and creates
// such objects in the world. Lookups turn the nation number into the table's code and search the
// rows in either direction. CreateArmaInventario writes a short macro text from the row,
// CreateBichoMacro parses it into an object, and the result goes into the bearer's inventory. The
// outfit functions reach the same path from an animation and an aspect. The macro library set by
// SetMacrosArmas is shared state that decides where the macros come from.
const CFilaArmaInventario kArmas[] = {
    {5, TPB_PISTOLA, 2, "PISTOLAALIADA"},
    {9, TPB_PISTOLA, 2, "PISTOLAALEMANA"},
    {17, TPB_PISTOLA, 2, "PISTOLAJAPO"},
    {5, TPB_RIFLECORTO, 3, "RIFLE"},
    {9, TPB_RIFLECORTO, 3, "RIFLEALEMAN"},
    {17, TPB_RIFLECORTO, 3, "RIFLEJAPO"},
    {5, TPB_METRALLETA, 1, "METRALLETAALEMANA"},
    {9, TPB_METRALLETA, 1, "METRALLETAALEMANA"},
    {17, TPB_METRALLETA, 1, "METRALLETAALEMANA"},
    {5, TPB_RIFLE_FRANCO, 4, "RIFLEFRANCOAL"},
    {9, TPB_RIFLE_FRANCO, 4, "RIFLEFRANCOAL"},
    {17, TPB_RIFLE_FRANCO, 4, "RIFLEFRANCOJA"},
    {5, TPB_ARPON, 5, "ARPON"},
    {9, TPB_ARPON, 5, "ARPONALEMAN"},
    {17, TPB_ARPON, 5, "ARPONALEMAN"},
    {5, TPB_BAZOOKA, 7, "BAZOOKA"},
    {9, TPB_BAZOOKA, 7, "BAZOOKA"},
    {17, TPB_BAZOOKA, 7, "BAZOOKA"},
    {5, TPB_GRANADA_GRANADERO, 6, "GRANADAGRANADERO"},
    {9, TPB_GRANADA_GRANADERO, 6, "GRANADAGRANADERO"},
    {17, TPB_GRANADA_GRANADERO, 6, "GRANADAGRANADERO"},
    {9, TPB_SUBFUSIL, 8, "SUBFUSILALEMAN"},
};

// Left as the name when no row matches, so after a failed search the caller has a readable string
// rather than null.
const char* const kPlaceholder = "ERROR_ARMAINVENTARIO_MACRO";

// Borrowed, not owned; while it is null, CreateBichoMacro builds a library of its own for each
// call.
CBibliotecaMacros* g_pMacrosArmas = nullptr;

} // namespace

// The table uses these codes, not the nation number; -1 matches no row, so an unknown nation fails
// in the search without a test of its own.
int32_t GetCodigoNacion(int32_t nacion) {
    switch (nacion) {
    case 0:
        return 5;
    case 1:
        return 9;
    case 2:
        return 17;
    default:
        return -1;
    }
}

// Both keys must match: code 9 with kind 8 finds TPB_SUBFUSIL, while code 5 with kind 8 has no row
// and gives null.
const CFilaArmaInventario* FindArmaInventario(int32_t codigoNacion, int32_t tipoArma) {
    for (const CFilaArmaInventario& f : kArmas)
        if (f.nacion == codigoNacion && f.tipoArma == tipoArma) return &f;
    return nullptr;
}

// Returns 0 on success and 1 on failure. With bad arguments the output is not touched.
int32_t GetMacroArmaInventario(bool valido, int32_t tipoArma, const char** nombre, int32_t nacion) {
    if (!valido || !nombre) return 1;
    *nombre = kPlaceholder;
    const CFilaArmaInventario* f = FindArmaInventario(GetCodigoNacion(nacion), tipoArma);
    if (!f) return 1;
    *nombre = f->macro;
    return 0;
}

// Works like GetMacroArmaInventario, but leaves 0 in the output when no row matches.
int32_t GetTipoObjetoArma(bool valido, int32_t tipoArma, int32_t* tipoObjeto, int32_t nacion) {
    if (!valido || !tipoObjeto) return 1;
    *tipoObjeto = 0;
    const CFilaArmaInventario* f = FindArmaInventario(GetCodigoNacion(nacion), tipoArma);
    if (!f) return 1;
    *tipoObjeto = f->tipoObjeto;
    return 0;
}

// The reverse search. Weapon kinds in the table run from 1 to 8, so 0 is free to mean that nothing
// was found.
int32_t GetTipoArmaObjeto(bool valido, int32_t tipoObjeto, int32_t nacion) {
    if (!valido) return 0;
    const int32_t codigo = GetCodigoNacion(nacion);
    for (const CFilaArmaInventario& f : kArmas)
        if (f.nacion == codigo && f.tipoObjeto == tipoObjeto) return f.tipoArma;
    return 0;
}

// The library must stay alive until it is replaced or set to null here.
void SetMacrosArmas(CBibliotecaMacros* macros) {
    g_pMacrosArmas = macros;
}

// Builds an object from macro text and puts it in the world and in the given lists; returns null
// if a step fails.
CBicho* CreateBichoMacro(const char* texto, uint32_t listas) {
    CMundo* mundo = GetMundo();
    if (!g_pGestorParser || !mundo || !texto) return nullptr;
    // Outside a mission's load the macros are read afresh from the macro folder.
    std::unique_ptr<CBibliotecaMacros> propia;
    CBibliotecaMacros* macros = g_pMacrosArmas;
    if (!macros) {
        propia = std::make_unique<CBibliotecaMacros>();
        propia->Init();
        macros = propia.get();
    }
    CFicheroEtiquetas* doc = g_pGestorParser->ParseTexto(texto, macros);
    if (!doc) {
        plat::Traza("Soldado: la macro de \"%s\" no se lee", texto);
        return nullptr;
    }
    CBicho* bicho = nullptr;
    CNodoEtiqueta* raiz = doc->GetRaiz();
    CBicho* nuevo = raiz ? new (std::nothrow) CBicho : nullptr;
    // The order matters: the object is loaded first, then accepted by the world, and only then
    // listed. If either of the first two fails, it is deleted here; after success it is no longer
    // this method's to delete.
    if (nuevo && nuevo->Load(raiz, nullptr) == 0 && mundo->AddBicho(nuevo) == 0) {
        mundo->AddBichoListas(nuevo, listas);
        bicho = nuevo;
    } else {
        plat::Traza("Soldado: el objeto de la macro \"%s\" no se crea", texto);
        delete nuevo;
    }
    // Released on both paths, and only after Load has finished reading the tree.
    g_pGestorParser->Release(doc);
    return bicho;
}

// Returns 0 on success and 1 on failure; creado may be null and is written only on success.
int32_t CreateArmaInventario(CBicho* bicho, int32_t tipoArma, int32_t nacion, CBicho** creado) {
    if (!bicho) return 1;
    const char* macro = nullptr;
    int32_t tipoObjeto = 0;
    GetMacroArmaInventario(true, tipoArma, &macro, nacion);
    GetTipoObjetoArma(true, tipoArma, &tipoObjeto, nacion);
    // Stands for both lookups above, whose results are ignored: they search for the same row, so a
    // missing one leaves 0 here and the error name does not reach the text.
    if (!tipoObjeto) return 1;
    CMundo* mundo = GetMundo();
    char unico[48];
    // The name is derived from the bearer's, so two men given the same weapon do not end up with
    // objects of the same name.
    if (!mundo || !mundo->GetContadorNombres() ||
        !mundo->GetContadorNombres()->GetNombreUnico(bicho->GetNombre(), unico, int(sizeof unico)))
        return 1;
    const float* p = bicho->GetPosicion();
    const char* escenario = mundo->GetNombreEscenario(bicho->GetEscenario());
    char texto[512];
    // For nation 1 and kind 2 the text begins with MACRO PISTOLAALEMANA, followed by the unique
    // name after A_ and the bearer's position. The output is cut at 511 characters plus the
    // terminator.
    snprintf(texto, sizeof texto, " MACRO %s  Token A_%s  PosMundo [ .XYZ ( %f %f %f ) .ESC %s ]  ENDMACRO ", macro,
             unico, double(p[0]), double(p[1]), double(p[2]), escenario ? escenario : "");
    CBicho* objeto = CreateBichoMacro(texto, CMundo::CAT_SELE | CMundo::CAT_VISI | CMundo::CAT_EJEC | CMundo::CAT_FLAS);
    if (!objeto) return 1;
    // The stand-in weapon behaviours declare no kind: the table's kind is the object's.
    if (!objeto->GetTipoObjeto()) objeto->SetTipoObjeto(tipoObjeto, nullptr);
    bicho->AddItem(objeto, false, -1, -1);
    if (creado) *creado = objeto;
    return 0;
}

// tieneArma separates two failures that both return 1: false means the outfit is unknown or has no
// weapon, true means it has one that could not be created.
int32_t CreateArmaTraje(CBicho* bicho, const char* animacion, int32_t aspecto, bool* tieneArma) {
    CRegistroTraje r;
    const bool hay = GetRegistroTraje(&r, animacion, aspecto);
    if (tieneArma) *tieneArma = hay && r.tipoArma != 0;
    if (!hay) return 1;
    return CreateArmaInventario(bicho, r.tipoArma, r.nacion, nullptr);
}

// An unknown outfit and one without a weapon both give 0.
int32_t GetTipoArmaTraje(const char* animacion, int32_t aspecto) {
    CRegistroTraje r;
    return GetRegistroTraje(&r, animacion, aspecto) ? r.tipoArma : 0;
}

int32_t GetTipoObjetoArmaTraje(const char* animacion, int32_t aspecto) {
    CRegistroTraje r;
    if (!GetRegistroTraje(&r, animacion, aspecto)) return 0;
    // Code 9 serves for outfits of any nation: it has a row for each kind from 1 to 8, and a kind
    // has the same object type under each code that lists it.
    const CFilaArmaInventario* f = FindArmaInventario(9, r.tipoArma);
    return f ? f->tipoObjeto : 0;
}
