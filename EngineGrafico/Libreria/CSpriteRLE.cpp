// Loading "rlc " sprites, checking their rows, and their row routines.
#include "EngineGrafico/Libreria/CSpriteRLE.h"

#include <new>

#include "EngineGrafico/Libreria/Filas/CodigosFila.h"
#include "EngineGrafico/Libreria/Filas/OperacionesFila.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

namespace {

// Reads "rlc " blocks into a single buffer, the row offset table followed by the row data, and
// supplies the routines that draw their rows. Load accepts a block only after its rows have been
// checked. GetRutinaFila then picks an instance of Sprite or SpriteEsc, which fetches its row
// through GetDatosFila and passes it to the run-length decoder.
template <class Op, bool Masc>
void Sprite(const CImagen* img, int32_t fila, uint16_t* d, int32_t cuenta, int32_t columna, int32_t,
            const uint16_t*, const uint8_t* mascara) {
    auto* s = static_cast<const CSpriteRLE*>(img);
    if (!s || fila < 0) return;
    FilaRLE<CodSprite, Op, Masc>(s->GetDatosFila(uint32_t(fila)), s->m_ancho, d, cuenta, columna, nullptr,
                                 mascara);
}

template <class Op, bool Masc>
void SpriteEsc(const CImagen* img, int32_t fila, uint16_t* d, int32_t cuenta, int32_t posicion, int32_t paso,
               const uint16_t*, const uint8_t* mascara) {
    auto* s = static_cast<const CSpriteRLE*>(img);
    if (!s || fila < 0) return;
    FilaRLEEscalada<CodSprite, Op, Masc, false, false>(s->GetDatosFila(uint32_t(fila)), s->m_ancho, d, cuenta,
                                                       posicion, paso, nullptr, mascara);
}

// index = mode - 1 + 5 x scaled + 10 x masked
#define BLOQUE_SPRITE(R, Masc)                                                                               \
    R<OpNormal, Masc>, R<OpResta, Masc>, R<OpMedia, Masc>, R<OpMedia, Masc>, R<OpSuma, Masc>
const RutinaFila g_RutinasSprite[20] = {
    BLOQUE_SPRITE(Sprite, false),
    BLOQUE_SPRITE(SpriteEsc, false),
    BLOQUE_SPRITE(Sprite, true),
    BLOQUE_SPRITE(SpriteEsc, true),
};

} // namespace

int CSpriteRLE::Load(CFichero* fichero) {
    if (!fichero) {
        Free();
        return 1;
    }
    CFuenteFichero fuente(fichero);
    return Load(&fuente);
}

int CSpriteRLE::Load(CFuenteBytes* flujo) {
    Free();
    if (!flujo) return 1;
    uint8_t cabecera[kTamCabecera];
    if (flujo->Read(cabecera, kTamCabecera) != kTamCabecera || memcmp(cabecera, "rlc ", 4) != 0) {
        plat::Traza("rlc: cabecera corta o ajena");
        return 1;
    }
    uint32_t ancho = le::Load32(cabecera + 4), alto = le::Load32(cabecera + 8),
             tam = le::Load32(cabecera + 16);
    // Widened to 64 bits because alto is still unchecked: 0x40000000 rows times 4 would wrap to 0
    // in 32 bits.
    uint64_t tamTabla = uint64_t(alto) * 4;
    // Checked before allocating; tam >= tamTabla also keeps the m_tamDatos subtraction below from
    // wrapping.
    if (ancho > kMaxLadoImagen || alto > kMaxLadoImagen || uint64_t(ancho) * alto > kMaxPixelsImagen ||
        tam < tamTabla || tam > flujo->GetSize() - flujo->Tell()) {
        plat::Traza("rlc: bloque de %ux%u con %u bytes no valido", ancho, alto, tam);
        return 1;
    }
    // Four zeroed bytes follow the block, so a read slightly past its end stays inside the buffer.
    m_bloque.reset(new (std::nothrow) uint8_t[size_t(tam) + 4]());
    if (!m_bloque || flujo->Read(m_bloque.get(), tam) != tam) {
        Free();
        return 1;
    }
    m_ancho = ancho;
    m_alto = alto;
    m_tamDatos = tam - uint32_t(tamTabla);
    auto nada = [](uint32_t, int, uint32_t, uint32_t) { return true; };
    // GetDatosFila adds the stored offsets without a range check, so it relies on this validation.
    if (!ValidaTablaFilas<CodSprite>(m_bloque.get(), alto, m_bloque.get() + tamTabla, m_tamDatos, ancho, nada)) {
        plat::Traza("rlc: filas mal codificadas");
        Free();
        return 1;
    }
    m_flags = 1 | IMG_16BITS;
    SetPaleta(nullptr);
    m_hotX = m_hotY = 0;
    return 0;
}

void CSpriteRLE::Free() {
    m_bloque.reset();
    m_tamDatos = 0;
    // A zero width makes GetRutinaFila return null, so an emptied sprite offers no routine.
    m_ancho = 0;
}

const uint8_t* CSpriteRLE::GetDatosFila(uint32_t fila) const {
    if (!m_bloque || fila >= m_alto) return nullptr;
    // Offsets count from the end of the table: with 10 rows, row 3 has its offset at byte 12 and
    // its data at 40 plus that offset.
    return m_bloque.get() + size_t(m_alto) * 4 + le::Load32(m_bloque.get() + size_t(fila) * 4);
}

RutinaFila CSpriteRLE::GetRutinaFila(int32_t modo, int32_t, uint32_t, bool escalado, bool enmascarado) const {
    int32_t m = modo & 15;
    if (!m_ancho || m == 0 || m > 5) return nullptr;
    // Must match the table's block order: mode 5, scaled and masked, gives 4 + 5 + 10 = 19, the
    // last entry.
    return g_RutinasSprite[m - 1 + (escalado ? 5 : 0) + (enmascarado ? 10 : 0)];
}
