// The logical and graphic destructions and the destruction scripts.
#include "Juego/Destrozos/CGestoresDestrozos.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorCambiosSector.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CGraficosEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/Escalas/CInfoEscala.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// Upper bound for a count read from a save, checked before a list is sized by it, so a damaged
// number cannot ask for a huge allocation.
constexpr int32_t MAX_REGISTROS = 100000;

// The code of an "FLI" key; false for a text shorter than four characters.
bool LeeFli(const CNodoEtiqueta* item, uint32_t* codigo) {
    // Room for the four characters of a code and the closing zero.
    char fli[5] = {};
    item->GetCadena("FLI", fli, sizeof fli, "");
    if (std::strlen(fli) < 4) return false;
    *codigo = CodigoDestrozo(fli);
    return true;
}

// Writes the count when e is nonzero and reads it when e is zero. When reading, a negative count
// or one above MAX_REGISTROS returns 1, so callers can turn n into a size_t at once: a stored -1
// fails here instead of becoming an enormous list size.
int32_t Cuenta(int32_t e, int32_t* n, CFlujoGrabacion* f) {
    if (SerializeI32(e, n, f) != 0) return 1;
    return !e && (*n < 0 || *n > MAX_REGISTROS) ? 1 : 0;
}

// Saves a string as a fixed block of 32 characters. The block starts zeroed and at most 31
// characters are copied in, so the last byte stays 0 when writing and a longer text is cut to its
// first 31.
int32_t SerializeTexto31(int32_t e, std::string& s, CFlujoGrabacion* f) {
    char nombre[32] = {};
    if (e) std::strncpy(nombre, s.c_str(), 31);
    if (SerializeNombre32(e, nombre, f) != 0) return 1;
    if (!e) {
        // The bytes come from the save, so the closing zero is set by hand before the block is
        // taken as a C string.
        nombre[31] = 0;
        s = nombre;
    }
    return 0;
}

// Takes out every automatic transfer into one of the scenarios; each origin loses the sector flags of
// the crossings it allowed, and the path search hears of those left. The count taken out.
int32_t QuitaTransfersHacia(CListaTransfers& lista, const std::vector<int32_t>& escenarios,
                            CGestorCambiosSector* cambios) {
    int32_t n = 0;
    for (auto it = lista.registros.begin(); it != lista.registros.end();) {
        // Entries with a negative destination are kept whatever the list holds. The list itself
        // may contain negative numbers, because Load stores the answer for an unknown scenario
        // name, and the two must not match.
        if (it->escenarioDestino < 0 ||
            std::find(escenarios.begin(), escenarios.end(), it->escenarioDestino) == escenarios.end()) {
            ++it;
            continue;
        }
        // Each kind of traffic the entry let through maps to its own sector flag: one for
        // pedestrians only clears AUTOTRANSFER_PEATONES and leaves the vehicle flag of the origin
        // alone.
        uint64_t bits = 0;
        if (it->flags & CTransfer::PEATONES) bits |= FlagSector::AUTOTRANSFER_PEATONES;
        if (it->flags & CTransfer::VEHICULOS) bits |= FlagSector::AUTOTRANSFER_VEHICULOS;
        if (it->origen) {
            // The path search holds the entry by its origin: out of it before the entry goes.
            if (GetPasosCamino().GetTransfer(it->origen)) GetPasosCamino().SetTransfer(it->origen, nullptr);
            // The change manager is preferred because it passes the change on to the path search;
            // without one the flags are cleared straight on the sector.
            if (bits && cambios)
                cambios->ClearFlags(it->origen, bits);
            else if (bits)
                it->origen->ClearFlags(bits);
        }
        it = lista.registros.erase(it);
        ++n;
    }
    // Called once, after the loop, when the list has its final content, and not at all if nothing
    // was taken out.
    if (n) lista.Registra();
    return n;
}

} // namespace

// "EXB1" gives 0x45584231 and "AB" gives 0x41420000; a null text gives 0. Characters past the
// fourth are ignored, so two longer texts with the same first four share a code.
uint32_t CodigoDestrozo(const char* texto) {
    uint32_t codigo = 0;
    const size_t n = texto ? std::strlen(texto) : 0;
    // The shift runs 24, 16, 8, 0. The cast to uint8_t keeps a character above 127 from being
    // sign-extended over the bytes already packed.
    for (size_t i = 0; i < 4; ++i)
        codigo |= uint32_t(i < n ? uint8_t(texto[i]) : 0) << (24 - 8 * i);
    return codigo;
}

// ---- Logical destruction.

int32_t CGestorDestrozosLogicos::Load(const CNodoEtiqueta* nodo, CMundo& mundo) {
    // Loading replaces whatever was pending. A null node leaves the list empty and still counts as
    // success.
    Free();
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        CDestrozo d;
        if (!item || !LeeFli(item, &d.codigo)) continue;
        if (const CNodoEtiqueta* l = item->GetHijo("LISTA_ESCENARIOS"))
            for (int k = 0; k < l->GetNumItems(); ++k) {
                char nombre[100] = {};
                l->GetItem(k)->ToCadena(nombre, sizeof nombre);
                // A name that matches no scenario is stored with the negative number it got. The
                // later tests in Activa and QuitaTransfersHacia ask for a number of 0 or more, so
                // it has no effect there.
                d.escenarios.push_back(mundo.GetNumEscenario(nombre));
            }
        if (const CNodoEtiqueta* l = item->GetHijo("LISTA_SECTORES"))
            for (int k = 0; k < l->GetNumItems(); ++k) {
                const CNodoEtiqueta* s = l->GetItem(k);
                float p[3];
                s->GetVector3("XYZ", p, 0, 0, 0);
                const int32_t esc = mundo.GetNumEscenario(s->GetCadenaPtr("ESC", ""));
                // The point is turned into a sector once, here, and only its pointer is kept.
                // Points that fall in the same sector add it only once, so each sector is closed
                // and counted a single time.
                CSector* sector = esc >= 0 ? mundo.GetSectorBajo(esc, p) : nullptr;
                if (sector && std::find(d.sectores.begin(), d.sectores.end(), sector) == d.sectores.end())
                    d.sectores.push_back(sector);
            }
        // Every sector of a named zone of a scenario goes too.
        char zona[32] = {}, escZona[32] = {};
        item->GetCadena("ZONA_SECTORES", zona, sizeof zona, "");
        item->GetCadena("ESCENARIO_ZONA_SECTORES", escZona, sizeof escZona, "");
        // Both the zone and its scenario must be named; with either missing the number is -1 and
        // the whole zone step is skipped.
        const int32_t numEscZona = zona[0] && escZona[0] ? mundo.GetNumEscenario(escZona) : -1;
        if (const CEscenario* e = numEscZona >= 0 ? mundo.GetEscenario(numEscZona) : nullptr) {
            const int32_t z = e->FindZona(zona);
            // An unknown zone (negative z) or a scenario without a sector array ends the loop
            // before its first turn. The pointers stored point into that array, so they hold only
            // as long as it stays in place.
            for (uint32_t k = 0; z >= 0 && e->principal && k < e->GetNumSectores(); ++k) {
                CSector* sector = &e->principal[k];
                if (IsSectorEnZona(sector, z) &&
                    std::find(d.sectores.begin(), d.sectores.end(), sector) == d.sectores.end())
                    d.sectores.push_back(sector);
            }
        }
        // Only numbers of 0 or more are kept, the same rule Serialize applies to the ids it reads
        // back. Whether the facade exists is asked in Activa.
        if (const CNodoEtiqueta* l = item->GetHijo("LISTA_FACHADAS"))
            for (int k = 0; k < l->GetNumItems(); ++k)
                if (const CNodoEtiqueta* n = l->GetItem(k); n && n->IsNumero() && n->ToInt() >= 0)
                    d.fachadas.push_back(n->ToInt());
        if (const CNodoEtiqueta* l = item->GetHijo("LISTA_PUERTAS_ACTIVABLES"))
            for (int k = 0; k < l->GetNumItems(); ++k) {
                char nombre[100] = {};
                l->GetItem(k)->ToCadena(nombre, sizeof nombre);
                // Units that are not found are left out, so no null enters the list. That the unit
                // really is a door is not checked until Activa casts its behaviour.
                if (CBicho* b = mundo.FindBicho(nombre)) d.puertas.push_back(b);
            }
        m_destrozos.push_back(std::move(d));
    }
    return 0;
}

bool CGestorDestrozosLogicos::Activa(uint32_t codigo, CMundo& mundo) {
    auto it = std::find_if(m_destrozos.begin(), m_destrozos.end(),
                           [codigo](const CDestrozo& d) { return d.codigo == codigo; });
    if (it == m_destrozos.end()) return false;
    // The destruction is moved out and its entry erased before any effect runs. The code below
    // works on its own copy, so it does not depend on m_destrozos, and a call made meanwhile with
    // the same code can no longer find this entry.
    const CDestrozo d = std::move(*it);
    m_destrozos.erase(it);
    // Whatever stands in a destroyed scenario or sector is hurt; take the units first, a hurt unit
    // may leave the list.
    auto destruido = [&d](int32_t esc) {
        // The test for 0 or more matters on both sides: a unit in no scenario has a negative
        // number, and so may an entry of the list.
        return esc >= 0 && std::find(d.escenarios.begin(), d.escenarios.end(), esc) != d.escenarios.end();
    };
    auto enSectores = [&d](const CSector* s) {
        return s && std::find(d.sectores.begin(), d.sectores.end(), s) != d.sectores.end();
    };
    // A sector counts as destroyed if its whole scenario is listed or if it is listed by itself.
    auto anclaDestruida = [&](const CSector* s) {
        return s && (destruido(mundo.GetEscenarioSector(s)) || enSectores(s));
    };
    // The first pass only fills these lists and changes nothing in the world, so the order in
    // which units are met has no influence on what is found.
    std::vector<CBicho*> tocados, ventanas, bichosPuerta, escalas, ganchos;
    std::vector<ComporPuerta*> puertas;
    CIteradorLista<CBicho*> recorrido;
    for (recorrido.Begin(&mundo.GetBichos().GetElementos(), true); !recorrido.IsFin(); recorrido.Next()) {
        CBicho* b = recorrido.GetActual();
        // A door into or out of a destroyed scenario leads into rubble, and so does a window on either
        // side of one.
        auto* puerta = dynamic_cast<ComporPuerta*>(b->GetComportamiento());
        if (puerta && (destruido(b->GetEscenario()) || destruido(puerta->GetDatos().escenarioSalida))) {
            puertas.push_back(puerta);
            bichosPuerta.push_back(b);
        }
        if (b->GetTipoObjeto() == TPB_VENTANA) {
            const CInfoVentana* v = GetInfoVentana(b);
            if (destruido(b->GetEscenario()) ||
                (v && v->contraparte && destruido(v->contraparte->GetEscenario())))
                ventanas.push_back(b);
        }
        // A ladder or hook anchored in the rubble goes with it, unless someone carries it.
        const int32_t tipo = b->GetTipoObjeto();
        const bool escala = tipo == TPB_ESCALA || tipo == TPB_ESCALA_ENROLLABLE || tipo == TPB_ESCALA_SABANA;
        if ((escala || tipo == TPB_GANCHO) && !b->GetPortador()) {
            // Ladders and hooks are read through the same data type; the type test above is what
            // makes the cast valid. A hook is judged by its upper and lower sectors alone, a
            // ladder also by where it leads up, where it leads down and where it rests.
            const auto* i = static_cast<const CInfoEscala*>(b->GetDatosTipo());
            const bool anclada =
                i && (anclaDestruida(i->sectorSuperior) || anclaDestruida(i->sectorInferior) ||
                      (escala && (anclaDestruida(i->destinoSubida) || anclaDestruida(i->sectorDestinoBajada) ||
                                  anclaDestruida(i->sectorReposo))));
            if (anclada) (escala ? escalas : ganchos).push_back(b);
        }
    }
    // Then every unit in the rubble, and those at its windows and doors though they stand outside it
    // (all found before any is hurt: a hurt unit may leave the list).
    auto en = [](const std::vector<CBicho*>& lista, const CBicho* b) {
        return b && std::find(lista.begin(), lista.end(), b) != lista.end();
    };
    // This needs its own pass: a unit may come in the world's list before the window, door or
    // ladder it is using, and those lists are complete only once the first pass has ended.
    for (recorrido.Begin(&mundo.GetBichos().GetElementos(), true); !recorrido.IsFin(); recorrido.Next()) {
        CBicho* b = recorrido.GetActual();
        const bool escenario = destruido(b->GetEscenario());
        const bool sector = b->GetSector() && std::find(d.sectores.begin(), d.sectores.end(),
                                                        b->GetSector()) != d.sectores.end();
        // A climber still on a ladder or hook of the rubble falls with it, wherever he stands.
        CMotor* motor = b->GetMotor();
        // A motor with no current ladder or hook is no problem, since the search answers false for
        // a null pointer.
        const bool trepa = motor && motor->GetTipoOrden() == 0 &&
                           (en(escalas, motor->GetEscalaActual()) || en(ganchos, motor->GetGanchoActual()));
        if (escenario || sector || en(ventanas, b->m_pVentana) || en(bichosPuerta, b->m_pPuerta) || trepa)
            tocados.push_back(b);
    }
    // Each unit is in the list at most once, however many of the conditions it met, so it receives
    // one impact. The impact data is built anew for each and lives only for that turn of the loop.
    for (CBicho* b : tocados) {
        CDatosImpacto datos;
        datos.causa.Set(CAUSA_IMPACTO_SALVAJE, -1, nullptr);
        plat::Traza("Destrozo %08X: alcanza a %s", unsigned(d.codigo), b->GetNombre());
        b->RecibeMensaje(MSG_IMPACTO, &datos);
    }
    // The rubble closes the destroyed sectors to walking (path search is told by the change manager).
    CGestorCambiosSector* cambios = mundo.GetListasMundo().gestorCambiosSector.get();
    for (CSector* s : d.sectores) {
        if (cambios)
            cambios->ClearFlags(s, FlagSector::TRANSITABLE);
        else
            s->ClearFlags(FlagSector::TRANSITABLE);
    }
    // A window into the rubble is no way in or out any more (its counterpart goes with it).
    int32_t cerradas = 0;
    // Windows that were already disabled are passed over, so the count in the trace covers only
    // those closed by this destruction.
    for (CBicho* b : ventanas)
        if (CInfoVentana* v = GetInfoVentana(b); v && !v->IsDisabled()) {
            v->Disable();
            ++cerradas;
        }
    // Must stay ahead of the step that opens the listed doors, or a door in both lists would end
    // blocked.
    for (ComporPuerta* p : puertas)
        if (!p->IsPasoBloqueado()) p->SetPasoBloqueado(true);
    // Its ladders and hooks leave the world: out of the path search's ladder set first (taking one out of
    // the world lets go of its borders and tells the path tools), then queued as the world's leavers.
    for (const std::vector<CBicho*>* lista : {&escalas, &ganchos})
        for (CBicho* b : *lista) {
            plat::Traza("Destrozo %08X: %s %s sale del mundo", unsigned(d.codigo), lista == &escalas ? "la escala" : "el gancho",
                        b->GetNombre());
            if (GetPasosCamino().FindEscala(b)) GetPasosCamino().RemoveEscala(b);
            // The loop over the highlights below still reads these units, which works because
            // leaving the world is queued and does not delete them on the spot.
            mundo.RemoveBicho(b);
        }
    // Nor is anything in the rubble highlighted as a way through any more.
    constexpr uint16_t resaltes = CMundo::CAT_FLAS | CMundo::CAT_FLAE;
    // The test passes if either highlight is set, and both bits are then handed over together.
    for (const std::vector<CBicho*>* lista : {&ventanas, &bichosPuerta, &escalas, &ganchos})
        for (CBicho* b : *lista)
            if (b->m_categoriasMundo & resaltes) mundo.RemoveBichoListas(b, resaltes);
    // Nobody climbs the listed facades any more; an id that names no facade does nothing.
    int32_t fachadas = 0;
    // Load kept just the ids because the facades are read after it, so the lookup has to wait
    // until now.
    for (int32_t id : d.fachadas)
        if (CInfoFachada* f = FindFachadaMundo(id)) {
            f->flags &= ~CInfoFachada::EN_USO;
            ++fachadas;
        }
    // No automatic passage leads into the rubble any more; those out of it stay.
    const int32_t transfers = QuitaTransfersHacia(mundo.GetListasMundo().transfers, d.escenarios, cambios);
    // The doors the destruction opens (a breach blown through a wall) are unblocked last, so one that
    // also stands in a destroyed scenario ends open.
    int32_t abiertas = 0;
    for (CBicho* b : d.puertas) {
        auto* p = b ? dynamic_cast<ComporPuerta*>(b->GetComportamiento()) : nullptr;
        // Doors that are already open are neither touched nor counted. A listed door that stood
        // open inside a destroyed scenario was blocked a moment ago, so it passes this test, is
        // opened again and adds one to the count.
        if (!p || !p->IsPasoBloqueado()) continue;
        p->SetPasoBloqueado(false);
        ++abiertas;
    }
    plat::Traza("Destrozo logico %08X: %zu escenarios, %zu sectores cerrados, %zu bichos alcanzados, "
                "%d ventanas y %d fachadas inutilizadas, %zu escalas y %zu ganchos quitados, %d pasos abiertos, "
                "%d transfers quitados",
                unsigned(d.codigo), d.escenarios.size(), d.sectores.size(), tocados.size(), int(cerradas),
                int(fachadas), escalas.size(), ganchos.size(), int(abiertas), int(transfers));
    return true;
}

// The sectors and units in the lists belong to the world; only the pointers to them are dropped.
void CGestorDestrozosLogicos::Free() {
    m_destrozos.clear();
}

// One routine for both directions: e nonzero writes, zero reads. Reading first gives each list its
// size and then fills the elements through the same loops that write them, so any change of order
// or type here changes the save format. A failure after the first count empties the list, so no
// half-read destruction can be activated.
int32_t CGestorDestrozosLogicos::Serialize(int32_t e, CFlujoGrabacion* f, CMundo& /*mundo*/) {
    int32_t n = int32_t(m_destrozos.size());
    if (Cuenta(e, &n, f) != 0) return 1;
    if (!e) m_destrozos.assign(size_t(n), CDestrozo{});
    for (CDestrozo& d : m_destrozos) {
        int32_t numEsc = int32_t(d.escenarios.size());
        if (SerializeU32(e, &d.codigo, f) != 0 || Cuenta(e, &numEsc, f) != 0) return Free(), 1;
        // Repeats what the count already says. When reading, the two must agree: a count of 3 with
        // a flag of 0, or a count of 0 with a flag set, rejects the save.
        int32_t hay = numEsc > 0;
        if (SerializeI32(e, &hay, f) != 0 || (!e && (hay != 0) != (numEsc > 0))) return Free(), 1;
        if (!e) d.escenarios.assign(size_t(numEsc), -1);
        for (int32_t& esc : d.escenarios)
            if (SerializeI32(e, &esc, f) != 0) return Free(), 1;
        int32_t numSec = int32_t(d.sectores.size());
        if (Cuenta(e, &numSec, f) != 0) return Free(), 1;
        if (!e) d.sectores.assign(size_t(numSec), nullptr);
        // A reference that resolves to nothing fails the read. Activa uses these pointers without
        // a null test when it closes the sectors, so the rule has to be kept here.
        for (CSector*& s : d.sectores)
            if (SerializeRefEnte(e, &s, f) != 0 || (!e && !s)) return Free(), 1;
        int32_t numFachadas = int32_t(d.fachadas.size());
        if (Cuenta(e, &numFachadas, f) != 0) return Free(), 1;
        if (!e) d.fachadas.assign(size_t(numFachadas), -1);
        for (int32_t& id : d.fachadas)
            if (SerializeI32(e, &id, f) != 0 || (!e && id < 0)) return Free(), 1;
        int32_t numPuertas = int32_t(d.puertas.size());
        if (Cuenta(e, &numPuertas, f) != 0) return Free(), 1;
        if (!e) d.puertas.assign(size_t(numPuertas), nullptr);
        // As with the sectors, a door that cannot be found again makes the read fail instead of
        // leaving a gap.
        for (CBicho*& b : d.puertas)
            if (SerializeRefBicho(e, &b, f) != 0 || (!e && !b)) return Free(), 1;
    }
    return 0;
}

// ---- Graphic destruction.

int32_t CGestorDestrozosGraficos::Load(const CNodoEtiqueta* nodo, CMundo& mundo) {
    // Replaces the pending list, as the logical manager does, and likewise drops items whose code
    // is too short.
    Free();
    CGestorDescEscenarios* descs = mundo.GetDescEscenarios();
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        CDestrozo d;
        if (!item || !LeeFli(item, &d.codigo)) continue;
        char esc[32] = {};
        item->GetCadena("ESCENARIO", esc, sizeof esc, "");
        // The name is resolved to an index at load, and it is the index that Serialize stores. A
        // saved game therefore relies on the descriptions keeping their order.
        d.descripcion = descs ? descs->FindEscenario(esc) : -1;
        // Both lists are read by the same loop, each key paired with the address of the list it
        // fills in d. Those addresses are good only until d is moved into m_destrozos below.
        for (auto [clave, lista] : {std::pair{"LISTA_BLOQUES_ACTIVABLES", &d.activar},
                                    std::pair{"LISTA_BLOQUES_DESACTIVABLES", &d.desactivar}})
            if (const CNodoEtiqueta* l = item->GetHijo(clave))
                for (int k = 0; k < l->GetNumItems(); ++k) {
                    // The same 32 bytes that SerializeTexto31 writes, so a block name that fits
                    // here survives a save uncut.
                    char nombre[32] = {};
                    l->GetItem(k)->ToCadena(nombre, sizeof nombre);
                    lista->push_back(nombre);
                }
        m_destrozos.push_back(std::move(d));
    }
    return 0;
}

// Takes the first pending entry of the code, as the logical manager does. It is used up and the
// answer is true even when it has no description and no block changes.
bool CGestorDestrozosGraficos::Activa(uint32_t codigo, CMundo& mundo) {
    auto it = std::find_if(m_destrozos.begin(), m_destrozos.end(),
                           [codigo](const CDestrozo& d) { return d.codigo == codigo; });
    if (it == m_destrozos.end()) return false;
    const CDestrozo d = std::move(*it);
    m_destrozos.erase(it);
    CGestorDescEscenarios* descs = mundo.GetDescEscenarios();
    CDescripcionEscenario* desc =
        descs && d.descripcion >= 0 ? descs->GetDescripcion(d.descripcion) : nullptr;
    // Blocks belong to 3D scenes: a 2D description takes none (its destruction goes through its scenery
    // states). Those switched on go first, so a block in both lists ends off.
    if (desc) {
        for (const std::string& b : d.activar)
            desc->ActivaBloque(b.c_str());
        for (const std::string& b : d.desactivar)
            desc->DesactivaBloque(b.c_str());
    }
    // The counts are shown as 0 unless the scene is 3D, since in any other the calls above switch
    // no block.
    plat::Traza("Destrozo grafico %08X: %s, %zu bloques encendidos y %zu apagados", unsigned(d.codigo),
                desc ? desc->GetNombre() : "sin escenario",
                desc && desc->GetTipo() == CDescripcionEscenario::TIPO_3D ? d.activar.size() : 0,
                desc && desc->GetTipo() == CDescripcionEscenario::TIPO_3D ? d.desactivar.size() : 0);
    return true;
}

int32_t CGestorDestrozosGraficos::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_destrozos.size());
    if (Cuenta(e, &n, f) != 0) return 1;
    if (!e) m_destrozos.assign(size_t(n), CDestrozo{});
    for (CDestrozo& d : m_destrozos) {
        if (SerializeU32(e, &d.codigo, f) != 0 || SerializeI32(e, &d.descripcion, f) != 0) return Free(), 1;
        // The blocks to switch on come first and those to switch off second, each list with its
        // own count; reading relies on that order to tell them apart.
        for (std::vector<std::string>* lista : {&d.activar, &d.desactivar}) {
            int32_t k = int32_t(lista->size());
            if (Cuenta(e, &k, f) != 0) return Free(), 1;
            if (!e) lista->assign(size_t(k), std::string());
            for (std::string& s : *lista)
                if (SerializeTexto31(e, s, f) != 0) return Free(), 1;
        }
    }
    return 0;
}

// ---- Destruction scripts.

int32_t CGestorScriptsDestruccion::Load(const CNodoEtiqueta* nodo, CMundo& mundo) {
    Free();
    m_azar.Set("SCRIPTS");
    // The remainder runs from 0 to 8, so the shake values run from -4 to 4. Serialize does not
    // store the table, only the state of the generator.
    for (int32_t& t : m_temblor)
        t = int32_t(m_azar.Next() % 9) - 4;
    // The position of a name here becomes the event's type, so the order must match TipoEvento and
    // the search below must cover all seven. A new type needs its name in the same place, a larger
    // bound there and a new upper limit in Serialize.
    static const char* const kTipos[] = {
        "DESTRUCCION_LOGICA", "DESTRUCCION_GRAFICA",      "DESTRUCCION_MAPA", "SUSTITUCION_YUV",
        "CREA_EXPLOSION",     "LANZA_EVENTO_INTENDENCIA", "FIJAR_CAMARA"};
    CGestorDescEscenarios* descs = mundo.GetDescEscenarios();
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        if (!item) continue;
        CScript s;
        char fli[5] = {};
        item->GetCadena("FLI", fli, sizeof fli, "");
        // Unlike the other two managers, a short code does not drop the script: it is kept with
        // its missing characters as zeros.
        s.codigo = CodigoDestrozo(fli);
        const CNodoEtiqueta* lista = item->GetHijo("LISTA_EVENTOS");
        for (int k = 0; lista && k < lista->GetNumItems(); ++k) {
            const CNodoEtiqueta* ev = lista->GetItem(k);
            char tipo[40] = {};
            ev->GetCadena("TIPO", tipo, sizeof tipo, "");
            CEvento x;
            x.tipo = -1;
            // The comparison ignores case. A type that matches no name leaves -1 and only that
            // event is skipped; the load goes on.
            for (int32_t t = 0; t < 7; ++t)
                if (strcasecmp(tipo, kTipos[t]) == 0) x.tipo = t;
            if (x.tipo < 0) continue;
            x.tick = ev->GetInt("TICK", 0);
            char esc[32] = {};
            ev->GetCadena("ESCENARIO", esc, sizeof esc, "");
            // Naming no scenario is allowed and leaves -1. Naming an unknown one fails the whole
            // load and drops the scripts already read, not just this event.
            if (esc[0]) {
                x.escenario = mundo.GetNumEscenario(esc);
                if (x.escenario < 0) {
                    plat::Traza("Scripts de destruccion: el escenario \"%s\" no existe", esc);
                    Free();
                    return 1;
                }
            }
            char codigo[5] = {};
            ev->GetCadena("FLI", codigo, sizeof codigo, "");
            // This is the code the event sends out when it runs, apart from the script's own code,
            // which starts it. It is held signed and cast back in Ejecuta, with no bits lost.
            x.codigo = int32_t(CodigoDestrozo(codigo));
            switch (x.tipo) {
            case DESTRUCCION_MAPA: {
                char nombre[32] = {};
                ev->GetCadena("NOMBRE", nombre, sizeof nombre, "");
                x.activar = ev->GetBool("ACTIVAR", false) ? 1 : 0;
                CDescripcionEscenario* d =
                    descs && x.escenario >= 0 ? descs->GetDescripcion(descs->FindEscenario(esc)) : nullptr;
                // The state's name is resolved to a number here, so play and saves work with the
                // number alone.
                x.numero = d ? d->FindDestruccion(nombre) : -1;
                // Without loaded scenery there is nothing to ask; with it, a name it lacks is a data fault.
                if (x.numero < 0 && d && d->GetGraficos() && d->GetGraficos()->HasDestrucciones()) {
                    plat::Traza("Scripts de destruccion: el estado de destruccion \"%s\" no existe en %s",
                                nombre, esc);
                    Free();
                    return 1;
                }
                break;
            }
            case SUSTITUCION_YUV:
                x.numero = ev->GetInt("ID", 0);
                break;
            case CREA_EXPLOSION:
                ev->GetVector3("POSICION", x.pos, 0, 0, 0);
                x.conSonido = ev->GetBool("CON_SONIDO", false) ? 1 : 0;
                if (x.escenario >= 0) {
                    // The sector under the point is preferred, and the one above it is a second
                    // try for a point placed slightly below the floor. If both fail, or no
                    // scenario was named, the sector stays null and Ejecuta makes no explosion.
                    x.sector = mundo.GetSectorBajo(x.escenario, x.pos);
                    if (!x.sector) x.sector = mundo.GetSectorEncima(x.escenario, x.pos);
                }
                break;
            case FIJAR_CAMARA:
                // This is the only type for which Load sets an end; the others keep 0 and run
                // once.
                x.fin = ev->GetInt("DURACION", 0);
                x.tembleque = ev->GetBool("TEMBLEQUE", false) ? 1 : 0;
                x.zoom = ev->GetFloat("ZOOM_FIJAR_CAMARA", 1.0f);
                x.indiceCamara = ev->GetInt("INDICE_CAMARA_FIJADA", 0);
                ev->GetVector3("POS_FIJAR_CAMARA", x.puntoCamara, 0, 0, 0);
                break;
            default:
                break;
            }
            s.eventos.push_back(x);
        }
        m_scripts.push_back(std::move(s));
    }
    // Set only when everything was read. After a failed load it stays 0, and Serialize then writes
    // nothing but that byte.
    m_cargado = 1;
    return 0;
}

// Starts every script with the code, where the other managers take one. Events that already ran
// have been erased, so a restart repeats only what is left: with events at 10 and 50, a restart at
// 20 runs just the second, once the counter reaches 50 again.
void CGestorScriptsDestruccion::Activa(uint32_t codigo) {
    for (CScript& s : m_scripts)
        if (s.codigo == codigo) {
            s.activo = 1;
            s.contador = 0;
        }
}

// Carries out one event; when it is due and whether it is erased afterwards is decided by Update.
// The event is a reference into the script's list, so nothing called from here may add or remove
// scripts or events.
void CGestorScriptsDestruccion::Ejecuta(CEvento& ev, CMundo& mundo) {
    switch (ev.tipo) {
    case DESTRUCCION_LOGICA:
        mundo.ActivaDestrozoLogico(uint32_t(ev.codigo));
        break;
    case DESTRUCCION_GRAFICA:
        mundo.ActivaDestrozoGrafico(uint32_t(ev.codigo));
        break;
    case DESTRUCCION_MAPA: {
        // The event holds a scenario number, while descriptions are found by name, so the number
        // is turned back into its name on each run.
        CGestorDescEscenarios* descs = mundo.GetDescEscenarios();
        CDescripcionEscenario* d =
            descs && ev.escenario >= 0
                ? descs->GetDescripcion(descs->FindEscenario(mundo.GetNombreEscenario(ev.escenario)))
                : nullptr;
        if (d) d->SetDestruccion(ev.numero, ev.activar != 0);
        plat::Traza("Script de destruccion: estado %d %s en el escenario %d", int(ev.numero),
                    ev.activar ? "aplicado" : "quitado", int(ev.escenario));
        break;
    }
    case SUSTITUCION_YUV: {
        CGestorDescEscenarios* descs = mundo.GetDescEscenarios();
        CDescripcionEscenario* d =
            descs && ev.escenario >= 0
                ? descs->GetDescripcion(descs->FindEscenario(mundo.GetNombreEscenario(ev.escenario)))
                : nullptr;
        plat::Traza("Script de destruccion: cambio de fondo %d en el escenario %d", int(ev.numero),
                    int(ev.escenario));
        if (d) d->AplicaCambioYUV(ev.numero);
        break;
    }
    case CREA_EXPLOSION:
        if (!ev.sector) break;
        mundo.Explosion(ev.pos, ev.sector, 0);
        if (ev.conSonido) {
            // A sound the mission's list lacks plays nothing: the trace says so.
            const uint32_t voz =
                PlaySonidoPos(CodigoSonido("EXB1"), ev.pos, ev.escenario, "EXPLOSION_EVENTOS", 0.8f);
            plat::Traza("Script de destruccion: sonido EXB1 en (%.1f, %.1f, %.1f) %s", double(ev.pos[0]),
                        double(ev.pos[1]), double(ev.pos[2]), voz ? "suena" : "no suena");
        }
        break;
    case LANZA_EVENTO_INTENDENCIA:
        // A mission without a script simply loses the event; Update counts it as run either way.
        if (ISeccionesScript* guion = mundo.GetScript()) guion->SendEvento(uint32_t(ev.codigo));
        break;
    // Camera events land here. They still take their turns in Update and keep their script alive
    // until they reach their end.
    default:
        // The fixed and shaking camera belongs to the world viewer, which takes no orders from here yet.
        break;
    }
}

// The counter of an active script grows by one step per call, so this must be called once per tick
// for the TICK values to hold. Scripts not yet activated stay in the list untouched.
void CGestorScriptsDestruccion::Update(CMundo& mundo) {
    for (size_t i = 0; i < m_scripts.size();) {
        CScript& s = m_scripts[i];
        if (!s.activo) {
            ++i;
            continue;
        }
        // Taken once before the events run, so all of them are measured against the same tick even
        // if one of them restarts this script through Activa.
        const uint32_t c = uint32_t(s.contador);
        for (size_t k = 0; k < s.eventos.size();) {
            CEvento& ev = s.eventos[k];
            // Due events run in list order, not sorted by tick. The comparison is unsigned: a tick
            // of -1 becomes 4294967295, so such an event keeps waiting and its script does not
            // finish.
            if (c < uint32_t(ev.tick)) {
                ++k;
                continue;
            }
            // With tick 30 and end 100 the event first runs at counter 30 and last at 70, where 70
            // + 30 reaches 100: 41 runs. With tick 30 and end 50 it runs once, since 30 + 30 is
            // already past the end.
            Ejecuta(ev, mundo);
            // An event with an end runs every tick until counter + tick reaches it.
            if (ev.fin == 0 || c + uint32_t(ev.tick) >= uint32_t(ev.fin))
                s.eventos.erase(s.eventos.begin() + std::ptrdiff_t(k));
            else
                ++k;
        }
        // A script with no events at all ends on its first update after being activated.
        s.terminado = s.eventos.empty() ? 1 : 0;
        s.contador = PasoSaturado(s.contador);
        // After the erase the reference s no longer names this script, so nothing may use it past
        // this point. The index stays, because the next script has moved into this place.
        if (s.terminado)
            m_scripts.erase(m_scripts.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

// The shake table and the state of the random generator are left as they are.
void CGestorScriptsDestruccion::Free() {
    m_scripts.clear();
    m_cargado = 0;
    m_camarasEnCurso = 0;
    m_vistaDramatica = -1;
}

int32_t CGestorScriptsDestruccion::Serialize(int32_t e, CFlujoGrabacion* f) {
    // A manager that was not loaded is saved as this single byte and nothing after it.
    if (SerializeU8(e, &m_cargado, f) != 0) return 1;
    if (!m_cargado) return 0;
    if (!e) {
        m_camarasEnCurso = 0;
        m_vistaDramatica = -1;
    }
    int32_t n = int32_t(m_scripts.size());
    if ((SerializeI32Rango(e, &m_camarasEnCurso, 0, INT32_MAX, "script cameras", f) |
         SerializeI32Rango(e, &m_vistaDramatica, -1, INT32_MAX, "script dramatic view", f)) != 0 ||
        Cuenta(e, &n, f) != 0)
        return Free(), 1;
    if (!e) m_scripts.assign(size_t(n), CScript{});
    for (CScript& s : m_scripts) {
        int32_t numEventos = int32_t(s.eventos.size());
        if ((SerializeU32(e, &s.codigo, f) | SerializeI32Rango(e, &s.contador, 0, INT32_MAX, "script ticks", f) |
             SerializeU8(e, &s.activo, f) |
             SerializeU8(e, &s.terminado, f)) != 0 ||
            Cuenta(e, &numEventos, f) != 0)
            return Free(), 1;
        if (!e) s.eventos.assign(size_t(numEventos), CEvento{});
        for (CEvento& ev : s.eventos) {
            // Three filler bytes of the record: written as zeros, and dropped when read.
            uint8_t hueco[3] = {};
            if ((SerializeI32(e, &ev.tipo, f) | SerializeI32(e, &ev.tick, f) | SerializeI32(e, &ev.fin, f) |
                 SerializeI32(e, &ev.escenario, f) | SerializeI32(e, &ev.codigo, f) |
                 SerializeI32(e, &ev.numero, f) | SerializeU8(e, &ev.activar, f) |
                 SerializeDatos(f, e, hueco, 3) | SerializeF32s(e, ev.pos, 3, f) |
                 SerializeU8(e, &ev.conSonido, f) | SerializeRefEnte(e, &ev.sector, f) |
                 SerializeF32s(e, ev.puntoCamara, 3, f) | SerializeI32(e, &ev.indiceCamara, f) |
                 SerializeF32(e, &ev.zoom, f) | SerializeU8(e, &ev.dramatica, f) |
                 SerializeU8(e, &ev.secundaria, f) | SerializeU8(e, &ev.iniciada, f) |
                 SerializeU8(e, &ev.tembleque, f)) != 0)
                return Free(), 1;
            // A type outside 0 to 6 is refused on reading, in keeping with Load, which stores no
            // other value.
            if (!e && (ev.tipo < 0 || ev.tipo > FIJAR_CAMARA)) return Free(), 1;
        }
    }
    // Written as 1. If a save holds 0, no generator state or reserved word follows, and the
    // generator keeps the state it has.
    uint8_t valido = 1;
    uint32_t estado = m_azar.GetEstado();
    if (SerializeU8(e, &valido, f) != 0) return Free(), 1;
    if (valido && (SerializeU32(e, &estado, f) | SerializeI32(e, &m_reservado, f)) != 0) return Free(), 1;
    // The generator is touched only after both words have been read without error.
    if (!e && valido) m_azar.SetEstado(estado);
    return 0;
}

// Bombardments are optional, so a word of 0 or 1 comes first and their records follow only after a
// 1.
int32_t CDestrozosMundo::SerializeBombardeos(int32_t e, CFlujoGrabacion* f) {
    uint32_t presente = bombardeos ? 1 : 0;
    if (SerializeU32(e, &presente, f) != 0) return 1;
    if (!e) {
        // The manager from before the read is dropped first, so a save without bombardments leaves
        // none behind.
        bombardeos.reset();
        if (!presente) return 0;
        bombardeos = std::make_unique<CGestorBombardeos>();
    }
    // If the records cannot be read, the new manager is dropped so that no half-filled one
    // remains. A failed write leaves the existing one in place.
    if (presente && bombardeos->Serialize(e, f) != 0) {
        if (!e) bombardeos.reset();
        return 1;
    }
    return 0;
}
