// Reading "DATA\PARGLOBAL.DAT". A missing file or section leaves zeros: every user has its own default.
#include "utils/Configuracion/CParametrosGlobales.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>
#include <strings.h>

// Fills one record of tuning values from a tag file: Init empties the record, and Load walks the
// sections under the root, copying fixed keys into fields and handing the two lists to LoadRadio
// and LoadDatos. Everything is copied out before the document is released, so later lookups use
// only the record. List entries keep the position of their item in the file, which is what makes
// the index from FindDato usable with GetDato.
CParametrosGlobales* g_pParametrosGlobales = nullptr;

namespace {

int32_t LeeInt(const CNodoEtiqueta* seccion, const char* clave) {
    return seccion->GetIntConAviso(clave, nullptr, 0);
}
uint8_t LeeBool(const CNodoEtiqueta* seccion, const char* clave) {
    return seccion->GetBoolConAviso(clave, nullptr, false) ? 1 : 0;
}

} // namespace

// Clear runs before Load because Load writes only the sections it finds; without it, a reload
// would keep old values for a section that has gone. The loaded mark is also set when the file is
// absent, since Load then returns 0.
int CParametrosGlobales::Init() {
    if (m_bCargado) Free();
    Clear();
    int r = Load();
    m_bCargado = r == 0;
    return r;
}

void CParametrosGlobales::Clear() {
    *this = CParametrosGlobales{};
}

// Drops both lists and the loaded mark but leaves the fixed values standing; only Clear resets
// those.
void CParametrosGlobales::Free() {
    m_infoRadio.clear();
    m_datos.clear();
    m_bCargado = false;
}

int CParametrosGlobales::Load() {
    if (!g_pGestorParser) {
        plat::Traza("PARGLOBAL.DAT: sin gestor de datos, parametros a 0");
        return 0;
    }
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero("DATA\\PARGLOBAL.DAT", nullptr);
    if (!doc) return 0;
    CLecturaEtiquetas lectura("DATA\\PARGLOBAL.DAT");
    if (const CNodoEtiqueta* raiz = doc->GetRaiz()) {
        if (const CNodoEtiqueta* s = raiz->GetHijo("RED")) {
            m_ticksColchonRedLocal = LeeInt(s, "TICKS_COLCHON_RED_LOCAL");
            m_ticksColchonRedRemota = LeeInt(s, "TICKS_COLCHON_RED_REMOTA");
        }
        if (const CNodoEtiqueta* s = raiz->GetHijo("MOTOR_PEATON"))
            m_bEsquivarPeatones = LeeBool(s, "ESQUIVAR_PEATONES");
        if (const CNodoEtiqueta* s = raiz->GetHijo("COMPOR")) {
            m_bTeatrillo = LeeBool(s, "TEATRILLO");
            m_bAlemanesEscanean = LeeBool(s, "ALEMANES_ESCANEAN");
            m_bArmaVirtual = LeeBool(s, "ARMA_VIRTUAL");
            m_bUniformeVirtual = LeeBool(s, "UNIFORME_VIRTUAL");
            m_bACubierto = LeeBool(s, "ACUBIERTO");
        }
        if (const CNodoEtiqueta* s = raiz->GetHijo("GESTOR_APLICACION")) {
            m_timerLanzarRollingDemo = LeeInt(s, "TIMERLANZARROLLINGDEMO");
            m_bInterfazConsolas = LeeBool(s, "INTERFAZ_CONSOLAS");
        }
        if (const CNodoEtiqueta* s = raiz->GetHijo("TICKS_ARMAMENTO")) {
            m_pistolaTicksRecargando = LeeInt(s, "PISTOLA_NUM_TICKS_RECARGANDO");
            m_rifleTicksRecargando = LeeInt(s, "RIFLE_NUM_TICKS_RECARGANDO");
            m_subfusilTicksRecargando = LeeInt(s, "SUBFUSIL_NUM_TICKS_RECARGANDO");
            static const char* const kAlcances[3] = {"CORTO", "MEDIO", "LARGO"};
            // Slot i of both arrays follows kAlcances: i = 1 reads the two keys ending in T_MEDIO
            // into element 1 of each weapon.
            for (int i = 0; i < 3; ++i) {
                std::string p = std::string("PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_") + kAlcances[i];
                std::string r = std::string("RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_") + kAlcances[i];
                m_pistolaTicksApuntar[i] = LeeInt(s, p.c_str());
                m_rifleTicksApuntar[i] = LeeInt(s, r.c_str());
            }
        }
        if (const CNodoEtiqueta* s = raiz->GetHijo("VISORES"))
            m_bScrollEnMargenes = LeeBool(s, "SCROLLENMARGENES");
        if (const CNodoEtiqueta* s = raiz->GetHijo("SONIDOS_LOGICOS"))
            if (const CNodoEtiqueta* l = s->GetHijo("INFO_RADIO")) LoadRadio(l);
        if (const CNodoEtiqueta* l = raiz->GetHijo("DATOS_POR_NOMBRE")) LoadDatos(l);
    }
    // Must stay after the last read, because the section and list nodes used above belong to this
    // document.
    g_pGestorParser->Release(doc);
    return lectura.Resultado("Parametros globales");
}

void CParametrosGlobales::LoadRadio(const CNodoEtiqueta* lista) {
    int n = lista->GetNumItems();
    if (n <= 0) return;
    // One zeroed entry per item, made up front: a malformed item is skipped below, yet its entry
    // remains and the later ones keep their positions.
    m_infoRadio.assign(size_t(n), CInfoRadio{});
    for (int i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item || item->GetNumItems() != 2) continue;
        const CNodoEtiqueta* c = item->GetItem(0);
        const CNodoEtiqueta* v = item->GetItem(1);
        if (!c || !v) continue;
        char texto[11] = {};
        c->ToCadena(texto, sizeof(texto));
        size_t largo = std::strlen(texto);
        uint32_t codigo = 0;
        // Four characters are packed with the first in the highest byte, so "ABCD" gives
        // 0x41424344. A text of another length gives the code of "____", 0x5F5F5F5F, and an empty
        // one leaves 0.
        if (largo == 4) {
            for (size_t k = 0; k < 4; ++k)
                codigo = (codigo << 8) | uint8_t(texto[k]);
        } else if (largo != 0) {
            codigo = ('_' << 24) | ('_' << 16) | ('_' << 8) | '_';
        }
        m_infoRadio[size_t(i)].codigo = codigo;
        m_infoRadio[size_t(i)].valor = v->ToInt();
    }
}

void CParametrosGlobales::LoadDatos(const CNodoEtiqueta* lista) {
    int n = lista->GetNumItems();
    if (n <= 0) return;
    m_datos.assign(size_t(n), CDatoNombre{});
    for (int i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item || item->GetNumItems() != 3) continue;
        const CNodoEtiqueta* nombre = item->GetItem(0);
        const CNodoEtiqueta* tipo = item->GetItem(1);
        const CNodoEtiqueta* valor = item->GetItem(2);
        if (!nombre || !tipo || !valor) continue;
        CDatoNombre& d = m_datos[size_t(i)];
        char texto[256] = {};
        nombre->ToCadena(texto, sizeof(texto));
        // Copied before the buffer is reused for the type. An item whose type matches none of the
        // four below keeps its name and DATO_NINGUNO, so FindDato still finds it and users must
        // check tipo before reading a value.
        d.nombre = texto;
        tipo->ToCadena(texto, sizeof(texto));
        if (strcasecmp(texto, "INT") == 0) {
            d.tipo = DATO_INT;
            d.valorInt = valor->ToInt();
        } else if (strcasecmp(texto, "FLOAT") == 0) {
            d.tipo = DATO_FLOAT;
            d.valorFloat = valor->ToFloat();
        } else if (strcasecmp(texto, "STR") == 0) {
            d.tipo = DATO_STR;
            valor->ToCadena(texto, sizeof(texto));
            d.valorTexto = texto;
        } else if (strcasecmp(texto, "BOOL") == 0) {
            d.tipo = DATO_BOOL;
            d.valorBool = valor->ToBool() ? 1 : 0;
        }
    }
}

// A linear scan in file order, so the first of two equal names wins. Nameless entries are passed
// over, and searching for an empty name gives -1.
int32_t CParametrosGlobales::FindDato(const char* nombre) const {
    if (!nombre) return -1;
    for (size_t i = 0; i < m_datos.size(); ++i)
        if (!m_datos[i].nombre.empty() && strcasecmp(m_datos[i].nombre.c_str(), nombre) == 0)
            return int32_t(i);
    return -1;
}

// The pointer leads into m_datos and is good only until Free, Clear or another Init; an index kept
// across a reload may name a different datum.
const CParametrosGlobales::CDatoNombre* CParametrosGlobales::GetDato(int32_t indice) const {
    if (indice < 0 || size_t(indice) >= m_datos.size()) return nullptr;
    return &m_datos[size_t(indice)];
}
