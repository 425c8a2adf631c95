// The fourteen tables of the class registry, in the order of declaration, and the start-up pass. They
// name every registered class, so they sit on the top floor of the game library with the mission.
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Objetos/CTablaFactoria.h"

#include "Juego/Animaciones/AnimadorAnimal.h"
#include "Juego/Animaciones/AnimadorArmaEstatica.h"
#include "Juego/Animaciones/AnimadorHumano.h"
#include "Juego/Animaciones/AnimadorSimple.h"
#include "Juego/Animaciones/AnimadorVehiculo.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Juego/Objetos/Cables/ComporAccesoCable.h"
#include "Juego/Objetos/Rampas/ComporRampa.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Comportamientos/Objetos/ComporArmas.h"
#include "Juego/Comportamientos/Objetos/ComporBomba.h"
#include "Juego/Comportamientos/Objetos/ComporCajas.h"
#include "Juego/Comportamientos/Objetos/ComporLanzallamas.h"
#include "Juego/Comportamientos/Objetos/ComporAtrilMetrallon.h"
#include "Juego/Comportamientos/Objetos/ComporDetonables.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Animales/ComporAnimalHuidizo.h"
#include "Juego/Comportamientos/Animales/ComporCocodrilo.h"
#include "Juego/Comportamientos/Animales/ComporPajaro.h"
#include "Juego/Comportamientos/Objetos/ComporHojaPeriodico.h"
#include "Juego/Comportamientos/Objetos/ComporSpriteConRuta.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Comportamientos/Objetos/ComporMarcadorVista.h"
#include "Juego/Comportamientos/Objetos/ComporColumnaHumo.h"
#include "Juego/Comportamientos/Objetos/ComporRadio.h"
#include "Juego/Objetos/Puertas/ComporPuertaCorrediza.h"
#include "Juego/Objetos/Puertas/ComporPuertaGaraje.h"
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"
#include "Juego/Manejables/ComporTraje.h"
#include "Juego/AccionesUsuario/AUAcuchillar.h"
#include "Juego/AccionesUsuario/AUApostarse.h"
#include "Juego/AccionesUsuario/AUDispararArma.h"
#include "Juego/AccionesUsuario/AUEsconderse.h"
#include "Juego/AccionesUsuario/AUGoTo.h"
#include "Juego/AccionesUsuario/AUColarsePorTransfer.h"
#include "Juego/AccionesUsuario/AUApuntarPorTransfer.h"
#include "Juego/AccionesUsuario/AUMirarPorTransfer.h"
#include "Juego/AccionesUsuario/AUSaltarPorTransfer.h"
#include "Juego/AccionesUsuario/AUUsarTransfer.h"
#include "Juego/AccionesUsuario/AUTreparCable.h"
#include "Juego/AccionesUsuario/AUSoltarEscalaEnrollable.h"
#include "Juego/AccionesUsuario/AUUsarEscala.h"
#include "Juego/AccionesUsuario/AUUsarGarfio.h"
#include "Juego/AccionesUsuario/AUCoger.h"
#include "Juego/AccionesUsuario/AUCambiarPostura.h"
#include "Juego/AccionesUsuario/AccionesCebos.h"
#include "Juego/AccionesUsuario/AccionesEquipo.h"
#include "Juego/AccionesUsuario/AccionesExaminar.h"
#include "Juego/AccionesUsuario/AccionesTrampas.h"
#include "Juego/AccionesUsuario/AUDetectarExplosivos.h"
#include "Juego/AccionesUsuario/AUManejarExplosivos.h"
#include "Juego/AccionesUsuario/AUSoltarBicho.h"
#include "Juego/AccionesUsuario/AUAbrirPuertaInterior.h"
#include "Juego/AccionesUsuario/AUUsarTenazas.h"
#include "Juego/AccionesUsuario/AccionesDesactivar.h"
#include "Juego/AccionesUsuario/AccionesPuerta.h"
#include "Juego/AccionesUsuario/AccionesSenuelo.h"
#include "Juego/AccionesUsuario/AULlevarMuerto.h"
#include "Juego/AccionesUsuario/AccionesActuar.h"
#include "Juego/AccionesUsuario/AccionesDetencion.h"
#include "Juego/AccionesUsuario/AUAtontar.h"
#include "Juego/AccionesUsuario/AUDistraerAleman.h"
#include "Juego/AccionesUsuario/AUBucear.h"
#include "Juego/AccionesUsuario/AUEmpujar.h"
#include "Juego/AccionesUsuario/AUPegarseABicho.h"
#include "Juego/AccionesUsuario/AUDispararRifle.h"
#include "Juego/AccionesUsuario/AULanzallamas.h"
#include "Juego/AccionesUsuario/AUAndarConMetrallon.h"
#include "Juego/AccionesUsuario/AUUsarEscotilla.h"
#include "Juego/AccionesUsuario/AUNadar.h"
#include "Juego/AccionesUsuario/AUEncaramarse.h"
#include "Juego/AccionesUsuario/AUTreparPared.h"
#include "Juego/AccionesUsuario/AUIrPegaoAPared.h"
#include "Juego/AccionesUsuario/AUGolpearPared.h"
#include "Juego/AccionesUsuario/AUSaltarParacaidas.h"
#include "Juego/AccionesUsuario/AUSaltarValla.h"
#include "Juego/AccionesUsuario/AULanzarCuchillo.h"
#include "Juego/AccionesUsuario/AULanzarGranada.h"
#include "Juego/AccionesUsuario/AUMatarEnSilencio.h"
#include "Juego/AccionesUsuario/AUUsarJeringuilla.h"
#include "Juego/AccionesUsuario/AUNarcotizar.h"
#include "Juego/AccionesUsuario/AULanzarTabaco.h"
#include "Juego/AccionesUsuario/AUUsarArmaEstatica.h"
#include "Juego/AccionesUsuario/AUUsarVehiculo.h"
#include "Juego/AccionesUsuario/AUUsarAscensor.h"
#include "Juego/Comportamientos/Objetos/ComporAscensor.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Intendencia/Escuadras/EnteEscuadra.h"
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Intendencia/CondicionesBichos.h"
#include "Juego/Intendencia/CondicionesGuion.h"
#include "Juego/Intendencia/Operaciones.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Modelos/CAMION_JAPO.h"
#include "Juego/Modelos/COCODRILO.h"
#include "Juego/Modelos/CuatroRuedas.h"
#include "Juego/Modelos/ModelosCasco.h"
#include "Juego/Modelos/ModelosDosTresRuedas.h"
#include "Juego/Modelos/ModelosMecanismo.h"
#include "Juego/Modelos/ModelosBlindados.h"
#include "Juego/Modelos/SOLDADO.h"
#include "Juego/Motores/MotorAnimal.h"
#include "Juego/Motores/MotorHojaPeriodico.h"
#include "Juego/Motores/MotoresRegistro.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Motores/Vehiculos/MotorCanonArrastrable.h"
#include "Juego/Motores/Vehiculos/MotorGlobo.h"
#include "Juego/Motores/Vehiculos/MotorLanchaMotora.h"
#include "Juego/Motores/Vehiculos/MotorMaquinaTren.h"
#include "Juego/Motores/Vehiculos/MotorZodiac.h"
#include "Juego/Motores/Vehiculos/MotorPuntos.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "Juego/Motores/Vehiculos/MotorOrugas.h"
#include "Juego/Motores/Vehiculos/MotorRuedas.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/Vehiculos/ComporArmaEstatica.h"
#include "Juego/Vehiculos/ComporCanonArrastrable.h"
#include "Juego/Vehiculos/ComporPatrullera.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorPatrullera.h"
#include "Juego/Vehiculos/ComporEscotilla.h"
#include "Juego/Vehiculos/ComporTanque.h"
#include "Juego/Vehiculos/Rutas/ComporConductorRailes.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorAleman.h"
#include "Juego/Vehiculos/Tripulacion/ComporCopilotoAleman.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"
#include "Juego/Objetos/Interruptores/CInterruptor.h"
#include "Juego/Comportamientos/Objetos/ComporArmario.h"
#include "Juego/Comportamientos/Objetos/ComporAsiento.h"
#include "Juego/Comportamientos/Objetos/ComporAsientoEscondite.h"
#include "Juego/Comportamientos/Objetos/ComporEscondite.h"
#include "Juego/Comportamientos/Objetos/ComporVapor.h"
#include "Juego/Comportamientos/Objetos/ComporPista.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesRegistro.h"

#include <iterator>

namespace {

// Each registry table takes four steps, and a new table has to repeat them all: an array of
// entries, a constexpr table over it, a ZELMAR_DEFINE_TABLA_FACTORIA line outside the anonymous
// namespace, and an InitTabla call in InitTablasFactoria. An entry gives the base class, the text
// the class is registered under, and the class itself. Text and class are separate arguments, so a
// class can be renamed in C++ while the text that data uses stays as it was.
CEntradaFactoria<COperacionScript> g_entradasOper[] = {
    ZELMAR_ENTRADA(COperacionScript, "OperCambiaFlagIntendencia", OperCambiaFlagIntendencia),
    ZELMAR_ENTRADA(COperacionScript, "OperMataBicho", OperMataBicho),
    ZELMAR_ENTRADA(COperacionScript, "OperLanzaEvento", OperLanzaEvento),
    ZELMAR_ENTRADA(COperacionScript, "OperActivaAlarma", OperActivaAlarma),
    ZELMAR_ENTRADA(COperacionScript, "OperInfoJug", OperInfoJug),
    ZELMAR_ENTRADA(COperacionScript, "OperScriptDestrucciones", OperScriptDestrucciones),
    ZELMAR_ENTRADA(COperacionScript, "OperNotificaBriefing", OperNotificaBriefing),
    ZELMAR_ENTRADA(COperacionScript, "OperInsEnInventario", OperInsEnInventario),
    ZELMAR_ENTRADA(COperacionScript, "OperSustituyeBicho", OperSustituyeBicho),
    ZELMAR_ENTRADA(COperacionScript, "OperLanzaSonido", OperLanzaSonido),
    ZELMAR_ENTRADA(COperacionScript, "OperHazNoPintablesBichosEnZona", OperHazNoPintablesBichosEnZona),
    ZELMAR_ENTRADA(COperacionScript, "OperTeletransporta", OperTeletransporta),
    ZELMAR_ENTRADA(COperacionScript, "OperResucitaBicho", OperResucitaBicho),
    ZELMAR_ENTRADA(COperacionScript, "OperLanzaScript", OperLanzaScript),
    ZELMAR_ENTRADA(COperacionScript, "OperActivaChuminada", OperActivaChuminada),
    ZELMAR_ENTRADA(COperacionScript, "OperOperaSobreListas", OperOperaSobreListas),
    ZELMAR_ENTRADA(COperacionScript, "OperTeleportBicho", OperTeleportBicho),
};
// The 17 is written by hand and must equal the number of entries above. With an eighteenth entry
// and the number left at 17, the new one would fall outside the table; a number above the real
// count would take the table past the end of the array. The array must keep static storage, since
// a constexpr table needs an address that is a constant expression.
constexpr CTablaFactoria<COperacionScript> g_tablaOper(g_entradasOper, 17);

// Several texts here differ by very little: CondBichoMuerto and CondBichosMuertos, or
// CondBichoEnZona and CondBichosEnZona, are separate classes one or two letters apart. A slip in
// the text still compiles, because the compiler checks the class argument but not the string
// beside it. Conditions have a base class of their own, so one cannot be listed among the
// operations, even where the names run parallel, as OperInfoJug and CondInfoJug do.
CEntradaFactoria<CCondicionScript> g_entradasCond[] = {
    ZELMAR_ENTRADA(CCondicionScript, "CondBichoMuerto", CondBichoMuerto),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichosMuertos", CondBichosMuertos),
    ZELMAR_ENTRADA(CCondicionScript, "CondFlagIntendencia", CondFlagIntendencia),
    ZELMAR_ENTRADA(CCondicionScript, "CondZonaConSoldados", CondZonaConSoldados),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichoEnZona", CondBichoEnZona),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichosEnZona", CondBichosEnZona),
    ZELMAR_ENTRADA(CCondicionScript, "CondEvento", CondEvento),
    ZELMAR_ENTRADA(CCondicionScript, "CondListaEventos", CondListaEventos),
    ZELMAR_ENTRADA(CCondicionScript, "CondInfoJug", CondInfoJug),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichosEnBichos", CondBichosEnBichos),
    ZELMAR_ENTRADA(CCondicionScript, "CondTipoBichoEnBichos", CondTipoBichoEnBichos),
    ZELMAR_ENTRADA(CCondicionScript, "CondMisionNoAbortada", CondMisionNoAbortada),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichosVivosGS", CondBichosVivosGS),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichoVacio", CondBichoVacio),
    ZELMAR_ENTRADA(CCondicionScript, "CondLineaVisibilidad", CondLineaVisibilidad),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichoEntraEnZona", CondBichoEntraEnZona),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichoColocadoEnZona", CondBichoColocadoEnZona),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichoEntraEnEscenario", CondBichoEntraEnEscenario),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichoSeleccionado", CondBichoSeleccionado),
    ZELMAR_ENTRADA(CCondicionScript, "CondBichoInexistente", CondBichoInexistente),
    ZELMAR_ENTRADA(CCondicionScript, "CondTrajePuesto", CondTrajePuesto),
};
// The element type ties this table to conditions: handing it the array of another base class would
// not compile. The number has no such check in this line, so it has to follow the list by hand: 21
// entries now, 22 after one more.
constexpr CTablaFactoria<CCondicionScript> g_tablaCond(g_entradasCond, 21);

// Four texts here do not match their class: "Cilindro", "Valla", "Fachada" and "Linea" register
// VolumenCilindro, VolumenValla, VolumenFachada and VolumenLinea. The plain class names are taken
// by the collision shapes (Cilindro) and by the areas (Valla, Fachada, Linea), whose headers are
// included in this same file. The text stays short and the class carries the prefix, so do not
// "align" the two: changing the text changes the name the class is found by.
CEntradaFactoria<CVolumenEspecial> g_entradasVolumenEspecial[] = {
    ZELMAR_ENTRADA(CVolumenEspecial, "Esfera", Esfera),
    ZELMAR_ENTRADA(CVolumenEspecial, "Poly3d", Poly3d),
    ZELMAR_ENTRADA(CVolumenEspecial, "PolySapelo", PolySapelo),
    ZELMAR_ENTRADA(CVolumenEspecial, "Bitmap", Bitmap),
    ZELMAR_ENTRADA(CVolumenEspecial, "Poliedro", Poliedro),
    ZELMAR_ENTRADA(CVolumenEspecial, "Cilindro", VolumenCilindro),
    ZELMAR_ENTRADA(CVolumenEspecial, "Escala", Escala),
    ZELMAR_ENTRADA(CVolumenEspecial, "Gancho", Gancho),
    ZELMAR_ENTRADA(CVolumenEspecial, "Valla", VolumenValla),
    ZELMAR_ENTRADA(CVolumenEspecial, "Pared", Pared),
    ZELMAR_ENTRADA(CVolumenEspecial, "LinExtru", LinExtru),
    ZELMAR_ENTRADA(CVolumenEspecial, "Mampara", Mampara),
    ZELMAR_ENTRADA(CVolumenEspecial, "Charco", Charco),
    ZELMAR_ENTRADA(CVolumenEspecial, "Fachada", VolumenFachada),
    ZELMAR_ENTRADA(CVolumenEspecial, "Puertas", Puertas),
    ZELMAR_ENTRADA(CVolumenEspecial, "Linea", VolumenLinea),
    ZELMAR_ENTRADA(CVolumenEspecial, "CircularVertical", CircularVertical),
    ZELMAR_ENTRADA(CVolumenEspecial, "CharcoRectangular", CharcoRectangular),
};
// Counts the 18 special volumes, the four whose class is named differently from its text included.
// Removing an entry needs the number lowered as much as adding one needs it raised: 18 over an
// array of 17 would reach one element past its end.
constexpr CTablaFactoria<CVolumenEspecial> g_tablaVolumenEspecial(g_entradasVolumenEspecial, 18);

// The collision shapes share the text "Cilindro" with the special volumes, where it stands for
// VolumenCilindro; here it stands for the class Cilindro, derived from CForma. The two do not
// clash because each text belongs to its own table, so a text identifies a class only together
// with the table it is looked up in.
CEntradaFactoria<CForma> g_entradasVolumenColision[] = {
    ZELMAR_ENTRADA(CForma, "Cilindro", Cilindro),
    ZELMAR_ENTRADA(CForma, "Punto", Punto),
    ZELMAR_ENTRADA(CForma, "Poligono", Poligono),
};
// The table goes by the token VolumenColision in the definitions further down, but its element
// type is CForma. Search for both names when following the collision shapes through this file.
constexpr CTablaFactoria<CForma> g_tablaVolumenColision(g_entradasVolumenColision, 3);

// The base class and the registered class are the same here: the table is typed on VistaTriangular
// itself, not on a more general sense. A second kind of sight could join this list only if it
// derived from VistaTriangular; otherwise the table's base would have to change in the array, in
// the table and in its definition line together.
CEntradaFactoria<VistaTriangular> g_entradasVista[] = {
    ZELMAR_ENTRADA(VistaTriangular, "VistaTriangular", VistaTriangular),
};
// A table of one entry still goes through the same steps as the long ones, so that this sense is
// asked for by name like the other registered classes. The 1 has to grow with the list.
constexpr CTablaFactoria<VistaTriangular> g_tablaVista(g_entradasVista, 1);

// As with sight, the base is the concrete class itself, so anything added here has to derive from
// Olfato.
CEntradaFactoria<Olfato> g_entradasOlfato[] = {
    ZELMAR_ENTRADA(Olfato, "Olfato", Olfato),
};
// In the definition line for this table the token and the base class are both written Olfato, but
// they play different parts: the first names the table, the second is the type of its elements.
constexpr CTablaFactoria<Olfato> g_tablaOlfato(g_entradasOlfato, 1);

// The last of the three single-entry sense tables. They are kept apart, each with its own base
// class, so code that asks this one for a sense gets an Oido and needs no cast from a common type.
CEntradaFactoria<Oido> g_entradasOido[] = {
    ZELMAR_ENTRADA(Oido, "Oido", Oido),
};
// One entry, one counted. The senses are declared in the order sight, smell, hearing, and
// InitTablasFactoria takes them the other way round.
constexpr CTablaFactoria<Oido> g_tablaOido(g_entradasOido, 1);

// The motors are registered under the common base CMotor, so a user of the table handles a
// pedestrian's motor and a train's alike. A class named here must have its header among the
// includes at the top, but the header need not bear the class's name: MotorObjeto and MotorMina
// have none called after them.
CEntradaFactoria<CMotor> g_entradasMotor[] = {
    ZELMAR_ENTRADA(CMotor, "MotorPeaton", MotorPeaton),
    ZELMAR_ENTRADA(CMotor, "MotorOrugas", MotorOrugas),
    ZELMAR_ENTRADA(CMotor, "MotorRuedas", MotorRuedas),
    ZELMAR_ENTRADA(CMotor, "MotorZodiac", MotorZodiac),
    ZELMAR_ENTRADA(CMotor, "MotorObjeto", MotorObjeto),
    ZELMAR_ENTRADA(CMotor, "MotorRailes", MotorRailes),
    ZELMAR_ENTRADA(CMotor, "MotorPuntos", MotorPuntos),
    ZELMAR_ENTRADA(CMotor, "MotorMina", MotorMina),
    ZELMAR_ENTRADA(CMotor, "MotorAnimal", MotorAnimal),
    ZELMAR_ENTRADA(CMotor, "MotorLanchaMotora", MotorLanchaMotora),
    ZELMAR_ENTRADA(CMotor, "MotorMaquinaTren", MotorMaquinaTren),
    ZELMAR_ENTRADA(CMotor, "MotorGlobo", MotorGlobo),
    ZELMAR_ENTRADA(CMotor, "MotorCanonArrastrable", MotorCanonArrastrable),
    ZELMAR_ENTRADA(CMotor, "MotorHojaPeriodico", MotorHojaPeriodico),
};
// Fourteen motors. This number is also the number of tables in the file, which is a coincidence:
// adding a motor changes this line alone, while adding a table leaves it as it is.
constexpr CTablaFactoria<CMotor> g_tablaMotor(g_entradasMotor, 14);

// Model texts are in capitals, as their classes are. SDK is also the beginning of SDK_DESCUBIERTO,
// so a text picks out its entry only when compared to its end. Besides this table, the figures
// take their models from the source that g_fuenteModelos installs lower down; it does so during
// static initialisation and only if GetFuenteModelos() yields none, so a source set earlier is
// kept.
CEntradaFactoria<CModelo> g_entradasModelo[] = {
    ZELMAR_ENTRADA(CModelo, "SOLDADO", SOLDADO),
    ZELMAR_ENTRADA(CModelo, "PANZER3", PANZER3),
    ZELMAR_ENTRADA(CModelo, "TIGER", TIGER),
    ZELMAR_ENTRADA(CModelo, "TANKE97", TANKE97),
    ZELMAR_ENTRADA(CModelo, "T18", T18),
    ZELMAR_ENTRADA(CModelo, "COCODRILO", COCODRILO),
    ZELMAR_ENTRADA(CModelo, "SDK", SDK),
    ZELMAR_ENTRADA(CModelo, "ANFIBIO", ANFIBIO),
    ZELMAR_ENTRADA(CModelo, "SDK_DESCUBIERTO", SDK_DESCUBIERTO),
    ZELMAR_ENTRADA(CModelo, "VEHICULO_QUITAMINAS", VEHICULO_QUITAMINAS),
    ZELMAR_ENTRADA(CModelo, "TANQUE_DESCUBIERTO", TANQUE_DESCUBIERTO),
    // Wheeled vehicles, boats, the fighter, the searchlight and the lift.
    ZELMAR_ENTRADA(CModelo, "WILLIS", WILLIS),
    ZELMAR_ENTRADA(CModelo, "L3000", L3000),
    ZELMAR_ENTRADA(CModelo, "CAMION_JAPO", CAMION_JAPO),
    ZELMAR_ENTRADA(CModelo, "PATRULLERA", PATRULLERA),
    ZELMAR_ENTRADA(CModelo, "BARCAZA", BARCAZA),
    ZELMAR_ENTRADA(CModelo, "FOCO", FOCO),
    ZELMAR_ENTRADA(CModelo, "LANCHA_MOTORA", LANCHA_MOTORA),
    ZELMAR_ENTRADA(CModelo, "ZODIAK", ZODIAK),
    ZELMAR_ENTRADA(CModelo, "ASCENSOR", ASCENSOR),
    ZELMAR_ENTRADA(CModelo, "AVION_CAZA", AVION_CAZA),
    ZELMAR_ENTRADA(CModelo, "CANON_ARRASTRABLE", CANON_ARRASTRABLE),
    ZELMAR_ENTRADA(CModelo, "SIDECAR", SIDECAR),
};
// Counts 23 entries in both groups of the list: 11 before the comment that divides it and 12
// after. The comment has no effect on the table, so a model may be added in either group as long
// as the total follows.
constexpr CTablaFactoria<CModelo> g_tablaModelo(g_entradasModelo, 23);

// The base class is registered too, under its own name, beside the two classes derived from it. A
// plain Ente is therefore a valid thing to ask for by name; making the class abstract would take
// that away. "Ente" is also the beginning of the other two texts, so it must be matched whole.
CEntradaFactoria<Ente> g_entradasEnte[] = {
    ZELMAR_ENTRADA(Ente, "Ente", Ente),
    ZELMAR_ENTRADA(Ente, "EntePatrulla", EntePatrulla),
    ZELMAR_ENTRADA(Ente, "EnteEscuadra", EnteEscuadra),
};
// Three entries, the base class being one of them: the number counts what is listed, not the
// classes derived from Ente.
constexpr CTablaFactoria<Ente> g_tablaEnte(g_entradasEnte, 3);

// The texts are what mission files and object data write, so changing one breaks the data that
// uses it, while moving or renaming the C++ class does not. They must stay distinct within the
// list, for a repeated text would put two classes under one name. Some begin with another whole
// text, as ComporRifleFranco does with ComporRifle and ComporCajaGranadas with ComporCaja. A new
// behaviour needs its line here and its header above; unlike the other thirteen tables, this one
// has no number to raise.
CEntradaFactoria<CComportamiento> g_entradasCompor[] = {
    ZELMAR_ENTRADA(CComportamiento, "ComporConductorRailes", ComporConductorRailes),
    ZELMAR_ENTRADA(CComportamiento, "ComporUsuario", ComporUsuario),
    ZELMAR_ENTRADA(CComportamiento, "ComporTanque", ComporTanque),
    ZELMAR_ENTRADA(CComportamiento, "ComporPatrullero", ComporPatrullero),
    ZELMAR_ENTRADA(CComportamiento, "ComporVentana", ComporVentana),
    ZELMAR_ENTRADA(CComportamiento, "ComporPuerta", ComporPuerta),
    ZELMAR_ENTRADA(CComportamiento, "ComporEscala", ComporEscala),
    ZELMAR_ENTRADA(CComportamiento, "ComporVallaElectrificable", ComporVallaElectrificable),
    // No description names the switch by a class of its own: this entry is how one gets it.
    ZELMAR_ENTRADA(CComportamiento, "CInterruptor", CInterruptor),
    ZELMAR_ENTRADA(CComportamiento, "ComporBomba", ComporBomba),
    ZELMAR_ENTRADA(CComportamiento, "ComporSenuelo", ComporSenuelo),
    ZELMAR_ENTRADA(CComportamiento, "ComporPisada", ComporPisada),
    ZELMAR_ENTRADA(CComportamiento, "ComporPistola", ComporPistola),
    ZELMAR_ENTRADA(CComportamiento, "ComporCuchillo", ComporCuchillo),
    ZELMAR_ENTRADA(CComportamiento, "ComporRifle", ComporRifle),
    ZELMAR_ENTRADA(CComportamiento, "ComporCargador", ComporCargador),
    ZELMAR_ENTRADA(CComportamiento, "ComporBotella", ComporBotella),
    ZELMAR_ENTRADA(CComportamiento, "ComporTabaco", ComporTabaco),
    ZELMAR_ENTRADA(CComportamiento, "ComporAlemanScript", ComporAlemanScript),
    ZELMAR_ENTRADA(CComportamiento, "ComporEscotilla", ComporEscotilla),
    ZELMAR_ENTRADA(CComportamiento, "ComporBotiquin", ComporBotiquin),
    ZELMAR_ENTRADA(CComportamiento, "ComporConductorAleman", ComporConductorAleman),
    ZELMAR_ENTRADA(CComportamiento, "ComporAscensor", ComporAscensor),
    ZELMAR_ENTRADA(CComportamiento, "ComporAlambrada", ComporAlambrada),
    ZELMAR_ENTRADA(CComportamiento, "ComporLanzallamas", ComporLanzallamas),
    ZELMAR_ENTRADA(CComportamiento, "ComporNino", ComporNino),
    ZELMAR_ENTRADA(CComportamiento, "ComporLlama", ComporLlama),
    ZELMAR_ENTRADA(CComportamiento, "ComporMina", ComporMina),
    ZELMAR_ENTRADA(CComportamiento, "ComporGranada", ComporGranada),
    ZELMAR_ENTRADA(CComportamiento, "ComporPrismaticos", ComporPrismaticos),
    ZELMAR_ENTRADA(CComportamiento, "ComporCaja", ComporCaja),
    ZELMAR_ENTRADA(CComportamiento, "ComporCajaGranadas", ComporCajaGranadas),
    ZELMAR_ENTRADA(CComportamiento, "ComporDetector", ComporDetector),
    ZELMAR_ENTRADA(CComportamiento, "ComporGanzua", ComporGanzua),
    ZELMAR_ENTRADA(CComportamiento, "ComporJeringuilla", ComporJeringuilla),
    ZELMAR_ENTRADA(CComportamiento, "ComporPista", ComporPista),
    ZELMAR_ENTRADA(CComportamiento, "ComporEscondite", ComporEscondite),
    ZELMAR_ENTRADA(CComportamiento, "ComporPuertaSector", ComporPuertaSector),
    ZELMAR_ENTRADA(CComportamiento, "ComporPuertaCorrediza", ComporPuertaCorrediza),
    ZELMAR_ENTRADA(CComportamiento, "ComporPoste", ComporPoste),
    ZELMAR_ENTRADA(CComportamiento, "ComporAccesoCable", ComporAccesoCable),
    ZELMAR_ENTRADA(CComportamiento, "ComporAccesoEscala", ComporAccesoEscala),
    ZELMAR_ENTRADA(CComportamiento, "ComporMolotov", ComporMolotov),
    ZELMAR_ENTRADA(CComportamiento, "ComporRifleFranco", ComporRifleFranco),
    ZELMAR_ENTRADA(CComportamiento, "ComporMetralleta", ComporMetralleta),
    ZELMAR_ENTRADA(CComportamiento, "ComporRadio", ComporRadio),
    ZELMAR_ENTRADA(CComportamiento, "ComporCache", ComporCache),
    ZELMAR_ENTRADA(CComportamiento, "ComporCopilotoAleman", ComporCopilotoAleman),
    ZELMAR_ENTRADA(CComportamiento, "ComporArpon", ComporArpon),
    ZELMAR_ENTRADA(CComportamiento, "ComporExplotable", ComporExplotable),
    ZELMAR_ENTRADA(CComportamiento, "ComporEsconditeFosa", ComporEsconditeFosa),
    ZELMAR_ENTRADA(CComportamiento, "ComporBarril", ComporBarril),
    ZELMAR_ENTRADA(CComportamiento, "ComporPatrullera", ComporPatrullera),
    ZELMAR_ENTRADA(CComportamiento, "ComporVapor", ComporVapor),
    ZELMAR_ENTRADA(CComportamiento, "ComporConductorPatrullera", ComporConductorPatrullera),
    ZELMAR_ENTRADA(CComportamiento, "ComporCepo", ComporCepo),
    ZELMAR_ENTRADA(CComportamiento, "ComporPala", ComporPala),
    ZELMAR_ENTRADA(CComportamiento, "ComporRampa", ComporRampa),
    ZELMAR_ENTRADA(CComportamiento, "ComporTraje", ComporTraje),
    ZELMAR_ENTRADA(CComportamiento, "ComporAmpolla", ComporAmpolla),
    ZELMAR_ENTRADA(CComportamiento, "ComporLlave", ComporLlave),
    ZELMAR_ENTRADA(CComportamiento, "ComporCocodrilo", ComporCocodrilo),
    ZELMAR_ENTRADA(CComportamiento, "ComporPuertaGaraje", ComporPuertaGaraje),
    ZELMAR_ENTRADA(CComportamiento, "ComporGranadaGranadero", ComporGranadaGranadero),
    ZELMAR_ENTRADA(CComportamiento, "ComporActivador", ComporActivador),
    ZELMAR_ENTRADA(CComportamiento, "ComporArmario", ComporArmario),
    ZELMAR_ENTRADA(CComportamiento, "ComporAsiento", ComporAsiento),
    ZELMAR_ENTRADA(CComportamiento, "ComporLanchaMotora", ComporLanchaMotora),
    ZELMAR_ENTRADA(CComportamiento, "ComporLanzaEvento", ComporLanzaEvento),
    ZELMAR_ENTRADA(CComportamiento, "ComporRadioSimple", ComporRadioSimple),
    ZELMAR_ENTRADA(CComportamiento, "ComporGancho", ComporGancho),
    ZELMAR_ENTRADA(CComportamiento, "ComporAsientoEscondite", ComporAsientoEscondite),
    ZELMAR_ENTRADA(CComportamiento, "ComporColumnaHumo", ComporColumnaHumo),
    ZELMAR_ENTRADA(CComportamiento, "ComporTrapo", ComporTrapo),
    ZELMAR_ENTRADA(CComportamiento, "ComporSpriteConRuta", ComporSpriteConRuta),
    ZELMAR_ENTRADA(CComportamiento, "ComporPajaro", ComporPajaro),
    ZELMAR_ENTRADA(CComportamiento, "ComporBombaRetardo", ComporBombaRetardo),
    ZELMAR_ENTRADA(CComportamiento, "ComporExplosionMolotov", ComporExplosionMolotov),
    ZELMAR_ENTRADA(CComportamiento, "ComporGenerico", ComporGenerico),
    ZELMAR_ENTRADA(CComportamiento, "ComporDetonadorAlicates", ComporDetonadorAlicates),
    ZELMAR_ENTRADA(CComportamiento, "ComporCanonArrastrable", ComporCanonArrastrable),
    ZELMAR_ENTRADA(CComportamiento, "ComporMarcadorVista", ComporMarcadorVista),
    ZELMAR_ENTRADA(CComportamiento, "ComporHojaPeriodico", ComporHojaPeriodico),
    ZELMAR_ENTRADA(CComportamiento, "ComporSubfusil", ComporSubfusil),
    ZELMAR_ENTRADA(CComportamiento, "ComporAnimalHuidizo", ComporAnimalHuidizo),
    ZELMAR_ENTRADA(CComportamiento, "ComporAtrilMetrallon", ComporAtrilMetrallon),
    ZELMAR_ENTRADA(CComportamiento, "ComporCuerda", ComporCuerda),
    // Past the mission files' own names: the static gun's, which its emplacement's data asks for.
    ZELMAR_ENTRADA(CComportamiento, "ComporArmaEstatica", ComporArmaEstatica),
};
// Counted from the list itself, so that no entry at its end falls outside the table.
constexpr CTablaFactoria<CComportamiento> g_tablaCompor(g_entradasCompor,
                                                       uint32_t(std::size(g_entradasCompor)));

// "Valla", "Fachada" and "Linea" appear among the special volumes too, but here they register the
// classes of exactly those names, derived from CAreaBase. Asking this table for "Valla" leads to
// Valla; asking the special volumes for the same text leads to VolumenValla. Mixing up the tables
// would therefore not fail for want of a name: it would find a class of the other family.
CEntradaFactoria<CAreaBase> g_entradasArea[] = {
    ZELMAR_ENTRADA(CAreaBase, "Area", Area),
    ZELMAR_ENTRADA(CAreaBase, "Muro", Muro),
    ZELMAR_ENTRADA(CAreaBase, "MuroEncaramable", MuroEncaramable),
    ZELMAR_ENTRADA(CAreaBase, "Valla", Valla),
    ZELMAR_ENTRADA(CAreaBase, "Fachada", Fachada),
    ZELMAR_ENTRADA(CAreaBase, "Linea", Linea),
    ZELMAR_ENTRADA(CAreaBase, "ParedGolpeable", ParedGolpeable),
};
// Seven areas. "Muro" and "MuroEncaramable" are two separate entries and count as two, although
// the second text begins with the first.
constexpr CTablaFactoria<CAreaBase> g_tablaArea(g_entradasArea, 7);

// The entries stand two to a line, so count the macros and not the lines: four full lines and a
// single one make 9. AnimadorVehiculo is registered in its own right and is also the beginning of
// four longer texts, from AnimadorVehiculoWillis to AnimadorVehiculoAscensor. Five animator
// headers serve these nine classes, so a vehicle's animator is not to be looked for in a header of
// its own name.
CEntradaFactoria<Animador> g_entradasAnimador[] = {
    ZELMAR_ENTRADA(Animador, "AnimadorSimple", AnimadorSimple),           ZELMAR_ENTRADA(Animador, "AnimadorHumano", AnimadorHumano),
    ZELMAR_ENTRADA(Animador, "AnimadorVehiculo", AnimadorVehiculo),         ZELMAR_ENTRADA(Animador, "AnimadorVehiculoWillis", AnimadorVehiculoWillis),
    ZELMAR_ENTRADA(Animador, "AnimadorVehiculoCamion", AnimadorVehiculoCamion),   ZELMAR_ENTRADA(Animador, "AnimadorVehiculoTanque", AnimadorVehiculoTanque),
    ZELMAR_ENTRADA(Animador, "AnimadorVehiculoAscensor", AnimadorVehiculoAscensor), ZELMAR_ENTRADA(Animador, "AnimadorArmaEstatica", AnimadorArmaEstatica),
    ZELMAR_ENTRADA(Animador, "AnimadorAnimal", AnimadorAnimal),
};
// With the paired layout above, a new animator can slip in at the end of an existing line without
// making the list look longer; the 9 still has to become 10.
constexpr CTablaFactoria<Animador> g_tablaAnimador(g_entradasAnimador, 9);

// The user's actions, the longest list with a count written by hand. Their classes come partly
// from headers of their own (AUCoger.h) and partly from headers that group several
// (AccionesPuerta.h, AccionesEquipo.h), so look in the groups before adding an include for a class
// that seems to lack one. The class must derive from CAccionUsuario, the type the table hands out.
CEntradaFactoria<CAccionUsuario> g_entradasAU[] = {
    ZELMAR_ENTRADA(CAccionUsuario, "AUAcuchillar", AUAcuchillar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUGoTo", AUGoTo),
    ZELMAR_ENTRADA(CAccionUsuario, "AUDispararArma", AUDispararArma),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarVehiculo", AUUsarVehiculo),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarTransfer", AUUsarTransfer),
    ZELMAR_ENTRADA(CAccionUsuario, "AUCoger", AUCoger),
    ZELMAR_ENTRADA(CAccionUsuario, "AUManejarSenuelo", AUManejarSenuelo),
    ZELMAR_ENTRADA(CAccionUsuario, "AUPonerSenuelo", AUPonerSenuelo),
    ZELMAR_ENTRADA(CAccionUsuario, "AUSoltarBicho", AUSoltarBicho),
    ZELMAR_ENTRADA(CAccionUsuario, "AUDetenido", AUDetenido),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarEscala", AUUsarEscala),
    ZELMAR_ENTRADA(CAccionUsuario, "AULlevarMuerto", AULlevarMuerto),
    ZELMAR_ENTRADA(CAccionUsuario, "AUNadar", AUNadar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUDistraerAleman", AUDistraerAleman),
    ZELMAR_ENTRADA(CAccionUsuario, "AUSaltarValla", AUSaltarValla),
    ZELMAR_ENTRADA(CAccionUsuario, "AUBucear", AUBucear),
    ZELMAR_ENTRADA(CAccionUsuario, "AUEncaramarse", AUEncaramarse),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarArmaEstatica", AUUsarArmaEstatica),
    ZELMAR_ENTRADA(CAccionUsuario, "AUExaminar", AUExaminar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUIrPegaoAPared", AUIrPegaoAPared),
    ZELMAR_ENTRADA(CAccionUsuario, "AUReparar", AUReparar),
    ZELMAR_ENTRADA(CAccionUsuario, "AULanzarGranada", AULanzarGranada),
    ZELMAR_ENTRADA(CAccionUsuario, "AUDetectarExplosivos", AUDetectarExplosivos),
    ZELMAR_ENTRADA(CAccionUsuario, "AUMirarPorTransfer", AUMirarPorTransfer),
    ZELMAR_ENTRADA(CAccionUsuario, "AUApuntarPorTransfer", AUApuntarPorTransfer),
    ZELMAR_ENTRADA(CAccionUsuario, "AUSaltarPorTransfer", AUSaltarPorTransfer),
    ZELMAR_ENTRADA(CAccionUsuario, "AUCambiarPostura", AUCambiarPostura),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarEscotilla", AUUsarEscotilla),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarBotiquin", AUUsarBotiquin),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarTenazas", AUUsarTenazas),
    ZELMAR_ENTRADA(CAccionUsuario, "AULanzallamas", AULanzallamas),
    ZELMAR_ENTRADA(CAccionUsuario, "AUDispararRifle", AUDispararRifle),
    ZELMAR_ENTRADA(CAccionUsuario, "AUBazooka", AUBazooka),
    ZELMAR_ENTRADA(CAccionUsuario, "AUColarsePorTransfer", AUColarsePorTransfer),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarAscensor", AUUsarAscensor),
    ZELMAR_ENTRADA(CAccionUsuario, "AUManejarExplosivos", AUManejarExplosivos),
    ZELMAR_ENTRADA(CAccionUsuario, "AUForzarCerradura", AUForzarCerradura),
    ZELMAR_ENTRADA(CAccionUsuario, "AURomperCuello", AURomperCuello),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarJeringuilla", AUUsarJeringuilla),
    ZELMAR_ENTRADA(CAccionUsuario, "AUDesactivarMinaMarina", AUDesactivarMinaMarina),
    ZELMAR_ENTRADA(CAccionUsuario, "AUEsconderse", AUEsconderse),
    ZELMAR_ENTRADA(CAccionUsuario, "AUTreparPared", AUTreparPared),
    ZELMAR_ENTRADA(CAccionUsuario, "AUAtontar", AUAtontar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUGolpearPared", AUGolpearPared),
    ZELMAR_ENTRADA(CAccionUsuario, "AUAbrirPuertaInterior", AUAbrirPuertaInterior),
    ZELMAR_ENTRADA(CAccionUsuario, "AULanzarMolotov", AULanzarMolotov),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarRadio", AUUsarRadio),
    ZELMAR_ENTRADA(CAccionUsuario, "AUTreparCable", AUTreparCable),
    ZELMAR_ENTRADA(CAccionUsuario, "AUPegarseABicho", AUPegarseABicho),
    ZELMAR_ENTRADA(CAccionUsuario, "AUEmpujar", AUEmpujar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUComidaPerro", AUComidaPerro),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarComidaPeces", AUUsarComidaPeces),
    ZELMAR_ENTRADA(CAccionUsuario, "AULanzarTabaco", AULanzarTabaco),
    ZELMAR_ENTRADA(CAccionUsuario, "AUTransportaObjeto", AUTransportaObjeto),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarInterruptor", AUUsarInterruptor),
    ZELMAR_ENTRADA(CAccionUsuario, "AUSoltarEscalaEnrollable", AUSoltarEscalaEnrollable),
    ZELMAR_ENTRADA(CAccionUsuario, "AUAmordazar", AUAmordazar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUPonerCepo", AUPonerCepo),
    ZELMAR_ENTRADA(CAccionUsuario, "AUPonerseTraje", AUPonerseTraje),
    ZELMAR_ENTRADA(CAccionUsuario, "AULiberarChusma", AULiberarChusma),
    ZELMAR_ENTRADA(CAccionUsuario, "AUInterrogar", AUInterrogar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUApostarse", AUApostarse),
    ZELMAR_ENTRADA(CAccionUsuario, "AUDerribarPuerta", AUDerribarPuerta),
    ZELMAR_ENTRADA(CAccionUsuario, "AUInteractuar", AUInteractuar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUNarcotizar", AUNarcotizar),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarBotella", AUUsarBotella),
    ZELMAR_ENTRADA(CAccionUsuario, "AUSaltarParacaidas", AUSaltarParacaidas),
    ZELMAR_ENTRADA(CAccionUsuario, "AULanzarCuchillo", AULanzarCuchillo),
    ZELMAR_ENTRADA(CAccionUsuario, "AUUsarGarfio", AUUsarGarfio),
    ZELMAR_ENTRADA(CAccionUsuario, "AUActuarSobre", AUActuarSobre),
    ZELMAR_ENTRADA(CAccionUsuario, "AUAbrirPuertaConLlave", AUAbrirPuertaConLlave),
    ZELMAR_ENTRADA(CAccionUsuario, "AUDesactivarDetonador", AUDesactivarDetonador),
    ZELMAR_ENTRADA(CAccionUsuario, "AUAndarConMetrallon", AUAndarConMetrallon),
    ZELMAR_ENTRADA(CAccionUsuario, "AUMatarConCuerda", AUMatarConCuerda),
    ZELMAR_ENTRADA(CAccionUsuario, "AUPonerBombaLapaSubmarina", AUPonerBombaLapaSubmarina),
    ZELMAR_ENTRADA(CAccionUsuario, "AUPonerseMascaraAntigas", AUPonerseMascaraAntigas),
};
// In a list this long a miscount is hard to see: 76 entries, the last being
// AUPonerseMascaraAntigas. If the number lagged by one, that last action would be the one left
// outside, whichever entry had been added, because the table covers the array from its start.
constexpr CTablaFactoria<CAccionUsuario> g_tablaAU(g_entradasAU, 76);

// The model side the figures take their models from is in place before
// any other start-up code can make an object.
[[maybe_unused]] const bool g_fuenteModelos =
    (GetFuenteModelos() ? void() : SetFuenteModelos(&GetFuenteModelosJuego()), true);

} // namespace

// These lines stand outside the anonymous namespace because other files need what they define,
// while the arrays and tables above stay private to this one. The first argument is the table's
// token, which returns in the name of its init call: Oper here, InitTablaOper() below. The second
// is the base class and must be the one the table was declared with. The token does not always
// suggest it: VolumenColision goes with CForma, Vista with VistaTriangular and AU with
// CAccionUsuario.
ZELMAR_DEFINE_TABLA_FACTORIA(Oper, COperacionScript, g_tablaOper)
ZELMAR_DEFINE_TABLA_FACTORIA(Cond, CCondicionScript, g_tablaCond)
ZELMAR_DEFINE_TABLA_FACTORIA(VolumenEspecial, CVolumenEspecial, g_tablaVolumenEspecial)
ZELMAR_DEFINE_TABLA_FACTORIA(VolumenColision, CForma, g_tablaVolumenColision)
ZELMAR_DEFINE_TABLA_FACTORIA(Vista, VistaTriangular, g_tablaVista)
ZELMAR_DEFINE_TABLA_FACTORIA(Olfato, Olfato, g_tablaOlfato)
ZELMAR_DEFINE_TABLA_FACTORIA(Oido, Oido, g_tablaOido)
ZELMAR_DEFINE_TABLA_FACTORIA(Motor, CMotor, g_tablaMotor)
ZELMAR_DEFINE_TABLA_FACTORIA(Modelo, CModelo, g_tablaModelo)
ZELMAR_DEFINE_TABLA_FACTORIA(Ente, Ente, g_tablaEnte)
ZELMAR_DEFINE_TABLA_FACTORIA(Compor, CComportamiento, g_tablaCompor)
ZELMAR_DEFINE_TABLA_FACTORIA(Area, CAreaBase, g_tablaArea)
ZELMAR_DEFINE_TABLA_FACTORIA(Animador, Animador, g_tablaAnimador)
ZELMAR_DEFINE_TABLA_FACTORIA(AU, CAccionUsuario, g_tablaAU)

void InitTablasFactoria() {
    // The reverse of the order of declaration.
    InitTablaAU();
    // Second here because it is the last but one declared. The rule to keep when adding a table:
    // one declared after AU has its init call placed before InitTablaAU(), and one put in between
    // two others goes between the same two here. A table left out of this function would compile
    // without complaint and simply miss the start-up pass.
    InitTablaAnimador();
    // The areas come well before the special volumes, with which they share three texts. The order
    // does not matter for those texts, since each pass works on its own table.
    InitTablaArea();
    // The one table whose size is taken from its array; its call is no different, as the count is
    // already fixed at compile time.
    InitTablaCompor();
    // Follows the behaviours in this pass because it precedes them in the declarations.
    InitTablaEnte();
    // This pass concerns the table of model classes, not the model source: that one is installed
    // by the initialiser of g_fuenteModelos, not by this function.
    InitTablaModelo();
    // The halfway point: with this call seven of the fourteen tables have had their pass, AU to
    // Motor, and the seven from Oido to Oper remain.
    InitTablaMotor();
    // The three senses follow one another as hearing, smell, sight, the mirror image of their
    // declarations. Each needs its own call, as each is a table of its own.
    InitTablaOido();
    // A single-entry table is not skipped: it gets the same start-up pass as the large ones.
    InitTablaOlfato();
    // Last of the senses here, being the first of them declared.
    InitTablaVista();
    // The collision shapes, whose token differs from their base class: this call belongs to the
    // table typed on CForma.
    InitTablaVolumenColision();
    // Kept next to the collision shapes as in the declarations, with the two exchanged. Both hold
    // a "Cilindro", so take care not to drop one call as a duplicate of the other.
    InitTablaVolumenEspecial();
    // Conditions and operations close the pass, the script classes having been declared first.
    InitTablaCond();
    // The table declared first comes last. Until this call returns the pass is incomplete, so the
    // function as a whole has to finish before the registry is counted on. It reports nothing: it
    // returns void, looks at no result of the calls and has no early exit, so the caller cannot
    // learn from it how a single table fared.
    InitTablaOper();
}
