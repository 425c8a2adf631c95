// Animation definitions read from their nodes, the malformed-list rule, and sharing by group.
#include "tests/Juego/Animaciones/FiguraPrueba.h"

#include <memory>

#include "Juego/Animaciones/CGestorDefinicionesAnimacion.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"

namespace {

// The first slot of posRelGen is declared as a float but carries the bits of an integer angle.
// Copying the bytes reads them back unchanged, where a numeric conversion would not: 180 degrees
// must come out as 0x80000000.
uint32_t AnguloPosRel(const CDatosDefinicion& d) {
    uint32_t a;
    memcpy(&a, &d.posRelGen[0], sizeof(a));
    return a;
}

// Loads definitions against a model with three animations of different lengths (24, 20 and 30
// frames), so numFrames alone tells which of them a definition took.
class Definiciones : public ::testing::Test {
protected:
    void SetUp() override {
        lista.SetNumAnimaciones(3);
        lista.SetAnimacion(0, "QUIETO_DE_PIE", 24, 0, nullptr);
        lista.SetAnimacion(1, "ANDAR", 20, 0, nullptr);
        lista.SetAnimacion(2, "ANDAR_LENTO", 30, 0, nullptr);
    }
    // Parses the text, looks up the catalogue index of its SEC name and hands both to Load. The
    // caller owns the definition, while the node stays with docs. The buffer holds 32 characters
    // and the terminator.
    std::unique_ptr<CDefinicionAnimacion> Lee(const std::string& texto) {
        const CNodoEtiqueta* n = docs.Nodo(texto);
        char sec[33];
        n->GetNombre32("SEC", sec, "");
        return std::unique_ptr<CDefinicionAnimacion>(
            CDefinicionAnimacion::Load(IndexOfAnimacion(sec), n, false, &figura));
    }
    CListaAnimaciones lista;
    // Holds a pointer to lista and no copy, so it sees the animations that SetUp adds after both
    // members are built.
    CFiguraPrueba figura{&lista};
    Documentos docs;
};

TEST_F(Definiciones, EveryKeyLandsInItsField) {
    auto d = Lee(R"(.SEC ANDAR .USAR ANDAR_LENTO .EMPIEZA fin .CICLICA 1 .PONERYOLVIDAR 1 .BLOOD 1
        .BLOOD_UNDERWATER 1 .ORG ( 1 2 3 ) .PASOAVANCEPORVALOR 48.5 .ASPECTO NIEVE .ANGGEN 90
        .ENCIENDE ( CASCO FUSIL DESCONOCIDA ) .APAGA ( CUERPO ) .GEOMETRIA SIMPLE .ENCADENACON QUIETO_DE_PIE
        .POSRELGEN ( 180 10 2 ) .TEXTURAS ( ( UNIFORME NIEVE ) ( UNIFORME OTRA ) )
        .PORTICK ( [ .TICK 4 .ENCIENDE ( FUSIL ) ] [ .APAGA ( CASCO ) ] )
        .FRAMES_REPRESENTATIVOS [ .FRAME_INICIAL 3 .FRAME_FINAL 9 ]
        .MARCAS_TIEMPO ( [ .NOMBRE PASO .POS 5 ] [ .NOMBRE Golpe .POS 12 ] )
        .SONIDOS ( [ .FLI PAS1 .MARCA paso .LOGICO 1 ] [ .FLI AY .MARCA NADA .LOGICO 0 .VOL 0.5 ] )
        .MARCAS_TIEMPO_PASOS ( [ .POS 2 .PIE DERECHO ] [ .POS 12 .PIE IZQUIERDO ] [ .POS 14 .PIE derecho ] )
        .MARCAS_TIEMPO_PASOS_MODO_CORRIENDO 1 .VOLUMEN_MARCAS_TIEMPO_PASOS 0.8
        .TRANSICIONES [ .TICKSATODAS 4 .TICKSDETODAS 6 .DENINGUNO 0
                        .APARTICULARES ( [ .SEC CORRER .TICKS 5 .SINCRONIZADA 1 ] ) ])");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->bMalFormada);
    // Compared whole, so a stray bit fails too. DEF_GENERAR_MASCARA is expected although the text
    // has no such key: it is on by default, and the next test turns it off with a 0.
    EXPECT_EQ(d->flags, DEF_CICLICA | DEF_PONERYOLVIDAR | DEF_ORG | DEF_GENERAR_MASCARA);
    // USAR wins over SEC: ANDAR is slot 1 of the model list, but ANDAR_LENTO is slot 2 and brings
    // its 30 frames, which is also where "fin" lands.
    EXPECT_EQ(d->animacionABI, 2);
    EXPECT_EQ(d->numFrames, 30);
    EXPECT_FLOAT_EQ(d->empieza, 30.0f) << "\"fin\" in any case is the last frame";
    EXPECT_EQ(d->modoSangre, 1);
    EXPECT_FLOAT_EQ(d->org[2], 3.0f);
    EXPECT_FLOAT_EQ(d->pasoAvance, 48.5f);
    // The figure double answers 7 for whatever name is not Default, so this shows that the name
    // was looked up, not that NIEVE is a known aspect.
    EXPECT_EQ(d->aspecto, 7);
    // A full turn is 2^32, so 90 degrees is 2^32 / 4 = 0x40000000.
    EXPECT_EQ(d->angGen, 0x40000000u);
    // Mesh n sets bit n % 32 of word n / 32. CASCO is mesh 1, giving 0x2 in word 0; FUSIL is mesh
    // 40, giving bit 8 (0x100) of word 1. The unknown name leaves no bit in either word.
    EXPECT_EQ(d->enciende[0], 0x2u);
    EXPECT_EQ(d->enciende[1], 0x100u);
    EXPECT_EQ(d->apaga[0], 0x1u);
    EXPECT_EQ(d->geometria, 1);
    EXPECT_EQ(d->encadenaCon, 0);
    EXPECT_EQ(AnguloPosRel(*d), 0x80000000u);
    EXPECT_FLOAT_EQ(d->posRelGen[1], 10.0f);
    ASSERT_EQ(d->texturas.size(), 2u);
    EXPECT_EQ(d->texturas[0].segunda, 1);
    EXPECT_EQ(d->texturas[1].primera, -1) << "a pair with an unknown name is (-1, -1)";
    ASSERT_EQ(d->porTick.size(), 2u);
    EXPECT_EQ(d->porTick[0].tick, 4);
    // An entry without TICK is kept with -1 and does not count as malformed, unlike a mark without
    // POS.
    EXPECT_EQ(d->porTick[1].tick, -1);
    int32_t a = 0, b = 0;
    EXPECT_TRUE(d->GetFramesRepresentativos(&a, &b));
    EXPECT_EQ(b, 9);
    // The mark was written as Golpe, so the lookup ignores case; a name that is not there gives
    // -1, not frame 0.
    EXPECT_EQ(d->GetMarcaTiempo("golpe"), 12);
    EXPECT_EQ(d->GetMarcaTiempo("OTRA"), -1);
    ASSERT_EQ(d->sonidos.size(), 2u);
    // The name is packed one character per byte with the first one highest: PAS1 is 50 41 53 31. A
    // shorter name fills only the low bytes, so AY is 0x4159.
    EXPECT_EQ(d->sonidos[0].codigo, 0x50415331u);
    EXPECT_EQ(d->sonidos[0].frame, 5);
    EXPECT_EQ(d->sonidos[1].codigo, 0x4159u);
    EXPECT_EQ(d->sonidos[1].frame, -1) << "a mark that names nothing never fires";
    // The first sound has no VOL and takes the default 0.75; the 0.5 belongs to the second entry
    // and must not leak into this one.
    EXPECT_FLOAT_EQ(d->sonidos[0].volumen, 0.75f);
    ASSERT_EQ(d->pasos.size(), 3u);
    EXPECT_EQ(d->pasos[0].pie, PIE_DERECHO);
    EXPECT_EQ(d->pasos[1].pie, PIE_IZQUIERDO);
    EXPECT_EQ(d->pasos[2].pie, PIE_NINGUNO) << "PIE is compared exactly";
    // One volume key and one running-mode key serve the footstep list: the entry itself gives only
    // POS and PIE.
    EXPECT_FLOAT_EQ(d->pasos[2].volumen, 0.8f);
    EXPECT_EQ(d->pasos[2].corriendo, 1);
    EXPECT_EQ(d->ticksDeTodas, 6);
    ASSERT_EQ(d->transiciones.size(), 1u);
    EXPECT_EQ(d->transiciones[0].destino, ANIM_CORRER);
    EXPECT_EQ(d->transiciones[0].sincronizada, 1);
}

TEST_F(Definiciones, DefaultsAndTheSmallRules) {
    auto d = Lee(".SEC ANDAR .POSRELGEN ( 90 3 ) .POSRELGEN_XYZ ( 0 5 1 ) .GENERAR_MASCARA 0");
    EXPECT_EQ(d->animacionABI, 1) << "without USAR the SEC name is the model animation";
    EXPECT_EQ(d->numFrames, 20);
    EXPECT_EQ(AnguloPosRel(*d), 0u) << "two values are ignored and XYZ is not consulted";
    // The explicit 0 clears the mask flag, the one flag that is set without being asked for.
    EXPECT_EQ(d->flags, 0u);
    EXPECT_FLOAT_EQ(d->empieza, -1.0f);
    EXPECT_EQ(d->radioSoplete, 10);
    EXPECT_TRUE(d->transiciones.empty());
    auto x = Lee(".SEC ANDAR .POSRELGEN_XYZ ( 0 5 1 )");
    // With POSRELGEN absent, the offset (0 5 1) is turned into an angle and a distance: it points
    // along the second axis, which is a quarter turn, at length 5.
    EXPECT_EQ(AnguloPosRel(*x), 0x40000000u);
    EXPECT_FLOAT_EQ(x->posRelGen[1], 5.0f);
    // Without the FRAMES_REPRESENTATIVOS key the answer is false, and null output pointers are
    // accepted in that case.
    EXPECT_FALSE(x->GetFramesRepresentativos(nullptr, nullptr));
    // Animation -1 with no node still yields a definition: no model animation, and a length of 1
    // frame, not 0.
    std::unique_ptr<CDefinicionAnimacion> vacia(CDefinicionAnimacion::Load(-1, nullptr, false, &figura));
    EXPECT_EQ(vacia->numFrames, 1);
    EXPECT_EQ(vacia->animacionABI, -1);
}

// A mark without POS stops the marks, sounds, footsteps and the transitions' values; the flags and the
// representative frames are still read.
TEST_F(Definiciones, AMalformedEntryEmptiesTheListsAfterIt) {
    auto d = Lee(
        R"(.SEC ANDAR .CICLICA 1 .MARCAS_TIEMPO ( [ .NOMBRE A .POS 1 ] [ .NOMBRE B ] [ .NOMBRE C .POS 3 ] )
        .SONIDOS ( [ .FLI PAS1 .MARCA A .LOGICO 1 ] ) .MARCAS_TIEMPO_PASOS ( [ .POS 2 ] )
        .TRANSICIONES [ .TICKSATODAS 4 .APARTICULARES ( [ .SEC CORRER .TICKS 5 ] ) ]
        .FRAMES_REPRESENTATIVOS [ .FRAME_INICIAL 1 .FRAME_FINAL 2 ])");
    EXPECT_TRUE(d->bMalFormada);
    // The list gets its full length before its entries are read, so the bad entry shortens
    // nothing. B keeps its name with frame 0, and the third entry stays blank although its text is
    // complete.
    ASSERT_EQ(d->marcas.size(), 3u);
    EXPECT_STREQ(d->marcas[1].nombre, "B");
    EXPECT_EQ(d->marcas[1].frame, 0);
    EXPECT_STREQ(d->marcas[2].nombre, "");
    // The later lists are sized in the same way but their entries keep their initial values, so
    // code that walks them meets code 0, PIE_NINGUNO and destination -1.
    EXPECT_EQ(d->sonidos[0].codigo, 0u);
    EXPECT_EQ(d->pasos[0].frame, 0);
    EXPECT_EQ(d->pasos[0].pie, PIE_NINGUNO);
    EXPECT_EQ(d->ticksATodas, -1);
    EXPECT_EQ(d->transiciones[0].destino, -1);
    EXPECT_EQ(d->flags & DEF_CICLICA, DEF_CICLICA);
    EXPECT_EQ(d->frameFinal, 2);
    // The marks are absent here, so the fault lies in the transitions themselves: an unknown SEC,
    // then an entry without TICKS. CORRER is a catalogue name, yet its entry keeps -1.
    auto t =
        Lee(".SEC ANDAR .TRANSICIONES [ .APARTICULARES ( [ .SEC NO_EXISTE .TICKS 5 ] [ .SEC CORRER ] ) ]");
    EXPECT_TRUE(t->bMalFormada);
    EXPECT_EQ(t->transiciones[1].destino, -1);
}

// The sharing key is the group name, ignoring case, plus the animation. The first node read fixes
// the values for the whole group: 40 stays although the second node says 99.
TEST_F(Definiciones, GroupsShareOneDefinitionPerAnimation) {
    CGestorDefinicionesAnimacion gestor;
    const CNodoEtiqueta* a = docs.Nodo(".SEC ANDAR .PASOAVANCEPORVALOR 40");
    const CNodoEtiqueta* b = docs.Nodo(".SEC ANDAR .PASOAVANCEPORVALOR 99");
    CDefinicionAnimacion* da = gestor.GetDefinicion(&figura, a, "SOLDADOS", false);
    CDefinicionAnimacion* db = gestor.Create(&figura, b, "soldados", false);
    EXPECT_EQ(da, db);
    EXPECT_FLOAT_EQ(db->pasoAvance, 40.0f) << "the second node is not read";
    // An empty or null group means no sharing. The same node asked for twice makes two loose
    // definitions, which the count of 2 confirms.
    EXPECT_NE(gestor.GetDefinicion(&figura, b, "", false), da);
    EXPECT_NE(gestor.GetDefinicion(&figura, b, nullptr, false), da);
    EXPECT_EQ(gestor.GetNumSueltas(), 2u);
    // A SEC name outside the catalogue gives null even with a valid group, so callers have to
    // check the result.
    EXPECT_EQ(gestor.GetDefinicion(&figura, docs.Nodo(".SEC NO_ES_UNA_ANIMACION"), "G", false), nullptr);
    gestor.Clear();
    EXPECT_FALSE(gestor.IsInicializado());
    EXPECT_EQ(gestor.GetNumGrupos(), 0u);
}

} // namespace
