// The start context: the mission index as four little-endian bytes, then three text lines.
#include "Main/Entrada/CContextoGrabacion.h"

#include <cstdio>

#include "Main/Entrada/LineasGrabacion.h"
#include "Main/Principal.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/LittleEndian.h"

namespace {

// Each group of five switches is one number, switch i as bit i: the switches are on/off bytes.
int32_t GrupoANumero(const uint8_t (&grupo)[5]) {
    // On, off, on, off, off gives 1 + 4 = 5. Any nonzero byte counts as on and comes back from
    // NumeroAGrupo as 1.
    int32_t v = 0;
    for (int i = 0; i < 5; i++)
        if (grupo[i]) v |= 1 << i;
    return v;
}

void NumeroAGrupo(int32_t v, uint8_t (&grupo)[5]) {
    for (int i = 0; i < 5; i++)
        grupo[i] = uint8_t((v >> i) & 1);
}

} // namespace

void CContextoGrabacion::Capture(int32_t m, uint8_t a, uint8_t b) {
    mision = m;
    opcionA = a;
    opcionB = b;
    // Zero stands for an unknown display size when there is no window, and Apply then skips the
    // mode change.
    ancho = alto = 0;
    if (g_pVentanaPrincipal) {
        CDescModoVideo modo{};
        g_pVentanaPrincipal->GetModoVideo(&modo);
        ancho = modo.ancho;
        alto = modo.alto;
    }
    ajustes = g_pGestorAplicacion ? g_pGestorAplicacion->GetAjustes() : CAjustesAplicacion{};
}

void CContextoGrabacion::Write(CFichero& f) const {
    uint8_t bytes[4];
    le::Store32(bytes, uint32_t(mision));
    f.Write(bytes, 4);
    // Five numbers of up to 11 characters, four spaces and the terminator need 60 bytes at most.
    char linea[96];
    std::snprintf(linea, sizeof(linea), "%d %d", ancho, alto);
    f.WriteLinea(linea);
    std::snprintf(linea, sizeof(linea), "%d %d %d %d %d", GrupoANumero(ajustes.grupos[0]),
                  GrupoANumero(ajustes.grupos[1]), GrupoANumero(ajustes.grupos[2]), ajustes.aCubierto,
                  ajustes.switchSuelto);
    f.WriteLinea(linea);
    std::snprintf(linea, sizeof(linea), "%d %d", opcionA, opcionB);
    f.WriteLinea(linea);
}

int CContextoGrabacion::Read(CFichero& f) {
    uint8_t bytes[4];
    if (f.Read(bytes, 4) != 4) return 1;
    char linea[128];
    // All values are gathered here and checked before a member is assigned, so a failure leaves
    // the context unchanged. n[0] and n[1] are the size, n[2] to n[4] the groups, n[5] and n[6]
    // the two single settings, n[7] and n[8] the options.
    int32_t n[9];
    const int porLinea[3] = {2, 5, 2};
    int k = 0;
    for (int l = 0; l < 3; l++) {
        f.ReadLinea(linea, int(sizeof(linea)));
        CPalabrasLinea p(linea);
        for (int i = 0; i < porLinea[l]; i++)
            if (!p.Entero(i, &n[k++])) return 1;
    }
    if (n[0] < 0 || n[0] > kLadoMaximo || n[1] < 0 || n[1] > kLadoMaximo) return 1;
    // These four are narrowed to bytes below, where 256 would turn into 0. The group numbers are
    // not tested, as only their low five bits are used: 37 reads like 5.
    for (int i = 5; i < 9; i++)
        if (n[i] < 0 || n[i] > 255) return 1;
    mision = le::LoadI32(bytes);
    ancho = n[0];
    alto = n[1];
    for (int g = 0; g < 3; g++)
        NumeroAGrupo(n[2 + g], ajustes.grupos[g]);
    ajustes.aCubierto = uint8_t(n[5]);
    ajustes.switchSuelto = uint8_t(n[6]);
    opcionA = uint8_t(n[7]);
    opcionB = uint8_t(n[8]);
    return 0;
}

void CContextoGrabacion::Apply() const {
    // A context that never saw a display (no window when it was taken) leaves the mode alone.
    if (ancho > 0 && alto > 0) ChangeModoVideo(ancho, alto);
    if (g_pGestorAplicacion) g_pGestorAplicacion->SetAjustes(ajustes);
}
