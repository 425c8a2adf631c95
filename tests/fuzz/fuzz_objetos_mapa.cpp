// Fuzzes what the map objects read from outside, on the demo mission loaded once. The first byte picks
// what the rest is:
//   0: a cable's saved record: what reads back must write again and read back to the same bytes;
//   1: a "CABLES" block text: read into the world's cables, linked, networked and ticked;
//   2: an "AUTOTRANSFERS" block text, read into a transfer list of the demo world;
//   3: the transfers' saved section of the world;
//   4: an animated model holder's saved block and outline;
//   5: a "MODIF_DAT_POST_INIT" text for the door table;
//   6: a facade's saved record (with its map), read, written, read again to the same bytes, then asked;
//   7: a "FACHADAS" block text: read into the world's facades with their mission-load steps, then asked;
//   8: a window behaviour's saved record, read, written, read again to the same bytes, then asked;
//   9: a window behaviour's description text, read and asked for its services;
//  10: a special object's saved record (its kind from the next byte), read, written, read again to the
//      same bytes, then ticked;
//  11: a "CHUMINADAS" block text: read into a list of special objects, ticked and saved;
//  12: a fence's or an interior door's saved record (barbed wire, electrifiable fence or interior door
//      from the next byte), read, written, read again to the same bytes;
//  13: a small map behaviour's saved record (a switch, a steam vent, a track, a radio, a sliding door, a garage door,
//      a smoke column, a smoke can, a hiding place, a pit, a hiding seat or a seat object from the next byte),
//      read, written, read again to the same bytes;
//  14: a ladder's saved record, read, written, read again to the same bytes, then ticked;
//  15: a pole's saved record, read, written, read again to the same bytes, then asked for its grip point;
//  16: a hook's saved record, read, written, read again to the same bytes, then ticked;
//  17: a world text with "OLAS_GRAFICAS" and "OLAS": read into a wave manager, ticked and saved, and its
//      saved form read back over it;
//  18: a train phase's saved record, read, written, read again to the same bytes, then ticked;
//  19: a ramp's saved record, read, written, read again to the same bytes (not ticked: a read ramp would
//      relink the demo world's borders).
// After each input the world's cables, transfers and facades get their good state back.
#include "EntornoDemoFuzz.h"

#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GrabacionListasMundo.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Comportamientos/Objetos/ComporAsiento.h"
#include "Juego/Comportamientos/Objetos/ComporAsientoEscondite.h"
#include "Juego/Comportamientos/Objetos/ComporEscondite.h"
#include "Juego/Comportamientos/Objetos/ComporPista.h"
#include "Juego/Comportamientos/Objetos/ComporBoteHumo.h"
#include "Juego/Comportamientos/Objetos/ComporColumnaHumo.h"
#include "Juego/Comportamientos/Objetos/ComporRadio.h"
#include "Juego/Comportamientos/Objetos/ComporVapor.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Animados/CModeloAnimado.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Juego/Objetos/Cables/ComporAccesoCable.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Objetos/Rampas/ComporRampa.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/Olas/CGestorOlas.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "Juego/Objetos/Interruptores/CInterruptor.h"
#include "Juego/Objetos/Puertas/CDatosPuertas.h"
#include "Juego/Objetos/Puertas/ComporPuertaCorrediza.h"
#include "Juego/Objetos/Puertas/ComporPuertaGaraje.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <memory>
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
    // The moves along the wall and the climbing queries.
    if (const CFachadaMap* m = f.GetMapa()) {
        const float a[2] = {-5, 30}, b[2] = {1e5f, -40}, c[2] = {20, 1e6f};
        float out[2], cruce[2];
        bool alcanzado = false, lado = false;
        int32_t arista = 0;
        m->FindRectanguloCruzado(a, b, cruce, 0.1f);
        m->RodeaRectangulos(a, b, out);
        m->RodeaRectangulos(c, a, out);
        m->RayoHorizontal(a, true, out, &alcanzado, &lado);
        m->RayoHorizontal(c, false, out, &alcanzado, &lado);
        m->RayoVertical(a, true, out, &arista, nullptr);
        m->RayoVertical(c, false, out, nullptr, &alcanzado);
    }
    for (const CPunto3D& p : puntos) {
        const float w[3] = {p.x, p.y, p.z}, otro[3] = {p.z, p.x, p.y};
        float out[3], out2[3];
        int32_t tipo = 0;
        void* objeto = nullptr;
        bool x = false, y = false, z = false;
        CInfoFachada* siguiente = nullptr;
        f.AjustaABase(w, out, true);
        f.RodeaHacia(w, otro, out);
        f.GetDesplazamientoVertical(nullptr, w, true, out, &tipo, &objeto, nullptr, &x);
        f.GetDesplazamientoVertical(nullptr, w, false, out, nullptr, nullptr, &y, &x);
        f.AjustaPuntoElemento(nullptr, w, out, &tipo, &objeto, true);
        f.FindElementoFrente(w, out);
        f.GetDesplazamientoLateral(GetMundo()->FindBicho("SOLDADO_1"), w, true, out, out2, &siguiente, &x,
                                   &z);
        f.GetDesplazamientoLateral(GetMundo()->FindBicho("SOLDADO_1"), w, false, out, out2, &siguiente, &x,
                                   &z);
        if (f.GetMapa()) f.GetMapa()->IsPuntoSobreBorde(w);
    }
}

// What the player's tests, the facade and the other users ask of a window record.
void PreguntaVentana(ComporVentana& v) {
    CInfoVentana& i = v.GetInfo();
    i.IsDisabled();
    i.GetTipoAcceso();
    i.PuedeColgarEscala();
    i.PuedeColgarGancho();
    i.PuedeColgarGanchoDesde();
    float p[3];
    i.GetPuntoFachada(FindFachadaMundo(1), 29.9f, p);
    for (int t = 0; t < 60; t++)
        v.Tick();
    i.SincronizaInterfaz();
}

void VentanaGrabada(const uint8_t* datos, size_t tam) {
    ComporVentana v;
    IdaYVuelta(v, datos, tam);
    PreguntaVentana(v);
}

void VentanaTexto(EntornoObjetos& e, const uint8_t* datos, size_t tam) {
    CFicheroEtiquetas* doc = nullptr;
    if (CNodoEtiqueta* nodo = e.Texto(datos, tam, &doc)) {
        ComporVentana v;
        if (v.Load(nodo) == 0) {
            v.CalculaSalto();
            PreguntaVentana(v);
            CFlujoPrueba escrito;
            if (v.Serialize(1, &escrito) != 0) abort();
        }
    }
    if (doc) e.parser.Release(doc);
}

void BarreraGrabada(const uint8_t* datos, size_t tam) {
    if (tam == 0) return;
    switch (datos[0] % 3) {
    case 0: {
        ComporAlambrada a;
        IdaYVuelta(a, datos + 1, tam - 1);
        break;
    }
    case 1: {
        ComporVallaElectrificable v;
        IdaYVuelta(v, datos + 1, tam - 1);
        break;
    }
    default: {
        ComporPuertaSector p;
        IdaYVuelta(p, datos + 1, tam - 1);
        break;
    }
    }
}

// Not ticked: a read switch would throw the demo world's own fence for the inputs that follow.
template <class T> void Grabado(const uint8_t* datos, size_t tam) {
    T c;
    IdaYVuelta(c, datos, tam);
    c.ResetBicho();
}

// A read ladder counts its climbers and times its unrolling: ticked until any operation ends.
void EscalaGrabada(const uint8_t* datos, size_t tam) {
    ComporEscala c;
    IdaYVuelta(c, datos, tam);
    for (int t = 0; t < 70000 && c.GetOperacion() != ComporEscala::OP_NINGUNA; t++)
        c.Tick();
    c.ResetBicho();
}

// A pole and a cable's access point read the same bytes: each its own record.
void PosteGrabado(const uint8_t* datos, size_t tam) {
    ComporPoste c;
    IdaYVuelta(c, datos, tam);
    float punto[3];
    CSector* sector = nullptr;
    c.GetDatos().GetPuntoAgarre(punto, &sector);
    c.GetDatos().GetAcceso();
    c.ResetBicho();
    ComporAccesoCable a;
    IdaYVuelta(a, datos, tam);
    a.GetDatos().GetCable();
    a.ResetBicho();
}

// A read hook hangs or takes its rope down as the ladder unrolls: ticked the same way.
void GanchoGrabado(const uint8_t* datos, size_t tam) {
    ComporGancho c;
    IdaYVuelta(c, datos, tam);
    for (int t = 0; t < 70000 && c.GetOperacion() != ComporEscala::OP_NINGUNA; t++)
        c.Tick();
    c.ResetBicho();
}

// A read ladder access counts its open cover down to closing: ticked past the cover's wait.
void AccesoGrabado(const uint8_t* datos, size_t tam) {
    ComporAccesoEscala c;
    IdaYVuelta(c, datos, tam);
    for (int t = 0; t <= ComporAccesoEscala::TICKS_TAPA + 1; t++)
        c.Tick();
    c.AbrirTapa();
    c.ResetBicho();
}

void PequenoGrabado(const uint8_t* datos, size_t tam) {
    if (tam == 0) return;
    switch (datos[0] % 13) {
    case 0:
        Grabado<CInterruptor>(datos + 1, tam - 1);
        break;
    case 1:
        Grabado<ComporVapor>(datos + 1, tam - 1);
        break;
    case 2:
        Grabado<ComporPista>(datos + 1, tam - 1);
        break;
    case 3:
        Grabado<ComporRadio>(datos + 1, tam - 1);
        break;
    case 4:
        Grabado<ComporPuertaCorrediza>(datos + 1, tam - 1);
        break;
    case 5:
        Grabado<ComporPuertaGaraje>(datos + 1, tam - 1);
        break;
    case 6:
        Grabado<ComporColumnaHumo>(datos + 1, tam - 1);
        break;
    case 8:
        Grabado<ComporEscondite>(datos + 1, tam - 1);
        break;
    case 9:
        Grabado<ComporEsconditeFosa>(datos + 1, tam - 1);
        break;
    case 10:
        Grabado<ComporAsientoEscondite>(datos + 1, tam - 1);
        break;
    case 11:
        Grabado<ComporAsiento>(datos + 1, tam - 1);
        break;
    case 12:
        AccesoGrabado(datos + 1, tam - 1);
        break;
    default:
        Grabado<CComporBoteHumo>(datos + 1, tam - 1);
        break;
    }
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

void Olas(EntornoObjetos& e, const uint8_t* datos, size_t tam) {
    CFicheroEtiquetas* doc = nullptr;
    if (CNodoEtiqueta* nodo = e.Texto(datos, tam, &doc)) {
        CGestorOlas olas;
        olas.Load(nodo);
        for (int i = 0; i < 120; i++)
            olas.Tick();
        CFlujoPrueba escrito;
        if (olas.Serialize(1, &escrito) != 0) abort();
        CFlujoPrueba lectura(escrito.Datos());
        if (olas.Serialize(0, &lectura) != 0 || lectura.Quedan() != 0) abort();
    }
    if (doc) e.parser.Release(doc);
}

void TrenGrabado(const uint8_t* datos, size_t tam) {
    CFaseTren tren;
    tren.Init();
    IdaYVuelta(tren, datos, tam);
    for (int i = 0; i < 40; i++)
        tren.Tick();
}

void EspecialGrabado(const uint8_t* datos, size_t tam) {
    if (tam == 0) return;
    const int32_t tipos[] = {TOE_CHUMINADA, TOE_ANIM_2D, TOE_ANIM_SIMPLE, TOE_PASAJERO};
    std::unique_ptr<CObjetoEspecialMapa> o = CreateObjetoEspecial(tipos[datos[0] % 4]);
    IdaYVuelta(*o, datos + 1, tam - 1);
    for (int i = 0; i < 30 && !o->IsTerminado(); i++)
        o->Tick();
}

void Chuminadas(EntornoObjetos& e, const uint8_t* datos, size_t tam) {
    CFicheroEtiquetas* doc = nullptr;
    if (CNodoEtiqueta* nodo = e.Texto(datos, tam, &doc)) {
        CEfectosMundo efectos;
        LoadChuminadasMundo(efectos, nodo);
        for (int i = 0; i < 30; i++)
            efectos.UpdateAnims2D();
        CFlujoPrueba escrito;
        if (efectos.SerializeEspeciales(1, &escrito) != 0) abort();
        CFlujoPrueba lectura(escrito.Datos());
        if (efectos.SerializeEspeciales(0, &lectura) != 0) abort();
    }
    if (doc) e.parser.Release(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoObjetos e;
    if (tam == 0) return 0;
    switch (datos[0] % 20) {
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
    case 7:
        Fachadas(e, datos + 1, tam - 1);
        break;
    case 8:
        VentanaGrabada(datos + 1, tam - 1);
        break;
    case 9:
        VentanaTexto(e, datos + 1, tam - 1);
        break;
    case 10:
        EspecialGrabado(datos + 1, tam - 1);
        break;
    case 12:
        BarreraGrabada(datos + 1, tam - 1);
        break;
    case 13:
        PequenoGrabado(datos + 1, tam - 1);
        break;
    case 14:
        EscalaGrabada(datos + 1, tam - 1);
        break;
    case 15:
        PosteGrabado(datos + 1, tam - 1);
        break;
    case 16:
        GanchoGrabado(datos + 1, tam - 1);
        break;
    case 17:
        Olas(e, datos + 1, tam - 1);
        break;
    case 18:
        TrenGrabado(datos + 1, tam - 1);
        break;
    case 19:
        Grabado<ComporRampa>(datos + 1, tam - 1);
        break;
    default:
        Chuminadas(e, datos + 1, tam - 1);
        break;
    }
    e.Restaura();
    return 0;
}
