// The frame overlay of a world view.
#include "Interfaz/Visor/CMarcoVista.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>

// Turns a frame kind into one name that serves both as the library's file name and as the
// picture's name inside it, and holds that library until the kind is set again. Init, Serialize
// and the destructor change the kind through SetTipo, so the library, the picture and the kind
// move together.
const char* CMarcoVista::GetNombre(int32_t tipo) {
    switch (tipo) {
    case PRISMATICOS:
        return "PRISMATICOS";
    case MIRILLA:
        return "MIRILLA";
    case DRAMATICA:
        return "MARCO_DRAMATICA";
    default:
        return nullptr;
    }
}

void CMarcoVista::Init() {
    SetTipo(NINGUNO);
    m_bActivo = true;
}

void CMarcoVista::SetTipo(int32_t tipo) {
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    m_imagen = nullptr;
    m_tipo = tipo;
    const char* nombre = GetNombre(tipo);
    if (!nombre || !g_pFactoriaGRL) return;
    char ruta[CFactoriaGRL::kLargoRuta];
    std::snprintf(ruta, sizeof ruta, "%s%s.GRL", "DATA\\INTERFAZ\\", nombre);
    m_libreria = g_pFactoriaGRL->Load(ruta);
    // The software path draws through the palettes' 16-bit rows.
    if (m_libreria) m_libreria->BuildRampasPaletas(g_FormatoRGB565);
    // A library or picture that can't be had leaves m_imagen null while m_tipo keeps the asked
    // kind; Draw tests the picture, so it then paints nothing.
    m_imagen = m_libreria ? m_libreria->GetImagen(nombre) : nullptr;
}

void CMarcoVista::Draw(CSuperficieDibujo* superficie) const {
    if (!superficie || !m_imagen || (m_tipo != MIRILLA && m_tipo != DRAMATICA)) return;
    superficie->DrawImagenEscalada(0.0f, 0.0f, 1.0f, m_imagen, 0, nullptr, 0, 0, 0, nullptr, 0, 1.0f);
}

int32_t CMarcoVista::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t activo = m_bActivo ? 1 : 0;
    if (SerializeU8(bEscribe, &activo, flujo) != 0) return 1;
    // An inactive frame is stored as its flag byte alone, so reading must stop here too or it
    // would take the next record's bytes as a kind.
    if (!activo) {
        if (!bEscribe) {
            SetTipo(NINGUNO);
            m_bActivo = false;
        }
        return 0;
    }
    int32_t tipo = m_tipo;
    if (SerializeI32(bEscribe, &tipo, flujo) != 0) return 1;
    if (!bEscribe) {
        // Tested before m_bActivo or the library is touched.
        if (tipo < NINGUNO || tipo > DRAMATICA) return 1;
        m_bActivo = true;
        SetTipo(tipo);
    }
    return 0;
}
