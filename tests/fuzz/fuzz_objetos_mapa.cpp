// Fuzzes what the map objects read from outside, on the demo mission loaded once. The first byte picks
// what the rest is:
//   0: a cable's saved record: what reads back must write again and read back to the same bytes;
//   1: a "CABLES" block text: read into the world's cables, linked, networked and ticked;
//   2: an "AUTOTRANSFERS" block text, read into a transfer list of the demo world;
//   3: the transfers' saved section of the world;
//   4: an animated model holder's saved block and outline;
//   5: a "MODIF_DAT_POST_INIT" text for the door table;
//   6: a facade's saved record (with its map), read, written, read again to the same bytes, then asked;
//   7: a "FACHADAS" block text: read into the world's facades with their mission-load steps, then asked.
// After each input the world's cables, transfers and facades get their good state back.
#include "EntornoDemoFuzz.h"

#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GrabacionListasMundo.h"
#include "Juego/Objetos/Animados/CModeloAnimado.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/Puertas/CDatosPuertas.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>

namespace {

struct EntornoObjetos : EntornoDemoFuzz {
    CMision mision;
    std::vector<uint8_t> cables, transfers, fachadas;

    EntornoObjetos() : EntornoDemoFuzz("DEMO.MIS") {
        g_pMision = &mision;
        mision.Init();
        if (mision.LoadMIS(0, true) != 0) abort();
        CFlujoPrueba c, t, f;
        if (SerializeCablesMundo(1, &c) != 0 || SerializeTransfers(*GetMundo(), 1, &t) != 0 ||
            SerializeFachadasMundo(1, &f) != 0)
            abort();
        cables = c.Datos();
        transfers = t.Datos();
        fachadas = f.Datos();
    }
    void Restaura() {
        CFlujoPrueba c(cables), t(transfers), f(fachadas);
        if (SerializeCablesMundo(0, &c) != 0 || SerializeTransfers(*GetMundo(), 0, &t) != 0 ||
            SerializeFachadasMundo(0, &f) != 0)
            abort();
        RestauraCablesMundo();
        RestauraFachadasMundo();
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

// The queries a climber and the volumes ask of a facade.
void PreguntaFachada(CInfoFachada& f) {
    const CPunto3D puntos[] = {{0, 0, 0}, {250, 205, 40}, {-1e6f, 3, 1e6f}, {5, 5, -50}};
    for (const CPunto3D& p : puntos) {
        CPunto3D s;
        int32_t arista = 0;
        f.IsPuntoEnCara(p);
        f.AjustaPunto(p, &s, &arista);
        if (CFachadaMap* m = f.GetMapa()) {
            const float w[3] = {p.x, p.y, p.z};
            float uv[2] = {p.x, p.z}, out[2];
            m->IsPuntoLibre(w);
            m->SacaDeIntervalo(uv);
            m->ProyectaVertical(uv, true, out, &arista);
            m->ProyectaVertical(uv, false, out, &arista);
        }
    }
    f.FindElementoArista(0);
}

void Fachada(const uint8_t* datos, size_t tam) {
    CInfoFachada f;
    IdaYVuelta(f, datos, tam);
    f.ResuelveConexiones();
    PreguntaFachada(f);
}

void Fachadas(EntornoObjetos& e, const uint8_t* datos, size_t tam) {
    CFicheroEtiquetas* doc = nullptr;
    if (CNodoEtiqueta* nodo = e.Texto(datos, tam, &doc)) {
        LoadFachadasMundo(nodo);
        for (int32_t i = 0; i < GetNumFachadasMundo(); i++)
            PreguntaFachada(*GetFachadaMundo(i));
    }
    if (doc) e.parser.Release(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoObjetos e;
    if (tam == 0) return 0;
    switch (datos[0] % 8) {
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
    case 5:
        TablaPuertas(e, datos + 1, tam - 1);
        break;
    case 6:
        Fachada(datos + 1, tam - 1);
        break;
    default:
        Fachadas(e, datos + 1, tam - 1);
        break;
    }
    e.Restaura();
    return 0;
}
