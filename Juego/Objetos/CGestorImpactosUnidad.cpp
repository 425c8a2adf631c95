// The impact manager: armour, the life an impact takes, automatic first aid, and its saved record.
#include "Juego/Objetos/CGestorImpactosUnidad.h"

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr int32_t CAUSA_RIFLE = 4, CAUSA_VEHICULO = 10, CAUSA_VEHICULO_DESTRUIDO = 12, CAUSA_REPARTIDA = 25;
constexpr int32_t MSG_VEHICULO_DESTRUIDO = 37;
constexpr uint32_t FL3_PROTEGIDO = 1u << 28, FL3_SIN_AVISO_GUION = 0x20;
constexpr int32_t MSG_USA_BOTIQUIN = 109, MSG_EMPIEZA_CURA = 110, MSG_TERMINA_CURA = 111;
constexpr uint32_t COND_MUERTO = 0x1, COND_MURIENDO = 0x10, COND_SIN_AUXILIOS = 1u << 24;

bool Vivo(const CBicho* b) {
    return b && (b->GetFlags(1) & (COND_MUERTO | COND_MURIENDO)) == 0;
}

void Agrega(std::vector<CRefBicho>& lista, CBicho* b) {
    lista.emplace_back();
    lista.back().Set(b);
}

// Those aboard, taken before any message can change the seats.
std::vector<CRefBicho> Ocupantes(const COcupacionVehiculo& o) {
    std::vector<CRefBicho> r;
    for (uint32_t i = 0; i < o.GetInfo().GetNumAsientos(); ++i)
        if (const COcupanteVehiculo* oc = o.GetOcupanteAsiento(int32_t(i))) Agrega(r, oc->unidad.Get());
    return r;
}

// The units on their way out of the vehicle, held by its passenger handling: the plain one's, and those
// its kind's handling holds for their seats' exit sequences (no longer among those aboard).
std::vector<CRefBicho> Saliendo(const CBicho* vehiculo) {
    std::vector<CRefBicho> r;
    const auto* c = vehiculo ? dynamic_cast<const ComporLanchaMotora*>(vehiculo->GetComportamiento()) : nullptr;
    if (!c) return r;
    for (const CPasajeroSaliendo& p : c->GetPasajeros().GetSaliendo()) Agrega(r, p.unidad.Get());
    for (const CPasajeroBajando& p : c->GetGestorPasajeros().GetBajando())
        if (std::none_of(r.begin(), r.end(), [&](const CRefBicho& x) { return x.Get() == p.unidad.Get(); }))
            Agrega(r, p.unidad.Get());
    return r;
}

// An impact made here: the life goes straight down by its power (never below 0), and the unit's
// behaviour hears of it; the unit's own impact manager is not asked again. The shooter stays the
// attacker; a share is the vehicle's own impact, whose source is the vehicle that shared it out (the
// vehicle a man caught getting in or out is taken out of).
void Golpea(CBicho* u, int32_t causa, int32_t valor, CBicho* fuente, CBicho* vehiculo) {
    if (!u) {
        plat::Traza("Impacto repartido: la unidad ya no esta en el mundo, se descarta");
        return;
    }
    CDatosImpacto i;
    i.fuente = fuente;
    i.causa.Set(causa, valor, causa == CAUSA_REPARTIDA && vehiculo ? vehiculo : fuente);
    const int64_t vida = int64_t(u->GetVida()) - (i.causa.valor > 0 ? int64_t(i.causa.valor) : 0);
    u->SetVida(int32_t(vida < 0 ? 0 : vida));
    std::memcpy(i.pos, u->GetPosicion(), sizeof i.pos);
    i.sector = u->GetSector();
    plat::Traza("Impacto en %s: causa %d (%d) desde su vehiculo, vida %d de %d", u->GetNombre(), causa,
                i.causa.valor, u->GetVida(), u->GetVidaMaxima());
    u->RecibeMensajeComportamiento(MSG_IMPACTO, &i);
}

int32_t* UsosBotiquin(CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_BOTIQUIN ? static_cast<int32_t*>(b->GetDatosTipo()) : nullptr;
}
} // namespace

int32_t CGestorImpactosUnidad::Load(CBicho* bicho, const CNodoEtiqueta* nodo) {
    m_pBicho = bicho;
    m_blindaje = nodo ? nodo->GetInt("BLINDAJE", 0) : 0;
    m_opciones = 0;
    m_bPrimerosAuxilios = 0;
    if (const CNodoEtiqueta* f = nodo ? nodo->GetHijo("FLAGS") : nullptr) {
        char texto[64];
        for (int i = 0; i < f->GetNumItems(); i++) {
            f->GetItem(i)->ToCadena(texto, sizeof texto);
            if (std::strcmp(texto, "NO_REPARTE_IMPACTO") == 0) m_opciones |= OPC_NO_REPARTE;
        }
    }
    m_bValido = 1;
    return 0;
}

void CGestorImpactosUnidad::AvisaImpacto(void* impacto) {
    if (impacto) OnImpacto(*static_cast<CDatosImpacto*>(impacto));
}

bool CGestorImpactosUnidad::IsDestruido() const {
    return !m_pBicho || m_pBicho->GetVida() <= 0 ||
           (m_pBicho->GetFlags(1) & (COND_MUERTO | COND_MURIENDO)) != 0;
}

void CGestorImpactosUnidad::OnImpacto(CDatosImpacto& impacto) {
    CBicho* b = m_pBicho;
    if (!b) return;
    if (impacto.causa.codigo == CAUSA_RIFLE && b->GetTipoObjeto() == TPB_MANEJABLE)
        impacto.causa.SetValor(500);
    if (COcupacionVehiculo* o = b->GetOcupacionVehiculo(); o && !(m_opciones & OPC_NO_REPARTE)) Reparte(impacto, *o);
    const bool vehiculo = b->GetTipoObjeto() == TPB_VEHICULO;
    if (vehiculo && b->GetDatosTipo()) {
        const int32_t v =
            GetVulnerabilidad(static_cast<const CDatosVehiculo*>(b->GetDatosTipo())->tipo, impacto.causa.codigo);
        if (!(v & 2) && (v & 1) && (b->GetFlags(3) & FL3_PROTEGIDO)) {
            plat::Traza("Impacto en %s: causa %d no le hace nada a este vehiculo protegido", b->GetNombre(),
                        impacto.causa.codigo);
            return;
        }
    }
    const int64_t poder = impacto.causa.valor;
    // Taken in 64 bits: neither a huge damage nor a negative armour can wrap the life.
    if (int64_t(m_blindaje) >= poder) {
        plat::Traza("Impacto en %s: causa %d parada por el blindaje %d", b->GetNombre(), impacto.causa.codigo,
                    m_blindaje);
        return;
    }
    int64_t vida = b->GetVida();
    if (vida <= 0) return;
    // Whoever gets through the armour of a living unit is its last attacker, whether or not this blow
    // kills: a death that later comes with no killer of its own (a player who leaves takes his units
    // with him) is credited to him.
    b->SetUltimoAtacante(impacto.fuente ? impacto.fuente : impacto.causa.fuente);
    vida -= vehiculo && impacto.causa.codigo == CAUSA_VEHICULO ? 10 : poder - int64_t(m_blindaje);
    if (vida < 0) vida = 0;
    int32_t nueva = int32_t(vida > INT32_MAX ? INT32_MAX : vida);
    if (!(b->GetFlags(1) & COND_SIN_AUXILIOS)) nueva = PrimerosAuxilios(nueva);
    b->SetVida(nueva < 0 ? 0 : nueva);
    plat::Traza("Impacto en %s: causa %d, vida %d de %d", b->GetNombre(), impacto.causa.codigo, b->GetVida(),
                b->GetVidaMaxima());
    if (b->GetVida() == 0) AvisaDestruido(impacto);
}

void CGestorImpactosUnidad::Reparte(const CDatosImpacto& impacto, COcupacionVehiculo& o) {
    const std::vector<CRefBicho> dentro = Ocupantes(o), fuera = Saliendo(m_pBicho);
    const int64_t partes = int64_t(dentro.size() + fuera.size());
    const int64_t poder = impacto.causa.valor;
    if (int64_t(m_blindaje) >= poder || partes <= 0) return;
    const int64_t parte64 = std::llround(double(poder - int64_t(m_blindaje)) / double(partes));
    const int32_t parte = int32_t(parte64 > INT32_MAX ? INT32_MAX : parte64);
    const COcupanteVehiculo* actual = o.GetOcupanteActual();
    CBicho* const enCurso = actual ? actual->unidad.Get() : nullptr;
    plat::Traza("Impacto en %s: %d repartido entre %d, %d cada uno", m_pBicho->GetNombre(), int(poder),
                int(partes), parte);
    for (const std::vector<CRefBicho>* lista : {&dentro, &fuera})
        for (const CRefBicho& r : *lista) {
            CBicho* u = r.Get();
            if (u && (!Vivo(u) || u == enCurso)) continue;
            Golpea(u, CAUSA_REPARTIDA, parte, impacto.fuente, m_pBicho);
        }
    if (Vivo(enCurso) && (partes == 1 || parte < enCurso->GetVida()))
        Golpea(enCurso, CAUSA_REPARTIDA, parte, impacto.fuente, m_pBicho);
    for (const std::vector<CRefBicho>* lista : {&dentro, &fuera})
        for (const CRefBicho& r : *lista)
            if (Vivo(r.Get()) && r.Get()->GetVida() > 0) return;
    o.Actualiza();
}

void CGestorImpactosUnidad::AvisaDestruido(const CDatosImpacto& impacto) {
    CBicho* b = m_pBicho;
    plat::Traza("Impacto en %s: destruido por %s", b->GetNombre(),
                impacto.fuente ? impacto.fuente->GetNombre() : "nadie");
    if (!(b->GetFlags(3) & FL3_SIN_AVISO_GUION))
        // The script credits the blow's author, else its cause (a thrown or placed weapon, a vehicle).
        if (CMundo* m = GetMundo(); m && m->GetScript())
            m->GetScript()->OnMuerte(b, impacto.fuente ? impacto.fuente : impacto.causa.fuente);
    COcupacionVehiculo* o = b->GetOcupacionVehiculo();
    const std::vector<CRefBicho> dentro = o ? Ocupantes(*o) : std::vector<CRefBicho>{};
    const std::vector<CRefBicho> fuera = Saliendo(b);
    for (const std::vector<CRefBicho>* lista : {&dentro, &fuera})
        for (const CRefBicho& r : *lista)
            if (CBicho* u = r.Get()) u->RecibeMensajeComportamiento(MSG_VEHICULO_DESTRUIDO, nullptr);
    for (const CRefBicho& r : dentro)
        if (CBicho* u = r.Get(); !u || Vivo(u))
            Golpea(u, CAUSA_VEHICULO_DESTRUIDO, -1, impacto.fuente, b);
    for (const CRefBicho& r : fuera) Golpea(r.Get(), CAUSA_REPARTIDA, 500, impacto.fuente, b);
}

int32_t CGestorImpactosUnidad::PrimerosAuxilios(int32_t vida) {
    CBicho* b = m_pBicho;
    const int32_t maxima = b ? b->GetVidaMaxima() : 0;
    if (!b || !b->GetInventario() || vida <= 0 || maxima < 1) return vida;
    int64_t l = vida;
    while (double(l) / double(maxima) <= 0.75) {
        CBicho* kit = nullptr;
        for (const CEntradaItem* e : b->GetInventario()->GetLista()) {
            int32_t* usos = e ? UsosBotiquin(e->objeto) : nullptr;
            if (usos && *usos != 0) {
                kit = e->objeto;
                break;
            }
        }
        if (!kit) break;
        kit->RecibeMensaje(MSG_USA_BOTIQUIN, nullptr);
        if (int32_t* usos = UsosBotiquin(kit); !usos || *usos == 0) {
            b->RemoveItem(kit);
            kit->m_bPintable = 0; // spent: hidden where it was dropped
        }
        b->RecibeMensaje(MSG_EMPIEZA_CURA, nullptr);
        b->RecibeMensaje(MSG_TERMINA_CURA, nullptr);
        l += std::llround(double(maxima) * 0.25);
        plat::Traza("Impacto en %s: primeros auxilios con %s, vida %d", b->GetNombre(), kit->GetNombre(),
                    int32_t(l > INT32_MAX ? INT32_MAX : l));
    }
    return int32_t(l > INT32_MAX ? INT32_MAX : l);
}

void CGestorImpactosUnidad::Update() {
    if (!m_bPrimerosAuxilios || !m_pBicho || (m_pBicho->GetFlags(1) & COND_SIN_AUXILIOS)) return;
    const int32_t antes = m_pBicho->GetVida();
    const int32_t despues = PrimerosAuxilios(antes);
    if (despues != antes) m_pBicho->SetVida(despues);
}

int32_t CGestorImpactosUnidad::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t relleno[2] = {};
    if (SerializeI32(e, &m_blindaje, f) || SerializeU8(e, &m_bValido, f) ||
        SerializeU8(e, &m_bPrimerosAuxilios, f) || SerializeDatos(f, e, relleno, 2) ||
        SerializeU32(e, &m_opciones, f) || SerializeRefBicho(e, &m_pBicho, f))
        return 1;
    return !e && (m_bValido > 1 || m_bPrimerosAuxilios > 1) ? 1 : 0;
}
