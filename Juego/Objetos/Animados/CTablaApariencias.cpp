// The costume aspects' picture rows over their AN2 library.
#include "Juego/Objetos/Animados/CTablaApariencias.h"

#include "Juego/Figuras/Vestuario.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"

#include <cmath>

CLibreriaAN2* CTablaApariencias::Libreria() {
    // The cache owns the library (its one use is the table's, let go with the world's libraries), so
    // the table never holds a library the cache has freed. A missing one is looked for once per world.
    if (CLibreriaAN2* lib = GetGestorLibreriasAN2().Find(kLibreria)) return lib;
    if (m_buscada) return nullptr;
    m_buscada = true;
    return GetGestorLibreriasAN2().Get(kLibreria);
}

void CTablaApariencias::Free() {
    m_buscada = false;
}

int32_t CTablaApariencias::GetFila(int32_t aspecto) {
    if (aspecto <= 0 || aspecto >= NUM_ASPECTOS) return 0;
    const CLibreriaAN2* lib = Libreria();
    return lib ? lib->FindSecuencia(GetNombreAspecto(aspecto)) + 1 : 0;
}

const CImagen* CTablaApariencias::GetImagenActual(int32_t fila, int32_t tick) {
    const CLibreriaAN2* lib = Libreria();
    const CSecuenciaAN2* q = lib ? lib->GetSecuencia(fila - 1) : nullptr;
    if (!q || q->GetNumFrames() <= 0) return nullptr;
    const double paso = std::floor(double(tick < 0 ? 0 : tick) * double(lib->velAvance));
    const double n = double(q->GetNumFrames());
    const double frame = std::isfinite(paso) ? std::fmod(paso < 0 ? 0.0 : paso, n) : 0.0;
    return lib->GetImagen(q->GetImagen(int32_t(frame)));
}

int32_t CTablaApariencias::GetMezcla(int32_t fila) {
    const CLibreriaAN2* lib = Libreria();
    return lib && lib->GetSecuencia(fila - 1) ? (lib->blend & 0xF) : 1;
}

float CTablaApariencias::GetAlturaPegotes() {
    const CLibreriaAN2* lib = Libreria();
    return lib ? lib->alturaPegotes : 0.0f;
}

CTablaApariencias& GetTablaApariencias() {
    static CTablaApariencias tabla;
    return tabla;
}
