// A world view's saved block: its fields in the block's fixed order, the parts a view does not have
// written as zeros and read back checked, then its camera.
#include "Interfaz/Visor/CVentanaMundo.h"

#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "utils/Grabacion/CFlujoGrabacion.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kMaxNombre = 256;
constexpr int32_t kMaxMemorias = 64;
constexpr int32_t kMaxCamaras = 1024;

// Moves n bytes that this view keeps no value for: zeros written, anything read skipped.
int32_t Ceros(int32_t bEscribe, CFlujoGrabacion* flujo, int32_t n) {
    uint8_t ceros[64] = {};
    while (n > 0) {
        const int32_t k = n < 64 ? n : 64;
        if (SerializeDatos(flujo, bEscribe, ceros, k) != 0) return 1;
        n -= k;
    }
    return 0;
}

struct CFlujoVista {
    int32_t bEscribe;
    CFlujoGrabacion* flujo;
    int32_t error = 0;

    void I32(int32_t& v) { error |= SerializeI32(bEscribe, &v, flujo); }
    void F32(float& v) { error |= SerializeF32(bEscribe, &v, flujo); }
    void B(bool& v) {
        uint8_t b = v ? 1 : 0;
        error |= SerializeU8(bEscribe, &b, flujo);
        v = b != 0;
    }
    void Z(int32_t n) { error |= Ceros(bEscribe, flujo, n); }
};

} // namespace

int32_t CVentanaMundo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, CVisorMundo* visor) {
    if (!flujo) return 1;
    if (!bEscribe) {
        Free();
        m_visor = visor;
    }
    CFlujoVista f{bEscribe, flujo};
    float zoom = m_pasosZoom > 0 ? m_zoomFinal : m_camara.GetZoom();
    f.F32(zoom);
    f.Z(4 + 1); // no creature to follow again: an empty name, and its icon
    // The window's name as UTF-16 with its terminating zero.
    int32_t conNombre = m_nombre.empty() ? 0 : 1;
    f.I32(conNombre);
    if (f.error || conNombre < 0 || conNombre > 1) return 1;
    if (conNombre) {
        int32_t n = int32_t(m_nombre.size()) + 1;
        f.I32(n);
        if (f.error || n < 1 || n > kMaxNombre) return 1;
        std::u16string nombre = m_nombre;
        nombre.resize(size_t(n));
        for (char16_t& c : nombre) {
            int32_t v = c;
            uint8_t b[2] = {uint8_t(v & 0xFF), uint8_t(v >> 8)};
            f.error |= SerializeDatos(flujo, bEscribe, b, 2);
            c = char16_t(b[0] | (b[1] << 8));
        }
        // Its terminator last and nowhere before: read any other way, the next save would not be this one.
        if (!bEscribe && (f.error || nombre[size_t(n) - 1] != 0 ||
                          std::char_traits<char16_t>::length(nombre.c_str()) != size_t(n) - 1))
            return 1;
        if (!bEscribe) m_nombre.assign(nombre.c_str());
    } else if (!bEscribe) {
        m_nombre.clear();
    }
    CRectangulo r = m_rect;
    f.I32(r.x), f.I32(r.y), f.I32(r.ancho), f.I32(r.alto);
    f.I32(m_id);
    f.B(m_bCreada);
    f.Z(28);    // render settings
    bool cerrable = m_bCerrable, botones = m_bBotones;
    f.B(cerrable), f.B(botones);
    float objetivo[3] = {};
    GetCentro(objetivo);
    f.F32(objetivo[0]), f.F32(objetivo[1]), f.F32(objetivo[2]);
    f.I32(m_indiceCamara);
    f.I32(r.x), f.I32(r.y), f.I32(r.ancho), f.I32(r.alto); // area
    f.Z(1);                                                // follow icon
    f.I32(m_borde);
    f.B(m_bCambiada);
    f.Z(1); // stop following
    int32_t escenario = m_escenario;
    f.I32(escenario);
    f.Z(3); // option 64, first-frame redo, stepped
    int32_t memorias = int32_t(m_memorias.size());
    f.I32(memorias);
    if (f.error || memorias < 0 || memorias > kMaxMemorias) return 1;
    std::vector<CMemoriaEscenario> leidas(bEscribe ? 0 : size_t(memorias));
    for (int32_t i = 0; i < memorias && !f.error; ++i) {
        CMemoriaEscenario& m = bEscribe ? m_memorias[size_t(i)] : leidas[size_t(i)];
        f.I32(m.escenario);
        f.F32(m.centro[0]), f.F32(m.centro[1]), f.F32(m.centro[2]);
        f.I32(m.camara);
        int32_t giro = int32_t(m.giro), inclinacion = int32_t(m.inclinacion);
        f.I32(giro), f.I32(inclinacion);
        m.giro = uint32_t(giro), m.inclinacion = uint32_t(inclinacion);
        uint8_t valido = m.valido ? 1 : 0;
        f.error |= SerializeU8(bEscribe, &valido, flujo);
        if (valido > 1) return 1;
        m.valido = valido != 0;
        f.Z(3);
        f.F32(m.zoom);
    }
    f.Z(1 + 4 + 1 + 4);              // following, refollow parameter, flag and zoom
    f.Z(4 + 1 + 4 + 12 + 4 + 4 + 4); // previous scenario, first frame, the mission's view
    f.Z(4 + 16 + 4 + 4 + 8 + 12 + 4 + 1 + 16 + 1 + 4 + 4 + 4 + 1); // limits and pending limits
    f.Z(1 + 4);                                                    // turn pending
    f.B(m_bOculta);
    f.Z(1);
    f.I32(m_serie);
    f.F32(zoom);
    f.Z(4 + 4 + 1 + 12 + 4); // camera and rotation before, smoothing, last centre, 3D zoom
    // The camera: its corner, zoom and the picture size of its rectangle limit. That size is the
    // background's, which the view learns from its renderer at the first frame it draws and takes again
    // at every camera step: a game that does not draw has none. It is written as none, so a drawn and a
    // headless game save the same bytes; a size read (an older save) holds until the next camera step.
    float x = m_camara.GetX(), y = m_camara.GetY(), zc = m_camara.GetZoom();
    int32_t ancho = 0, alto = 0;
    f.F32(x), f.F32(y), f.F32(zc), f.I32(ancho), f.I32(alto);
    int32_t conMarco = 1;
    f.I32(conMarco);
    if (conMarco) f.error |= m_marco.Serialize(bEscribe, flujo);
    f.Z(4 + 4);                     // GoV, CloseV
    // The renderer's state: a 3D view's rotation and tilt first (a picture's are its drawn cameras).
    int32_t giro = m_b3D ? m_giro : 0, inclinacion = m_b3D ? m_inclinacion : 0;
    f.I32(giro), f.I32(inclinacion);
    f.Z(4 + 4 + 8 + 4 + 8);
    f.Z(4);                         // follow controller
    f.error |= m_automatica.Serialize(bEscribe, flujo);
    if (f.error) return 1;
    if (bEscribe) return 0;
    // Every view numbers itself from 1 on, and one made after the load takes the next number: a number
    // that has none after it, or none at all, is a damaged record.
    if (m_serie < 1 || m_serie == INT32_MAX) return 1;
    // A view made after the load must not take a loaded one's number.
    if (m_serie > s_serie) s_serie = m_serie;
    // The view's buttons take the id after its own: the largest id has none after it.
    if (m_id == INT32_MAX) return 1;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(zc) || zc <= 0) return 1;
    // A window lies on a screen: a rectangle far outside any, or of negative size, is not a view's,
    // and its edges would overflow where the buttons and the frame are placed.
    constexpr int32_t kMaxPantalla = 1 << 16;
    const auto fuera = [](int32_t v, int32_t min, int32_t max) { return v < min || v > max; };
    if (fuera(r.x, -kMaxPantalla, kMaxPantalla) || fuera(r.y, -kMaxPantalla, kMaxPantalla) ||
        fuera(r.ancho, 0, kMaxPantalla) || fuera(r.alto, 0, kMaxPantalla))
        return 1;
    // One record per scenario the world has, each a place a camera can take.
    CMundo* mundo = GetMundo();
    for (size_t i = 0; i < leidas.size(); ++i) {
        const CMemoriaEscenario& m = leidas[i];
        if (m.escenario < 0 || (mundo && m.escenario >= mundo->GetNumEscenarios())) return 1;
        for (size_t j = 0; j < i; ++j)
            if (leidas[j].escenario == m.escenario) return 1;
        if (!std::isfinite(m.centro[0]) || !std::isfinite(m.centro[1]) || !std::isfinite(m.centro[2]))
            return 1;
        if (m.camara < -1 || m.camara > kMaxCamaras || !(std::isfinite(m.zoom) && (m.zoom > 0 || m.zoom == -1.0f))) return 1;
    }
    const CRectangulo leido = r;
    // A scenario the world does not have makes the block unusable.
    if (!SetEscenario(escenario, nullptr, m_indiceCamara)) {
        if (GetMundo()) return 1;
        m_escenario = escenario;
    }
    m_memorias = std::move(leidas);
    if (m_b3D) {
        m_giro = giro;
        m_inclinacion = inclinacion;
    }
    SetRect(leido);
    if (!m_b3D && ancho > 0 && alto > 0) m_camara.SetLimiteRect(ancho, alto);
    m_camara.SetPosicion(x, y, zc);
    if (IsCreada()) CreaBoton(CBotonVisor::CAMARA);
    m_bBotones = botones;
    SetCerrable(cerrable);
    return 0;
}
