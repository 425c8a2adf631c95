// One tick of 50 enemy soldiers with their components and machine (look, death, animation player,
// modes, sub-states, reactions), each with perceptions arriving as 10 hostile units walk across the
// demo field; beside it the reference: the same soldiers' senses alone (sight cone and senses step),
// in the same binary. And one tick of 100 soldiers each busy at an activity of his own (chatting,
// watching under the blue cone, watching a comrade, checking a knock, binoculars, looking at or
// checking a point, the lookout's watch, shooting at the point before him, walking to a point and scanning,
// checking a warned point, a distracted look, checking a position, shouting the alarm toward a point, the
// startled look-around, searching round his neighbour, releasing him, following a footprint, checking a
// decoy, watching a suspect, going to look at a fallen comrade, shrugging, investigating,
// sleeping), started again whenever one ends; beside it the reference: the same 100 soldiers at their posts.
#include "EntornoBenchMundo.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int NUM_SOLDADOS = 50;
constexpr int NUM_UNIDADES = 10;

std::string Soldado(int i) {
    const int x = 30 + (i * 97) % 740, y = i % 2 ? 130 + (i * 13) % 60 : 420 + (i * 7) % 60;
    const int angulo = i % 2 ? 90 : 270;
    return "[ .TOKEN S" + std::to_string(i) + " .BANDO ALEMAN .ANGULO " + std::to_string(angulo) +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] )"
           " .VISTA ( VistaTriangular [ .AMPLITUD 90 .RECALCULA_SIEMPRE 1 ] ) .OIDO ( Oido )"
           " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"SOLDADO.ANI\" ] .VIGILADOR [ "
           "] ] )"
           " .LISTAS ( VISI EJEC ) ]";
}
std::string Unidad(int i) {
    return "[ .TOKEN U" + std::to_string(i) + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " +
           std::to_string(60 + i * 70) +
           " 50 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] ) "
           ".LISTAS ( VISI EJEC ) ]";
}

struct CEscena {
    std::unique_ptr<CMundo> mundo = std::make_unique<CMundo>();
    std::vector<CBicho*> soldados, unidades;
    int32_t paso = 0;
    CEscena() {
        static CEntornoBench entorno;
        std::string mision = "[ .INTENDENCIA [ ] .BICHOS ( ";
        for (int i = 0; i < NUM_SOLDADOS; ++i)
            mision += Soldado(i) + " ";
        for (int i = 0; i < NUM_UNIDADES; ++i)
            mision += Unidad(i) + " ";
        mision += ") ]";
        const CNodoEtiqueta* base = entorno.Mundo(
            R"([ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "EXTERIOR.SEC" ] ) ])");
        if (mundo->LoadMundo(entorno.Mundo(mision), base, "DATA\\MISIONES\\DEMO\\") != 0) abort();
        SetMundo(mundo.get());
        for (int i = 0; i < NUM_SOLDADOS; ++i)
            soldados.push_back(mundo->FindBicho(("S" + std::to_string(i)).c_str()));
        for (int i = 0; i < NUM_UNIDADES; ++i) {
            unidades.push_back(mundo->FindBicho(("U" + std::to_string(i)).c_str()));
            unidades.back()->Flags(1) |= 0x2; // recognisable player's units
        }
        mundo->Update();
    }
    ~CEscena() { SetMundo(nullptr); }
    // The units walk along the field and back, so that sightings come and go.
    void Mueve() {
        ++paso;
        for (int i = 0; i < NUM_UNIDADES; ++i) {
            CBicho* u = unidades[size_t(i)];
            float p[3] = {60.0f + float((i * 70 + paso * 3) % 740), 50.0f + float((paso + i * 40) % 400),
                          1000.0f};
            CSector* s = mundo->GetSectorBajo(0, p);
            if (!s) continue;
            p[2] = mundo->GetAlturaPlano(s, p[0], p[1]);
            u->SetPosicion(p, s, 0);
        }
    }
};

void BM_SoldadosCompletos(benchmark::State& estado) {
    CEscena e;
    for (auto _ : estado) {
        e.Mueve();
        for (CBicho* s : e.soldados) {
            s->GetVista()->Update();
            s->GetComportamiento()->Tick();
        }
    }
    int64_t enActividad = 0;
    for (CBicho* s : e.soldados)
        enActividad += static_cast<ComporAlemanScript*>(s->GetComportamiento())->GetModo() == 2 ? 1 : 0;
    estado.counters["en_actividad"] = double(enActividad);
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_SoldadosCompletos)->Unit(benchmark::kMicrosecond);

// Reference: the same soldiers' senses alone.
void BM_ReferenciaSentidos(benchmark::State& estado) {
    CEscena e;
    for (auto _ : estado) {
        e.Mueve();
        for (CBicho* s : e.soldados) {
            s->GetVista()->Update();
            static_cast<ComporAlemanScript*>(s->GetComportamiento())->GetSentidos()->Update();
        }
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaSentidos)->Unit(benchmark::kMicrosecond);
// 100 soldiers on the demo field, in rows, each facing the next; with no enemy about, what they do is
// what they were set to.
constexpr int NUM_OCIOSOS = 100;
struct CEscenaOcio {
    std::unique_ptr<CMundo> mundo = std::make_unique<CMundo>();
    std::vector<CBicho*> soldados;
    CEscenaOcio() {
        static CEntornoBench entorno;
        std::string mision = "[ .INTENDENCIA [ ] .BICHOS ( ";
        for (int i = 0; i < NUM_OCIOSOS; ++i) {
            const int x = 40 + (i % 20) * 36, y = 60 + (i / 20) * 90;
            mision += "[ .TOKEN S" + std::to_string(i) + " .BANDO ALEMAN .ANGULO 0 .POS [ .ESC EXTERIOR .XYZ ( " +
                      std::to_string(x) + " " + std::to_string(y) +
                      " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] )"
                      " .VISTA ( VistaTriangular [ .AMPLITUD 90 ] ) .OIDO ( Oido )"
                      " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"SOLDADO.ANI\" ] "
                      ".VIGILADOR [ ] ] ) .LISTAS ( VISI EJEC ) ] ";
        }
        mision += ") ]";
        const CNodoEtiqueta* base = entorno.Mundo(
            R"([ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "EXTERIOR.SEC" ] ) ])");
        if (mundo->LoadMundo(entorno.Mundo(mision), base, "DATA\\MISIONES\\DEMO\\") != 0) abort();
        SetMundo(mundo.get());
        for (int i = 0; i < NUM_OCIOSOS; ++i)
            soldados.push_back(mundo->FindBicho(("S" + std::to_string(i)).c_str()));
        mundo->Update();
    }
    ~CEscenaOcio() { SetMundo(nullptr); }
    static ComporAlemanScript* S(CBicho* b) { return static_cast<ComporAlemanScript*>(b->GetComportamiento()); }
    // Soldier i's own activity, on his neighbour or the point before him.
    void Empieza(int i) {
        ComporAlemanScript* s = S(soldados[size_t(i)]);
        CBicho* vecino = soldados[size_t((i + 1) % NUM_OCIOSOS)];
        CRegistroEstimulo e;
        e.SetBicho(vecino);
        CLugarPercibido l;
        const float* p = soldados[size_t(i)]->GetPosicion();
        l.pos[0] = p[0] + 30.0f, l.pos[1] = p[1] + 20.0f, l.pos[2] = p[2];
        l.sector = mundo->GetSectorBajo(0, l.pos);
        CActividadesSoldado& a = s->GetActividades();
        switch (i % 24) {
        case 0: s->StartAccionEstimulo(CActividadesSoldado::ACT_ECHAR_CHARLA, e); break;
        case 1: s->StartAccionEstimulo(CActividadesSoldado::ACT_VISTA_AZUL, e); break;
        case 2: s->StartAccionEstimulo(CActividadesSoldado::ACT_VIGILAR_ESTIMULO, e); break;
        case 3: if (l.sector) s->StartAccionPos(CActividadesSoldado::ACT_GOLPE_PARED, l); break;
        case 4: s->GetActividades().StartPrismaticos(-1); break;
        case 5: if (l.sector) s->StartAccionPos(CActividadesSoldado::ACT_MIRAR_PUNTO, l); break;
        case 6: if (l.sector) s->StartAccionPos(CActividadesSoldado::ACT_COMPROBAR_PUNTO, l); break;
        case 7: s->StartAccionEstimulo(CActividadesSoldado::ACT_VIGIA_ARTILLERIA, e); break;
        case 8: s->StartAccionBicho(CActividadesSoldado::ACT_DISPARAR_A, nullptr, 0); break;
        case 9: if (l.sector) s->StartAccionPos(CActividadesSoldado::ACT_IR_Y_ESCANEAR, l); break;
        case 10: if (l.sector) s->StartAccionPos(CActividadesSoldado::ACT_COMPROBAR_AVISO, l); break;
        case 11: s->StartAccionBicho(CActividadesSoldado::ACT_MIRAR_DISTRAIDO, vecino, 0); break;
        case 12: if (l.sector) a.StartRevisarPos(l.pos, l.sector, nullptr, nullptr); break;
        case 13: if (l.sector) a.StartGritarAlarma(l.pos, l.sector); break;
        case 14: a.StartMirarAlrededor(); break;
        case 15: a.StartBuscarObjeto(e); break;
        case 16: a.StartLiberar(e); break;
        case 17:
            if (l.sector) {
                CPercepcion h;
                h.tipo = 35;
                h.bloqueB.autor.Set(vecino);
                const float noventa = 90.0f;
                std::memcpy(&h.bloqueB.valores[0], &noventa, sizeof noventa);
                std::memcpy(h.bloqueB.pos, l.pos, sizeof l.pos);
                h.bloqueB.sector = l.sector;
                a.StartSeguirHuellas(h);
            }
            break;
        case 18:
            if (l.sector) {
                CPercepcion r;
                r.tipo = 39;
                std::memcpy(r.bloqueC.pos, l.pos, sizeof l.pos);
                r.bloqueC.sector = l.sector;
                r.bloqueC.fuente.Set(vecino);
                a.StartSenuelo(r);
            }
            break;
        case 19: a.StartVigilar(e); break;
        case 20: a.StartIrAVerCaido(e); break;
        case 21: a.StartEncogerHombros(); break;
        case 22: a.StartInvestigar(e); break;
        default: s->StartReaccion(CActividadesSoldado::ACT_DORMIR); break;
        }
    }
    void Tick(bool ocupados) {
        for (size_t i = 0; i < soldados.size(); ++i) {
            CBicho* b = soldados[i];
            if (ocupados && S(b)->GetModo() != 2 && S(b)->GetModo() != 3) Empieza(int(i));
            b->GetVista()->Update();
            b->GetComportamiento()->Tick();
        }
    }
};

void BM_CienEnActividades(benchmark::State& estado) {
    CEscenaOcio e;
    for (auto _ : estado)
        e.Tick(true);
    int64_t ocupados = 0;
    std::set<int32_t> actividades;
    for (CBicho* s : e.soldados) {
        const bool ocupado = CEscenaOcio::S(s)->GetModo() == 2 || CEscenaOcio::S(s)->GetModo() == 3;
        ocupados += ocupado ? 1 : 0;
        if (CEscenaOcio::S(s)->GetModo() == 2) actividades.insert(CEscenaOcio::S(s)->GetActividad());
    }
    estado.counters["ocupados"] = double(ocupados);
    estado.counters["actividades"] = double(actividades.size());
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_CienEnActividades)->Unit(benchmark::kMicrosecond);

// Reference: the same 100 soldiers at their posts.
void BM_ReferenciaCienEnPuestos(benchmark::State& estado) {
    CEscenaOcio e;
    for (auto _ : estado)
        e.Tick(false);
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaCienEnPuestos)->Unit(benchmark::kMicrosecond);
} // namespace
