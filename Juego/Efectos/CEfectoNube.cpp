// The cloud emitter the gas, flame and smoke-can objects hold.
#include "Juego/Efectos/CEfectoNube.h"

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "utils/CIdNombre.h"

#include <cstdio>
#include <cstring>

// PreparaNube drops the previous cloud, starts the emitter, seeds the generator and makes the
// drawable last, since its wrapper points at the emitter. m_preparado turns true once the emitter
// has started, whether or not a drawable was made.
int32_t CEfectoNube::PreparaNube(int32_t escenario, const float* pos, int32_t tamPool, int32_t vida,
                                 const char* imagen, uint8_t sustractivo, float radio, float altura,
                                 int32_t capa) {
    FreeNube();
    if (tamPool <= 0 || tamPool > MAX_POOL) return 1;
    CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    if (m_emisor.Init(tamPool, 0, lib ? lib->GetImagen(imagen) : nullptr, vida) != 0) return 1;
    m_emisor.SetPosicion(pos);
    m_emisor.sustractivo = sustractivo;
    m_emisor.Start();
    char semilla[48];
    // The same kind and number give the same seed on every run; number 12 puts "12" after the
    // kind's name.
    std::snprintf(semilla, sizeof semilla, "%s%d", GetNombreTipoObjetoEspecial(m_tipo), int(m_id));
    m_azar.SetEstado(Crc32(semilla, std::strlen(semilla)));
    m_dibujo.Crea(escenario, capa, &m_emisor, radio, altura, pos);
    m_preparado = true;
    return 0;
}

void CEfectoNube::FreeNube() {
    // The drawable goes first, as its wrapper refers to the emitter.
    m_dibujo.Free();
    m_emisor.Free();
    m_preparado = false;
}

void CEfectoNube::Free() {
    FreeNube();
    CObjetoEspecialMapa::Free();
}
