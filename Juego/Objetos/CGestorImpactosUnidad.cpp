// The impact manager: armour, the life an impact takes, automatic first aid, and its saved record.
#include "Juego/Objetos/CGestorImpactosUnidad.h"

#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {
constexpr int32_t CAUSA_RIFLE = 4;
constexpr int32_t MSG_USA_BOTIQUIN = 109, MSG_EMPIEZA_CURA = 110, MSG_TERMINA_CURA = 111;
constexpr uint32_t COND_MUERTO = 0x1, COND_MURIENDO = 0x10, COND_SIN_AUXILIOS = 1u << 24;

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
    const int64_t poder = impacto.causa.valor;
    // Taken in 64 bits: neither a huge damage nor a negative armour can wrap the life.
    if (int64_t(m_blindaje) >= poder) {
        plat::Traza("Impacto en %s: causa %d parada por el blindaje %d", b->GetNombre(), impacto.causa.codigo,
                    m_blindaje);
        return;
    }
    int64_t vida = b->GetVida();
    if (vida <= 0) return;
    vida -= poder - int64_t(m_blindaje);
    if (vida < 0) vida = 0;
    int32_t nueva = int32_t(vida > INT32_MAX ? INT32_MAX : vida);
    if (!(b->GetFlags(1) & COND_SIN_AUXILIOS)) nueva = PrimerosAuxilios(nueva);
    b->SetVida(nueva < 0 ? 0 : nueva);
    plat::Traza("Impacto en %s: causa %d, vida %d de %d", b->GetNombre(), impacto.causa.codigo, b->GetVida(),
                b->GetVidaMaxima());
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
