// Saved games of the running mission: the "SAVT" file with the mission's block, the world and the
// companions' parts, written in one piece through the safe write and read back, a piece at a time,
// into a fresh mission. A load that fails gives back the mission that ran before it.
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CGuardadoSencillo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/EscrituraSegura.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Grabacion/CFlujoFicheroLectura.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr size_t kCapacidadInicial = 1048576;
constexpr size_t kPasoCrecimiento = 524288;

// A whole container held in memory and read in order (the running mission's copy kept while another
// loads).
class CFlujoBytes : public CFlujoGrabacion {
public:
    explicit CFlujoBytes(const std::vector<uint8_t>& datos, size_t inicio, size_t fin)
        : m_datos(datos), m_pos(inicio), m_fin(fin) {}
    int32_t Read(void* destino, int32_t n) override {
        if (n < 0) return -1;
        const size_t k = std::min(size_t(n), m_fin - m_pos);
        std::memcpy(destino, m_datos.data() + m_pos, k);
        m_pos += k;
        return int32_t(k);
    }
    int32_t Write(const void*, int32_t) override { return -1; }

private:
    const std::vector<uint8_t>& m_datos;
    size_t m_pos, m_fin;
};

int32_t Bool(int32_t e, bool* v, CFlujoGrabacion* f) {
    return SerializeBool(e, v, f);
}

int32_t Camara(int32_t e, CPosicionCamara& c, CFlujoGrabacion* f) {
    return SerializeI32(e, &c.escenario, f) | SerializeF32(e, &c.x, f) | SerializeF32(e, &c.y, f) |
           SerializeF32(e, &c.z, f) | SerializeI32(e, &c.camara, f) | SerializeU32(e, &c.inclinacion, f) |
           SerializeU32(e, &c.giro, f);
}

// The mission block's slots with no field behind them in this mission: the application's debug
// switch 17 (one byte). Written as zeros; read and dropped.
int32_t Hueco(int32_t e, CFlujoGrabacion* f, int32_t n) {
    uint8_t ceros[4] = {};
    return SerializeDatos(f, e, ceros, n);
}

} // namespace

// The companions' default saved parts, for makers whose parts keep no state of their own.
int32_t IVisorMundo::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t iniciado = 0;
    if (SerializeU8(e, &iniciado, f) != 0) return 1;
    return iniciado ? 1 : 0;
}
int32_t ISecuencias3D::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = 0;
    if (SerializeI32(e, &n, f) != 0) return 1;
    return n ? 1 : 0;
}
int32_t IPantallaInventario::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t flag = 0;
    if (SerializeU8(e, &flag, f) != 0) return 1;
    return flag ? 1 : 0;
}

int32_t CMision::SerializeBloque(int32_t e, CFlujoGrabacion* f) {
    int32_t r = Bool(e, &m_bPicking, f) | Camara(e, m_camaraInicial, f) | Camara(e, m_vistaPorDefecto, f) |
                SerializeDatos(f, e, m_libreta.mapa, int32_t(sizeof(m_libreta.mapa))) |
                SerializeI32(e, &m_libreta.mundoX, f) | SerializeI32(e, &m_libreta.offsetX, f) |
                SerializeI32(e, &m_libreta.offsetY, f) | SerializeI32(e, &m_libreta.p0[0], f) |
                SerializeI32(e, &m_libreta.p0[1], f) | SerializeI32(e, &m_libreta.p1[0], f) |
                SerializeI32(e, &m_libreta.p1[1], f);
    if (r) return FallaBloque();
    uint32_t hayTutorial = m_tutorial.empty() ? 0 : 1;
    if (SerializeU32(e, &hayTutorial, f) != 0) return FallaBloque();
    m_tutorial.resize(260);
    if (hayTutorial && SerializeCadena(e, m_tutorial.data(), int32_t(m_tutorial.size()), f) != 0) {
        m_tutorial.clear();
        return FallaBloque();
    }
    m_tutorial.resize(hayTutorial ? std::strlen(m_tutorial.c_str()) : 0);
    r = Bool(e, &m_bCinematica, f) | SerializeDatos(f, e, m_ficheroTextos, int32_t(sizeof(m_ficheroTextos))) |
        SerializeDatos(f, e, m_manualLibreta, int32_t(sizeof(m_manualLibreta))) | Bool(e, &m_bGuardada, f) |
        SerializeI32(e, &m_ticks, f) | SerializeI32(e, &m_frecuencia, f) | Bool(e, &m_bPaginaDebug3, f) |
        Bool(e, &m_bCursorDramatico, f) | Bool(e, &m_bRegistroDramatico, f);
    for (int32_t& v : m_registroDramatico)
        r |= SerializeI32(e, &v, f);
    r |= SerializeI32(e, &m_restaurar[0], f) | SerializeI32(e, &m_restaurar[1], f) |
         Bool(e, &m_bDibujoActivo, f) | Bool(e, &m_cuentaAtras.activa, f) |
         SerializeF32(e, &m_cuentaAtras.factor, f) | SerializeI32(e, &m_cuentaAtras.ticks, f) |
         SerializeI32(e, &m_cuentaAtras.reservado, f) | SerializeI32(e, &m_cuentaAtras.evento, f) |
         Bool(e, &m_bNieve, f) | Bool(e, &m_bLluvia, f) | SerializeI32(e, &m_id, f);
    for (bool* b : {&m_bAbrirInventario, &m_bCerrarInventario, &m_bInventarioVisible, &m_bAbrirInfo,
                    &m_bCerrarInfo, &m_bInfoVisible})
        r |= Bool(e, b, f);
    r |= SerializeDatos(f, e, m_codigoDebug, int32_t(sizeof(m_codigoDebug))) | Hueco(e, f, 1);
    if (r) return FallaBloque();
    // The briefings travel whole: a loaded game replays none of what was already shown.
    uint32_t hayBriefings = m_pBriefings ? 1 : 0;
    if (SerializeU32(e, &hayBriefings, f) != 0) return FallaBloque();
    if (!e) {
        m_pBriefings.reset();
        if (hayBriefings && m_pFabrica) m_pBriefings = m_pFabrica->creaBriefings();
        if (hayBriefings && !m_pBriefings) return FallaBloque();
    }
    if (hayBriefings && m_pBriefings->Serialize(e, f) != 0) {
        plat::Traza("Mision: los briefings de la partida no se pueden %s", e ? "grabar" : "leer");
        return FallaBloque();
    }
    // After the block as the game lays it out: the ticks the countdown has run.
    if (SerializeI32(e, &m_cuentaAtras.transcurridos, f) != 0 || m_cuentaAtras.transcurridos < 0)
        return FallaBloque();
    if (!e) {
        m_libreta.mapa[sizeof(m_libreta.mapa) - 1] = 0;
        m_ficheroTextos[sizeof(m_ficheroTextos) - 1] = 0;
        m_manualLibreta[sizeof(m_manualLibreta) - 1] = 0;
        m_codigoDebug[sizeof(m_codigoDebug) - 1] = 0;
        m_fotogramas = 0;
        if (m_ticks < 0 || m_frecuencia <= 0) return FallaBloque();
    }
    return 0;
}

int32_t CMision::FallaBloque() {
    if (m_bInicializada) FreePartes();
    m_bInicializada = false;
    return 1;
}

int32_t CMision::GuardaEnFlujo(CFlujoGrabacion* f) {
    // The first part that fails is named on the trace.
    auto Falla = [](const char* parte) {
        plat::Traza("Mision: la parte %s de la partida no se puede grabar", parte);
        return 1;
    };
    uint8_t inicializada = m_bInicializada ? 1 : 0;
    if (SerializeU8(1, &inicializada, f) != 0) return Falla("inicial");
    ProgresoGrabacion(0);
    if (inicializada && SerializeBloque(1, f) != 0) return Falla("de la mision");
    uint8_t marcador = m_pMarcador ? 1 : 0;
    CMundo* mundo = GetMundo();
    if (SerializeU8(1, &marcador, f) != 0 || !mundo || mundo->Serialize(1, f) != 0) return Falla("del mundo");
    ProgresoGrabacion(6);
    if (!m_pInterfaz || m_pInterfaz->Serialize(1, f) != 0) return Falla("del interfaz");
    ProgresoGrabacion(7);
    if (!m_pVisor || m_pVisor->Serialize(1, f) != 0) return Falla("del visor");
    if (SerializeMusica(1, f) != 0) return Falla("de la musica");
    if (!m_pSecuencias || m_pSecuencias->Serialize(1, f) != 0) return Falla("de las secuencias");
    if (g_pPantallaInventario ? g_pPantallaInventario->Serialize(1, f) : SerializeInventarioVacio(1, f))
        return Falla("del inventario");
    // No preview picture: the main menu screen keeps no thumbnail of the game.
    return SerializeI32(1, &m_id, f);
}

void CMision::ProgresoGrabacion(int32_t paso) {
    if (m_bInformaGrabacion && m_pAplicacion) m_pAplicacion->SetProgresoCarga(kTablaGrabacion, paso, 0);
}

int32_t CMision::SerializeInventarioVacio(int32_t e, CFlujoGrabacion* f) {
    uint8_t flag = 0;
    if (SerializeU8(e, &flag, f) != 0) return 1;
    return flag ? 1 : 0;
}

int32_t CMision::GuardaEnMemoria(std::vector<uint8_t>& bytes) {
    CFlujoMemoriaEscritura flujo(kCapacidadInicial, kPasoCrecimiento);
    if (GuardaEnFlujo(&flujo) != 0) return 1;
    const size_t n = flujo.GetTamano();
    // What the game writes it must be able to read back: no save beyond the loader's bound.
    if (n > kMaxTamanoPartida - 8) {
        plat::Traza("Mision: la partida ocupa %zu bytes, mas de los %u que se pueden cargar", n + 8,
                    kMaxTamanoPartida);
        return 1;
    }
    bytes.resize(8 + n);
    le::Store32(bytes.data(), kMarcaSAVT);
    le::Store32(bytes.data() + 4, uint32_t(n));
    std::memcpy(bytes.data() + 8, flujo.GetDatos(), n);
    return 0;
}

int32_t CMision::SavePartida(const char* nombre) {
    if (IsGuardadoSencillo()) {
        CGuardadoSencillo sencillo;
        sencillo.Init();
        const int32_t r = sencillo.Save(*this, nombre);
        sencillo.Free();
        return r;
    }
    if (!nombre || !m_bInicializada || !GetMundo()) {
        plat::Traza("Mision: partida %s no grabada: no hay mision en curso", nombre ? nombre : "");
        return 1;
    }
    if (m_pAplicacion) m_pAplicacion->SetCursorDibujado(false);
    // The player watches the save's steps; a copy kept in memory for a load reports none.
    if (m_pAplicacion) m_pAplicacion->StartProgresoGrabacion();
    m_bInformaGrabacion = true;
    GetMundo()->SetAvisoGrabacion([this](int32_t parte) { ProgresoGrabacion(parte); });
    std::vector<uint8_t> bytes;
    // A failure says why: the game's own parts, or the system's reason for the write (a full disk,
    // the file-size limit); the previous file stays as it was.
    const char* motivo = nullptr;
    int32_t r = GuardaEnMemoria(bytes);
    GetMundo()->SetAvisoGrabacion(nullptr);
    ProgresoGrabacion(kPasoGrabacionDisco);
    m_bInformaGrabacion = false;
    if (r == 0) AnadeMiniatura(nombre, bytes);
    if (r != 0)
        motivo = "la partida no se puede componer";
    else if (!g_pGestorFicheros)
        motivo = "sin gestor de ficheros";
    else if (g_pGestorFicheros->GuardaSeguro(nombre, bytes.data(), uint32_t(bytes.size())) != 0)
        motivo = plat::GetMotivoUltimaEscritura();
    if (motivo) r = 1;
    if (m_pAplicacion) {
        m_pAplicacion->SetProgresoCarga(kTablaGrabacion, kPasoGrabacionDisco, 100);
        m_pAplicacion->EndProgresoGrabacion();
        m_pAplicacion->SetCursorDibujado(true);
    }
    if (r)
        plat::Traza("Mision: partida %s grabada tras %d ticks: falla: %s", nombre, m_ticks,
                    motivo && *motivo ? motivo : "el fichero no se puede escribir");
    else
        plat::Traza("Mision: partida %s grabada tras %d ticks: ok (%zu bytes)", nombre, m_ticks,
                    bytes.size());
    return r;
}

void CMision::AnadeMiniatura(const char* nombre, std::vector<uint8_t>& bytes) const {
    // The quick save carries no preview; a save by name carries the one the in-game menu took.
    const uint16_t* miniatura = m_pAplicacion ? m_pAplicacion->GetMiniatura() : nullptr;
    char rapida[260] = "";
    if (g_pPartidaJugador) g_pPartidaJugador->GetFicheroQuickSave(rapida, sizeof(rapida));
    if (!miniatura || strcasecmp(nombre, rapida) == 0 || bytes.size() < 12) return;
    constexpr size_t kBytes = size_t(kPixelsMiniaturaPartida) * 2;
    if (bytes.size() + kBytes > kMaxTamanoPartida) return;
    std::vector<uint8_t> imagen(kBytes);
    for (int32_t i = 0; i < kPixelsMiniaturaPartida; i++)
        le::Store16(imagen.data() + 2 * i, miniatura[i]);
    bytes.insert(bytes.end() - 4, imagen.begin(), imagen.end());
    le::Store32(bytes.data() + 4, uint32_t(bytes.size() - 8));
}

int32_t LeeMisionPartida(const char* nombre) {
    if (!nombre || !g_pGestorFicheros) return -1;
    char ruta[1024];
    g_pGestorFicheros->GetRutaCompleta(nombre, ruta, sizeof(ruta));
    CFichero* fichero = g_pGestorFicheros->OpenDisco(ruta, 0);
    if (!fichero) return -1;
    uint8_t ultimos[4];
    const int64_t tamano = int64_t(fichero->GetSize());
    int32_t id = -1;
    if (tamano >= 4 && tamano <= INT32_MAX && fichero->Seek(int32_t(tamano - 4), SEEK_DESDE_INICIO) == 0 &&
        fichero->Read(ultimos, 4) == 4)
        id = le::LoadI32(ultimos);
    g_pGestorFicheros->Close(fichero);
    return id;
}

int32_t CMision::LoadPartida(const char* nombre) {
    if (IsGuardadoSencillo()) {
        CGuardadoSencillo sencillo;
        sencillo.Init();
        const int32_t r = sencillo.Load(*this, nombre);
        sencillo.Free();
        return r;
    }
    // Everything that can be checked without touching the running mission is checked first.
    CFichero* fichero = nullptr;
    int32_t tamano = 0, id = -1;
    const char* motivo = AbrePartida(nombre, fichero, tamano, id);
    if (!motivo && (!g_pCatalogoMisiones || !g_pCatalogoMisiones->FindMision(id)))
        motivo = "su mision no esta en el catalogo";
    auto cierra = [&fichero] {
        if (fichero) g_pGestorFicheros->Close(fichero);
        fichero = nullptr;
    };
    if (motivo) {
        cierra();
        plat::Traza("Mision: partida %s no cargada: %s", nombre ? nombre : "", motivo);
        return 1;
    }
    // The running mission is kept in memory until the new one stands.
    std::vector<uint8_t> anterior;
    const bool hayAnterior = m_bInicializada && GetMundo();
    if (hayAnterior && GuardaEnMemoria(anterior) != 0) {
        cierra();
        plat::Traza("Mision: partida %s no cargada: la mision en curso no se puede conservar", nombre);
        return 1;
    }
    // The file is parsed as it is read, a piece at a time.
    int32_t r;
    {
        CFlujoFicheroLectura flujo(fichero, 8, tamano);
        r = CargaMision(id, &flujo) ? 1 : 0;
    }
    cierra();
    if (r == 0) {
        plat::Traza("Mision: partida %s cargada tras %d ticks: ok", nombre, m_ticks);
        return 0;
    }
    plat::Traza("Mision: partida %s no cargada: sus datos no se leen", nombre);
    if (hayAnterior) {
        const int32_t idAnterior = le::LoadI32(anterior.data() + anterior.size() - 4);
        if (CargaDesdeBytes(anterior, idAnterior) != 0)
            plat::Traza("Mision: la mision en curso no se pudo recuperar");
        else
            plat::Traza("Mision: sigue la mision en curso tras %d ticks", m_ticks);
    }
    return 1;
}

const char* CMision::AbrePartida(const char* nombre, CFichero*& fichero, int32_t& tamano, int32_t& id) {
    fichero = nullptr;
    if (!nombre || !g_pGestorFicheros) return "sin nombre";
    CFichero* f = g_pGestorFicheros->Open(nombre, 0);
    if (!f) return "no se puede abrir";
    const int64_t largo = int64_t(f->GetSize());
    const char* motivo = nullptr;
    // The header and the length it declares are checked against the file's size, and that against
    // the largest save the game writes, before anything of the rest is read.
    uint8_t cabecera[8], ultimos[4];
    if (largo < 8 + 1 + 4)
        motivo = "no es una partida";
    else if (f->Read(cabecera, 8) != 8)
        motivo = "no se puede leer";
    else if (le::Load32(cabecera) != kMarcaSAVT)
        motivo = "no empieza por SAVT";
    else if (int64_t(le::Load32(cabecera + 4)) != largo - 8)
        motivo = "su longitud no es la del fichero";
    else if (largo > int64_t(kMaxTamanoPartida))
        motivo = "es mayor que cualquier partida que el juego graba";
    // The mission's id closes the stream.
    else if (f->Seek(int32_t(largo - 4), SEEK_DESDE_INICIO) != 0 || f->Read(ultimos, 4) != 4)
        motivo = "no se puede leer";
    if (motivo) {
        g_pGestorFicheros->Close(f);
        return motivo;
    }
    fichero = f;
    tamano = int32_t(largo);
    id = le::LoadI32(ultimos);
    return nullptr;
}

int32_t CMision::CargaDesdeBytes(const std::vector<uint8_t>& bytes, int32_t id) {
    CFlujoBytes flujo(bytes, 8, bytes.size());
    return CargaMision(id, &flujo) ? 1 : 0;
}

// Reads the stream's own parts up to the world, in the mission loader's order (the loader calls
// this at its place).
int32_t CMision::LeeBloquePartida(CFlujoGrabacion* f, int32_t id) {
    uint8_t inicializada = 0;
    if (SerializeU8(0, &inicializada, f) != 0 || !inicializada) return 1;
    if (SerializeBloque(0, f) != 0) return 1;
    if (m_id != id) {
        plat::Traza("Mision: la partida dice mision %d dentro y %d al final", m_id, id);
        return 1;
    }
    return 0;
}
