/*
 * Walks every factory table of the game, creating each object by name and asking the table to name
 * it back, so that names, factories and class identities must agree. The tables need their
 * start-up pass first, because reverse naming relies on identities learned there. Later tests
 * cover particular names, some engine defaults and a small hand-made table with a failing factory.
 * The expected sizes are written out, so registering a class means updating both its own count and
 * the total.
 */
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Intendencia/CCondicionScript.h"
#include "Juego/Intendencia/COperacionScript.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Motores/MotoresRegistro.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesRegistro.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <typeinfo>

namespace {
// Every table walked by its own operations: each name is found exactly, makes an object that the
// reverse lookup names, and is not found in another case.
template <class Base>
int CompruebaTabla(uint32_t num, uint32_t esperado, Base* (*crea)(const char*),
                   const char* (*nombreN)(uint32_t), const char* (*nombre)(const Base*)) {
    EXPECT_EQ(num, esperado);
    // The first index past the end and the largest unsigned value must both give null instead of
    // reading outside the table.
    EXPECT_EQ(nombreN(num), nullptr);
    EXPECT_EQ(nombreN(uint32_t(-1)), nullptr);
    for (uint32_t i = 0; i < num; i++) {
        const char* n = nombreN(i);
        // The created object belongs to the caller, and it is deleted through Base at the end of
        // each turn.
        std::unique_ptr<Base> objeto(crea(n));
        EXPECT_NE(objeto, nullptr) << n;
        // EXPECT_NE does not stop the test, so the null object is skipped here before anything
        // dereferences it.
        if (!objeto) continue;
        EXPECT_STREQ(nombre(objeto.get()), n);
        // Every letter has its case swapped, so "Cilindro" becomes "cILINDRO". Neither that nor a
        // trailing blank may match: names are compared exactly and in full.
        std::string otro(n);
        for (char& c : otro)
            c = char(std::islower(c) ? std::toupper(c) : std::tolower(c));
        EXPECT_EQ(crea(otro.c_str()), nullptr) << otro;
        EXPECT_EQ(crea((std::string(n) + " ").c_str()), nullptr);
        // No two classes of a table share an identity.
        for (uint32_t j = 0; j < i; j++) {
            // Each entry is compared with all the earlier ones, which for 88 names makes 3828
            // pairs. Two entries with the same class would make the reverse lookup ambiguous,
            // since it could return only one of their names.
            std::unique_ptr<Base> otroObjeto(crea(nombreN(j)));
            EXPECT_NE(typeid(*objeto), typeid(*otroObjeto)) << n << " / " << nombreN(j);
        }
    }
    return static_cast<int>(num);
}
} // namespace

TEST(Registro, EveryNameOfEveryTableIsMadeAndNamedBack) {
    InitTablasFactoria();
    int total = 0;
    total += CompruebaTabla<COperacionScript>(GetNumOper(), 17, CreateOper, GetNombreOperN, GetNombreOper);
    total += CompruebaTabla<CCondicionScript>(GetNumCond(), 21, CreateCond, GetNombreCondN, GetNombreCond);
    total += CompruebaTabla<CVolumenEspecial>(GetNumVolumenEspecial(), 18, CreateVolumenEspecial,
                                              GetNombreVolumenEspecialN, GetNombreVolumenEspecial);
    total += CompruebaTabla<CForma>(GetNumVolumenColision(), 3, CreateVolumenColision,
                                    GetNombreVolumenColisionN, GetNombreVolumenColision);
    total += CompruebaTabla<VistaTriangular>(GetNumVista(), 1, CreateVista, GetNombreVistaN, GetNombreVista);
    total += CompruebaTabla<Olfato>(GetNumOlfato(), 1, CreateOlfato, GetNombreOlfatoN, GetNombreOlfato);
    total += CompruebaTabla<Oido>(GetNumOido(), 1, CreateOido, GetNombreOidoN, GetNombreOido);
    total += CompruebaTabla<CMotor>(GetNumMotor(), 14, CreateMotor, GetNombreMotorN, GetNombreMotor);
    total += CompruebaTabla<CModelo>(GetNumModelo(), 23, CreateModelo, GetNombreModeloN, GetNombreModelo);
    total += CompruebaTabla<Ente>(GetNumEnte(), 3, CreateEnte, GetNombreEnteN, GetNombreEnte);
    total +=
        CompruebaTabla<CComportamiento>(GetNumCompor(), 88, CreateCompor, GetNombreComporN, GetNombreCompor);
    total += CompruebaTabla<CAreaBase>(GetNumArea(), 7, CreateArea, GetNombreAreaN, GetNombreArea);
    total +=
        CompruebaTabla<Animador>(GetNumAnimador(), 9, CreateAnimador, GetNombreAnimadorN, GetNombreAnimador);
    total += CompruebaTabla<CAccionUsuario>(GetNumAU(), 76, CreateAU, GetNombreAUN, GetNombreAU);
    // The sum of the fourteen counts above. It also shows that every table was walked, because
    // each call returns its own count.
    EXPECT_EQ(total, 282);
}

TEST(Registro, NamedCasesOfTheRegistry) {
    InitTablasFactoria();
    InitTablasFactoria(); // a second pass changes nothing
    std::unique_ptr<CComportamiento> usuario(CreateCompor("ComporUsuario"));
    ASSERT_NE(usuario, nullptr);
    EXPECT_STREQ(GetNombreCompor(usuario.get()), "ComporUsuario");
    EXPECT_EQ(CreateCompor("comporusuario"), nullptr);
    // A null name is answered with null, so callers can pass an absent string without testing it
    // first.
    EXPECT_EQ(CreateCompor(nullptr), nullptr);

    // "Cilindro" names two unrelated classes in two tables.
    std::unique_ptr<CForma> forma(CreateVolumenColision("Cilindro"));
    std::unique_ptr<CVolumenEspecial> zona(CreateVolumenEspecial("Cilindro"));
    ASSERT_TRUE(forma && zona);
    EXPECT_STREQ(GetNombreVolumenColision(forma.get()), "Cilindro");
    EXPECT_STREQ(GetNombreVolumenEspecial(zona.get()), "Cilindro");
    // The cast shows which of the two classes came out: the shape table makes the geometric one,
    // and the other table's object is recognised by its type number.
    EXPECT_NE(dynamic_cast<Cilindro*>(forma.get()), nullptr);
    EXPECT_EQ(zona->GetTipo(), 7);

    // The most-derived class decides; an object built directly is named too, a base class is not.
    std::unique_ptr<Animador> willis(CreateAnimador("AnimadorVehiculoWillis"));
    EXPECT_STREQ(GetNombreAnimador(willis.get()), "AnimadorVehiculoWillis");
    // These two are built directly and not by the factory. They can still be named because the
    // lookup goes by the object's class and not by who made it.
    Muro muro;
    Area area;
    EXPECT_STREQ(GetNombreArea(&muro), "Muro");
    EXPECT_STREQ(GetNombreArea(&area), "Area");
    CComportamiento base;
    EXPECT_EQ(GetNombreCompor(&base), nullptr);
    Escala escala;
    EXPECT_STREQ(GetNombreVolumenEspecial(&escala), "Escala");

    // With 76 entries, 75 is the last valid index and 76 the first invalid one.
    EXPECT_STREQ(GetNombreAUN(75), "AUPonerseMascaraAntigas");
    EXPECT_EQ(GetNombreAUN(76), nullptr);
    EXPECT_EQ(GetNombreAUN(uint32_t(-1)), nullptr);
    EXPECT_EQ(GetNumCompor(), 88u);
    EXPECT_EQ(CreateMotor("motorpeaton"), nullptr);
    EXPECT_EQ(GetNombreMotorN(14), nullptr);

    std::unique_ptr<CForma> poligono(CreateVolumenColision("Poligono"));
    ASSERT_NE(poligono, nullptr);
    // A shape made by name is empty until its description is read.
    EXPECT_NE(dynamic_cast<Poligono*>(poligono.get()), nullptr);
    EXPECT_FALSE(poligono->inicializado);
}

TEST(Registro, EngineBaseDefaults) {
    std::unique_ptr<CMotor> mina(CreateMotor("MotorMina"));
    ASSERT_NE(mina, nullptr);
    auto* m = static_cast<MotorMina*>(mina.get());
    m->m_velocidad[0] = 3.0f;
    m->m_velocidad[1] = 4.0f;
    m->m_estado = 7;
    float v[2] = {9, 9};
    // The function returns the buffer it was given. The 9s are there to show that it really writes
    // zeros, even though the engine has a velocity of its own.
    EXPECT_EQ(mina->GetVelocidadFrontal(v), v);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 0.0f);
    // The speed is the length of the velocity vector: the square root of 3 x 3 + 4 x 4 is 5.
    EXPECT_FLOAT_EQ(mina->GetVelocidadActual(), 5.0f);
    EXPECT_EQ(mina->GetEstado(), 7);

    // SetAnguloGiroGrados reaches SetAnguloGiro with degrees x 2^32 / 360, reduced to one turn first.
    struct Anota : MotorObjeto {
    } objeto;
    for (auto [grados, angulo] :
         {std::pair{90.0f, 0x40000000u}, {450.0f, 0x40000000u}, {-90.0f, 0xC0000000u}}) {
        objeto.SetAnguloGiroGrados(grados);
        // 450 loses one turn and gives 90, or 0x40000000. -90 gains one and gives 270, three
        // quarters of 2^32, or 0xC0000000.
        EXPECT_EQ(objeto.m_pasoGiro, angulo) << grados;
    }
    objeto.SetAnguloGiroGrados(1e30f); // no overflow: any angle will do
    // Slot 141 answers bit 0x10 of the flag word and clears it.
    objeto.m_flags = 0x11;
    EXPECT_TRUE(objeto.StopControlDirecto());
    EXPECT_EQ(objeto.m_flags, 0x1u);
    EXPECT_FALSE(objeto.StopControlDirecto());
}

namespace {
// The virtual destructor makes the type polymorphic, which typeid needs in order to see the real
// class of an object behind a base pointer.
struct CBasePrueba {
    virtual ~CBasePrueba() = default;
};
struct CUno : CBasePrueba {};
struct CDos : CBasePrueba {};
// This class is registered under "Dos", while its parent CDos is not, so the test can tell an
// exact class match from a mere inheritance match.
struct CDosDerivada : CDos {};
CBasePrueba* SinMemoria() {
    return nullptr;
}
} // namespace

TEST(Registro, IdentitiesAreUnknownUntilTheFirstObjectAndSurviveAFailedFactory) {
    CEntradaFactoria<CBasePrueba> entradas[] = {
        {"Uno", &FabricaPorDefecto<CBasePrueba, CUno>, nullptr},
        {"Dos", &FabricaPorDefecto<CBasePrueba, CDosDerivada>, nullptr},
        {"Nada", &SinMemoria, nullptr}};
    CTablaFactoria<CBasePrueba> tabla(entradas, 3);
    CUno uno;
    CDosDerivada dos;
    CDos intermedia;
    EXPECT_EQ(tabla.GetNombre(&uno), nullptr); // before the start-up pass nothing is named
    // The start-up pass is what fills in the identities, and they are written into the entradas
    // array itself.
    tabla.InitTabla();
    EXPECT_STREQ(tabla.GetNombre(&uno), "Uno");
    EXPECT_STREQ(tabla.GetNombre(&dos), "Dos");
    EXPECT_EQ(tabla.GetNombre(&intermedia), nullptr); // an intermediate class is not registered
    EXPECT_EQ(tabla.Create("Nada"), nullptr);
    // A factory that returns null leaves its identity empty without stopping the pass: the other
    // two entries were named correctly above.
    EXPECT_EQ(entradas[2].identidad, nullptr);
    // The table returns the address of the caller's own entry, so it works on that array and not
    // on a copy. The array must outlive the table.
    EXPECT_EQ(tabla.FindEntrada("Dos"), &entradas[1]);
    EXPECT_EQ(tabla.FindEntrada("Do"), nullptr);
}
