// Fuzzes the selection volumes' and areas' saved forms and the positional tables' data: the first byte
// picks what is read. Below 0x80 it is a saved form (a volume class, an area class, a fence or a
// knockable wall; 0x7F the crowd tables): what reads back must write and read back to the same bytes.
// From 0x80 on the rest is a tag-tree text handed to every table reader and definition reader.
#include "EntornoFuzz.h"
#include "../Juego/FlujoPrueba.h"

#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Posiciones/CGestorCarceles.h"
#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "Juego/Posiciones/CTablasSoldados.h"
#include "Juego/Posiciones/PuntosHuida.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/VolumenesRegistro.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Flujo = CFlujoPrueba;

// Takes a saved form through two objects from crea. The first write is the reference, not the
// input, because bytes that load may still differ from what Serialize writes, for instance when
// extra bytes trail the record. Input that fails to load just ends the run; once a has loaded, a
// failed step or a differing byte aborts.
template <class T, class F> void Prueba(F crea, const uint8_t* datos, size_t tam) {
    Flujo entrada(std::vector<uint8_t>(datos, datos + tam));
    std::unique_ptr<T> a(crea());
    if (!a || a->Serialize(0, &entrada) != 0) return;
    Flujo escrito;
    if (a->Serialize(1, &escrito) != 0) abort();
    Flujo lectura(escrito.Datos());
    // A fresh object, so a field that the saved form leaves out can't survive from a and hide the
    // loss.
    std::unique_ptr<T> b(crea());
    if (b->Serialize(0, &lectura) != 0) abort();
    Flujo reescrito;
    if (b->Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
}

// The crowd tables are process-wide: each run starts from none.
void TablasChusma(const uint8_t* datos, size_t tam) {
    CTablasSoldados::Free();
    Flujo entrada(std::vector<uint8_t>(datos, datos + tam));
    if (CTablasSoldados::Serialize(0, &entrada) != 0) return;
    Flujo escrito;
    if (CTablasSoldados::Serialize(1, &escrito) != 0) abort();
    // Without this the second read would start with the first read's tables still in place.
    CTablasSoldados::Free();
    Flujo lectura(escrito.Datos());
    Flujo reescrito;
    // The || order matters: the tables are read back before they are written again, and compared
    // only after both succeed.
    if (CTablasSoldados::Serialize(0, &lectura) != 0 || CTablasSoldados::Serialize(1, &reescrito) != 0 ||
        reescrito.Datos() != escrito.Datos())
        abort();
    for (int32_t i = 0; i < CTablasSoldados::GetNumChusmas(); i++)
        if (const CTipoChusma* c = CTablasSoldados::GetChusma(i)) CTablasSoldados::GetArmaDe(*c);
}

// Needs a non-null raiz, which the caller checks. Blocks are looked up by name and may be absent,
// so the loops below test their node before using it.
void Tablas(CNodoEtiqueta* raiz) {
    CTablasSoldados::Free();
    CTablasSoldados::Load(raiz);
    if (const CTipoChusma* c = CTablasSoldados::GetChusma(0)) CTablasSoldados::GetVistaDe(*c);
    CPosicionesEstrategicas banco;
    banco.Load(raiz->GetHijo("BANCOPOSICIONES"));
    // The position bank is loaded and updated before the jails and escape points, since both
    // resolve against it. It is also declared before them, so it is destroyed after them.
    banco.ActualizaEnlaces();
    banco.ActualizaPosiciones();
    CGestorCarceles carceles;
    if (carceles.Load(raiz->GetHijo("GESTOR_CARCELES")) == 0) {
        carceles.Resuelve(banco);
        for (int32_t i = 0; i < carceles.GetNum(); i++)
            carceles.GetCeldaLibre(i);
    }
    CPuntosHuida huida;
    if (huida.Load(raiz->GetHijo("GESTOR_PUNTOS_HUIDA_DENTRO_DEL_MAPA")) == 0) huida.Resuelve(banco);
    CPuntosHuidaDisimulo disimulo;
    disimulo.Load(raiz->GetHijo("PUNTOS_HUIDA_DISIMULO"));
    CZonasPerdidas zonas;
    zonas.Load(raiz->GetHijo("ZONAS_PERDIDAS_ALEMANES"));
    CTransfersHermanos hermanos;
    hermanos.Load(raiz->GetHijo("TRANSFERS_HERMANOS"));
    for (const char* lista : {"VALLAS", "PAREDES_GOLPEABLES"}) {
        CNodoEtiqueta* n = raiz->GetHijo(lista);
        // Both lists go through both readers, so a fence entry is also tried as a knockable wall
        // and the reverse. At most 64 items of each list are read, which bounds the time a long
        // list can take.
        for (int32_t i = 0; n && i < n->GetNumItems() && i < 64; i++) {
            CInfoValla v;
            v.Load(n->GetItem(i));
            CInfoParedGolpeable p;
            if (p.Load(n->GetItem(i)) == 0) {
                // Declared after p, whose address it receives, so it is destroyed while p still
                // exists.
                ParedGolpeable area;
                area.SetParedGolpeable(&p);
            }
        }
    }
    CNodoEtiqueta* zona = raiz->GetHijo("ZONASELECCION");
    for (uint32_t i = 0; zona && i < GetNumVolumenEspecial(); i++) {
        std::unique_ptr<CVolumenEspecial> v(CreateVolumenEspecial(GetNombreVolumenEspecialN(i)));
        if (v) v->Read(zona);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    // A static initialiser runs once per process, on the first call and before the class counts
    // and names are asked for below.
    static bool tablas = [] {
        InitTablasFactoria();
        return true;
    }();
    (void)tablas;
    if (tam < 1) return 0;
    const uint8_t tipo = datos[0];
    datos++, tam--;
    if (tipo >= 0x80) {
        // The copy adds the terminating zero that the raw input lacks. Only a pointer is passed
        // on, with no length.
        std::string texto(reinterpret_cast<const char*>(datos), tam);
        CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
        if (!doc) return 0;
        if (doc->GetRaiz()) Tablas(doc->GetRaiz());
        entorno.parser.Release(doc);
        return 0;
    }
    // Tested before the modulo below, which would otherwise turn 0x7F into a class number.
    if (tipo == 0x7F) {
        TablasChusma(datos, tam);
        return 0;
    }
    const uint32_t volumenes = GetNumVolumenEspecial(), areas = GetNumArea();
    // The two extra slots are the fence and the wall, and they keep the divisor above zero. With 5
    // volume and 3 area classes, for example, the divisor is 10: tipo 23 gives k 3, a volume; 16
    // gives 6, area 1; 18 gives 8, the fence; 19 gives 9, the wall.
    const uint32_t k = tipo % (volumenes + areas + 2);
    if (k < volumenes) {
        const char* clase = GetNombreVolumenEspecialN(k);
        Prueba<CVolumenEspecial>([&] { return CreateVolumenEspecial(clase); }, datos, tam);
    } else if (k < volumenes + areas) {
        const char* clase = GetNombreAreaN(k - volumenes);
        Prueba<CAreaBase>([&] { return CreateArea(clase); }, datos, tam);
    } else if (k == volumenes + areas) {
        Prueba<CInfoValla>([] { return new CInfoValla; }, datos, tam);
    } else {
        Prueba<CInfoParedGolpeable>([] { return new CInfoParedGolpeable; }, datos, tam);
    }
    return 0;
}
