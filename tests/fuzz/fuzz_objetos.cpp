// Fuzzes what the carried and placed objects read from outside. The first byte picks the object class
// (of the table below) and whether the rest is
//   even: its saved form, read into a fresh behaviour; what reads back must write again and read back
//         to the same bytes;
//   odd:  the text of its parameter block, read, attached to an entity, entered in the world, sent the
//         messages the objects answer and ticked; then its saved form must round trip.
// The entities the saved forms name are "OBJETO" and, while its messages run, "OTRO", the units the
// fuzzing world knows; global parameters are the demo's.
#include "EntornoDemoFuzz.h"

#include "Juego/Comportamientos/Animales/ComporAnimalHuidizo.h"
#include "Juego/Comportamientos/Animales/ComporCocodrilo.h"
#include "Juego/Comportamientos/Animales/ComporPajaro.h"
#include "Juego/Comportamientos/Objetos/ComporArmas.h"
#include "Juego/Comportamientos/Objetos/ComporBomba.h"
#include "Juego/Comportamientos/Objetos/ComporCajas.h"
#include "Juego/Comportamientos/Objetos/ComporDetonables.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Comportamientos/Objetos/ComporHojaPeriodico.h"
#include "Juego/Comportamientos/Objetos/ComporSpriteConRuta.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/Manejables/ComporTraje.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The world holds the object and, while the messages run, the unit they carry: an object keeps that
// unit (who armed it, who handles it, whom it spares) and names it in its saved form.
struct Servicios : CServiciosMundo {
    CBicho* bicho = nullptr;
    CBicho* otro = nullptr;
    CBicho* BuscaBicho(const char* nombre) override {
        for (CBicho* b : {bicho, otro})
            if (b && std::strcmp(nombre, b->GetNombre()) == 0) return b;
        return nullptr;
    }
};

struct EntornoObjetos : EntornoDemoFuzz {
    Servicios servicios;
    EntornoObjetos() : EntornoDemoFuzz("DEMO.MIS") {
        LoadLimitesFusion(&parametros);
        SetServiciosMundo(&servicios);
    }
};

using Crea = CComportamiento* (*)();
template <class T> CComportamiento* Nuevo() {
    return new T;
}
const Crea kClases[] = {
    Nuevo<ComporPistola>,      Nuevo<ComporCargador>,
    Nuevo<ComporGranada>,      Nuevo<ComporMolotov>,
    Nuevo<ComporMina>,         Nuevo<ComporBomba>,
    Nuevo<ComporBombaRetardo>, Nuevo<ComporBarril>,
    Nuevo<ComporExplotable>,   Nuevo<ComporDetonadorAlicates>,
    Nuevo<ComporCaja>,         Nuevo<ComporBotiquin>,
    Nuevo<ComporSenuelo>,      Nuevo<ComporActivador>,
    Nuevo<ComporPisada>,       Nuevo<ComporBotella>,
    Nuevo<ComporTabaco>,       Nuevo<ComporDetector>,
    Nuevo<ComporPala>,         Nuevo<ComporJeringuilla>,
    Nuevo<ComporAmpolla>,      Nuevo<ComporTrapo>,
    Nuevo<ComporCepo>,         Nuevo<ComporCuchillo>,
    Nuevo<ComporHojaPeriodico>, Nuevo<ComporNino>,
    Nuevo<ComporRifle>,        Nuevo<ComporRifleFranco>,
    Nuevo<ComporMetralleta>,   Nuevo<ComporSubfusil>,
    Nuevo<ComporArpon>,        Nuevo<ComporExplosionMolotov>,
    Nuevo<ComporGranadaGranadero>, Nuevo<ComporCajaGranadas>,
    Nuevo<ComporLanzaEvento>,  Nuevo<ComporRadioSimple>,
    Nuevo<ComporGenerico>,     Nuevo<ComporCache>,
    Nuevo<ComporTraje>,        Nuevo<ComporPajaro>,
    Nuevo<ComporAnimalHuidizo>, Nuevo<ComporSpriteConRuta>,
    Nuevo<ComporCocodrilo>,
};
constexpr size_t kNumClases = sizeof kClases / sizeof kClases[0];

void IdaYVuelta(CComportamiento& c, size_t clase) {
    CFlujoPrueba escrito;
    if (c.Serialize(1, &escrito) != 0) abort();
    std::unique_ptr<CComportamiento> otra(kClases[clase]());
    CFlujoPrueba lectura(escrito.Datos());
    if (otra->Serialize(0, &lectura) != 0 || lectura.Quedan() != 0) abort();
    CFlujoPrueba reescrito;
    if (otra->Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
    otra->ResetBicho();
}

void Grabado(EntornoObjetos& e, size_t clase, const uint8_t* datos, size_t tam) {
    CBicho bicho;
    bicho.SetNombre("OBJETO");
    e.servicios.bicho = &bicho;
    {
        std::unique_ptr<CComportamiento> c(kClases[clase]());
        CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
        if (c->Serialize(0, &entrada) == 0) IdaYVuelta(*c, clase);
        // The read behaviour never owned the entity: it lets it go without detaching.
        c->ResetBicho();
    }
    bicho.SetTipoObjeto(0, nullptr);
    e.servicios.bicho = nullptr;
}

void Parametros(EntornoObjetos& e, size_t clase, const uint8_t* datos, size_t tam) {
    const std::string texto = "[ " + std::string(reinterpret_cast<const char*>(datos), tam) + " ]";
    CFicheroEtiquetas* doc = e.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return;
    auto bicho = std::make_unique<CBicho>();
    bicho->SetNombre("OBJETO");
    e.servicios.bicho = bicho.get();
    CComportamiento* c = kClases[clase]();
    c->Load(doc->GetRaiz());
    e.parser.Release(doc);
    if (bicho->SetComportamiento(c) != 0) {
        delete c;
        e.servicios.bicho = nullptr;
        return;
    }
    c->OnInsertaEnMundo();
    CBicho otro;
    otro.SetNombre("OTRO");
    e.servicios.otro = &otro;
    CDatosImpacto impacto;
    impacto.causa.codigo = 1;
    CRegistroLanzamiento lanzamiento;
    lanzamiento.lanzador = &otro;
    lanzamiento.pos[0] = 90.0f;
    for (int32_t codigo : {38, 46, 48, 123, 188, 184, 196, 197, 165, 166, 49, 124, 189, 109, 279})
        bicho->RecibeMensajeComportamiento(codigo, &otro);
    // The throw record goes only to what can be thrown: every message code has its own payload.
    if (dynamic_cast<CComporLanzable*>(c)) bicho->RecibeMensajeComportamiento(128, &lanzamiento);
    for (int i = 0; i < 60; i++)
        c->Tick();
    bicho->RecibeMensajeComportamiento(5, &impacto);
    c->Tick();
    char texto2[64];
    c->GetTextoContador(texto2, sizeof texto2);
    IdaYVuelta(*c, clase);
    e.servicios.bicho = e.servicios.otro = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoObjetos e;
    if (tam == 0) return 0;
    const size_t clase = (datos[0] >> 1) % kNumClases;
    if (datos[0] & 1)
        Parametros(e, clase, datos + 1, tam - 1);
    else
        Grabado(e, clase, datos + 1, tam - 1);
    return 0;
}
