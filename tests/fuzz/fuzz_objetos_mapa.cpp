// Fuzzes what the map objects read from outside, on the demo mission loaded once. The first byte picks
// what the rest is:
//   0: a cable's saved record: what reads back must write again and read back to the same bytes;
//   1: a "CABLES" block text: read into the world's cables, linked, networked and ticked;
//   2: an "AUTOTRANSFERS" block text, read into a transfer list of the demo world;
//   3: the transfers' saved section of the world;
//   4: an animated model holder's saved block and outline;
//   5: a "MODIF_DAT_POST_INIT" text for the door table.
// After each input the world's cables and transfers get their good state back.
#include "EntornoDemoFuzz.h"

#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GrabacionListasMundo.h"
#include "Juego/Objetos/Animados/CModeloAnimado.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Objetos/Puertas/CDatosPuertas.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>

namespace {

struct EntornoObjetos : EntornoDemoFuzz {
    CMision mision;
    std::vector<uint8_t> cables, transfers;

    EntornoObjetos() : EntornoDemoFuzz("DEMO.MIS") {
        g_pMision = &mision;
        mision.Init();
        if (mision.LoadMIS(0, true) != 0) abort();
        CFlujoPrueba c, t;
        if (SerializeCablesMundo(1, &c) != 0 || SerializeTransfers(*GetMundo(), 1, &t) != 0) abort();
        cables = c.Datos();
        transfers = t.Datos();
    }
    void Restaura() {
        CFlujoPrueba c(cables), t(transfers);
        if (SerializeCablesMundo(0, &c) != 0 || SerializeTransfers(*GetMundo(), 0, &t) != 0) abort();
        RestauraCablesMundo();
    }
    CNodoEtiqueta* Texto(const uint8_t* datos, size_t tam, CFicheroEtiquetas** doc) {
        const std::string texto(reinterpret_cast<const char*>(datos), tam);
        *doc = parser.ParseTexto(texto.c_str(), nullptr);
        return *doc ? (*doc)->GetRaiz() : nullptr;
    }
};

template <class T> void IdaYVuelta(T& objeto, const uint8_t* datos, size_t tam) {
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    if (objeto.Serialize(0, &entrada) != 0) return;
    CFlujoPrueba escrito;
    if (objeto.Serialize(1, &escrito) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    if (objeto.Serialize(0, &lectura) != 0) abort();
    CFlujoPrueba reescrito;
    if (objeto.Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
}

void Cable(const uint8_t* datos, size_t tam) {
    CCable c;
    IdaYVuelta(c, datos, tam);
    c.ResuelveRestauracion();
    for (int i = 0; i < 30; i++)
        c.Tick();
    float p[3] = {0, 0, 0};
    c.GetAltura(p, true);
    c.GetTramo(p);
}

void Cables(EntornoObjetos& e, const uint8_t* datos, size_t tam) {
    CFicheroEtiquetas* doc = nullptr;
    if (CNodoEtiqueta* nodo = e.Texto(datos, tam, &doc)) {
        LoadCablesMundo(nodo);
        for (int i = 0; i < 30; i++)
            TickCablesMundo();
    }
    if (doc) e.parser.Release(doc);
}

void Transfers(EntornoObjetos& e, const uint8_t* datos, size_t tam) {
    CFicheroEtiquetas* doc = nullptr;
    if (CNodoEtiqueta* nodo = e.Texto(datos, tam, &doc)) {
        CListaTransfers l;
        l.Load(*GetMundo(), nodo);
        for (const CTransfer& t : l.registros)
            if (l.FindTransfer(t.origen) == nullptr) abort();
    }
    if (doc) e.parser.Release(doc);
}

void TransfersGrabados(const uint8_t* datos, size_t tam) {
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    if (SerializeTransfers(*GetMundo(), 0, &entrada) != 0) return;
    CFlujoPrueba escrito;
    if (SerializeTransfers(*GetMundo(), 1, &escrito) != 0) abort();
}

void Modelo(const uint8_t* datos, size_t tam) {
    CModeloAnimado m;
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    if (m.SerializeBloque(0, &entrada) != 0 || m.Serialize(0, &entrada) != 0) return;
    for (int i = 0; i < 10; i++)
        m.Tick();
    CFlujoPrueba escrito;
    if (m.SerializeBloque(1, &escrito) != 0 || m.Serialize(1, &escrito) != 0) abort();
}

void TablaPuertas(EntornoObjetos& e, const uint8_t* datos, size_t tam) {
    CFicheroEtiquetas* doc = nullptr;
    CDatosPuertas t;
    if (t.Load(e.Texto(datos, tam, &doc)) != 0) abort();
    t.GetFlagsPuerta("PUERTA_SOTANO");
    t.IsValla("X");
    if (doc) e.parser.Release(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoObjetos e;
    if (tam == 0) return 0;
    switch (datos[0] % 6) {
    case 0:
        Cable(datos + 1, tam - 1);
        break;
    case 1:
        Cables(e, datos + 1, tam - 1);
        break;
    case 2:
        Transfers(e, datos + 1, tam - 1);
        break;
    case 3:
        TransfersGrabados(datos + 1, tam - 1);
        break;
    case 4:
        Modelo(datos + 1, tam - 1);
        break;
    default:
        TablaPuertas(e, datos + 1, tam - 1);
        break;
    }
    e.Restaura();
    return 0;
}
