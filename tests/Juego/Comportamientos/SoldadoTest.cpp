// The enemy soldier: its parameters, and in the demo mission the guard over the road: a sight
// perception when the player's soldier walks into his cone, and a saved guard (with his senses and the
// noises) that resumes with the same perceptions.
#include "EntornoSentidos.h"

#include "Juego/Mundo/CGestorRuidos.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class SoldadoAleman : public EntornoSentidos {
protected:
    void CargaDemo() {
        CFicheroEtiquetas* m = parser.LoadFichero("DATA\\MISIONES\\DEMO\\DEMO.MIS", nullptr);
        ASSERT_NE(m, nullptr);
        documentos.push_back(m);
        SetMundo(&mundo);
        ASSERT_EQ(mundo.LoadMundo(m->GetRaiz()->GetHijo("MUNDO"), MundoBase(), CARPETA), 0) << Trazas();
        guardia = Bicho("CENTINELA");
        jugador = Bicho("SOLDADO_1");
        sirena = Bicho("SIRENA");
        ASSERT_TRUE(guardia && jugador && sirena);
        Reconocible(jugador);
    }
    // What the guard's agenda holds: kind and subject (unit name or noise code) of each perception.
    std::string Agenda() {
        std::string r;
        CSentidos* s = SentidosDe(guardia);
        for (const CPercepcion& p : s->GetAgenda().GetLista()) {
            r += std::to_string(p.tipo) + ":";
            if (const CBicho* b = p.estimulo.bicho.Get()) r += b->GetNombre();
            if (const CBicho* b = p.objeto.Get()) r += b->GetNombre();
            r += " ";
        }
        return r;
    }
    // The guard's saved forms: the noises, then his behaviour (with his senses), then his cone; then
    // the other units' behaviours.
    std::vector<uint8_t> Graba() {
        CFlujoMemoriaEscritura f(1024, 1024);
        EXPECT_EQ(mundo.GetGestorRuidos()->Serialize(1, &f), 0);
        EXPECT_EQ(guardia->GetComportamiento()->Serialize(1, &f), 0);
        EXPECT_EQ(guardia->GetVista()->Serialize(1, &f), 0);
        for (CComportamiento* c : Demas(guardia->GetComportamiento()))
            EXPECT_EQ(c->Serialize(1, &f), 0);
        return {f.GetDatos(), f.GetDatos() + f.GetTamano()};
    }
    int32_t Lee(const std::vector<uint8_t>& a) {
        const std::vector<CComportamiento*> demas = Demas(guardia->GetComportamiento());
        for (CComportamiento* c : demas)
            c->Reset();
        CFlujoBytes f(a);
        if (mundo.GetGestorRuidos()->Serialize(0, &f)) return 1;
        if (guardia->GetComportamiento()->Serialize(0, &f)) return 2;
        if (guardia->GetVista()->Serialize(0, &f)) return 3;
        for (CComportamiento* c : demas)
            if (c->Serialize(0, &f)) return 4;
        return 0;
    }
    // SOLDADO_1 walks east along the road, 5 units a tick; the siren sounds every 40th tick.
    std::vector<std::string> Recorre(int desde, int n) {
        std::vector<std::string> r;
        for (int t = desde; t < desde + n; ++t) {
            Coloca(jugador, 50.0f + float(t % 140) * 5.0f, 50);
            if (t % 40 == 0) {
                const float* p = sirena->GetPosicion();
                mundo.GetGestorRuidos()->AddRuido(Cod("ALAR"), p, sirena->GetSector(), sirena);
            }
            mundo.Update();
            r.push_back(Agenda());
        }
        return r;
    }
    CBicho* guardia = nullptr;
    CBicho* jugador = nullptr;
    CBicho* sirena = nullptr;
};

} // namespace

TEST_F(SoldadoAleman, ParametersGiveRolesStatesAndDefaults) {
    struct Caso {
        const char* params;
        int32_t resultado, rol, especial, granadas;
        uint32_t amplitud;
    };
    const Caso casos[] = {
        {"[ .ANIMACION [ .NOMBRE_ANI A ] ]", 0, -1, 3, 0, 0},
        {"[ .ANIMACION [ ] .SOY_VIGIA 1 .SOY_FRANCOTIRADOR 1 ]", 0, 1, 3, 0, AnguloDeGrados(15)},
        {"[ .ANIMACION [ ] .SOY_VIGIA 1 .VISTA_ESPECIAL_ANG_DEG 90 ]", 0, 0, 3, 0, 0x40000000u},
        {"[ .ANIMACION [ ] .ESTADO_ESPECIAL_INICIAL insensible ]", 0, -1, 2, 0, 0},
        {"[ .ANIMACION [ ] .ESTADO_ESPECIAL_INICIAL NADA .NUM_GRANADAS 0 ]", 0, -1, 3, 0, 0},
        {"[ .ANIMACION [ ] .NUM_GRANADAS 3 .ME_PARAPETO 1 ]", 0, 6, 3, 3, 0},
        {"[ .SOY_TORTURADOR 1 ]", 1, 2, 3, 0, 0}, // no ANIMACION: the unit fails
    };
    for (const Caso& c : casos) {
        ComporAlemanScript s;
        const CNodoEtiqueta* n = Doc(c.params);
        EXPECT_EQ(s.Load(const_cast<CNodoEtiqueta*>(n)), c.resultado) << c.params;
        EXPECT_EQ(s.GetRol(), c.rol) << c.params;
        EXPECT_EQ(s.GetEstadoEspecial(), c.especial) << c.params;
        EXPECT_EQ(s.GetNumGranadas(), c.granadas) << c.params;
        EXPECT_EQ(s.GetAmplitudEspecial(), c.amplitud) << c.params;
        EXPECT_EQ(s.GetModo(), 1);
        EXPECT_NE(s.GetSentidos(), nullptr);
        EXPECT_EQ(s.GetFlags() & ComporAlemanScript::FL_PUEDE_DEJAR_PUESTO,
                  ComporAlemanScript::FL_PUEDE_DEJAR_PUESTO);
    }
    ComporAlemanScript vacio;
    EXPECT_EQ(vacio.Load(nullptr), 0);
    EXPECT_FALSE(vacio.IsCargado());
    EXPECT_EQ(static_cast<const uint32_t*>(vacio.GetSonidosPaso())[1], Cod("AN30"));
}

TEST_F(SoldadoAleman, TheGuardSeesTheSoldierWalkIntoHisCone) {
    CargaDemo();
    // The child would run to tell him about another soldier and send him off his post, and the corporal,
    // sure of the soldier under his blue cone, would raise the alarm he turns to.
    for (const char* otro : {"NINO_1", "CENTINELA_2"})
        mundo.RemoveBichoListas(Bicho(otro), 0xFFFFu);
    CSentidos* s = SentidosDe(guardia);
    ASSERT_NE(s, nullptr);
    VistaTriangular* cono = Cono(guardia);
    int entra = -1, percibe = -1;
    // At a walker's pace: his short sight holds the road only near his post.
    for (int t = 0; t < 280 && percibe < 0; ++t) {
        Coloca(jugador, 50.0f + float(t) * 2.5f, 50);
        if (entra < 0 && cono->PuedeVerBicho(jugador)) entra = t;
        mundo.Update();
        CPercepcion p;
        if (s->GetAgenda().GetPrimera(&p) && (p.tipo == 3 || p.tipo == 9) &&
            p.estimulo.bicho.Get() == jugador)
            percibe = t;
    }
    ASSERT_GE(percibe, 0) << "the road runs through the sweep of his cone" << Trazas();
    // The cone scans every other tick: the sighting is filed in the tick it enters or the next (the
    // sweeping head may bring him in between two ticks).
    if (entra >= 0) {
        EXPECT_LE(percibe - entra, 1);
    }
    EXPECT_EQ(s->GetAgenda().GetCabeza()->tipo, 9) << "first the blue-sight wait";
    EXPECT_TRUE(TrazaContiene("Sentidos CENTINELA: percepcion 9 de SOLDADO_1"));

}

TEST_F(SoldadoAleman, ASavedGuardRoundTripsAndResumesWithTheSamePerceptions) {
    CargaDemo();
    // Only the guard goes back in time: the soldiers he shoots at must live through both stretches alike.
    jugador->SetVida(1 << 30);
    Bicho("SOLDADO_2")->SetVida(1 << 30);
    // Nor do the child and the corporal, whose warning and shots would reach him differently the
    // second time: they are taken out of the world.
    for (const char* otro : {"NINO_1", "CENTINELA_2"})
        mundo.RemoveBichoListas(Bicho(otro), 0xFFFFu);
    Recorre(0, 85);
    // Held at his post, he watches the point of the siren's alarm for 150 ticks (a sounding while he
    // watches does not start the watch again): he is saved in the middle of it.
    const auto* s = dynamic_cast<const ComporAlemanScript*>(guardia->GetComportamiento());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetModo(), 2);
    EXPECT_EQ(s->GetActividad(), 23);
    EXPECT_EQ(s->GetSubestado(), 82);
    const std::vector<uint8_t> a = Graba();
    ASSERT_EQ(Lee(a), 0);
    EXPECT_EQ(Graba(), a) << "byte for byte";
    const std::vector<std::string> primera = Recorre(85, 200);
    ASSERT_EQ(Lee(a), 0);
    const std::vector<std::string> segunda = Recorre(85, 200);
    EXPECT_EQ(primera, segunda);
    size_t alarmas = 0;
    for (const std::string& x : primera)
        alarmas += x.find("22:SIRENA") != std::string::npos ? 1 : 0;
    EXPECT_GT(alarmas, 100u) << "the stretch covers the siren's alarm";
}

TEST_F(SoldadoAleman, CorruptOrCutSavesFailWithNothingHalfBuilt) {
    CargaDemo();
    Recorre(0, 85);
    CFlujoMemoriaEscritura f(1024, 1024);
    ASSERT_EQ(guardia->GetComportamiento()->Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    for (size_t n = 0; n < a.size(); n += (n < 64 ? 1 : 7)) {
        ComporAlemanScript s;
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(n)));
        ASSERT_NE(s.Serialize(0, &corto), 0) << n;
        EXPECT_FALSE(s.IsCargado());
        EXPECT_EQ(s.GetSentidos(), nullptr);
    }
    // A mode outside 1..23 is no soldier.
    std::vector<uint8_t> malo = a;
    // Loaded byte, the counted name, the tag, the state bits and the weapon kind.
    const size_t modo = 1 + 4 + std::strlen("CENTINELA") + 1 + 4 + 8;
    malo[modo] = 99;
    ComporAlemanScript s;
    CFlujoBytes f2(malo);
    EXPECT_NE(s.Serialize(0, &f2), 0);
    EXPECT_EQ(s.GetSentidos(), nullptr);
}
