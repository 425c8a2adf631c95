// The entity's inventory side: putting objects in, taking them out, dropping, handing over,
// stacking, and who may examine or take what another unit carries.
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/VariantesUniforme.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

namespace {
// Condition bits (flag word 9) that leave a unit's belongings open to anyone.
constexpr uint32_t COND_INDEFENSO = 0x8000000 | 0x100000 | 0x40000000;
// Set on an object, not on its carrier: AddItem puts such an object in the list but gives it no
// place in the grid.
constexpr uint32_t COND_SIN_CUADRICULA = 0x4;
constexpr uint32_t MARCA_FUSIL = 0x40;
constexpr uint32_t MARCA_EXAMINABLE_TODOS = 0x20000000;
constexpr uint32_t EST_NO_EXAMINABLE_INACTIVO = 0x10000000;
// The rules below split on this value of m_tipoChusma: units that hold it follow the side and
// state rules, units with another value follow a short rule by object type.
constexpr int32_t CHUSMA_NINGUNA = 9;
// Placement kind of a dropped object.
constexpr int32_t COLOCACION_SOLTAR = 4;

bool Inactivo(const CBicho* b) {
    return (b->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) != 0;
}
bool Indefenso(const CBicho* b) {
    return (b->GetFlags(9) & COND_INDEFENSO) != 0;
}
bool Enemigos(const CBicho* a, const CBicho* b) {
    // Compares the sides the two units have at present through GetBandoActual, while the highlight
    // code asks with GetBando.
    return GetServiciosMundo()->IsBandoEnemigo(a->GetBandoActual(), b->GetBandoActual());
}
bool ArmaOUniforme(int32_t tipo, bool conUniformes) {
    switch (tipo) {
    case TPB_PISTOLA:
    case TPB_RIFLECORTO:
    case TPB_RIFLE_FRANCO:
    case TPB_CUCHILLO:
    case TPB_LANZALLAMAS:
    case TPB_BAZOOKA:
    case TPB_METRALLETA:
    case TPB_SUBFUSIL:
        return true;
    case TPB_UNIFORME:
    case TPB_TRAJEGENERICO:
        // Uniforms count only on request: EsExaminablePor includes them, while EsTransferibleA
        // leaves them out, so a taker whose m_tipoChusma is not 9 may receive a uniform but no
        // weapon.
        return conUniformes;
    default:
        return false;
    }
}
// Views the type's data block as 32-bit words whose meaning depends on the object type. It does
// not test for null, so FusionaItem checks both blocks before calling it.
int32_t* Datos(CBicho* b) {
    return static_cast<int32_t*>(b->GetDatosTipo());
}
} // namespace

// Creates only the holders that are asked for and do not exist yet, so repeated calls keep
// existing contents. A failed allocation returns 1 and leaves the holders made before it in place
// for FreeContenedores.
int32_t CBicho::CreaContenedores(bool inventario, bool remolque, const int32_t* cuadricula) {
    // A grid brings the item list with it even when inventario is false, because the grid only
    // arranges objects that the list holds.
    if ((inventario || cuadricula) && !m_pInventario) {
        m_pInventario = new (std::nothrow) CContenedorItems;
        if (!m_pInventario) return 1;
        m_pInventario->Init(this);
    }
    if (remolque && !m_pRemolque) {
        m_pRemolque = new (std::nothrow) CContenedorRemolque;
        if (!m_pRemolque) return 1;
        m_pRemolque->Init(this);
    }
    if (cuadricula && !m_pCuadricula) {
        m_pCuadricula = new (std::nothrow) CCuadriculaInventario;
        if (!m_pCuadricula) return 1;
        // The three numbers are width, height and grid type, in the order CreaCuadriculaManejable
        // fills them.
        m_pCuadricula->Init(this, cuadricula[0], cuadricula[1], cuadricula[2]);
    }
    return 0;
}

void CBicho::FreeContenedores() {
    delete m_pInventario;
    delete m_pRemolque;
    delete m_pCuadricula;
    // The pointers are cleared because every method here takes a null holder as "has none"; a
    // second call then deletes nothing.
    m_pInventario = nullptr;
    m_pRemolque = nullptr;
    m_pCuadricula = nullptr;
}

void CBicho::UpdateInventario() {
    if (m_pInventario) m_pInventario->Update();
    if (m_pRemolque) m_pRemolque->Update();
}

void CBicho::ReglaMallaFusil(bool anadido) {
    if (!(GetFlags(12) & MARCA_FUSIL)) return;
    if (anadido)
        MuestraMalla("fusil");
    else if (!TieneItemDeTipo(TPB_RIFLE_FRANCO))
        OcultaMalla("fusil");
}

bool CBicho::CabeItem(CBicho* objeto) {
    if (!m_pCuadricula || !objeto) return false;
    // When a matching stack exists it alone decides: if the two cannot be stacked the answer is
    // false, and no free space in the grid is looked for.
    if (CBicho* pila = FindItemFusionable(objeto)) return CanApilarObjetos(pila, objeto);
    int32_t c, r;
    uint8_t g = 0;
    return m_pCuadricula->FindHueco(objeto, &c, &r, &g);
}

// The list comes first, then the object is told, then the grid places it and the behaviour counts
// the weight. The result of the placing is not examined here, so a caller that needs the object to
// fit asks CabeItem beforehand.
void CBicho::AddItem(CBicho* objeto, bool forzado, int32_t x, int32_t y) {
    if (!m_pInventario || !objeto) return;
    m_pInventario->Add(objeto);
    objeto->RecibeMensaje(MSG_ENTRA_EN_INVENTARIO, nullptr);
    if (m_pCuadricula && !(objeto->GetFlags(9) & COND_SIN_CUADRICULA)) {
        // An x of -1 lets the grid choose the place, and only then does forzado matter; any other
        // x is taken as the exact cell, unrotated.
        if (x == -1)
            m_pCuadricula->Add(objeto, forzado);
        else
            m_pCuadricula->AddEn(objeto, x, y, false);
    }
    if (m_pComportamiento) m_pComportamiento->OnObjetoRecibido(objeto->m_pesoGramos);
    if (objeto->GetTipoObjeto() == TPB_RIFLE_FRANCO) ReglaMallaFusil(true);
    plat::Traza("Inventario: %s guarda %s", GetNombre(), objeto->GetNombre());
}

void CBicho::RemoveItem(CBicho* objeto) {
    if (!m_pInventario || !objeto) return;
    m_pInventario->Remove(objeto);
    objeto->RecibeMensaje(MSG_SALE_DE_INVENTARIO, nullptr);
    // The grid is asked to remove every object, including those marked COND_SIN_CUADRICULA that
    // AddItem never placed there.
    if (m_pCuadricula) m_pCuadricula->Remove(objeto);
    if (m_pComportamiento) m_pComportamiento->OnObjetoEntregado(objeto->m_pesoGramos);
    if (objeto->GetTipoObjeto() == TPB_RIFLE_FRANCO) ReglaMallaFusil(false);
    plat::Traza("Inventario: %s saca %s", GetNombre(), objeto->GetNombre());
}

bool CBicho::FindPosicionLibreItem(CBicho* objeto, CSector** superficie, float* pos) {
    return FindPosicionLibreJunto(this, objeto, pos, superficie, COLOCACION_SOLTAR, nullptr, false, 0);
}

void CBicho::DropItem(CBicho* objeto) {
    float pos[3] = {m_pos[0], m_pos[1], m_pos[2]};
    CSector* superficie = nullptr;
    if (!FindPosicionLibreItem(objeto, &superficie, pos)) {
        // The search works on pos and may have changed it, so the unit's own position is copied
        // back before the object is dropped at its feet, in its own sector.
        std::memcpy(pos, m_pos, sizeof(pos));
        superficie = m_pSector;
    }
    DropItemEn(objeto, pos, superficie, m_escenario);
}

void CBicho::DropItemEn(CBicho* objeto, const float* pos, CSector* superficie, int32_t escenario) {
    // An object that is not in this list is ignored, which keeps weight, grid and messages from
    // being settled for something the unit does not carry.
    if (!m_pInventario || !objeto || !m_pInventario->FindEntrada(objeto)) return;
    CSector* sector = superficie;
    // When the drop goes to another scenario, the sector is looked up under the position there. A
    // negative scenario, the unit's own one, or a lookup that finds nothing keeps the surface
    // given by the caller.
    if (escenario != m_escenario && escenario >= 0)
        if (CSector* s = GetServiciosMundo()->GetSectorBajo(escenario, pos)) sector = s;
    m_pInventario->Drop(objeto, pos, superficie, sector);
    objeto->RecibeMensaje(MSG_SALE_DE_INVENTARIO, nullptr);
    if (m_pComportamiento) m_pComportamiento->OnObjetoEntregado(objeto->m_pesoGramos);
    if (m_pCuadricula) m_pCuadricula->Remove(objeto);
    if (objeto->GetTipoObjeto() == TPB_RIFLE_FRANCO) ReglaMallaFusil(false);
    plat::Traza("Inventario: %s suelta %s en (%.1f, %.1f, %.1f)", GetNombre(), objeto->GetNombre(), pos[0],
                pos[1], pos[2]);
}

void CBicho::DropItemOculto(CBicho* objeto) {
    DropItem(objeto);
    // Hiding goes through the paintable flag, so later changes of side visibility do not bring the
    // object back: UpdateVisible gives 0 until SetPintable receives a nonzero value.
    objeto->SetPintable(0);
    objeto->UpdateVisible();
}

void CBicho::DropItemEnOculto(CBicho* objeto, const float* pos, CSector* superficie, int32_t escenario) {
    DropItemEn(objeto, pos, superficie, escenario);
    objeto->SetPintable(0);
    objeto->UpdateVisible();
}

CBicho* CBicho::GetItemDeTipo(int32_t tipo) const {
    return m_pInventario ? m_pInventario->FindItem(tipo) : nullptr;
}
bool CBicho::TieneItemDeTipo(int32_t tipo) const {
    return m_pInventario && m_pInventario->HasItem(tipo);
}
int32_t CBicho::CountItemsDeTipo(int32_t tipo) const {
    return m_pInventario ? m_pInventario->CountItems(tipo) : 0;
}
int32_t CBicho::GetNumItems() const {
    return m_pInventario ? m_pInventario->CountItemsLibres() : 0;
}

// The cell and rotation refer to the receiver's grid and must already be known to be free, as
// DaItemSiCabe finds out first. The object goes over as a separate entry; nothing is stacked here.
void CBicho::DaItem(CBicho* objeto, CBicho* receptor, int32_t x, int32_t y, bool girado) {
    if (!m_pInventario || !objeto || !receptor || !receptor->m_pInventario) return;
    // Sent before the transfer, while the object still belongs to the giver. If the transfer
    // fails, this message has gone out but MSG_HA_PASADO does not follow, and grids and weights
    // stay untouched.
    objeto->RecibeMensaje(MSG_VA_A_PASAR, receptor);
    if (m_pInventario->Transfer(receptor->m_pInventario, objeto) != 0) return;
    if (m_pCuadricula) m_pCuadricula->Remove(objeto);
    if (receptor->m_pCuadricula) receptor->m_pCuadricula->AddEn(objeto, x, y, girado);
    if (m_pComportamiento) m_pComportamiento->OnObjetoEntregado(objeto->m_pesoGramos);
    if (receptor->m_pComportamiento) receptor->m_pComportamiento->OnObjetoRecibido(objeto->m_pesoGramos);
    objeto->RecibeMensaje(MSG_HA_PASADO, nullptr);
    // Applied after the transfer because the giver's rule searches its list for another rifle; run
    // earlier, it would find this one and leave the mesh showing.
    if (objeto->GetTipoObjeto() == TPB_RIFLE_FRANCO) {
        ReglaMallaFusil(false);
        receptor->ReglaMallaFusil(true);
    }
    plat::Traza("Inventario: %s da %s a %s", GetNombre(), objeto->GetNombre(), receptor->GetNombre());
}

void CBicho::DaItemSiCabe(CBicho* objeto, CBicho* receptor) {
    // Only a free space in the receiver's grid counts. A stack that could absorb the object is not
    // considered, and without a grid nothing is given.
    if (!receptor || !receptor->m_pCuadricula) return;
    int32_t c, r;
    uint8_t g = 0;
    if (receptor->m_pCuadricula->FindHueco(objeto, &c, &r, &g)) DaItem(objeto, receptor, c, r, g != 0);
}

void CBicho::TransfiereItems(CBicho* receptor) {
    if (!m_pInventario || !receptor || !receptor->m_pCuadricula) return;
    // The count is fixed before anything moves and bounds the passes, since giving objects away
    // shortens the list.
    const int32_t n = m_pInventario->CountItemsLibres();
    // Objects that do not fit stay: each pass offers the next free entry after those kept.
    int32_t saltados = 0;
    // With A, B and C where B does not fit: the first pass gives A, the second finds B and raises
    // saltados to 1, the third skips B and gives C. Entries marked FLAG_APARTADO are neither
    // offered nor counted.
    for (int32_t i = 0; i < n; i++) {
        CBicho* objeto = nullptr;
        int32_t libres = 0;
        for (const CEntradaItem* e : m_pInventario->GetLista())
            if (!(e->flags & CContenedorItems::FLAG_APARTADO) && libres++ == saltados) {
                objeto = e->objeto;
                // The search ends before the object is given, because DaItem changes the list this
                // loop walks.
                break;
            }
        if (!objeto) break;
        int32_t c, r;
        uint8_t g = 0;
        if (receptor->m_pCuadricula->FindHueco(objeto, &c, &r, &g))
            DaItem(objeto, receptor, c, r, false);
        else
            saltados++;
    }
}

int32_t CBicho::MueveItemEnCuadricula(CBicho* objeto, int32_t x, int32_t y, bool girado) {
    // A unit without a grid answers 1, the value the creation and saving methods here use for
    // failure.
    return m_pCuadricula ? m_pCuadricula->Move(objeto, x, y, girado) : 1;
}

void CBicho::CreaCuadriculaManejable() {
    // The behaviour supplies the measures, so it must be attached before this runs. An entity that
    // already has a grid keeps it.
    if (m_tipoObjeto != TPB_MANEJABLE || m_pCuadricula || !m_pComportamiento) return;
    const CInfoCuadricula* info = m_pComportamiento->GetInfoCuadricula();
    if (!info || info->tipo == CCuadriculaInventario::TIPO_NINGUNO) return;
    const int32_t dim[3] = {info->ancho, info->alto, info->tipo};
    CreaContenedores(false, false, dim);
}

// Finds what the incoming object could merge with, in order of preference, or null. It changes
// nothing: CabeItem uses it to test and FusionaItem to act, so both agree on the same partner.
CBicho* CBicho::FindItemFusionable(CBicho* objeto) const {
    if (!m_pInventario || !objeto) return nullptr;
    const CContenedorItems& inv = *m_pInventario;
    const int32_t tipo = objeto->GetTipoObjeto();
    if (IsArma(tipo)) {
        // Weapons without a limited quantity never merge. The others prefer a loose magazine made
        // for them and only then a weapon of the same type.
        if (!HasCantidadLimitada(objeto)) return nullptr;
        if (CBicho* c = inv.FindCargadorDeArma(tipo, objeto)) return c;
        return inv.FindItem(tipo, objeto);
    }
    if (SeApilaConSuTipo(tipo)) return inv.FindItem(tipo, objeto);
    switch (tipo) {
    case TPB_CARGADOR: {
        // Word 2 of a magazine holds the weapon type it feeds. Another magazine for that weapon is
        // preferred to loading the weapon itself.
        const int32_t arma = GetDatoTipo(objeto, 2);
        if (CBicho* c = inv.FindCargadorDeArma(arma, objeto)) return c;
        return inv.FindItem(arma, objeto);
    }
    case TPB_JERINGUILLA:
        return inv.FindItem(TPB_AMPOLLA, objeto);
    // Ampoules gather with other ampoules first and fill a syringe only when there are none; a
    // syringe, in turn, looks only for ampoules.
    case TPB_AMPOLLA: {
        if (CBicho* a = inv.FindItem(TPB_AMPOLLA, objeto)) return a;
        return inv.FindItem(TPB_JERINGUILLA, objeto);
    }
    case TPB_TRAJEGENERICO: {
        // Only this kind of costume stacks. It joins a uniform with the same word 1 and, failing
        // that, rags with that same word.
        if (!IsObjetoTipo69Sub3(objeto)) return nullptr;
        const int32_t traje = GetDatoTipo(objeto, 1);
        if (CBicho* u = inv.FindUniforme(traje, objeto)) return u;
        return inv.FindTrapos(traje, objeto);
    }
    case TPB_TRAPOS:
        return inv.FindTrapos(GetDatoTipo(objeto, 1), objeto);
    default:
        return nullptr;
    }
}

// Merges the quantities and returns the object left over, or null when nothing was merged. The
// leftover is usually the incoming object but can be the one already carried, so the caller must
// compare before disposing of it. No container is changed here.
CBicho* CBicho::FusionaItem(CBicho* objeto) {
    CBicho* pila = FindItemFusionable(objeto);
    if (!pila || !objeto->GetDatosTipo() || !pila->GetDatosTipo()) return nullptr;
    int32_t* o = Datos(objeto);
    int32_t* p = Datos(pila);
    const int32_t tipo = objeto->GetTipoObjeto();
    const int32_t tipoPila = pila->GetTipoObjeto();
    CBicho* descarte = objeto;
    // The order of these tests matters: after the equal pairs and the weapon that meets a carried
    // magazine, an incoming magazine can only have found a weapon.
    if (IsArma(tipo) && tipoPila == tipo) {
        FusionaArmas(pila, objeto);
    } else if (tipo == TPB_CARGADOR && tipoPila == TPB_CARGADOR) {
        FusionaCargadores(pila, objeto);
    } else if (IsArma(tipo) && tipoPila == TPB_CARGADOR) {
        CargaArma(objeto, pila);
        // The arriving weapon takes the rounds and survives, so the magazine already carried
        // becomes the leftover.
        descarte = pila;
    } else if (tipo == TPB_CARGADOR) {
        CargaArma(pila, objeto);
    } else {
        switch (tipo) {
        case TPB_BOTIQUIN:
        case TPB_GRANADA:
        case TPB_MOLOTOV:
        case TPB_BOMBA_GAS:
        case TPB_BANDERACTF:
            p[0] += o[0];
            break;
        case TPB_MINA:
        case TPB_MINACONTRACARRO:
            // Mines keep their quantity in word 2, unlike the types above that use word 0: 2 held
            // and 3 arriving leave 5.
            p[2] += o[2];
            break;
        case TPB_TABACO:
            p[0] += o[0];
            p[1] += o[1];
            break;
        case TPB_AMPOLLA:
            if (tipoPila == TPB_AMPOLLA) {
                p[0] += o[0];
                p[1] += o[1];
            } else {
                // A syringe takes the ampoule's word 1 into its own word 0: an ampoule with 4
                // there raises a syringe from 2 to 6. The TPB_JERINGUILLA case does the same sum
                // the other way round, and the syringe is kept both times.
                p[0] += o[1];
            }
            break;
        case TPB_JERINGUILLA:
            o[0] += p[1];
            descarte = pila;
            break;
        case TPB_TRAJEGENERICO:
            // Rags held already mend the uniform that comes in; their block has no uniform's words.
            if (tipoPila == TPB_TRAPOS) {
                o[4] += p[0];
                descarte = pila;
                break;
            }
            p[6] += o[6];
            p[4] += o[4];
            // The stack's list of uniforms names each unit a later split gives back.
            AnadeVariantesUniforme(static_cast<CDatosTrajeMapa*>(pila->GetDatosTipo()),
                                   static_cast<const CDatosTrajeMapa*>(objeto->GetDatosTipo()));
            break;
        case TPB_TRAPOS:
            p[4] += o[0];
            break;
        case TPB_ESCALA_SABANA:
            p[45] += o[45];
            break;
        default:
            return nullptr;
        }
    }
    plat::Traza("Inventario: %s apila %s en %s", GetNombre(), objeto->GetNombre(), pila->GetNombre());
    return descarte;
}

// Decides whether the unit may take this object from its carrier. A null unit means a question
// about no one in particular and gets true before any other test, even for an object marked as not
// transferable.
bool CBicho::EsTransferibleA(CBicho* unidad) const {
    if (!unidad) return true;
    const CBicho* portador = m_pPortador;
    if (m_bNoTransferible || !portador) return false;
    const int32_t tu = unidad->GetTipoObjeto();
    const bool soldado = tu == TPB_PATRULLERO || tu == TPB_SOLDADO;
    if (soldado && (m_tipoObjeto == TPB_BOMBA_LAPA_SUBMARINA ||
                    (m_tipoObjeto == TPB_NULO && std::strcmp(GetNombre(), "DOCUMENTOS") == 0)))
        return false;
    if (unidad->m_tipoChusma == CHUSMA_NINGUNA) {
        // Any one of these opens the exchange: a mark on either unit, sides that are not enemies,
        // or a unit that is inactive. Between active enemies with an able taker, only a
        // defenceless carrier or the object's own m_bTransferibleEnemigo allows it.
        if ((portador->GetFlags(12) & MARCA_EXAMINABLE_TODOS) ||
            (unidad->GetFlags(12) & MARCA_EXAMINABLE_TODOS) || !Enemigos(portador, unidad) ||
            Inactivo(unidad) || Indefenso(unidad) || Inactivo(portador))
            return true;
        return Indefenso(portador) || m_bTransferibleEnemigo;
    }
    return !ArmaOUniforme(m_tipoObjeto, false);
}

bool CBicho::EsExaminablePor(CBicho* unidad) const {
    const CBicho* portador = m_pPortador;
    if (!portador || !unidad) return false;
    // For such carriers the viewer's side and state play no part. Weapons and uniforms stay
    // hidden, and first-aid kits and grenades show only while their data word is 0.
    if (portador->m_tipoChusma != CHUSMA_NINGUNA) {
        if (ArmaOUniforme(m_tipoObjeto, true)) return false;
        if (m_tipoObjeto == TPB_BOTIQUIN) return GetDatoTipo(this, 1) == 0;
        if (m_tipoObjeto == TPB_GRANADA) return GetDatoTipo(this, 2) == 0;
        return true;
    }
    // Only the carrier's mark counts here, whereas EsTransferibleA also accepts the mark on the
    // other unit. It comes before the viewer's state, so even an inactive viewer passes.
    if (portador->GetFlags(12) & MARCA_EXAMINABLE_TODOS) return true;
    if (Indefenso(unidad) || Inactivo(unidad)) return false;
    // Only one of the three COND_INDEFENSO bits counts as fallen. The other two leave the carrier
    // standing but shut out the shortcut for units that are not enemies.
    const bool portadorCaido = Inactivo(portador) || (portador->GetFlags(9) & 0x8000000);
    if (portadorCaido && !(portador->GetFlags(11) & EST_NO_EXAMINABLE_INACTIVO)) return true;
    if (!portadorCaido && !Enemigos(unidad, portador) && !(portador->GetFlags(9) & (0x100000 | 0x40000000)))
        return true;
    // What remains, such as a standing enemy or a fallen carrier marked
    // EST_NO_EXAMINABLE_INACTIVO, shows everything but weapons and uniforms: a pistol gives false,
    // a first-aid kit true.
    return !ArmaOUniforme(m_tipoObjeto, true);
}

void CBicho::OcultaMallaPieza() {
    char nombre[32];
    // The behaviour names the mesh, and nothing is hidden when it has no name to give. Going
    // through OcultaMalla keeps the world dummy in step.
    if (m_pComportamiento && m_pComportamiento->GetNombrePieza(nombre)) OcultaMalla(nombre);
}

void CBicho::MuestraMallaPieza() {
    char nombre[32];
    if (m_pComportamiento && m_pComportamiento->GetNombrePieza(nombre)) MuestraMalla(nombre);
}

// Three presence bytes come first, then the contents of list, trailer and grid. Reading and
// writing share this path, so a changed order here changes the saved format.
int32_t CBicho::SerializeContenedores(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // When reading, these values are overwritten by the saved bytes and then compared with the
    // real holders. The holders must therefore exist before loading, since none is created here.
    uint8_t presente[3] = {m_pInventario != nullptr, m_pRemolque != nullptr, m_pCuadricula != nullptr};
    for (uint8_t& p : presente)
        if (SerializeU8(bEscribe, &p, flujo) != 0) return 1;
    if (!bEscribe) {
        // A saved unit has the holders its description gave it; a record that names others is corrupt.
        if (presente[0] != (m_pInventario != nullptr) || presente[1] != (m_pRemolque != nullptr) ||
            presente[2] != (m_pCuadricula != nullptr)) {
            plat::Traza("Bicho %s: la partida no guarda los contenedores que tiene", GetNombre());
            return 1;
        }
    }
    if (m_pInventario && m_pInventario->Serialize(bEscribe, flujo) != 0) return 1;
    if (m_pRemolque && m_pRemolque->Serialize(bEscribe, flujo) != 0) return 1;
    if (m_pCuadricula && m_pCuadricula->Serialize(bEscribe, flujo) != 0) return 1;
    return 0;
}
